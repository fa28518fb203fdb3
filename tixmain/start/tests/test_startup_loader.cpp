/*
 * Runs the loading at program start (HolBoot) and the check of the ring files (TickZeigerPruefung)
 * on files laid out in a test folder, then reads back the global tables, the log and the files.
 * Notices and prompts pass through hooks into vectors of the fixture, so the tests can count and
 * compare them. The pointer searches are also run alone on rings made of functions. Helpers build
 * sound rings, which the later tests cut, lengthen or fill with junk. Ring slots and records count
 * from 1, vectors and byte offsets from 0.
 */
#include "alarms/grafik_tabelle.h"
#include "alarms/message_file.h"
#include "alarms/registration.h"
#include "core/damaged_files.h"
#include "core/system_dat.h"
#include "tixmain/start/startup_loader.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <array>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <random>

#include "core/boxes.h"
#include "core/input_boxes.h"
#include "core/program_finder.h"
#include "core/settings_globals.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "core/runtime/record_file.h"
#include "core/runtime/text_file.h"
#include "tixmain/start/pointer_check.h"
#include "core/status_label.h"
#include "data/quotes/pane_split.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/server_exchange.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "feeds/transfer/trans_anfragen.h"
#include "feeds/transfer/trans_boersen.h"
#include "mainwindow/short_timers.h"
#include "platform/winmsg/bus.h"

namespace {

// The hooks set in SetUp capture this fixture and write into its members, so TearDown has to take
// them out before the object goes. The tables and switches the tests change are process-wide and
// would otherwise reach the next test.
class StartupLoaderTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::SetzeProgrammordner();
        tix::ResetSortierung();
        tix::ResetLimits();
        tix::ServerModus = 0;
        // The answer is read when the question is put, not when the hook is set, so a test can
        // fill antwort after SetUp. What was asked is kept as prompt, a bar and the title.
        tix::SetEingabeHook([this](const std::string& prompt, const std::string& titel, const std::string&) {
            fragen.push_back(prompt + "|" + titel);
            return antwort;
        });
        tix::SetHinweisHook([this](const std::string& t) {
            hinweise.push_back(t);
            // A zero timer fires only once an event loop runs. A modal box that opens after this
            // hook returns is therefore closed from inside its own loop, where it would otherwise
            // wait for a user. When no box is open the timer finds no widget and does nothing.
            QTimer::singleShot(0, qApp, [] {
                if (QWidget* w = QApplication::activeModalWidget()) w->close();
            });
        });
    }
    void TearDown() override
    {
        // Some tests point this at a label on their own stack, which is gone by the time TearDown
        // runs. Clearing it keeps later code from writing to a dead label.
        tix::L_Uhrzeit = nullptr;
        tix::ServerModus = 0;
        tix::SetEingabeHook({});
        tix::SetHinweisHook({});
        tix::ResetSortierung();
        tix::ResetLimits();
        QuoteFolderTest::TearDown();
    }
    // folder() ends in a separator, since the tests append names to it directly. This drops that
    // last character for the comparisons that join with "/", such as pfad() + "/DAX".
    std::string pfad() const { return folder().substr(0, folder().size() - 1); }
    // A security folder with its rings and master record, as a previous run left it; the
    // tables are emptied again afterwards.
    void gespeichert(const std::string& name, int32_t tickZeiger = 0)
    {
        // 6000 slots leave room for a pointer at 5000 with newer ticks behind it and an older rest
        // before the end of the ring.
        vxtest::Geometrie g;
        g.tickKapazitaet = 6000;
        const int16_t wp = NeuesWertpapier(name, g);
        tix::DimensioniereLimits(tix::WPAnzahl[1]);
        tix::WPTabelle[static_cast<std::size_t>(wp)].TickZeiger = tickZeiger;
        tix::WPTabelle[static_cast<std::size_t>(wp)].Ticker = name + "T";
        tix::schreib_ordner(wp);
        const std::string ordner = tix::WPOrdner[static_cast<std::size_t>(wp)];
        vxtest::ResetQuoteStorage();
        (void)ordner;
    }
    // Compares everything after the first nine characters of a log line, so a text that is just
    // part of a longer line does not count. Lines of nine characters or fewer are passed over
    // before substr is called.
    bool geloggt(const std::string& text) const
    {
        for (const std::string& z : logLines())
            if (z.size() > 9 && z.substr(9) == text) return true;
        return false;
    }
    std::vector<std::string> fragen;
    std::vector<std::string> hinweise;
    std::string antwort;
};

TEST_F(StartupLoaderTest, ScanTakesFoldersWithBarsOrExternInCapitalsAndSkipsOwnFolders)
{
    writeFile("Dax/kurs1.rel", "");
    writeFile("Wav/kurs1.rel", "");
    writeFile("system/kurs1.rel", "");
    writeFile("userdata/extern.dat", "");
    writeFile("Ext/extern.dat", "");
    writeFile("Beide/kurs1.rel", "");
    writeFile("Beide/extern.dat", "");
    writeFile("Leer/stamm33.dat", "");
    writeFile("weiter/Unter/kurs1.rel", "");
    // The last path does not exist; it adds nothing and does not stop the search. The folder
    // weiter lies under the first path too, but holds neither file itself, so it shows up only
    // through its subfolder when it is searched as a path of its own.
    const std::vector<std::string> o = tix::SucheWertpapierOrdner({pfad(), folder() + "weiter", folder() + "fehlt"});
    EXPECT_EQ(o, (std::vector<std::string>{pfad() + "/BEIDE", pfad() + "/DAX", pfad() + "/EXT", folder() + "weiter/UNTER"}));
}

TEST_F(StartupLoaderTest, LoadsEveryFolderOfTheSearchPathsAndCorrectsALaggingTickPointer)
{
    // The two folders are saved out of alphabetical order and in different case, so the order
    // checked below cannot come from the order in which they were made.
    gespeichert("Dax", 5000);
    gespeichert("bund");
    writeFile("extra/Gold/kurs1.rel", "");
    // The stored path ends in a backslash, yet the folder is expected as extra/GOLD with one
    // separator between the parts.
    writeFile("suchpfad.dat", folder() + "extra\\\r\n");
    writeFile("system.dat", "0\r\n");
    // Ticks up to slot 5012 are as new as the stored newest tick; the ring's older rest follows.
    {
        core::RecordFile f(folder() + "Dax/trades.re2", tix::kTickSatzBytes);
        std::array<uint8_t, tix::kTickSatzBytes> rec{};
        for (int32_t slot = 1; slot <= 6000; ++slot) {
            tix::TickSatz t;
            // Three levels of time: slots 1 to 4999 hold 45356.3, slots 5000 to 5012 hold 45356.4
            // and slots 5013 to 6000 hold 45355.0. From the stored pointer 5000 the search may
            // walk over equal times up to 5012 and must stop there, as 5013 is older.
            t.Datum = slot <= 5012 ? 45356.4 + (slot >= 5000 ? 0.0 : -0.1) : 45355.0;
            tix::PackTickSatz(t, rec);
            f.write(slot, rec);
        }
    }
    QLabel uhr;
    tix::L_Uhrzeit = &uhr;

    tix::HolBoot();

    EXPECT_EQ(tix::WPAnzahl[0], 3);
    // The reserve is 100 on top of the 3 securities found. The table has one element more, because
    // entries count from 1 and index 0 is not a security. The status text holds three characters
    // for each security found, 3 times 3, without the reserve.
    EXPECT_EQ(tix::WPAnzahl[1], 103);
    EXPECT_EQ(tix::WPTabelle.size(), 104u);
    EXPECT_EQ(tix::ClientStatusText, std::string(9, '\0'));
    // The folder listing gives the names in alphabetical order, whatever their case.
    EXPECT_EQ(tix::WPOrdner[1], pfad() + "/BUND");
    EXPECT_EQ(tix::WPOrdner[2], pfad() + "/DAX");
    EXPECT_EQ(tix::WPOrdner[3], folder() + "extra/GOLD");
    EXPECT_EQ(tix::WPTicker[1], "bundT");
    EXPECT_EQ(tix::WPTicker[2], "DaxT");
    EXPECT_EQ(tix::WPTabelle[2].Art, 1);
    EXPECT_EQ(tix::WPTabelle[2].TickZeiger, 5012);
    EXPECT_TRUE(geloggt("TP Korr- 5000> 5012"));
    EXPECT_EQ(tix::AnzeigeText(&uhr), "T:OK");
    EXPECT_EQ(tix::ErsterStart, 0);
}

