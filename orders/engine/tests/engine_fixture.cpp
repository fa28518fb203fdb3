/*
 * Brings the order engine's global tables into a known state with one instrument, feeds the trader
 * scripted events and gives tests the results. A step fills the global signal record, moves the
 * clock, hands a bridge line to its handler or calls the trader directly. What the engine does in
 * answer is read from the fakes held by f_ and from hinweise_. Since the state is global, SetUp
 * and TearDown both reset it, and tests with a table of cases call the pair again before each
 * case.
 */
#include "engine_fixture.h"

#include "core/boxes.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"

#include <sstream>

namespace ordertest {

// Prices come in as finished text because the sign column belongs to the frame: 102 is " 102", but
// -2.5 is "-2.5" without the blank.
std::string placeorder(int id, const std::string& seite, int menge, const std::string& typ, const std::string& lmt,
                       const std::string& aux, const std::string& fa)
{
    return "PLACEORDER; " + std::to_string(id) + ";" + seite + "; " + std::to_string(menge) +
           ";DAX;FUT;202406; 0;;DTB;EUR;" + typ + ";" + lmt + ";" + aux + ";;;;;" + fa + ";";
}

void EngineTest::SetUp()
{
    ProgramFolderTest::SetUp();
    tix::testing::ResetOrderEngine();
    f_ = std::make_unique<tix::testing::TraderMitFakes>();
    hinweise_.clear();
    gelesen_ = 0;
    tix::OrderModulGeoeffnet = 1;
    tix::OrderModulAktiv = 1;
    tix::Signalmodus[1][1] = tix::kModusAuto;
    tix::InstrumentZahl = tix::InstrumentMax = 1;
    // The tables count from 1, so one instrument needs two elements and slot 0 is no instrument.
    tix::Instrumente.resize(2);
    tix::InstrumentSatz& in = tix::Instrumente[1];
    in.ID = "FDAX";
    in.Symbol = "DAX";
    in.SecType = "FUT";
    in.Expiry = "202406";
    in.Exchange = "DTB";
    in.Currency = "EUR";
    in.LorID = "FDAX";
    in.LorNr = 4;
    in.Schrittweite = 0.5f;
    tix::DimensioniereHandelsmodule(50);
    tix::SetHinweisHook([this](const std::string& text) { hinweise_.push_back(text); });
    tix::SetFrageHook([](const std::string&, int32_t, int16_t) { return tix::kAntwortJa; });
}

void EngineTest::TearDown()
{
    f_.reset();
    tix::testing::ResetOrderEngine();
    tix::OrderModulGeoeffnet = 0;
    ProgramFolderTest::TearDown();
}

HandelsmodulSatz& EngineTest::modul(int m)
{
    HandelsmodulSatz& h = tix::Handelsmodule[static_cast<size_t>(m)];
    // An empty TradeID means the module is not set up yet. Later calls return the record as the
    // test left it, so changes survive a second modul(1).
    if (h.TradeID.empty()) {
        h.TradeID = "DAX";
        h.ID = "FDAX";
        h.IDRef = 1;
        h.Aktiv = 1;
        h.OKTyp = 31;
        h.AutoC = 0;
        h.VariantenAblauf = "A";
        for (int v = 1; v <= 4; ++v) {
            tix::Variante& var = h.Varianten[static_cast<size_t>(v)];
            var.MaxKonLong = var.MaxKonShort = 2;
            var.Aktionen[1].Typ = 0;
            var.Aktionen[1].Zeitlimit = 30;
        }
    }
    return h;
}

void EngineTest::antwort(const std::string& zeile)
{
    // The empty first element moves the message word to index 1, which the handlers' 1-based
    // fields need.
    tix::Felder felder{""};
    std::string feld;
    std::istringstream in(zeile);
    while (std::getline(in, feld, ';')) felder.push_back(feld);
    // getline yields nothing after a final ";", so the empty last field is added by hand: "A;B;"
    // gives A, B and "".
    if (!zeile.empty() && zeile.back() == ';') felder.push_back("");
    const std::string& wort = felder.size() > 1 ? felder[1] : std::string();
    if (wort == "ORDERSTATUS") trader().OrderStatusEventHandler(felder);
    else if (wort == "PERMID") trader().PermidEventHandler(felder);
    else if (wort == "ERRMSG") trader().Errmsg_Handler(felder);
    else if (wort == "OPENORDER1") trader().OpenOrder1EventHandler(felder);
    else if (wort == "OPENORDER2") trader().OpenOrder2EventHandler(felder);
    else ADD_FAILURE() << "no handler for " << zeile;
}

void EngineTest::spiele(const std::vector<Schritt>& schritte)
{
    for (const Schritt& s : schritte) {
        switch (s.art) {
        case Schritt::Signal:
            tix::Signal = tix::Signalsatz{};
            tix::Signal.SignalQuelle = static_cast<uint8_t>(s.quelle);
            tix::Signal.SignalQuellNr = static_cast<uint8_t>(s.nr);
            tix::Signal.SignalZiel = s.ziel;
            tix::Signal.Signaltext = s.text;
            tix::Signal.SignalErlaubnis = static_cast<int16_t>(s.erlaubnis);
            trader().process_glsv1();
            break;
        case Schritt::Uhr:
            core::clock::Advance(s.ms);
            trader().MainLoop();
            break;
        case Schritt::Bridge: antwort(s.text); break;
        case Schritt::Aufruf: s.aufruf(trader()); break;
        }
    }
}

std::vector<std::string> EngineTest::neuGesendet()
{
    // gelesen_ counts the frames already handed out: with 3 sent and 2 read, only the third is
    // returned.
    std::vector<std::string> neu(gesendet().begin() + static_cast<long>(gelesen_), gesendet().end());
    gelesen_ = gesendet().size();
    return neu;
}

bool EngineTest::protokollFolge(const std::vector<std::string>& zeilen) const
{
    size_t i = 0;
    // Each protocol line can satisfy one expected line at most, so a text expected twice must
    // occur twice. An empty list is always met.
    for (const auto& z : f_->protokoll.zeilen)
        if (i < zeilen.size() && z.text == zeilen[i]) ++i;
    return i == zeilen.size();
}

std::string EngineTest::protokollText() const
{
    std::string text;
    for (const auto& z : f_->protokoll.zeilen) text += std::string(1, z.art) + " " + z.text + "\n";
    return text;
}

}  // namespace ordertest
