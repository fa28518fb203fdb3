#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/runtime/read_report.h"
#include "core/testing/program_folder_test.h"
#include "formulas/user_formulas.h"

namespace {

using formulas::LadeUserFormeln;
using formulas::SpeichereUserFormeln;

class UserFormeln : public vxtest::ProgramFolderTest {
protected:
    std::string datei() const { return formulas::UserFormelDatei(folder()); }
};

TEST_F(UserFormeln, RoundTripInBothOrders)
{
    const std::vector<std::string> formelZuerst = {"MOV(C,20,0)-MOV(C,50,0)\tGD-Abstand", "IF(C>HHV(H,10),1,0)\tAusbruch, neu",
                                                   "", "\tohne Formel", "C*2\t"};
    SpeichereUserFormeln(formelZuerst, 0, datei());
    EXPECT_EQ(readFile("QVUSER.DAT"),
              "\"MOV(C,20,0)-MOV(C,50,0)\"\r\n\"GD-Abstand\"\r\n\"IF(C>HHV(H,10),1,0)\"\r\n\"Ausbruch, neu\"\r\n"
              "\"\"\r\n\"ohne Formel\"\r\n\"C*2\"\r\n\"\"\r\n");
    std::vector<std::string> gelesen = {"alt"};
    ASSERT_TRUE(LadeUserFormeln(gelesen, 0, datei()));
    EXPECT_EQ(gelesen, (std::vector<std::string>{formelZuerst[0], formelZuerst[1], formelZuerst[3], formelZuerst[4]}));

    // The chart settings list shows name, Tab, formula; the file keeps formula first.
    ASSERT_TRUE(LadeUserFormeln(gelesen, 1, datei()));
    EXPECT_EQ(gelesen[0], "GD-Abstand\tMOV(C,20,0)-MOV(C,50,0)");
    SpeichereUserFormeln(gelesen, 1, datei());
    std::vector<std::string> wieder;
    LadeUserFormeln(wieder, 0, datei());
    EXPECT_EQ(wieder[1], "IF(C>HHV(H,10),1,0)\tAusbruch, neu");
}

TEST_F(UserFormeln, WindowsCodePageAndOddFiles)
{
    SpeichereUserFormeln({"C-O\tTagesänderung \"groß\""}, 0, datei());
    EXPECT_EQ(readFile("QVUSER.DAT"), "\"C-O\"\r\n\"Tages\xE4nderung 'gro\xDF'\"\r\n");
    std::vector<std::string> items;
    LadeUserFormeln(items, 0, datei());
    EXPECT_EQ(items, (std::vector<std::string>{"C-O\tTagesänderung 'groß'"}));

    // An item without a Tab is a formula without a name; a lone last formula gets no name.
    SpeichereUserFormeln({"H-L"}, 1, datei());
    EXPECT_EQ(readFile("QVUSER.DAT"), "\"H-L\"\r\n\"\"\r\n");
    writeFile("QVUSER.DAT", "\"A\"\r\n\"eins\"\r\n\"B\"\r\n");
    LadeUserFormeln(items, 0, datei());
    EXPECT_EQ(items, (std::vector<std::string>{"A\teins", "B\t"}));
    writeFile("QVUSER.DAT", "");
    LadeUserFormeln(items, 0, datei());
    EXPECT_TRUE(items.empty());

    // A missing file leaves the list as it was.
    items = {"bleibt"};
    EXPECT_FALSE(LadeUserFormeln(items, 0, folder() + "fehlt.dat"));
    EXPECT_EQ(items, (std::vector<std::string>{"bleibt"}));
}

// An entry holding control characters (random bytes) is passed over and counted; a file grown far
// past any list is not read into memory, and the account says so for the window to name it.
TEST_F(UserFormeln, ControlCharactersAndAFileGrownPastAnyListAreRefused)
{
    writeFile("QVUSER.DAT", "\"C-O\"\r\n\"eins\"\r\n\"A\x01\x02\"\r\n\"zwei\"\r\n\"H\"\r\n\"dr\x1b" "ei\"\r\n\"L\"\r\n\"vier\"\r\n");
    core::Lesebericht l(datei(), formulas::kUserFormelGrenze);
    std::vector<std::string> items;
    ASSERT_TRUE(LadeUserFormeln(items, 0, l));
    EXPECT_EQ(items, (std::vector<std::string>{"C-O\teins", "L\tvier"}));
    EXPECT_TRUE(l.Beschaedigt());
    EXPECT_EQ(l.Befund(), "Zeile 3: der Text enthält Steuerzeichen (und 1 weitere Zeile)");

    writeFile("QVUSER.DAT", "\"C-O\"\r\n\"eins\"\r\n");
    std::filesystem::resize_file(datei(), uintmax_t{256} << 20);
    core::Lesebericht gross(datei(), formulas::kUserFormelGrenze);
    items = {"bleibt"};
    EXPECT_FALSE(LadeUserFormeln(items, 0, gross));
    EXPECT_TRUE(gross.Leser().tooLarge());
    EXPECT_EQ(items, (std::vector<std::string>{"bleibt"}));
}

}  // namespace
