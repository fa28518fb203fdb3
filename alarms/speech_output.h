// Spoken texts: placeholders "#<key>" are replaced by the phrase templates of speakdat.txt
// (templates of one key in turn), then the text goes to the speech engine. SprachStatus
// (core/boxes.h): 0 off, 1 switched on but not linked, 2 linked.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tix {

extern int16_t SprachMaschine;       // 0 the speech engine, 1 "Microsoft Voice" (speaks nothing)
extern int32_t SprachZeitscheibe;    // ms between two unforced outputs
extern std::vector<std::string> SprachVorlagen;  // 1..VorlagenAnzahl
extern std::vector<int16_t> VorlagenSchluessel;
extern int16_t VorlagenAnzahl;
extern int16_t ZuletztGesagt[11];
extern int64_t LetzteSprachzeit;

// Loads speakdat.txt of the program folder.
void LadeSprachDatei();
// "&Syntax der Standardmeldungen bearbeiten": speakdat.txt in the desktop's text editor, loaded
// again when the editor has ended while events go on; where the editor cannot be waited for
// (the desktop's opener took the file, or the editor handed it to one already running), the
// file is loaded again after every save from then on.
void SprachdateiBearbeiten();
// The next template of a key in turn ("" when none).
std::string NaechsteVorlage(int16_t schluessel);
// The text with its placeholders replaced (at most 100 replacements).
std::string SprachtextErsetzen(const std::string& text);
// modus 1 at once (stops the current output), 0 only after the time slice.
void SpracheSagenText(const std::string& text, int16_t modus);
void SpracheStopText();
// Links the speech engine: SprachStatus 2, or 0 when it cannot speak.
void SpracheVerbinden();
// Sets SpracheSagen and SpracheStop of core/boxes.h.
void RegistriereSprache();

void ResetSprache();

}  // namespace tix
