#include "data/securities/combinations_file.h"

#include <optional>

#include "core/damaged_files.h"
#include "core/program_exit.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/startup_tables.h"
#include "data/quotes/last_prices.h"
#include "data/quotes/security_lookup.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"

namespace tix {

std::vector<SpreadSatz> SpreadTabelle(1);
std::array<MusterSatz, 21> MusterTabelle;

namespace {

constexpr const char* cf_SpreadDatei = "spread2.dat";
constexpr std::size_t cf_TickerBreite = 24;

const WPSatz& cf_satz(int16_t wp)
{
    if (!WPImTabelle(wp)) return WPTabelle[0];
    return WPTabelle[static_cast<std::size_t>(wp)];
}

// Exchange number without blanks, then the ticker as its 24-character field.
std::string cf_referenz(int16_t wp)
{
    const WPSatz& s = cf_satz(wp);
    return core::StrTrim(static_cast<int32_t>(s.Boersenplatz)) + WPFeld(s.Ticker, cf_TickerBreite);
}

// The security a reference line names; 0 for a blank ticker or none found.
int16_t cf_finde(const std::string& zeile)
{
    std::string ticker = zeile;
    int16_t boerse = 0;
    // The field is counted in characters of the file, one byte each.
    const std::string bytes = core::Utf8ToCp1252(zeile);
    if (bytes.size() > cf_TickerBreite) {
        boerse = static_cast<int16_t>(core::Val(bytes.substr(0, bytes.size() - cf_TickerBreite)));
        ticker = core::Cp1252ToUtf8(bytes.substr(bytes.size() - cf_TickerBreite));
    }
    while (!ticker.empty() && ticker.back() == ' ') ticker.pop_back();
    while (!ticker.empty() && ticker.front() == ' ') ticker.erase(0, 1);
    if (ticker.empty()) return 0;
    int16_t nr = 0;
    suche_ordner(ticker, boerse, 0, 0, "", nr);
    return nr;
}

// A reference line: the exchange's number before the 24-character ticker field (a blank line
// names no security). One whose exchange is no number is counted in the account.
bool cf_pruefeReferenz(const std::string& zeile, core::Lesebericht& l)
{
    const std::string bytes = core::Utf8ToCp1252(zeile);
    if (bytes.size() <= cf_TickerBreite) return true;
    const core::Zahlpruefung p = core::PruefeZahltext(bytes.substr(0, bytes.size() - cf_TickerBreite), core::zahlbereich::Int16);
    if (!p) l.Falsch("keine Börse vor dem Ticker");
    return p.wert.has_value();
}

}  // namespace

void DimensioniereSpreads(int16_t bound)
{
    SpreadTabelle.resize(static_cast<std::size_t>(bound < 0 ? 0 : bound) + 1);
}

void save_spreads()
{
    core::TextWriter out(cf_SpreadDatei);
    for (int16_t wp = 1; wp <= WPAnzahl[0]; ++wp) {
        const WPSatz& s = cf_satz(wp);
        if (s.Art != wpart::Kombination) continue;
        const SpreadSatz f = static_cast<std::size_t>(wp) < SpreadTabelle.size() ? SpreadTabelle[static_cast<std::size_t>(wp)]
                                                                                   : SpreadSatz{};
        out.line(cf_referenz(wp));
        out.line(cf_referenz(s.Bein1));
        out.line(cf_referenz(s.Bein2));
        out.line(cf_referenz(s.Bein3));
        out.line(core::Str(f.Faktor1));
        out.line(core::Str(f.Faktor2));
        out.line(core::Str(static_cast<int16_t>(0)));
        out.line(core::Str(static_cast<int16_t>(0)));
    }
    out.commit();
}

void lies_spreads()
{
    if (!core::fs::IsFile(cf_SpreadDatei)) return;
    // A group of eight lines for each security a number can name: four references (an exchange's
    // number and the ticker's field, up to three bytes a character once read) and four numbers.
    constexpr std::size_t kGruppe = 4 * (6 + 3 * cf_TickerBreite + 2) + 4 * 32;
    core::Lesebericht l(cf_SpreadDatei, 32767 * kGruppe, core::Lesebericht::Einteilung::Zeilen);
    // Groups of eight lines; a group whose references cannot be read is passed over, and the
    // groups after it stay in their places. A cut last group is used as far as it goes.
    for (std::string kopf; l.Zeile(kopf); kopf.clear()) {
        bool gut = l.Genommen() && cf_pruefeReferenz(kopf, l);
        std::string bein[3];
        std::optional<float> faktor[2];
        bool ganz = true;
        for (std::string& z : bein) {
            ganz = ganz && l.Zeile(z);
            if (ganz) gut = gut && l.Genommen() && cf_pruefeReferenz(z, l);
        }
        for (std::optional<float>& f : faktor) {
            float wert = 0;
            ganz = ganz && l.Zahl(wert, core::zahlbereich::Single);
            if (ganz && l.Genommen()) f = wert;
        }
        for (int i = 0; i < 2; ++i) {
            std::string rest;
            ganz = ganz && l.Zeile(rest);
        }
        if (!ganz) l.Vorzeitig();
        if (!gut) continue;
        const int16_t kombi = cf_finde(kopf);
        if (kombi == 0) continue;
        int16_t beine[3];
        for (int k = 0; k < 3; ++k) beine[k] = cf_finde(bein[k]);
        WPSatz& s = WPTabelle[static_cast<std::size_t>(kombi)];
        if (beine[0] == 0 || beine[1] == 0) {
            // Not retrieved this run; the next save drops the group.
            s.Art = wpart::Eingefroren;
            continue;
        }
        s.Bein1 = beine[0];
        s.Bein2 = beine[1];
        s.Bein3 = beine[2];
        if (SpreadTabelle.size() <= static_cast<std::size_t>(kombi)) DimensioniereSpreads(WPAnzahl[1]);
        SpreadSatz& f = SpreadTabelle[static_cast<std::size_t>(kombi)];
        if (faktor[0]) f.Faktor1 = *faktor[0];
        if (faktor[1]) f.Faktor2 = *faktor[1];
    }
    LeseberichtMelden(l, "Kombinationen", LeseFolge::ZeilenUebergangen);
}

void schreib_muster()
{
    core::TextWriter out("muster.dat");
    for (std::size_t i = 1; i <= 20; ++i) {
        const MusterSatz& m = MusterTabelle[i];
        out.line(m.Muster);
        out.line(m.TextWahr);
        out.line(m.TextFalsch);
        out.line(core::StrTrim(static_cast<int32_t>(m.AlarmTyp)));
        out.line(core::StrTrim(static_cast<int32_t>(m.Definiert)));
        out.line(m.Wertpapier);
        out.line(core::StrTrim(static_cast<int32_t>(MusterAktiv[i])));
    }
    for (std::size_t i = 1; i <= 20; ++i) out.line(MusterTabelle[i].Name);
    out.commit();
}

void RegistriereKombinationen()
{
    hooks::save_spreads = [] { save_spreads(); };
    hooks::schreib_muster = [] { schreib_muster(); };
}

void ResetCombinationsFile()
{
    SpreadTabelle.assign(1, SpreadSatz{});
    MusterTabelle = {};
}

}  // namespace tix
