/*
 * Simulates the workstation in memory: prices come in through kurs, directly or from a script
 * played by takt, and orders are filled against the last price of their symbol. Operations change
 * the state at once but answer only by queueing closures through melde; ausliefern later hands
 * these to the receiver in order. Requests need a connect first and are otherwise answered with
 * error 504. Prices, orders, executions and positions outlive a disconnect, while market-data
 * subscriptions do not.
 */
#include "platform/broker/sim_broker.h"

#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"

#include <cstdio>
#include <optional>

namespace platform::broker {

namespace {

// Changes ASCII letters only, so the result does not depend on the locale and the bytes of umlauts
// stay as they are.
std::string gross(std::string t)
{
    for (char& c : t)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return t;
}

std::string trim(const std::string& t)
{
    const auto a = t.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return t.substr(a, t.find_last_not_of(" \t") - a + 1);
}

// Gives for example "20240315  09:30:05". The two blanks matter: reqAccountUpdates cuts the hour
// and minute out at position 10.
std::string zeitText()
{
    const double n = core::clock::Now();
    char b[32];
    std::snprintf(b, sizeof b, "%04d%02d%02d  %02d:%02d:%02d", core::Year(n), core::Month(n), core::Day(n),
                  core::Hour(n), core::Minute(n), core::Second(n));
    return b;
}

// The contract fields every event record names alike.
template <class T>
void kontrakt(T& z, const Kontrakt& k)
{
    z.symbol = k.symbol;
    z.secType = k.secType;
    z.expiry = k.expiry;
    z.strike = k.strike;
    z.right = k.right;
    z.localSymbol = k.symbol;
}

}  // namespace

// A line "1500;ABC;12.5;100" becomes a point at 1500 ms with price 12.5 and size 100; the size may
// be missing. Lines starting with an apostrophe, or with too few fields or an unreadable value,
// are skipped. The points keep the file's order and are not sorted, which takt relies on being
// ascending. melden may be empty; otherwise it gets the report once at the end.
std::vector<Skriptpunkt> LiesSkript(std::string_view datei, const std::function<void(const core::Lesebericht&)>& melden)
{
    std::vector<Skriptpunkt> r;
    // A point for each tenth of a second of a day, each line a time, a symbol, a price and a size.
    core::Lesebericht rd(datei, std::size_t{864000} * 64, core::Lesebericht::Einteilung::Zeilen);
    std::string z;
    while (rd.Zeile(z)) {
        if (!rd.Genommen()) continue;
        std::vector<std::string> f;
        size_t a = 0;
        for (;;) {
            const size_t p = z.find(';', a);
            f.push_back(trim(z.substr(a, p == std::string::npos ? std::string::npos : p - a)));
            if (p == std::string::npos) break;
            a = p + 1;
        }
        if (f.size() < 3 || f[1].empty() || f[0].empty() || f[0][0] == '\'') continue;
        // The three values are all read before any is tested, so one bad field does not keep the
        // report from seeing the others.
        const auto ms = rd.Wert(f[0], core::zahlbereich::Int32);
        const auto preis = rd.Wert(f[2], core::zahlbereich::Kurs);
        const auto groesse = f.size() > 3 ? rd.Wert(f[3], core::zahlbereich::Int32) : std::optional<double>(0);
        if (!ms || !preis || !groesse) continue;
        Skriptpunkt s;
        s.ms = static_cast<int64_t>(*ms);
        s.symbol = f[1];
        s.preis = *preis;
        if (*groesse > 0) s.groesse = static_cast<int32_t>(*groesse);
        r.push_back(std::move(s));
    }
    if (melden) melden(rd);
    return r;
}

SimBroker::SimBroker() = default;

// anstossen is called only when the queue was empty, so one nudge covers a whole batch of events.
// It must not deliver on the spot, because events are promised to arrive after the causing call
// has returned.
void SimBroker::melde(std::function<void(Ereignisse&)> e)
{
    const bool leer = warteschlange_.empty();
    warteschlange_.push_back(std::move(e));
    if (leer && anstossen) anstossen();
}

// An order is filled completely or not at all: a quantity of 10 reports 10/0 when "Filled" and
// 0/10 for any other status, "Cancelled" included. The event carries a copy, so later changes to
// the order do not alter a status already queued.
void SimBroker::meldeStatus(const Auftrag& a, const char* status, double preis)
{
    OrderStatus s;
    s.id = a.id;
    s.status = status;
    const bool gefuellt = s.status == "Filled";
    s.filled = gefuellt ? a.menge : 0;
    s.remaining = gefuellt ? 0 : a.menge;
    s.avgFillPrice = s.lastFillPrice = preis;
    s.permId = a.permId;
    s.clientId = 1;
    melde([s](Ereignisse& e) { e.orderStatus(s); });
}

void SimBroker::ausliefern()
{
    // Events of events (none today) are queued behind and delivered in the same pass.
    while (!warteschlange_.empty()) {
        // The event is taken off the queue before it runs, so a handler may call operations that
        // queue more. With no receiver set, events are discarded rather than kept.
        auto e = std::move(warteschlange_.front());
        warteschlange_.pop_front();
        if (ereignisse_) e(*ereignisse_);
    }
}

// Queues the error itself, so callers just return on false. They pass their order or ticker id, or
// -1 where the request has none.
bool SimBroker::pruefeVerbunden(int32_t id)
{
    if (verbunden_) return true;
    melde([id](Ereignisse& e) { e.errMsg(id, 504, "Not connected"); });
    return false;
}

void SimBroker::setzeSkript(std::vector<Skriptpunkt> s)
{
    skript_ = std::move(s);
    skriptPos_ = 0;
}

// Plays every point due up to and including ms, once each: with points at 100, 200 and 300,
// takt(250) plays two and a second takt(250) none. Playback stops at the first later point, so an
// earlier time placed behind it has to wait. Points are also used up while disconnected; then they
// only update the last price.
void SimBroker::takt(int64_t ms)
{
    while (skriptPos_ < skript_.size() && skript_[skriptPos_].ms <= ms) {
        const Skriptpunkt& p = skript_[skriptPos_++];
        kurs(p.symbol, p.preis, p.groesse);
    }
}

void SimBroker::kurs(const std::string& symbol, double preis, int32_t groesse)
{
    // Stored before the connection check, so a price that arrives while disconnected is still
    // known to later subscriptions and orders.
    letzter_[symbol] = preis;
    if (!verbunden_) return;
    for (const auto& [ticker, s] : abos_) {
        if (s != symbol) continue;
        // A C++17 lambda cannot capture a structured binding, hence the copy.
        const int32_t t = ticker;
        melde([t, preis](Ereignisse& e) { e.tickPrice(t, 4, preis); });
        melde([t, groesse](Ereignisse& e) { e.tickSize(t, 5, groesse); });
    }
    // Runs after the ticks are queued, so the receiver sees the price before the fill it causes.
    // Filling only marks the order closed and erases nothing, which keeps this loop valid.
    for (auto& [id, a] : auftraege_)
        if (a.offen && a.k.symbol == symbol) pruefeFuellung(a);
}

// Host, port and client id are ignored; events report client 1 whatever was passed.
void SimBroker::connect(const std::string&, int32_t, int32_t)
{
    if (verbunden_) {
        melde([](Ereignisse& e) { e.errMsg(-1, 501, "Already connected."); });
        return;
    }
    verbunden_ = true;
    const int32_t id = naechsteId_;
    melde([id](Ereignisse& e) { e.nextValidId(id); });
    melde([](Ereignisse& e) { e.errMsg(-1, 2104, "Market data farm connection is OK:simfarm"); });
}

void SimBroker::disconnect()
{
    if (!verbunden_) return;
    verbunden_ = false;
    abos_.clear();
    melde([](Ereignisse& e) { e.connectionClosed(); });
}

// Reusing a ticker replaces its symbol. A price already known is sent at once, so the subscriber
// need not wait for the next one; an unknown symbol is accepted without an error.
void SimBroker::reqMktData(int32_t ticker, const Kontrakt& k)
{
    if (!pruefeVerbunden(ticker)) return;
    abos_[ticker] = k.symbol;
    if (auto p = letzter_.find(k.symbol); p != letzter_.end()) {
        const double preis = p->second;
        melde([ticker, preis](Ereignisse& e) { e.tickPrice(ticker, 4, preis); });
    }
}

void SimBroker::reqMktData2(int32_t ticker, const std::string& localSymbol, const std::string& secType,
                            const std::string& exchange, const std::string& currency)
{
    Kontrakt k;
    k.symbol = localSymbol;
    k.secType = secType;
    k.exchange = exchange;
    k.currency = currency;
    reqMktData(ticker, k);
}

void SimBroker::cancelMktData(int32_t ticker)
{
    if (!pruefeVerbunden(ticker)) return;
    abos_.erase(ticker);
}

bool SimBroker::kauf(const Auftrag& a) { return gross(a.action) == "BUY"; }

// The first failed check queues its error and leaves the stored orders untouched. An id that is
// still open is a change: it keeps its permId and reports only "Submitted". A closed id is refused
// as a duplicate. A new market order with a known price yields PreSubmitted, permId, Submitted,
// execDetails and Filled, in that order.
void SimBroker::placeOrder(int32_t id, const std::string& action, int32_t quantity, const Kontrakt& k,
                           const std::string& orderType, double lmtPrice, double auxPrice,
                           const std::string (&weitere)[6])
{
    if (!pruefeVerbunden(id)) return;
    const std::string typ = gross(trim(orderType));
    const std::string act = gross(trim(action));
    if (act != "BUY" && act != "SELL") {
        melde([id](Ereignisse& e) { e.errMsg(id, 320, "Error reading request: invalid action"); });
        return;
    }
    if (quantity <= 0) {
        melde([id](Ereignisse& e) { e.errMsg(id, 320, "Error reading request: invalid quantity"); });
        return;
    }
    if (typ != "MKT" && typ != "LMT" && typ != "STP" && typ != "STPLMT" && typ != "STP LMT") {
        melde([id](Ereignisse& e) { e.errMsg(id, 387, "Unsupported order type"); });
        return;
    }
    // Looked up with find, because operator[] below creates the entry and would hide whether the
    // id was new.
    auto vorhanden = auftraege_.find(id);
    if (vorhanden != auftraege_.end() && !vorhanden->second.offen) {
        melde([id](Ereignisse& e) { e.errMsg(id, 103, "Duplicate order id"); });
        return;
    }
    const bool aenderung = vorhanden != auftraege_.end();
    Auftrag& a = auftraege_[id];
    a.id = id;
    if (!aenderung) a.permId = naechstePermId_++;
    a.menge = quantity;
    a.action = act;
    a.typ = typ;
    a.k = k;
    a.lmt = lmtPrice;
    a.aux = auxPrice;
    a.profil = weitere[4];
    // Keeps the next id above any the caller picks: with 5 next, an order under id 7 moves it to
    // 8.
    if (id >= naechsteId_) naechsteId_ = id + 1;
    if (!aenderung) {
        meldeStatus(a, "PreSubmitted");
        const int32_t perm = a.permId;
        melde([id, perm](Ereignisse& e) { e.permId(id, perm); });
    }
    meldeStatus(a, "Submitted");
    pruefeFuellung(a);
}

void SimBroker::placeOrder2(int32_t id, const std::string& action, int32_t quantity, const std::string (&texte)[5],
                            double lmtPrice, double auxPrice, const std::string (&weitere)[6])
{
    Kontrakt k;
    k.symbol = texte[0];
    k.secType = texte[1];
    k.exchange = texte[2];
    k.currency = texte[3];
    placeOrder(id, action, quantity, k, texte[4], lmtPrice, auxPrice, weitere);
}

// Without a price for the symbol the order stays open until kurs brings one. A limit order fills
// at its limit, not at the better price: a buy at 100 with last 98 fills at 100. A stop buy with
// aux price 105 and last 106 fills at 106.
void SimBroker::pruefeFuellung(Auftrag& a)
{
    const auto p = letzter_.find(a.k.symbol);
    if (p == letzter_.end()) return;
    const double last = p->second;
    const bool k = kauf(a);
    if (a.typ == "MKT") fuelle(a, last);
    else if (a.typ == "LMT") {
        if (k ? last <= a.lmt : last >= a.lmt) fuelle(a, a.lmt);
    } else if (k ? last >= a.aux : last <= a.aux) {
        fuelle(a, last);
    }
}

// The order stays in auftraege_ as closed, so its id can be neither reused nor cancelled later.
// Positions are signed and kept per symbol: selling 5 from nothing leaves -5. The execution is
// also stored, for reqExecutions to repeat.
void SimBroker::fuelle(Auftrag& a, double preis)
{
    a.offen = false;
    ExecDetails x;
    x.id = a.id;
    kontrakt(x, a.k);
    x.cExchange = a.k.exchange;
    x.curency = a.k.currency;
    x.execId = "SIM." + std::to_string(naechsteExec_++);
    x.time = zeitText();
    x.acctNumber = kKonto;
    x.eExchange = a.k.exchange;
    x.side = kauf(a) ? "BOT" : "SLD";
    x.shares = a.menge;
    x.price = preis;
    x.permId = a.permId;
    x.clientId = 1;
    ausfuehrungen_.push_back(x);
    bestand_[a.k.symbol] += kauf(a) ? a.menge : -a.menge;
    melde([x](Ereignisse& e) { e.execDetails(x); });
    meldeStatus(a, "Filled", preis);
}

// Unknown, filled and already cancelled ids get the same error 135.
void SimBroker::cancelOrder(int32_t id)
{
    if (!pruefeVerbunden(id)) return;
    auto a = auftraege_.find(id);
    if (a == auftraege_.end() || !a->second.offen) {
        const std::string t = "Can't find order with id = " + core::StrTrim(id);
        melde([id, t](Ereignisse& e) { e.errMsg(id, 135, t); });
        return;
    }
    a->second.offen = false;
    meldeStatus(a->second, "Cancelled");
}

// Sends a pair of events for each open order, and nothing at all when none is open.
void SimBroker::reqOpenOrders()
{
    if (!pruefeVerbunden(-1)) return;
    for (const auto& [id, a] : auftraege_) {
        if (!a.offen) continue;
        OpenOrder3 o;
        o.id = id;
        kontrakt(o, a.k);
        o.exchange = a.k.exchange;
        o.curency = a.k.currency;
        o.action = a.action;
        o.quantity = a.menge;
        o.orderType = a.typ;
        o.lmtPrice = a.lmt;
        o.auxPrice = a.aux;
        o.tif = "DAY";
        o.account = kKonto;
        o.openClose = "O";
        o.clientId = 1;
        o.permId = a.permId;
        o.faProfile = a.profil;
        melde([o](Ereignisse& e) { e.openOrder3(o); });
        meldeStatus(a, "Submitted");
    }
}

// Sends one snapshot; later fills do not update it. Unsubscribing has no effect, and the net
// liquidation value is a fixed text that trades do not change. A short position gives a negative
// market value: -5 at 20 is -100.
void SimBroker::reqAccountUpdates(bool subscribe, const std::string&)
{
    if (!pruefeVerbunden(-1) || !subscribe) return;
    const std::string zeit = zeitText().substr(10, 5);
    melde([zeit](Ereignisse& e) { e.updateAccountTime(zeit); });
    melde([](Ereignisse& e) { e.updateAccountValue("NetLiquidation", "100000", "EUR", kKonto); });
    for (const auto& [symbol, menge] : bestand_) {
        if (menge == 0) continue;
        Portfolio p;
        p.symbol = symbol;
        p.localSymbol = symbol;
        p.Position = menge;
        const auto l = letzter_.find(symbol);
        p.marketPrice = l == letzter_.end() ? 0 : l->second;
        p.marketValue = p.marketPrice * menge;
        p.accountName = kKonto;
        melde([p](Ereignisse& e) { e.updatePortfolio(p); });
    }
}

// Repeats the whole list on each call, under the original execIds, by which a receiver can
// recognise executions it already has.
void SimBroker::reqExecutions()
{
    if (!pruefeVerbunden(-1)) return;
    for (const ExecDetails& x : ausfuehrungen_) melde([x](Ereignisse& e) { e.execDetails(x); });
}

// Reserves nothing and ignores the count: two calls with no order in between return the same id.
void SimBroker::reqIds(int32_t)
{
    if (!pruefeVerbunden(-1)) return;
    const int32_t id = naechsteId_;
    melde([id](Ereignisse& e) { e.nextValidId(id); });
}

void SimBroker::reqManagedAccounts()
{
    if (!pruefeVerbunden(-1)) return;
    melde([](Ereignisse& e) { e.managedAccounts(kKonto); });
}

void SimBroker::requestFA(int32_t faDataType)
{
    if (!pruefeVerbunden(-1)) return;
    const auto f = fa_.find(faDataType);
    const std::string xml = f == fa_.end() ? std::string("<?xml version=\"1.0\"?><ListOfGroups/>") : f->second;
    melde([faDataType, xml](Ereignisse& e) { e.receiveFA(faDataType, xml); });
}

// Stores the text unchecked and queues no answer; requestFA returns it unchanged for the same
// type.
void SimBroker::replaceFA(int32_t faDataType, const std::string& cxml)
{
    if (!pruefeVerbunden(-1)) return;
    fa_[faDataType] = cxml;
}

}  // namespace platform::broker
