#include "core/runtime/number_guard.h"

#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_trim.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

bool ngLeer(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A C1 control (U+0080..U+009F) in UTF-8: what the five bytes Windows-1252 leaves unassigned
// decode to.
bool ngC1(std::string_view t, std::size_t i)
{
    return i + 1 < t.size() && t[i] == '\xC2' && static_cast<unsigned char>(t[i + 1]) >= 0x80 &&
           static_cast<unsigned char>(t[i + 1]) <= 0x9F;
}

// No number of any field goes on with a control character: a line end inside the text reads as
// the blank Val takes it for, anything else is damage.
bool ngSteuerzeichen(std::string_view t)
{
    for (std::size_t i = 0; i < t.size(); ++i)
        if ((IstSteuerzeichen(t[i]) && t[i] != '\r' && t[i] != '\n') || ngC1(t, i)) return true;
    return false;
}

std::string ngZuGross(const Zahlbereich& b) { return "ist zu groß (höchstens " + StrTrim(b.max) + ")"; }
std::string ngZuKlein(const Zahlbereich& b) { return "ist zu klein (mindestens " + StrTrim(b.min) + ")"; }

}  // namespace

bool IstSteuerzeichen(char c) { return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == '\x7f'; }

bool BeginntMitZahl(std::string_view text) { return ValLaenge(text) > 0; }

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
    if (ngSteuerzeichen(text)) return {std::nullopt, "enthält Steuerzeichen"};
    bool leer = true;
    for (char c : text) leer = leer && ngLeer(c);
    if (leer) return PruefeZahl(0, b);
    if (!BeginntMitZahl(text)) return {std::nullopt, "ist keine Zahl"};
    double v = 0;
    try {
        v = Val(text);
    } catch (const RuntimeError&) {
        // Beyond the double range: too large on its side whatever the field allows.
        const std::size_t zeichen = text.find_first_not_of(" \t\n");
        return {std::nullopt, text[zeichen] == '-' ? ngZuKlein(b) : ngZuGross(b)};
    }
    return PruefeZahl(v, b);
}

Zahlpruefung PruefeDateizahl(std::string_view text, const Zahlbereich& b)
{
    // The program writes every number it stores, 0 as "0": an emptied number field lost its value.
    if (std::all_of(text.begin(), text.end(), ngLeer)) return {std::nullopt, kLeeresFeld};
    const std::size_t n = ValLaenge(text);
    if (n > 0 && n < text.size() && text[n] == ',') return {std::nullopt, "ist keine Zahl (ein Komma statt des Dezimalpunkts)"};
    return PruefeZahltext(text, b);
}

std::string Zahlhinweis(std::string_view wo, std::string_view text, const std::string& grund)
{
    std::string gezeigt = Trim(text);
    // A control character would vanish or break the notice's line: it is shown as "?".
    for (char& c : gezeigt)
        if (IstSteuerzeichen(c)) c = '?';
    if (gezeigt.size() > 24) {
        // Cut before a character, not inside one.
        std::size_t n = 24;
        while (n > 0 && (static_cast<unsigned char>(gezeigt[n]) & 0xC0) == 0x80) --n;
        gezeigt = gezeigt.substr(0, n) + "...";
    }
    return std::string(wo) + " " + gezeigt + " " + grund;
}

}  // namespace core
