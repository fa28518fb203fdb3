// The order engine under a set clock with recording neighbours: one instrument (DAX futures,
// step 0.5), helpers that make modules and orders, and a script runner whose steps are signals,
// clock steps (each followed by a state-driver pass) and bridge lines answered by the engine's
// handlers.
#pragma once
#include "orders/engine/order_records.h"
#include "orders/engine/signal_channel.h"
#include "orders/engine/testing/fake_neighbours.h"
#include "orders/engine/trader.h"

#include "core/testing/program_folder_test.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ordertest {

using tix::HandelsmodulSatz;
using tix::OrderSatz;

// One step of an event script.
struct Schritt {
    enum Art { Signal, Uhr, Bridge, Aufruf } art = Aufruf;
    std::string text{};     // Signal: the signal text; Bridge: the message ("ORDERSTATUS; 1;Filled; 2; 0; 100")
    std::string ziel{};     // Signal: SignalZiel
    double ms = 0;          // Uhr: milliseconds to advance before the pass
    int quelle = 1, nr = 1, erlaubnis = 2;
    std::function<void(tix::Trader&)> aufruf{};
};

inline Schritt sig(std::string text, std::string ziel = "DAX", int quelle = 1, int nr = 1, int erlaubnis = 2)
{
    Schritt s;
    s.art = Schritt::Signal;
    s.text = std::move(text);
    s.ziel = std::move(ziel);
    s.quelle = quelle;
    s.nr = nr;
    s.erlaubnis = erlaubnis;
    return s;
}
inline Schritt uhr(double ms)
{
    Schritt s;
    s.art = Schritt::Uhr;
    s.ms = ms;
    return s;
}
inline Schritt bridge(std::string zeile)
{
    Schritt s;
    s.art = Schritt::Bridge;
    s.text = std::move(zeile);
    return s;
}
inline Schritt aufruf(std::function<void(tix::Trader&)> f)
{
    Schritt s;
    s.aufruf = std::move(f);
    return s;
}

// The frame the engine sends for an order of the fixture's instrument.
std::string placeorder(int id, const std::string& seite, int menge, const std::string& typ, const std::string& lmt,
                       const std::string& aux, const std::string& fa = "");

class EngineTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Module m (1..50 exist): TradeID "DAX", instrument 1, active, every permission, trading
    // 8..20, no autoclose, variant A..D long and short 2 with one market action of 30 s.
    HandelsmodulSatz& modul(int m = 1);
    // Runs the steps in order.
    void spiele(const std::vector<Schritt>& schritte);
    // The bridge line split at ";" into 1-based fields, handed to the handler of its word.
    void antwort(const std::string& zeile);
    // The frames sent so far, and those since the last call.
    const std::vector<std::string>& gesendet() const { return f_->link.gesendet; }
    std::vector<std::string> neuGesendet();
    const tix::testing::FakeProtokoll& protokoll() const { return f_->protokoll; }
    // True when the lines appear in the protocol in this order (others may lie between).
    bool protokollFolge(const std::vector<std::string>& zeilen) const;
    std::string protokollText() const;
    tix::Trader& trader() { return *f_->trader; }

    std::unique_ptr<tix::testing::TraderMitFakes> f_;
    std::vector<std::string> hinweise_;
    size_t gelesen_ = 0;
};

}  // namespace ordertest
