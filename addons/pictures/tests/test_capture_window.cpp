/*
 * Exercises the print size and PDF output of a picture, the capture window with its save
 * proposals, and the picture export window with its job table, settings, countdown and immediate
 * capture. The tests drive widgets directly and call timer handlers by hand instead of waiting.
 * Settings and hooks are process-wide, so fixtures reset them, and a hook that refers to a test's
 * locals has to be cleared before those locals end. The last tests open real chart windows and use
 * the real capture function.
 */
#include <gtest/gtest.h>

#include <tuple>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include "addons/capture/capture_settings.h"
#include "addons/pictures/export_window.h"
#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/pictures/capture_window.h"
#include "core/runtime/clock.h"
#include "core/settings_globals.h"
#include "core/testing/notice_capture.h"
#include "core/testing/program_folder_test.h"

namespace {

using namespace tix;

TEST(BildDrucken, FitsThePageKeepingTheAspect)
{
    // Wider than high: landscape, the page width filled.
    Druckmass m = bild_druckmass(300, 200, 2970, 2100);
    EXPECT_FALSE(m.hoch);
    // The smaller of the two scales wins: 2970 / 300 = 9.9 against 2100 / 200 = 10.5, so the
    // height becomes 200 * 9.9 = 1980.
    EXPECT_DOUBLE_EQ(m.breite, 2970);
    EXPECT_DOUBLE_EQ(m.hoehe, 1980);
    // A square in portrait fills the width; a tall one the height.
    m = bild_druckmass(100, 100, 2100, 2970);
    // A square is not wider than high, so it counts as portrait; its scale is min(2100 / 100, 2970
    // / 100) = 21.
    EXPECT_TRUE(m.hoch);
    EXPECT_DOUBLE_EQ(m.breite, 2100);
    EXPECT_DOUBLE_EQ(m.hoehe, 2100);
    // Here the height limits: 2970 / 400 = 7.425 is below 2100 / 100 = 21, and 100 * 7.425 =
    // 742.5.
    m = bild_druckmass(100, 400, 2100, 2970);
    EXPECT_DOUBLE_EQ(m.hoehe, 2970);
    EXPECT_DOUBLE_EQ(m.breite, 742.5);
    // An empty picture has no aspect to keep. The width must come out as a plain 0; a 0 / 0 would
    // give NaN and fail the comparison.
    m = bild_druckmass(0, 0, 2100, 2970);
    EXPECT_DOUBLE_EQ(m.breite, 0);
}

TEST(CaptureSpeichern, ProposalsAndFolders)
{
    CaptureSpeicher s;
    std::string ordner, vorschlag;
    capture_vorschlag(s, "/home/u", ordner, vorschlag);
    EXPECT_EQ(vorschlag, "A_1.bmp");
    EXPECT_EQ(ordner, "/home/u");
    capture_gewaehlt(s, "/bilder/A_1.BMP");
    EXPECT_EQ(s.letzterOrdner, "/bilder");
    capture_vorschlag(s, "/home/u", ordner, vorschlag);
    EXPECT_EQ(vorschlag, "/bilder/A_1.BMP");  // a full path does not begin with A_
    EXPECT_EQ(ordner, "/bilder");
    // Cancelled: the number has grown and the next proposal is A_ with the next number.
    capture_gewaehlt(s, "");
    capture_vorschlag(s, "/home/u", ordner, vorschlag);
    // Number 2 never shows up as a name because the chosen path stood in its place. Cancelling
    // drops that path but keeps the folder.
    EXPECT_EQ(vorschlag, "A_3.bmp");
    EXPECT_EQ(ordner, "/bilder");
}

class BildDruckenTest : public vxtest::ProgramFolderTest {};

TEST_F(BildDruckenTest, OrientationFollowsThePicture)
{
    // The square is the boundary case: equal sides stay portrait. The width goes into the file
    // name, so the two rounds write separate files.
    for (const auto& [w, h, quer] : {std::tuple{300, 200, true}, std::tuple{200, 200, false}}) {
        QPrinter drucker(QPrinter::HighResolution);
        // PDF output makes the test independent of an installed printer.
        drucker.setOutputFormat(QPrinter::PdfFormat);
        const std::string datei = folder() + "seite" + std::to_string(w) + ".pdf";
        drucker.setOutputFileName(QString::fromStdString(datei));
        QImage bild(w, h, QImage::Format_RGB32);
        bild.fill(Qt::blue);
        bild_drucken(drucker, bild);
        EXPECT_EQ(drucker.pageLayout().orientation(), quer ? QPageLayout::Landscape : QPageLayout::Portrait) << w;
        // The file is read while the printer object still exists, so this relies on bild_drucken
        // having ended the painting itself.
        EXPECT_FALSE(readFile("seite" + std::to_string(w) + ".pdf").empty());
    }
    // No picture: nothing is printed and nothing fails.
    QPrinter leer(QPrinter::HighResolution);
    leer.setOutputFormat(QPrinter::PdfFormat);
    leer.setOutputFileName(QString::fromStdString(folder() + "leer.pdf"));
    bild_drucken(leer, QImage());
    EXPECT_TRUE(readFile("leer.pdf").empty());
}

class CaptureFensterTest : public vxtest::ProgramFolderTest {
protected:
    void TearDown() override
    {
        // The hook set in the save test refers to a local of that test, so it must not outlive it.
        SetDateiDialogHook(nullptr);
        ProgramFolderTest::TearDown();
    }
};

TEST_F(CaptureFensterTest, DelayedCaptureComesAfterThreeWholeSecondsAndGoesToTheClipboard)
{
    auto* f = new capture;
    f->show();
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(f);  // the offscreen platform activates nothing by itself
    QT_WARNING_POP
    QApplication::clipboard()->clear();
    f->Verzoegert(1);
    EXPECT_TRUE(f->Timer1->isActive());
    // The handler is called directly, with practically no time passed since Verzoegert(1), so it
    // has to leave the timer running.
    f->Timer1_Timer();
    EXPECT_TRUE(f->Timer1->isActive());  // too early
    // FangZeit counts in days of 86400 seconds. Moving it back by five seconds takes the wait past
    // three whole seconds without the test having to sleep.
    f->FangZeit -= 5.0 / 86400.0;
    f->Timer1_Timer();
    EXPECT_FALSE(f->Timer1->isActive());
    EXPECT_FALSE(f->Bild().isNull());
    // The clipboard was emptied before the start, so a picture found here comes from this capture.
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
    EXPECT_EQ(f->Art, 1);
    f->close();
}

TEST_F(CaptureFensterTest, SaveWritesTheBitmapAndCancelWritesNothing)
{
    auto* f = new capture;
    QImage bild(30, 20, QImage::Format_RGB32);
    bild.fill(Qt::red);
    f->SetzeBild(bild);
    const std::string ziel = folder() + "bild.bmp";
    // Answers in place of the file dialog. The returned path is the user's choice, and an empty
    // string, as in the second hook below, stands for cancelling.
    SetDateiDialogHook([&](const std::string& titel, const std::string&, const std::string& filter, int16_t flags) {
        EXPECT_EQ(titel, "Bitmap speichern");
        EXPECT_EQ(filter, "Bitmaps|*.bmp");
        // A dialog to save in: a new name can be typed, the button says "Speichern".
        EXPECT_EQ(flags & 2, 2);
        return ziel;
    });
    f->Speichern();
    QImage gelesen(QString::fromStdString(ziel));
    EXPECT_EQ(gelesen.size(), QSize(30, 20));
    // The remembered folder has no trailing slash while folder() ends with one, hence the slash
    // added for the comparison.
    EXPECT_EQ(f->Speicher.letzterOrdner + "/", folder());
    SetDateiDialogHook([](const std::string&, const std::string&, const std::string&, int16_t) { return std::string(); });
    // A fresh state starts the numbering again, so A_1.bmp is the proposal whose absence is
    // checked after the cancelled save.
    f->Speicher = {};
    f->Speichern();
    EXPECT_TRUE(readFile("A_1.bmp").empty());
    f->Command6->click();
    EXPECT_TRUE(f->Bild().isNull());
    f->close();
}

class ExportFensterTest : public vxtest::ProgramFolderTest {
protected:
    // The job table and the timer settings are globals that survive a window, so each test starts
    // from an empty table, a timer that is off and no blocking windows.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        CaptureTabelle = {};
        CapturePara = {};
        CaptureTimerAktiv = 0;
        CaptureIntervall = 4;  // 60 seconds
        CaptureFensterSperre = 0;
        CaptureSperrFenster.clear();
    }
    void TearDown() override
    {
        // The countdown test's hook counts into a local variable, so it is removed before another
        // test can run a capture.
        export_hooks::fangen = nullptr;
        export_hooks::ende = nullptr;
        ProgramFolderTest::TearDown();
    }
};

