// vx_listshot [listen|info|grafik|tiefe] [seconds]: the quote list windows of twelve securities with
// quotes arriving every 300 ms (both lists flash), the security info window short and wide (with
// its small graph of 1000 invented bars for "grafik"), or
// three market-depth windows in the three layouts with their graphic fed from invented depth
// records; quits after the seconds (default 20). The securities live in a temporary program
// folder made with the test fixture's builder, for screenshots under Xvfb.
#include "charts/chart_record.h"
#include "charts/windows/chart_registration.h"
#include "charts/windows/quote_list_rows.h"
#include "core/runtime/clock.h"
#include "core/runtime/text_file.h"
#include "core/settings_globals.h"
#include "core/skins.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "intake/intake_globals.h"
#include "data/quotes/quote_row.h"
#include "mainwindow/list_grid.h"
#include "mainwindow/lists/info_window.h"
#include "mainwindow/lists/list_logic.h"
#include "mainwindow/lists/list_registration.h"
#include "mainwindow/lists/list_window.h"
#include "mainwindow/lists/mini_graph.h"
#include "core/runtime/file_system.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "mainwindow/main_form_logic.h"
#include "realtime/depth/markt_tiefe.h"
#include "realtime/market_depth.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <cmath>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <random>
#include <string>

namespace {

// Makes the test fixture usable outside a test runner: the constructor and destructor call SetUp
// and TearDown themselves, so the folder's life is that of the object in main. The using lines
// make the fixture's helpers reachable from there.
class Ordner : public vxtest::QuoteFolderTest {
public:
    Ordner() { SetUp(); }
    ~Ordner() override { TearDown(); }
    using QuoteFolderTest::folder;
    using QuoteFolderTest::NeuesWertpapier;

private:
    // Test declares this pure virtual; without an override the class could not be instantiated.
    void TestBody() override {}
};

// The fixed seed repeats the same sequence of numbers in each run, so screenshots can be compared.
std::mt19937 lsZufall(11);

// A book around mitte with sizes that wander.
formats::MTiefeSatz lsBuch(int16_t s, float mitte)
{
    std::uniform_int_distribution<int> st(1, 40);
    formats::MTiefeSatz r;
    r.Nr = s;
    r.Zeit = core::clock::Now();
    for (int j = 0; j < 10; ++j) {
        // Around 60 the bids run from 59.5 down to 55.0 and the asks from 60.5 up to 65.0, in
        // steps of 0.5.
        r.GeldKurs[static_cast<size_t>(j)] = mitte - 0.5f - 0.5f * static_cast<float>(j);
        r.BriefKurs[static_cast<size_t>(j)] = mitte + 0.5f + 0.5f * static_cast<float>(j);
        r.GeldStueck[static_cast<size_t>(j)] = 100 * st(lsZufall);
        // The third ask level has size 0, so the windows also get a level with a price but no
        // quantity.
        r.BriefStueck[static_cast<size_t>(j)] = j == 2 ? 0 : 100 * st(lsZufall);
    }
    return r;
}

}  // namespace

