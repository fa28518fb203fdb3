// The link window "LINKEN": imports one quote file, or without interaction the files of the
// stock folder's waiting list linkme, into the open stock folder through the link import.
#pragma once
#include <functional>
#include <string>

class QLabel;

namespace tix {

// The import behind "Einlinken". For a waiting list (a path ending in "\LINKME" or "/LINKME",
// any case) every listed file not ending in ".LNK" is imported and deleted, the rest is written
// back to the list; any other path is imported as one file and deleted. zeige shows the file
// being imported (the window's field). Without an open stock folder only a notice is shown
// and the files stay.
void Einlinken(const std::string& text1, QLabel* anzeige, const std::function<void(const std::string&)>& zeige);

// Loads the window when needed and shows it modeless; with a waiting list in the stock folder
// it imports the list at once and closes again.
void ZeigLinken();

}  // namespace tix