TEST_F(ExportFensterTest, JobEditorKeepsEditsAcrossEntriesAndCopiesToCharts)
{
    auto* f = new CaptureTimer;
    // SetUp emptied the table, so this name can only have been filled in while the window was
    // being built.
    EXPECT_EQ(f->Text2->text().toStdString(), "AW1");  // the default names
    f->Text2->setText("aktiv");
    f->Text4->setText("800");
    f->Text5->setText("600");
    f->Check7[1]->setChecked(true);
    f->List1->setCurrentRow(5);
    // Changing the row from code does not emit itemClicked, so the click is sent by hand. It makes
    // the window store the fields in the job being left, entry 0, and load entry 5.
    emit f->List1->itemClicked(f->List1->item(5));
    EXPECT_EQ(CaptureTabelle[0].Basisname, "aktiv");
    EXPECT_EQ(CaptureTabelle[0].Breite, 800);
    // The variants are a bit set: the box with index 1 contributes the value 2.
    EXPECT_EQ(CaptureTabelle[0].Varianten, 2);
    // Entries 2 to 31 are the chart windows, so the entry number is one above the chart number and
    // entry 5 is C4.
    EXPECT_EQ(f->Text2->text().toStdString(), "C4");
    // "alle Charts so einstellen" 1..30: jobs 2..31, names stay.
    f->Text3->setText("Kopf");
    f->alle_charts_einstellen();
    EXPECT_EQ(CaptureTabelle[2].Header, "Kopf");
    EXPECT_EQ(CaptureTabelle[31].Header, "Kopf");
    // Job 32 is the first one behind the charts and must stay untouched.
    EXPECT_EQ(CaptureTabelle[32].Header, "");
    EXPECT_EQ(CaptureTabelle[31].Basisname, "C30");
    f->Text7->setText("3");
    // The two range fields correct themselves as soon as their text changes: a start of 5 above
    // the end of 3 falls back to 1, and an end of 31 is cut to 30, the last chart.
    f->Text6->setText("5");
    EXPECT_EQ(f->Text6->text().toStdString(), "1");
    f->Text7->setText("31");
    EXPECT_EQ(f->Text7->text().toStdString(), "30");
    f->Command8->click();
    // The button toggles: the first click selects all 37 entries, the second clears the selection.
    EXPECT_EQ(f->List1->selectedItems().size(), 37);
    f->Command8->click();
    EXPECT_TRUE(f->List1->selectedItems().isEmpty());
    f->close();
}

