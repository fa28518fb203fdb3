// The buffer viewer: line texts, changed-line marks, the rate chart and the traced security.
#include "apps/feedadapter/puffer_ansicht.h"
#include "apps/feedadapter/tests/hapl_test_helfer.h"

#include "core/boxes.h"
#include "core/mmsg.h"
#include "core/runtime/file_system.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QTimer>

namespace {

using hapl::PufferAnsicht;

class PufferAnsichtTest : public haplt::AdapterTest {
protected:
    void SetUp() override
    {
        AdapterTest::SetUp();
        adapter.Feedart = 3;
    }
    void wertpapiere(int16_t n)
    {
        adapter.WpAnzahl = n;
        const std::size_t m = std::size_t(n) + 1;
        adapter.Tickerliste.assign(m, "");
        adapter.Anzeigeliste.assign(m, "");
        adapter.Puffersaetze.assign(m, {});
        adapter.Warteanzahl.assign(m, 0);
        adapter.Itemzaehler.assign(m, 0);
        adapter.Volumenwechsel.assign(m, 0);
        adapter.Wartelaeufe.assign(m, 0);
        for (int16_t k = 1; k <= n; ++k) adapter.Tickerliste[std::size_t(k)] = "WP" + std::to_string(k);
    }
};

TEST(PufferAnsichtZahlen, RightAlignedWidthsCutLeadingCharacters)
{
    struct Fall {
        std::string (*f)(float);
        float x;
        const char* erwartet;
    } faelle[] = {
        {PufferAnsicht::r5, 12345, "12345"}, {PufferAnsicht::r5, 123456, "23456"}, {PufferAnsicht::r3, 7, "  7"},
        {PufferAnsicht::r3, -7, " -7"},      {PufferAnsicht::r2, 10, "10"},        {PufferAnsicht::r2, 3, " 3"},
        {PufferAnsicht::r8, 12.5f, "    12.5"}, {PufferAnsicht::r8, 0, "       0"},
    };
    for (const auto& f : faelle) EXPECT_EQ(f.f(f.x), f.erwartet) << f.x;
    EXPECT_EQ(PufferAnsicht::min_i(3, 5), 3);
    EXPECT_EQ(PufferAnsicht::min_i(5, 3), 3);
}

TEST_F(PufferAnsichtTest, LineOfAFeedOtherThanBis)
{
    wertpapiere(2);
    adapter.Tickerliste[2] = " ABC";
    adapter.Anzeigeliste[2] = "Anzeige";  // no zero character: 11 wide
    adapter.Itemzaehler[2] = 42;
    adapter.Volumenwechsel[2] = 3;
    adapter.Wartelaeufe[2] = 1;
    adapter.Warteanzahl[2] = 10;
    auto& p = adapter.Puffersaetze[2];
    p.AenderungB = 2, p.AenderungA = 3, p.Ticks = 17, p.Letzter = 101.5f, p.Volumen = 900, p.Geld = 101,
    p.Geldgroesse = 5, p.Brief = 102, p.Briefgroesse = 6;
    PufferAnsicht a(adapter);
    const std::string erwartet = "  2 LG:   42 LV:    3 LL:    1 P=10  ABC                   2  3 17  Anzeige     L="
                                 "   101.5 V=     900 B=     101 BV=       5 A=     102 AV=       6ABC";
    EXPECT_EQ(a.ruferzeile(2), erwartet);
    // The columns hold each value whole, however wide.
    p.Letzter = 1000.113f, p.Geld = 999.9575f, p.Volumen = 123456789;
    EXPECT_EQ(a.ruferfelder(2), (std::vector<std::string>{"2", "42", "3", "1", "10", "ABC", "2", "3", "17", "Anzeige",
                                                          "1000.113", "1.234568E+08", "999.9575", "5", "102", "6"}));
    EXPECT_EQ(a.ruferfelder(2).size(), PufferAnsicht::spalten(adapter.Feedart).size());
    adapter.Anzeigeliste[2] = std::string("Kurz\0xyz", 8);  // up to the zero, 8 wide
    EXPECT_NE(a.ruferzeile(2).find(" 17  Kurz     L="), std::string::npos) << a.ruferzeile(2);
    EXPECT_EQ(a.ruferfelder(2)[9], "Kurz");
}

TEST_F(PufferAnsichtTest, BisLineReadsTheLibraryRecord)
{
    adapter.Feedart = hapl::kFeedBis;
    wertpapiere(1);
    adapter.Tickerliste[1] = std::string("846900\0", 7);
    adapter.Anzeigeliste[1] = "DAX";
    lib.saetze[1].Letzter = 4000, lib.saetze[1].Ticks = 9, lib.saetze[1].Volumen = 12;
    PufferAnsicht a(adapter);
    EXPECT_EQ(a.ruferzeile(1), "846900                0  0  9 DAX         4000       0       0\t       0       0\t      12");
    EXPECT_EQ(adapter.Puffersaetze[1].Letzter, 4000);
    lib.saetze[1].Letzter = 4000.5f;  // the columns read the library afresh
    EXPECT_EQ(a.ruferfelder(1), (std::vector<std::string>{"846900", "0", "0", "9", "DAX", "4000.5", "0", "0", "0", "0", "12"}));
    EXPECT_EQ(a.ruferfelder(1).size(), PufferAnsicht::spalten(hapl::kFeedBis).size());
}

TEST_F(PufferAnsichtTest, RefreshShowsOnlyExistingRowsAndMarksChanges)
{
    wertpapiere(5);
    PufferAnsicht a(adapter);
    std::vector<PufferAnsicht::Zeile> z;
    ASSERT_TRUE(a.aktualisieren(20, 1, z));
    ASSERT_EQ(z.size(), 5u);
    for (const auto& l : z) EXPECT_TRUE(l.geaendert);  // nothing seen before
    adapter.Puffersaetze[3].Letzter = 12;
    ASSERT_TRUE(a.aktualisieren(20, 1, z));
    for (std::size_t i = 0; i < z.size(); ++i) EXPECT_EQ(z[i].geaendert, i == 2) << i;
    ASSERT_TRUE(a.aktualisieren(2, 4, z));  // scrolled: rows 4 and 5
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].text.substr(0, 3), "  4");
    a.Angehalten = true;
    adapter.Puffersaetze[4].Letzter = 1;
    EXPECT_FALSE(a.aktualisieren(20, 1, z));
    a.Angehalten = false;
    ASSERT_TRUE(a.aktualisieren(20, 1, z));
    EXPECT_TRUE(z[3].geaendert);
}

