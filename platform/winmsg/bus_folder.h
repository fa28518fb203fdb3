// The private folder of the per-user message bus. Only the user's own programs may reach its
// sockets and registry files, so the folder must be a real folder owned by the effective user
// with no group or other permission bits; anything else is refused, never repaired.
#pragma once
#include <string>

namespace platform::winmsg {

// The folder the bus uses by default (no trailing "/"): $VELTRAX_BUS_DIR when set (tests), else
// $XDG_RUNTIME_DIR/veltrax-bus when that runtime folder is set and owned by the user, else
// /tmp/veltrax-bus-<uid>.
std::string defaultBusFolder();

// Why a bus folder is refused, for the notice a program shows its user.
enum class BusFolderProblem { None, CannotCreate, NotAFolder, OtherOwner, OpenToOthers };

// Creates the folder with mode 0700 when it is missing and checks it. Returns an empty text when
// the bus may use it, else the reason (English, for the log); problem, when given, tells which.
std::string prepareBusFolder(const std::string& folder, BusFolderProblem* problem = nullptr);

}  // namespace platform::winmsg
