// The demo quote server: start and load from qvdemo.dat, ticks into the buffer library, the
// hand-over of what it produced, unload; and qvhapl32 DEMO as its own process.
#include "core/testing/build_path.h"
#include "apps/feedadapter/demo_fenster.h"
#include "apps/feedadapter/demo_server.h"
#include "apps/feedadapter/hapl_band.h"
#include "apps/feedadapter/tests/hapl_test_helfer.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/mmsg.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/testing/write_faults.h"
#include "apps/feedadapter/tests/programm_fixture.h"
#include "formats/hapl_meldung.h"
#include "platform/winmsg/bus.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

namespace {

namespace hm = formats::HaplMeldung;

// Writes into the in-memory library of the adapter tests and remembers every slot it was given.
class SpeicherDemoPuffer : public hapl::DemoPuffer {
public:
    explicit SpeicherDemoPuffer(haplt::SpeicherBibliothek& lib) : lib_(lib) {}
    std::vector<std::pair<int, int>> bloecke;  // (security, slot)
    int flagGesetzt = 0;
    void putpuffer(const formats::PufferSatz& s, int16_t k) override { lib_.saetze.at(std::size_t(k)) = s; }
    void setpufferblock(const formats::PufferSatz& s, int16_t k, int16_t slot) override
    {
        bloecke.emplace_back(k, slot);
        if (slot < 1 || slot > 5) return;  // the real library has five slots; the test asserts on bloecke
        lib_.schnapp.at(std::size_t(k)).at(std::size_t(slot)) = s;
    }
    void putflag(int16_t wert, int16_t n) override
    {
        if (n == 1 && wert == 1) ++flagGesetzt;
    }

private:
    haplt::SpeicherBibliothek& lib_;
};

class DemoServerTest : public haplt::AdapterTest {
protected:
    SpeicherDemoPuffer puffer{lib};
    hapl::DemoServer demo{adapter, prot, puffer};
    std::vector<double> folge{0.5};
    std::size_t pos = 0;

    void SetUp() override
    {
        haplt::AdapterTest::SetUp();
        demo.zufall = [this] { return folge[pos++ % folge.size()]; };
    }
    void starte(const std::string& zeile, int16_t wpAnzahl)
    {
        adapter.kommandozeile = zeile;
        adapter.WpAnzahl = wpAnzahl;
        demo.laden();
    }
    static void schreibe(const std::string& name, const std::string& text)
    {
        std::ofstream(name, std::ios::binary) << text;
    }
};

TEST_F(DemoServerTest, StartWithoutFileCreatesItAndLoadsQuotesIntoTheLibrary)
{
    folge = {0.25, 0.75};
    starte("DEMO 5", 12);
    EXPECT_EQ(adapter.WpAnzahl, 5);
    EXPECT_EQ(demo.anzahl(), 5);
    EXPECT_EQ(demo.DemoLaeuft, 1);
    EXPECT_EQ(demo.command1, "STOP");
    EXPECT_EQ(adapter.Tickerliste.size(), 6u);
    EXPECT_EQ(adapter.Puffersaetze.size(), 6u);
    EXPECT_TRUE(core::fs::IsFile("qvdemo.dat")) << "the file stays until its replacement is complete";
    for (int k = 1; k <= 5; ++k) {
        const auto& r = lib.saetze[std::size_t(k)];
        EXPECT_FLOAT_EQ(r.Letzter, 1000.0f);
        EXPECT_FLOAT_EQ(demo.Demoschritt[std::size_t(k)], 1.0f);
        EXPECT_FLOAT_EQ(r.Volumen, 0.0f);
        EXPECT_FLOAT_EQ(r.Geld, 999.75f);
        EXPECT_FLOAT_EQ(r.Brief, 1000.75f);
        EXPECT_FLOAT_EQ(r.Geldgroesse, 5.0f);
        EXPECT_FLOAT_EQ(r.Briefgroesse, 5.0f);
        EXPECT_EQ(r.AenderungB, 3);
    }
    EXPECT_FLOAT_EQ(lib.saetze[6].Letzter, 0.0f);
    EXPECT_EQ(puffer.flagGesetzt, 5);
    // Pressed again it stops; the next start reads the file again.
    demo.startStop();
    EXPECT_EQ(demo.DemoLaeuft, 0);
    EXPECT_EQ(demo.command1, "START");
}

TEST_F(DemoServerTest, SecurityCountFromTheCommandLine)
{
    struct Fall {
        const char* zeile;
        int16_t wp;
        int16_t erwartet;
    };
    const Fall faelle[] = {
        {"DEMO 50", 12, 12}, {"DEMO", 12, 20}, {"demo 7", 0, 7}, {"DEMO 3", 0, 3},
        {"DEMO 3000", 0, 3000}, {"DEMO 99999", 0, int16_t(formats::kMaxWertpapiere)},  // never more than the library holds
        {"xxx4", 0, 4},           // without the word: from the fourth character on
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeile);
        core::fs::Remove("qvdemo.dat");  // the count applies to a demo without its file
        hapl::DemoServer d(adapter, prot, puffer);
        d.zufall = [] { return 0.5; };
        adapter.kommandozeile = f.zeile;
        adapter.WpAnzahl = f.wp;
        d.laden();
        EXPECT_EQ(adapter.WpAnzahl, f.erwartet);
        EXPECT_EQ(d.anzahl(), f.erwartet);
    }
}

