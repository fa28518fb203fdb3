// The optimisation record byte for byte, its day update, the coarse, fine and automatic fine
// runs over a week of ticks, and the filter with its lists.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "core/file_helpers.h"
#include "core/runtime/record_file.h"
#include "data/quotes/tick_ring.h"
#include "data/testing/quote_folder_test.h"
#include "systems/dododeru/dododeru.h"
#include "systems/dododeru/dododeru_optimiser.h"
#include "systems/dododeru/tests/dododeru_week.h"
#include "systems/dododeru/wa_opti.h"

namespace tix {
namespace {

template <class T>
T bei(const std::vector<uint8_t>& b, std::size_t o)
{
    T v;
    std::memcpy(&v, b.data() + o, sizeof(T));
    return v;
}

TEST(WaOptiSatzTest, BytesOnDiskAndTheDayUpdate)
{
    WaOptiSatz s;
    for (int i = 0; i < 17; ++i) s.Werte[i] = static_cast<float>(i) + 0.5f;
    s.Normal[1] = {1.5f, 7, 2.5f, 3.5f};
    s.Normal[5] = {-4, 2, 6, 10};
    s.Gewinnmitnahme[1] = {11, 3, 12, 13};
    s.Gewinnmitnahme[5] = {21, 4, 22, 23};
    std::vector<uint8_t> b(WaOptiSatz::kGroesse, 0xEE);
    s.Schreib(b);
    EXPECT_EQ(bei<float>(b, 0), 0.5f);
    EXPECT_EQ(bei<float>(b, 64), 16.5f);
    EXPECT_EQ(bei<float>(b, 68), 1.5f);
    EXPECT_EQ(bei<int16_t>(b, 72), 7);
    EXPECT_EQ(bei<float>(b, 74), 2.5f);
    EXPECT_EQ(bei<float>(b, 78), 3.5f);
    EXPECT_EQ(bei<float>(b, 68 + 4 * 14), -4.0f);
    EXPECT_EQ(bei<float>(b, 68 + 4 * 14 + 10), 10.0f);
    EXPECT_EQ(bei<float>(b, 138), 11.0f);
    EXPECT_EQ(bei<int16_t>(b, 142), 3);
    EXPECT_EQ(bei<float>(b, 204), 23.0f);
    const WaOptiSatz r = WaOptiSatz::Lies(b);
    EXPECT_EQ(r.Werte, s.Werte);
    EXPECT_EQ(r.Normal[5].Drawdown, 10);
    EXPECT_EQ(r.Gewinnmitnahme[5].GewTage, 4);

    // +10, -30, +5: sum -15, high 10, drawdown 30 in both arrays.
    auto tage = [](std::initializer_list<float> rs, float ab) {
        WaOptiSatz x;
        for (float v : rs) {
            std::array<float, 6> e{};
            e[1] = v;
            x.Aktualisiere({}, e, e, ab);
        }
        return x;
    };
    WaOptiSatz a = tage({10, -30, 5}, 0);
    for (const auto* e : {&a.Normal[1], &a.Gewinnmitnahme[1]}) {
        EXPECT_EQ(e->Summe, -15);
        EXPECT_EQ(e->Hoch, 10);
        EXPECT_EQ(e->Drawdown, 30);
        EXPECT_EQ(e->GewTage, 2);
    }
    // -30, +10: plain exits measure the drawdown only after the sum was above 0.
    a = tage({-30, 10}, 0);
    EXPECT_EQ(a.Normal[1].Drawdown, 0);
    EXPECT_EQ(a.Gewinnmitnahme[1].Drawdown, 30);
    // A day without the wave counts as winning only with a negative threshold.
    EXPECT_EQ(tage({0, 0}, 0).Normal[2].GewTage, 0);
    EXPECT_EQ(tage({0, 0}, -1).Normal[2].GewTage, 2);
}

class DododeruOpti : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        wp = NeuesWertpapier("Dax");
        dododeru_test::Tickwoche(wp, kMontag);
        w.Bereich.WPNr = wp, w.Bereich.TicksProBar = 1, w.Bereich.ChartNr = 0;
        w.Steuerung.Text11 = "260224", w.Steuerung.Text12 = "030324";
        w.SetzeOptiSatz(0);
        o.Meldung = [this](const std::string& t) { meldungen.push_back(t); };
    }
    // Rows 0 and 1 with 3 and 2 coarse values, all others at one value.
    void Raster()
    {
        auto& s = w.Steuerung;
        s.tvon[0] = "1", s.tbis[0] = "3", s.tstep2[0] = "1";
        s.tvon[1] = "10", s.tbis[1] = "20", s.tstep2[1] = "10";
    }
    static std::vector<uint8_t> Datei(const std::string& n)
    {
        std::ifstream f(n, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    static void Schreibe(const std::string& datei, const std::vector<WaOptiSatz>& saetze)
    {
        core::RecordFile f(datei, WaOptiSatz::kGroesse);
        std::vector<uint8_t> b(WaOptiSatz::kGroesse);
        for (std::size_t i = 0; i < saetze.size(); ++i) {
            saetze[i].Schreib(b);
            f.write(static_cast<int64_t>(i) + 1, b);
        }
    }
    static WaOptiSatz Satz(float summe, int16_t tage, float draw, float wert0 = 0)
    {
        WaOptiSatz s;
        s.Werte[0] = wert0;
        s.Normal[1] = {summe, tage, summe, draw};
        return s;
    }
    std::vector<std::string> Texte(int i) const
    {
        std::vector<std::string> t;
        for (const auto& z : o.List4[i]) t.push_back(z.Text);
        return t;
    }
    int16_t wp = 0;
    Dododeru w;
    DododeruOptimierer o{w};
    std::vector<std::string> meldungen;
};

TEST_F(DododeruOpti, CoarseGridOverFiveTradingDays)
{
    Raster();
    std::vector<std::array<float, 17>> laeufe;
    o.LaufErsatz = [&](const std::array<float, 17>& p, std::array<float, 6>& n, std::array<float, 6>& g) {
        laeufe.push_back(p);
        n[1] = p[0] * 10 + p[1];
        g[2] = -p[0];
    };
    o.Rechnen(0);
    EXPECT_EQ(laeufe.size(), 30u);  // six combinations on each of five days
    EXPECT_EQ(Datei("WAOpti0_0.dat").size(), 1248u);
    EXPECT_EQ(o.Label15, "Endtag erreicht 6 Sätze");
    EXPECT_EQ(o.Command33[0], " 6 Filtern");
    EXPECT_TRUE(o.Command32Aktiv[0]);
    core::RecordFile f("WAOpti0_0.dat", WaOptiSatz::kGroesse, core::RecordFile::Mode::Read);
    const WaOptiSatz r1 = WaOptiSatz::Lies(f.read(1)), r6 = WaOptiSatz::Lies(f.read(6));
    EXPECT_EQ(r1.Werte[0], 1);
    EXPECT_EQ(r1.Werte[1], 10);
    EXPECT_EQ(r1.Werte[2], 5);  // a fixed row keeps its value
    EXPECT_EQ(r1.Normal[1].Summe, 5 * 20);
    EXPECT_EQ(r1.Normal[1].GewTage, 5);
    EXPECT_EQ(r6.Werte[0], 3);
    EXPECT_EQ(r6.Werte[1], 20);
    EXPECT_EQ(r6.Normal[1].Summe, 5 * 50);
    EXPECT_EQ(r6.Gewinnmitnahme[2].Drawdown, 15);
    // The coarse filter ran: all six pass the defaults, the largest sum first; the sums 30
    // and 40 come twice with equal figures and are listed once.
    ASSERT_EQ(o.List4[0].size(), 4u);
    EXPECT_EQ(o.List4[0][0].Text, " 250 5 0: 6");
    EXPECT_EQ(o.List4[0][1].Text, " 200 5 0: 5");
    EXPECT_EQ(o.Label17, " 2 Dubletten entfernt");
    EXPECT_EQ(Datei("WaOpti1.dat").size(), 1248u);

    // "ADD" over two more days adds into the same records.
    w.Steuerung.Check26Sichtbar = true, o.Check26 = 1;
    w.Steuerung.Text11 = "260224", w.Steuerung.Text12 = "270224";
    o.Rechnen(0);
    EXPECT_EQ(meldungen.back(), "Es wird an die bestehende Grobdatei angehängt!");
    core::RecordFile g("WAOpti0_0.dat", WaOptiSatz::kGroesse, core::RecordFile::Mode::Read);
    EXPECT_EQ(g.count(), 6);
    EXPECT_EQ(WaOptiSatz::Lies(g.read(1)).Normal[1].Summe, 7 * 20);

    // Weekend only: each day "keine Kurse", no records, an empty list.
    o.Check26 = 0;
    w.Steuerung.Text11 = "020324", w.Steuerung.Text12 = "030324";
    o.Rechnen(0);
    EXPECT_EQ(o.Label15, "Endtag erreicht 0 Sätze");
    EXPECT_TRUE(o.List4[0].empty());
}

TEST_F(DododeruOpti, RefusalsStopAndTheRealRun)
{
    // The real run with FLAG 7 on the fixture's days writes a record per combination.
    Raster();
    w.Steuerung.Text12 = "280224";
    o.Rechnen(0);
    EXPECT_EQ(Datei("WAOpti0_0.dat").size(), 1248u);
    EXPECT_EQ(o.Label15, "Endtag erreicht 6 Sätze");

    // A range of five ticks per element runs nothing.
    w.Bereich.TicksProBar = 5;
    o.Rechnen(1);
    EXPECT_EQ(meldungen.back(), "Funktion nur bei 1-Tick möglich");
    w.Bereich.TicksProBar = 1;

    // "&Stop" during a coarse run: "abgebrochen", the filter does not run.
    int laeufe = 0;
    o.LaufErsatz = [&](const std::array<float, 17>&, std::array<float, 6>& n, std::array<float, 6>&) {
        n[1] = 1;
        if (++laeufe == 3) o.Stop();
    };
    o.Rechnen(0);
    EXPECT_EQ(laeufe, 3);
    EXPECT_EQ(o.Label15, "abgebrochen");
    EXPECT_TRUE(o.List4[0].empty());
    EXPECT_EQ(w.BacktestStop, 0);

    // Another window's optimiser holds the shared files meanwhile.
    Dododeru w2(2);
    DododeruOptimierer o2(w2);
    o.LaufErsatz = [&](const std::array<float, 17>&, std::array<float, 6>&, std::array<float, 6>&) {
        EXPECT_TRUE(DododeruOptimierer::Laeuft());
        o2.Filtern(0);
    };
    o2.Meldung = [&](const std::string& t) { meldungen.push_back(t); };
    o.Rechnen(0);
    EXPECT_EQ(meldungen.back(), "Es läuft bereits eine Optimierung in einem anderen Dododeru-Fenster!");
    EXPECT_FALSE(DododeruOptimierer::Laeuft());

    // No coarse slot chosen: refused.
    Dododeru w3(3);
    DododeruOptimierer o3(w3);
    o3.Rechnen(0);
    EXPECT_EQ(o3.LetzteMeldung, "Bitte zuerst einen Satz für die Groboptimierung wählen!");
}

// A range whose step its single-precision values lose (at once, or only further up the range)
// would never end its loop: the run computes no combination, says so once by the row's name,
// ends as a stop does and leaves its buttons usable; a range of another row still runs.
TEST_F(DododeruOpti, ARangeThatCannotEndIsRefusedOnce)
{
    struct Fall {
        int zeile;
        const char *von, *bis, *schritt;
        bool refusal;
    } faelle[] = {
        {0, "1", "2", "1e-9", true},
        {1, "10", "3e7", "1", true},
        {1, "-3e7", "-10", "1", true},
        {0, "1", "1.5", "0.25", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.schritt);
        Raster();
        auto& st = w.Steuerung;
        st.tvon[f.zeile] = f.von, st.tbis[f.zeile] = f.bis, st.tstep2[f.zeile] = f.schritt;
        int laeufe = 0;
        o.LaufErsatz = [&](const std::array<float, 17>&, std::array<float, 6>&, std::array<float, 6>&) { ++laeufe; };
        meldungen.clear();
        o.Rechnen(0);
        EXPECT_TRUE(o.Command32Aktiv[0]);
        EXPECT_EQ(w.BacktestStop, 0);
        EXPECT_FALSE(DododeruOptimierer::Laeuft());
        if (!f.refusal) {
            EXPECT_EQ(laeufe, 3 * 2 * 5);
            EXPECT_TRUE(meldungen.empty());
            continue;
        }
        EXPECT_EQ(laeufe, 0);
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0], "Die Schrittweite von \"" + st.lab[static_cast<std::size_t>(f.zeile)] + "\" ist zu klein.");
        EXPECT_EQ(o.Label15, "abgebrochen");
    }
}

