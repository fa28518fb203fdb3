#include <gtest/gtest.h>

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/testing/reader_damage.h"

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/date_texts.h"
#include "core/runtime/file_system.h"
#include "core/runtime/text_file.h"
#include "core/testing/write_faults.h"
#include "exchange/export_settings.h"
#include "exchange/windows/export_logic.h"
#include "exchange/windows/self_extract.h"

namespace {

using tix::ExportAnsicht;
using tix::ExportLogik;

// Records every engine call; the stored data are a small table of securities.
class FakeDienste final : public tix::ExportDienste {
public:
    struct WP {
        std::string ticker, importTicker, ordner;
        float minuten[3] = {1, 5, 15};
        int32_t ticks = 0;
    };
    std::vector<WP> wps;  // index 0 = security 1
    std::vector<std::string> aufrufe, hinweise, gezeigt;
    std::vector<std::vector<std::string>> packer;
    int64_t frei = 0;
    int16_t abbruch = 0;
    int32_t jetzt = 10, zeiger = 3, kapazitaet = 100;
    std::function<void()> ereignis;  // what "letting events run" does (the timer)
    std::function<void()> beimExport;

    void Hinweis(const std::string& t) override { hinweise.push_back(t); }
    void Ereignisse() override
    {
        if (ereignis) ereignis();
    }
    int64_t FreieBytes(const std::string&) override { return frei; }
    void KursExport(int16_t anhaengen, double von, double bis, int16_t wp, int16_t iv, const std::string& b,
                    const std::string& datei, const std::string& kommentar, int16_t neu, const std::string& name) override
    {
        aufrufe.push_back("K" + std::to_string(anhaengen) + " wp" + std::to_string(wp) + " iv" + std::to_string(iv) +
                          " " + b + " " + datei + " n" + std::to_string(neu) + " [" + name + "] " +
                          tix::ZeitStempel12(von) + "-" + tix::ZeitStempel12(bis) + " {" + kommentar + "}");
        if (beimExport) beimExport();
    }
    void TickExport(int16_t modus, double von, double bis, int16_t wp, const std::string& datei) override
    {
        aufrufe.push_back("T" + std::to_string(modus) + " wp" + std::to_string(wp) + " " + datei + " " +
                          tix::ZeitStempel12(von) + "-" + tix::ZeitStempel12(bis));
        if (beimExport) beimExport();
    }
    void AsciiImport(const std::string& datei, const std::string& felder) override
    {
        aufrufe.push_back("I " + datei + " " + felder);
    }
    std::function<void()> beimPacken;
    int packerErgebnis = 0;  // what each run of the packer returns
    int Packer(const std::vector<std::string>& a) override
    {
        packer.push_back(a);
        if (beimPacken) beimPacken();
        return packerErgebnis;
    }
    void ZeigeText(const std::string& p) override { gezeigt.push_back(p); }
    int16_t& Abbruchcode() override { return abbruch; }
    int16_t AnzahlWP() override { return static_cast<int16_t>(wps.size()); }
    float IntervallMinuten(int16_t wp, int16_t iv) override { return wps.at(size_t(wp - 1)).minuten[iv - 1]; }
    void Ring(int16_t, int16_t, int32_t& b, int32_t& p, int32_t& c) override
    {
        b = jetzt;
        p = zeiger;
        c = kapazitaet;
    }
    // A moment of 1 January 2026 whose minutes are the slot (below 60 in these tests).
    std::string BarZeitText(int32_t slot, int16_t, int16_t) override
    {
        return "01012600" + std::string(slot < 10 ? "0" : "") + std::to_string(slot) + "00";
    }
    std::string ImportTicker(int16_t wp) override
    {
        std::string t = wps.at(size_t(wp - 1)).importTicker;
        t.resize(24, ' ');
        return t;
    }
    std::string Ticker(int16_t wp) override { return wps.at(size_t(wp - 1)).ticker; }
    std::string Ordner(int16_t wp) override { return wps.at(size_t(wp - 1)).ordner; }
    int32_t TicksImBereich(int16_t wp, double, double) override { return wps.at(size_t(wp - 1)).ticks; }
    std::vector<std::string> AlleEintraege() override
    {
        std::vector<std::string> v;
        for (size_t i = 0; i < wps.size(); ++i) v.push_back(std::to_string(i + 1) + " " + wps[i].ticker + " status");
        return v;
    }
    double Heute() override { return tix::TTMMJJzuDatum("151226"); }
};

class ExportLogikTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tix::ResetExportEinstellungen();
        d.wps = {{"DAX", "DAX", "X/DAX"}, {"BUND", "FGBL", "X/BUND"}, {"SIEMENS", "SIE", "X/SIE"}};
        // The queue's timer runs whenever the window lets events through.
        d.ereignis = [this] {
            if (a.timerAn) l.TimerTick();
        };
        l.Laden();
    }
    void LeereQueue()
    {
        for (int i = 0; i < 1000 && a.timerAn; ++i) l.TimerTick();
    }
    QTemporaryDir tmp;
    ExportAnsicht a;
    FakeDienste d;
    ExportLogik l{a, d, tmp.path().toStdString()};
};