TEST_F(DemoServerTest, ExistingFileGivesPricesAndStepsAndBadValuesBecomeZero)
{
    schreibe("qvdemo.dat", "3\r\n250.5\r\n2\r\n17, 4 x\r\n 9\r\n");
    starte("DEMO 8", 0);
    EXPECT_EQ(adapter.WpAnzahl, 3);
    EXPECT_FLOAT_EQ(demo.Demopuffer[1].Letzter, 250.5f);
    EXPECT_FLOAT_EQ(demo.Demoschritt[1], 2.0f);
    EXPECT_FLOAT_EQ(demo.Demopuffer[2].Letzter, 17.0f);
    EXPECT_FLOAT_EQ(demo.Demoschritt[2], 4.0f);
    EXPECT_FLOAT_EQ(demo.Demopuffer[3].Letzter, 0.0f);  // "x"
    EXPECT_FLOAT_EQ(demo.Demoschritt[3], 9.0f);
    EXPECT_TRUE(core::fs::IsFile("qvdemo.dat"));
}

// A price or step no price can be (INF, 1e40, NaN) reads as 0 like a text without a number, and
// the file is named once with the first of them; a valid file says nothing.
TEST_F(DemoServerTest, APriceOrStepNoPriceCanBeReadsAsZeroAndTheFileIsNamed)
{
    struct Fall {
        const char* inhalt;
        const char* befund;  // nullptr: no notice
    };
    const Fall faelle[] = {
        {"2\r\n250.5\r\n2\r\n17\r\n4\r\n", nullptr},
        {"2\r\nINF\r\n2\r\n17\r\n4\r\n", "Zahl 2: INF"},
        {"2\r\n250.5\r\n1e40\r\n17\r\nnan\r\n", "Zahl 3: 1e40 ist zu groß"},
        {"2\r\n250.5\r\n2\r\n-1e39\r\n4\r\n", "Zahl 4: -1e39 ist zu klein"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.inhalt);
        std::vector<std::string> hinweise;
        tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
        tix::ResetDateiMeldungen();
        schreibe("qvdemo.dat", f.inhalt);
        demo.einlesen();
        tix::SetHinweisHook(nullptr);
        for (int16_t k = 1; k <= 2; ++k) {
            EXPECT_TRUE(std::isfinite(demo.Demopuffer[std::size_t(k)].Letzter));
            EXPECT_LE(std::fabs(demo.Demoschritt[std::size_t(k)]), 1e9f);
        }
        if (f.befund == nullptr) {
            EXPECT_TRUE(hinweise.empty()) << hinweise.front();
            EXPECT_FLOAT_EQ(demo.Demopuffer[1].Letzter, 250.5f);
        } else {
            ASSERT_EQ(hinweise.size(), 1u);
            EXPECT_NE(hinweise.front().find("qvdemo.dat (Demokurse) ist beschädigt"), std::string::npos) << hinweise.front();
            EXPECT_NE(hinweise.front().find(f.befund), std::string::npos) << hinweise.front();
        }
    }
}

TEST_F(DemoServerTest, TickProducesNothingUntilActive)
{
    starte("DEMO 2", 0);
    const auto vorher = lib.saetze[1];
    demo.tick();
    EXPECT_TRUE(puffer.bloecke.empty());
    EXPECT_FLOAT_EQ(lib.saetze[1].Letzter, vorher.Letzter);
    EXPECT_EQ(lib.saetze[1].AenderungB, 0) << "the hand-over after the tick took the loaded record";
}

