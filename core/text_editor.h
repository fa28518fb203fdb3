// The desktop's text editor for one file, started as a child process the caller can wait for.
// The editor is the desktop's default application for plain text (mimeapps.list, then the
// desktop files' cache, in the XDG folders); where none is named or it needs a terminal, the
// desktop's opener takes the file, which hands it on and returns at once.
#pragma once
#include <memory>
#include <string>
#include <vector>

class QProcess;

namespace tix {

// The editor's command line for the file: program first, then its arguments; empty when the
// desktop names no editor that runs on its own.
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