TEST_F(StartupLoaderTest, WithoutSystemDatNoSecurityIsLoaded)
{
    // The folder is complete, so the count of 0 below comes from the missing system.dat and not
    // from an empty search.
    gespeichert("Dax");
    tix::HolBoot();
    EXPECT_EQ(tix::WPAnzahl[0], 0);
    EXPECT_EQ(tix::WPAnzahl[1], 100);
    EXPECT_EQ(tix::WPTabelle.size(), 101u);
    EXPECT_EQ(tix::WPTabelle[1].Ticker, "");
    EXPECT_EQ(tix::ErsterStart, -1);
}

// A first start reads no screen setup: the charts still split their height into panes (price
// pane above, indicator panes below) instead of giving each pane the whole window.
TEST_F(StartupLoaderTest, AFirstStartSplitsTheChartsIntoPanes)
{
    // Cleared first, so that the heights checked below can come only from HolBoot and not from an
    // earlier test.
    tix::ResetYSkalen();
    tix::HolBoot();
    ASSERT_EQ(tix::ErsterStart, -1);
    // Row r of the table describes a chart of r + 1 panes, so index 1 is the chart of two panes:
    // 70 percent for the price, then 30 percent starting where the first one ends.
    const auto& zwei = tix::YSkalen[1];
    EXPECT_EQ(zwei[0].Oben, 0.0f);
    EXPECT_EQ(zwei[0].Hoehe, 70.0f);
    EXPECT_EQ(zwei[1].Oben, 70.0f);
    EXPECT_EQ(zwei[1].Hoehe, 30.0f);
    for (std::size_t r = 0; r < 10; ++r) {
        float summe = 0;
        for (std::size_t p = 0; p <= r; ++p) summe += tix::YSkalen[r][p].Hoehe;
        // The floats are compared exactly. Heights that leave a rounding rest, so that the panes
        // do not quite fill the window, fail here.
        EXPECT_EQ(summe, 100.0f) << r + 1 << " panes";
    }
    tix::ResetYSkalen();
}

TEST_F(StartupLoaderTest, TablesReachTheCountPlusTheReserve)
{
    // 150 folders are more than the reserve of 100, so a table sized by a fixed number would show.
    // The tables grow to 150 + 100 entries plus index 0, that is 251, while the status text
    // follows the found count alone: 3 times 150 is 450.
    for (int i = 0; i < 150; ++i) writeFile("W" + std::to_string(i) + "/kurs1.rel", "");
    writeFile("system.dat", "0\r\n");
    tix::HolBoot();
    EXPECT_EQ(tix::WPAnzahl[0], 150);
    EXPECT_EQ(tix::WPAnzahl[1], 250);
    EXPECT_EQ(tix::WPOrdner.size(), 251u);
    EXPECT_EQ(tix::LimitTabelle.size(), 251u);
    EXPECT_EQ(tix::IntervallTabelle[3].size(), 251u);
    EXPECT_EQ(tix::ClientStatusText.size(), 450u);
}

TEST_F(StartupLoaderTest, SortFileOrdersTheFolders)
{
    writeFile("A/kurs1.rel", "");
    writeFile("B/kurs1.rel", "");
    // Names B only. B moves to the front and A, which the file does not mention, is still loaded
    // after it; alphabetical order would have given A first.
    writeFile("sort.dat", core::PathToStored(pfad() + "/B") + "\r\n");
    writeFile("system.dat", "0\r\n");
    tix::HolBoot();
    EXPECT_TRUE(geloggt("Sortnames"));
    EXPECT_EQ(tix::WPOrdner[1], pfad() + "/B");
    EXPECT_EQ(tix::WPOrdner[2], pfad() + "/A");
}

TEST_F(StartupLoaderTest, ClientAsksForTheSearchPathOnceAndKeepsIt)
{
    writeFile("server/X/kurs1.rel", "");
    writeFile("system.dat", "0\r\n");
    // In this mode an absent suchpfad.dat leads to the prompt. The answer has no separator at its
    // end, as the prompt asks, and is stored and used in just that form.
    tix::ServerModus = 2;
    antwort = folder() + "server";
    tix::HolBoot();
    EXPECT_EQ(fragen, (std::vector<std::string>{"Suchpfad (ohne \\ am Ende)|C:\\ZENT"}));
    EXPECT_EQ(readFile("suchpfad.dat"), antwort + "\r\n");
    EXPECT_EQ(tix::ServerOrdner, antwort);
    EXPECT_EQ(tix::WPOrdner[1], antwort + "/X");

    fragen.clear();
    // With the global emptied, the second run can get the folder only from suchpfad.dat. The hook
    // would still give the same answer, so it is the empty list of questions that shows the file
    // was used.
    tix::ServerOrdner.clear();
    tix::HolBoot();
    EXPECT_TRUE(fragen.empty());
    EXPECT_EQ(tix::ServerOrdner, antwort);
}

TEST_F(StartupLoaderTest, StagesAreLoggedWithTheirTimeWhenLoggingToDisk)
{
    writeFile("system.dat", "0\r\n");
    // Logging is started before HolBoot and stopped before the file is read, so the first and the
    // last stage both fall inside the logged stretch.
    tix::LogAufDisk = -1;
    tix::LogStarten();
    tix::HolBoot();
    tix::LogStoppen();
    std::vector<std::string> stufen;
    // A stage line is its name with the time directly behind it, so "vor dims10:00:00" yields "vor
    // dims". Lines that do not end in that time are other log entries and are dropped, and so is a
    // line that is nothing but a time.
    for (const std::string& z : core::ReadLines(folder() + "Tix32.Log"))
        if (z.size() > 8 && z.substr(z.size() - 8) == "10:00:00") stufen.push_back(z.substr(0, z.size() - 8));
    // The whole list is compared in order. A stage that is added, dropped, renamed or moved in
    // HolBoot has to be changed here as well.
    const std::vector<std::string> erwartet = {
        "vor dims", "nach dims", "statt sort", "1", "vor redim", "vor ladetools", "system.dat",
        // The update search writes its own two lines with the time.
        "Suche Update", "Ende Suche Update", "TK Init",
        "Ende Holchartsetnames", "Holqvboot", "HolYBereiche", "LoadMessages", "LoadMuster", "Ge_lesen", "HolFaxTexte",
        "HolDrucker", "PrinterLoadFont", "LoadAlarmTabelle", "SmsLesen", "LadeMakros", "Init Markttiefe", "Init VUDI",
        "Ende Hol_boot"};
    EXPECT_EQ(stufen, erwartet);
}

TEST_F(StartupLoaderTest, MessagesAndDrawingObjectsAreLoadedAndSavedWithTheSettings)
{
    writeFile("system.dat", "0\r\n");
    writeFile("messages2.dat", "\"Guten Morgen\"\r\n");
    writeFile("grafik.dat", " 1 \r\nBASF\r\n 2 \r\n 45356.5\r\n 100\r\n 45357\r\n 101\r\n\"Trend\"\r\n 0 \r\n 1 \r\n");
    tix::HolBoot();
    ASSERT_EQ(tix::MessageAnzahl, 1);
    EXPECT_EQ(tix::MessageListe[1], "Guten Morgen");
    ASSERT_EQ(tix::GeAnzahl, 1);
    EXPECT_EQ(tix::GrafikTabelle[1].Text, "Trend");
    // Has to come before SchreibSystemDat: with the drawings registered, saving the settings also
    // writes grafik.dat, where the changed text is looked for. The changes are made after loading,
    // so the old file contents cannot pass the check.
    tix::RegistriereGrafikobjekte();
    tix::GrafikTabelle[1].Text = "Trend neu";
    tix::MessageAnhaengen("zweite");
    tix::SchreibSystemDat();
    EXPECT_NE(readFile("grafik.dat").find("\"Trend neu\""), std::string::npos);
    EXPECT_EQ(readFile("messages2.dat"), "\"Guten Morgen\"\r\n\"zweite\"\r\n");
    // The fixture's TearDown does not clear these. A registration left behind would make a later
    // test that saves its settings write drawings too.
    tix::ResetSystemDatHooks();
    tix::ResetGrafikTabelle();
    tix::ResetMessageListe();
}

