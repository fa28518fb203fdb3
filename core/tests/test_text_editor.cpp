// The desktop's text editor as a command: which desktop file the XDG folders name for plain text
// and how its Exec line becomes a program with arguments.
#include "core/text_editor.h"

#include "core/testing/program_folder_test.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

class TexteditorTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        for (const char* v : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP"})
            alt_.emplace_back(v, std::getenv(v) ? std::optional<std::string>(std::getenv(v)) : std::nullopt);
        for (const char* o : {"konfig", "daten/applications", "geteilt/applications"})
            std::filesystem::create_directories(folder() + o);
        ::setenv("XDG_CONFIG_HOME", (folder() + "konfig").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (folder() + "keine").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (folder() + "daten").c_str(), 1);
        ::setenv("XDG_DATA_DIRS", (folder() + "geteilt").c_str(), 1);
        ::setenv("XDG_CURRENT_DESKTOP", "X-Test:Anderer", 1);
    }
    void TearDown() override
    {
        for (const auto& [v, w] : alt_)
            if (w) ::setenv(v, w->c_str(), 1);
            else ::unsetenv(v);
        ProgramFolderTest::TearDown();
    }
    void Datei(const std::string& pfad, const std::string& inhalt) { std::ofstream(folder() + pfad) << inhalt; }
    void Anwendung(const std::string& ordner, const std::string& id, const std::string& exec, bool terminal = false)
    {
        Datei(ordner + "/applications/" + id, "[Desktop Action neu]\nExec=/bin/false\n[Desktop Entry]\nName=E\nExec=" +
                                                  exec + "\nTerminal=" + (terminal ? "true" : "false") + "\n");
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> alt_;
};

TEST_F(TexteditorTest, TheDefaultForPlainTextGivesTheCommand)
{
    using V = std::vector<std::string>;
    // Nothing named: no editor.
    EXPECT_EQ(tix::TexteditorBefehl("/f.txt"), V{});
    // The shared cache names one; a field code for a URL gets the file's URL.
    Anwendung("geteilt", "cache.desktop", "/bin/sh -u %U");
    Datei("geteilt/applications/mimeinfo.cache", "[MIME Cache]\ntext/plain=fehlt.desktop;cache.desktop;\n");
    EXPECT_EQ(tix::TexteditorBefehl("/a b/f.txt"), (V{"/bin/sh", "-u", "file:///a b/f.txt"}));
    // A default of the user's own comes first: quoted arguments, %% and a name found on the path.
    Anwendung("daten", "eigen.desktop", "sh \"-c\" \"echo \\\"100%%\\\"\" %i %k");
    Datei("konfig/mimeapps.list", "[Added Associations]\ntext/plain=cache.desktop;\n[Default Applications]\n"
                                  "text/html=cache.desktop\ntext/plain=eigen.desktop;\n");
    const std::string sh = QStandardPaths::findExecutable("sh").toStdString();
    EXPECT_EQ(tix::TexteditorBefehl("/f.txt"), (V{sh, "-c", "echo \"100%\"", "/f.txt"}));
    // The desktop's own list comes before the general one.
    Anwendung("daten", "desktop.desktop", "/bin/sh %F");
    Datei("konfig/x-test-mimeapps.list", "[Default Applications]\ntext/plain=desktop.desktop\n");
    EXPECT_EQ(tix::TexteditorBefehl("/f.txt"), (V{"/bin/sh", "/f.txt"}));
    // An editor in a terminal, or one whose program is missing, is passed over for the next one.
    Anwendung("daten", "desktop.desktop", "/bin/sh %F", true);
    Anwendung("daten", "eigen.desktop", "gibtesnicht-editor %f");
    EXPECT_EQ(tix::TexteditorBefehl("/f.txt"), (V{"/bin/sh", "-u", "file:///f.txt"}));
}

}  // namespace
