// The files the program keeps: everything inside a security folder or the user-data folder, and
// in the program folder and the data folders the rings, master records, settings, lists, logs
// and programs of the suite, whatever the case of their names. Every command that writes a file
// named from outside refuses these.
#pragma once
#include <string>

namespace tix {

// pfad: an absolute path with links followed (the file need not exist yet).
bool IstProgrammdatei(const std::string& pfad);

}  // namespace tix
