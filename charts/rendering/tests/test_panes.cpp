// The update band and grid redraw, the first pane pass with slot 1's saved settings, the price
// ruler, the slot pass with its stop lines, and the trading-system signal marks.
#include "charts/palettes/palette_table.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/rendering/paint_state.h"
#include "charts/rendering/tests/render_fixture.h"
#include "charts/windows/hit_test.h"
#include "charts/windows/tool_state.h"
#include "core/runtime/runtime_error.h"
#include "core/settings_globals.h"
#include "data/quotes/quote_row.h"

#include <gmock/gmock.h>

#include <QLocale>

namespace {

namespace sf = platform::surface;
using ::testing::ElementsAre;

class PaneTest : public vxtest::VollchartTest {
protected:
    void SetUp() override
    {
        VollchartTest::SetUp();
        Kurse();
        tix::Paletten[1][18] = 0xEEEEEE;
        tix::Paletten[1][19] = 0x00AA00;
    }
    tix::KurszeileSatz& zeile() { return tix::KurszeilenTabelle[static_cast<std::size_t>(wp)]; }
};

TEST_F(PaneTest, TheUpdateBandReachesUpToFivePositionsRightOfTheNewestBar)
{
    Male(0);
    struct Fall {
        int32_t anzahl, letzter;
        int16_t n;
    } faelle[] = {{100, 90, 5}, {100, 97, 3}, {100, 100, 0}};
    for (const Fall& f : faelle) {
        c().Anzahl = f.anzahl;
        c().LetzterBalken = f.letzter;
        bild->ClearRecord();
        Male(1);
        EXPECT_EQ(tix::UpdateBreite[1], f.n) << f.letzter;
        const auto boxen = bild->Of(sf::PrimitiveKind::Box);
        ASSERT_FALSE(boxen.empty()) << f.letzter;
        EXPECT_DOUBLE_EQ(boxen[0].user[0].x, f.letzter - 2.0);
        EXPECT_DOUBLE_EQ(boxen[0].user[1].x, f.letzter + f.n);
        EXPECT_EQ(boxen[0].fill.color, 0xEEEEEEu);
        // From one text line below the top down to above the date axis.
        EXPECT_LT(boxen[0].user[0].y, bild->ScaleTop());
        EXPECT_GT(boxen[0].user[1].y, bild->ScaleTop() + bild->ScaleHeight());
    }
}

TEST_F(PaneTest, AWindowScrolledBackGetsARedMarkInsteadOfABand)
{
    Male(0);
    c().RandErreicht = 1;
    bild->ClearRecord();
    Male(1);
    EXPECT_TRUE(bild->Of(sf::PrimitiveKind::Box).empty());
    const auto texte = bild->Of(sf::PrimitiveKind::Text);
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_EQ(texte[0].text, ">>>");
    EXPECT_EQ(texte[0].stroke.color, 255u);
    EXPECT_DOUBLE_EQ(texte[0].user[0].x, 98.0);
}

TEST_F(PaneTest, TheGridRedrawPutsBackTheLinesInsideTheBand)
{
    std::vector<int16_t> skalen;
    tix::paint_hooks::checkskala = [&](int16_t, int16_t s, tix::ChartZiel&, int16_t& skip, int16_t, int16_t) {
        skalen.push_back(s);
        skip = s == 13 ? -1 : 0;
    };
    Male(0);
    const auto marken = [&] {
        tix::AchsenMarkenZahl[1] = 5;
        tix::AchsenMarken[1][1] = {4, 0, 150.0f, 0};
        tix::AchsenMarken[1][2] = {4, 0, 160.0f, 0};
        tix::AchsenMarken[1][3] = {13, 0, 50.0f, 0};  // its pane has no range
        tix::AchsenMarken[1][4] = {0, 1, 99.0f, 0x0000FF};
        tix::AchsenMarken[1][5] = {0, 1, 50.0f, 0x0000FF};  // left of the band
    };
    struct Fall {
        int16_t waagerecht;
        std::size_t linien;
    } faelle[] = {{1, 2 + 1}, {0, 1}};
    for (const Fall& f : faelle) {
        tix::WaagerechteLinien = f.waagerecht;
        marken();
        skalen.clear();
        bild->ClearRecord();
        Male(1);
        // Run twice (after the band and after slot 1's scale); the scale is set once per pane and run.
        EXPECT_THAT(skalen, ElementsAre(4, 13, 4, 13));
        const auto linien = bild->Of(sf::PrimitiveKind::Line);
        EXPECT_EQ(linien.size(), 2 * f.linien) << f.waagerecht;
        for (const auto& l : linien) {
            if (l.stroke.color == 0x0000FF) {
                EXPECT_DOUBLE_EQ(l.user[0].x, 99.0);
            } else {
                // The band 98..105 snapped out to the grid of 24 pixels.
                EXPECT_EQ(l.stroke.color, 0x00AA00u);
                EXPECT_LE(l.pixel[0].x, bild->ToPixelX(98) + 1e-6);
                EXPECT_GT(l.pixel[0].x, bild->ToPixelX(98) - 24);
                EXPECT_GE(l.pixel[1].x, bild->ToPixelX(105) - 1e-6);
                EXPECT_LT(l.pixel[1].x, bild->ToPixelX(105) + 24);
            }
        }
        EXPECT_EQ(tix::AchsenMarkenZahl[1], 5);
    }
    tix::WaagerechteLinien = 0;
}

TEST_F(PaneTest, SlotOneDrawnAsAFilledLineGetsBackItsKindAndColourOnEveryWayOut)
{
    slot(1).Darstellung = 15;
    tix::Paletten[1][1] = 0x112233;
    tix::Paletten[1][60] = 0x445566;
    std::vector<std::pair<int16_t, int32_t>> gesehen;  // kind and colour of slot 1 at each call
    tix::paint_hooks::panel_zeichnen = [&](int16_t, int16_t s, tix::IndikatorTabelle& t, tix::ChartZiel&, const tix::SerienFeld&,
                                           const tix::SerienFeld&, const tix::SerienFeld&, int16_t, int16_t, int16_t, int16_t) {
        if (s == 1) gesehen.emplace_back(t[1][1].Darstellung, tix::Paletten[1][1]);
    };
    Male(0);
    // The area with the own kind, the scale and the line as a plain line in the cover colour.
    EXPECT_THAT(gesehen, ElementsAre(std::pair<int16_t, int32_t>{15, 0x112233}, std::pair<int16_t, int32_t>{1, 0x445566},
                                     std::pair<int16_t, int32_t>{1, 0x445566}));
    EXPECT_EQ(slot(1).Darstellung, 15);
    EXPECT_EQ(tix::Paletten[1][1], 0x112233);
    // An error that leaves the paint still restores them.
    tix::paint_hooks::GEZeigen = [](int16_t, tix::ChartZiel&, int16_t, float, int16_t, int16_t, int16_t) {
        core::raiseError(core::err::Index);
    };
    core::FehlerZeigen = 1;
    EXPECT_THROW(Male(0), core::RuntimeError);
    core::FehlerZeigen = 0;
    EXPECT_EQ(slot(1).Darstellung, 15);
    EXPECT_EQ(tix::Paletten[1][1], 0x112233);
}

TEST_F(PaneTest, AFullPaintOfTheActiveChartDropsTheObjectSelection)
{
    Male(0);
    tix::AktChart[0] = 1;
    tix::AuswahlZahl = 3;
    Male(1);
    EXPECT_EQ(tix::AuswahlZahl, 3);
    Male(0);
    EXPECT_EQ(tix::AuswahlZahl, 0);
    tix::AktChart[0] = 0;
}

TEST_F(PaneTest, ThePriceRulerTable)
{
    zeile().Last = 150;
    c().AnzeigeBis = 130;  // room for the label right of the newest bar
    struct Fall {
        int16_t dicke;
        int16_t nurLabel;
        double labelPixel;
        bool balken;
    } faelle[] = {{3, 0, 87, true}, {4, 0, 10, true}, {0, 0, 10, false}, {-1, 0, 87, false}, {3, 1, 87, true}};
    for (const Fall& f : faelle) {
        tix::LinealBreite = f.dicke;
        tix::KurslinealNurLabel = f.nurLabel;
        lineal = {};
        Male(0);
        ASSERT_EQ(lineal.labels.size(), 1u) << f.dicke;
        const tix::RulerLabel& l = lineal.labels[0];
        EXPECT_EQ(l.caption, " 150");
        EXPECT_EQ(l.sichtbar, f.nurLabel == 0);
        EXPECT_NEAR(bild->ScaleX(l.breite, sf::ScaleMode::User, sf::ScaleMode::Pixel), f.labelPixel, 1e-6);
        EXPECT_NEAR(bild->ScaleY(l.hoehe, sf::ScaleMode::User, sf::ScaleMode::Pixel), -20, 1e-6);
        EXPECT_NEAR(l.links, 102 + bild->ScaleX(24, sf::ScaleMode::Pixel, sf::ScaleMode::User), 1e-9);
        EXPECT_GT(l.oben, 150);
        EXPECT_EQ(lineal.bars.size(), f.balken ? 1u : 0u);
        EXPECT_EQ(lineal.barsOff, f.balken ? 0 : 1);
        if (f.balken) {
            const tix::RulerBar& b = lineal.bars[0];
            EXPECT_NEAR(std::fabs(bild->ScaleY(b.hoehe, sf::ScaleMode::User, sf::ScaleMode::Pixel)), f.dicke, 1e-6);
            EXPECT_DOUBLE_EQ(b.links, 1);
            EXPECT_DOUBLE_EQ(b.links + b.breite, l.links);
        }
    }
    tix::KurslinealNurLabel = 0;
    tix::LinealBreite = 3;
}

// The label shows the whole last price also in a narrow window: it stays inside the chart's
// right edge (cut there it read "1700" for 17000) and the bar still ends at it.
TEST_F(PaneTest, ThePriceRulersLabelStaysInsideTheWindow)
{
    zeile().Last = 17000;
    for (const int breite : {800, 400, 250}) {
        SCOPED_TRACE(breite);
        bild = std::make_unique<platform::surface::RecordingSurface>(breite, 400);
        ziel.bild = bild.get();
        tix::ResetKurslineal();
        lineal = {};
        Male(0);
        ASSERT_EQ(lineal.labels.size(), 1u);
        const tix::RulerLabel& l = lineal.labels[0];
        const double rechts = bild->ScaleLeft() + bild->ScaleWidth();
        EXPECT_LE(l.links + l.breite, rechts + 1e-9) << "the label reaches past the right edge";
        EXPECT_NEAR(bild->ScaleX(l.breite, sf::ScaleMode::User, sf::ScaleMode::Pixel), 87, 1e-6);
        ASSERT_EQ(lineal.bars.size(), 1u);
        EXPECT_DOUBLE_EQ(lineal.bars[0].links + lineal.bars[0].breite, l.links);
    }
}

TEST_F(PaneTest, WithOnlyTheLabelHiddenTheBarRunsToTheRightScale)
{
    zeile().Last = 150;
    tix::KurslinealNurLabel = 1;
    c().SkalaArbeit2 = 95;
    c().Schalter[1] = 1;
    Male(0);
    ASSERT_EQ(lineal.bars.size(), 1u);
    EXPECT_DOUBLE_EQ(lineal.bars[0].breite, 95 - 1);
    c().Schalter[1] = 0;
    lineal = {};
    Male(0);
    EXPECT_DOUBLE_EQ(lineal.bars[0].breite, bild->ScaleWidth());
    tix::KurslinealNurLabel = 0;
}

TEST_F(PaneTest, TheRulerMovesWhenThePriceOrTheScaleChanged)
{
    Male(0);
    EXPECT_TRUE(lineal.labels.empty());  // no quote yet
    zeile().Last = 150;
    Male(0);
    Male(0);
    EXPECT_EQ(lineal.labels.size(), 1u);  // the same price and scale: nothing moves
    tix::KurslinealAus = 1;
    zeile().Last = 151;
    Male(0);
    EXPECT_EQ(lineal.labels.size(), 1u);
    tix::KurslinealAus = 0;
    Male(0);
    EXPECT_EQ(lineal.labels.size(), 2u);
    // A scroll: the same price, another scale.
    c().AnzeigeVon = 11;
    Male(0);
    EXPECT_EQ(lineal.labels.size(), 3u);
}

TEST_F(PaneTest, SlotsArePaintedFromTwentyDownAndATickChartPaintsOnlySlotSevenOfItsSecondRows)
{
    std::vector<int16_t> folge;
    tix::paint_hooks::panel_zeichnen = [&](int16_t, int16_t s, tix::IndikatorTabelle&, tix::ChartZiel&, const tix::SerienFeld&,
                                           const tix::SerienFeld&, const tix::SerienFeld&, int16_t, int16_t, int16_t, int16_t nur) {
        if (!nur) folge.push_back(s);
    };
    for (int k : {2, 7, 8, 12, 13, 20}) slot(k).Darstellung = 1;
    Male(0);
    EXPECT_THAT(folge, ElementsAre(20, 13, 12, 8, 7, 2, 1));
    folge.clear();
    c().Verdichtung = 10;
    Male(0);
    EXPECT_THAT(folge, ElementsAre(20, 13, 7, 2, 1));
    folge.clear();
    c().Verdichtung = -2;
    Male(0);
    EXPECT_THAT(folge, ElementsAre(20, 13, 12, 8, 7, 2, 1));
}

TEST_F(PaneTest, StopLinesArePairedOncePerWindowWithLocaleTexts)
{
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    c().Schalter[2] = 1;
    c().LetzterKurs = 100;
    c().LetzterBalken = 100;
    slot(1).Zusatzwerte[4] = 2;
    struct Objekt {
        float x1, y1, x2, y2;
        std::string text;
    };
    std::vector<Objekt> objekte;
    std::vector<std::string> folge;
    tix::paint_hooks::stopobjekte_entfernen = [&](int16_t) {
        folge.push_back("weg");
        objekte.clear();
    };
    tix::paint_hooks::zeichenobjekt_anlegen = [&](tix::ChartZiel&, int16_t, float x1, float y1, float x2, float y2,
                                                  int16_t typ, std::string& text, int16_t modus) {
        EXPECT_EQ(typ, 3);
        EXPECT_EQ(modus, 0);
        folge.push_back(text);
        objekte.push_back({x1, y1, x2, y2, text});
    };
    tix::paint_hooks::GEZeigen = [&](int16_t, tix::ChartZiel&, int16_t u, float, int16_t modus, int16_t, int16_t) {
        folge.push_back("GE" + std::to_string(modus) + "/" + std::to_string(u));
    };
    Male(0);
    // The user's locale writes the prices, not the program's German default.
    const std::string k = QLocale::system().decimalPoint().toStdString();
    EXPECT_THAT(folge, ElementsAre("GE2/0", "weg", "100" + k + "5S:H", "99" + k + "5_S:L", "GE1/0"));
    ASSERT_EQ(objekte.size(), 2u);
    EXPECT_EQ(objekte[0].y1, 100);
    EXPECT_EQ(objekte[0].y2, 100.5f);
    EXPECT_EQ(objekte[1].y1, 99.5f);
    EXPECT_EQ(objekte[1].x1, 100);
    Male(0);
    EXPECT_EQ(objekte.size(), 2u);  // one pair per window
    // An update paint stores none and shows the objects as a full paint does.
    folge.clear();
    Male(1);
    EXPECT_THAT(folge, ElementsAre("GE2/1", "GE1/0"));
    // On a log chart the points take the log values.
    c().LogSkala = 1;
    Male(0);
    EXPECT_FLOAT_EQ(objekte[0].y2, std::log10(100.5f));
    EXPECT_EQ(objekte[0].text, "100" + k + "5S:H");
    QLocale::setDefault(vorher);
}

TEST_F(PaneTest, HiddenObjectsGetNoStopLinesButSlotOneIsRestoredAllTheSame)
{
    c().Schalter[2] = 1;
    tix::LinienTexteAus = 1;
    int objekte = 0, ge = 0;
    tix::paint_hooks::zeichenobjekt_anlegen = [&](tix::ChartZiel&, int16_t, float, float, float, float, int16_t,
                                                  std::string&, int16_t) { ++objekte; };
    tix::paint_hooks::GEZeigen = [&](int16_t, tix::ChartZiel&, int16_t, float, int16_t m, int16_t, int16_t) {
        if (m == 1) ++ge;
    };
    Male(0);
    EXPECT_EQ(objekte, 0);
    EXPECT_EQ(ge, 0);
    tix::LinienTexteAus = 0;
    // Slot 1 off: the objects come at the very end of an update paint.
    slot(1).Darstellung = 0;
    slot(13).Darstellung = 1;
    Male(1);
    EXPECT_EQ(ge, 1);
}

class SignalMarkTest : public PaneTest {
protected:
    void SetUp() override
    {
        PaneTest::SetUp();
        c().HSystemAktiv = 1;
        // A system whose first line asks for the marks objects: its formulas are not evaluated in
        // this paint, so the signal rows keep what the test sets.
        tix::SystemFormeln[1][1] = "LOEW";
        tix::SystemSignaleDicke = 1;
        tix::SignaleLSDicke = 1;
        tix::SignallisteAn = 1;
        tix::VollchartFaktor1 = tix::VollchartFaktor2 = 1;
        tix::paint_hooks::signalliste_zeile = [this](const std::string& z) {
            if (z.find('\t') != std::string::npos) liste.push_back(z);
        };
        vorher_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override
    {
        QLocale::setDefault(vorher_);
        tix::SystemSignaleDicke = tix::SignaleLSDicke = tix::SignallisteAn = 0;
        PaneTest::TearDown();
    }
    // System signal row (1 long entry, 2 long exit, 3 short entry, 4 short exit) on bar i.
    void Signal(int zeile, int32_t i) { reihen().Systemreihe3[static_cast<std::size_t>(zeile)][static_cast<std::size_t>(i)] = 1; }
    std::vector<std::string> liste;
    QLocale vorher_;
};

TEST_F(SignalMarkTest, PriorityRefusalsAndTheListLines)
{
    Signal(1, 10);  // L
    Signal(1, 11);  // the same code: skipped
    Signal(1, 13);  // still skipped, the previous code moves on signal bars only
    Signal(4, 15);  // a short exit alone while long: named XL
    Signal(2, 17);  // a long exit with no position open: refused
    Signal(1, 20);
    Signal(2, 20);  // entry and exit: the entry wins, L
    Signal(1, 22);
    Signal(3, 22);  // long and short entry: S
    Signal(3, 24);  // S after S: refused, but its kind is the one held
    P(1, 26) = 0;
    Signal(2, 26);  // no price: nothing; the open position becomes the held kind, short
    Signal(4, 28);  // so this short exit is XS
    Male(0);
    ASSERT_EQ(liste.size(), 5u) << ::testing::PrintToString(liste);
    const char* erwartet[][2] = {{"L ", "\t#10"}, {"XL ", "\t#15"}, {"L ", "\t#20"}, {"S ", "\t#22"}, {"XS ", "\t#28"}};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_THAT(liste[k], ::testing::StartsWith(erwartet[k][0]));
        EXPECT_THAT(liste[k], ::testing::EndsWith(erwartet[k][1]));
        EXPECT_EQ(liste[k].find(' ', 3) - liste[k].find(' ') - 1, 12u) << liste[k];  // the twelve-digit stamp
    }
    EXPECT_THAT(liste[0], ::testing::HasSubstr(" 110\t"));
    std::vector<uint32_t> farben;
    for (const auto& p : bild->Of(sf::PrimitiveKind::Point)) farben.push_back(p.stroke.color);
    EXPECT_THAT(farben, ElementsAre(16711680u, 0u, 16711680u, 255u, 0u));
    std::vector<std::string> texte;
    for (const auto& t : bild->Of(sf::PrimitiveKind::Text)) texte.push_back(t.text);
    EXPECT_THAT(texte, ElementsAre("L", "XL", "L", "S", "XS"));
    // Long entries hang below the price, short entries stand above it.
    const auto linien = bild->Of(sf::PrimitiveKind::Line);
    ASSERT_EQ(linien.size(), 5u);
    EXPECT_LT(linien[0].user[1].y, linien[0].user[0].y);
    EXPECT_GT(linien[3].user[1].y, linien[3].user[0].y);
    EXPECT_DOUBLE_EQ(linien[0].user[0].x, 10.8);
}

TEST_F(SignalMarkTest, WithoutLabelsOnlyDotsAndATickChartWithoutTimesListsDashes)
{
    tix::SignaleLSDicke = 0;
    c().Verdichtung = 5;
    Signal(1, 10);
    Male(0);
    EXPECT_EQ(bild->Of(sf::PrimitiveKind::Point).size(), 1u);
    EXPECT_TRUE(bild->Of(sf::PrimitiveKind::Line).empty());
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0], "L -- 110\t#10");
    // The list off: the marks are drawn all the same.
    liste.clear();
    bild->ClearRecord();
    tix::SignallisteAn = 0;
    tix::SystemFormeln[1][1] = "LOEW";
    Male(0);
    EXPECT_TRUE(liste.empty());
    EXPECT_EQ(bild->Of(sf::PrimitiveKind::Point).size(), 1u);
}

TEST_F(SignalMarkTest, PrintedMarksAreWiderOnALinearChart)
{
    drucker = std::make_unique<platform::surface::RecordingSurface>(2000, 1000, 600);
    ziel.drucker = drucker.get();
    tix::VollchartFaktor1 = 3;
    tix::VollchartFaktor2 = 2;
    Signal(3, 10);
    for (float log : {0.0f, 1.0f}) {
        c().LogSkala = log;
        tix::SystemFormeln[1][1] = "LOEW";
        drucker->ClearRecord();
        Male(0);
        const auto punkte = drucker->Of(sf::PrimitiveKind::Point);
        ASSERT_EQ(punkte.size(), 1u);
        EXPECT_EQ(punkte[0].stroke.width, log == 0 ? 6 : 12);
        const auto linien = drucker->Of(sf::PrimitiveKind::Line);
        ASSERT_EQ(linien.size(), 1u);
        EXPECT_EQ(linien[0].stroke.width, log == 0 ? 4 : 12);
        EXPECT_EQ(drucker->DrawWidth(), 1);
    }
}

}  // namespace
