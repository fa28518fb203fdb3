// The market-depth window: the tables of its three layouts, the column files, the graphic on the
// recording surface and the window itself fed from fixture depth records.
#include "core/boxes.h"
#include "core/mmsg.h"
#include "core/runtime/clock.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "intake/intake_globals.h"
#include "data/quotes/quote_row.h"
#include "platform/surface/recording_surface.h"
#include "realtime/depth/depth_logic.h"
#include "core/testing/reader_damage.h"
#include "realtime/depth/markt_tiefe.h"
#include "realtime/market_depth.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using formats::MTiefeSatz;
namespace ps = platform::surface;

// A book around 100: bids 100 - j, asks 100.5 + j, sizes 100 j on both sides.
MTiefeSatz Buch(float mitte = 100.0f, int stufen = 10)
{
    MTiefeSatz r;
    for (int j = 0; j < stufen; ++j) {
        r.GeldKurs[static_cast<size_t>(j)] = mitte - static_cast<float>(j);
        r.BriefKurs[static_cast<size_t>(j)] = mitte + 0.5f + static_cast<float>(j);
        r.GeldStueck[static_cast<size_t>(j)] = 100 * (j + 1);
        r.BriefStueck[static_cast<size_t>(j)] = 100 * (j + 1);
    }
    return r;
}

TEST(DepthTable, RowCountsOfTheThreeLayouts)
{
    const struct {
        int16_t layout, stufen;
        int zeilen;
    } faelle[] = {{0, 5, 13}, {1, 5, 6}, {2, 5, 11}, {0, 10, 23}, {1, 10, 11}, {2, 10, 21}};
    for (const auto& f : faelle) {
        EXPECT_EQ(tix::MTZeilen(f.layout, f.stufen), f.zeilen);
        EXPECT_EQ(tix::MTTabelleBauen(Buch(), f.layout, f.stufen, 0, 0, 0).Zeilen(), f.zeilen);
    }
}

TEST(DepthTable, EmptyLevelIsLeftOutOfTheSums)
{
    MTiefeSatz r = Buch();
    r.BriefStueck[2] = 0;    // level 3 empty
    r.BriefStueck[3] = 200;  // level 4
    const tix::MTTabelle t = tix::MTTabelleBauen(r, 0, 5, 101.25f, 30, 5000);
    // Asks from level 5 (row 1) down to level 1 (row 5): level 3 is row 3, level 4 row 2.
    for (const std::string& c : t.zellen[3]) EXPECT_EQ(c, "");
    // Level 4: cumulative 100 + 200 + 200, average (100.5*100 + 101.5*200 + 103.5*200) / 500.
    EXPECT_EQ(t.zellen[2][3], " 500   ");
    EXPECT_EQ(t.zellen[2][4], "102.1   ");
    EXPECT_EQ(t.zellen[2][2], " 200   ");
    // The middle row holds the live price and volumes, the footer the bid captions.
    EXPECT_EQ(t.zellen[6][1], "101.25 ");
    EXPECT_EQ(t.zellen[6][3], " 5000  ");
    EXPECT_EQ(t.zellen[12][1], "Geld");
    EXPECT_EQ(t.kopfFarbeZeilen, (std::vector<int>{6, 12}));
    // Bid level 1 right below the middle row.
    EXPECT_EQ(t.zellen[7][1], "100    ");
}

TEST(DepthTable, SideBySideKeepsAskOfAnEmptyBid)
{
    MTiefeSatz r = Buch();
    r.GeldStueck[1] = 0;
    const tix::MTTabelle t = tix::MTTabelleBauen(r, 1, 5, 0, 0, 0);
    const auto& z = t.zellen[2];
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(z[static_cast<size_t>(c)], "");
    EXPECT_EQ(z[5], "101.5  ");
    EXPECT_EQ(z[6], " 200   ");
    EXPECT_EQ(z[8], " 300   ");
    // The staircase: asks 5..1 in columns 5..8, then bids 1..5 in columns 1..4.
    const tix::MTTabelle s = tix::MTTabelleBauen(Buch(), 2, 5, 0, 0, 0);
    EXPECT_EQ(s.zellen[5][5], "100.5  ");
    EXPECT_EQ(s.zellen[5][1], " ");
    EXPECT_EQ(s.zellen[6][4], "100    ");
    EXPECT_EQ(s.zellen[6][5], "");
}

