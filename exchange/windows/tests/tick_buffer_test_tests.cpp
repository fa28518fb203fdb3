#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <string>
#include <vector>

#include "core/date_texts.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/text_file.h"
#include "exchange/windows/tick_buffer_test.h"

namespace {

double Mittag(int t) { return core::DateSerial(2026, 12, t) + 0.5; }

std::vector<formats::TickSatz> RingPuffer(const std::vector<double>& zeiten)
{
    std::vector<formats::TickSatz> p(1);
    for (double z : zeiten) p.push_back({1, 1, z});
    return p;
}

TEST(TPTest, BefundeInRingfolge)
{
    // In order: nothing. Not full (empty records after the newest, p = 2): nothing.
    EXPECT_TRUE(tix::TickringBefunde(RingPuffer({Mittag(1), Mittag(2), Mittag(3)}), 3, 3, 3, "o").empty());
    EXPECT_TRUE(tix::TickringBefunde(RingPuffer({Mittag(1), Mittag(2), 0, 0}), 4, 2, 4, "o").empty());
    // An empty record between two filled ones, in the first pass (p = 1: records 2..4, then 1).
    auto b = tix::TickringBefunde(RingPuffer({Mittag(6), Mittag(2), 0, Mittag(3)}), 4, 1, 4, "o");
    EXPECT_EQ(b, (std::vector<std::string>{"WP=o", "TPTR= 1", "TMAXA= 4", "TMAXB= 4", "#Zeiger Tickzeit Folgetickzeit",
                                           "#3 " + tix::ZeitStempel12(Mittag(2)) + " Nullkurs"}));
    // The first finding in the second pass: no column line; less than a day back is none.
    b = tix::TickringBefunde(RingPuffer({Mittag(1), Mittag(4) - 0.5, Mittag(3), Mittag(4)}), 4, 2, 4, "o");
    EXPECT_EQ(b, (std::vector<std::string>{"WP=o", "TPTR= 2", "TMAXA= 4", "TMAXB= 4",
                                           "#1 " + tix::ZeitStempel12(Mittag(4)) + " " + tix::ZeitStempel12(Mittag(1))}));
}

TEST(TPTest, LaufStoppUndTplist)
{
    QTemporaryDir tmp;
    const std::string o = tmp.path().toStdString();
    tix::TPTestZugriff z;
    std::vector<std::string> gelesen;
    z.ordner = [](int16_t wp) { return "W" + std::to_string(wp); };
    z.ring = [](int16_t, int32_t& p, int32_t& k) { p = 2, k = 2; };
    z.lies = [&](const std::string& d, std::vector<formats::TickSatz>& puffer) {
        gelesen.push_back(d);
        puffer = RingPuffer({Mittag(1), Mittag(2)});
        return 2;
    };
    int16_t stopp = 0;
    auto zeilen = tix::TPTestLauf(1, 3, stopp, z, o);
    EXPECT_EQ(zeilen, (std::vector<std::string>{"Test:W1\\trades.re2", "Test:W2\\trades.re2", "Test:W3\\trades.re2"}));
    EXPECT_EQ(core::ReadLines(o + "/tplist.txt"), zeilen);
    // A stop set before the run stops it before its first security and is cleared.
    stopp = 1;
    zeilen = tix::TPTestLauf(1, 3, stopp, z, o);
    EXPECT_TRUE(zeilen.empty());
    EXPECT_EQ(stopp, 0);
    EXPECT_TRUE(core::ReadLines(o + "/tplist.txt").empty());
    // Stop pressed during the first security: the second is not tested.
    gelesen.clear();
    z.ereignisse = [&] {
        if (gelesen.size() == 1) stopp = 1;
    };
    zeilen = tix::TPTestLauf(1, 3, stopp, z, o);
    EXPECT_EQ(gelesen.size(), 1u);
    EXPECT_TRUE(tix::TPTestLauf(5, 4, stopp, z, o).empty());
}

}  // namespace
