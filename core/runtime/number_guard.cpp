#include "core/runtime/number_guard.h"

#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_trim.h"

#include <cmath>

namespace core {

namespace {

bool ngLeer(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool ngZiffer(char c) { return c >= '0' && c <= '9'; }

// The start Val skips: blanks, TABs and LFs.
bool ngBeginntMitZahl(std::string_view t, bool& negativ)
{
    std::size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n')) ++i;
    negativ = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negativ = t[i++] == '-';
    if (i < t.size() && ngZiffer(t[i])) return true;
    return i + 1 < t.size() && t[i] == '.' && ngZiffer(t[i + 1]);
}

std::string ngZuGross(const Zahlbereich& b) { return "ist zu groß (höchstens " + StrTrim(b.max) + ")"; }
std::string ngZuKlein(const Zahlbereich& b) { return "ist zu klein (mindestens " + StrTrim(b.min) + ")"; }

}  // namespace

bool BeginntMitZahl(std::string_view text)
{
    bool negativ = false;
    return ngBeginntMitZahl(text, negativ);
}

Zahlpruefung PruefeZahl(double wert, const Zahlbereich& b)
{
    Zahlpruefung p;
    if (std::isnan(wert)) {
        p.grund = "ist keine Zahl";
        return p;
    }
    const double v = b.ganz && std::isfinite(wert) ? RoundHalfEven(wert) : wert;
    if (v > b.max) p.grund = ngZuGross(b);
    else if (v < b.min) p.grund = ngZuKlein(b);
    else p.wert = v;
    return p;
}

Zahlpruefung PruefeZahltext(std::string_view text, const Zahlbereich& b)
{
    bool leer = true;
    for (char c : text) leer = leer && ngLeer(c);
    if (leer) return PruefeZahl(0, b);
    bool negativ = false;
    if (!ngBeginntMitZahl(text, negativ)) return {std::nullopt, "ist keine Zahl"};
    double v = 0;
    try {
        v = Val(text);
    } catch (const RuntimeError&) {
        // Beyond the double range: too large on its side whatever the field allows.
        return {std::nullopt, negativ ? ngZuKlein(b) : ngZuGross(b)};
    }
    return PruefeZahl(v, b);
}

std::string Zahlhinweis(std::string_view wo, std::string_view text, const std::string& grund)
{
    std::string gezeigt = Trim(text);
    if (gezeigt.size() > 24) {
        // Cut before a character, not inside one.
        std::size_t n = 24;
        while (n > 0 && (static_cast<unsigned char>(gezeigt[n]) & 0xC0) == 0x80) --n;
        gezeigt = gezeigt.substr(0, n) + "...";
    }
    return std::string(wo) + " " + gezeigt + " " + grund;
}

}  // namespace core