TEST_F(ExportLogikTest, LadenFuelltListeNamenUndBereich)
{
    ASSERT_EQ(a.liste.size(), 3u);
    EXPECT_EQ(l.ExportWP(), 1);
    EXPECT_EQ(a.text3, "DDAX_A.asc");
    EXPECT_EQ(a.intervallText[1], " 5");
    EXPECT_EQ(a.text4, "SDTCVMHLBA12345");
    EXPECT_EQ(a.text6, "151226");
    EXPECT_EQ(a.label3, "Wertpapier: (3 von 3)");
    // Oldest stored bar to the bar before now: ((10 - 3 + 100 - 1) mod 100) + 1 = 7.
    EXPECT_EQ(l.BereichBis(), 7);
    // Slot of position x: ((x + c + p - 2) mod c) + 1.
    EXPECT_EQ(a.text1, "010126000300");
    EXPECT_EQ(a.text2, "010126000900");
    EXPECT_EQ(a.label1, "Max: 010126000300-010126000900");
}

TEST(ExportNamen, StandardnamenUndNeueIntervalle)
{
    EXPECT_EQ(tix::ExportDateiname("1 DAX x", 1), "DDAX_A.asc");
    EXPECT_EQ(tix::ExportDateiname("2 SIEMENS y", 3), "SEMENS_C.asc");
    EXPECT_EQ(tix::ExportDateiname("3 EUR/USD", 2), "EURUSD_B.asc");
    EXPECT_EQ(tix::NeuerIntervallName("DAX_5.asc", 15), "DAX_15.asc");
    EXPECT_EQ(tix::NeuerIntervallName("DAX_15.asc", 30), "DAX_30.asc");
    struct Fall {
        const char* text;
        int16_t tage;
        const char *start, *ende;
    } faelle[] = {{"2", 2, "0000", "0000"}, {"9-17", 0, "0900", "1700"}, {"0900-1730", 0, "0900", "1730"},
                  {"", 0, "0000", "0000"}, {"-", 0, "0000", "0000"}};
    for (const auto& f : faelle) {
        const auto t = tix::LiesTageZeiten(f.text);
        EXPECT_EQ(t.tage, f.tage) << f.text;
        EXPECT_EQ(t.start, f.start) << f.text;
        EXPECT_EQ(t.ende, f.ende) << f.text;
    }
}

TEST_F(ExportLogikTest, DreiIntervalleLaufenRueckwaerts)
{
    a.text1 = "010126000000";
    a.text2 = "020126000000";
    l.HakenDatumFest(true);
    l.Kursexport3();
    EXPECT_EQ(l.AuftragAnzahl(), 3);
    EXPECT_TRUE(a.command1Sichtbar);
    EXPECT_EQ(l.DatumFest(), 1);
    EXPECT_EQ(l.StapelTiefe(), 0);
    LeereQueue();
    ASSERT_EQ(d.aufrufe.size(), 3u);
    EXPECT_EQ(d.aufrufe[0].substr(0, 23), "K1 wp1 iv3 SDTCVMHLBA12");
    EXPECT_NE(d.aufrufe[0].find("DDAX_C.asc"), std::string::npos);
    EXPECT_NE(d.aufrufe[1].find("iv2"), std::string::npos);
    EXPECT_NE(d.aufrufe[2].find("iv1"), std::string::npos);
    EXPECT_NE(d.aufrufe[2].find("010126000000-020126000000 {DAX status 010126000000 020126000000}"),
              std::string::npos);
    EXPECT_EQ(a.timerMs, 100);
}

TEST_F(ExportLogikTest, Der51AuftragWartetBisEinerGelaufenIst)
{
    d.ereignis = nullptr;
    for (int i = 0; i < 50; ++i) l.ex1(0);
    EXPECT_EQ(l.AuftragAnzahl(), 50);
    int gewartet = 0;
    d.ereignis = [&] {
        ++gewartet;
        l.TimerTick();
    };
    l.ex1(1);
    EXPECT_EQ(gewartet, 1);
    EXPECT_EQ(l.AuftragAnzahl(), 50);
    EXPECT_EQ(d.aufrufe.size(), 1u);
    EXPECT_EQ(l.Slot(50).intervall, 0);
}