class DepthFolder : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetIntakeGlobals();
        tix::ResetMarkttiefe();
        wp = NeuesWertpapier("DAX");
        tix::DimensioniereFeedIndex(tix::WPAnzahl[1]);
        tix::FeedIndexWP[1] = wp;
        tix::BisAlias[wp] = 1;
        tix::WPTabelle[wp].Optionen = tix::kOptionMarkttiefe;
        tix::mt_liste();
        tix::RegistriereMarkttiefe();
        tix::SetHinweisHook([this](const std::string& t) {
            hinweise.push_back(t);
            // The notice is modal: close it as the user would.
            QTimer::singleShot(0, [] {
                if (tix::MMsg* m = tix::MMsgFenster()) m->Command1->click();
            });
        });
    }
    void TearDown() override
    {
        for (int w = 1; w <= tix::kMTFensterMax; ++w) {
            delete tix::MTFenster[static_cast<size_t>(w)];
            tix::MTFenster[static_cast<size_t>(w)] = nullptr;
        }
        tix::ResetBoxes();
        tix::ResetMarkttiefe();
        tix::ResetIntakeGlobals();
        QuoteFolderTest::TearDown();
    }
    // Puts n records into the ring of depth number 1, the newest last.
    void Fuelle(int n)
    {
        for (int i = 0; i < n; ++i) {
            int32_t& p = tix::MTZeiger[1];
            if (++p > tix::kMTRingGroesse) p = 1;
            MTiefeSatz r = Buch(100.0f + static_cast<float>(i % 7));
            r.Nr = wp;
            r.Zeit = kNow;
            tix::MTRing[1][static_cast<size_t>(p)] = r;
        }
    }
    int16_t wp = 0;
    std::vector<std::string> hinweise;
};

TEST_F(DepthFolder, ColumnFileRoundTripAndDamagedFiles)
{
    tix::MTSpaltenDatei d{4000, 300, 200, {120, 900, 900, 900, 900}, "DAX                  DAX"};
    tix::MTSpaltenSchreiben(0, d);
    const auto gelesen = tix::MTSpaltenLesen(0);
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(gelesen->spalten, d.spalten);
    EXPECT_EQ(gelesen->wertpapier, d.wertpapier);
    EXPECT_EQ(gelesen->breite, 4000);
    // Five columns are not the nine of layout 1; a line that is no number spoils the file.
    tix::MTSpaltenSchreiben(1, d);
    EXPECT_FALSE(tix::MTSpaltenLesen(1));
    writeFile("MTiefe2.da2", "4000\r\n300\r\n200\r\n9\r\n1\r\n2\r\nxx\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\nDAX\r\n");
    EXPECT_FALSE(tix::MTSpaltenLesen(2));
    EXPECT_FALSE(tix::MTSpaltenLesen(3));
}

// A width, position or column no window can have spoils the file, which is named once; the
// columns then stay as the layout sets them.
TEST_F(DepthFolder, ColumnFileWithANumberNoWindowCanHoldIsNamed)
{
    const struct {
        const char* wert;
        bool genommen;
    } faelle[] = {{"900", true}, {" 900 ", true}, {"1e40", false}, {"-1e40", false}, {"nan", false}, {"inf", false},
                  {"9e5", false}, {"900x", false}, {"1,5", false}, {"", false}};
    for (const auto& f : faelle) {
        writeFile("MTiefe0.da2", std::string("4000\r\n300\r\n200\r\n5\r\n120\r\n") + f.wert + "\r\n900\r\n900\r\n900\r\nDAX\r\n");
        const auto d = tix::MTSpaltenLesen(0);
        EXPECT_EQ(d.has_value(), f.genommen) << f.wert;
        if (f.genommen) {
            EXPECT_EQ(d->spalten[1], 900);
        }
    }
    // One notice for the file in a run, however often it is read, naming the first bad line.
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("MTiefe0.da2 (Spalten der Markttiefe) ist beschädigt: Zeile 6: 1e40 ist zu groß"), std::string::npos)
        << hinweise[0];
}