TEST_F(PufferAnsichtTest, ChartEveryTwentyFirstRefreshNewestAtTheRight)
{
    PufferAnsicht a(adapter);
    int faellig = 0;
    for (int i = 1; i <= 42; ++i)
        if (a.diagrammFaellig()) {
            ++faellig;
            EXPECT_TRUE(i == 21 || i == 42) << i;
        }
    EXPECT_EQ(faellig, 2);

    hapl::Ratenverlauf r;
    EXPECT_TRUE(a.diagramm(r).empty());
    r.RatenAnzahl = 3;
    EXPECT_TRUE(a.diagramm(r).empty());  // RatenMax 0
    r.RatenMax = 9;
    r.RatenPos = 1;  // wraps: newest 1, then 1000, 999
    r.Ratenring[1] = 9, r.Ratenring[1000] = 4, r.Ratenring[999] = 2;
    r.Ratenzeiten[1000] = "10:00:02";
    const auto b = a.diagramm(r);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].x, 3);
    EXPECT_EQ(b[0].rate, 9);
    EXPECT_EQ(b[1].x, 2);
    EXPECT_EQ(b[1].rate, 4);
    EXPECT_EQ(b[2].rate, 2);
    EXPECT_EQ(PufferAnsicht::anzeige(r, 2.7, 4.567), " 2 10:00:02  4.56");
}

TEST_F(PufferAnsichtTest, TracedSecurityAndDump)
{
    wertpapiere(2);
    PufferAnsicht a(adapter);
    a.beobachten(true, "7");
    EXPECT_EQ(adapter.Beobachtungsnummer, 7);
    a.beobachten(false, "7");
    EXPECT_EQ(adapter.Beobachtungsnummer, 0);
    a.beobachten(true, "abc");  // no number traces nothing
    EXPECT_EQ(adapter.Beobachtungsnummer, 0);
    // A number no security number can be is named once; the security watched stays.
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) {
        hinweise.push_back(t);
        QTimer::singleShot(0, [] {
            if (tix::MMsg* m = tix::MMsgFenster()) m->Command1->click();
        });
    });
    const struct {
        const char* text;
        int16_t nummer;
        bool genannt;
    } faelle[] = {{"5", 5, false},      {"99999", 5, true}, {"1e40", 5, true}, {"-1e40", 5, true},
                  {"99999999999", 5, true}, {"2,9", 2, false}, {"-3", 0, false}, {"32767", 32767, false}};
    for (const auto& f : faelle) {
        hinweise.clear();
        a.beobachten(true, f.text);
        EXPECT_EQ(adapter.Beobachtungsnummer, f.nummer) << f.text;
        ASSERT_EQ(hinweise.size(), f.genannt ? 1u : 0u) << f.text;
        if (f.genannt) {
            EXPECT_NE(hinweise[0].find("Wertpapiernummer"), std::string::npos) << hinweise[0];
        }
    }
    tix::SetHinweisHook(nullptr);

    a.dateiSchreiben();
    const std::string text = core::fs::ReadBytes("puffer.txt").value_or("");
    EXPECT_EQ(text, "qvhapl32 puffer 05.03.2024 10:00:00\r\n\r\n" + a.ruferzeile(1) + "\r\n" + a.ruferzeile(2) + "\r\n");
}

}  // namespace
