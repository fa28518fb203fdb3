#include "apps/tester/frame/main_form.h"
#include "apps/tester/frame/log_window.h"
#include "apps/tester/frame/main_form_logic.h"
#include "apps/tester/frame/neighbours.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/macros/macro_interpreter.h"
#include "apps/tester/quotes/tests/quote_fixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>

#include <filesystem>

namespace {

// The backtest chart as far as the frame moves and redraws it.
class FakeChart : public trev::ChartFenster {
public:
    bool istOffen = false;
    // Each call as (first bar, number of bars), so the second number is a count and not the last
    // bar.
    std::vector<std::pair<int32_t, int32_t>> gezeichnet;
    int neuAufrufe = 0;
    bool offen() const override { return istOffen; }
    void zeigen() override { istOffen = true; }
    void zeichne(int32_t von, int32_t anzahl, int16_t) override { gezeichnet.emplace_back(von, anzahl); }
    void neu() override { ++neuAufrufe; }
};

// Typing into a box: its text changes and its edit signal fires, as for the user.
void mf_tippe(QLineEdit* box, const QString& text)
{
    // setText does not emit textEdited, which Qt keeps for real typing, so the signal is sent by
    // hand. The text is appended, so a test clears the box first when it wants only the new text.
    box->setText(box->text() + text);
    emit box->textEdited(box->text());
}

class MainFormTest : public trevtest::QuoteTest {
protected:
    void SetUp() override
    {
        QuoteTest::SetUp();
        // The logic and the interpreter were already built from n as members, so the chart reaches
        // them only because they look into n when they need it.
        n.chart = &chart;
        writeFile("DAX.X5", trevtest::BarDatei({{"020105090000", 1, 1, 1, 1}, {"020105090500", 2, 2, 2, 1},
                                                {"020105091000", 3, 3, 3, 1}}));
        writeFile("zentkurs/BUND.X5", trevtest::BarDatei({{"020105090000", 1, 1, 1, 1}}));
        writeFile("TREVALON/SYS2/system.dat", "Zwei Linien\r\n");
        writeFile("FixComm.dat", "DAX/25/12.5: 0.5>20\r\n");
        writeFile("trevalon.ini", "");
    }
    // The order of these members matters: the logic is built from n, and the interpreter from
    // both.
    trev::Nachbarn n;
    FakeChart chart;
    trev::MainformLogik logik{m, n};
    trev::Makrointerpreter makro{m, logik, n};
};

TEST_F(MainFormTest, TheLoadFillsTheBarAndAChoiceLoadsTheFile)
{
    trev::Mainform form(m, logik, makro, n);
    logik.Laden("");
    logik.Gestartet();
    // No filter list exists in the folder, so the eight default filters are expected.
    EXPECT_EQ(form.Combo4->count(), 8);
    EXPECT_EQ(form.Combo2->count(), 120);
    // List positions count from 0 and systems from 1, so position 1 is system 2, named by the
    // first line of its system.dat. System 3 has no such file and counts as "unbelegt".
    EXPECT_EQ(form.Combo2->itemText(1), "2 Zwei Linien");
    EXPECT_EQ(form.Combo2->itemText(2), "3 unbelegt");
    EXPECT_EQ(form.Combo3->itemText(0), "System-Stopeinstellung");
    ASSERT_EQ(form.Combo1->count(), 2);
    EXPECT_EQ(form.Combo1->itemText(1), "BUND.X5 zentkurs\\");
    EXPECT_EQ(m.SystemNr, 1);
    // The settings file is empty, so the chart kinds keep the defaults of Einstellwerte.
    EXPECT_EQ(form.Text3->text(), "C");
    EXPECT_EQ(form.Text4->text(), "34");
    EXPECT_EQ(form.STATUSLABEL->text(), "READY");
    EXPECT_EQ(form.windowTitle().toStdString(), trev::TesterCaption());
    EXPECT_TRUE(std::filesystem::is_directory(folder() + "TREVALON/SYS120"));

    // setCurrentIndex alone does not emit activated, and the load hangs on that signal.
    form.Combo1->setCurrentIndex(0);
    emit form.Combo1->activated(0);
    EXPECT_EQ(form.Text1->text(), "1");
    EXPECT_EQ(form.Text2->text(), "3");
    EXPECT_EQ(form.Label4->text(), "020105090000-020105091000");
    // The prefix is the part before the first "/" of the FixComm.dat line that matches DAX.X5.
    EXPECT_EQ(m.FixCommPraefix, "DAX");
    EXPECT_EQ(m.OprName, "DAX");
    EXPECT_TRUE(chart.istOffen);

    // The range boxes take their values at once and narrow them when left.
    form.Text1->clear();
    mf_tippe(form.Text1, "x");
    EXPECT_EQ(m.VonBar, 1);  // no number counts as 1
    form.Text2->clear();
    mf_tippe(form.Text2, "9");
    emit form.Text2->editingFinished();
    // The file has three bars, so the 9 is cut to 3 when the box is left. The chart is then drawn
    // from bar 1 with 3 - 1 + 1 = 3 bars.
    EXPECT_EQ(m.BisBar, 3);
    EXPECT_EQ(form.Text2->text(), "3");
    EXPECT_EQ(chart.gezeichnet.back(), (std::pair<int32_t, int32_t>{1, 3}));

    // HLC typed into the chart kinds becomes CHL; the open chart is repainted.
    form.Text3->clear();
    mf_tippe(form.Text3, "HLC");
    EXPECT_EQ(m.einst.ChartArtenA, "CHL");
    EXPECT_EQ(form.Text3->text(), "CHL");
    EXPECT_GT(chart.neuAufrufe, 0);

    // Position 1 of the list stands for system 2.
    emit form.Combo2->activated(1);
    EXPECT_EQ(m.SystemNr, 2);
    EXPECT_EQ(m.AktSystem.Name, "Zwei Linien");
}

// The menu entry of the main window with this caption.
QAction* mf_eintrag(trev::Mainform& form, const char* text)
{
    // Captions are compared with their "&", so a moved access key also makes the lookup fail.
    for (QAction* a : form.menuBar()->findChildren<QAction*>())
        if (a->text() == QString::fromUtf8(text)) return a;
    ADD_FAILURE() << "kein Eintrag " << text;
    return nullptr;
}

TEST_F(MainFormTest, EntriesThatCannotShowTheirWorkSaySo)
{
    trev::Mainform form(m, logik, makro, n);
    logik.Laden("");
    logik.Gestartet();
    // This desktop opens nothing: no text editor, no file manager.
    std::vector<std::string> geoeffnet;
    // Returning false tells the caller that nothing was opened, which must lead to a notice.
    n.desktopOeffnen = [&](const std::string& pfad) {
        geoeffnet.push_back(pfad);
        return false;
    };
    struct Fall {
        const char* eintrag;
        const char* hinweis;
    };
    const Fall faelle[] = {
        {"&Kurse bearbeiten", "keine Kursdatei geladen"},
        {"&Indikatoren als Datei", "trevalon.ind kann nicht angezeigt werden"},
        {"&Explorer", "kein Dateimanager"},
    };
    for (const Fall& f : faelle) {
        // Cleared for each entry, so the check for exactly one notice covers this entry alone.
        hinweise.clear();
        QAction* a = mf_eintrag(form, f.eintrag);
        ASSERT_NE(a, nullptr);
        a->trigger();
        ASSERT_EQ(hinweise.size(), 1u) << f.eintrag;
        EXPECT_NE(hinweise[0].find(f.hinweis), std::string::npos) << f.eintrag << ": " << hinweise[0];
    }
    // Without a loaded quote file the first entry stops before it reaches the desktop, so only the
    // other two ask for something to be opened. The listing is on disk even though it could not be
    // shown.
    EXPECT_EQ(geoeffnet.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(folder() + "trevalon.ind"));

    // With a default printer this entry could really print, so it is triggered only where there is
    // none.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        hinweise.clear();
        mf_eintrag(form, "&Gesamten Bildschirm drucken")->trigger();
        ASSERT_EQ(hinweise.size(), 1u);
        EXPECT_NE(hinweise[0].find("Kein Drucker"), std::string::npos) << hinweise[0];
    }

