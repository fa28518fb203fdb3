// A simulated broker behind the workstation control: answers like the workstation does, without
// ever blocking. Prices come from a script of contract, time and price; orders are accepted
// ("PreSubmitted", "Submitted"), market orders fill at the last price, limit and stop orders once
// the last price reaches them; events are queued and delivered after the call has returned.
#pragma once
#include "platform/broker/broker.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace core {
class Lesebericht;
}

namespace platform::broker {

struct Skriptpunkt {
    int64_t ms = 0;      // time since the start of the script
    std::string symbol;  // the contract's symbol (or local symbol)
    double preis = 0;
    int32_t groesse = 1;
};

// Reads "ms;symbol;price[;size]" lines; other lines are skipped, and so is a point whose
// numbers no field can hold. The layer cannot show a notice: melden gets the reader's account
// afterwards, for the program to name a damaged script.
std::vector<Skriptpunkt> LiesSkript(std::string_view datei, const std::function<void(const core::Lesebericht&)>& melden = {});

class SimBroker : public Workstation {
public:
    SimBroker();
    void setzeEreignisse(Ereignisse* e) override { ereignisse_ = e; }
    // Called when the first event of an empty queue is queued: the owner arranges a later
    // ausliefern() (a zero timer). Empty: the owner calls ausliefern() itself.
    std::function<void()> anstossen;
    // Delivers the queued events in order, also those queued meanwhile.
    void ausliefern();
    bool wartet() const { return !warteschlange_.empty(); }

    void setzeSkript(std::vector<Skriptpunkt> s);
    // Plays the script up to this time (ms since its start): prices, market data, fills.
    void takt(int64_t ms);
    // Sets a last price at once (the script does this for each of its points).
    void kurs(const std::string& symbol, double preis, int32_t groesse = 1);

    bool verbunden() const { return verbunden_; }
    double transmit() const { return transmit_; }

    void connect(const std::string& host, int32_t port, int32_t clientId) override;
    void disconnect() override;
    void reqMktData(int32_t ticker, const Kontrakt& k) override;
    void reqMktData2(int32_t ticker, const std::string& localSymbol, const std::string& secType,
                     const std::string& exchange, const std::string& currency) override;
    void cancelMktData(int32_t ticker) override;
    void placeOrder(int32_t id, const std::string& action, int32_t quantity, const Kontrakt& k,
                    const std::string& orderType, double lmtPrice, double auxPrice,
                    const std::string (&weitere)[6]) override;
    void placeOrder2(int32_t id, const std::string& action, int32_t quantity, const std::string (&texte)[5],
                     double lmtPrice, double auxPrice, const std::string (&weitere)[6]) override;
    void cancelOrder(int32_t id) override;
    void reqOpenOrders() override;
    void reqAccountUpdates(bool subscribe, const std::string& acctCode) override;
    void reqExecutions() override;
    void reqIds(int32_t numIds) override;
    void reqManagedAccounts() override;
    void requestFA(int32_t faDataType) override;
    void replaceFA(int32_t faDataType, const std::string& cxml) override;
    void setTransmit(double v) override { transmit_ = v; }

    static constexpr const char* kKonto = "DU100001";

private:
    struct Auftrag {
        int32_t id = 0, permId = 0, menge = 0;
        std::string action, typ;
        Kontrakt k;
        double lmt = 0, aux = 0;
        std::string profil;
        bool offen = true;
    };
    void melde(std::function<void(Ereignisse&)> e);
    void meldeStatus(const Auftrag& a, const char* status, double preis = 0);
    bool pruefeVerbunden(int32_t id);
    void pruefeFuellung(Auftrag& a);
    void fuelle(Auftrag& a, double preis);
    static bool kauf(const Auftrag& a);

    Ereignisse* ereignisse_ = nullptr;
    std::deque<std::function<void(Ereignisse&)>> warteschlange_;
    bool verbunden_ = false;
    int32_t naechsteId_ = 1, naechstePermId_ = 1000001, naechsteExec_ = 1;
    double transmit_ = 1;
    std::map<std::string, double> letzter_;
    std::map<int32_t, std::string> abos_;  // ticker -> symbol
    std::map<int32_t, Auftrag> auftraege_;
    std::vector<ExecDetails> ausfuehrungen_;
    std::map<std::string, int32_t> bestand_;
    std::map<int32_t, std::string> fa_;
    std::vector<Skriptpunkt> skript_;
    size_t skriptPos_ = 0;
};

}  // namespace platform::broker
