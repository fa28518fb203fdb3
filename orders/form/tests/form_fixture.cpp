/*
 * Brings the global tables, flags and dialog hooks to a known state around each test, and fills
 * them with small data sets on request. SetUp lets the base class go first and TearDown lets it go
 * last, so the resets run inside its span. The two helpers for securities and the DAX module
 * overwrite shared tix state, so a test calls them after SetUp.
 */
#include "orders/form/tests/form_fixture.h"

#include "orders/engine/order_form_calls.h"
#include "orders/engine/testing/fake_neighbours.h"
#include "orders/engine/order_records.h"
#include "orders/form/instrument_table.h"
#include "orders/form/module_file.h"
#include "orders/form/order_protocol.h"
#include "orders/form/trader_logic.h"

#include "charts/chart_record.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"
#include "realtime/feed_link.h"

#include "core/boxes.h"
#include "core/input_boxes.h"
#include "core/settings_globals.h"
#include "core/runtime/text_file.h"

#include <QApplication>
#include <QWidget>

namespace formtest {

void FormTest::SetUp()
{
    ProgramFolderTest::SetUp();
    tix::testing::ResetOrderEngine();
    tix::ResetOrderFormCalls();
    tix::ResetChartFenster();
    tix::ResetWertpapiere();
    tix::ResetKurszeilen();
    tix::ResetFeedLink();
    tix::AuswertungOffen = tix::ProtokollNeu = 0;
    tix::KopieVorhanden = 0;
    tix::InstrumentUmstellung = 0;
    tix::SetHinweisHook([this](const std::string& t) { hinweise.push_back(t); });
    // The hooks read the fixture's members when they are called, so a test can change its answer
    // between two questions.
    tix::SetFrageHook([this](const std::string& t, int32_t, int16_t) {
        fragen.push_back(t);
        return antwort;
    });
    tix::SetEingabeHook([this](const std::string& prompt, const std::string&, const std::string& vorgabe) {
        eingaben.push_back(prompt + "|" + vorgabe);
        return eingabe;
    });
    // Fires about every millisecond while an event loop runs, including a modal box's own, so a
    // box that blocks the test is closed from within; nested boxes go one per tick.
    schliesser_.setInterval(1);
    QObject::connect(&schliesser_, &QTimer::timeout, [] {
        if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
    schliesser_.start();
}

void FormTest::TearDown()
{
    schliesser_.stop();
    // The hooks hold this fixture's pointer and must be emptied before it is destroyed.
    tix::SetHinweisHook({});
    tix::SetFrageHook({});
    tix::SetEingabeHook({});
    tix::ResetOrderFormCalls();
    tix::ResetFeedLink();
    tix::ResetWertpapiere();
    tix::testing::ResetOrderEngine();
    ProgramFolderTest::TearDown();
}

std::vector<std::string> FormTest::zeilen(const std::string& datei) const { return core::ReadLines(folder() + datei); }

void FormTest::wertpapiere(const std::vector<std::string>& ticker)
{
    // Entries count from 1: three tickers give size 5, count 3 and fill entries 1 to 3.
    tix::DimensioniereWPTabellen(static_cast<int16_t>(ticker.size() + 2));
    tix::WPAnzahl[0] = static_cast<int16_t>(ticker.size());
    for (size_t i = 0; i < ticker.size(); ++i) tix::WPTabelle[i + 1].LorbaneTicker = ticker[i];
}

void FormTest::daxModul(int port, int16_t autoStop, float gm, float sl)
{
    writeFile("kelvaron.ini", "\"USER\"\r\n\"" + std::to_string(port) + "\"\r\n\"127.0.0.1\"\r\n 0 \r\n 0 \r\n 0 \r\n");
    writeFile("Ibstocks.dat", "DAX,DAX,FUT,202403,0,,DTB,EUR,0,FDAX,0,0.5\r\n");
    tix::ReadIBStocks();
    tix::DimensioniereHandelsmodule(50);
    tix::HandelsmodulSatz& h = tix::Handelsmodule[1];
    h.TradeID = "DAX";
    h.ID = "DAX";
    h.Aktiv = 1;
    h.OKTyp = 1;
    h.Tvon = 0;
    h.Tbis = 24;
    h.AutoC = 0;
    for (int v = 1; v <= 4; ++v) {
        tix::Variante& var = h.Varianten[static_cast<size_t>(v)];
        var.MaxKonLong = var.MaxKonShort = 1;
        var.Aktionen[1] = {0, 60, 0, 0};
        var.Aktionen[2] = {2, 60, 0, 0};
        var.Aktionen[3] = {2, 60, 0, 0};
        var.AutoStop = autoStop;
        var.GM1 = gm;
        var.SL1 = sl;
    }
    // The module stays only on disk; with table and count emptied, a test sees it once the code
    // has loaded it.
    tix::SchreibModule();
    tix::Handelsmodule.clear();
    tix::HandelsmodulAnzahl = 0;
}

}  // namespace formtest