// Creates the securities and registers the windows' hooks, then sets up one scene by the first
// argument and lets the event loop run until the quit timer fires. A word other than listen,
// grafik or info gives the market-depth scene. Seconds that are not a number become 0 through
// atoi, which quits as soon as the loop starts.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::string art = argc > 1 ? argv[1] : "listen";
    const int sekunden = argc > 2 ? std::atoi(argv[2]) : 20;
    Ordner ordner;
    const char* namen[] = {"DAX", "BUND", "GOLD", "EUR/USD", "SIEMENS", "BASF", "BAYER", "ALLIANZ", "SAP", "BMW", "RWE", "EON"};
    for (const char* n : namen) {
        const int16_t s = ordner.NeuesWertpapier(n);
        tix::WPTabelle[static_cast<size_t>(s)].Bezeichnung = std::string(n) + " Demo";
        tix::WPTabelle[static_cast<size_t>(s)].Farbe = s % 3 == 0 ? 0x800000 : 0;
        // Last and the previous close start equal, 60 for security 1, so the day's change begins
        // at zero.
        tix::KurszeilenTabelle[static_cast<size_t>(s)].Last = 50.0f + 10.0f * s;
        tix::WPTabelle[static_cast<size_t>(s)].Vortagsclose = 50.0f + 10.0f * s;
    }
    // The hooks and tables are in place before the branches below, which open their windows at
    // once.
    tix::ZeilenTabellenAufbauen();
    tix::RegistriereChartFenster();
    tix::listen_gitter_hooks::liste_zeichnen = tix::liste_zeichnen;
    tix::RegistriereListenfenster();
    tix::RegistriereMarkttiefe();
    tix::Farbtabelle[22] = 0xFFFFFF;
    tix::Farbtabelle[57] = 0xE0FFFF;
    tix::Farbtabelle[58] = 0x80FF80;
    tix::Farbtabelle[59] = 0x8080FF;

    QTimer kurse;
    if (art == "listen") {
        core::TextWriter w(ordner.folder() + "sortu1.dat");
        for (int16_t s : {3, 1, 5, 9, 2}) w.line(tix::WPOrdner[static_cast<size_t>(s)]);
        // The file has to be committed before lies_sortu runs, and AktUserfenster is set to 1 to
        // match the number in its name.
        w.commit();
        tix::Userfenstertitel[1] = "Favoriten";
        tix::AktUserfenster = 1;
        tix::lies_sortu();
        tix::ZeigeListe(0);
        tix::Kursfenster().setGeometry(20, 40, 900, 420);
        tix::ZeigeListe(1);
        tix::Userfenster().setGeometry(20, 500, 900, 220);
        QObject::connect(&kurse, &QTimer::timeout, [] {
            std::uniform_int_distribution<int> wp(1, 12);
            std::normal_distribution<float> schritt(0.0f, 0.4f);
            // Three draws per timeout, which may hit the same security twice. A step of -0.3 from
            // 60 gives Last 59.7, Bid 59.65, Ask 59.75 and Trend -1; a step of exactly 0 counts as
            // rising.
            for (int i = 0; i < 3; ++i) {
                const int16_t s = static_cast<int16_t>(wp(lsZufall));
                tix::KurszeileSatz& z = tix::KurszeilenTabelle[static_cast<size_t>(s)];
                const float d = schritt(lsZufall);
                z.Last += d;
                z.Bid = z.Last - 0.05f;
                z.Ask = z.Last + 0.05f;
                z.GVol += 100;
                z.Trend = d < 0 ? int16_t(-1) : int16_t(1);
                // The tick time is stamped before the list is told to refresh the row.
                tix::LetzterTickMs = core::clock::TickCount();
                if (tix::intake_hooks::liste_auffrischen) tix::intake_hooks::liste_auffrischen(s, 3);
            }
        });
        kurse.start(300);
    } else if (art == "grafik") {
        // Security 1 gets a ring of 1200 bars of interval 3, filled with a walk in reading order.
        tix::IntervallSatz& iv = tix::IntervallTabelle[3][1];
        // The same 1200 must stand in the slot calculation and the modulo below, because
        // XGraph::init works out its first slot from this table entry.
        iv.Kapazitaet = 1200;
        const int32_t b = tix::SucheBar(core::clock::Date(), 3, 1);
        // The same calculation as in XGraph::init, which takes the smaller of 1000 and the
        // capacity, so the graph reads exactly the bars written here.
        const int32_t erster = tix::MinichartErsterSlot(b, 1000, 1200);
        // 1200 records of 48 bytes; the 200 slots outside the walk stay zero.
        std::string roh(1200 * 48, '\0');
        std::normal_distribution<float> schritt(0.0f, 0.6f);
        float kurs = 100;
        for (int32_t i = 0; i < 1000; ++i) {
            tix::KursSatz k;
            kurs += schritt(lsZufall);
            k.Last = kurs;
            // The fixed 0.4 plus an absolute step keeps the high above the close and the low below
            // it: at 100 the high is at least 100.4 and the low at most 99.6.
            k.High = kurs + 0.4f + std::abs(schritt(lsZufall));
            k.Low = kurs - 0.4f - std::abs(schritt(lsZufall));
            std::vector<uint8_t> satz(48);
            tix::PackKursSatz(k, satz);
            // Slots count from 1 but file offsets from 0. With erster = 205, bar 0 goes to record
            // 204, bar 995 to 1199 and bar 996 wraps to record 0.
            const int32_t slot = (erster - 1 + i) % 1200;
            roh.replace(static_cast<size_t>(slot) * 48, 48, std::string(satz.begin(), satz.end()));
        }
        // The bars must be on disk before the graph opens, as it reads them from there.
        core::fs::ReplaceFile(tix::KursDateiName(1, 3), roh);
        tix::InfoWP = 1;
        tix::ZeigeWPInfo();
        tix::WPInfo().move(40, 60);
        // Clicks come from timers because the event loop starts only at app.exec; the second one
        // falls at half the running time, after 10 of 20 seconds.
        QTimer::singleShot(500, [] { tix::WPInfo().Command10->click(); });
        QTimer::singleShot(sekunden * 500, [] { tix::WPInfo().Command8[1]->click(); });
    } else if (art == "info") {
        tix::WPTabelle[1].Zeitzonen.ZAnzahl = 2;
        tix::WPTabelle[1].TenforeTicker = "846900  ";
        tix::InfoWP = 1;
        tix::ZeigeWPInfo();
        tix::WPInfo().move(40, 60);
        // Wide after half the time.
        QTimer::singleShot(sekunden * 500, [] { tix::WPInfo().Command13->click(); });
    } else {
        // The index is sized first, since the loop writes to its entries 1 to 3.
        tix::DimensioniereFeedIndex(tix::WPAnzahl[1]);
        for (int16_t s = 1; s <= 3; ++s) {
            tix::FeedIndexWP[static_cast<size_t>(s)] = s;
            tix::BisAlias[static_cast<size_t>(s)] = s;
            tix::WPTabelle[static_cast<size_t>(s)].Optionen |= tix::kOptionMarkttiefe;
        }
        tix::mt_liste();
        // Fills a history of 60 books before the windows open. The pointer moves first and then
        // wraps to 1, so slot 0 of the ring is not written. The middle price swings between 58 and
        // 62, one full wave taking about 38 books.
        for (int i = 0; i < 60; ++i) {
            int32_t& p = tix::MTZeiger[1];
            if (++p > tix::kMTRingGroesse) p = 1;
            tix::MTRing[1][static_cast<size_t>(p)] = lsBuch(1, 60.0f + 2.0f * std::sin(i / 6.0f));
        }
        for (int16_t w = 1; w <= 3; ++w) {
            tix::MTFensterAnzahl = w;
            tix::MarktTiefeZeigen(w);
            auto* f = dynamic_cast<tix::MarktTiefe*>(tix::MTFenster[static_cast<size_t>(w)]);
            // The window number also picks the layout, entry 0 to 2, and the position: x is 10,
            // 540 and 1070.
            f->WLCombo1->setCurrentIndex(w - 1);
            f->Text2->setText(QStringLiteral("40"));
            f->Command2->click();
            f->Command3->click();
            f->move(10 + (w - 1) * 530, 30);
        }
        QObject::connect(&kurse, &QTimer::timeout, [] {
            // Static, so the wave goes on from one timeout to the next; the first live book uses
            // 61, close to the 59 that ended the history.
            static int i = 60;
            int32_t& p = tix::MTZeiger[1];
            if (++p > tix::kMTRingGroesse) p = 1;
            tix::MTRing[1][static_cast<size_t>(p)] = lsBuch(1, 60.0f + 2.0f * std::sin(++i / 6.0f));
            // New books arrive for security 1 alone, so windows showing another one are not
            // redrawn.
            for (int16_t w = 1; w <= 3; ++w)
                if (tix::MTFensterNr[static_cast<size_t>(w)] == 1) tix::mt_hooks::zeig(w);
        });
        kurse.start(300);
    }
    QTimer::singleShot(sekunden * 1000, &app, &QApplication::quit);
    const int rc = app.exec();
    // Runs while the application and the folder still exist; both are locals of main and go only
    // after the return.
    tix::ResetListWindows();
    return rc;
}