TEST_F(StartupLoaderTest, FailingStageAfterTheSettingsIsLoggedOnlyWithTheSecondErrorSwitch)
{
    writeFile("system.dat", "0\r\n");
    // Creating this file makes Lorbis.bak a folder with something in it, and a file cannot be
    // renamed onto such a folder.
    writeFile("Lorbis.bak/voll", "");  // the map table cannot take its backup name
    for (int16_t schalter : {0, 1}) {
        SCOPED_TRACE(schalter);
        // Written anew in each pass so that both start from the same table, whatever the pass
        // before did to it. The log is cleared next for the same reason, as its lines are counted
        // below.
        writeFile("LorBis.Tab", "FDAX=AA:DAX\r\n");
        tix::ResetProtokoll();
        tix::ProtokollAn = 1;
        core::FehlerZeigen2 = schalter;
        tix::HolBoot();
        core::FehlerZeigen2 = 0;
        int zeilen = 0;
        for (const std::string& z : logLines())
            if (z.size() > 9 && z.compare(9, 8, "HolBoot ") == 0) ++zeilen;
        // The switch value doubles as the expected count: no HolBoot line with 0, exactly one with
        // 1.
        EXPECT_EQ(zeilen, schalter);
        // This line is expected in both passes, so with the switch at 0 the stage is known to have
        // run and only its error stays out of the log.
        EXPECT_TRUE(geloggt("LorBis Abgleich Geändert: 0"));
    }
}

// Times of a ring: offsets 1..lag after p are as new as slot p, the rest older.
struct ZeigerRing {
    int32_t p, c, lag;
    // The slots asked for, in order. The tests check the path of the search with it and not just
    // its result, so the ring must be passed by reference; a copy would collect the reads and be
    // lost.
    std::vector<int32_t> gelesen;
    double operator()(int32_t slot)
    {
        gelesen.push_back(slot);
        if (slot == p) return 100.0;
        // Distance forward from p, wrapped at the end of the ring: slot 150 with p 1900 and c 2000
        // gives 250. Adding c keeps the left side of the remainder from going negative, and the
        // wider type keeps the sum from overflowing.
        const int32_t offset = static_cast<int32_t>((static_cast<int64_t>(slot) - p + c) % c);
        // Slots within the lag rise by a billionth each, so they are newer than slot p by very
        // little, while the older ones drop clearly to 50.
        return offset >= 1 && offset <= lag ? 100.0 + offset * 1e-9 : 50.0;
    }
};

TEST_F(StartupLoaderTest, PointerSearchPassesCoarseThenFine)
{
    {
        ZeigerRing r{1900, 2000, 250, {}};
        EXPECT_EQ(tix::TickZeigerSuche(r.p, r.c, std::ref(r)), 150);  // 250 further, wrapped
        // After the pointer and its neighbour the search goes by 100: offsets 101, 201 and 301 are
        // slots 1, 101 and 201. Offset 301 lies beyond the lag of 250 and is older, so the search
        // goes back to offset 201 and reads one by one. Offset 251, slot 151, is the first older
        // one, which makes 150 the answer.
        std::vector<int32_t> erwartet = {1900, 1901, 1, 101, 201};
        for (int32_t k = 201; k <= 251; ++k) erwartet.push_back(static_cast<int32_t>((1900 + k - 1) % 2000) + 1);
        EXPECT_EQ(r.gelesen, erwartet);
    }
    {
        ZeigerRing r{1, 400000, 123456, {}};
        EXPECT_EQ(tix::TickZeigerSuche(r.p, r.c, std::ref(r)), 123457);
        // Runs of equal steps are folded into one entry, so the list shows the passes and not each
        // read. Starting at the third read leaves out the first step, from the pointer to its
        // neighbour.
        std::vector<int32_t> schritte;
        for (std::size_t i = 2; i < r.gelesen.size(); ++i) {
            const int32_t d = r.gelesen[i] - r.gelesen[i - 1];
            if (schritte.empty() || schritte.back() != d) schritte.push_back(d);
        }
        // 1000 up to offset 124001, back to 123001 by 100, back to 123401 by 1.
        EXPECT_EQ(schritte, (std::vector<int32_t>{1000, -1000, 100, -100, 1}));
    }
    {
        ZeigerRing r{10, 2000, 0, {}};  // no lag: two reads
        EXPECT_EQ(tix::TickZeigerSuche(r.p, r.c, std::ref(r)), 10);
        // Slot 10 and slot 11 are enough: the neighbour is already older. The usual case of a
        // pointer that is right therefore costs two reads, however large the ring.
        EXPECT_EQ(r.gelesen.size(), 2u);
    }
    // An empty slot after p (time 0) is older; equal times count as newer.
    auto zeiten = [](std::vector<double> t) {
        // The inner lambda holds its own copy of the times, so it stays valid after the outer call
        // has returned. Slot 1 is element 0.
        return [t](int32_t slot) { return t[static_cast<std::size_t>(slot - 1)]; };
    };
    EXPECT_EQ(tix::TickZeigerSuche(2, 4, zeiten({9, 9, 0, 0})), 2);
    // Slot 4 is earlier than slot 3 by 0.5e-8 and still counts as just as new, so the comparison
    // has a small tolerance. The search then wraps to slot 1, which is clearly older, and stays at
    // 4.
    EXPECT_EQ(tix::TickZeigerSuche(2, 4, zeiten({1, 9, 9, 9 - 0.5e-8})), 4);
    // The coarse pass steps over the end of the ring; the stretch before the end is searched too.
    {
        // The older slots are 1952 to 2000, only 49 of them. A step of 100 goes from offset 1901
        // to offset 2001, which is slot 2 again and new, so the coarse pass alone would never meet
        // an older tick.
        ZeigerRing r{1, 2000, 1950, {}};
        EXPECT_EQ(tix::TickZeigerSuche(r.p, r.c, std::ref(r)), 1951);
    }
    // No older tick anywhere: the pointer stays.
    EXPECT_EQ(tix::TickZeigerSuche(3, 5, [](int32_t) { return 7.0; }), 3);
}

// A ring written on and on, as the intake writes it: tick j (from 1) lands in slot
// (j - 1) mod c + 1 and ticks come in runs of equal times. The master record kept the pointer of
// tick `gespeichert`; `danach` ticks followed before the program was killed.
struct LaufRing {
    // c is the number of slots, lauf how many ticks in a row share one time. The expected pointer
    // follows from slot(letzter()) alone, so no ring has to be stored, however many times it is
    // written round.
    int32_t c, lauf;
    int64_t gespeichert, danach;
    int32_t slot(int64_t j) const { return static_cast<int32_t>((j - 1) % c) + 1; }
    int64_t letzter() const { return gespeichert + danach; }
    double operator()(int32_t s) const
    {
        // The newest tick in slot s; slots never written are empty.
        int64_t j = letzter() - ((static_cast<int64_t>(slot(letzter())) - s + c) % c);
        // With c 2000 and 950 ticks written, slot 951 works out as tick 950 - 1999 = -1049, which
        // never was, so the slot is empty. With 2500 ticks written the same formula gives slot 501
        // the tick 501, the oldest one still held.
        if (j < 1) return 0.0;
        // The division is done in integers: with lauf 5, ticks 1 to 5 share one time and tick 6 is
        // one second later. The search has to go on to the last tick of such a run.
        return 45000.0 + static_cast<double>((j - 1) / lauf) / 86400.0;
    }
};