// The demo marks what it stores as changed, as a feed does, so the ticker tape shows its
// opening prices at once and every moved price after that.
TEST_F(DemoServerTest, DemoQuotesFillTheTickerTape)
{
    starte("DEMO 2", 0);
    lib.wpz = 2;
    hapl::Tickerband band(adapter);
    band.laden();
    adapter.Tickerliste = {"", "AAA", "BBB"};
    ASSERT_TRUE(band.sammeln());
    EXPECT_NE(band.band.find("AAA 1000"), std::string::npos);
    EXPECT_NE(band.band.find("BBB 1000"), std::string::npos);
    EXPECT_FALSE(band.sammeln()) << "nothing moved since";
    folge = {0.9};
    demo.aktiv = true;
    demo.tick();
    ASSERT_TRUE(band.sammeln());
    EXPECT_EQ(band.band.rfind(std::string(1, '\0') + char(hapl::kBandSteigend) + "BBB", 0), 0u) << "newest first";
}

// A folder of thousands of securities: every one of them gets its quotes.
TEST_F(DemoServerTest, EverySecurityOfALargeDemoFileTicks)
{
    constexpr int16_t n = 3000;
    std::string datei = std::to_string(n) + "\r\n";
    for (int k = 1; k <= n; ++k) datei += std::to_string(100 + k) + "\r\n1\r\n";
    schreibe("qvdemo.dat", datei);
    starte("DEMO", n);
    ASSERT_EQ(adapter.WpAnzahl, n);
    ASSERT_EQ(demo.anzahl(), n);
    EXPECT_FLOAT_EQ(lib.saetze[std::size_t(n)].Letzter, float(100 + n));
    demo.aktiv = true;
    demo.text2 = "1";
    demo.tick();
    std::set<int> getickt;
    for (const auto& b : puffer.bloecke) getickt.insert(b.first);
    EXPECT_EQ(getickt.size(), std::size_t(n));
    EXPECT_EQ(*getickt.rbegin(), n);
    EXPECT_FLOAT_EQ(lib.saetze[std::size_t(n)].Volumen, float(n));
}

TEST_F(DemoServerTest, TrendBoundsThePriceStep)
{
    struct Fall {
        int16_t trend;
        double r;
        float erwartet;
    };
    // Step width 1: (r - c) / 100 with c = 0.5, 0.8, 0.2.
    const Fall faelle[] = {{0, 0.0, -0.005f}, {0, 0.999999, 0.005f}, {1, 0.0, -0.008f},
                           {1, 0.999999, 0.002f}, {2, 0.0, -0.002f}, {2, 0.999999, 0.008f}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.trend << " " << f.r);
        core::fs::Remove("qvdemo.dat");
        hapl::DemoServer d(adapter, prot, puffer);
        d.zufall = [] { return 0.5; };
        adapter.kommandozeile = "DEMO 1";
        adapter.WpAnzahl = 0;
        d.laden();
        d.aktiv = true;
        d.Trendmodus = f.trend;
        d.zufall = [r = f.r] { return r; };
        d.tick();
        EXPECT_NEAR(d.Demopuffer[1].Letzter - 1000.0f, f.erwartet, 0.0001f);
        EXPECT_NEAR(lib.saetze[1].Letzter - 1000.0f, f.erwartet, 0.0001f);
    }
}

TEST_F(DemoServerTest, TickStoresAtMostFiveSnapshotSlotsAndHandsThemOver)
{
    starte("DEMO 3", 0);
    demo.aktiv = true;
    for (const char* text2 : {"15", "7", "5"}) {
        SCOPED_TRACE(text2);
        demo.text2 = text2;
        puffer.bloecke.clear();
        weg.kopien.clear();
        demo.tick();
        ASSERT_EQ(puffer.bloecke.size(), 15u);  // 3 securities x 5 slots
        for (const auto& [k, slot] : puffer.bloecke) {
            EXPECT_GE(k, 1);
            EXPECT_LE(k, 3);
            EXPECT_GE(slot, 1);
            EXPECT_LE(slot, 5);
        }
        // The tick's hand-over sends the first due security's five snapshots as one run.
        ASSERT_FALSE(weg.kopien.empty());
        const auto& c = weg.kopien.back();
        EXPECT_EQ(c.wParam, hm::KopieKurse);
        EXPECT_GE(c.dwData, hm::KopieDatenKursBasis + 1);
        const auto run = satzlauf(c.bytes);
        ASSERT_EQ(c.bytes.size(), 5u * 48u);
        for (std::size_t j = 0; j < run.size(); ++j) {
            EXPECT_EQ(run[j].Schnappschuesse, int16_t(j + 1));
            EXPECT_EQ(run[j].AenderungB, 2);
        }
        // Volume grows by the security number at each snapshot.
        const int k = int(c.dwData - hm::KopieDatenKursBasis);
        EXPECT_FLOAT_EQ(run[4].Volumen - run[0].Volumen, float(4 * k));
    }
    puffer.bloecke.clear();
    demo.text2 = "1";
    demo.tick();
    ASSERT_EQ(puffer.bloecke.size(), 3u);
    for (const auto& b : puffer.bloecke) EXPECT_EQ(b.second, 1);
}