TEST_F(DododeruOpti, FineAndAutomaticFinePasses)
{
    auto& s = w.Steuerung;
    s.tvon[0] = "0", s.tbis[0] = "100", s.tstep[0] = "1", s.tstep2[0] = "10";
    std::vector<std::array<float, 17>> laeufe;
    std::vector<std::string> schritte;
    o.LaufErsatz = [&](const std::array<float, 17>& p, std::array<float, 6>& n, std::array<float, 6>&) {
        laeufe.push_back(p);
        if (schritte.empty() || schritte.back() != s.tstep2[0]) schritte.push_back(s.tstep2[0]);
        n[1] = 100 - std::abs(p[0] - 42);
    };
    w.Steuerung.Text12 = "260224";  // one day
    o.Rechnen(0);
    ASSERT_EQ(o.List4[0].size(), 11u);
    EXPECT_EQ(o.List4[0][0].Text, " 98 1 0: 5");  // value 40

    // Fine around 40 with coarse 10 and fine 2: 32 .. 48 in steps of 2.
    s.tstep[0] = "2";
    o.List4[0][0].Ausgewaehlt = true;
    laeufe.clear();
    o.Rechnen(1);
    ASSERT_EQ(laeufe.size(), 9u);
    EXPECT_EQ(laeufe.front()[0], 32);
    EXPECT_EQ(laeufe.back()[0], 48);
    EXPECT_EQ(o.List4[1][0].Text, " 100 1 0: 6");

    // Automatic: coarse steps 5, 3, 2, 1, then the saved captions come back.
    s.tstep[0] = "1";
    schritte.clear();
    o.Rechnen(2);
    EXPECT_EQ(schritte, (std::vector<std::string>{"5", "3", "2", "1"}));
    EXPECT_EQ(s.tstep2[0], "10");
    EXPECT_EQ(o.List4[1][0].Text.substr(0, 4), " 100");
    EXPECT_TRUE(o.List4[1][0].Ausgewaehlt);

    // Fine step 0.5 and coarse step 2: 1, then .5; "2.0" typed as the fine step ends at 2.
    s.tstep[0] = "0.5", s.tstep2[0] = "2";
    schritte.clear();
    o.Rechnen(2);
    EXPECT_EQ(schritte, (std::vector<std::string>{"1", ".5"}));
    s.tstep[0] = "2.0", s.tstep2[0] = "4";
    schritte.clear();
    o.Rechnen(2);
    EXPECT_EQ(schritte, (std::vector<std::string>{"3", "2"}));

    // Without a ticked line nothing runs and the passes end.
    for (auto& z : o.List4[0]) z.Ausgewaehlt = false;
    killif("waopti3.dat");
    laeufe.clear();
    o.Rechnen(2);
    EXPECT_TRUE(laeufe.empty());
}

