// The desktop's programs: the default application for a type of file (mimeapps.list, then the
// desktop files' cache, in the XDG folders), or the first of a menu category. The text editor
// for one file is started as a child process the caller can wait for; where none is named or it
// needs a terminal, the desktop's opener takes the file, which hands it on and returns at once.
#pragma once
#include <memory>
#include <string>
#include <vector>

class QProcess;

namespace tix {

// The command line of the desktop's program for the file type (a MIME type, "inode/directory"
// for folders) on the file: program first, then its arguments; an empty path starts it without
// a file. Empty when the desktop names none that runs on its own (not in a terminal).
std::vector<std::string> DesktopProgramm(const std::string& typ, const std::string& pfad);
// The command line of the first program of the desktop's menus in the category ("Calculator"),
// without a file; empty when there is none that runs on its own.
std::vector<std::string> DesktopProgrammDerKategorie(const std::string& kategorie);
// The desktop's editor for plain text on the file (none when the path is empty).
std::vector<std::string> TexteditorBefehl(const std::string& pfad);

struct GestarteterEditor {
    GestarteterEditor();
    ~GestarteterEditor();
    GestarteterEditor(GestarteterEditor&&) noexcept;
    GestarteterEditor& operator=(GestarteterEditor&&) noexcept;
    // The running editor; null when the file went to the desktop's opener or nowhere.
    std::unique_ptr<QProcess> programm;
    // The file is open in an editor, either way.
    bool geoeffnet = false;
};

// Starts the editor for the file in the program folder; the opener when none can be started.
GestarteterEditor TexteditorStarten(const std::string& pfad);

}  // namespace tix
