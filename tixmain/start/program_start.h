// The start of the main program, in the fixed order of the start-up: title and defaults, the
// marker files and the command line, the feed kind, the start-up tables, the main window and its
// menus, the settings, the single-instance rule and the automatic start. Runs once, before the
// event loop.
#pragma once
#include "mainwindow/setups.h"
#include <cstdint>
#include <string>

namespace tix {

// The command line as given (the words after the program name, joined by blanks); "XX" after
// a notice that a feed program is missing.
extern std::string Kommandozeile;
// 1 when the command line holds DEMO (upper case).
extern int16_t DemoAbruf;
// Element i = 2 to the power i.
extern int32_t Bitmaske[21];
// Names of the VUDI instances 1..50 for the VUDI menu (the loader fills them).
extern std::string VudiNamen[51];

// Runs the start-up. Returns false when the program is to end at once.
bool Main();

}  // namespace tix
