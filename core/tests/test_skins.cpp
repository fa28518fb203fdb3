/*
 * Checks how MachSkin colours a form from Farbtabelle entries 67 to 70, and how style sheet skins
 * are loaded, applied and taken off. The colour entries have to be set before MachSkin runs, and a
 * loaded skin reaches a form only once AktivSkin[0] is set. These settings are global to the
 * program, so the fixture calls ResetSkins after each test.
 */
#include "core/program_globals.h"
#include "core/skins.h"
#include "core/testing/program_folder_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace {

class SkinsTest : public vxtest::ProgramFolderTest {
protected:
    void TearDown() override
    {
        tix::ResetSkins();
        vxtest::ProgramFolderTest::TearDown();
    }
};

// Packs a colour as Farbtabelle holds it, with red in the lowest byte: 0x102030 is red 0x30, green
// 0x20, blue 0x10.
int32_t skinTestValue(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// A form with controls at several depths, so MachSkin has to go down through the frame and the tab
// page to reach them all. Qt's parent links delete the controls with the form.
struct SkinTestForm : QWidget {
    SkinTestForm()
    {
        Frame1 = new QFrame(this);
        label = new QLabel(Frame1);
        box = new QCheckBox(Frame1);
        knopf = new QPushButton(Frame1);
        liste = new QListWidget(this);
        text = new QLineEdit(this);
        tab = new QTabWidget(this);
        // Made without a parent; addTab takes it over.
        tabLabel = new QLabel;
        tab->addTab(tabLabel, QStringLiteral("1"));
    }
    QFrame* Frame1;
    QLabel* label;
    QCheckBox* box;
    QPushButton* knopf;
    QListWidget* liste;
    QLineEdit* text;
    QTabWidget* tab;
    QLabel* tabLabel;
};

TEST_F(SkinsTest, MachSkinColoursControlsByTypeAndLeavesButtons)
{
    // The checks below find 67 as the background, 69 behind lists and edit fields, and 70 as the
    // text colour.
    tix::Farbtabelle[67] = 0x102030;
    tix::Farbtabelle[68] = 0x405060;
    tix::Farbtabelle[69] = 0x708090;
    tix::Farbtabelle[70] = 0x0000FF;
    SkinTestForm f;
    // Read before MachSkin, since the button colour depends on the platform's style.
    const QColor knopfVorher = f.knopf->palette().color(QPalette::Button);
    tix::MachSkin(&f, 1);
    EXPECT_EQ(skinTestValue(f.palette().color(QPalette::Window)), 0x102030);
    EXPECT_EQ(skinTestValue(f.label->palette().color(QPalette::Window)), 0x102030);
    EXPECT_EQ(skinTestValue(f.label->palette().color(QPalette::WindowText)), 0x0000FF);
    EXPECT_EQ(skinTestValue(f.box->palette().color(QPalette::WindowText)), 0x0000FF);
    EXPECT_EQ(skinTestValue(f.tabLabel->palette().color(QPalette::WindowText)), 0x0000FF);
    EXPECT_EQ(skinTestValue(f.liste->palette().color(QPalette::Base)), 0x708090);
    EXPECT_EQ(skinTestValue(f.text->palette().color(QPalette::Base)), 0x708090);
    EXPECT_EQ(f.knopf->palette().color(QPalette::Button), knopfVorher);
    EXPECT_EQ(tix::SkinTyp(f.Frame1), 1);
    // SkinTyp gives a number for the kind of control, and SkinTypName turns such a number into a
    // name, or an empty text if it has none.
    EXPECT_EQ(tix::SkinTyp(f.knopf), 8);
    EXPECT_EQ(tix::SkinTypName(10), "MSFlexGrid");
    EXPECT_EQ(tix::SkinTypName(17), "");
}

TEST_F(SkinsTest, AnUnreadableSchemeIsResetAndChartsKeepTheirColours)
{
    // Text in the colour of its own field could not be read, which is what makes MachSkin reset
    // the scheme.
    tix::Farbtabelle[69] = 0x123456;
    tix::Farbtabelle[70] = 0x123456;
    SkinTestForm chart;
    chart.setObjectName(QStringLiteral("Chart1"));
    const QColor vorher = chart.label->palette().color(QPalette::Window);
    tix::MachSkin(&chart, 1);
    EXPECT_EQ(chart.label->palette().color(QPalette::Window), vorher);
    // The form named Chart1 is left out before the scheme is checked, so the bad entry is still
    // there.
    EXPECT_EQ(tix::Farbtabelle[70], 0x123456);

    SkinTestForm f;
    tix::MachSkin(&f, 1);
    // The reset gives the system's button colour, white (16777215 is 0xFFFFFF) twice and black
    // text.
    EXPECT_EQ(tix::Farbtabelle[67], tix::SystemKnopfFarbe());
    EXPECT_EQ(tix::Farbtabelle[68], 16777215);
    EXPECT_EQ(tix::Farbtabelle[69], 16777215);
    EXPECT_EQ(tix::Farbtabelle[70], 0);
}

TEST_F(SkinsTest, SkinsApplyOnlyWhenChosenAndComeOffAFrame)
{
    SkinTestForm f;
    // Loading a skin does not yet apply it: SkinForm leaves the form bare until AktivSkin[0] is 1.
    ASSERT_TRUE(tix::SkinLadenNummer(1));
    tix::SkinForm(&f);
    tix::SkinFenster(f.Frame1);
    EXPECT_FALSE(tix::HatSkin(&f));
    EXPECT_TRUE(f.styleSheet().isEmpty());

    tix::AktivSkin[0] = 1;
    tix::MachSkin(&f, 1);
    EXPECT_TRUE(tix::HatSkin(&f));
    EXPECT_TRUE(tix::HatSkin(f.label));
    EXPECT_FALSE(f.styleSheet().isEmpty());
    // Takes the skin off the frame and what lies in it; the list beside the frame keeps its own.
    tix::SkinFenster(f.Frame1);
    EXPECT_FALSE(tix::HatSkin(f.label));
    EXPECT_FALSE(tix::HatSkin(f.Frame1));
    EXPECT_TRUE(tix::HatSkin(f.liste));
    tix::SkinFenster(&f);
    EXPECT_TRUE(f.styleSheet().isEmpty());

    EXPECT_EQ(tix::SkinNamen().size(), 7u);
    EXPECT_EQ(tix::SkinNamen()[5], "&grün normal");
    // Seven names have the indexes 0 to 6, so 7 is refused.
    EXPECT_FALSE(tix::SkinLadenNummer(7));
    writeFile("mein.qss", "QPushButton { color: red; }");
    // The file is found although its name was written in lower case.
    EXPECT_TRUE(tix::SkinLadenDatei("MEIN.QSS"));
    EXPECT_EQ(tix::GeladenerSkin(), "QPushButton { color: red; }");
    EXPECT_FALSE(tix::SkinLadenDatei("fehlt.qss"));
}

TEST_F(SkinsTest, DeveloperStatisticsRegisterAFormOnceAndAtMost200)
{
    tix::Entwicklermodus[0] = 1;
    // Keeps all the forms alive, so that the first and the last can be passed in again below.
    std::vector<std::unique_ptr<QLabel>> formen;
    for (int i = 0; i < 201; ++i) {
        formen.push_back(std::make_unique<QLabel>());
        // The one label counted for each form. The form is a QLabel too but is not counted, or the
        // total would be 402.
        new QLabel(formen.back().get());
        tix::MachSkin(formen.back().get(), 1);
    }
    tix::MachSkin(formen[0].get(), 1);  // known: not counted again
    EXPECT_EQ(tix::SkinZaehlung().fenster.size(), 200u);
    // The 201st form finds the register full, yet its label still counts.
    EXPECT_EQ(tix::SkinZaehlung().typZahl[2], 201);
    tix::MachSkin(formen[200].get(), 1);  // not registered: counted every time
    EXPECT_EQ(tix::SkinZaehlung().typZahl[2], 202);
    tix::Entwicklermodus[0] = 0;
}

}  // namespace