TEST_F(StartupLoaderTest, PointerSearchFindsTheNewestTickWhateverTheLagBehindTheRing)
{
    const int32_t c = 2000;
    for (const int32_t lauf : {1, 5}) {
        // The stored pointer is tried both in a ring not yet full, after 700 ticks, and in one
        // written round five times, after 10300 ticks, where no slot is empty and the older ticks
        // follow directly.
        for (const int64_t vorher : {int64_t{700}, int64_t{5 * c + 300}}) {
            // The lags lie close to the edges of the search: just below and above its step of 100,
            // and around the capacity. A lag of 2000 brings the newest tick back to the stored
            // slot, 2001 puts it one slot further, and larger lags go round more than once.
            for (const int64_t lag : {int64_t{0}, int64_t{1}, int64_t{4}, int64_t{99}, int64_t{100}, int64_t{101},
                                      int64_t{250}, int64_t{c - 101}, int64_t{c - 100}, int64_t{c - 5},
                                      int64_t{c - 4}, int64_t{c - 3}, int64_t{c - 2}, int64_t{c - 1}, int64_t{c},
                                      int64_t{c + 1}, int64_t{2 * c - 1}, int64_t{3 * c + 7}}) {
                const LaufRing r{c, lauf, vorher, lag};
                SCOPED_TRACE("run " + std::to_string(lauf) + ", stored after " + std::to_string(vorher) +
                             " ticks, lag " + std::to_string(lag));
                EXPECT_EQ(tix::TickZeigerSuche(r.slot(vorher), c, r), r.slot(r.letzter()));
            }
        }
    }
}

TEST_F(StartupLoaderTest, PointerStoredAsZeroFindsTheNewestOfTheTicksWrittenFromSlotOne)
{
    // Ring times by slot (capacity = the table's length).
    struct Fall {
        const char* was;
        std::vector<double> zeiten;
        int32_t erwartet;
    };
    // The answer is the last slot before the time drops, an empty slot counting as 0. {20, 21, 12,
    // 13, 14} drops after slot 2, four equal times and an empty slot give 4, and in the full ring
    // the drop comes only on going back to slot 1, so 5 is right. An empty ring keeps 0, so its
    // first tick can go to slot 1.
    const std::vector<Fall> faelle = {
        {"empty ring", {0, 0, 0, 0, 0}, 0},
        {"one tick", {10, 0, 0, 0, 0}, 1},
        {"first ticks, not yet around", {10, 11, 12, 0, 0}, 3},
        {"ticks of equal time", {10, 10, 10, 10, 0}, 4},
        {"written around the end once", {20, 21, 12, 13, 14}, 2},
        {"filled exactly to the last slot", {10, 11, 12, 13, 14}, 5},
        {"ring of one slot", {10}, 1},
    };
    for (const Fall& f : faelle) {
        const auto zeit = [&](int32_t slot) { return f.zeiten[static_cast<std::size_t>(slot - 1)]; };
        EXPECT_EQ(tix::TickZeigerOhneZeiger(static_cast<int32_t>(f.zeiten.size()), zeit), f.erwartet) << f.was;
    }
}

// Ticks 1..n of a ring file, one second apart, the rest of the file empty.
void schreibTicks(const std::string& datei, int32_t n, int32_t saetze)
{
    std::string bytes(static_cast<std::size_t>(saetze) * tix::kTickSatzBytes, '\0');
    for (int32_t slot = 1; slot <= n; ++slot) {
        // The price is 100 plus the slot number, so it is above 100 throughout. The tests write
        // their next tick at 99 and can tell it from the ones stored here.
        tix::TickSatz t{100.0f + static_cast<float>(slot), 1.0f, 45356.4 + slot / 86400.0};
        tix::PackTickSatz(t, std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()) +
                                                    static_cast<std::size_t>(slot - 1) * tix::kTickSatzBytes,
                                                tix::kTickSatzBytes));
    }
    core::fs::ReplaceFile(datei, bytes);
}

TEST_F(StartupLoaderTest, AfterACrashInTheFirstSessionTheNextTickFollowsTheStoredOnes)
{
    vxtest::Geometrie g;
    g.tickKapazitaet = 2000;
    const int16_t wp = NeuesWertpapier("NEU", g);
    // Pointer 0 in the master record, 250 ticks written before the program was killed.
    schreibTicks(tix::TickDateiName(wp), 250, 2000);
    const std::string vorher = readFile("NEU/trades.re2");
    tix::TickZeigerPruefung();
    EXPECT_EQ(tix::WPTabelle[static_cast<std::size_t>(wp)].TickZeiger, 250);
    EXPECT_TRUE(geloggt("TP Korr- 0> 250"));

    // The time is later than that of tick 250, which lies 250 seconds after 45356.4. The tick has
    // to land in slot 251; with the pointer still at 0 it would have gone to slot 1.
    tix::schreib_trade2(wp, tix::TickSatz{99.0f, 1.0f, 45356.5});
    const std::string nachher = readFile("NEU/trades.re2");
    // The first 250 records are compared byte for byte, which catches an overwritten tick as well
    // as one that was packed again in another form.
    EXPECT_EQ(nachher.substr(0, 250 * tix::kTickSatzBytes), vorher.substr(0, 250 * tix::kTickSatzBytes))
        << "a stored tick was overwritten";
    std::array<uint8_t, tix::kTickSatzBytes> rec{};
    core::RecordFile(tix::TickDateiName(wp), tix::kTickSatzBytes, core::RecordFile::Mode::Read).read(251, rec);
    EXPECT_EQ(tix::UnpackTickSatz(rec).Kurs, 99.0f);
}

TEST_F(StartupLoaderTest, ACapacityBeyondTheFileIsCutToItsRecords)
{
    vxtest::Geometrie g;
    const int16_t wp = NeuesWertpapier("GROSS", g);
    // A reference into the table: no security may be added while it is in use, since the table
    // could then move.
    tix::WPSatz& s = tix::WPTabelle[static_cast<std::size_t>(wp)];
    // 20000 records, 12000 of them written; the master record claims the largest capacity.
    schreibTicks(tix::TickDateiName(wp), 12000, 20000);
    struct Fall {
        int32_t zeiger, erwartet;
    };
    // A pointer far beyond the file, one that lags by 1000 ticks and one that was never stored all
    // have to end at the newest tick, 12000. The capacity is set again in each pass because the
    // check before it has cut it to 20000, and it is the largest 32-bit value, so sums of slot and
    // capacity would not fit that type.
    for (const Fall f : {Fall{2147483646, 12000}, Fall{11000, 12000}, Fall{0, 12000}}) {
        s.TickKapazitaet = 2147483647;
        s.TickZeiger = f.zeiger;
        tix::TickZeigerPruefung();
        EXPECT_EQ(s.TickKapazitaet, 20000) << f.zeiger;
        EXPECT_EQ(s.TickZeiger, f.erwartet) << f.zeiger;
        EXPECT_TRUE(geloggt("TP Kap- 2147483647> 20000")) << f.zeiger;
    }
    // Named once in this run, with what it holds.
    ASSERT_EQ(hinweise.size(), 1u);
    // rfind with position 0 tries the start of the text alone, so a result of 0 means that the
    // notice begins with these words. The later tests use the same form.
    EXPECT_EQ(hinweise[0].rfind("Die Tickdatei " + tix::TickDateiName(wp) + " des Wertpapiers GROSS ist gekürzt: sie hält nur 20000 der", 0), 0u)
        << hinweise[0];
    // A capacity the file holds is left as it is.
    s.TickKapazitaet = 15000;
    s.TickZeiger = 12000;
    // Counted before the check, so that an extra log line would show. The file holds 20000 records
    // for a capacity of 15000; whole records beyond the capacity are no reason for a correction.
    const std::size_t zeilen = logLines().size();
    tix::TickZeigerPruefung();
    EXPECT_EQ(s.TickKapazitaet, 15000);
    EXPECT_EQ(s.TickZeiger, 12000);
    EXPECT_EQ(logLines().size(), zeilen);
}

