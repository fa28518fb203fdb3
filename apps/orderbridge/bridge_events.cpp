// Every event of the broker control as one line to the client.
#include "apps/orderbridge/bridge_core.h"

#include "core/runtime/runtime_error.h"

#include <exception>

namespace bridge {

namespace {

// Collects one line: the word first, then a semicolon before each value. Zeile("TICKSIZE") << 3 <<
// 0 << 100 gives "TICKSIZE; 3; 0; 100", since Zahl puts a blank where a minus sign would stand.
struct Zeile {
    std::string t;
    explicit Zeile(const char* wort) : t(wort) {}
    Zeile& operator<<(const std::string& s)
    {
        t += ';';
        t += s;
        return *this;
    }
    Zeile& operator<<(const char* s) { return *this << std::string(s); }
    // With the double overload beside it, a 64-bit integer is ambiguous and does not compile,
    // rather than being cut to 32 bits.
    Zeile& operator<<(int32_t v) { return *this << Zahl(v); }
    Zeile& operator<<(double v) { return *this << Zahl(v); }
};

}  // namespace

// A line that cannot be built is logged and not sent.
#define VX_ZEILE(meldung, bau)                                                                                        \
    do {                                                                                                             \
        std::string zeile_;                                                                                          \
        try {                                                                                                        \
            bau;                                                                                                     \
        } catch (const std::exception& e_) {                                                                         \
            log_fehler(std::string(meldung) + e_.what());                                                            \
            return;                                                                                                  \
        }                                                                                                            \
        sendevent(zeile_);                                                                                           \
    } while (0)

// The one event here that sends nothing: the client is not told and its link is left as it is. The
// note goes to the input list.
void Bruecke::connectionClosed() { log_eingang("Connection closed"); }

// Built by hand with a blank after the first semicolon; Zahl adds its own, so errMsg(7, 200, "x")
// gives "ERRMSG;  7; 200;x" with two blanks before the 7.
void Bruecke::errMsg(int32_t id, int32_t errorCode, const std::string& errorMsg)
{
    VX_ZEILE("Fehler ", zeile_ = "ERRMSG; " + Zahl(id) + ";" + Zahl(errorCode) + ";" + errorMsg);
}

void Bruecke::execDetails(const platform::broker::ExecDetails& x)
{
    // Values carry no names, only their place, so the order of the chain is the line's format. The
    // outer parentheses let .t be read from what the last << returns, while the temporary Zeile
    // still lives.
    VX_ZEILE("Fehler ", zeile_ = (Zeile("EXECDETAILS") << x.id << x.symbol << x.secType << x.expiry << x.strike
                                  << x.right << x.cExchange << x.curency << x.localSymbol << x.execId << x.time
                                  << x.acctNumber << x.eExchange << x.side << x.shares << x.price << x.permId
                                  << x.clientId)
                                     .t);
}

void Bruecke::managedAccounts(const std::string& a) { VX_ZEILE("Fehler ", zeile_ = (Zeile("MANAGEDACCOUNTS") << a).t); }

// 17 goes out as "NEXTVALIDID; 17". A number that arrives before the log-on is dropped by
// sendevent and not kept for later.
void Bruecke::nextValidId(int32_t id) { VX_ZEILE("Fehler ", zeile_ = (Zeile("NEXTVALIDID") << id).t); }

// Carries the contract half of an order; openOrder2 carries the order half. Both begin with the
// id, by which a client can join them.
void Bruecke::openOrder1(const platform::broker::OpenOrder1& o)
{
    VX_ZEILE("Fehler ", zeile_ = (Zeile("OPENORDER1") << o.id << o.symbol << o.secType << o.expiry << o.strike
                                  << o.right << o.exchange << o.currencyx << o.localSymbol)
                                     .t);
}

void Bruecke::openOrder2(const platform::broker::OpenOrder2& o)
{
    VX_ZEILE("Fehler ", zeile_ = (Zeile("OPENORDER2") << o.id << o.action << o.quantity << o.orderType << o.lmtPrice
                                  << o.auxPrice << o.ocaGroup << o.account << o.openClose << o.origin << o.orderRef)
                                     .t);
}

void Bruecke::openOrder3(const platform::broker::OpenOrder3& o)
{
    // Contract and order in one line. The strike alone goes through LandesForm: no leading blank
    // and the locale's decimal separator, a comma under a German locale, while the limit and aux
    // prices take no such detour.
    VX_ZEILE("Fehler ", zeile_ = (Zeile("OPENORDER3") << o.id << o.symbol << o.secType << o.expiry
                                  << LandesForm(o.strike) << o.right << o.exchange << o.curency << o.localSymbol
                                  << o.action << o.quantity << o.orderType << o.lmtPrice << o.auxPrice << o.tif
                                  << o.ocaGroup << o.account << o.openClose << o.origin << o.orderRef << o.clientId
                                  << o.permId << o.sharesAllocation << o.faGroup << o.faMethod << o.faPercentage
                                  << o.faProfile)
                                     .t);
}

void Bruecke::orderStatus(const platform::broker::OrderStatus& s)
{
    VX_ZEILE("Fehler ", zeile_ = (Zeile("ORDERSTATUS") << s.id << s.status << s.filled << s.remaining
                                  << s.avgFillPrice << s.permId << s.parentId)
                                     .t);
}

void Bruecke::permId(int32_t id, int32_t p) { VX_ZEILE("Fehler permid", zeile_ = (Zeile("PERMID") << id << p).t); }

void Bruecke::receiveFA(int32_t typ, const std::string& xml)
{
    // The XML stands last and unchanged, so a semicolon inside it moves no other field.
    VX_ZEILE("Fehler receiveFa ", zeile_ = (Zeile("RECEIVEFA") << typ << xml).t);
}

void Bruecke::tickPrice(int32_t id, int32_t typ, double preis)
{
    // A negative price has the minus in place of the blank: tickPrice(3, 1, -1) gives "TICKPRICE;
    // 3; 1;-1".
    VX_ZEILE("Fehler tickprice ", zeile_ = (Zeile("TICKPRICE") << id << typ << preis).t);
}

void Bruecke::tickSize(int32_t id, int32_t typ, int32_t groesse)
{
    VX_ZEILE("Fehler ", zeile_ = (Zeile("TICKSIZE") << id << typ << groesse).t);
}

void Bruecke::updateAccountTime(const std::string& t) { VX_ZEILE("Fehler ", zeile_ = (Zeile("UPDATEACCOUNTTIME") << t).t); }

void Bruecke::updateAccountValue(const std::string& key, const std::string& value, const std::string& curency,
                                 const std::string&)
{
    // The account name is left out of the line. The value is a text already and gets no leading
    // blank, even when it holds a number.
    VX_ZEILE("Fehler ", zeile_ = (Zeile("UPDATEACCOUNTVALUE") << key << value << curency).t);
}

void Bruecke::updatePortfolio(const platform::broker::Portfolio& p)
{
    // There is no id in this line: a holding is known by its contract fields, from symbol to
    // localSymbol.
    VX_ZEILE("Fehler ", zeile_ = (Zeile("UPDATEPORTFOLIO") << p.symbol << p.secType << p.expiry << p.strike << p.right
                                  << p.curency << p.localSymbol << p.Position << p.marketPrice << p.marketValue)
                                     .t);
}

#undef VX_ZEILE

}  // namespace bridge
