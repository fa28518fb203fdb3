// The user formula list as the formula editor reads it when it opens, on a table of damaged
// files: each named once and kept aside, the entries that can be read listed, a valid file and
// a long legitimate one read whole without a word.
#include "charts/chart_record.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/program_globals.h"
#include "core/testing/reader_damage.h"
#include "data/testing/quote_folder_test.h"
#include "formulas/user_formulas.h"
#include "formulas/windows/user_formula_editor.h"

#include <QApplication>
#include <QCoreApplication>
#include <QListWidget>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

class FormelListeLesen : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::SetHinweisHook([this](const std::string& t) { hinweise.push_back(t); });
        tix::ChartFenster = {};
        tix::AktChart[0] = 0;
    }
    void TearDown() override
    {
        tix::SetHinweisHook(nullptr);
        tix::ChartFenster = {};
        QuoteFolderTest::TearDown();
    }
    // The list entries the editor shows after opening on the folder's file (its last, empty
    // item for a new entry left out).
    QStringList oeffnen()
    {
        QPointer<tix::user> f = new tix::user;
        QStringList r;
        for (int i = 0; i + 1 < f->List1->count(); ++i) r << f->List1->item(i)->text();
        delete f.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return r;
    }
    std::vector<std::string> hinweise;
};

std::string paar(const std::string& formel, const std::string& name) { return "\"" + formel + "\"\r\n\"" + name + "\"\r\n"; }

TEST_F(FormelListeLesen, EachDamageIsNamedOnceAndTheReadableEntriesAreListed)
{
    const std::string gut = paar("C-O", "Spanne") + paar("MOV(C,10)", "Schnitt");
    QStringList liste;
    vxtest::PruefeLeseschaeden(folder() + "QVUSER.DAT", {
        {"two entries", gut, nullptr},
        {"an empty list", "", nullptr},
        {"cut inside the last name", gut.substr(0, gut.size() - 5), "gekürzt"},
        {"control characters in a formula", paar("C\x01-O", "Spanne") + paar("MOV(C,10)", "Schnitt"), "Steuerzeichen"},
        {"a NUL byte in a name", paar("C-O", std::string("Sp\0nne", 6)) + paar("MOV(C,10)", "Schnitt"), "Steuerzeichen"},
        {"random bytes", std::string("\x8f\x02\x1b\xff\x7f\x03\"\x04\r\n\x05\x06", 12) + paar("H-L", "Range"), "Steuerzeichen"},
        {"grown past ten thousand of the longest entries", std::string(formulas::kUserFormelGrenze + 1, ' '), "größer, als sie sein kann"},
    }, [&] { liste = oeffnen(); }, hinweise);

    // A damaged entry is passed over, the ones after it are listed.
    writeFile("QVUSER.DAT", paar("C\x01-O", "Spanne") + paar("MOV(C,10)", "Schnitt"));
    tix::ResetDateiMeldungen();
    EXPECT_EQ(oeffnen(), QStringList{QString("MOV(C,10)\tSchnitt")});
}

TEST_F(FormelListeLesen, ALongLegitimateListIsReadWhole)
{
    // Ten thousand entries, each formula a thousand characters long.
    std::string datei;
    for (int i = 0; i < 10000; ++i) datei += paar(std::string(996, 'C') + std::to_string(1000 + i), "Formel " + std::to_string(i));
    ASSERT_LT(datei.size(), formulas::kUserFormelGrenze);
    writeFile("QVUSER.DAT", datei);
    tix::ResetDateiMeldungen();
    const QStringList liste = oeffnen();
    EXPECT_TRUE(hinweise.empty()) << hinweise.front();
    ASSERT_EQ(liste.size(), 10000);
    EXPECT_EQ(liste.back(), QString::fromStdString(std::string(996, 'C') + "10999\tFormel 9999"));
}

}  // namespace
