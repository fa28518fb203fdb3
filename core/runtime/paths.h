// Path rules of the system's files: paths stored in the program's own files use "\" (read back
// as "/", a drive letter dropped); folder values end with "/"; names taken from outside text
// (a ticker, a typed name, a name in a received file) must stay inside their folder.
#pragma once
#include <string>
#include <string_view>

namespace core {

// A path as stored in a file of the program ("D:\Daten\BASF\") to the path used here
// ("Daten/BASF/").
std::string StoredToPath(std::string_view stored);
// A path used here to the stored form: "/" becomes "\".
std::string PathToStored(std::string_view path);
// A fixed Windows path of the program ("C:\proto1.txt") to the same file name in the program
// folder given (which ends with "/").
std::string FixedWindowsPath(std::string_view windowsPath, std::string_view programFolder);

// The folder with exactly one trailing "/" (an empty folder stays empty).
std::string WithSlash(std::string_view folder);

// True when a name from outside text can be used as one file or folder name inside a folder:
// not empty, not "." or "..", no "/" or "\", no ":", no wildcard "*" or "?" and no NUL.
bool SafeName(std::string_view name);
// folder + name when SafeName(name), else raises error 52 (bad file name).
std::string SafeJoin(std::string_view folder, std::string_view name);

// The absolute path without "." and ".." and with links followed (found whatever its case,
// relative to the current folder; a missing last part is kept as spelt); "" when it cannot be
// made. No trailing "/" except for the root.
std::string RealPath(std::string_view path);
// True when the path lies inside the folder or below it, both taken as RealPath gives them, so
// neither ".." nor a link leads out. The folder itself is not inside; the root never counts as
// a folder (it would let a name reach everything).
bool InsideFolder(std::string_view path, std::string_view folder);

}  // namespace core