TEST_F(DemoServerTest, RandomOrderMovesOneSecurityAndStaysInsideTheDemoRecords)
{
    starte("DEMO 4", 0);
    adapter.WpAnzahl = 9;  // the feed start may raise the count above the demo's records
    demo.aktiv = true;
    demo.text2 = "1";
    demo.ZufallsFolge = 1;
    folge = {0.99};
    demo.tick();
    ASSERT_EQ(puffer.bloecke.size(), 1u);
    EXPECT_EQ(puffer.bloecke[0].first, 4);
    demo.ZufallsFolge = 0;
    puffer.bloecke.clear();
    demo.tick();
    EXPECT_EQ(puffer.bloecke.size(), 4u);
    for (const auto& z : prot.zeilen()) EXPECT_EQ(z.rfind("F:Demo", 0), std::string::npos) << z;
}

TEST_F(DemoServerTest, NewFileDuringRunIsReloadedAndMinimisedPrintsNothing)
{
    folge = {0.9};
    starte("DEMO 2", 0);
    demo.aktiv = true;
    demo.text2 = "1";
    demo.tick();
    EXPECT_EQ(demo.picture1.size(), 2u);
    EXPECT_NE(demo.Demopuffer[1].Letzter, 1000.0f);

    schreibe("qvdemo.dat", "2\r\n50\r\n1\r\n60\r\n1\r\n");
    puffer.bloecke.clear();
    demo.tick();
    EXPECT_TRUE(puffer.bloecke.empty()) << "the reloading tick ends after the load";
    EXPECT_FLOAT_EQ(demo.Demopuffer[1].Letzter, 50.0f);
    EXPECT_FLOAT_EQ(demo.Demopuffer[2].Letzter, 60.0f);
    EXPECT_TRUE(core::fs::IsFile("qvdemo.dat"));

    demo.fensterNormal = [] { return false; };
    demo.tick();
    EXPECT_EQ(puffer.bloecke.size(), 2u);
    EXPECT_EQ(demo.picture1.size(), 2u) << "a minimised window keeps the old lines";
}

// At full speed the demo ticks every millisecond; its window paints the values at most every
// 100 ms, and what it shows at the end is the last tick's.
TEST_F(DemoServerTest, WindowAtFullSpeedPaintsAtMostEveryHundredMilliseconds)
{
    adapter.kommandozeile = "DEMO 3";
    adapter.WpAnzahl = 3;
    hapl::DemoFenster fenster(adapter, prot, puffer);
    fenster.starten();
    auto* bild = dynamic_cast<hapl::DemoBild*>(fenster.findChild<QWidget*>("Picture1"));
    ASSERT_NE(bild, nullptr);
    // Paints that show other values than the paint before.
    int gezeichnet = 0;
    struct Zaehler : QObject {
        hapl::DemoBild* bild;
        int& n;
        std::vector<QString> zuletzt;
        Zaehler(hapl::DemoBild* b, int& z) : bild(b), n(z) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() != QEvent::Paint) return false;
            auto jetzt = bild->sichtbareZeilen();
            if (jetzt != zuletzt) ++n;
            zuletzt = std::move(jetzt);
            return false;
        }
    } zaehler(bild, gezeichnet);
    // The paints of the window's first showing are not the demo's.
    QElapsedTimer gezeigt;
    gezeigt.start();
    while (gezeigt.elapsed() < 100) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    bild->installEventFilter(&zaehler);
    fenster.server.aktiv = true;
    fenster.server.intervallGeaendert("1");
    int ticks = 0;
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 450) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ticks = int(fenster.server.Demopuffer[1].Volumen);
    }
    fenster.server.aktiv = false;
    // The pause is over: the last tick's values are painted.
    uhr.start();
    while (uhr.elapsed() < 150) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_GT(ticks, 20) << "the demo ticked at full speed";
    EXPECT_GE(gezeichnet, 2);
    // 600 ms allow seven paints.
    EXPECT_LE(gezeichnet, 7) << ticks << " ticks";
    bild->removeEventFilter(&zaehler);
    const std::vector<QString> zeilen = bild->sichtbareZeilen();
    ASSERT_EQ(zeilen.size(), 3u);
    // A line is printed before the tick's further four snapshots add their volume.
    for (int k = 1; k <= 3; ++k) {
        const auto& r = fenster.server.Demopuffer[std::size_t(k)];
        EXPECT_EQ(zeilen[std::size_t(k - 1)].toStdString(), core::Str(r.Letzter) + core::Str(r.Volumen - float(4 * k))) << k;
    }
    fenster.entladen();
}

