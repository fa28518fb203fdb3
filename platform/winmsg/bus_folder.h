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

// Creates the folder with mode 0700 when it is missing and checks it. Returns an empty text when
// the bus may use it, else the reason (English, for the log).
std::string prepareBusFolder(const std::string& folder);

}  // namespace platform::winmsg
