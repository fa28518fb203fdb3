// The start of the main program: the title, the marker files, the command line, the log and
// the main window, in the fixed order of the start-up. Runs once, before the event loop.
#pragma once
#include <cstdint>
#include <string>

namespace tix {

// The command line as given (the words after the program name, joined by blanks).
extern std::string Kommandozeile;
// 1 when the command line holds DEMO (upper case).
extern int16_t DemoAbruf;

// Runs the start-up. Returns false when the program is to end at once.
bool Main();

}  // namespace tix