// The job editor's sizes and the range of "alle Charts so einstellen" through the number guard:
// a refused number keeps the job's value, is named, and the field shows the value in force.
TEST_F(ExportFensterTest, JobSizesAndChartRangeRefuseWhatNoWindowCanHave)
{
    vxtest::Hinweise hinweise;
    auto* f = new CaptureTimer;
    f->Text4->setText("800");
    f->Text5->setText("600");
    // Valid sizes are taken over first, so that the refused texts below have a value in force to
    // fall back on.
    f->take();
    ASSERT_TRUE(hinweise.texte.empty());
    // The first two lie beyond the range of a float, the third is no number at all, and 99999 is a
    // well-formed number that is too large for a width.
    for (const char* falsch : {"1e40", "-1e39", "abc", "99999"}) {
        SCOPED_TRACE(falsch);
        hinweise.texte.clear();
        f->Text4->setText(falsch);
        f->take();
        EXPECT_EQ(CaptureTabelle[0].Breite, 800);
        EXPECT_EQ(CaptureTabelle[0].Hoehe, 600);
        // The leading blank shows that the window wrote the field anew from the job; the text
        // typed above had none.
        EXPECT_EQ(f->Text4->text().toStdString(), " 800");
        ASSERT_EQ(hinweise.texte.size(), 1u);
        // A result of 0 from rfind with start position 0 means that the notice begins with this
        // text, so the field's label and the refused input come first.
        EXPECT_EQ(hinweise.texte[0].rfind(std::string("Breite ") + falsch, 0), 0u) << hinweise.texte[0];
    }
    hinweise.texte.clear();
    f->Text3->setText("Kopf");
    // With signals on, the field would react to the new text before the button does. Blocking them
    // lets 1e40 reach the check inside alle_charts_einstellen().
    f->Text6->blockSignals(true);
    f->Text6->setText("1e40");
    f->Text6->blockSignals(false);
    f->alle_charts_einstellen();
    // A refused bound gives up the whole action: not even the first chart's job receives the
    // header.
    EXPECT_EQ(CaptureTabelle[2].Header, "");
    ASSERT_EQ(hinweise.texte.size(), 1u);
    EXPECT_EQ(hinweise.texte[0].rfind("von 1e40", 0), 0u) << hinweise.texte[0];
    f->close();
}

