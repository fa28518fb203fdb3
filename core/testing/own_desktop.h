// A desktop of the test's own: the XDG folders (configuration, the user's and the shared data
// with their applications/ folders) below a folder of the test, so which programs the desktop
// names depends only on the desktop files the test writes there. The variables are restored at
// the end.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vxtest {

class EigenerDesktop {
public:
    // ordner ends with "/": konfig/ holds mimeapps.list, daten/ and geteilt/ the applications.
    explicit EigenerDesktop(std::string ordner) : ordner_(std::move(ordner))
    {
        for (const char* v : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP"})
            alt_.emplace_back(v, std::getenv(v) ? std::optional<std::string>(std::getenv(v)) : std::nullopt);
        for (const char* o : {"konfig", "daten/applications", "geteilt/applications"})
            std::filesystem::create_directories(ordner_ + o);
        ::setenv("XDG_CONFIG_HOME", (ordner_ + "konfig").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (ordner_ + "keine").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (ordner_ + "daten").c_str(), 1);
        ::setenv("XDG_DATA_DIRS", (ordner_ + "geteilt").c_str(), 1);
        ::setenv("XDG_CURRENT_DESKTOP", "X-Test:Anderer", 1);
    }
    ~EigenerDesktop()
    {
        for (const auto& [v, w] : alt_)
            if (w) ::setenv(v, w->c_str(), 1);
            else ::unsetenv(v);
    }
    EigenerDesktop(const EigenerDesktop&) = delete;
    EigenerDesktop& operator=(const EigenerDesktop&) = delete;

    // A file below the folder (e.g. "konfig/mimeapps.list").
    void datei(const std::string& pfad, const std::string& inhalt) const { std::ofstream(ordner_ + pfad) << inhalt; }
    // A desktop file in daten/ or geteilt/ with the Exec line and further lines of its entry.
    void anwendung(const std::string& wo, const std::string& id, const std::string& exec, bool terminal = false,
                   const std::string& mehr = {}) const
    {
        datei(wo + "/applications/" + id, "[Desktop Action neu]\nExec=/bin/false\n[Desktop Entry]\nType=Application\n"
                                          "Name=E\nExec=" + exec + "\nTerminal=" + (terminal ? "true" : "false") + "\n" + mehr);
    }

private:
    std::string ordner_;
    std::vector<std::pair<const char*, std::optional<std::string>>> alt_;
};

}  // namespace vxtest