TEST_F(DododeruOpti, FilterOrderDuplicatesAndCap)
{
    Schreibe("WAOpti0_0.dat", {Satz(8, 3, 0), Satz(12.5f, 1, 0), Satz(-2, 9, 0), Satz(12.5f, 1, 0), Satz(20, 9, 4),
                               Satz(12.5f, 2, 0)});
    o.Text18[0] = "-5";
    o.Filtern(0);
    EXPECT_EQ(Texte(0), (std::vector<std::string>{" 12.5 2 0: 5", " 12.5 1 0: 4", " 8 3 0: 1", "-2 9 0: 3"}));
    EXPECT_EQ(o.Label17, " 1 Dubletten entfernt");
    o.Check27 = 0;
    o.Combo8 = 2;  // winning days first
    o.Label17.clear();
    o.Filtern(0);
    EXPECT_EQ(Texte(0), (std::vector<std::string>{"-2 9 0: 3", " 8 3 0: 1", " 12.5 2 0: 5", " 12.5 1 0: 4", " 12.5 1 0: 2"}));
    EXPECT_TRUE(o.Label17.empty());
    EXPECT_EQ(Datei("WaOpti1.dat").size(), 5u * 208);
    // The drawdown limit and the line format.
    o.Text18 = {"0", "0", "5"};
    o.Combo8 = 4;  // smallest drawdown first
    o.Filtern(0);
    EXPECT_EQ(Texte(0).back(), " 20 9 4: 4");

    // "in Liste und Ende": the ticked lines in Combo4 as result lines; the panel closes.
    o.Frame9Sichtbar = true;
    o.List4[0][0].Ausgewaehlt = true;
    o.List4[0][4].Ausgewaehlt = true;
    o.InListeUndEnde(0);
    ASSERT_EQ(w.Steuerung.Combo4.size(), 2u);
    EXPECT_EQ(w.Steuerung.Combo4[1], "20 =0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/ 0 20");
    EXPECT_EQ(Dododeru::ParseZeile(w.Steuerung.Combo4[1])[16], 0);
    EXPECT_FALSE(o.Frame9Sichtbar);
    for (auto& z : o.List4[0]) z.Ausgewaehlt = false;
    o.InListeUndEnde(0);
    EXPECT_TRUE(w.Steuerung.Combo4.empty());

    // "An/Aus": all on, all off, then all on in the other list.
    o.AnAus(0);
    EXPECT_TRUE(o.List4[0][2].Ausgewaehlt);
    o.AnAus(0);
    EXPECT_FALSE(o.List4[0][2].Ausgewaehlt);
    o.List4[1] = {{"a", false}, {"b", false}};
    o.AnAus(1);
    EXPECT_TRUE(o.List4[1][1].Ausgewaehlt);

    // More than 32000 matches: the message, 32000 records, 31999 lines.
    std::vector<WaOptiSatz> viele(32005, Satz(1, 1, 0));
    Schreibe("WAOpti0_0.dat", viele);
    o.Text18 = {"0", "0", "0"};
    o.Filtern(0);
    EXPECT_EQ(meldungen.back(), "mehr als 32000 Filter-Ergebnisse!");
    EXPECT_EQ(Datei("WaOpti1.dat").size(), 32000u * 208);
    EXPECT_EQ(o.List4[0].size(), 31999u);

    // No source file: an empty list.
    killif("WAOpti0_0.dat");
    o.Filtern(0);
    EXPECT_TRUE(o.List4[0].empty());
}

