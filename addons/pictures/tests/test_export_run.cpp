/*
 * Runs the picture export against a capture hook that delivers plain 800 x 600 pictures, and
 * checks file names, their order, picture sizes, cropping, the header strip and refused names.
 * makeit() takes the options and a state object; the state's log gains a line with the path of a
 * written file, which is how the tests see the result. The job table is global and is set up anew
 * for each export test. The last test captures a real widget without the hook.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "addons/capture/capture_settings.h"
#include "addons/pictures/export_run.h"
#include "core/boxes.h"
#include "core/protocol_log.h"
#include "core/testing/program_folder_test.h"

#include <algorithm>

namespace {

using namespace tix;

// Default job names are laid down after the table is emptied; the other way round they would be
// lost. The hook keeps a pointer to this fixture, so TearDown must remove it.
class ExportTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        CaptureTabelle = {};
        CapturePara = {};
        NamenFestlegen();
        gefangen.clear();
        export_hooks::fangen = [this](int i, QImage& bild, std::string& text, std::string& titel) {
            // The entry is noted before the failure case, so attempts that give no picture are
            // recorded as well.
            gefangen.push_back(i);
            if (i == 5) return false;  // chart window 4 is not loaded
            bild = QImage(800, 600, QImage::Format_RGB32);
            bild.fill(Qt::white);
            text = titel = "Chart " + std::to_string(i - 1);
            return true;
        };
    }
    void TearDown() override
    {
        export_hooks::fangen = nullptr;
        ProgramFolderTest::TearDown();
    }
    std::vector<int> gefangen;
};

TEST_F(ExportTest, NamesAndOrderOfOneRun)
{
    // The variants are bits: 1 gives the whole picture and 4 the cropped one, whose name starts
    // with the prefix.
    CaptureTabelle[2].Varianten = 1 | 4;
    CaptureTabelle[5].Varianten = 1;
    // The blanks at the end of the prefix do not reach the file name: it becomes KC1, not K  C1.
    CapturePara.AusschnittPrefix = "K  ";
    CapturePara.ObenWeg = 28;
    CapturePara.UntenWeg = CapturePara.LinksWeg = CapturePara.RechtsWeg = 4;
    CapturePara.JpegQualitaet = 80;
    ExportOptionen o;
    o.zielordner = folder();
    o.alleAufEinmal = true;
    o.gewaehlt[2] = o.gewaehlt[5] = true;
    o.formate = 1 | 4;
    ExportZustand z;
    makeit(o, z);
    std::vector<std::string> dateien;
    for (const auto& l : z.log) dateien.push_back(l.substr(l.rfind('/') + 1));
    EXPECT_EQ(dateien, (std::vector<std::string>{"C1.bmp", "KC1.bmp", "C1.jpg", "KC1.jpg"}));
    EXPECT_EQ(gefangen, (std::vector<int>{2, 5, 2, 5, 2, 5}));  // captured anew in every pass
    // The crop takes 4 + 4 columns and 28 + 4 rows away: 800 - 8 = 792 and 600 - 32 = 568.
    EXPECT_EQ(QImage(QString::fromStdString(folder() + "KC1.bmp")).size(), QSize(792, 568));
    EXPECT_EQ(QImage(QString::fromStdString(folder() + "KC1.jpg")).size(), QSize(792, 568));
    EXPECT_EQ(QImage(QString::fromStdString(folder() + "C1.jpg")).size(), QSize(800, 600));
    // The steps count all three variants for both ticked formats, 6 in total, although the jobs
    // use fewer and just four files appear.
    EXPECT_EQ(z.Exportschritte, 2 * 3);  // one step per variant of a ticked format
}

TEST_F(ExportTest, CropStripAndEntryChoice)
{
    QImage bild(800, 600, QImage::Format_RGB32);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) bild.setPixel(x, y, qRgb(x % 256, y % 256, 0));
    CaptureParaSatz p;
    p.ObenWeg = 28;
    p.UntenWeg = p.LinksWeg = p.RechtsWeg = 4;
    const QImage c = export_ausschnitt(bild, p);
    EXPECT_EQ(c.size(), QSize(792, 568));
    EXPECT_EQ(c.pixel(0, 0), bild.pixel(4, 28));
    p.LinksWeg = 400;
    // 400 + 400 columns use up the full width of 800. Nothing is left, and the answer is a null
    // picture.
    p.RechtsWeg = 400;
    EXPECT_TRUE(export_ausschnitt(bild, p).isNull());
    // The strip: rows f .. f + s - 1 in the fill colour, the row below untouched.
    CaptureParaSatz k;
    k.Rahmenbreite = 6;
    k.Leistenhoehe = 21;
    // The colour number carries red in its lowest byte, the reverse of qRgb.
    k.Hintergrund = 0x0000FF;  // red
    QImage weiss(200, 100, QImage::Format_RGB32);
    weiss.fill(Qt::white);
    const QImage l = export_kopfleiste(weiss, k, "");
    // With a border of 6 and a height of 21 the strip covers rows 6 to 26. Column 5 still lies in
    // the border and stays white.
    EXPECT_EQ(l.pixel(10, 5), qRgb(255, 255, 255));
    EXPECT_EQ(l.pixel(10, 6), qRgb(255, 0, 0));
    EXPECT_EQ(l.pixel(10, 26), qRgb(255, 0, 0));
    EXPECT_EQ(l.pixel(10, 27), qRgb(255, 255, 255));
    EXPECT_EQ(l.pixel(5, 10), qRgb(255, 255, 255));
    // "nacheinander" visits the selected entries in list order and starts again at the top.
    std::array<bool, kExportEintraege> g{};
    g[0] = g[2] = g[36] = true;
    // n remembers the entry visited last, and the search goes on behind it. Starting from 0 it
    // finds 2 first, and entry 0 has its turn only after 36.
    int16_t n = 0;
    std::vector<int> folge;
    for (int i = 0; i < 4; ++i) folge.push_back(export_eintraege(false, g, n).front());
    EXPECT_EQ(folge, (std::vector<int>{2, 36, 0, 2}));
}

TEST_F(ExportTest, EmptyOrUnsafeNamesAndFailedCapturesWriteNothing)
{
    CaptureTabelle[2].Varianten = 1;
    CaptureTabelle[2].Basisname = "../C1";
    CaptureTabelle[3].Varianten = 1;
    ExportOptionen o;
    o.zielordner = folder();
    o.alleAufEinmal = true;
    o.gewaehlt[2] = o.gewaehlt[3] = true;
    o.formate = 1;
    // The callback receives the proposed name and returns the one to use. An empty answer, given
    // here for C2, means that no file is written.
    o.namenBestaetigen = [](const std::string& v) { return v == "C2" ? std::string() : v; };
    ExportZustand z;
    makeit(o, z);
    EXPECT_TRUE(z.log.empty());
    EXPECT_TRUE(readFile("C1.bmp").empty());
}

// A job name that would leave the target folder is refused where it can be seen: an "F:" line
// in the log and one notice per name, however often the timer runs the job.
TEST_F(ExportTest, AJobNameLeavingTheFolderIsRefusedWithANotice)
{
    std::vector<std::string> hinweise;
    SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    // The protocol is switched on because the test reads the "F:" line from it; it is switched off
    // again at the end for the tests that follow.
    ProtokollAn = 1;
    for (const char* name : {"..\\..\\EVIL", "../EVIL", "EV*L"}) {
        hinweise.clear();
        CaptureTabelle[2].Varianten = 1 | 4;
        CaptureTabelle[2].Basisname = name;
        ExportOptionen o;
        o.zielordner = folder();
        o.alleAufEinmal = true;
        o.gewaehlt[2] = true;
        o.formate = 1 | 2 | 4;
        ExportZustand z;
        makeit(o, z);
        // The second run with the same state stands for the timer coming round again. Two runs
        // over three formats and two variants may still produce one notice only.
        makeit(o, z);
        EXPECT_TRUE(z.log.empty()) << name;
        ASSERT_EQ(hinweise.size(), 1u) << name;
        EXPECT_NE(hinweise[0].find("kein gültiger Dateiname"), std::string::npos) << hinweise[0];
        const auto& log = ProtokollListe(2).lines();
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& l) {
            // The protocol keeps growing over the three rounds, so the line has to contain the
            // name of this round.
            return l.find("F:makeit 2 Dateiname") != std::string::npos && l.find(name) != std::string::npos;
        })) << name;
    }
    ProtokollAn = 0;
    SetHinweisHook(nullptr);
}

}  // namespace

#include <QApplication>
#include <QLabel>

#include "addons/pictures/export_capture.h"

namespace {

TEST(Fensterbild, OwnWindowWithItsChildren)
{
    QWidget w;
    w.resize(240, 120);
    auto* l = new QLabel("Grafik Export", &w);
    l->move(10, 10);
    EXPECT_TRUE(tix::aktivfenster_fangen(&w).isNull());  // not shown
    w.show();
    const QImage b = tix::aktivfenster_fangen(&w);
    EXPECT_EQ(b.size(), QSize(240, 120));
    EXPECT_TRUE(tix::aktivfenster_fangen(nullptr).isNull());
    // A chart window that is not loaded is not captured.
    QImage bild;
    std::string text, titel;
    // Entry 5 stands for chart window 4, and this test opens no chart.
    EXPECT_FALSE(tix::export_fenster_fangen(5, bild, text, titel));
    EXPECT_FALSE(tix::export_fenster_fangen(33, bild, text, titel));
}

}  // namespace