TEST_F(ExportLogikTest, SpeicherschwelleUndVollePlatte)
{
    struct Fall {
        int64_t frei;
        bool laeuft;
    } faelle[] = {{0, true}, {-5, true}, {1, false}, {499999, false}, {500000, true}, {int64_t(1) << 40, true}};
    for (const auto& f : faelle) {
        d.aufrufe.clear();
        d.hinweise.clear();
        d.frei = f.frei;
        l.ex1(0);
        l.TimerTick();
        EXPECT_EQ(d.aufrufe.size(), f.laeuft ? 1u : 0u) << f.frei;
        if (!f.laeuft) {
            ASSERT_EQ(d.hinweise.size(), 1u);
            EXPECT_EQ(d.hinweise[0], "Achtung nur noch " + std::string(" ") + std::to_string(f.frei) +
                                         " Bytes Speicher frei !");
        }
        EXPECT_EQ(d.abbruch, 0) << "the tick clears 61";
    }
    // A full disk during an export: the notice, and the other queued jobs still run.
    d.frei = 0;
    d.aufrufe.clear();
    d.hinweise.clear();
    d.beimExport = [this] {
        if (d.aufrufe.size() == 1) d.abbruch = 61;
    };
    l.ex1(0);
    l.ex1(0);
    LeereQueue();
    EXPECT_EQ(d.aufrufe.size(), 2u);
    EXPECT_EQ(d.hinweise, std::vector<std::string>{"Platte ist voll - Abbruch!"});
}

// A range that names no moment or ends before it starts, a folder that does not exist and an
// empty file name: a notice names the problem, nothing is queued and the old file stays.
TEST_F(ExportLogikTest, EinAuftragOhneSinnvollenBereichOderZielSagtWasFehlt)
{
    const std::string ordner = tmp.path().toStdString();
    core::WriteLines(ordner + "/alt.asc", {"alt"});
    const std::string nichts = " - es wurde nichts exportiert";
    struct Fall {
        const char *von, *bis, *datei, *hinweis;
    } faelle[] = {
        {"020126000000", "010126000000", "alt.asc", "Das Ende 010126000000 liegt vor dem Anfang 020126000000"},
        {"999999999999", "010126000000", "alt.asc", "Der Anfang 999999999999 ist kein Zeitpunkt der Form TTMMJJhhmmss"},
        {"010126000000", "300226000000", "alt.asc", "Das Ende 300226000000 ist kein Zeitpunkt der Form TTMMJJhhmmss"},
        {"0101262500", "0201260000", "alt.asc", "Der Anfang 0101262500 ist kein Zeitpunkt der Form TTMMJJhhmmss"},
        {"01o126", "020126", "alt.asc", "Der Anfang 01o126 ist kein Zeitpunkt der Form TTMMJJhhmmss"},
        {"", "020126", "alt.asc", "Der Anfang fehlt"},
        {"010126000000", "020126000000", "gibtsnicht/a.asc", "Den Ordner {}/gibtsnicht gibt es nicht"},
        {"010126000000", "020126000000", "", "Dateiname fehlt !"},
        {"010126000000", "020126000000", ".", "Die Exportdatei . ist ein Ordner"},
    };
    for (const Fall& f : faelle) {
        for (int knopf = 0; knopf < 3; ++knopf) {
            d.hinweise.clear();
            a.text1 = f.von;
            a.text2 = f.bis;
            a.text3 = a.text10 = f.datei;
            knopf == 0 ? l.Kursexport1() : knopf == 1 ? l.Tickexport1() : l.Kursexport3();
            std::string erwartet = f.hinweis;
            if (const auto p = erwartet.find("{}"); p != std::string::npos) erwartet.replace(p, 2, ordner);
            if (erwartet != "Dateiname fehlt !") erwartet += nichts;
            EXPECT_EQ(d.hinweise, std::vector<std::string>{erwartet}) << f.hinweis << " " << knopf;
            EXPECT_EQ(l.AuftragAnzahl(), 0) << f.hinweis;
            EXPECT_TRUE(core::fs::Exists(ordner + "/alt.asc")) << f.hinweis;
        }
    }
    // The export of whole days checks its day and the range it builds before it deletes its file.
    d.hinweise.clear();
    a.text3 = "alt.asc";
    a.text6 = "999999";
    l.TagesExport(0);
    EXPECT_EQ(d.hinweise, std::vector<std::string>{"Ab Datum 999999 ist kein Tag der Form TTMMJJ" + nichts});
    a.text6 = "010126";
    a.text7 = "17-9";
    l.TagesExport(0);
    EXPECT_EQ(d.hinweise.back(), "Das Ende 0101260900 liegt vor dem Anfang 0101261700" + nichts);
    EXPECT_TRUE(core::fs::Exists(ordner + "/alt.asc"));
    EXPECT_EQ(l.DatumFest(), 0);
    // A sound job is queued and runs.
    a.text1 = "290226";  // 2026 has no 29 February: refused
    a.text2 = "010326";
    l.Kursexport1();
    EXPECT_EQ(l.AuftragAnzahl(), 0);
    a.text1 = "280226235959";
    l.Kursexport1();
    EXPECT_EQ(l.AuftragAnzahl(), 1);
    EXPECT_FALSE(core::fs::Exists(ordner + "/alt.asc"));
}

