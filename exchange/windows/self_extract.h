// The self-extracting export export.exe: a small POSIX shell stub followed by the bytes of the
// packed export.lzh. A receiver runs "sh export.exe" on Linux; the stub unpacks the quote files
// into the current folder with lha.
#pragma once
#include <string>

namespace tix {

// The stub's text; the archive starts right after its last line end.
const std::string& SelbstentpackerKopf();
// Writes ziel as the stub followed by the archive's bytes. Empty on success, else the German
// notice naming what failed (ziel is then left as it was).
std::string SchreibeSelbstentpacker(const std::string& archiv, const std::string& ziel);

}  // namespace tix