TEST_F(StartupLoaderTest, ARingFileShorterThanOneRecordIsNamedAndTheCheckGoesOn)
{
    // Each ring file cut to a few bytes: the start names it with the records it still holds and
    // goes on with the next ring and the next security.
    struct Datei {
        const char* name;
        int16_t intervall;  // 0: the tick ring
    };
    const Datei dateien[] = {{"kurs1.rel", 1}, {"kurs2.rel", 2}, {"kurs3.rel", 3}, {"trades.re2", 0}};
    int nr = 0;
    for (const Datei& d : dateien) {
        // The sizes lie around whole records. A tick takes 16 bytes, so 1, 5 and 15 bytes hold
        // none, 17 and 30 hold one and 47 hold two. A bar takes 48 bytes, so for the bar files no
        // size here holds a whole record.
        for (const std::size_t bytes : {1, 5, 15, 17, 30, 47}) {
            const std::string wo = d.name + std::string(" ") + std::to_string(bytes) + " bytes";
            vxtest::Geometrie g;
            const std::string name = "KURZ" + std::to_string(++nr);
            const int16_t wp = NeuesWertpapier(name, g);
            // Added after the damaged security, so the check comes to it later. Its pointer of 0
            // with 5 ticks in the file can become 5 only if the damage before it did not end the
            // check.
            const int16_t danach = NeuesWertpapier(name + "B", g);
            tix::WPTabelle[static_cast<std::size_t>(wp)].TickZeiger = 3;
            schreibTicks(tix::TickDateiName(danach), 5, 1000);
            tix::WPTabelle[static_cast<std::size_t>(danach)].TickZeiger = 0;
            const std::string datei = d.intervall == 0 ? tix::TickDateiName(wp) : tix::KursDateiName(wp, d.intervall);
            const std::size_t satz = d.intervall == 0 ? tix::kTickSatzBytes : tix::kKursSatzBytes;
            core::fs::ReplaceFile(datei, std::string(bytes, '\x7f'));
            hinweise.clear();
            tix::TickZeigerPruefung();
            // core::Str puts a blank in front of a number that is not negative, which is why "nur"
            // has none behind it. The division drops the part of a record: 30 bytes of ticks are
            // announced as 1.
            const std::string erwartet = std::string(d.intervall == 0 ? "Die Tickdatei " : "Die Kursdatei ") + datei +
                                         " des Wertpapiers " + name + " ist gekürzt: sie hält nur" +
                                         core::Str(static_cast<int32_t>(bytes / satz)) + " der";
            ASSERT_FALSE(hinweise.empty()) << wo;
            EXPECT_EQ(hinweise[0].rfind(erwartet, 0), 0u) << wo << ": " << hinweise[0];
            // The bytes found are kept aside, the ring holds no part of a record, and the next
            // security is still looked at.
            EXPECT_EQ(core::fs::ReadBytes(datei + ".verworfen").value_or("-"), std::string(bytes, '\x7f')) << wo;
            // Dividing and multiplying again rounds down to whole records: 47 bytes of the tick
            // ring shrink to 32, and 47 bytes of a bar ring to 0.
            EXPECT_EQ(core::fs::FileSize(datei), static_cast<int64_t>(bytes / satz * satz)) << wo;
            EXPECT_EQ(tix::WPTabelle[static_cast<std::size_t>(danach)].TickZeiger, 5) << wo;
            core::fs::Remove(datei);
        }
    }
}

// A ring file gone, or longer than its capacity by a record and a part of one (which no writer
// leaves), is named at the start: the one gone with its quotes, the longer one kept aside whole
// while the ring keeps its capacity's records. A ring at its capacity, or past it by whole
// records, is read without a word.
TEST_F(StartupLoaderTest, ARingFileGoneOrLongerByAPartRecordIsNamed)
{
    struct Datei {
        const char* name;
        int16_t intervall;  // 0: the tick ring
    };
    enum class Schaden { keiner, fehlt, satzUndSieben, ganzerSatz };
    struct Fall {
        const char* was;
        Schaden schaden;
        const char* befund;  // nullptr: no notice
    };
    const Fall faelle[] = {
        {"whole", Schaden::keiner, nullptr},
        {"gone", Schaden::fehlt, " fehlt: ihre Kurse sind verloren, der Ring beginnt leer."},
        {"a record and 7 bytes longer", Schaden::satzUndSieben, " Bytes länger als ihre Kapazität und endet in einem halben Satz; sie ist als "},
        {"a whole record longer", Schaden::ganzerSatz, nullptr},
    };
    int nr = 0;
    for (const Datei& d : {Datei{"kurs2.rel", 2}, Datei{"trades.re2", 0}, Datei{"kurs1.rel", 1}}) {
        for (const Fall& f : faelle) {
            const std::string wo = d.name + std::string(": ") + f.was;
            vxtest::Geometrie g;
            const std::string name = "RING" + std::to_string(++nr);
            const int16_t wp = NeuesWertpapier(name, g);
            tix::WPTabelle[static_cast<std::size_t>(wp)].TickZeiger = 0;
            const std::string datei = d.intervall == 0 ? tix::TickDateiName(wp) : tix::KursDateiName(wp, d.intervall);
            const std::size_t satz = d.intervall == 0 ? tix::kTickSatzBytes : tix::kKursSatzBytes;
            // The ring as it was made for the new security is the sound state. The damaged
            // contents are derived from it and it is put back after the case.
            const std::string ring = core::fs::ReadBytes(datei).value_or("-");
            std::string inhalt = ring;
            // A whole record and 7 bytes more: 23 bytes for ticks, 55 for bars. The surplus is
            // then more than a torn last record and still no whole number of records.
            if (f.schaden == Schaden::satzUndSieben) inhalt += std::string(satz + 7, '\x5a');
            if (f.schaden == Schaden::ganzerSatz) inhalt += std::string(satz, '\0');
            if (f.schaden == Schaden::fehlt) core::fs::Remove(datei);
            else core::fs::ReplaceFile(datei, inhalt);
            hinweise.clear();
            // A damaged file is named once in a run. Without this reset an empty list could mean
            // that the finding had been announced before, and not that there was none.
            tix::ResetDateiMeldungen();
            tix::TickZeigerPruefung();
            // Each case alone: the ring whole again for the next, which looks at every security.
            const auto danach = [&] {
                core::fs::ReplaceFile(datei, ring);
                core::fs::Remove(datei + ".verworfen");
            };
            if (!f.befund) {
                EXPECT_EQ(hinweise, std::vector<std::string>{}) << wo;
                // Not being named is not enough: the file must also be unchanged, with the
                // additional record still at its end.
                EXPECT_EQ(core::fs::ReadBytes(datei).value_or("-"), inhalt) << wo;
                danach();
                continue;
            }
            ASSERT_EQ(hinweise.size(), 1u) << wo;
            EXPECT_EQ(hinweise[0].rfind(std::string(d.intervall == 0 ? "Die Tickdatei " : "Die Kursdatei ") + datei + " des Wertpapiers " + name, 0), 0u)
                << wo << ": " << hinweise[0];
            EXPECT_NE(hinweise[0].find(f.befund), std::string::npos) << wo << ": " << hinweise[0];
            if (f.schaden == Schaden::satzUndSieben) {
                EXPECT_EQ(core::fs::ReadBytes(datei + ".verworfen").value_or("-"), inhalt) << wo;
                EXPECT_EQ(core::fs::ReadBytes(datei).value_or("-"), ring) << wo;
            }
            danach();
        }
    }
}

// Ring files as the tests below damage them: records packed into bytes, and a tick ring that
// went round, its newest tick in record zeiger, a second between ticks.
std::string tickBytes(const std::vector<tix::TickSatz>& ticks)
{
    // The text starts as zeros and each record is packed at its index times the record size, so
    // the result can be compared with a file byte for byte or cut at any place.
    std::string b(ticks.size() * tix::kTickSatzBytes, '\0');
    for (std::size_t i = 0; i < ticks.size(); ++i)
        tix::PackTickSatz(ticks[i], std::span<uint8_t>(reinterpret_cast<uint8_t*>(b.data()) + i * tix::kTickSatzBytes, tix::kTickSatzBytes));
    return b;
}

std::string barBytes(const std::vector<tix::KursSatz>& bars)
{
    std::string b(bars.size() * tix::kKursSatzBytes, '\0');
    for (std::size_t i = 0; i < bars.size(); ++i)
        tix::PackKursSatz(bars[i], std::span<uint8_t>(reinterpret_cast<uint8_t*>(b.data()) + i * tix::kKursSatzBytes, tix::kKursSatzBytes));
    return b;
}