// The picture settings after "Änderungen übernehmen" with numbers no field holds: one notice
// names each, every field shows the value in force at once, so closing the window names nothing
// again and the window opened again shows the values in force.
TEST_F(ExportFensterTest, RefusedPictureSettingsShowTheValueInForceAndAreNotNamedAgainOnClose)
{
    vxtest::Hinweise hinweise;
    auto* f = new CaptureTimer;
    // The order matters: positions 0, 1 and 2 are looked up again further down, when the second
    // window is compared with the values kept in vorher.
    std::vector<QLineEdit*> felder{f->Text9, f->Text10, f->Text14};
    for (QLineEdit* t : f->Text11) felder.push_back(t);
    std::vector<QString> vorher;
    for (QLineEdit* t : felder) vorher.push_back(t->text().trimmed());
    const char* falsch[] = {"1e40", "-1e39", "NaN", "INF", "1e400", "abc", "99999999999"};
    // The seven texts are used in rotation, so the fields beyond the seventh start again with
    // 1e40.
    for (size_t i = 0; i < felder.size(); ++i) felder[i]->setText(falsch[i % 7]);
    f->Command10->click();
    ASSERT_EQ(hinweise.texte.size(), 1u);
    // The single notice has one line per field without a newline at the end, so newlines plus one
    // must equal the number of fields.
    EXPECT_EQ(std::count(hinweise.texte[0].begin(), hinweise.texte[0].end(), '\n') + 1, static_cast<long>(felder.size()))
        << hinweise.texte[0];
    for (size_t i = 0; i < felder.size(); ++i) EXPECT_EQ(felder[i]->text().trimmed(), vorher[i]) << i;
    hinweise.texte.clear();
    // Closing takes the fields over once more. It stays silent only because the refused texts were
    // already replaced.
    f->close();
    EXPECT_TRUE(hinweise.texte.empty()) << hinweise.texte.front();
    delete f;
    auto* g = new CaptureTimer;
    // Position 0 is Text9 and position 1 is Text10, as in felder above.
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ((i ? g->Text10 : g->Text9)->text().trimmed(), vorher[i]);
    EXPECT_EQ(g->Text14->text().trimmed(), vorher[2]);
    g->close();
    delete g;
}

// "Sofort Capture" that can write nothing says why: no window chosen, no format ticked.
TEST_F(ExportFensterTest, ImmediateCaptureThatWritesNothingSaysWhy)
{
    std::vector<std::string> hinweise;
    SetHinweisHook([&](const std::string& t) {
        hinweise.push_back(t);
        // A notice box would block the click until somebody answers it. The zero timer fires once
        // the box runs its own event loop and closes it there.
        QTimer::singleShot(0, [] {
            if (QWidget* m = QApplication::activeModalWidget()) m->close();
        });
    });
    auto* f = new CaptureTimer;
    f->Text1->setText(QString::fromStdString(folder()));
    f->List1->clearSelection();
    f->Command1->click();
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("kein Fenster in der Liste gewählt"), std::string::npos) << hinweise[0];
    f->List1->item(0)->setSelected(true);
    for (auto* c : f->WLCheck1) c->setChecked(false);
    f->Command1->click();
    ASSERT_EQ(hinweise.size(), 2u);
    EXPECT_NE(hinweise[1].find("kein Bildformat"), std::string::npos) << hinweise[1];
    // The hook writes into the local list, so it is removed before the list goes out of scope.
    SetHinweisHook({});
    f->close();
}

