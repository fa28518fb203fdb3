// The commands of the client, executed once each on the broker control.
#include "apps/orderbridge/bridge_core.h"

#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"

#include <exception>

namespace bridge {

namespace {

// Only the 26 ASCII letters change, whatever the locale: 'q' (113) becomes 113 - 97 + 65 = 81,
// 'Q'. Other bytes pass unchanged.
std::string gross(std::string t)
{
    for (char& c : t)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return t;
}

}  // namespace

// Field 1 is the keyword and the arguments start at field 2. nachricht calls this only once the
// client has logged on; nothing here checks that again, so a new caller has to.
void Bruecke::verarbeiten(const std::vector<std::string>& feld)
{
    namespace B = platform::broker;
    // A field the client left out reads as an empty text, so a short command does not index past
    // the vector. The empty string is static because a reference to it is returned.
    const auto T = [&](size_t n) -> const std::string& {
        static const std::string leer;
        return n < feld.size() ? feld[n] : leer;
    };
    const auto D = [&](size_t n) { return core::ValFeld(T(n)); };
    const auto I = [&](size_t n) { return core::CLng(D(n)); };
    try {
        const std::string w = gross(T(1));
        if (w == "REQUESTFA") {
            const int32_t a = I(2);
            tws_.requestFA(a);
        } else if (w == "REPLACEFA") {
            const int32_t a = I(2);
            tws_.replaceFA(a, T(3));
        } else if (w == "REQMANAGEDACCOUNTS") {
            tws_.reqManagedAccounts();
        } else if (w == "CONNECT") {
            const int32_t port = I(3);
            tws_.connect(T(2), port, 1);
        } else if (w == "DISCONNECT") {
            tws_.disconnect();
        } else if (w == "REQMKTDATA") {
            const int32_t id = I(2);
            B::Kontrakt k{T(3), T(4), T(5), D(6), T(7), T(8), T(9)};
            tws_.reqMktData(id, k);
        } else if (w == "REQMKTDATA2") {
            const int32_t id = I(2);
            tws_.reqMktData2(id, T(3), T(4), T(5), T(6));
        } else if (w == "CANCELMKTDATA") {
            tws_.cancelMktData(I(2));
        } else if (w == "PLACEORDER") {
            // The numbers are converted before placeOrder is called, so a conversion that throws
            // places no order. Fields 5 to 11 form the contract, with the strike at 8.
            const int32_t id = I(2);
            const int32_t menge = I(4);
            const double strike = D(8);
            const double lmt = D(13);
            const double aux = D(14);
            B::Kontrakt k{T(5), T(6), T(7), strike, T(9), T(10), T(11)};
            const std::string weitere[6] = {T(15), T(16), T(17), T(18), T(19), T(20)};
            tws_.placeOrder(id, T(3), menge, k, T(12), lmt, aux, weitere);
        } else if (w == "PLACEORDER2") {
            // Five texts stand where PLACEORDER has seven contract fields and one text, so the
            // prices sit at 10 and 11, not 13 and 14.
            const int32_t id = I(2);
            const int32_t menge = I(4);
            const std::string texte[5] = {T(5), T(6), T(7), T(8), T(9)};
            const double lmt = D(10);
            const double aux = D(11);
            const std::string weitere[6] = {T(12), T(13), T(14), T(15), T(16), T(17)};
            tws_.placeOrder2(id, T(3), menge, texte, lmt, aux, weitere);
        } else if (w == "CANCELORDER") {
            tws_.cancelOrder(I(2));
        } else if (w == "REQOPENORDERS") {
            tws_.reqOpenOrders();
        } else if (w == "REQACCOUNTUPDATES") {
            // Every value other than 0 switches the updates on, -1 as well as 1.
            const bool an = D(2) != 0;
            tws_.reqAccountUpdates(an, T(3));
        } else if (w == "REQEXECUTIONS") {
            tws_.reqExecutions();
        } else if (w == "REQIDS") {
            tws_.reqIds(I(2));
        } else if (w == "TRANSMIT") {
            tws_.setTransmit(D(2));
        }
        // REQCONTRACTDETAILS(2), REQMKTDEPTH(2), CANCELMKTDEPTH and every other keyword: nothing.
    } catch (const core::RuntimeError& e) {
        // A failed command is noted in the output list only, and only while debug is on; the
        // client gets no answer from here.
        log_ausgang("F:verarbeiten " + e.text());
    } catch (const std::exception& e) {
        log_ausgang("F:verarbeiten " + std::string(e.what()));
    }
}

}  // namespace bridge