    // "!" on a folder without quote files points to where they come from.
    std::filesystem::remove(folder() + "DAX.X5");
    std::filesystem::remove(folder() + "zentkurs/BUND.X5");
    hinweise.clear();
    for (QPushButton* b : form.Picture1->findChildren<QPushButton*>())
        if (b->text() == "!") b->click();
    EXPECT_EQ(form.Combo1->count(), 0);
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("Daten -> TREVALON"), std::string::npos) << hinweise[0];
}

TEST_F(MainFormTest, TheLogOpensHighAndWideEnoughToReadItsLines)
{
    trev::Mainform form(m, logik, makro, n);
    form.resize(1200, 800);
    form.show();
    m.Protokollzeilen = {"Ladezeit DAX.X5: 0,2 s", "2 falsche Kurse entfernt"};
    mf_eintrag(form, "&Protokoll")->trigger();
    auto* liste = form.protokoll().List1;
    ASSERT_NE(liste, nullptr);
    // The log may sit inside the main window or be a window of its own; the frame found here only
    // serves the failure text.
    const QWidget* fenster = liste->window() == &form ? liste->parentWidget()->parentWidget() : liste->window();
    ASSERT_NE(fenster, nullptr);
    const QFontMetrics fm(liste->font());
    EXPECT_GE(liste->height(), fm.lineSpacing() * 6) << "Protokoll " << fenster->width() << "x" << fenster->height();
    EXPECT_GE(liste->width(), fm.horizontalAdvance(QString::fromStdString(m.Protokollzeilen[0])) + 20);
    EXPECT_EQ(liste->count(), 2);
}

TEST(BereichsGrenzen, TenMillionBarsAtMost)
{
    trev::TesterModel m;
    trev::Nachbarn n;
    trev::MainformLogik logik(m, n);
    m.kurse.AnzahlBars = 25000000;
    m.BisBar = 25000000;
    // The box that is left gives way to the other end. With the end at 25000000 a start of 1
    // becomes 25000000 - 10000000 + 1 = 15000001.
    logik.VonGeaendert("15000000");
    logik.VonVerlassen();
    EXPECT_EQ(m.VonBar, 15000000);
    logik.VonGeaendert("1");
    logik.VonVerlassen();
    EXPECT_EQ(m.VonBar, 15000001);
    EXPECT_EQ(m.RangeVonText, "15000001");
    // The start is typed but not left, so it stays 1. Leaving the end box then cuts the end to 1 +
    // 10000000 - 1 = 10000000.
    logik.VonGeaendert("1");
    logik.BisGeaendert("20000000");
    logik.BisVerlassen();
    EXPECT_EQ(m.BisBar, 10000000);
}

}  // namespace