std::vector<tix::TickSatz> gerundeterRing(int32_t kapazitaet, int32_t zeiger)
{
    std::vector<tix::TickSatz> r(static_cast<std::size_t>(kapazitaet));
    for (int32_t satz = 1; satz <= kapazitaet; ++satz) {
        // Age in ticks, 0 for the newest. With a capacity of 1000 and zeiger 300, record 300 has
        // age 0, record 1 has 299, record 1000 has 300 and record 301, the next to be overwritten,
        // has 999. With zeiger equal to the capacity the ages simply fall from the first record to
        // the last.
        const int32_t alter = satz <= zeiger ? zeiger - satz : zeiger + kapazitaet - satz;
        // The prices run from 100 to 112.25 and repeat every 50 records, so neighbours stay close
        // together and nothing in the ring looks impossible.
        r[static_cast<std::size_t>(satz - 1)] = {100.0f + static_cast<float>(satz % 50) * 0.25f, 100.0f, 45356.7 - alter / 86400.0};
    }
    return r;
}

std::vector<tix::KursSatz> volleBalken(int32_t kapazitaet)
{
    std::vector<tix::KursSatz> r(static_cast<std::size_t>(kapazitaet));
    for (int32_t s = 1; s <= kapazitaet; ++s) {
        // Each bar keeps Low, Open, Last and High in rising order: slot 1 has 100, 101, 101.5 and
        // 102. The tests that damage a single bar rely on the others passing the check.
        tix::KursSatz& b = r[static_cast<std::size_t>(s - 1)];
        b.Open = 100.0f + static_cast<float>(s);
        b.Last = b.Open + 0.5f;
        b.High = b.Open + 1.0f;
        b.Low = b.Open - 1.0f;
        b.IntVol = 40.0f;
        b.G1 = b.Open;
    }
    return r;
}

std::string junk(std::size_t n, unsigned seed)
{
    // The generator's sequence for a given seed is fixed by the standard, so a failing case has
    // the same bytes on each run and can be repeated.
    std::mt19937 zufall(seed);
    std::string b(n, '\0');
    for (char& c : b) c = static_cast<char>(zufall() & 0xFF);
    return b;
}

// A ring cut inside a record or at one: the file as found is kept aside, the ring keeps its
// whole records and no part of one; a tick ring's capacity becomes its records, so that the
// ring goes round without an empty stretch, and the next tick follows the newest one left.
TEST_F(StartupLoaderTest, ACutRingKeepsItsWholeRecordsAndTheFileAsFoundAside)
{
    struct Fall {
        const char* was;
        int16_t intervall;  // 0: the tick ring
        int32_t zeiger;     // the tick ring's newest record
        int64_t schnitt;    // bytes left
        int32_t neuester;   // the newest tick left, after which the next one goes
    };
    // The cut leaves 700 records in the first two cases. The newest tick, 300, is among them and
    // the pointer stays. In the third the newest was 900 but only 600 records are left, and the
    // ticks run in order up to there, so 600 takes over. The bar cases have no pointer, and their
    // last column is not looked at.
    const Fall faelle[] = {
        {"a ring gone round, cut inside a record of its oldest ticks", 0, 300, 700 * 16 + 5, 300},
        {"a ring gone round, cut at a record of its oldest ticks", 0, 300, 700 * 16, 300},
        {"a ring cut inside its newest ticks", 0, 900, 600 * 16 + 9, 600},
        {"bars cut inside a record", 1, 0, 25 * 48 + 20, 0},
        {"bars cut at a record", 2, 0, 6 * 48, 0},
    };
    int nr = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        vxtest::Geometrie g;
        const std::string name = "SCHNITT" + std::to_string(++nr);
        const int16_t wp = NeuesWertpapier(name, g);
        tix::WPSatz& s = tix::WPTabelle[static_cast<std::size_t>(wp)];
        s.TickZeiger = f.zeiger;
        const bool ticks = f.intervall == 0;
        const std::string datei = ticks ? tix::TickDateiName(wp) : tix::KursDateiName(wp, f.intervall);
        const int64_t satz = ticks ? 16 : 48;
        const std::string ganz = ticks ? tickBytes(gerundeterRing(g.tickKapazitaet, f.zeiger))
                                       : barBytes(volleBalken(tix::IntervallTabelle[static_cast<std::size_t>(f.intervall)][static_cast<std::size_t>(wp)].Kapazitaet));
        const std::string gefunden = ganz.substr(0, static_cast<std::size_t>(f.schnitt));
        core::fs::ReplaceFile(datei, gefunden);
        hinweise.clear();
        tix::TickZeigerPruefung();
        const int64_t bleiben = f.schnitt / satz;
        ASSERT_EQ(hinweise.size(), 1u);
        EXPECT_NE(hinweise[0].find(" ist gekürzt: sie hält nur" + core::Str(bleiben) + " der"), std::string::npos) << hinweise[0];
        // Both sides are truth values: the notice speaks of half a record exactly when the cut is
        // not at a record's end. 700 * 16 + 5 bytes leave 5 over, 700 * 16 leave none.
        EXPECT_EQ(hinweise[0].find("halben Satz") != std::string::npos, f.schnitt % satz != 0) << hinweise[0];
        EXPECT_NE(hinweise[0].find("aufbewahrt"), std::string::npos) << hinweise[0];
        // The copy is the file before the cut, including the part of a record. It is kept also
        // when the cut falls between two records and the ring itself needs no change.
        EXPECT_EQ(core::fs::ReadBytes(datei + ".verworfen").value_or("-"), gefunden);
        EXPECT_EQ(core::fs::ReadBytes(datei).value_or("-"), ganz.substr(0, static_cast<std::size_t>(bleiben * satz)));
        if (!ticks) continue;
        // The capacity has to shrink with the file. If it kept its old value, the ring would go on
        // into records that are no longer there before it came round to the oldest tick.
        EXPECT_EQ(s.TickKapazitaet, bleiben);
        EXPECT_EQ(s.TickZeiger, f.neuester);
        tix::schreib_trade2(wp, tix::TickSatz{99.0f, 1.0f, 45356.8});
        std::array<uint8_t, tix::kTickSatzBytes> rec{};
        // The record after the newest one, going round at the new capacity: 300 % 700 + 1 is 301,
        // while 600 % 600 + 1 is 1, where the oldest tick left is replaced.
        core::RecordFile(datei, tix::kTickSatzBytes, core::RecordFile::Mode::Read).read(f.neuester % bleiben + 1, rec);
        EXPECT_EQ(tix::UnpackTickSatz(rec).Kurs, 99.0f);
    }
}

// A ring file of junk reads as numbers and times in part; most of its records no writer can
// have stored, so none of it is taken: the file is kept aside whole and the ring begins empty,
// while the other rings of the security and the next security stay as they were.
TEST_F(StartupLoaderTest, ARingOfJunkIsKeptAsideWholeAndBeginsEmpty)
{
    unsigned seed = 7;
    for (const int16_t intervall : {0, 1, 2, 3}) {
        SCOPED_TRACE(intervall);
        vxtest::Geometrie g;
        const std::string name = "JUNK" + std::to_string(intervall);
        const int16_t wp = NeuesWertpapier(name, g);
        const int16_t danach = NeuesWertpapier(name + "B", g);
        tix::WPTabelle[static_cast<std::size_t>(wp)].TickZeiger = 500;
        schreibTicks(tix::TickDateiName(danach), 5, 1000);
        const std::string datei = intervall == 0 ? tix::TickDateiName(wp) : tix::KursDateiName(wp, intervall);
        // The junk has exactly the length of the sound file, so the length gives no reason for a
        // notice and only the contents can. The seed goes up first, so each ring gets other bytes.
        const std::string gefunden = junk(static_cast<std::size_t>(core::fs::FileSize(datei)), ++seed);
        core::fs::ReplaceFile(datei, gefunden);
        // Another ring of the same security, never the damaged one: the second bar ring when the
        // first is junk, otherwise the first. It is filled to its full length with sound bars so
        // that a change to it would show.
        const std::string nachbar = intervall == 1 ? tix::KursDateiName(wp, 2) : tix::KursDateiName(wp, 1);
        core::fs::ReplaceFile(nachbar, barBytes(volleBalken(static_cast<int32_t>(core::fs::FileSize(nachbar) / 48))));
        const std::string nachbarVorher = *core::fs::ReadBytes(nachbar);
        hinweise.clear();
        tix::TickZeigerPruefung();
        ASSERT_EQ(hinweise.size(), 1u);
        EXPECT_NE(hinweise[0].find(datei + " des Wertpapiers " + name + " hält keine Kurse:"), std::string::npos) << hinweise[0];
        EXPECT_NE(hinweise[0].find("der Ring beginnt leer"), std::string::npos) << hinweise[0];
        EXPECT_EQ(core::fs::ReadBytes(datei + ".verworfen").value_or("-"), gefunden);
        // The ring is emptied and not shortened: as many zero bytes as before, so its number of
        // records still fits the capacity.
        EXPECT_EQ(core::fs::ReadBytes(datei).value_or("-"), std::string(gefunden.size(), '\0'));
        EXPECT_EQ(core::fs::ReadBytes(nachbar).value_or("-"), nachbarVorher);
        EXPECT_EQ(tix::WPTabelle[static_cast<std::size_t>(danach)].TickZeiger, 5);
    }
}

