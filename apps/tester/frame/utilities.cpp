/*
 * Turns numbers into fixed-width texts, shows or collects notices, wraps file, dialog and program
 * calls, and counts the passes of optimisation loops. The price texts choose a form by the size of
 * the value and leave the cutting to a few shared helpers. Meldung and Protokolliere look first at
 * a catcher kept per thread, so the same calls serve a worker and the main thread. The loop
 * routines share one walker, so that the count and the table of values come from the same
 * additions.
 */
#include "apps/tester/frame/utilities.h"

#include <functional>

#include "apps/tester/frame/tester_model.h"
#include "core/boxes.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/runtime/cp1252.h"
#include "core/damaged_files.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"

#include <algorithm>
#include <optional>
#include <cmath>
#include "core/small_settings_files.h"
#include "core/text_helpers.h"

#include <cmath>

namespace trev {

int16_t LetztePosition(const std::string& text, const std::string& teil)
{
    if (teil.empty()) return static_cast<int16_t>(text.size() + 1);
    return tix::LetztePos(text, teil);
}

std::string LongText(int32_t n) { return core::StrTrim(n); }
std::string LongText2(int32_t n) { return core::StrTrim(n); }

// StrTrim can leave out the zero before the point, which is put back here: ".5" becomes "0.5", and
// "-.25" loses its sign with substr(1) and gets "-0" in front.
std::string SingleText(float x)
{
    std::string t = core::StrTrim(x);
    if (!t.empty() && t[0] == '.') return "0" + t;
    if (t.rfind("-.", 0) == 0) return "-0" + t.substr(1);
    return t;
}

std::string Text5Stellen(double x)
{
    // The 0.1 lifts a product that falls just short of a whole number over it before the floor:
    // 1.234567 gives 123456.8 and so 1.23456. A result that Str writes with an exponent is worked
    // out again below with seven decimals.
    const std::string t = core::Str(std::floor(x * 100000.0 + 0.1) / 100000.0);
    if (t.find_first_of("DE") == std::string::npos) return t;
    return core::Str((std::floor(x * 10000000.0) + 1) / 10000000.0);
}

double BodenWeit(double x) { return std::floor(x); }

namespace {

std::string ut_abgeschnitten(double x, double faktor, int breite)
{
    // With 0.2 added, a fraction of the last kept place goes up only from about 0.8: at factor
    // 100, 12.345 gives 12.34 and 12.349 gives 12.35. Auffuellen then cuts as well as pads, so
    // 12345.67 in width 6 ends as "12345.".
    return Auffuellen(core::StrTrim(std::floor(x * faktor + 0.2) / faktor), breite);
}

// Cases 1 and 2 of the price texts (a held as a 32-bit float): "*" and six digits above a
// million, two decimals from 10,000 on.
std::string ut_grosserKurs(float a, bool negativ)
{
    std::string t;
    if (a > 1000000.0f) t = "*" + core::Str(a).substr(1, 6);
    else t = ut_abgeschnitten(a, 100.0, 6);
    // The sign takes one of the six places, so the last character of the text is dropped:
    // -12345.67 reads "-12345".
    return negativ ? "-" + t.substr(0, 5) : t;
}

// The plain text of a value too small for the fixed form still in fixed form (" 0.00001"), so
// that a price of 0 reads 0.0000 and not a piece of an exponent.
std::string ut_festform(std::string s, double wert)
{
    if (s.find('E') == std::string::npos) return s;
    const auto hunderttausendstel = static_cast<int64_t>(std::floor(wert * 100000.0 + 0.5));
    // The blank in front stands where Str puts the sign of a positive number, because
    // ut_kleinerKurs starts at the second character. Adding 100000 and dropping the first digit
    // keeps the leading zeros: 1 becomes 100001 and then "00001".
    return " " + core::StrTrim(static_cast<double>(hunderttausendstel / 100000)) + "." +
           std::to_string(100000 + hunderttausendstel % 100000).substr(1);
}

// Cases 3 and 4: s from its second character, as far as dezimalen places after the point.
std::string ut_kleinerKurs(const std::string& s, int dezimalen, bool negativ)
{
    const auto punkt = s.find('.');
    // Counts from the second character to the last wanted decimal. For " 12.501" and two places
    // the point is at index 3, so 5 characters are taken, "12.50". Without a point a single
    // character is left.
    const std::size_t anzahl = punkt == std::string::npos ? 1 : punkt + 1 + static_cast<std::size_t>(dezimalen) - 1;
    std::string t = s.substr(1, anzahl);
    if (negativ) t = "-" + t;
    return Auffuellen(t, 6);
}

std::string ut_kursText(float x, bool vorn)
{
    // The size picks the form: from 10,000 on ut_grosserKurs, above 10 two decimals, otherwise
    // four. Exactly 10 still takes the four-decimal way and is cut to "10.000". vorn forces two
    // decimals for small values too.
    const float a = std::fabs(x);
    const bool neg = x < 0;
    if (a >= 10000.0f) return ut_grosserKurs(a, neg);
    if (a > 10.0f || vorn) {
        // The small addend makes sure there are enough digits behind the point to cut from: 12.5
        // becomes 12.501 and reads "12.50", where Str(12.5) would offer one decimal only.
        std::string s = core::Str(static_cast<double>(a) + 0.001);
        if (s.find('E') != std::string::npos) s = core::Str(std::floor(a * 100000.0) / 100000.0 + 0.001);
        return ut_kleinerKurs(s, 2, neg);
    }
    std::string s = core::Str(static_cast<double>(a) + 0.00001);
    if (s.find('E') != std::string::npos) {
        const double w = std::floor(a * 100000.0) / 100000.0 + 0.00001;
        s = ut_festform(core::Str(w), w);
    }
    return ut_kleinerKurs(s, 4, neg);
}

}  // namespace

std::string Text2Stellen6(float x) { return ut_abgeschnitten(x, 100.0, 6); }
std::string Text2Stellen8(float x) { return ut_abgeschnitten(x, 100.0, 8); }
std::string Text3Stellen8(float x) { return ut_abgeschnitten(x, 1000.0, 8); }

std::string WertText8(float x)
{
    // Only values from 0.00001 up take this way and are padded to 8. Zero, tiny and negative
    // values of any size go through the millionths below, whose text is not padded.
    if (x >= 0.00001f) {
        std::string t = core::Str(x);
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return Auffuellen(t, 8);
    }
    // At least one digit before the point and at most six after it, halves away from zero.
    const double a = std::fabs(static_cast<double>(x));
    const auto millionstel = static_cast<int64_t>(std::floor(a * 1000000.0 + 0.5));
    std::string t = core::StrTrim(static_cast<double>(millionstel / 1000000));
    // The added 1000000 keeps the zeros after the point: 4 millionths become "1000004" and then
    // "000004". Trailing zeros go next, so -1.5 ends as "-1.5".
    std::string nachkomma = std::to_string(1000000 + millionstel % 1000000).substr(1);
    while (!nachkomma.empty() && nachkomma.back() == '0') nachkomma.pop_back();
    if (!nachkomma.empty()) t += "." + nachkomma;
    // A negative value that rounds to no millionths loses its sign, so "-0" does not appear.
    return (x < 0 && millionstel != 0 ? "-" : "") + t;
}

std::string KursText(float x) { return ut_kursText(x, false); }
std::string KursTextVorn(float x) { return ut_kursText(x, true); }

std::string KursTextD(double x)
{
    const double a = std::fabs(x);
    const bool neg = x < 0;
    // The test is made on the 64-bit value; only the large form narrows it to 32 bits. Unlike
    // ut_kursText, the same addend 0.00001 serves both the two-decimal and the four-decimal form.
    if (a >= 10000.0) return ut_grosserKurs(static_cast<float>(a), neg);
    std::string s = core::Str(a + 0.00001);
    if (a > 10.0) {
        if (s.find('E') != std::string::npos)
            s = core::Str(std::floor(static_cast<float>(a) * 100000.0) / 100000.0 + 0.00001);
        return ut_kleinerKurs(s, 2, neg);
    }
    if (s.find('E') != std::string::npos) {
        const double w = std::floor(static_cast<float>(a) * 1000000.0) / 1000000.0 + 0.0001;
        s = ut_festform(core::Str(w), w);
    }
    return ut_kleinerKurs(s, 4, neg);
}

std::string Zahl5(int32_t n) { return Auffuellen(core::StrTrim(n), 5); }

std::string Zahl7(int32_t n)
{
    // Seven blanks in front guarantee that there are seven characters to take from the end. A
    // number too long for the field loses its leading digits: 12345678 gives "2345678".
    const std::string t = std::string(7, ' ') + core::Str(n);
    return t.substr(t.size() - 7);
}

std::string ZeitKurz(const std::string& t)
{
    // substr throws when it starts beyond the end, so a short text gets empty parts instead:
    // "010203040506" gives "010203 04:05", but "010203" gives "010203 :".
    auto teil = [&](std::size_t pos, std::size_t n) { return pos < t.size() ? t.substr(pos, n) : std::string(); };
    return teil(0, 6) + " " + teil(6, 2) + ":" + teil(8, 2);
}

namespace {
std::function<void(const std::string&)>& ut_meldungHook()
{
    // Being local, the hook is built on its first use, whatever the order in which static objects
    // of the program start. It is one hook for the whole process, while ut_fang differs per
    // thread.
    static std::function<void(const std::string&)> hook;
    return hook;
}

// The innermost catcher alive on this thread, not owned; null while notices go straight out.
thread_local Meldungsfang* ut_fang = nullptr;
}  // namespace

void Meldung(const std::string& text)
{
    // The catcher comes before the hook, so a caught notice reaches the hook only when it is
    // played back.
    if (ut_fang) ut_fang->eintraege.emplace_back(false, text);
    else if (ut_meldungHook()) ut_meldungHook()(text);
    else tix::Hinweis(text, 0);
}

void Protokolliere(const std::string& zeile)
{
    if (ut_fang) ut_fang->eintraege.emplace_back(true, zeile);
    else core::Log(zeile);
}

// Catchers nest: the new one remembers the one before it and the destructor puts that back. They
// must therefore end in reverse order and on the thread that made them. ut_fang holds the object's
// address, which is why copying is deleted.
Meldungsfang::Meldungsfang() : vorher_(ut_fang) { ut_fang = this; }

Meldungsfang::~Meldungsfang() { ut_fang = vorher_; }

void Meldungsfang::zeige(const Liste::value_type& eintrag)
{
    if (eintrag.first) Protokolliere(eintrag.second);
    else Meldung(eintrag.second);
}

void Meldungsfang::abspielen() const
{
    // Playback goes through Protokolliere and Meldung, so a catcher active on the calling thread
    // collects the entries again. It must not be this object itself, or eintraege would grow while
    // the loop walks it.
    for (const auto& e : eintraege) zeige(e);
}

void SetMeldungHook(std::function<void(const std::string&)> hook) { ut_meldungHook() = std::move(hook); }

int16_t Existiert(const std::string& pfad) { return tix::DateiDa(pfad); }

void LoescheDatei(const std::string& pfad)
{
    if (Existiert(pfad) == 0) return;
    const auto sep = pfad.find_last_of("/\\");
    const std::string ordner = sep == std::string::npos ? std::string(".") : pfad.substr(0, sep + 1);
    const std::string muster = sep == std::string::npos ? pfad : pfad.substr(sep + 1);
    // Wildcards are looked for in the last part of the path only. "data/old*.txt" is split into
    // "data/" and "old*.txt", and the matching names, which carry no folder, get it back before
    // Remove.
    if (muster.find_first_of("*?") == std::string::npos) {
        core::fs::Remove(pfad);
        return;
    }
    for (const std::string& name : core::fs::List(ordner, muster)) core::fs::Remove(core::WithSlash(ordner) + name);
}

std::string DateiWahl(const std::string& titel, const std::string& startordner, const std::string& filter,
                      const std::string& name, bool speichern)
{
    // The suggested name goes in and the choice comes back in the same variable.
    std::string gewaehlt = name;
    tix::DateiDialog(titel, startordner, filter, gewaehlt, speichern ? 2 : 0);
    return core::Cp1252Upper(gewaehlt);
}

double StarteDatei(const std::string& befehlszeile, int16_t fensterstil)
{
    // The program ends at the first blank, so its path must contain none; without a blank the
    // whole text is the program.
    const auto blank = befehlszeile.find(' ');
    const std::string programm = befehlszeile.substr(0, blank);
    if (Existiert(programm) != -1) {
        Meldung("Die Datei " + befehlszeile + " gibt es nicht !");
        return 0;
    }
    return tix::Starte(befehlszeile, fensterstil, 1);
}

std::string TesterProgramm(const std::string& schluessel)
{
    // A few "KEY=command" lines, each at most a command line long.
    core::Lesebericht bericht("trevprog.ini", 64 * 1024, core::Lesebericht::Einteilung::Zeilen);
    std::optional<std::string> gefunden;
    // The loop runs to the end of the file even after a hit, so that the report covers the lines
    // behind it too. The first matching line wins, and "DRUCKER=" with nothing after it counts as
    // found and returns an empty command.
    for (std::string zeile; bericht.Zeile(zeile); zeile.clear()) {
        if (!gefunden && bericht.Genommen() && zeile.rfind(schluessel + "=", 0) == 0)
            gefunden = zeile.substr(schluessel.size() + 1);
    }
    tix::LeseberichtMelden(bericht, "Programmaufrufe des Testers", tix::LeseFolge::ZeilenUebergangen);
    if (gefunden) return *gefunden;
    if (schluessel == "DRUCKER") return "/usr/bin/system-config-printer";
    return {};
}

void Hilfe(const TesterModel& m, int16_t kontext)
{
    tix::MausWarten();
    if (tix::HilfeOeffnen) tix::HilfeOeffnen(core::fs::CurrentFolder() + m.Hilfedatei, kontext);
    tix::MausNormal();
}

void SanduhrAn() { tix::MausWarten(); }
void SanduhrAus() { tix::MausNormal(); }
void Warte(float sekunden) { tix::Warte(sekunden); }

std::string TextNachZahl(const std::string& text)
{
    if (FuehrendeZahl(text) <= 0) return text;
    const auto a = text.find_first_not_of(' ');
    const std::string ohne = a == std::string::npos ? std::string() : text.substr(a);
    const auto blank = ohne.find(' ');
    // A number standing alone is returned as it is ("7" stays "7"), whereas a number followed by
    // blanks only gives an empty text.
    if (blank == std::string::npos) return ohne;
    const auto rest = ohne.find_first_not_of(' ', blank);
    return rest == std::string::npos ? std::string() : ohne.substr(rest);
}

float FuehrendeZahl(const std::string& text) { return tix::ValVorn(text); }

std::string Auffuellen(const std::string& text, int32_t breite)
{
    if (breite <= 0) return {};
    return (text + std::string(static_cast<std::size_t>(breite), ' ')).substr(0, static_cast<std::size_t>(breite));
}

std::string ZeitText(double datum) { return tix::ZeitStempel12(datum); }

int64_t AnzahlKombinationen(const SystemSatz& s)
{
    int64_t produkt = 1;
    for (int k = 1; k <= 10; ++k) {
        const auto von = static_cast<float>(s.OptiVon[static_cast<size_t>(k)]);
        const auto bis = static_cast<float>(s.OptiBis[static_cast<size_t>(k)]);
        const auto schritt = static_cast<float>(s.OptiSchritt[static_cast<size_t>(k)]);
        // A range that does not count leaves the product alone. One that counts but starts above
        // its end has 0 passes and makes the whole product 0. Two ranges of 5 and 3 passes give
        // 15.
        if (!(von > 0 && bis > 0 && schritt > 0)) continue;
        produkt *= Schleifendurchlaeufe(von, bis, schritt, Zaehler::Bit32);
    }
    return produkt;
}

namespace {

// Walks the loop's counter; false when it passes kGezaehlteDurchlaeufe.
bool utSchleifeGehen(float von, float bis, float schritt, Zaehler art, const std::function<void(double)>& pass)
{
    const double b = bis, d = schritt;
    const auto jenseits = [&](double z) { return d >= 0 ? z > b : z < b; };
    // The 32-bit counter is narrowed after each addition, as a float variable would be; this is
    // what can shift the last pass to either side of bis.
    const auto weiter = [&](double z) { return art == Zaehler::Bit32 ? double(static_cast<float>(z + d)) : z + d; };
    int64_t n = 0;
    for (double z = von; !jenseits(z); z = weiter(z)) {
        // The limit is tested before the pass, so the callback runs at most kGezaehlteDurchlaeufe
        // times. On false the caller must drop what it has gathered.
        if (++n > kGezaehlteDurchlaeufe) return false;
        pass(z);
        // A step lost in the counter would run for ever: such a loop ends after its pass.
        if (weiter(z) == z) break;
    }
    return true;
}

}  // namespace

int64_t Schleifendurchlaeufe(float von, float bis, float schritt, Zaehler art)
{
    if (schritt == 0 || !std::isfinite(von) || !std::isfinite(bis) || !std::isfinite(schritt)) return 0;
    const double q = (double(bis) - double(von)) / double(schritt);
    if (q < 0) return 0;
    // The quotient only decides whether walking is affordable; the count comes from the walk. From
    // 16777216 by 1 the 32-bit counter stands still, so ten steps are walked in 64 bits and give
    // 11 passes.
    if (q <= double(kGezaehlteDurchlaeufe)) {
        // A step lost in the 32-bit counter would never end its loop: it is counted in 64 bits.
        if (art == Zaehler::Bit32 && q >= 1 && static_cast<float>(von + schritt) == von) art = Zaehler::Bit64;
        int64_t n = 0;
        if (utSchleifeGehen(von, bis, schritt, art, [&](double) { ++n; })) return n;
    }
    // The cap keeps the cast within int64_t. From 1 to 20,000,000 by 1 the quotient is 19,999,999
    // and the count 20,000,000.
    return static_cast<int64_t>(std::floor(std::min(q, 1e12))) + 1;
}

std::vector<double> Schleifenwerte(float von, float bis, float schritt)
{
    std::vector<double> werte;
    const int64_t n = Schleifendurchlaeufe(von, bis, schritt, Zaehler::Bit64);
    // The count is checked first, so no table is started for a loop that is too long;
    // Schleifenwert works out single values for those.
    if (n == 0 || n > kGezaehlteDurchlaeufe) return werte;
    utSchleifeGehen(von, bis, schritt, Zaehler::Bit64, [&](double z) { werte.push_back(z); });
    return werte;
}

double Schleifenwert(float von, float schritt, int64_t i) { return double(von) + double(i) * double(schritt); }

}  // namespace trev