// The column file on each kind of damage, through the reader's table: named once and kept
// aside; the widest file of the nine-column layout reads without a word.
TEST_F(DepthFolder, ColumnFileNamesEachDamageOnce)
{
    const std::string breit = "-491520\r\n-491520\r\n-491520\r\n9\r\n" + [] {
        std::string s;
        for (int i = 0; i < 9; ++i) s += "-491520\r\n";
        return s;
    }() + std::string(200, 'D') + "\r\n";
    vxtest::PruefeLeseschaeden(tix::MTSpaltenDateiName(1), {
        {"as written", "4000\r\n300\r\n200\r\n9\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\nDAX\r\n", nullptr},
        {"the widest values", breit, nullptr},
        {"INF", "4000\r\nINF\r\n", "Zeile 2: INF"},
        {"a width past any screen", "1e40\r\n300\r\n", "Zeile 1: 1e40 ist zu groß"},
        {"a security with a control character", "4000\r\n300\r\n200\r\n9\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\nD\x01X\r\n", "Zeile 14: der Text enthält Steuerzeichen"},
        {"cut inside a line", "4000\r\n30", "gekürzt"},
        {"grown past its lines", std::string(5000, '1') + "\r\n", "größer, als sie sein kann"},
    }, [] { tix::MTSpaltenLesen(1); }, hinweise);
}

TEST(DepthGraphic, ColumnsShowTheRingEndingAtTheNewest)
{
    std::vector<int> pos;
    for (int i = 1; i <= 20; ++i) pos.push_back(tix::MTGrafikPosition(i, 20, 5));
    std::vector<int> soll;
    for (int p = 86; p <= 100; ++p) soll.push_back(p);
    for (int p = 1; p <= 5; ++p) soll.push_back(p);
    EXPECT_EQ(pos, soll);
    EXPECT_EQ(tix::MTGrafikPosition(1, 1, 0), 100);
    const struct {
        const char* text;
        int wert;
    } werte[] = {{"10", 10}, {"0", 1}, {"250", 100}, {"abc", 1}, {"-3", 1}, {"7.6", 8}};
    for (const auto& w : werte) EXPECT_EQ(tix::MTGrafikWert(w.text), w.wert) << w.text;
}

TEST_F(DepthFolder, GraphicDrawsCirclesShadesAndMidLine)
{
    Fuelle(3);  // ring positions 1..3; with 20 columns the first 17 are empty
    ps::RecordingSurface bild(400, 240);
    tix::MTGrafik(bild, 1, 10, 10, 20);
    const auto kreise = bild.Of(ps::PrimitiveKind::Ellipse);
    // 20 columns x 10 levels x 2 sides, empty levels with radius 0.
    ASSERT_EQ(kreise.size(), 400u);
    int gezeichnet = 0;
    for (const auto& k : kreise)
        if (k.rx > 0) ++gezeichnet;
    EXPECT_EQ(gezeichnet, 3 * 20);
    // The largest size (1000) is black, the smallest (100) white.
    bool schwarz = false, weiss = false;
    for (const auto& k : kreise) {
        if (k.rx <= 0) continue;
        schwarz |= k.fill.color == ps::Rgb(0, 0, 0);
        weiss |= k.fill.color == ps::Rgb(255, 255, 255);
    }
    EXPECT_TRUE(schwarz);
    EXPECT_TRUE(weiss);
    // The red mid line joins columns 18..20 (two segments), drawn two dots wide.
    const auto linien = bild.Of(ps::PrimitiveKind::Line);
    ASSERT_EQ(linien.size(), 2u);
    EXPECT_EQ(linien[0].stroke.color, ps::Rgb(255, 0, 0));
    EXPECT_EQ(linien[0].stroke.width, 2);
    EXPECT_DOUBLE_EQ(linien[0].user[0].x, 18.0);
    EXPECT_DOUBLE_EQ(linien[0].user[0].y, 100.25);
    // The labels of the newest record and the time text last.
    const auto texte = bild.Of(ps::PrimitiveKind::Text);
    ASSERT_EQ(texte.size(), 21u);
    EXPECT_EQ(texte.back().text.substr(0, 8).size(), 8u);
    EXPECT_EQ(texte.back().text[2], ':');
}

TEST_F(DepthFolder, EqualSizesDrawOnlyTheTimeAndPriceRangeFromLevelFive)
{
    // Every size equal: nothing but the time text.
    int32_t& p = tix::MTZeiger[1];
    for (int i = 0; i < 4; ++i) {
        MTiefeSatz r = Buch();
        r.GeldStueck.fill(50);
        r.BriefStueck.fill(50);
        tix::MTRing[1][static_cast<size_t>(++p)] = r;
    }
    ps::RecordingSurface bild(400, 240);
    tix::MTGrafik(bild, 1, 10, 10, 4);
    EXPECT_TRUE(bild.Of(ps::PrimitiveKind::Ellipse).empty());
    ASSERT_EQ(bild.Of(ps::PrimitiveKind::Text).size(), 1u);

    // Ten levels asked, five delivered: the range comes from level 5 (96 .. 104.5).
    p = 0;
    for (int i = 0; i < 4; ++i) tix::MTRing[1][static_cast<size_t>(++p)] = Buch(100.0f, 5);
    ps::RecordingSurface b2(400, 240);
    tix::MTGrafik(b2, 1, 10, 10, 4);
    const double spanne = 104.5 - 96.0;
    EXPECT_NEAR(b2.ScaleTop(), 104.5 + 0.1 * spanne, 1e-4);
    EXPECT_NEAR(b2.ScaleTop() + b2.ScaleHeight(), 96.0 - 0.1 * spanne, 1e-4);
    EXPECT_FALSE(b2.Of(ps::PrimitiveKind::Ellipse).empty());
}