TEST_F(DododeruOpti, FineFrameButtons)
{
    w.List3.assign(10, {});
    for (auto [text, an] : {std::pair{"3", 3}, {"10", 10}, {"15", 10}, {"0", 0}}) {
        w.Steuerung.Text16 = text;
        o.AlleAn();
        EXPECT_EQ(std::count_if(w.List3.begin(), w.List3.end(), [](const auto& z) { return z.Ausgewaehlt; }), an) << text;
        if (an > 0 && an < 10) {
            EXPECT_FALSE(w.List3[an].Ausgewaehlt);
        }
    }
    Raster();
    w.SetzeTyp(0);
    w.Laufzahl = 77;
    o.Gesamt();
    EXPECT_EQ(o.Label13, "Gesamt: 6");
    EXPECT_EQ(w.Laufzahl, 77);
}

TEST_F(DododeruOpti, GridRecoveryFromTheCoarseFile)
{
    auto& s = w.Steuerung;
    const auto vorher = s;
    o.GrobGrenzen();  // no file yet: nothing changes
    EXPECT_EQ(s.tvon, vorher.tvon);
    std::vector<WaOptiSatz> saetze;
    for (float v : {10.0f, 20.0f, 30.0f})
        for (float u : {0.0f, 5.0f, 10.0f}) {
            WaOptiSatz x;
            x.Werte.fill(7);
            x.Werte[0] = v, x.Werte[1] = u;
            saetze.push_back(x);
        }
    Schreibe("WAOpti0_0.dat", saetze);
    s.tstep[0] = "3";
    o.GrobGrenzen();
    EXPECT_EQ(s.tvon[0], "10");
    EXPECT_EQ(s.tbis[0], "30");
    EXPECT_EQ(s.tstep2[0], "10");
    // From 0: the step between its second and third values.
    EXPECT_EQ(s.tvon[1], "0");
    EXPECT_EQ(s.tbis[1], "10");
    EXPECT_EQ(s.tstep2[1], "5");
    EXPECT_EQ(s.tvon[5], "7");
    EXPECT_EQ(s.tbis[5], "7");
    EXPECT_EQ(s.tstep2[5], "1");
    EXPECT_EQ(s.tstep[0], "3");
    // The Combo9 choice asks, then recovers and shows "ADD".
    s.tvon[0] = "0";
    w.FrageOptiDatei = [] { return true; };
    w.SetzeOptiSatz(0);
    EXPECT_EQ(s.tvon[0], "10");
    EXPECT_TRUE(s.Check26Sichtbar);
}

}  // namespace
}  // namespace tix
