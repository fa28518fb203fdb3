// Quotes of the broker's workstation for securities that take theirs from it (option 0x40):
// the symbol file tws_wp.dat, the matching of its lines to those securities, the subscriptions,
// and the collection of price and size events into one quote per hand-over to tick_empfang.
#pragma once
#include "platform/broker/broker.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

struct TWSSatz {
    int32_t id = 0;
    std::string symbol, secType, exchange, expiry;
    double strike = 0;
    std::string right, currency, ticker;
    float last = 0, bid = 0, ask = 0;
    int32_t bidSize = 0, askSize = 0;
    float volumen = 0, lastSize = 0;
    int16_t lastOffen = 0;
};

// The default file's four lines.
extern const char* const kTwsWpStandard[4];

class TwsKursLogik : public platform::broker::Ereignisse {
public:
    explicit TwsKursLogik(platform::broker::Workstation& tws, std::string ordner);

    std::vector<TWSSatz> symbole;  // the file's records
    std::vector<TWSSatz> aktiv;    // one per matched security; id = position 1..n
    std::vector<int16_t> feedIndex;
    int32_t offeneId = 0;
    uint32_t letztesEreignis = 0;
    int32_t preisEreignisse = 0;
    bool debug = false, ohneBidAsk = false;
    // An error message switches the debug lines on for 5 seconds when they were off.
    bool fehlerFenster = false;
    uint32_t fehlerStart = 0;

    void lies_twswp();
    void machwpdatei();
    void zuordnen();
    void KurseAn();
    void KurseAus_Click();
    // The one-second and 100-ms timers at this tick count.
    void Timer1(uint32_t jetzt);
    void Timer2(uint32_t jetzt);

    // Protocol and debug lines; the full resubscription (TimerReco); the hand-over (default:
    // TWSUebergabe, TWSFeedIndex and tick_empfang(nullptr)).
    std::function<void(const std::string&)> Protokoll, Debug;
    std::function<void()> Neuabo;
    // The debug-line switch was set or cleared by the logic (the error window).
    std::function<void()> DebugGeaendert;
    std::function<void(const TWSSatz&, int16_t feedIndex)> Uebergeben;
    // The tick count (the clock's by default).
    std::function<uint32_t()> Uhr;

    void tickPrice(int32_t id, int32_t tickType, double price) override;
    void tickSize(int32_t id, int32_t tickType, int32_t size) override;
    void errMsg(int32_t id, int32_t errorCode, const std::string& errorMsg) override;
    void connectionClosed() override;
    void nextValidId(int32_t) override { kurseAnErlaubt = true; }
    void execDetails(const platform::broker::ExecDetails&) override {}
    void managedAccounts(const std::string&) override {}
    void openOrder1(const platform::broker::OpenOrder1&) override {}
    void openOrder2(const platform::broker::OpenOrder2&) override {}
    void openOrder3(const platform::broker::OpenOrder3&) override {}
    void orderStatus(const platform::broker::OrderStatus&) override {}
    void permId(int32_t, int32_t) override {}
    void receiveFA(int32_t, const std::string&) override {}
    void updateAccountTime(const std::string&) override {}
    void updateAccountValue(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void updatePortfolio(const platform::broker::Portfolio&) override {}

    bool kurseAnErlaubt = false;

private:
    // Each handler goes on after a failure, with a protocol line of its own prefix.
    void sicher(const std::string& prefix, const std::function<void()>& fn);
    void tickPrice_(int32_t id, int32_t tickType, double price);
    void tickSize_(int32_t id, int32_t tickType, int32_t size);
    void errMsg_(int32_t id, int32_t errorCode, const std::string& errorMsg);
    void Timer1_(uint32_t jetzt);
    void Timer2_(uint32_t jetzt);
    void senden(TWSSatz& s, const char* grund);
    void uebergeben(TWSSatz& s, const char* grund);
    void prot(const std::string& t);
    void dbg(const std::string& t);
    uint32_t jetzt() const;
    platform::broker::Workstation& tws_;
    std::string ordner_;
};

}  // namespace tix