TEST_F(DepthFolder, WindowLevelsLayoutsAndColumnFiles)
{
    Fuelle(5);
    tix::MarktTiefeZeigen(1);
    auto* f = dynamic_cast<tix::MarktTiefe*>(tix::MTFenster[1]);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GF_nr, 1);
    EXPECT_EQ(f->Combo1->count(), 1);
    EXPECT_EQ(tix::MTFensterNr[1], 1);
    EXPECT_EQ(f->Stufen, 10);
    EXPECT_EQ(f->Command5->text(), QStringLiteral("&10"));
    EXPECT_EQ(f->Fx->rowCount(), 23);
    f->Command5->click();
    EXPECT_EQ(f->Stufen, 5);
    EXPECT_EQ(f->Fx->rowCount(), 13);
    f->Command5->click();
    EXPECT_EQ(f->Stufen, 10);
    // The intake's redraw fills the table from the newest record.
    tix::mt_hooks::zeig(1);
    EXPECT_EQ(f->Fx->item(12, 1)->text().toStdString(), "104    ");
    // Changing the layout stores the old layout's columns first; closing stores the current one.
    EXPECT_EQ(readFile("MTiefe1.da2"), "");
    f->WLCombo1->setCurrentIndex(1);
    EXPECT_NE(readFile("MTiefe0.da2"), "");
    EXPECT_EQ(f->Fx->rowCount(), 11);
    EXPECT_EQ(tix::MTLayout[1], 1);
    f->close();
    EXPECT_EQ(f->GF_nr, 0);
    EXPECT_EQ(tix::MTFensterNr[1], 0);
    EXPECT_NE(readFile("MTiefe1.da2"), "");
    // Shown again, the window reads back its layout's columns.
    tix::MarktTiefeZeigen(1);
    EXPECT_EQ(f->GF_nr, 1);
    EXPECT_EQ(f->Layout, 1);
}

TEST_F(DepthFolder, FiveWindowsAtMostThenTheNotice)
{
    for (int i = 0; i < 5; ++i) tix::MarktTiefeOeffnen();
    EXPECT_EQ(tix::MTFensterAnzahl, 5);
    tix::MarktTiefeOeffnen();
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0], "Max.Anzahl von MT-Fenstern erreicht");
    tix::MTFenster[3]->close();
    tix::MarktTiefeOeffnen();
    EXPECT_EQ(dynamic_cast<tix::MarktTiefe*>(tix::MTFenster[3])->GF_nr, 3);
    EXPECT_EQ(hinweise.size(), 1u);
}

}  // namespace

namespace {

// Opened without a stored column file, the window is as wide as its columns, each column as
// wide as its texts, and it lies on the screen.
TEST_F(DepthFolder, TheWindowOpensWideEnoughForItsColumns)
{
    Fuelle(5);
    tix::MarktTiefeZeigen(1);
    auto* f = dynamic_cast<tix::MarktTiefe*>(tix::MTFenster[1]);
    ASSERT_NE(f, nullptr);
    tix::mt_hooks::zeig(1);
    QApplication::processEvents();
    int summe = 0;
    for (int c = 0; c < f->Fx->columnCount(); ++c) {
        summe += f->Fx->columnWidth(c);
        if (c > 0) {
            EXPECT_GE(f->Fx->columnWidth(c), static_cast<QAbstractItemView*>(f->Fx)->sizeHintForColumn(c)) << "column " << c << " cuts its texts";
        }
    }
    EXPECT_GE(f->Fx->viewport()->width(), summe) << "the columns do not fit: " << f->width();
    const QRect bild = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_GE(f->frameGeometry().left(), bild.left());
    EXPECT_LE(f->frameGeometry().right(), bild.right());
    f->close();
}

}  // namespace
