// The broker's trading-workstation control as the order bridge sees it: the operations it calls
// and the events it binds. No operation waits for the workstation; every answer comes later as
// an event. A simulated broker (sim_broker.h) stands behind it on this machine.
#pragma once
#include <cstdint>
#include <string>

namespace platform::broker {

struct ExecDetails {
    int32_t id = 0;
    std::string symbol, secType, expiry;
    double strike = 0;
    std::string right, cExchange, curency, localSymbol, execId, time, acctNumber, eExchange, side;
    int32_t shares = 0;
    double price = 0;
    int32_t permId = 0, clientId = 0;
};

struct OpenOrder1 {
    int32_t id = 0;
    std::string symbol, secType, expiry;
    double strike = 0;
    std::string right, exchange, currencyx, localSymbol;
};

struct OpenOrder2 {
    int32_t id = 0;
    std::string action;
    int32_t quantity = 0;
    std::string orderType;
    double lmtPrice = 0, auxPrice = 0;
    std::string tif, ocaGroup, account, openClose;
    int32_t origin = 0;
    std::string orderRef;
    int32_t clientId = 0;
};

struct OpenOrder3 {
    int32_t id = 0;
    std::string symbol, secType, expiry;
    double strike = 0;
    std::string right, exchange, curency, localSymbol, action;
    int32_t quantity = 0;
    std::string orderType;
    double lmtPrice = 0, auxPrice = 0;
    std::string tif, ocaGroup, account, openClose;
    int32_t origin = 0;
    std::string orderRef;
    int32_t clientId = 0, permId = 0;
    std::string sharesAllocation, faGroup, faMethod, faPercentage, faProfile;
};

struct OrderStatus {
    int32_t id = 0;
    std::string status;
    int32_t filled = 0, remaining = 0;
    double avgFillPrice = 0;
    int32_t permId = 0, parentId = 0;
    double lastFillPrice = 0;
    int32_t clientId = 0;
};

struct Portfolio {
    std::string symbol, secType, expiry;
    double strike = 0;
    std::string right, curency, localSymbol;
    int32_t Position = 0;
    double marketPrice = 0, marketValue = 0, averageCost = 0, unrealizedPNL = 0, realizedPNL = 0;
    std::string accountName;
};

// The contract of an order or a market-data request.
struct Kontrakt {
    std::string symbol, secType, expiry;
    double strike = 0;
    std::string right, exchange, currency;
};

// The events of the control, delivered on the caller's thread after the call that caused them
// has returned.
class Ereignisse {
public:
    virtual ~Ereignisse() = default;
    virtual void connectionClosed() {}
    virtual void errMsg(int32_t id, int32_t errorCode, const std::string& errorMsg) = 0;
    virtual void execDetails(const ExecDetails&) = 0;
    virtual void managedAccounts(const std::string& accountsList) = 0;
    virtual void nextValidId(int32_t id) = 0;
    virtual void openOrder1(const OpenOrder1&) = 0;
    virtual void openOrder2(const OpenOrder2&) = 0;
    virtual void openOrder3(const OpenOrder3&) = 0;
    virtual void orderStatus(const OrderStatus&) = 0;
    virtual void permId(int32_t id, int32_t permId) = 0;
    virtual void receiveFA(int32_t faDataType, const std::string& cxml) = 0;
    virtual void tickPrice(int32_t id, int32_t tickType, double price) = 0;
    virtual void tickSize(int32_t id, int32_t tickType, int32_t size) = 0;
    virtual void updateAccountTime(const std::string& timeStamp) = 0;
    virtual void updateAccountValue(const std::string& key, const std::string& value, const std::string& curency,
                                    const std::string& accountName) = 0;
    virtual void updatePortfolio(const Portfolio&) = 0;
};

// The operations. Texts are passed as the bridge's fields; an operation may raise a
// core::RuntimeError to the caller, workstation errors come as errMsg.
class Workstation {
public:
    virtual ~Workstation() = default;
    virtual void setzeEreignisse(Ereignisse* e) = 0;
    virtual void connect(const std::string& host, int32_t port, int32_t clientId) = 0;
    virtual void disconnect() = 0;
    virtual void reqMktData(int32_t ticker, const Kontrakt& k) = 0;
    virtual void reqMktData2(int32_t ticker, const std::string& localSymbol, const std::string& secType,
                             const std::string& exchange, const std::string& currency) = 0;
    virtual void cancelMktData(int32_t ticker) = 0;
    // The first form: contract, order type, limit and aux price and six more texts (the last but
    // one is the allocation profile).
    virtual void placeOrder(int32_t id, const std::string& action, int32_t quantity, const Kontrakt& k,
                            const std::string& orderType, double lmtPrice, double auxPrice,
                            const std::string (&weitere)[6]) = 0;
    // The second form: five texts (local symbol, security type, exchange, currency, order type),
    // two prices and six texts.
    virtual void placeOrder2(int32_t id, const std::string& action, int32_t quantity, const std::string (&texte)[5],
                             double lmtPrice, double auxPrice, const std::string (&weitere)[6]) = 0;
    virtual void cancelOrder(int32_t id) = 0;
    virtual void reqOpenOrders() = 0;
    virtual void reqAccountUpdates(bool subscribe, const std::string& acctCode) = 0;
    virtual void reqExecutions() = 0;
    virtual void reqIds(int32_t numIds) = 0;
    virtual void reqManagedAccounts() = 0;
    virtual void requestFA(int32_t faDataType) = 0;
    virtual void replaceFA(int32_t faDataType, const std::string& cxml) = 0;
    virtual void setTransmit(double v) = 0;
};

}  // namespace platform::broker