// A folder the program cannot write into and a locked export file: the notice says so at the
// button, for price and tick exports alike, nothing is queued and the old file stays.
TEST_F(ExportLogikTest, EinZielDasNichtGeschriebenWerdenKannWirdGenannt)
{
    const std::string ordner = tmp.path().toStdString();
    core::fs::MakeDir(ordner + "/zu");
    core::WriteLines(ordner + "/zu/alt.asc", {"alt"});
    core::WriteLines(ordner + "/gesperrt.asc", {"alt"});
    struct Frei {
        std::vector<std::string> p;
        ~Frei()
        {
            for (const std::string& x : p) vxtest::Schreibschutz(x, false);
        }
    } frei;
    for (const std::string& p : {ordner + "/zu", ordner + "/gesperrt.asc"}) {
        if (!vxtest::Schreibschutz(p, true)) GTEST_SKIP() << "no write protection here";
        frei.p.push_back(p);
    }
    a.text1 = "010126000000";
    a.text2 = "020126000000";
    for (const char* datei : {"zu/alt.asc", "zu/neu.asc", "gesperrt.asc"}) {
        for (int knopf = 0; knopf < 3; ++knopf) {
            SCOPED_TRACE(std::string(datei) + " " + std::to_string(knopf));
            d.hinweise.clear();
            a.text3 = a.text10 = datei;
            knopf == 0 ? l.Kursexport1() : knopf == 1 ? l.Tickexport1() : l.AlleExport(0);
            ASSERT_EQ(d.hinweise.size(), 1u);
            EXPECT_EQ(d.hinweise[0].rfind("Die Exportdatei " + std::string(datei) + " kann nicht geschrieben werden (", 0), 0u)
                << d.hinweise[0];
            EXPECT_NE(d.hinweise[0].find(") - es wurde nichts exportiert"), std::string::npos) << d.hinweise[0];
            EXPECT_EQ(l.AuftragAnzahl(), 0);
        }
    }
    EXPECT_EQ(core::ReadLines(ordner + "/zu/alt.asc"), std::vector<std::string>{"alt"});
    EXPECT_EQ(core::ReadLines(ordner + "/gesperrt.asc"), std::vector<std::string>{"alt"});
}

TEST_F(ExportLogikTest, TickdateiAstWirdTextUndAnderenAngehaengt)
{
    d.ereignis = nullptr;
    a.text10 = "ticks.ast";
    l.Tickexport1();
    a.text10 = "ticks.qvt";
    l.ex1(1);
    LeereQueue();
    ASSERT_EQ(d.aufrufe.size(), 2u);
    EXPECT_EQ(d.aufrufe[0].substr(0, 2), "T1");
    EXPECT_EQ(d.aufrufe[1].substr(0, 2), "T5");
}

TEST_F(ExportLogikTest, StopImStapelLaesstZustandStehen)
{
    d.ereignis = nullptr;
    // Stop pressed while the first job of the batch is being queued.
    d.wps[0].minuten[0] = 1;
    int n = 0;
    d.ereignis = nullptr;
    a.text3 = "x.asc";
    l.HakenNameFest(true);
    // Emulate the stop by a full queue whose waiting runs the stop button.
    d.ereignis = [&] {
        ++n;
        l.Abbruch();
    };
    for (int i = 0; i < 50; ++i) l.ex1(0);
    a.command2 = "&Stop";  // a batch loop runs: the stop button does not close the window
    const int16_t festVorher = l.DatumFest();
    l.Kursexport3();
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(a.command1Sichtbar);
    EXPECT_EQ(l.StapelTiefe(), 0);
    EXPECT_EQ(l.DatumFest(), festVorher);
    EXPECT_EQ(l.AuftragAnzahl(), 0);
    EXPECT_FALSE(a.geschlossen);
    // The next tick clears the stop.
    l.TimerTick();
    EXPECT_FALSE(l.ExportStop());
}

TEST_F(ExportLogikTest, AlleAktienUndTagessaetze)
{
    a.text6 = "010126";
    a.text7 = "2";
    l.TagesExport(0);
    EXPECT_EQ(a.text1, "0101260000");
    EXPECT_EQ(a.text2, "0301260000");
    EXPECT_EQ(l.NameFest(), 0) << "back to its check box";
    EXPECT_EQ(a.command2, "&Abbruch");
    LeereQueue();
    // Three securities, three intervals each; all into the one file Text3.
    ASSERT_EQ(d.aufrufe.size(), 9u);
    for (const auto& c : d.aufrufe) EXPECT_NE(c.find(" DDAX_A.asc "), std::string::npos) << c;
    a.text7 = "9-17";
    l.TagesExport(0);
    EXPECT_EQ(a.text1, "0101260900");
    EXPECT_EQ(a.text2, "0101261700");
    d.hinweise.clear();
    a.text3.clear();
    l.TagesExport(0);
    EXPECT_EQ(d.hinweise, std::vector<std::string>{"Dateiname fehlt !"});
    a.text3 = "a.asc";
    a.text6.clear();
    l.TagesExport(0);
    EXPECT_EQ(d.hinweise.back(), "Datum fehlt !");
}