// Each record alone, in a sound ring whose first record holds no number (so that the start
// looks at every record): taken out only when no writer can have stored it; a tick also when it
// lies far out of the ring's order of time between its neighbours, but not for a late trade or
// a clock set back.
TEST_F(StartupLoaderTest, TheStartTakesOutEachRecordNoWriterCanHaveStored)
{
    // The ring written, the start's look, then: the first record and, when it is to go, record
    // `index` (from 0) blanked and kept aside in that order, every other record as it was.
    const auto pruefe = [this](const std::string& datei, const std::string& vorher, std::size_t satz, std::size_t index, bool weg) {
        core::fs::ReplaceFile(datei, vorher);
        hinweise.clear();
        tix::TickZeigerPruefung();
        std::string erwartet = vorher;
        std::fill_n(erwartet.begin(), satz, '\0');
        if (weg) std::fill_n(erwartet.begin() + static_cast<std::ptrdiff_t>(index * satz), satz, '\0');
        EXPECT_EQ(core::fs::ReadBytes(datei).value_or("-"), erwartet);
        // The records taken out stand one behind the other without their old positions: one
        // record's bytes when the tested one stays, two when it goes.
        EXPECT_EQ(core::fs::ReadBytes(datei + ".verworfen").value_or("-"), vorher.substr(0, satz) + (weg ? vorher.substr(index * satz, satz) : ""));
        // A failed ASSERT inside a lambda leaves just the lambda, so the cases after it still run.
        ASSERT_EQ(hinweise.size(), 1u);
        EXPECT_NE(hinweise[0].find(" enthielt" + core::Str(weg ? 2 : 1) + " unmögliche Sätze"), std::string::npos) << hinweise[0];
    };
    struct TickFall {
        const char* was;
        int16_t art;
        std::function<void(std::vector<tix::TickSatz>&)> schaden;  // on record 450 (index 449)
        bool weg;
    };
    // Turns a change to one tick into a change to the whole ring. The case of the clock set back
    // needs the ring itself, as it moves every tick from this one on.
    const auto tick = [](std::function<void(tix::TickSatz&)> fn) {
        return [fn](std::vector<tix::TickSatz>& r) { fn(r[449]); };
    };
    const TickFall tickFaelle[] = {
        {"a sound tick", 1, tick([](tix::TickSatz&) {}), false},
        {"a tick without a price", 1, tick([](tix::TickSatz& t) { t.Kurs = 0; }), false},
        {"a tick without a volume", 1, tick([](tix::TickSatz& t) { t.Volumen = 0; }), false},
        {"a late trade two hours before its neighbours", 1, tick([](tix::TickSatz& t) { t.Datum -= 2.0 / 24; }), false},
        {"a clock set back by three days from this tick on", 1,
         [](std::vector<tix::TickSatz>& r) {
             // All ticks from here to the last written one move by three days, so the order of
             // time breaks once and then holds again. That is a clock that was changed, unlike one
             // tick that disagrees with the neighbours on both its sides.
             for (std::size_t i = 449; i < 900; ++i) r[i].Datum -= 3;
         },
         false},
        {"a combination's negative price", 2, tick([](tix::TickSatz& t) { t.Kurs = -3.5f; }), false},
        {"three years before its neighbours", 1, tick([](tix::TickSatz& t) { t.Datum -= 3 * 365; }), true},
        {"a time before any quote feed", 1, tick([](tix::TickSatz& t) { t.Datum = 20000; }), true},
        {"a time past the calendar", 1, tick([](tix::TickSatz& t) { t.Datum = 3e6; }), true},
        {"a price but no time", 1, tick([](tix::TickSatz& t) { t.Datum = 0; }), true},
        {"a negative price", 1, tick([](tix::TickSatz& t) { t.Kurs = -3.5f; }), true},
        {"a negative volume", 1, tick([](tix::TickSatz& t) { t.Volumen = -1; }), true},
        {"a price beyond any price", 1, tick([](tix::TickSatz& t) { t.Kurs = 1e30f; }), true},
    };
    int nr = 0;
    const auto wertpapier = [&](int16_t art) {
        vxtest::Geometrie g;
        g.art = art;
        return NeuesWertpapier("SATZ" + std::to_string(++nr), g);
    };
    for (const TickFall& f : tickFaelle) {
        SCOPED_TRACE(f.was);
        const int16_t wp = wertpapier(f.art);
        tix::WPTabelle[static_cast<std::size_t>(wp)].TickZeiger = 900;
        std::vector<tix::TickSatz> ring = gerundeterRing(900, 900);
        // 900 ticks are written in order and the ring is then lengthened by 100 empty records, so
        // empty slots must not be counted as impossible either.
        ring.resize(1000);
        ring[0].Kurs = std::numeric_limits<float>::quiet_NaN();
        f.schaden(ring);
        pruefe(tix::TickDateiName(wp), tickBytes(ring), 16, 449, f.weg);
    }

    struct BarFall {
        const char* was;
        int16_t art;
        std::function<void(tix::KursSatz&)> schaden;  // on slot 20
        bool weg;
    };
    // In these cases a 0 counts as a value that is absent and does not break the order of low and
    // high. The spread has a limit: 1 to 900 stays, while 0.05 to 100, a factor of 2000, goes. Art
    // 2 is excused from the order of high and low, just as it is from negative prices in the
    // ticks.
    const BarFall barFaelle[] = {
        {"a sound bar", 1, [](tix::KursSatz&) {}, false},
        {"a bar of a last price only", 1, [](tix::KursSatz& b) { b = tix::KursSatz{}; b.Last = 12.5f; }, false},
        {"a bar without a low", 1, [](tix::KursSatz& b) { b.Low = 0; }, false},
        {"a slot of moving averages only", 1, [](tix::KursSatz& b) { b = tix::KursSatz{}; b.G3 = 17; }, false},
        {"prices within three decades", 1, [](tix::KursSatz& b) { b.Low = b.Open = 1; b.Last = 500; b.High = 900; }, false},
        {"a combination's legs with its high below its low", 2, [](tix::KursSatz& b) { std::swap(b.High, b.Low); }, false},
        {"its low above its high", 1, [](tix::KursSatz& b) { std::swap(b.High, b.Low); }, true},
        {"its last above its high", 1, [](tix::KursSatz& b) { b.Last = b.High + 1; }, true},
        {"its open below its low", 1, [](tix::KursSatz& b) { b.Open = b.Low - 1; }, true},
        {"a negative volume", 1, [](tix::KursSatz& b) { b.IntVol = -5; }, true},
        {"prices of two sizes", 1, [](tix::KursSatz& b) { b.Low = 0.05f; b.Open = b.Last = 50; b.High = 100; }, true},
        {"a moving average beyond any price", 1, [](tix::KursSatz& b) { b.G5 = 1e30f; }, true},
    };
    for (const BarFall& f : barFaelle) {
        SCOPED_TRACE(f.was);
        const int16_t wp = wertpapier(f.art);
        std::vector<tix::KursSatz> bars = volleBalken(tix::IntervallTabelle[1][static_cast<std::size_t>(wp)].Kapazitaet);
        // An infinite price in the first bar plays the part that the price without a number plays
        // in the tick ring. The damage goes to element 19, so the ring needs at least 20 slots.
        bars[0].Last = std::numeric_limits<float>::infinity();
        f.schaden(bars[19]);
        pruefe(tix::KursDateiName(wp, 1), barBytes(bars), 48, 19, f.weg);
    }
}