TEST_F(ExportFensterTest, CountdownPostponeAndHoldBack)
{
    auto* f = new CaptureTimer;
    int laeufe = 0;
    // Returning false means that no picture was obtained, so the run writes no file and the
    // counter alone shows whether a capture was tried.
    export_hooks::fangen = [&](int, QImage&, std::string&, std::string&) {
        ++laeufe;
        return false;
    };
    f->List1->item(0)->setSelected(true);
    f->Check1->click();  // timer on, 60 seconds
    EXPECT_TRUE(f->Timer1->isActive());
    f->tick();
    EXPECT_EQ(f->Label5->text().toStdString(), " 59");
    // The minute is added to what is left: 59 + 60 = 119, and 118 ticks later the label shows 1.
    f->Command9->click();  // one minute of rest
    for (int i = 0; i < 118; ++i) f->tick();
    EXPECT_EQ(f->Label5->text().toStdString(), " 1");
    EXPECT_EQ(laeufe, 0);
    // A visible window whose caption begins with a listed name holds the run back.
    auto* sperre = new QWidget;
    sperre->setWindowTitle("Order Eingabe");
    sperre->show();
    f->Check4->setChecked(true);
    f->Text8->setText("Alarm;order");
    // This tick brings the count to 0 and makes the run due. The list says "order" and the caption
    // "Order Eingabe", so upper and lower case do not matter.
    f->tick();
    EXPECT_EQ(laeufe, 0);
    EXPECT_NE(f->Label7->text().toStdString().find("Fenster ordergefunden - Abbruch"), std::string::npos);
    f->tick();
    // While held back the count goes on below zero, so the run stays due instead of starting a new
    // interval.
    EXPECT_EQ(f->Label5->text().toStdString(), "-1");
    delete sperre;
    // With the blocking window gone, the very next tick makes up for the run.
    f->tick();
    EXPECT_GT(laeufe, 0);
    EXPECT_EQ(f->Sekunden, 0);
    f->close();
    // Closing the window leaves the timer switched on; only the mark for the open window is taken
    // back.
    EXPECT_EQ(CaptureTimerAktiv, 1);
    EXPECT_EQ(CaptureFensterOffen, 0);
}

TEST(ExportSperre, FirstTenNamesOnly)
{
    std::vector<std::string> gefragt;
    auto sichtbar = [&](const std::string& n) {
        gefragt.push_back(n);
        return n == "k";
    };
    // The visible name is the eleventh, so an empty result together with ten questions proves that
    // the list is cut before it.
    EXPECT_EQ(capture_sperrfenster("a;b;c;d;e;f;g;h;i;j;k", sichtbar), "");
    EXPECT_EQ(gefragt.size(), 10u);
    EXPECT_EQ(capture_sperrfenster("x;k", sichtbar), "k");
    EXPECT_EQ(capture_sperrfenster("", sichtbar), "");
}

}  // namespace

#include <QMdiArea>
#include <QMdiSubWindow>

#include "addons/pictures/export_capture.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_windows.h"
#include "addons/testing/chart_area_test.h"

