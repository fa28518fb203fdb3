#include "core/runtime/read_report.h"

#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <limits>

namespace core {

namespace {
constexpr const char* kSteuerzeichen = "der Text enthält Steuerzeichen";

bool rrSteuerzeichen(const std::string& t) { return std::any_of(t.begin(), t.end(), IstSteuerzeichen); }
}  // namespace

Lesebericht::Lesebericht(std::string_view pfad, Einteilung e) : pfad_(pfad), r_(pfad), einteilung_(e) { r_.konto_.bericht = this; }
Lesebericht::Lesebericht(std::string_view pfad, std::size_t maxBytes, Einteilung e)
    : pfad_(pfad), r_(pfad, maxBytes), einteilung_(e)
{
    r_.konto_.bericht = this;
}

std::optional<std::string> Lesebericht::naechster() { return einteilung_ == Einteilung::Zeilen ? r_.line() : r_.field(); }

bool Lesebericht::zahlText(double& wert, const Zahlbereich& bereich)
{
    genommen_ = false;
    const auto f = naechster();
    if (!f) return false;
    const auto w = Wert(*f, bereich);
    genommen_ = w.has_value();
    if (w) wert = *w;
    return true;
}

std::optional<double> Lesebericht::Wert(std::string_view text, const Zahlbereich& bereich, Form form)
{
    const Zahlpruefung p = form == Form::Zahl ? PruefeDateizahl(text, bereich) : PruefeZahltext(text, bereich);
    // The empty rest of a file cut inside its last line is the cut, which the account names as such.
    if (!p && p.grund == kLeeresFeld && r_.eof() && r_.endsInsideLine()) return std::nullopt;
    if (p) ++gut_;
    else if (rrSteuerzeichen(std::string(text))) Falsch(kSteuerzeichen);
    else if (p.grund == kLeeresFeld) Falsch("eine Zahl fehlt (das Feld ist leer)");
    else Falsch(Zahlhinweis("", text, p.grund).substr(1));
    return p.wert;
}

namespace {
// The field's range, narrowed to what the variable can hold: a caller that names a wider range
// than its variable's type still gets a refused value counted, never a conversion out of range.
template <typename T>
Zahlbereich rrImTyp(const Zahlbereich& b)
{
    const double tmin = static_cast<double>(std::numeric_limits<T>::lowest());
    const double tmax = static_cast<double>(std::numeric_limits<T>::max());
    return Zahlbereich{std::clamp(b.min, tmin, tmax), std::clamp(b.max, tmin, tmax), b.ganz};
}

template <typename T, typename Lies>
bool rrZahl(T& ziel, Lies lies)
{
    double w = static_cast<double>(ziel);
    if (!lies(w)) return false;
    ziel = static_cast<T>(w);
    return true;
}
}  // namespace

bool Lesebericht::Zahl(int16_t& ziel, const Zahlbereich& b)
{
    return rrZahl(ziel, [&](double& w) { return zahlText(w, rrImTyp<int16_t>(b)); });
}
bool Lesebericht::Zahl(int32_t& ziel, const Zahlbereich& b)
{
    return rrZahl(ziel, [&](double& w) { return zahlText(w, rrImTyp<int32_t>(b)); });
}
bool Lesebericht::Zahl(float& ziel, const Zahlbereich& b)
{
    return rrZahl(ziel, [&](double& w) { return zahlText(w, rrImTyp<float>(b)); });
}
bool Lesebericht::Zahl(double& ziel, const Zahlbereich& b) { return zahlText(ziel, b); }


bool Lesebericht::Text(std::string& ziel)
{
    genommen_ = false;
    auto f = naechster();
    if (!f) return false;
    genommen_ = !rrSteuerzeichen(*f);
    if (!genommen_) Falsch(kSteuerzeichen);
    else ziel = std::move(*f), ++gut_;
    return true;
}

bool Lesebericht::Zeile(std::string& ziel)
{
    genommen_ = false;
    auto f = r_.line();
    if (!f) return false;
    genommen_ = !rrSteuerzeichen(*f);
    if (!genommen_) Falsch(kSteuerzeichen);
    else ziel = std::move(*f), ++gut_;
    return true;
}

std::optional<float> Lesebericht::Bits(std::string_view t)
{
    const bool form = t.size() == 10 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h') &&
                      std::all_of(t.begin() + 2, t.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    if (!form) return std::nullopt;
    uint32_t bits = 0;
    std::from_chars(t.data() + 2, t.data() + t.size(), bits, 16);
    float b = 0;
    std::memcpy(&b, &bits, 4);
    return b;
}

void Lesebericht::Falsch(const std::string& grund)
{
    // Several values of one line count as one line in the account's text.
    const std::size_t zeile = std::max<std::size_t>(r_.lineNumber(), 1);
    if (falsch_ == 0 || zeile != letzteFalscheZeile_) ++falscheZeilen_;
    letzteFalscheZeile_ = zeile;
    if (falsch_++ == 0) {
        ersteZeile_ = zeile;
        ersterGrund_ = grund;
    }
}

void Lesebericht::Vorzeitig()
{
    if (!vorzeitig_) vorzeitigNach_ = r_.lineNumber();
    vorzeitig_ = true;
}

// A file that could not be read at all (missing, or refused for its size and named then) has
// nothing to report.
bool Lesebericht::Beschaedigt() const { return r_.ok() && (falsch_ > 0 || vorzeitig_ || r_.endsInsideLine()); }

std::string Lesebericht::Befund() const
{
    const auto nr = [](std::size_t n) { return Str(static_cast<int32_t>(std::min<std::size_t>(n, 2147483647))); };
    std::string befund;
    const auto dazu = [&](const std::string& t) { befund += (befund.empty() ? "" : "; ") + t; };
    if (falsch_ > 0)
        dazu("Zeile" + nr(ersteZeile_) + ": " + ersterGrund_ +
             (falscheZeilen_ > 1 ? " (und" + nr(falscheZeilen_ - 1) + (falscheZeilen_ == 2 ? " weitere Zeile)" : " weitere Zeilen)") : ""));
    // Junk seldom ends at a line's end: the cut is worth naming only in a file that reads otherwise.
    if (r_.endsInsideLine() && falsch_ == 0) dazu("ihre letzte Zeile ist unvollständig (gekürzt)");
    else if (vorzeitig_) dazu(vorzeitigNach_ == 0 ? "sie ist leer" : "sie endet nach Zeile" + nr(vorzeitigNach_) + " vor dem Ende ihres Inhalts");
    return befund;
}

}  // namespace core