// A tick of many securities prints a line for each; the box shows those that fit, from the
// first, and the lines below its edge are not made.
// The two typed fields: a number the guard refuses is named once it is entered, the value in
// force stays for the timer and the tick, and the field shows it again.
TEST_F(DemoServerTest, ATypedNumberTheGuardRefusesKeepsTheValueInForce)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) {
        hinweise.push_back(t);
        // The notice is modal: close it as the user would.
        QTimer::singleShot(0, [] {
            if (tix::MMsg* m = tix::MMsgFenster()) m->Command1->click();
        });
    });
    adapter.kommandozeile = "DEMO 3";
    adapter.WpAnzahl = 3;
    hapl::DemoFenster fenster(adapter, prot, puffer);
    auto* text1 = fenster.findChild<QLineEdit*>("Text1");
    auto* text2 = fenster.findChild<QLineEdit*>("Text2");
    ASSERT_NE(text1, nullptr);
    ASSERT_NE(text2, nullptr);
    const struct {
        const char* text;
        int32_t intervall, jeTick;
        const char* genannt;  // the field named, nullptr when taken
    } faelle[] = {
        {"250", 250, 250, nullptr},
        {"1e40", 250, 250, "zu groß"},
        {"-1e40", 250, 250, "zu klein"},
        {"abc", 250, 250, "keine Zahl"},
        {"99999999999", 250, 250, "zu groß"},
        {"1,5", 1, 1, nullptr},
        {"0", 1, 0, nullptr},  // a timer keeps at least 1 ms
        {"7.9", 7, 7, nullptr},
    };
    for (const auto& f : faelle) {
        for (QLineEdit* feld : {text1, text2}) {
            hinweise.clear();
            feld->setText(QString::fromUtf8(f.text));
            emit feld->editingFinished();
            const bool erstes = feld == text1;
            const std::string name = erstes ? "Intervall [ms]" : "Schnappschüsse je Takt";
            const int32_t inKraft = erstes ? fenster.server.intervall() : fenster.server.jeTick();
            EXPECT_EQ(inKraft, erstes ? f.intervall : f.jeTick) << name << " " << f.text;
            if (!f.genannt) {
                EXPECT_TRUE(hinweise.empty()) << name << " " << f.text;
                continue;
            }
            ASSERT_EQ(hinweise.size(), 1u) << name << " " << f.text;
            EXPECT_NE(hinweise[0].find(name), std::string::npos) << hinweise[0];
            EXPECT_NE(hinweise[0].find(f.genannt), std::string::npos) << hinweise[0];
            EXPECT_EQ(feld->text().toStdString(), std::to_string(inKraft)) << name << " " << f.text;
        }
    }
    tix::SetHinweisHook(nullptr);
}