TEST_F(ExportLogikTest, AussortierenBehaeltMeisteTicks)
{
    d.wps = {{"A1", "SAME", "o1", {}, 100}, {"B", "OTHER", "o2", {}, 5}, {"A2", "SAME", "o3", {}, 250},
             {"A3", "SAME", "o4", {}, 250}, {"C", "OTHER", "o5", {}, 5}};
    l.listefuellen();
    l.aussortieren();
    // SAME: 250 and 250 tie, the later one stays; OTHER: 5 and 5, the later (last) one stays.
    EXPECT_EQ(a.liste, (std::vector<std::string>{"4 A3 o4", "5 C o5"}));
    EXPECT_EQ(a.listIndex, 0);
    EXPECT_EQ(l.ExportWP(), 4);
}

TEST_F(ExportLogikTest, NeuesIntervallVielfacheUndReimport)
{
    a.text3 = "DAX_5.asc";
    d.wps[0].minuten[0] = 5;
    l.WaehleIntervall(1);
    a.text3 = "DAX_5.asc";
    a.text8 = "15,12;30;;0;x";
    l.NeuesIntervall(0);
    ASSERT_EQ(d.aufrufe.size(), 2u);
    EXPECT_NE(d.aufrufe[0].find("K0 wp1 iv1 SDTCVMHLBA12345 DAX_15.asc n15 []"), std::string::npos);
    EXPECT_NE(d.aufrufe[1].find("DAX_30.asc n30"), std::string::npos);
    EXPECT_EQ(a.text3, "DAX_30.asc");
    ASSERT_EQ(d.hinweise.size(), 4u);
    EXPECT_EQ(d.hinweise[0], "Das neue Intervall  12 muß ein Vielfaches des alten sein !");
    EXPECT_EQ(d.hinweise[1], "Das neue Intervall  0 muß ein Vielfaches des alten sein !");
    EXPECT_TRUE(a.frame4Aktiv);
    // Re-import: the file is read back under the import ticker and removed.
    d.aufrufe.clear();
    a.text3 = tmp.path().toStdString() + "/DAX_5.asc";
    a.text8 = "5";
    d.beimExport = [&] { core::WriteLines(tmp.path().toStdString() + "/DAX_5.asc", {"x"}); };
    l.NeuesIntervall(1);
    ASSERT_EQ(d.aufrufe.size(), 2u);
    EXPECT_NE(d.aufrufe[0].find("[DAX]"), std::string::npos);
    EXPECT_EQ(d.aufrufe[1], "I " + tmp.path().toStdString() + "/DAX_5.asc CVHLM12345BA");
    EXPECT_FALSE(core::fs::Exists(tmp.path().toStdString() + "/DAX_5.asc"));
}

TEST_F(ExportLogikTest, BereichsbalkenKlickUndZiehen)
{
    d.kapazitaet = 1000;
    d.jetzt = 103;
    d.zeiger = 3;
    l.WaehleWP(0);
    ASSERT_EQ(l.BereichBis(), 100);
    l.BalkenMaus(20, 60);
    EXPECT_EQ(l.BereichVon(), 20);
    EXPECT_EQ(l.BereichBis(), 60);
    l.BalkenMaus(60, 20);  // right to left: same range
    EXPECT_EQ(l.BereichVon(), 20);
    EXPECT_EQ(l.BereichBis(), 60);
    struct Fall {
        int32_t x, von, bis;
    } faelle[] = {{5, 5, 60}, {80, 5, 80}, {30, 30, 80}, {55, 30, 55}, {40, 40, 55}};
    for (const auto& f : faelle) {
        l.BalkenMaus(f.x, f.x);
        EXPECT_EQ(l.BereichVon(), f.von) << f.x;
        EXPECT_EQ(l.BereichBis(), f.bis) << f.x;
    }
    // Slot of position 40: ((40 + 1000 + 3 - 2) mod 1000) + 1.
    EXPECT_EQ(a.text1, "010126004200");
    EXPECT_EQ(a.text2, "010126005700");
    // Date fixed: another security keeps the range; name fixed keeps Text3.
    l.HakenDatumFest(true);
    l.HakenNameFest(true);
    a.text3 = "mein.asc";
    l.WaehleWP(1);
    EXPECT_EQ(l.BereichVon(), 40);
    EXPECT_EQ(a.text3, "mein.asc");
    EXPECT_EQ(a.text9, "FGBL");
}

