/*
 * Splits a signal text at the semicolons and sorts the items by key into a record. Both parsers
 * share the helpers for splitting, keys and numbers, and fill a local record that is assigned at
 * the end, so an error on the way leaves the caller's record untouched.
 */
#include "orders/engine/signal_text.h"

#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"

#include <QByteArray>

#include <vector>

namespace tix {

SignalwertSatz SignalWerte;

namespace {

constexpr size_t kHoechstensPosten = 30;

// The items between the ";"; a trailing ";" gives an empty last item.
std::vector<std::string> signalPosten(const std::string& text)
{
    std::vector<std::string> posten;
    size_t von = 0;
    while (true) {
        const size_t pos = text.find(';', von);
        // Tested before the push, so item 31 raises. The empty item after a trailing ";" counts
        // too.
        if (posten.size() == kHoechstensPosten) core::raiseError(core::err::Index);
        posten.push_back(text.substr(von, pos == std::string::npos ? std::string::npos : pos - von));
        if (pos == std::string::npos) return posten;
        von = pos + 1;
    }
}

// The number at the start of a value; blanks inside the number are passed over.
double signalZahl(const std::string& wert)
{
    std::string ohne;
    ohne.reserve(wert.size());
    for (char c : wert)
        if (c != ' ') ohne.push_back(c);
    return core::Val(ohne);
}

uint8_t signalByte(const std::string& wert)
{
    // Rounding comes before the range check: 255.4 is accepted as 255, 255.6 becomes 256 and
    // raises.
    const double d = core::RoundHalfEven(signalZahl(wert));
    if (d < 0 || d > 255) core::raiseError(core::err::Ueberlauf);
    return static_cast<uint8_t>(d);
}

std::string signalSchluessel(const std::string& posten, std::string& wert)
{
    // The caller must have made sure there is a "=". The split is at the first one, so the value
    // may contain more. Blanks around the key are kept and would prevent a match.
    const size_t gleich = posten.find('=');
    wert = posten.substr(gleich + 1);
    return QByteArray::fromStdString(posten.substr(0, gleich)).toUpper().toStdString();
}

}  // namespace

// "L;L=101.5;V=2" gives O = "L", L = 101.5 and V = 2: an item without "=" is the order kind.
// Unknown keys are ignored, and a repeated key overwrites the earlier value.
void ZerlegeSignal(const std::string& text, SignalwertSatz& werte)
{
    const std::vector<std::string> posten = signalPosten(text);
    SignalwertSatz w;
    for (const std::string& p : posten) {
        if (p.find('=') == std::string::npos) {
            // An empty item (a trailing ";") leaves the kind alone.
            if (!p.empty()) w.O = p;
            continue;
        }
        std::string wert;
        const std::string key = signalSchluessel(p, wert);
        if (key == "O") w.O = wert;
        else if (key == "L") w.L = core::CSng(signalZahl(wert));
        else if (key == "T") w.T = wert;
        else if (key == "LNR") w.LNR = core::CLng(signalZahl(wert));
        else if (key == "V") w.V = signalByte(wert);
        else if (key == "Q") w.Q = wert;
        else if (key == "D") w.D = signalByte(wert);
    }
    werte = w;
}

void ZerlegeSignalKurz(const std::string& text, KurzbefehlSatz& befehl)
{
    const std::vector<std::string> posten = signalPosten(text);
    KurzbefehlSatz b;
    for (const std::string& p : posten) {
        // There is no order kind here, so an item without "=" is skipped; O is an order number.
        if (p.find('=') == std::string::npos) continue;
        std::string wert;
        const std::string key = signalSchluessel(p, wert);
        if (key == "O") b.O = core::CLng(signalZahl(wert));
        else if (key == "T") b.T = signalByte(wert);
        else if (key == "L") b.L = core::CSng(signalZahl(wert));
        else if (key == "A") b.A = core::CSng(signalZahl(wert));
    }
    befehl = b;
}

}  // namespace tix