namespace {

class ChartFangenTest : public vxtest::ChartBereichTest {
protected:
    void SetUp() override
    {
        ChartBereichTest::SetUp();
        tix::CaptureTabelle = {};
        tix::CaptureUhrzeit = 0;
    }
};

TEST_F(ChartFangenTest, TheJobsSizeAndHeaderHoldOnlyForTheCapture)
{
    const int16_t wp = NeuesWertpapier("DAX");
    tix::oeffne_chart(wp, 0, 0);
    tix::Chart1* f = tix::ChartForm[1];
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->rahmen(), nullptr);
    f->rahmen()->setGeometry(300, 50, 500, 400);
    f->SetCaption("1:#1 DAX");
    // Job 2 belongs to chart window 1, because the first two entries are the active window and the
    // active child window.
    tix::CaptureSatz& job = tix::CaptureTabelle[2];
    job.Breite = 800;  // 300 + 800 leaves the area: the window moves to the left edge
    job.Hoehe = 600;
    job.Header = "Kopf";
    QImage bild;
    std::string text, titel;
    ASSERT_TRUE(tix::export_fenster_fangen(2, bild, text, titel));
    EXPECT_EQ(bild.size(), QSize(800, 600));
    EXPECT_EQ(text, "Kopf");
    EXPECT_EQ(titel, "1:#1 DAX");
    EXPECT_EQ(f->rahmen()->geometry(), QRect(300, 50, 500, 400));
    EXPECT_EQ(f->rahmen()->windowTitle().toStdString(), "1:#1 DAX");
    // Without a size the window keeps its own; a chart window that is not loaded gives nothing.
    job.Breite = 0;
    job.Header.clear();
    ASSERT_TRUE(tix::export_fenster_fangen(2, bild, text, titel));
    EXPECT_EQ(bild.size(), QSize(500, 400));
    EXPECT_EQ(text, "1:#1 DAX");
    EXPECT_FALSE(tix::export_fenster_fangen(3, bild, text, titel));
    // Dododeru windows through their hook: window 2 open, the others not.
    QWidget dododeru;
    dododeru.resize(120, 80);
    dododeru.show();
    tix::export_hooks::dododeru = [&](int16_t w) { return w == 2 ? &dododeru : nullptr; };
    EXPECT_FALSE(tix::export_fenster_fangen(32, bild, text, titel));
    ASSERT_TRUE(tix::export_fenster_fangen(33, bild, text, titel));
    EXPECT_EQ(text, "Dododeru2");
    EXPECT_EQ(bild.size(), QSize(120, 80));
    tix::export_hooks::dododeru = nullptr;
}

// A chart chosen in the list, "A) Original" and BMP ticked and "Sofort Capture" clicked: the
// picture is written at once, with the variant just ticked in the editor.
TEST_F(ChartFangenTest, TheChartChosenAndTickedIsWrittenAtOnce)
{
    const int16_t wp = NeuesWertpapier("DAX");
    tix::oeffne_chart(wp, 0, 0);
    ASSERT_NE(tix::ChartForm[1], nullptr);
    // The real capture function is installed here, so the test covers the whole way from the click
    // to the file.
    tix::export_hooks::fangen = tix::export_fenster_fangen;
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) {
        hinweise.push_back(t);
        QTimer::singleShot(0, [] {
            if (QWidget* m = QApplication::activeModalWidget()) m->close();
        });
    });
    auto* f = new tix::CaptureTimer;
    const std::string ordner = folder() + "bilder";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(ordner)));
    f->Text1->setText(QString::fromStdString(ordner + "/"));
    f->List1->clearSelection();
    f->List1->setCurrentRow(2);  // "Chart1"
    // Two things are needed: the selection decides which entries the run takes, and the click sent
    // below loads the job into the editor fields.
    f->List1->item(2)->setSelected(true);
    emit f->List1->itemClicked(f->List1->item(2));
    const std::string name = f->Text2->text().toStdString();
    ASSERT_FALSE(name.empty());
    // No further entry is clicked after this, so "Sofort Capture" itself has to take the ticked
    // variant over from the editor.
    f->Check7[0]->setChecked(true);
    for (int i = 0; i < 3; ++i) f->WLCheck1[static_cast<size_t>(i)]->setChecked(i == 0);
    f->Command1->click();
    EXPECT_TRUE(hinweise.empty()) << (hinweise.empty() ? "" : hinweise.front());
    const QImage bild(QString::fromStdString(ordner + "/" + name + ".bmp"));
    EXPECT_FALSE(bild.isNull()) << "no picture of the chart";
    // The variant cleared again: nothing is written, and the notice says why.
    f->Check7[0]->setChecked(false);
    // The list must be empty again, so that the single notice counted below belongs to the second
    // click.
    hinweise.clear();
    f->Command1->click();
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("keine Variante"), std::string::npos) << hinweise[0];
    tix::SetHinweisHook({});
    tix::export_hooks::fangen = nullptr;
    f->close();
}

}  // namespace
