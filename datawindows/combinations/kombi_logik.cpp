/*
 * Lists, loads, changes and creates combinations, the securities with Boersenplatz 4. List entries
 * begin with the security's number, which is read back from the chosen line. Changing a
 * combination writes the fields to the shared tables and then stores them. Creating one finds a
 * free KOMBI number, derives a template from the legs' sessions and rings and hands it to
 * KombiHinzufuegen; if the security count has grown, the legs and factors are filled in, the bar
 * clocks started and the result stored.
 */
#include "datawindows/combinations/kombi_logik.h"
#include "core/number_fields.h"

#include <algorithm>
#include <cmath>

#include "core/boxes.h"
#include "core/number_texts.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/text_helpers.h"
#include "data/quotes/bar_clock.h"
#include "data/quotes/quote_records.h"
#include "data/securities/combinations_file.h"
#include "datawindows/securities/neu_datei_remote.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"

namespace tix {

// Replaceable step that adds the security. If it is empty or adds nothing, the count in
// WPAnzahl[0] stays and NeueKombination returns 0.
std::function<void(const VorgabeSatz& v, int16_t pruefen)> KombiHinzufuegen = KombiVorgabeAnlegen;

namespace {

int32_t ganz(float x) { return static_cast<int32_t>(std::lround(x)); }

// Cuts or pads to exactly 20 bytes: a name of 4 gets 16 spaces, one of 25 loses its last 5.
std::string feld20(const std::string& s)
{
    std::string r(20, ' ');
    r.replace(0, std::min<std::size_t>(s.size(), 20), s, 0, 20);
    return r;
}

const WPSatz& wps(int16_t wp) { return WPTabelle[static_cast<std::size_t>(wp)]; }

// Legs, factors and kind 2 of a combination.
void setzeKombi(int16_t kombi, const KombiFelder& f)
{
    const auto k = static_cast<std::size_t>(kombi);
    WPSatz& w = WPTabelle[k];
    w.Bein1 = f.bein1;
    w.Bein2 = f.bein2;
    w.Bein3 = f.bein3;
    // The table grows first, because the current factors are read from it as the values to fall
    // back on.
    if (SpreadTabelle.size() <= k) SpreadTabelle.resize(k + 1);
    // A factor the guard refuses keeps the combination's factor and is named.
    Zahleingabe e;
    e.feld("Faktor 1", f.faktor1, core::zahlbereich::Kurs, SpreadTabelle[k].Faktor1);
    e.feld("Faktor 2", f.faktor2, core::zahlbereich::Kurs, SpreadTabelle[k].Faktor2);
    e.melden();
    w.Art = wpart::Kombination;
}

}  // namespace

std::string KombiEintrag(int16_t wp)
{
    return core::Str(wp) + " " + WPTicker[static_cast<std::size_t>(wp)] + " " + wps(wp).Bezeichnung;
}

std::string KandidatEintrag(int16_t wp)
{
    const auto w = static_cast<std::size_t>(wp);
    return core::Str(wp) + " " + WPTicker[w] + core::Str(IntervallTabelle[1][w].IntervallMinuten) + "/" +
           LStr(ganz(IntervallTabelle[2][w].IntervallMinuten)) + "/" + LStr(ganz(IntervallTabelle[3][w].IntervallMinuten)) +
           " " + wps(wp).Bezeichnung;
}

std::vector<int16_t> KombiListe()
{
    std::vector<int16_t> r;
    for (int16_t i = 1; i <= WPAnzahl[0]; ++i)
        if (wps(i).Boersenplatz == 4) r.push_back(i);
    return r;
}

std::vector<int16_t> KandidatenListe()
{
    std::vector<int16_t> r;
    // Combinations are left out, so the list does not offer one as a leg of another.
    for (int16_t i = 1; i <= WPAnzahl[0]; ++i)
        if (wps(i).Boersenplatz != 4 && wps(i).Art != wpart::Extern) r.push_back(i);
    return r;
}

int16_t EintragNummer(const std::string& eintrag) { return static_cast<int16_t>(ValVorn(eintrag)); }

KombiFelder KombiLaden(int16_t kombi)
{
    KombiFelder f;
    const WPSatz& w = wps(kombi);
    f.bein1 = w.Bein1;
    f.bein2 = w.Bein2;
    f.bein3 = w.Bein3;
    f.name = w.Bezeichnung;
    const auto k = static_cast<std::size_t>(kombi);
    // A combination without an entry shows the default factors; loading does not enlarge the
    // table.
    const SpreadSatz s = k < SpreadTabelle.size() ? SpreadTabelle[k] : SpreadSatz{};
    f.faktor1 = core::Str(s.Faktor1);
    f.faktor2 = core::Str(s.Faktor2);
    return f;
}

void spread_merken(int16_t kombi, const KombiFelder& f)
{
    setzeKombi(kombi, f);
    WPTabelle[static_cast<std::size_t>(kombi)].Bezeichnung = feld20(f.name);
    if (kombi > 0) schreib_ordner(kombi);
}

// Returns the first number from von on, and at least 1, whose KOMBI name is free in the current
// folder; with KOMBI3 and KOMBI4 present, 3 gives 5.
int32_t FreieKombiNummer(int32_t von)
{
    const std::string root = core::fs::CurrentFolder();
    int32_t n = std::max(von, 1);
    while (core::fs::Exists(root + "KOMBI" + LStr(n))) ++n;
    return n;
}

bool KombiVorgabe(const KombiFelder& f, int32_t n, VorgabeSatz& v)
{
    const std::string kn = "KOMBI" + LStr(n);
    v = VorgabeSatz{};
    v.Boersenplatz = 4;
    v.Ticker = kn;
    v.Ordner = kn;
    v.Name = f.name.find_first_not_of(' ') == std::string::npos ? kn : f.name;
    const WPSatz& a = wps(f.bein1);
    const WPSatz& b = wps(f.bein2);
    // The session is the time all legs share. Legs running from minute 540 to 1050 and from 570 to
    // 960 give start 570 and length 390, so Start is 9.5 and Dauer 6.5 hours.
    int32_t start = std::max(a.StartMinuten, b.StartMinuten);
    int32_t ende = std::min(a.StartMinuten + a.DauerMinuten, b.StartMinuten + b.DauerMinuten);
    if (f.bein3) {
        const WPSatz& c = wps(f.bein3);
        start = std::max<int32_t>(start, c.StartMinuten);
        ende = std::min<int32_t>(ende, c.StartMinuten + c.DauerMinuten);
    }
    const auto len = static_cast<int16_t>(ende - start);
    v.Start = static_cast<float>(start) / 60.0f;
    v.Dauer = static_cast<float>(len) / 60.0f;
    v.Ticks = 1000;
    const auto l2 = static_cast<std::size_t>(f.bein2);
    int32_t iv[4] = {0, 0, 0, 0};
    for (int k = 1; k <= 3; ++k) iv[k] = ganz(IntervallTabelle[k][l2].IntervallMinuten);
    // A session length that all three bar lengths divide must exist before midnight.
    for (int32_t L = len;; ) {
        // With bars of 5, 15 and 60 minutes a length of 390 fails on the 60 and L climbs to 420. A
        // bar length of 0 fits no L, so the search then runs up to midnight and ends with the
        // notice.
        bool passt = true;
        for (int k = 1; k <= 3; ++k)
            if (iv[k] == 0 || L % iv[k] != 0) passt = false;
        if (passt) break;
        ++L;
        if (start + L > 1440) {
            Hinweis("Es lassen sich leider keine passenden Intervalle berechnen", 0);
            return false;
        }
    }
    for (int k = 1; k <= 3; ++k) {
        v.Intervall[k] = static_cast<int16_t>(iv[k]);
        const IntervallSatz& s = IntervallTabelle[k][l2];
        // Whole days that leg 2's ring holds: 1000 bars at 78 a day give 12.
        v.Tage[k] = s.BarsJeTag > 0 ? static_cast<int32_t>(s.Kapazitaet / s.BarsJeTag) : 0;
    }
    v.GDStart = 100;
    const std::string t = "XX:" + kn;
    v.BisTicker = t;
    v.TenforeTicker = t;
    v.SatQuoteTicker = t;
    v.LorbaneTicker = t;
    return true;
}

int16_t NeueKombination(const KombiFelder& f, int16_t pruefen)
{
    if (f.bein1 == 0 || f.bein2 == 0) {
        Hinweis("Bitte Wertpapiere auswählen !", 0);
        return 0;
    }
    VorgabeSatz v;
    const int32_t n = FreieKombiNummer(static_cast<int32_t>(KombiListe().size()) + 1);
    if (!KombiVorgabe(f, n, v)) return 0;
    const int16_t vorher = WPAnzahl[0];
    if (KombiHinzufuegen) KombiHinzufuegen(v, pruefen);
    // The grown count is the sign that the add took place; the new security is then the last one.
    if (WPAnzahl[0] <= vorher) return 0;
    const int16_t neu = WPAnzahl[0];
    // A combination first, then its bar clock: the daily roll passes over a security that is no
    // combination yet (the add leaves it frozen), and the rings would stay on the days before
    // the adding until the first bar of the combination ends.
    setzeKombi(neu, f);
    for (int16_t k = 1; k <= 3; ++k) nexttime(k, neu);
    schreib_ordner(neu);
    return neu;
}

}  // namespace tix
