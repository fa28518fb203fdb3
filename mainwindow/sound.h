// Wave files played through the main window: one file once, found whatever the case of its
// name; a missing file or a machine without a sound device is no error, the call does nothing.
// The last result is kept for the media control's log line.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace tix {

// Plays the wave file once; true when playing was started.
bool SpieleKlang(const std::string& datei);
// The existing file a name stands for ("" when there is none).
std::string KlangDatei(const std::string& datei);
// The text of the last play's result.
const std::string& KlangMeldung();
// The log line of the media control's done event: code, meaning, message text.
std::string MmcMeldung(int32_t code, const std::string& meldung);

namespace klang_hooks {
// Plays a file that exists (tests replace it); default: the system's sound output.
extern std::function<bool(const std::string& pfad)> Abspielen;
}

void ResetSound();

}  // namespace tix