TEST_F(DemoServerTest, ThePictureShowsTheLinesThatFitFromTheFirst)
{
    std::string datei = "1000\r\n";
    for (int k = 1; k <= 1000; ++k) datei += std::to_string(100 + k) + "\r\n1\r\n";
    schreibe("qvdemo.dat", datei);
    adapter.kommandozeile = "DEMO 1000";
    adapter.WpAnzahl = 1000;
    hapl::DemoFenster fenster(adapter, prot, puffer);
    fenster.starten();
    fenster.resize(fenster.width(), 300);
    auto* bild = dynamic_cast<hapl::DemoBild*>(fenster.findChild<QWidget*>("Picture1"));
    ASSERT_NE(bild, nullptr);
    fenster.server.text2 = "1";
    fenster.server.aktiv = true;
    fenster.server.intervallGeaendert("1");
    QElapsedTimer uhr;
    uhr.start();
    while (fenster.server.Demopuffer[1].Volumen < 3 && uhr.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    fenster.server.aktiv = false;
    ASSERT_EQ(fenster.server.picture1.size(), 1000u);
    uhr.start();
    while (uhr.elapsed() < 150) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const std::vector<QString> zeilen = bild->sichtbareZeilen();
    const int passen = (bild->height() - 8) / bild->fontMetrics().lineSpacing();
    ASSERT_GT(passen, 0);
    EXPECT_EQ(int(zeilen.size()), passen);
    for (std::size_t k = 1; k <= zeilen.size(); ++k) {
        const auto& r = fenster.server.Demopuffer[k];
        EXPECT_EQ(zeilen[k - 1].toStdString(), core::Str(r.Letzter) + core::Str(r.Volumen)) << k;
    }
    fenster.entladen();
}

TEST_F(DemoServerTest, UnloadWritesPricesReachedAndNextStartContinues)
{
    folge = {0.9};
    starte("DEMO 2", 0);
    demo.aktiv = true;
    demo.tick();
    const float p1 = demo.Demopuffer[1].Letzter, p2 = demo.Demopuffer[2].Letzter;
    bool gestoppt = false;
    demo.timerStoppen = [&] { gestoppt = true; };
    EXPECT_TRUE(demo.entladen());
    EXPECT_TRUE(gestoppt);
    EXPECT_FALSE(demo.entladen()) << "unloaded once";
    ASSERT_TRUE(core::fs::IsFile("qvdemo.dat"));

    hapl::DemoServer weiter(adapter, prot, puffer);
    weiter.zufall = [] { return 0.5; };
    adapter.WpAnzahl = 0;
    weiter.laden();
    EXPECT_EQ(weiter.anzahl(), 2);
    EXPECT_NEAR(weiter.Demopuffer[1].Letzter, p1, 0.001f);
    EXPECT_NEAR(weiter.Demopuffer[2].Letzter, p2, 0.001f);
    EXPECT_FLOAT_EQ(weiter.Demoschritt[2], 1.0f);
}

// The prices of qvdemo.dat are the demo's only memory between runs: a replacement that cannot
// be written (a full disk) leaves the file as it was, with a protocol line, and the file the demo
// read stays all the run (the kept file is no new one for the ticks).
TEST_F(DemoServerTest, AFullDiskAtTheUnloadKeepsTheFileItRead)
{
    const std::string start = "2\r\n50\r\n1\r\n60\r\n1\r\n";
    schreibe("qvdemo.dat", start);
    folge = {0.9};
    starte("DEMO 2", 0);
    demo.aktiv = true;
    demo.text2 = "1";
    demo.tick();
    puffer.bloecke.clear();
    demo.tick();
    EXPECT_EQ(puffer.bloecke.size(), 2u) << "the kept file is not loaded again";
    EXPECT_NE(demo.Demopuffer[1].Letzter, 50.0f);
    {
        vxtest::VolleDisk voll;
        EXPECT_TRUE(demo.entladen());
    }
    EXPECT_EQ(readFile("qvdemo.dat"), start);
    bool gemeldet = false;
    for (const auto& z : prot.zeilen()) gemeldet = gemeldet || z.rfind("F:Demo ", 0) == 0;
    EXPECT_TRUE(gemeldet);
}

TEST_F(DemoServerTest, AFullDiskWithoutTheFileStartsOnTheDefaultPrices)
{
    {
        vxtest::VolleDisk voll;
        starte("DEMO 3", 0);
    }
    EXPECT_EQ(demo.anzahl(), 3);
    EXPECT_EQ(demo.DemoLaeuft, 1);
    EXPECT_FLOAT_EQ(demo.Demopuffer[3].Letzter, 1000.0f);
    EXPECT_FLOAT_EQ(lib.saetze[3].Letzter, 1000.0f);
    EXPECT_FALSE(core::fs::IsFile("qvdemo.dat"));
    bool gemeldet = false;
    for (const auto& z : prot.zeilen()) gemeldet = gemeldet || z.rfind("F:Demo Datenträger voll", 0) == 0;
    EXPECT_TRUE(gemeldet);
}

// ---- qvhapl32 DEMO as its own process ----

using DemoHauptfenster = haplt::TestHauptfenster;

class DemoProgrammTest : public haplt::ProgrammTest {
protected:
    // The ticker list as the main program writes it: 26-byte records, the count in record 1.
    void tickerliste(const std::vector<std::string>& ticker)
    {
        std::string b(26, ' ');
        const std::string n = std::to_string(ticker.size());
        b.replace(0, n.size(), n);
        for (std::size_t i = 0; i < ticker.size(); ++i) {
            std::string s(26, ' ');
            const std::string key = "DE000" + ticker[i];
            s.replace(0, key.size(), key);
            s.replace(18, ticker[i].size(), ticker[i]);
            b += s;
        }
        std::ofstream(ordner + "/qvx3_32.dat", std::ios::binary) << b;
    }
};

TEST_F(DemoProgrammTest, DemoFeedServesTheTickerListSecuritiesAndEndsOnShutdown)
{
    tickerliste({"AAA", "BBB", "CCC"});
    platform::winmsg::Bus bus(ordner + "/bus");
    ASSERT_TRUE(bus.available()) << bus.error();
    DemoHauptfenster haupt;
    const auto h = bus.registerWindow("VELTRAX/32", "tixmain", &haupt);
    ASSERT_NE(h, 0u);

    starte({"DEMO", "3"}, QString::fromStdString(vx::ImBuild(QVX3_32_ORDNER)));
    ASSERT_TRUE(warteBis([&] { return haupt.hat(hm::WM_QVHAPL_QUITTUNG); }, 10000));
    const auto adapter = bus.findExact(hm::kAdapterCaption);
    ASSERT_NE(adapter, 0u);

    // As the main program: one request, and a new one after each quote message taken.
    std::set<uint32_t> gesehen;
    std::size_t genommen = 0;
    ASSERT_TRUE(bus.post(adapter, h, hm::WM_QVREQUEST, 0, 0));
    for (int runde = 0; runde < 3; ++runde) {
        ASSERT_TRUE(warteBis([&] { return haupt.kopien.size() > genommen; }, 5000)) << "run " << runde;
        const auto c = haupt.kopien[genommen++];
        EXPECT_EQ(c.from, adapter);
        EXPECT_EQ(c.wParam, hm::KopieKurse);
        ASSERT_GE(c.dwData, hm::KopieDatenKursBasis + 1);
        ASSERT_LE(c.dwData, hm::KopieDatenKursBasis + 3);
        gesehen.insert(c.dwData);
        ASSERT_FALSE(c.bytes.empty());
        ASSERT_EQ(c.bytes.size() % 48, 0u);
        ASSERT_LE(c.bytes.size(), 10u * 48u);
        for (std::size_t o = 0; o < c.bytes.size(); o += 48) {
            const auto r = formats::UnpackPufferSatz(
                std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(c.bytes.data()) + o, 48));
            EXPECT_FLOAT_EQ(r.Letzter, 1000.0f);
            EXPECT_GT(r.Geld, 999.0f);
            EXPECT_LE(r.Geld, 1000.0f);
            EXPECT_GE(r.Brief, 1000.0f);
            EXPECT_LT(r.Brief, 1001.0f);
            EXPECT_FLOAT_EQ(r.Geldgroesse, 5.0f);
            EXPECT_FLOAT_EQ(r.Briefgroesse, 5.0f);
            EXPECT_EQ(r.Schnappschuesse, 0);
        }
        ASSERT_TRUE(bus.post(adapter, h, hm::WM_QVREQUEST, 0, 0));
    }
    EXPECT_EQ(gesehen.size(), 3u) << "each security of the list once";

    EXPECT_TRUE(bus.send(adapter, h, hm::WM_QVSHUTDOWN, 0, 0, 5000).ok);
    ASSERT_TRUE(warteBis([&] { return prozess.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(prozess.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(prozess.exitCode(), 0);
    // The unload wrote the prices back for the next run.
    std::ifstream datei(ordner + "/qvdemo.dat");
    int n = 0;
    double preis = 0, schritt = 0;
    ASSERT_TRUE(datei >> n >> preis >> schritt);
    EXPECT_EQ(n, 3);
    EXPECT_DOUBLE_EQ(preis, 1000.0);
    EXPECT_DOUBLE_EQ(schritt, 1.0);
    bus.unregisterWindow(h);
}

}  // namespace
