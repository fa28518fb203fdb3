/*
 * Translates between the written names of a security and the numbers behind them: exchange code,
 * security number, month code and strike. LiesTransHapl fills the shared exchange table, and the
 * name and number lookups scan it, so it has to run before a link is parsed or BisDDE.txt is
 * written; until then they find nothing. Tickers and links both end in Trans_CodeZerlegen, which
 * splits the code part, while Trans_HaplnachWpk builds a ticker from the numbers. The month code
 * depends on the current date, so the same text can give another number in a later month.
 */
#include "feeds/transfer/trans_boersen.h"

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "core/text_helpers.h"
#include "data/securities/wp_satz.h"

#include <cmath>
#include <type_traits>

namespace tix {

std::vector<TransHaplSatz> TransHapl;
int32_t TransHaplAnzahl = 0;

namespace {

// The leading number of a text (blanks ignored), 0 when it starts with none.
double tbZahl(const std::string& text) { return core::Val(text); }

// The negated comparison also catches NaN, so NaN and values too large for 32 bits give 0 instead
// of an undefined cast. Halves go to the even neighbour in the default rounding mode: 2.5 gives 2.
int32_t tbGanz(double v)
{
    if (!(std::fabs(v) < 2147483647.0)) return 0;
    return static_cast<int32_t>(std::nearbyint(v));
}

// True for every byte above '@', lower case and bytes from 128 up included; digits and ':' lie
// below.
bool tbBuchstabe(unsigned char c) { return c > 64; }

std::string tbZweiZiffern(int n) { return ZweiStellen(static_cast<int16_t>(n)); }

std::string tbOhneVorzeichen(int16_t s) { return std::to_string(static_cast<uint16_t>(s)); }

int tbJahr() { return core::Year(core::clock::Now()); }
int tbMonat() { return core::Month(core::clock::Now()); }

// An exchange a line for each 16-bit exchange code, a line of ten short fields.
constexpr std::size_t kTransHaplBytes = std::size_t{65536} * (256 + 2);

}  // namespace

// Rebuilds the table from scratch. If neither spelling of the file name exists, only the unused
// element 0 remains and the count stays 0, so the lookups return their empty or zero result.
void LiesTransHapl()
{
    TransHapl.assign(301, TransHaplSatz{});
    TransHaplAnzahl = 0;
    std::string datei = "Trans_Hapl.dat";
    if (!core::fs::Exists(datei)) datei = "trans_hapl.dat";
    if (!core::fs::Exists(datei)) {
        Hinweis("Die Datei Trans_hapl.dat fehlt !", 0);
        TransHapl.resize(1);
        return;
    }
    core::Lesebericht in(datei, kTransHaplBytes, core::Lesebericht::Einteilung::Zeilen);
    TransHaplSatz vorher;  // a field that cannot be read keeps the previous line's value
    std::string zeile;
    while (in.Zeile(zeile)) {
        if (!in.Genommen() || zeile.empty() || zeile[0] == '\'') continue;
        std::vector<std::string> f;
        int16_t n = 0;
        Teile(zeile, f, 10, ";", n);
        // Guarantees that f[1] to f[6] can be read even when a line has fewer fields.
        f.resize(11);
        TransHaplSatz s = vorher;
        const auto zahl = [&](const std::string& text, const core::Zahlbereich& b, auto& ziel) {
            if (const auto w = in.Wert(text, b)) ziel = static_cast<std::remove_reference_t<decltype(ziel)>>(*w);
        };
        zahl(f[1], core::zahlbereich::Int16, s.Hapl);
        zahl(f[2], core::zahlbereich::Int16, s.Boersennummer);
        s.Boersenname = f[3];
        s.Boersenname2 = f[4];
        // An empty field takes the default 8 (12 for the next one), whereas a filled but
        // unreadable field keeps the previous line's value.
        zahl(f[5].empty() ? "8" : f[5], core::zahlbereich::Single, s.Zahl1);
        zahl(f[6].empty() ? "12" : f[6], core::zahlbereich::Single, s.Zahl2);
        vorher = s;
        ++TransHaplAnzahl;
        if (static_cast<size_t>(TransHaplAnzahl) >= TransHapl.size()) TransHapl.resize(TransHapl.size() + 100);
        TransHapl[static_cast<size_t>(TransHaplAnzahl)] = s;
    }
    LeseberichtMelden(in, "Börsentabelle", LeseFolge::WerteErsetzt);
    TransHapl.resize(static_cast<size_t>(TransHaplAnzahl) + 1);
}

// Runs through the whole table without stopping, so the last of several rows with the same code
// wins; an unknown code gives an empty name.
std::string Trans_HaplName(int32_t hapl)
{
    std::string name;
    for (int32_t i = 1; i <= TransHaplAnzahl && static_cast<size_t>(i) < TransHapl.size(); ++i)
        if (TransHapl[static_cast<size_t>(i)].Hapl == hapl) name = TransHapl[static_cast<size_t>(i)].Boersenname;
    return name;
}

// The name must match exactly, case included. The last matching row wins, and 0 means not found.
int16_t Trans_NameHapl(const std::string& name)
{
    int16_t hapl = 0;
    for (int32_t i = 1; i <= TransHaplAnzahl && static_cast<size_t>(i) < TransHapl.size(); ++i)
        if (TransHapl[static_cast<size_t>(i)].Boersenname == name) hapl = TransHapl[static_cast<size_t>(i)].Hapl;
    return hapl;
}

// Unlike the two lookups above, this one returns at the first matching row.
int16_t Trans_HaplNummer(int16_t hapl)
{
    for (int32_t i = 1; i <= TransHaplAnzahl && static_cast<size_t>(i) < TransHapl.size(); ++i)
        if (TransHapl[static_cast<size_t>(i)].Hapl == hapl) return TransHapl[static_cast<size_t>(i)].Boersennummer;
    return 0;
}

// Counts like spreadsheet columns, without a zero digit: 26 is "Z", 27 is "AA", 52 is "AZ" and 702
// is "ZZ". Other codes give an empty text.
std::string Trans_HaplBuchstaben(int32_t c)
{
    if (c >= 1 && c <= 26) return std::string(1, static_cast<char>(64 + c));
    if (c >= 27 && c <= 702)
        return std::string(1, static_cast<char>(64 + (c - 1) / 26)) + static_cast<char>(64 + (c - 1) % 26 + 1);
    return {};
}

// The constant 1728 is 26 * 64 + 64, which takes the letter offset out of both places: "AA" gives
// 26 * 65 + 65 - 1728 = 27. Expects capitals; characters after the second are ignored.
int16_t Trans_BuchstabenHapl(const std::string& b)
{
    if (b.empty()) return 0;
    const int c1 = static_cast<unsigned char>(b[0]);
    if (b.size() == 1) return static_cast<int16_t>(c1 - 64);
    return static_cast<int16_t>(26 * c1 + static_cast<unsigned char>(b[1]) - 1728);
}

int16_t Trans_HaplAusTicker(const std::string& ticker)
{
    return Trans_BuchstabenHapl(ticker.substr(0, ticker.find(':')));
}

// Returns 1 for the exchanges whose contract part is two plain letters packed into the month code,
// instead of F, C or P with a month.
int16_t Trans_BuchstabenBoerse(int32_t hapl)
{
    switch (hapl) {
    case 44: case 45: case 49: case 50: case 51: case 87: case 286: return 1;
    default: return 0;
    }
}

// Folds 0..65535 into a signed 16-bit value: 40000 is stored as -25536, and Trans_WortText turns
// it back into 40000. Decimals are cut off, and numbers outside the accepted range give 0.
int16_t Trans_TextWort(const std::string& text)
{
    const double n = std::trunc(tbZahl(text));
    if (n < -32768 || n > 65536) return 0;
    if (n < 32768) return static_cast<int16_t>(n);
    return static_cast<int16_t>(n - 65536);
}

std::string Trans_WortText(int16_t wert) { return core::Str(static_cast<int32_t>(static_cast<uint16_t>(wert))); }

// Splits a code into number, month code and strike. With jahrform 0 two month digits follow the
// contract letter; with 1 a year digit stands before them. A code that doesn't start with a number
// other than zero sets all three results to 0. For a future the strike is left untouched, so the
// caller has to preset it.
void Trans_CodeZerlegen(int16_t hapl, const std::string& code, int16_t& monatscode, int16_t& strike, int32_t& wpk,
                        int16_t jahrform)
{
    const auto vorn = [](const std::string& t) { return tbGanz(tbZahl(t)); };
    if (vorn(code) == 0) {
        monatscode = 0;
        strike = 0;
        wpk = 0;
        return;
    }
    if (Trans_BuchstabenBoerse(hapl)) {
        monatscode = 0;
        strike = 0;
        for (size_t p = 0; p < code.size(); ++p) {
            if (!tbBuchstabe(static_cast<unsigned char>(code[p]))) continue;
            wpk = vorn(code.substr(0, p));
            const int l1 = static_cast<unsigned char>(code[p]);
            const int l2 = p + 1 < code.size() ? static_cast<unsigned char>(code[p + 1]) : 0;
            // "710000MZ45" gives number 710000, month code 256 * 77 + 90 = 19802 and strike 45.
            monatscode = static_cast<int16_t>(256 * l1 + l2);
            strike = Trans_TextWort(p + 2 < code.size() ? code.substr(p + 2) : std::string());
            return;
        }
        wpk = vorn(code);
        return;
    }
    const auto pos = [&code](char c) {
        const auto p = code.find(c);
        return p == std::string::npos ? size_t{0} : p + 1;
    };
    // An absent letter adds 0, so the sum is the contract letter's position as long as just one of
    // the three occurs in the code.
    const size_t p = pos('F') + pos('C') + pos('P');  // 1-based
    if (p == 0) {
        wpk = vorn(code);
        monatscode = 0;
        strike = 0;
        return;
    }
    wpk = vorn(code.substr(0, p - 1));
    const auto mitte = [&code](size_t start1, size_t n) {
        return start1 - 1 < code.size() ? code.substr(start1 - 1, n) : std::string();
    };
    const int jetztJahr = tbJahr();
    int monat = 0, jahr = jetztJahr;
    if (jahrform == 0) {
        monat = static_cast<int>(tbZahl(mitte(p + 1, 2)));
        // Without a year digit, a month already past this year means next year.
        jahr = monat >= tbMonat() ? jetztJahr : jetztJahr + 1;
    } else {
        monat = static_cast<int>(tbZahl(mitte(p + 2, 2)));
        const std::string ziffer = mitte(p + 1, 1);
        jahr = (jetztJahr / 10) * 10 + static_cast<int>(tbZahl(ziffer));
        // A year digit below the current one belongs to the next decade: in a year ending in 8,
        // digit 1 lies three years ahead.
        if (jahr < jetztJahr) jahr += 10;
    }
    // Months counted from the start of the decade: March of a year ending in 5 is 5 * 12 + 3 = 63.
    // A put gets 120 on top, here 183, which is how Trans_HaplnachWpk tells it from a call or
    // future.
    int mc = (jahr - 10 * (jetztJahr / 10)) * 12 + monat;
    const bool call = code.find('C') != std::string::npos, future = code.find('F') != std::string::npos;
    if (!call && !future) mc += 120;
    monatscode = static_cast<int16_t>(mc);
    if (call || code.find('P') != std::string::npos)
        strike = Trans_TextWort(mitte(jahrform == 0 ? p + 3 : p + 4, std::string::npos));
}

// Without a colon, hapl keeps the value passed in and decides how the code is split, so the caller
// has to set it beforehand.
void Trans_TickerZerlegen(const std::string& ticker, int16_t& hapl, int32_t& wpk, int16_t& monatscode,
                          int16_t& strike)
{
    std::string code = ticker;
    const auto p = ticker.find(':');
    if (p != std::string::npos) {
        hapl = Trans_BuchstabenHapl(ticker.substr(0, p));
        code = ticker.substr(p + 1);
    }
    Trans_CodeZerlegen(hapl, code, monatscode, strike, wpk, 0);
}

// Writes the month but not the year: 63 without a strike becomes "F03", and Trans_TickerZerlegen
// later takes the year from the clock. The strike may arrive as 40000 or as its 16-bit form
// -25536; both are written as 40000.
std::string Trans_HaplnachWpk(int32_t hapl, int32_t wpk, int32_t m, int32_t s)
{
    std::string t = Trans_HaplBuchstaben(hapl) + ":" + std::to_string(wpk);
    const int16_t s16 = static_cast<int16_t>(s);
    if (Trans_BuchstabenBoerse(hapl)) {
        if (m != 0 || s != 0) {
            t += static_cast<char>((m / 256) & 0xFF);
            t += static_cast<char>(m % 256);
        }
        if (s != 0) t += tbOhneVorzeichen(s16);
        return t;
    }
    // December leaves remainder 0, so 72 has to be turned back into month 12.
    const int monat = m % 12 == 0 ? 12 : m % 12;
    if (m >= 1 && m <= 120) {
        t += s != 0 ? "C" + tbZweiZiffern(monat) + tbOhneVorzeichen(s16) : "F" + tbZweiZiffern(monat);
    } else if (m >= 121 && m <= 240) {
        // A put without a strike has no written form of its own: the month alone.
        t += s != 0 ? "P" + tbZweiZiffern(monat) + tbOhneVorzeichen(s16) : tbZweiZiffern(monat);
    }
    // Codes above 240 have no written form: the ticker stays without a contract part.
    return t;
}

// Takes the exchange name between '|' and '!' and the item after it. Only the fields reset here
// are written, so name, ISIN and the rest of satz keep their old contents. When no code is found,
// the exchange fields are still filled.
void Trans_DDELinkZerlegen(const std::string& text, TransSymbolSatz& satz)
{
    satz.Boersennummer = 0;
    satz.Hapl = 0;
    satz.Wpk = 0;
    satz.Monatscode = 0;
    satz.Strike = 0;
    satz.Kennung.clear();
    const auto strich = text.find('|');
    const std::string rest = strich == std::string::npos ? text : text.substr(strich + 1);
    const auto ausruf = rest.find('!');
    const std::string boerse = rest.substr(0, ausruf);
    std::string item = ausruf == std::string::npos ? std::string() : rest.substr(ausruf + 1);
    if (!item.empty() && item[0] == '\'') item.erase(0, 1);
    satz.Hapl = Trans_NameHapl(boerse);
    satz.Boersennummer = Trans_HaplNummer(satz.Hapl);
    std::vector<std::string> teile;
    int16_t n = 0;
    Teile(item, teile, 5, "/", n);
    teile.resize(6);
    std::string code;
    // The last of several parts is not part of the code: "710000/C703/45/X" is joined to
    // "710000C70345", which is read as year digit 7, month 03 and strike 45. More than four parts
    // leave the code empty.
    if (n <= 2) code = teile[1];
    else if (n == 3) code = teile[1] + teile[2];
    else if (n == 4) code = teile[1] + teile[2] + teile[3];
    // The prefix has to go, because Trans_CodeZerlegen expects the number at the very start.
    if (code.rfind("ID:", 0) == 0) code.erase(0, 3);
    if (code.empty()) return;
    int16_t mc = 0, strike = 0;
    int32_t wpk = 0;
    Trans_CodeZerlegen(satz.Hapl, code, mc, strike, wpk, 1);
    satz.Wpk = wpk;
    satz.Monatscode = mc;
    satz.Strike = strike;
    satz.Kennung = code;
}

// The underscore ties a hit to the start of an entry, so digits from the middle of one don't
// match. Pass the complete number, since the end is not compared.
int16_t Trans_Notiz256(const std::string& nummer)
{
    static const std::string liste =
        "_997290_997311_997324_997412_997432_997501_997648_997729_997744_997749_997778_997810_997831_997844_997939";
    return liste.find("_" + nummer) != std::string::npos ? 1 : 0;
}

void SchreibBisDDE()
{
    core::TextWriter w("BisDDE.txt");
    for (int16_t s = 1; s <= WPAnzahl[0] && static_cast<size_t>(s) < WPTabelle.size(); ++s) {
        const WPSatz& p = WPTabelle[static_cast<size_t>(s)];
        const std::string ticker = core::RTrim(p.BisTransTicker);
        const auto dp = ticker.find(':');
        std::string code = dp == std::string::npos ? ticker : ticker.substr(dp + 1);
        // Puts the slash and a year digit before the month, so "F03" becomes "/F703". The letter
        // list below leaves out F, which would otherwise get a second slash.
        if (const auto f = code.find('F'); f != std::string::npos) code.replace(f, 1, "/F7");
        for (char b : std::string("ABCDEGHIJKLMNOPQRSTUVWXYZ"))
            if (const auto q = code.find(b); q != std::string::npos) code.insert(q, "/");
        w.line(core::Trim(p.Ticker) + "," + core::Trim(Trans_HaplName(Trans_HaplAusTicker(ticker))) + "|" +
               core::Trim(code));
    }
    w.commit();
}

}  // namespace tix