// A stretch of junk inside a ring that went round: the look finds it though the writer's last
// and next records are sound, takes out exactly its records and keeps them aside in order; every
// tick around it stays.
TEST_F(StartupLoaderTest, AStretchOfJunkInASoundRingIsTakenOutAlone)
{
    vxtest::Geometrie g;
    const int16_t wp = NeuesWertpapier("STRECKE", g);
    tix::WPTabelle[static_cast<std::size_t>(wp)].TickZeiger = 400;
    // The newest tick is record 400 and the next to be overwritten is 401. Both lie well before
    // the junk, which covers records 600 to 799, so a look at the pointer's neighbourhood alone
    // would find nothing.
    std::string ring = tickBytes(gerundeterRing(1000, 400));
    const std::string strecke = junk(200 * 16, 42);
    // Replaces as many bytes as it puts in, so every record behind the junk keeps its place and
    // the file its length.
    ring.replace(599 * 16, strecke.size(), strecke);
    core::fs::ReplaceFile(tix::TickDateiName(wp), ring);
    tix::TickZeigerPruefung();
    std::string erwartet = ring;
    std::fill_n(erwartet.begin() + 599 * 16, strecke.size(), '\0');
    EXPECT_EQ(core::fs::ReadBytes(tix::TickDateiName(wp)).value_or("-"), erwartet);
    EXPECT_EQ(core::fs::ReadBytes(tix::TickDateiName(wp) + ".verworfen").value_or("-"), strecke);
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find(" enthielt 200 unmögliche Sätze"), std::string::npos) << hinweise[0];
    // The 200 blanked records leave a gap of empty slots in the older part of the ring, and the
    // pointer must not be drawn to it.
    EXPECT_EQ(tix::WPTabelle[static_cast<std::size_t>(wp)].TickZeiger, 400);
}

TEST_F(StartupLoaderTest, PointerCheckSkipsSecuritiesWithoutTicks)
{
    vxtest::Geometrie g;
    const int16_t wp = NeuesWertpapier("OHNE", g);
    // The security stays in the table while its tick file is gone. The check still has to end with
    // T:OK, and lies_trade2 may not appear in the log.
    core::fs::Remove(tix::TickDateiName(wp));
    QLabel uhr;
    tix::L_Uhrzeit = &uhr;
    tix::TickZeigerPruefung();
    EXPECT_EQ(tix::AnzeigeText(&uhr), "T:OK");
    for (const std::string& z : logLines()) EXPECT_EQ(z.find("lies_trade2"), std::string::npos) << z;
}

}  // namespace

namespace {

// Adds a window bus in a folder of its own, so that a test can decide whether the BIS program
// seems to be running. The base SetUp runs first because its notice hook is replaced here.
class StartupLoaderBisTest : public StartupLoaderTest {
protected:
    void SetUp() override
    {
        StartupLoaderTest::SetUp();
        // A writable array and not a pointer to a literal, because mkdtemp writes the name it has
        // chosen over the six X characters.
        char templ[] = "/tmp/vxhb-XXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        busFolder_ = templ;
        bus_ = std::make_unique<platform::winmsg::Bus>(busFolder_);
        ASSERT_TRUE(bus_->available()) << bus_->error();
        tix::SetzeFensterBus(bus_.get());
        // Takes the place of the base hook, so in these tests the notices are in this class's own
        // list and hinweise stays empty. The timer closes every visible top-level window, modal or
        // not.
        tix::SetHinweisHook([this](const std::string& t) {
            notices.push_back(t);
            QTimer::singleShot(0, qApp, [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible()) w->close();
            });
        });
        // With this feed value HolBoot reads Trans_Hapl.dat from TransPfad and looks for the BIS
        // window. The file has one line, which is the count of 1 that is checked later.
        tix::Datenquelle = 5;
        tix::TransPfad = folder();
        writeFile("Trans_Hapl.dat", "5;40;XETRA\r\n");
        tix::kurz_timer_hooks::TransTimerEin = [this](bool an) { transTimer = an; };
    }
    void TearDown() override
    {
        tix::Datenquelle = 0;
        tix::kurz_timer_hooks::TransTimerEin = nullptr;
        // The link and the hooks go first, then the bus, then its folder, and the base fixture
        // last. Each step takes away something that the ones before it may still have needed.
        tix::ResetTransLink();
        tix::SetHinweisHook({});
        tix::ResetProgramFinder();
        bus_.reset();
        std::error_code ec;
        // The form with an error code does not throw, so a folder that cannot be removed does not
        // keep the base TearDown from running.
        std::filesystem::remove_all(busFolder_, ec);
        StartupLoaderTest::TearDown();
    }
    std::unique_ptr<platform::winmsg::Bus> bus_;
    std::string busFolder_;
    // A member and not a local, because the bus is given its address. TearDown resets the bus
    // while this object still exists.
    platform::winmsg::Handler handler_;
    std::vector<std::string> notices;
    bool transTimer = false;
};

TEST_F(StartupLoaderBisTest, RunningBisProgramIsNeitherStartedNorAskedFor)
{
    // Registered before HolBoot runs, since the search for the program takes place inside it. A
    // result of 0 would mean that there is no window, and the test would then look at the wrong
    // case.
    ASSERT_NE(bus_->registerWindow("BIS.Kursdaten", "bis", &handler_), 0u);
    tix::HolBoot();
    EXPECT_TRUE(notices.empty());
    // The exchange table is read and the link opened with its reader timer.
    EXPECT_EQ(tix::TransHaplAnzahl, 1);
    EXPECT_TRUE(transTimer);
}

TEST_F(StartupLoaderBisTest, MissingBisProgramIsAskedFor)
{
    tix::HolBoot();
    EXPECT_EQ(notices, (std::vector<std::string>{"Bitte BIS starten !"}));
    // Looking for the missing program must not leave the process in another folder, as file names
    // without a path are resolved from the current one.
    EXPECT_EQ(core::fs::CurrentFolder(), folder());
}

}  // namespace

namespace {

TEST_F(StartupLoaderTest, FirstStartWritesTheInfoWindowStyles)
{
    // The settings file is there, so this is no first start for HolBoot as a whole; what is
    // missing is I2_styles3.dat, which has to be written during loading.
    writeFile("system.dat", "0\r\n");
    tix::HolBoot();
    const std::string stile = readFile("I2_styles3.dat");
    // Counts line ends, so the last line has to be closed as well. A change in the number of
    // styles written has to be followed here.
    EXPECT_EQ(std::count(stile.begin(), stile.end(), '\n'), 1632);
    bool gelogt = false;
    for (const auto& z : logLines()) gelogt |= z.find("I2 LoadStyles") != std::string::npos;
    EXPECT_TRUE(gelogt);
}

}  // namespace

#include "exchange/windows/auto_tick_export_window.h"

namespace {

TEST_F(StartupLoaderTest, TheAutomaticExportWindowOpensAtTheEndWhenItIsToRunAlways)
{
    // Counts hidden windows too, as it does not ask for visibility. A window that was created but
    // not shown would therefore fail the first check.
    auto fenster = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<tix::AutoTickExportFenster*>(w) != nullptr;
        return n;
    };
    tix::AutotickexportImmer = 0;
    // The run with the switch off comes first, so that the one window found after the second run
    // must have been opened by that run.
    tix::HolBoot();
    EXPECT_EQ(fenster(), 0);
    tix::AutotickexportImmer = 1;
    tix::HolBoot();
    EXPECT_EQ(fenster(), 1);
    // topLevelWidgets returns a list of its own, so deleting a window does not disturb the loop.
    // The window has no owner in the test, and left alive it would be counted by later tests.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<tix::AutoTickExportFenster*>(w)) delete w;
    tix::AutotickexportImmer = 0;
}

}  // namespace
