// The ticker tape: changed securities go in front, coloured by the move against the previous
// tape price; an unchanged repeat prints as " ="; the tape keeps only what fits.
#include "apps/feedadapter/hapl_band.h"
#include "apps/feedadapter/tests/hapl_test_helfer.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

using hapl::Tickerband;

// Keys as the library keeps them, padded with zero characters.
class BandBibliothek : public haplt::SpeicherBibliothek {
public:
    std::vector<std::string> namen{"", "AAA", "BBB", "CCC"};
    std::string stowpk(int16_t n) override
    {
        std::string k = std::size_t(n) < namen.size() ? namen[std::size_t(n)] : "";
        return k + std::string(18 - k.size(), '\0');
    }
};

class HaplBandTest : public haplt::AdapterTest {
protected:
    BandBibliothek bl;
    void SetUp() override
    {
        AdapterTest::SetUp();
        adapter.bibliothek = &bl;
        adapter.Feedart = hapl::kFeedBis;
        bl.wpz = 3;
    }
    void kurs(int k, float letzter, int16_t aenderungA = 2)
    {
        bl.saetze[std::size_t(k)].Letzter = letzter;
        bl.saetze[std::size_t(k)].AenderungA = aenderungA;
    }
    static std::string seg(char code, const std::string& text) { return std::string(1, '\0') + code + text; }
    struct Erwartet {
        char code;
        std::string text;
    };
    static void gleich(const std::vector<Tickerband::Stueck>& ist, const std::vector<Erwartet>& soll)
    {
        ASSERT_EQ(ist.size(), soll.size());
        for (std::size_t i = 0; i < ist.size(); ++i) {
            EXPECT_EQ(int(ist[i].code), int(soll[i].code)) << i;
            EXPECT_EQ(ist[i].text, soll[i].text) << i;
        }
    }
};

TEST_F(HaplBandTest, RisingFallingAndUnchangedPricesGetTheirColoursNewestFirst)
{
    Tickerband band(adapter);
    band.laden();
    ASSERT_EQ(adapter.WpAnzahl, 3);
    kurs(1, 10.5f);
    kurs(2, 20.0f, 1);
    EXPECT_TRUE(band.sammeln());
    EXPECT_EQ(band.band, seg(1, "BBB 20") + seg(1, "AAA 10.5"));
    EXPECT_EQ(bl.saetze[1].AenderungA, 0) << "the mark is cleared in the library";
    EXPECT_FLOAT_EQ(bl.saetze[1].Letzter, 10.5f);
    EXPECT_FALSE(band.sammeln()) << "nothing changed since";

    kurs(1, 9.0f);  // the falling code is Chr(0) like the separator
    kurs(3, 5.0f);
    EXPECT_TRUE(band.sammeln());
    // BBB twice unchanged in a row: the repeat is printed as " =".
    kurs(2, 20.0f);
    EXPECT_TRUE(band.sammeln());
    kurs(2, 20.0f);
    EXPECT_TRUE(band.sammeln());
    gleich(band.drucken(80), {{2, " BBB 20"},
                              {2, " ="},
                              {1, " CCC 5"},
                              {0, " AAA 9"},
                              {1, " BBB 20"},
                              {1, " AAA 10.5"}});
}

TEST_F(HaplBandTest, PrintingStopsOnceTheRoomIsUsedAndTheTapeIsCutToIt)
{
    Tickerband band(adapter);
    band.laden();
    for (int runde = 0; runde < 4; ++runde) {
        kurs(1, 100.0f + float(runde));
        band.sammeln();
    }
    // Each entry " AAA 10x" takes 8 characters: the second passes 12, so printing stops there.
    const auto stuecke = band.drucken(12);
    ASSERT_EQ(stuecke.size(), 2u);
    EXPECT_EQ(stuecke[0].text, " AAA 103");
    EXPECT_EQ(band.band.size(), 12u);
    EXPECT_EQ(band.band, seg(1, "AAA 103") + seg(1, "A"));
    // The cut entry is printed as what is left of it.
    EXPECT_EQ(band.drucken(80).back().text, " A");
}

TEST_F(HaplBandTest, OtherFeedsHaveNoPreviousPricesSoEveryChangeIsGreen)
{
    adapter.Feedart = hapl::kFeedDatenserver;
    adapter.dimensioniere(2);
    adapter.Tickerliste[1] = "XYZ   ";
    Tickerband band(adapter);
    band.laden();
    adapter.Puffersaetze[1].Letzter = 50;
    adapter.Puffersaetze[1].AenderungA = 1;
    ASSERT_TRUE(band.sammeln());
    adapter.Puffersaetze[1].Letzter = 40;
    adapter.Puffersaetze[1].AenderungA = 1;
    ASSERT_TRUE(band.sammeln());
    EXPECT_EQ(adapter.Puffersaetze[1].AenderungA, 0);
    gleich(band.drucken(80), {{1, " XYZ 40"}, {1, " XYZ 50"}});
}

TEST_F(HaplBandTest, WindowIsABorderlessTapeThatARightClickCloses)
{
    ASSERT_NE(QApplication::instance(), nullptr);
    hapl::BandFenster f(adapter);
    EXPECT_EQ(f.windowTitle(), "Tickerband");
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_GT(f.zeichen, 10);
    f.show();
    kurs(2, 7.25f);
    f.tick();
    ASSERT_EQ(f.stuecke.size(), 1u);
    EXPECT_EQ(f.stuecke[0].text, " BBB 7.25");
    EXPECT_TRUE(f.offen);
    QMouseEvent ab(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                   Qt::NoModifier);
    QApplication::sendEvent(&f, &ab);
    QMouseEvent auf(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::NoButton,
                    Qt::NoModifier);
    QApplication::sendEvent(&f, &auf);
    EXPECT_FALSE(f.offen);
    EXPECT_FALSE(f.isVisible());
}

}  // namespace
