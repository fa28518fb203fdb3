// The desktop's text editor as a command: which desktop file the XDG folders name for plain text
// and how its Exec line becomes a program with arguments.
#include "core/text_editor.h"

#include "core/testing/own_desktop.h"
#include "core/testing/program_folder_test.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

#include <optional>
#include <string>
#include <vector>

namespace {

class TexteditorTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        desktop_.emplace(folder());
    }
    void TearDown() override
    {
        desktop_.reset();
        ProgramFolderTest::TearDown();
    }
    void Datei(const std::string& pfad, const std::string& inhalt) { desktop_->datei(pfad, inhalt); }
    void Anwendung(const std::string& ordner, const std::string& id, const std::string& exec, bool terminal = false,
                   const std::string& mehr = {})
    {
        desktop_->anwendung(ordner, id, exec, terminal, mehr);
    }
    std::optional<vxtest::EigenerDesktop> desktop_;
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

// Without a file the program starts bare; a folder goes to the program named for folders; the
// first program of a menu category is found by the name of its file, in the user's folder first.
TEST_F(TexteditorTest, AProgramStartsWithoutAFileOnAFolderOrByItsMenuCategory)
{
    using V = std::vector<std::string>;
    Anwendung("geteilt", "editor.desktop", "/bin/sh -e %U");
    Anwendung("geteilt", "ordner.desktop", "/bin/sh --ordner %F");
    Datei("geteilt/applications/mimeinfo.cache",
          "[MIME Cache]\ntext/plain=editor.desktop;\ninode/directory=ordner.desktop;\n");
    EXPECT_EQ(tix::TexteditorBefehl({}), (V{"/bin/sh", "-e"}));
    EXPECT_EQ(tix::DesktopProgramm("inode/directory", "/p/ordner"), (V{"/bin/sh", "--ordner", "/p/ordner"}));
    EXPECT_EQ(tix::DesktopProgramm("image/png", "/b.png"), V{});

    EXPECT_EQ(tix::DesktopProgrammDerKategorie("Calculator"), V{});
    Anwendung("geteilt", "b-rechner.desktop", "/bin/sh -b", false, "Categories=Utility;Calculator;\n");
    Anwendung("geteilt", "a-rechner.desktop", "/bin/sh -a %f", false, "Categories=Calculator\n");
    Anwendung("geteilt", "0-terminal.desktop", "/bin/sh -t", true, "Categories=Calculator;\n");
    Anwendung("geteilt", "0-verborgen.desktop", "/bin/sh -v", false, "Categories=Calculator;\nNoDisplay=true\n");
    Anwendung("geteilt", "0-uhr.desktop", "/bin/sh -u", false, "Categories=Utility;Clock;\n");
    EXPECT_EQ(tix::DesktopProgrammDerKategorie("Calculator"), (V{"/bin/sh", "-a"}));
    // The user's own file of the same id hides the shared one, here with a program that is missing.
    Anwendung("daten", "a-rechner.desktop", "gibtesnicht-rechner", false, "Categories=Calculator;\n");
    EXPECT_EQ(tix::DesktopProgrammDerKategorie("Calculator"), (V{"/bin/sh", "-b"}));
    // An entry whose Exec is a folder (which has the execute bit) is passed over for the next one.
    Anwendung("daten", "b-rechner.desktop", "/tmp -b", false, "Categories=Calculator;\n");
    Anwendung("geteilt", "c-rechner.desktop", "/bin/sh -c", false, "Categories=Calculator;\n");
    EXPECT_EQ(tix::DesktopProgrammDerKategorie("Calculator"), (V{"/bin/sh", "-c"}));
}

}  // namespace
