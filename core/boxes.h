// The program's question and notice boxes: Frage (yes/no, may answer itself), Hinweis (modal
// notice, may close itself), HinweisOhneModal and HinweisZeit. Every text also reaches the
// notice hook, and a question hook can answer Frage, so tests without a screen observe and
// drive them. Without a QApplication no window is shown and Frage gives its default answer.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace tix {

// Answers of Frage.
constexpr int16_t kAntwortJa = 6;
constexpr int16_t kAntwortNein = 7;
constexpr int16_t kAntwortOhne = 5;

extern std::string FrageText;
extern int32_t FrageSekunden;   // seconds until the box answers itself, 0 = never
extern int16_t FrageVorgabe;    // 1 "&Ja", 2 "&Nein", 0 none
extern int16_t FrageAntwort;
extern std::string HinweisText;
extern double HinweisEnde;      // date-time at which the open notice closes, 0 = none
extern int16_t HinweisOffen;    // 1 while MMsg is loaded
extern std::string ZeitHinweisText;
extern int32_t ZeitHinweisDauer;  // milliseconds

// Speech output of the boxes; the speech subsystem sets these.
extern int16_t SprachStatus;
extern std::function<void(const std::string& text, int16_t modus)> SpracheSagen;
extern std::function<void()> SpracheStop;

// Asks; returns 6, 7 or 5. The second argument is not read; the owner form gets the focus
// afterwards. With sekunden above 0 the default button (1 or 2) is pressed after that time.
int16_t Frage(const std::string& text, int16_t unbenutzt = 0, QWidget* besitzer = nullptr,
              int32_t sekunden = 0, int16_t vorgabe = 0);
// Modal notice; sekunden 0 = stays until closed. When a notice is open only its text changes.
void Hinweis(const std::string& text, int16_t sekunden);
// The same notice shown modeless, without a close time; the second argument is not read.
void HinweisOhneModal(const std::string& text, int16_t unbenutzt = 0);
// A modeless notice that joins the one still open (each under the last), so that several
// files named at once are read together and neither the start nor the exit waits for them;
// the notice hook sees the new text alone.
void HinweisDazu(const std::string& text);
// Waits, events going on, until the user has closed the notice box that is open (at once when
// none is): for notices that must be read before the program ends, such as a file not written.
void HinweisAbwarten();
// Modal notice that closes itself after the milliseconds.
void HinweisZeit(const std::string& text, int32_t millisekunden);

// Sees every notice and question text.
void SetHinweisHook(std::function<void(const std::string&)> hook);
// When set, Frage shows nothing and returns what the hook gives.
void SetFrageHook(std::function<int16_t(const std::string& text, int32_t sekunden, int16_t vorgabe)> hook);

// The answer Frage gives by itself for a default button.
int16_t FrageVorgabeAntwort(int16_t vorgabe);
// Label font size of the question box: 14 points below 21 characters, else 9.
int FrageSchriftGroesse(const std::string& text);

// Text sent to the notice hook (the boxes call it).
void MeldeHinweisText(const std::string& text);

void ResetBoxes();

}  // namespace tix