TEST_F(ExportLogikTest, FelderDateiwahlHeuteUndSchliessen)
{
    a.text1 = "0101";
    l.TextVerlassen(1);
    EXPECT_EQ(a.text1, "0101000000");
    EXPECT_TRUE(a.balkenLeer);
    a.text6 = "010126";
    a.text7 = "1";
    l.TageGeaendert();
    EXPECT_EQ(a.text3, "010126_1.asc");
    l.DateiGewaehlt("/daten/ex.port/dax.asc");
    EXPECT_EQ(a.text3, "/DATEN/EX.PORT/DAX.ASC");
    EXPECT_EQ(a.text10, "/DATEN/EX.qvt");
    EXPECT_EQ(l.LetzterOrdner(), "/DATEN/EX.PORT");
    l.DateiGewaehlt("ohnepunkt");
    EXPECT_EQ(a.text10, "qvt");
    l.Heute();
    EXPECT_EQ(a.text1, "151226000000");
    EXPECT_EQ(a.text2, "151226235959");
    EXPECT_EQ(l.DatumFest(), 1);
    a.zeitformat = 2;
    a.datumsformat = 3;
    a.trenner = 1;
    a.header = 2;
    a.keineOptimierung = true;
    l.SetzeOptionen();
    EXPECT_EQ(tix::ExportDatumsformat, 3);
    l.Schliessen();
    EXPECT_EQ(tix::ExportDatumsformat, 0);
    EXPECT_EQ(tix::ExportTrennzeichen, 0);
    EXPECT_EQ(tix::ExportHeaderart, 0);
    EXPECT_EQ(tix::ExportZeitformat, 0);
    EXPECT_EQ(tix::ExportKeineOptimierung, 1);
}

TEST_F(ExportLogikTest, SetupsSpeichernLadenUndDefault)
{
    const std::string ordner = tmp.path().toStdString();
    a.text4 = "SDTC";
    a.zeitformat = 1;
    a.datumsformat = 4;
    a.trenner = 3;
    a.header = 1;
    a.keineOptimierung = true;
    l.SetupGespeichert(ordner + "/MYSET.ASS");
    EXPECT_EQ(core::ReadLines(ordner + "/MYSET.ASS"),
              (std::vector<std::string>{"\"SDTC\"", " 1", " 4", " 3", " 1", " 1"}));
    EXPECT_EQ(a.setups, (std::vector<std::string>{"DEFAULT", "MYSET.ASS"}));
    EXPECT_EQ(a.setupIndex, 1);
    l.LoadAscSetup("DEFAULT");
    EXPECT_EQ(a.text4, "SDTCVMHLBA12345");
    EXPECT_EQ(a.datumsformat, 0);
    EXPECT_FALSE(a.keineOptimierung);
    l.LoadAscSetup("mYsEt");
    EXPECT_EQ(a.feldsatz, 4);
    EXPECT_EQ(a.text4, "SDTC");
    EXPECT_EQ(a.zeitformat, 1);
    EXPECT_EQ(a.datumsformat, 4);
    EXPECT_EQ(a.trenner, 3);
    EXPECT_EQ(a.header, 1);
    EXPECT_TRUE(a.keineOptimierung);
    EXPECT_EQ(tix::ExportTrennzeichen, 3);
    // A name that does not exist leaves the options.
    l.LoadAscSetup("FEHLT");
    EXPECT_EQ(a.trenner, 3);
}

// A saved setup on each kind of damage: an index no option has reads as the first and the file is
// named once; a setup of the longest field letters is read whole without a word.
TEST_F(ExportLogikTest, SetupFilesNameEachDamageOnce)
{
    const std::string ordner = tmp.path().toStdString();
    const std::string lang(1000, 'S');
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    vxtest::PruefeLeseschaeden(ordner + "/MYSET.ASS", {
        {"valid", "\"SDTC\"\r\n 1\r\n 4\r\n 3\r\n 1\r\n 1\r\n", nullptr},
        {"the longest field letters", "\"" + lang + "\"\r\n 3\r\n 4\r\n 3\r\n 2\r\n 1\r\n", nullptr},
        {"INF", "\"SDTC\"\r\n INF\r\n 4\r\n", "Zeile 2: INF"},
        {"1e40", "\"SDTC\"\r\n 1\r\n 1e40\r\n", "Zeile 3: 1e40 ist zu groß"},
        {"a date format no option has", "\"SDTC\"\r\n 1\r\n 5\r\n 3\r\n", "Zeile 3: 5"},
        {"letters", "\"SDTC\"\r\n 1\r\n 4\r\n abc\r\n", "Zeile 4: abc"},
        {"a control character", "\"SD\x01TC\"\r\n 1\r\n", "Steuerzeichen"},
        {"cut inside a line", "\"SDTC\"\r\n 1\r\n 4\r\n 3", "gekürzt"},
        {"grown past its format", std::string(4000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [&] { l.LoadAscSetup("MYSET"); }, hinweise);
    core::fs::ReplaceFile(ordner + "/MYSET.ASS", "\"SDTC\"\r\n 1\r\n 9\r\n 3\r\n 1\r\n 1\r\n");
    tix::ResetDateiMeldungen();
    l.LoadAscSetup("MYSET");
    EXPECT_EQ(a.zeitformat, 1);
    EXPECT_EQ(a.datumsformat, 0);
    EXPECT_EQ(a.trenner, 3);
    EXPECT_TRUE(a.keineOptimierung);
    core::fs::ReplaceFile(ordner + "/MYSET.ASS", "\"" + lang + "\"\r\n 3\r\n");
    l.LoadAscSetup("MYSET");
    EXPECT_EQ(a.text4, lang);
    EXPECT_EQ(a.zeitformat, 3);
    tix::SetHinweisHook({});
}

TEST_F(ExportLogikTest, ListeErzeugenEinlesenUndEntfernen)
{
    const std::string ordner = tmp.path().toStdString();
    d.wps[1].ordner = ordner + "/BUND";  // a relative line matches the working folder
    l.ZeileEntfernen();                  // removes DAX
    EXPECT_TRUE(l.ListenTaste('C'));
    ASSERT_EQ(d.gezeigt.size(), 1u);
    auto zeilen = core::ReadLines(ordner + "/export.def");
    EXPECT_EQ(zeilen, (std::vector<std::string>{ordner + "/BUND", "X/SIE"}));
    core::WriteLines(ordner + "/export.def", {"BUND", "X/SIE", "unbekannt", "X/DAX"});
    l.ListenTaste('E');
    EXPECT_EQ(a.liste, (std::vector<std::string>{"2 BUND " + ordner + "/BUND", "3 SIEMENS X/SIE", "1 DAX X/DAX"}));
    EXPECT_EQ(a.label3, "Wertpapier: (3 von 3)");
    // A damaged list is named once; its readable lines are listed, a long list whole.
    std::string viele;
    for (int i = 0; i < 5000; ++i) viele += "X/" + std::string(200, 'o') + "\r\nX/DAX\r\n";
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    vxtest::PruefeLeseschaeden(ordner + "/export.def", {
        {"the written list", "BUND\r\nX/SIE\r\n", nullptr},
        {"ten thousand lines", viele, nullptr},
        {"a control character", "X/S\x01IE\r\nX/DAX\r\n", "Zeile 1: der Text enthält Steuerzeichen"},
        {"cut inside a line", "BUND\r\nX/S", "gekürzt"},
        {"grown past any list", std::string(9000000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [&] { l.ListenTaste('E'); }, hinweise);
    core::fs::ReplaceFile(ordner + "/export.def", "X/S\x01IE\r\nX/DAX\r\n");
    tix::ResetDateiMeldungen();
    l.ListenTaste('E');
    EXPECT_EQ(a.liste, std::vector<std::string>{"1 DAX X/DAX"});
    core::fs::ReplaceFile(ordner + "/export.def", viele);
    l.ListenTaste('E');
    EXPECT_EQ(a.liste.size(), 5000u);
    tix::SetHinweisHook({});
    core::WriteLines(ordner + "/export.def", {"BUND", "X/SIE", "unbekannt", "X/DAX"});
    l.ListenTaste('E');
    l.WaehleWP(2);
    l.ListenTaste('D');
    EXPECT_EQ(a.listIndex, 1);
    EXPECT_EQ(l.ExportWP(), 3);
    l.ListenTaste('D');
    l.ListenTaste('D');
    EXPECT_TRUE(a.liste.empty());
    EXPECT_EQ(a.listIndex, -1);
    EXPECT_FALSE(l.ListenTaste('X'));
}

TEST_F(ExportLogikTest, PackenNachStapel)
{
    const std::string ordner = tmp.path().toStdString();
    core::WriteLines(ordner + "/export.lzh", {"alt"});
    core::WriteLines(ordner + "/export.exe", {"alt"});
    // The export writes the file under another spelling than the field's.
    d.beimExport = [&] { core::WriteLines(ordner + "/A.ASC", {"x"}); };
    a.packen = true;
    a.text3 = "a.asc";
    a.text10 = "a.qvt";
    l.ex4t();
    LeereQueue();
    // The new archive is packed beside the old one; the file is named as it is spelt in the
    // program folder. A packer that made none leaves the last export as it was.
    EXPECT_EQ(d.packer, (std::vector<std::vector<std::string>>{{"a", "exportneu.lzh", "A.ASC"}}));
    EXPECT_FALSE(a.packen);
    EXPECT_EQ(core::ReadLines(ordner + "/export.lzh"), std::vector<std::string>{"alt"});
    EXPECT_EQ(core::ReadLines(ordner + "/export.exe"), std::vector<std::string>{"alt"});
    // Nothing is packed again until the box is ticked again.
    l.ex4t();
    LeereQueue();
    EXPECT_EQ(d.packer.size(), 1u);
}

// The packed archive becomes export.exe behind the shell stub; when it cannot be written the
// notice names the file.
TEST_F(ExportLogikTest, PackenMachtAusDemArchivDieSelbstentpackendeExportExe)
{
    const std::string ordner = tmp.path().toStdString();
    const std::string archiv("LZH\0\r\n\xff-lh5-", 12);
    d.beimExport = [&] { core::WriteLines(ordner + "/a.asc", {"x"}); };
    d.beimPacken = [&] { core::fs::ReplaceFile(ordner + "/exportneu.lzh", archiv); };
    a.packen = true;
    a.text3 = "a.asc";
    l.ex4t();
    LeereQueue();
    EXPECT_EQ(core::fs::ReadBytes(ordner + "/export.exe").value_or(""), tix::SelbstentpackerKopf() + archiv);
    EXPECT_EQ(core::fs::ReadBytes(ordner + "/export.lzh").value_or(""), archiv) << "the archive stays where the other steps find it";
    EXPECT_FALSE(core::fs::Exists(ordner + "/exportneu.lzh"));
    EXPECT_TRUE(d.hinweise.empty());

    // A packer that made no archive makes no export.exe, says so and keeps the last archive.
    core::fs::Remove(ordner + "/export.exe");
    d.beimPacken = nullptr;
    a.packen = true;
    l.ex4t();
    LeereQueue();
    EXPECT_FALSE(core::fs::Exists(ordner + "/export.exe"));
    EXPECT_EQ(core::fs::ReadBytes(ordner + "/export.lzh").value_or(""), archiv);
    ASSERT_EQ(d.hinweise.size(), 1u);
    EXPECT_NE(d.hinweise[0].find("EXPORT.EXE wurde nicht erstellt"), std::string::npos) << d.hinweise[0];
    d.hinweise.clear();

    // A folder in export.exe's place: the notice says it was not written.
    d.beimPacken = [&] { core::fs::ReplaceFile(ordner + "/exportneu.lzh", archiv); };
    ASSERT_TRUE(QDir(tmp.path()).mkdir("export.exe"));
    a.packen = true;
    l.ex4t();
    LeereQueue();
    ASSERT_EQ(d.hinweise.size(), 1u);
    EXPECT_EQ(d.hinweise[0].rfind("Die Datei " + ordner + "/export.exe kann nicht geschrieben werden (", 0), 0u)
        << d.hinweise[0];
}

TEST_F(ExportLogikTest, PackenDerTagessaetzeNimmtDieTickdateiMit)
{
    a.packen = true;
    a.text3 = "tage.asc";
    a.text6 = "010126";
    a.text7 = "1";
    QTemporaryDir anderswo;
    a.text10 = anderswo.path().toStdString() + "/tage.qvt";
    l.TagesExport(1);
    LeereQueue();
    // Sorting the list out chose its first entry, whose name the file field took.
    EXPECT_EQ(d.packer, (std::vector<std::vector<std::string>>{{"a", "exportneu.lzh", "DDAX_A.asc"},
                                                               {"a", "exportneu.lzh", a.text10}}));
}

// The last export is never removed before the new one exists: whatever way the packing fails
// (the packer not run, its error, no archive, a half archive left by a failed second run), the
// last export.lzh and export.exe stay byte for byte, the half archive goes, and the user is told
// once (a packer not run has told it itself); only a whole new archive replaces both.
TEST_F(ExportLogikTest, DieLetzteAusgabeBleibtBisDieNeueDaIst)
{
    const std::string ordner = tmp.path().toStdString();
    struct Fall {
        const char* was;
        int ergebnis;
        bool archiv;
        size_t hinweise;
    } faelle[] = {
        {"packer not run", -1, false, 0},
        {"packer error", 2, true, 1},
        {"no archive", 0, false, 1},
        {"a whole archive", 0, true, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        core::fs::ReplaceFile(ordner + "/export.lzh", "alt-lzh");
        core::fs::ReplaceFile(ordner + "/export.exe", "alt-exe");
        d.beimExport = [&] { core::WriteLines(ordner + "/a.asc", {"x"}); };
        d.beimPacken = [&] {
            if (f.archiv) core::fs::ReplaceFile(ordner + "/exportneu.lzh", "neu");
        };
        d.packerErgebnis = f.ergebnis;
        d.hinweise.clear();
        a.packen = true;
        a.text3 = "a.asc";
        l.ex4t();
        LeereQueue();
        EXPECT_EQ(d.hinweise.size(), f.hinweise);
        EXPECT_FALSE(core::fs::Exists(ordner + "/exportneu.lzh"));
        const bool neu = f.ergebnis == 0 && f.archiv;
        EXPECT_EQ(core::fs::ReadBytes(ordner + "/export.lzh").value_or(""), neu ? "neu" : "alt-lzh");
        EXPECT_EQ(core::fs::ReadBytes(ordner + "/export.exe").value_or(""), neu ? tix::SelbstentpackerKopf() + "neu" : "alt-exe");
    }
}

}  // namespace
