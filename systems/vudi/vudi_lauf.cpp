/*
 * Runs the engine over days and parameter combinations and adds the day results up in records.
 * Rechenlauf settles the value ranges and the period, has the line cache built, opens the result
 * file and then walks the weekdays. Prices are loaded once per smoothing pair, the cache file is
 * chosen once per line pair, and Schleifen recurses through the remaining rows down to koerper,
 * which computes one combination on one day. In START and S1 runs the sums pass from one day to
 * the next through the result file, not through memory, so record numbers must stay in step
 * between days.
 */
#include "systems/vudi/vudi_lauf.h"

#include <cmath>

#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/float_loop.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "systems/vudi/vudi_linien.h"

namespace vudi {

// Builds the whole value list just to count it, so it agrees with what the run will loop over: 1
// to 2 by 0.5 counts 3, a step of 0 counts none.
int64_t SchleifenAnzahl(float von, float bis, float schritt)
{
    return static_cast<int64_t>(FloatSchleife(von, bis, schritt).size());
}

std::vector<std::string> ParameterProtokoll(const std::array<float, 28>& p)
{
    auto s = [&](int k) { return core::Str(p[k]); };
    std::vector<std::string> z;
    z.push_back("Parameter:");
    z.push_back("Glättungstyp/Para        :" + s(2) + " / " + s(1));
    z.push_back("Linien-Art/Para          :" + s(3) + " / " + s(4));
    z.push_back("Trailingstop/Schwellwert :" + s(5) + " / " + s(6));
    z.push_back("1.Signal/L.Signal        :" + s(7) + " / " + s(8));
    z.push_back("Handel von/bis/letzt     :" + s(9) + " / " + s(10) + " / " + s(25));
    z.push_back("% Mittellinie            :" + s(11));
    z.push_back("Prozenttyp               :" + s(12));
    z.push_back("Handel MLinie 6-1(abw.)  :" + s(18) + s(17) + s(16) + s(15) + s(14) + s(13));
    z.push_back("Toleranz                 :" + s(19));
    z.push_back("Wechselpotential         :" + s(20));
    z.push_back("Trades FIX GM            :" + s(21));
    // Row 23 picks the unit named for both row 22 and row 24; the values themselves are printed
    // unconverted.
    z.push_back(p[23] != 0 ? "FIX GM Prozent           :" + s(22) : "FIX GM Punkte            :" + s(22));
    z.push_back(p[23] != 0 ? "Max.Tagesverlust Prozent :" + s(24) : "Max.Tagesverlust Punkte  :" + s(24));
    z.push_back("Letzte Handelszeit       :" + s(25));
    // With row 26 at 0 this line is left out and the protocol has 16 lines instead of 17.
    if (p[26] != 0)
        z.push_back("Nach Prozent GM auf      :" + s(26) + "->" + s(27));
    z.push_back("-------------------------");
    return z;
}

namespace {

const char* kLinienNamen[6] = {"", "Pivot", "S1", "S2", "R1", "R2"};

// Cuts or pads to exactly six characters; an empty text becomes six blanks.
std::string Links6(const std::string& t)
{
    std::string r = t.substr(0, 6);
    r.resize(6, ' ');
    return r;
}

// The nested loops of one day from parameter k on; body gets the values p[1..27].
struct Schleifen {
    Schleifen(VudiLaufKontext& k_, int16_t i, PLLaufSatz& l_) : k(k_), index(i), l(l_) {}
    VudiLaufKontext& k;
    int16_t index;
    // Refers to the record owned by Rechenlauf, so the day and smoothing set there are seen here,
    // and the rows koerper sets are seen there.
    PLLaufSatz& l;
    std::array<std::vector<float>, 28> werte;
    std::array<float, 28> p{};
    int64_t N = 1;
    int32_t tag = 0;
    // Number of the combination within the day, starting again at 1 each day. A START run uses it
    // as the record number, so the nesting order of the loops decides which record a combination
    // gets.
    int32_t j = 0;
    // Stays true through the whole first day with data, because each combination of that day needs
    // a fresh record; later days read the stored one.
    bool ersterDatenTag = true;
    bool tagMitDaten = false;
    core::RecordFile* result = nullptr;
    std::string cache;
    bool abbruch = false;

    void koerper()
    {
        ++k.Zaehler;
        ++j;
        if (k.Zaehler % 50 == 0 && k.Fortschritt)
            k.Fortschritt(k.Zaehler, k.Gesamt, tag);
        // Rows 1 and 2 are already in l as smoothing length and type; rows 3 and 4 take effect
        // through the name of the cache file.
        for (int q = 5; q <= 27; ++q)
            SetzeLaufParameter(l, q, p[q]);
        // Checked before the engine call, so a stopped combination leaves its record untouched,
        // though it has already been counted.
        if (k.w.Abbruch) {
            abbruch = true;
            return;
        }
        // The record number is tag - ErsterTag + 1, so ErsterTag must be the one the cache was
        // built with: 45000 and day 45003 read record 4.
        PLLinienSatz linien = LiesCacheTag(cache, k.ErsterTag, tag);
        k.w.TagesLinien = linien;
        PLSatz R;
        // Chart and real-time runs start from an empty record each time, so their result covers
        // the single day and is not stored.
        if (index == 2 || index == 3 || ersterDatenTag) {
            R.System = l.System;
            R.WPNr = l.WPNr;
            R.LinienQuelle = l.LinienQuelle;
            R.KursQuelle = l.KursQuelle;
            R.Zeitraum = k.Zeitraum;
            R.VonDatum = Links6(index == 1 ? k.AktSatz.VonDatum : k.VonText);
            R.BisDatum = Links6(index == 1 ? k.AktSatz.BisDatum : k.BisText);
            for (int q = 1; q <= 25; ++q)
                R.P[q] = p[q];
            R.P26 = p[26];
            R.P27 = p[27];
            R.Invers = l.Invers;
            R.TSFix = l.TSFix;
            R.Manuell = l.Manuell;
            R.LinienDatei = l.LinienDatei;
            if (index == 1) {
                // An S1 run has one combination, so this happens once, on its first day with data.
                k.w.GVListe.clear();
                k.w.GVKapazitaet = 1000;
                for (auto& z : ParameterProtokoll(p))
                    k.w.Protokoll.push_back(z);
            }
        } else if (result) {
            core::Step("Rechenlauf", [&] { R = LiesPLSatz(result->read(index == 0 ? j : k.AktSatzNr)); });
        }
        if (index == 1) {
            k.w.Protokoll.push_back("lp =" + core::Str(static_cast<int32_t>(tag - k.ErsterTag + 1)));
            for (int v = 1; v <= 5; ++v)
                k.w.Protokoll.push_back(std::string(kLinienNamen[v]) + core::Str(linien.Werte[v]));
            k.w.Protokoll.push_back("");
            k.w.Protokoll.push_back("TN=" + core::Str(tag));
        }
        PLTagesErgebnis e;
        RechneTag(k.w, l, linien, e, index);
        if (k.w.EchtzeitModus == 1)
            SignalPruefen(k, l);
        // Set after the engine call and before the drawing callback, which therefore finds these
        // bounds.
        k.w.VonBar = k.w.EchtzeitModus == 1 && k.w.EchtzeitVonBar != 0 ? k.w.EchtzeitVonBar : 1;
        k.w.BisBar = k.w.ReihenLaenge;
        if ((index == 2 || index == 3) && k.NachTagZeichnen)
            k.NachTagZeichnen();
        const PLErgebnis summe = ErgebnisAddieren(e, R.E);
        R.E = summe;
        // A day whose Gewinn is exactly 0 counts as neither a winning nor a losing day.
        if (e.Gewinn > 0)
            ++R.E.GewinnTage;
        else if (e.Gewinn < 0)
            ++R.E.VerlustTage;
        std::array<uint8_t, kPLSatzLaenge> b{};
        if (index == 0 && result) {
            R.SatzNr = j;
            Schreibe(R, b);
            core::Step("Rechenlauf", [&] { result->write(j, b); });
            if (k.Vorschau) {
                // Gesamt / N gives back the number of weekdays. The red part falls as the run
                // advances: over 5 days it goes from 256 - 51 = 205 on the first to 1 on the last,
                // with green and blue fixed at 50.
                const int32_t tage = std::max<int32_t>(1, static_cast<int32_t>(k.Gesamt / std::max<int64_t>(1, N)));
                int32_t rot = static_cast<int32_t>(core::RoundHalfEven(256.0 - double(w_) / tage * 255.0));
                rot = std::clamp(rot, 0, 255);
                k.Vorschau(-R.E.MaxDrawdown, R.E.Gewinn, rot + 50 * 256 + 50 * 65536);
            }
        } else if (index == 1 && result) {
            R.SatzNr = k.AktSatzNr;
            Schreibe(R, b);
            core::Step("Rechenlauf", [&] { result->write(k.AktSatzNr, b); });
        }
    }
    int32_t w_ = 0;  // weekday number of the run

    // Row 27 changes fastest. With values 1, 2 in row 26 and 5, 6 in row 27 the order is 1/5, 1/6,
    // 2/5, 2/6. One row without values would keep koerper from being called at all.
    void ab(int q)
    {
        if (abbruch)
            return;
        if (q > 27) {
            koerper();
            return;
        }
        for (float v : werte[q]) {
            p[q] = v;
            ab(q + 1);
            if (abbruch)
                return;
        }
    }
};

}  // namespace

bool Rechenlauf(VudiLaufKontext& k, int16_t index)
{
    VudiDaten& w = k.w;
    w.ProtokollLauf = (index == 1 || index == 3) ? 1 : 0;
    if (index == 0) {
        w.Protokoll.clear();
        w.Tradeliste.clear();
    }
    std::array<float, 28> von{}, bis{}, schritt{};
    PLLaufSatz l;
    if (index == 0 || index == 3) {
        for (int q = 1; q <= 27; ++q) {
            von[q] = k.Von[q];
            if (index == 0) {
                // An end below the start is raised to it, so 5 to 3 shrinks to the single value 5;
                // a step of 0 becomes 1.
                bis[q] = k.Bis[q] < von[q] ? von[q] : k.Bis[q];
                schritt[q] = k.Schritt[q] == 0 ? 1 : k.Schritt[q];
            } else {
                bis[q] = von[q];
                schritt[q] = 1;
            }
        }
        l.System = k.System;
        l.WPNr = k.WPNr;
        l.LinienQuelle = k.LinienQuelle;
        l.KursQuelle = k.KursQuelle;
        l.Invers = k.Invers;
        l.TSFix = k.TSFix;
        l.Manuell = k.Manuell;
        l.LinienDatei = k.LinienDatei;
        if (index == 0) {
            l.VonDatum = tix::TTMMJJzuDatum(k.VonText);
            l.BisDatum = tix::TTMMJJzuDatum(k.BisText);
            // Only a START run sets this. The other kinds rely on the value in the context, and it
            // must not lie after their first day, since earlier days are not cached and read back
            // as zeros.
            k.ErsterTag = static_cast<int32_t>(std::floor(l.VonDatum));
        } else {
            l.VonDatum = l.BisDatum = std::floor(core::clock::Date());
        }
    } else {
        for (int q = 1; q <= 27; ++q) {
            // Start and end are equal, so each row yields exactly one value and N is 1.
            von[q] = bis[q] = k.AktSatz.Param(q);
            schritt[q] = 1;
        }
        const PLSatz& s = k.AktSatz;
        if (index == 1) {
            l.VonDatum = tix::TTMMJJzuDatum(s.VonDatum);
            l.BisDatum = tix::TTMMJJzuDatum(s.BisDatum);
        } else {
            l.VonDatum = l.BisDatum = tix::TTMMJJzuDatum(k.GewaehlterTag);
        }
        l.System = s.System;
        l.WPNr = s.WPNr;
        l.LinienQuelle = s.LinienQuelle;
        l.KursQuelle = s.KursQuelle;
        l.Invers = s.Invers;
        l.TSFix = s.TSFix;
        l.Manuell = s.Manuell;
        l.LinienDatei = s.LinienDatei;
    }
    // The grid of a START run: a range whose step its values lose would never end.
    k.AbgelehnteReihe = 0;
    for (int q = 1; q <= 27 && index == 0; ++q)
        if (!core::FloatSchleifeEndet(von[q], bis[q], schritt[q])) {
            // The refusal comes before the line cache and the result file are touched, so the
            // files of the previous run remain.
            k.AbgelehnteReihe = static_cast<int16_t>(q);
            k.Gesamt = k.Zaehler = 0;
            w.Abbruch = 0;
            return false;
        }
    Schleifen sch{k, index, l};
    for (int q = 1; q <= 27; ++q) {
        sch.werte[q] = FloatSchleife(von[q], bis[q], schritt[q]);
        sch.N *= static_cast<int64_t>(sch.werte[q].size());
    }
    const int32_t vonTag = static_cast<int32_t>(std::floor(l.VonDatum));
    const int32_t bisTag = static_cast<int32_t>(std::floor(l.BisDatum));
    int64_t D = 0;
    for (int32_t t = vonTag; t <= bisTag; ++t) {
        // Skips the same weekend days as the main loop, so the total matches: Monday to Sunday
        // with 12 combinations gives 5 x 12 = 60.
        const int wd = core::Weekday(t);
        if (wd != 1 && wd != 7)
            ++D;
    }
    k.Gesamt = D * sch.N;
    k.Zaehler = 0;

    // START and S1 always rebuild the cache. Chart and real-time runs reuse it while LinienGueltig
    // is 1, and nothing in this function resets that flag.
    if (!((index == 2 || index == 3) && k.LinienGueltig == 1)) {
        LinienAuftrag a;
        a.fenster = k.VudiNr;
        a.wp = l.WPNr;
        a.quelle = l.LinienQuelle;
        a.ersterTag = k.ErsterTag;
        a.vonTag = vonTag;
        a.bisTag = bisTag;
        a.manuell = l.Manuell != 0;
        a.manuellDatei = core::RTrim(l.LinienDatei.substr(0, 30));
        a.vonStunde = k.VonStunde;
        a.bisStunde = k.BisStunde;
        // The build steps through these ranges with the same FloatSchleife as the run, so every
        // line pair finds a file under its own name.
        a.artVon = von[3], a.artBis = bis[3], a.artSchritt = schritt[3];
        a.paraVon = von[4], a.paraBis = bis[4], a.paraSchritt = schritt[4];
        BaueLinienCache(a);
        k.LinienGueltig = 1;
    }

    const std::string rdatei = ResultDatei(k.VudiNr);
    if (index == 0)
        tix::LDatei(rdatei);
    std::unique_ptr<core::RecordFile> result;
    // Chart and real-time runs keep a null pointer here, which koerper tests before it reads or
    // writes.
    if (index == 0 || index == 1)
        core::Step("Rechenlauf", [&] { result = std::make_unique<core::RecordFile>(rdatei, kPLSatzLaenge); });
    sch.result = result.get();

    for (int32_t t = vonTag; t <= bisTag && !sch.abbruch; ++t) {
        sch.j = 0;
        const int wd = core::Weekday(t);
        if (wd == 1 || wd == 7)
            continue;
        ++sch.w_;
        if (k.Fortschritt)
            k.Fortschritt(k.Zaehler, k.Gesamt, t);
        l.Tag = t;
        sch.tag = t;
        bool datenTag = false;
        for (float p1 : sch.werte[1]) {
            sch.p[1] = p1;
            l.GlaettungsLaenge = static_cast<int16_t>(core::RoundHalfEven(p1));
            for (float p2 : sch.werte[2]) {
                sch.p[2] = p2;
                l.GlaettungsTyp = static_cast<int16_t>(core::RoundHalfEven(p2));
                // Without a loader every day counts as having no data. A failed pair still
                // advances the counter by its share: N = 240 with 2 x 3 smoothing pairs adds 40.
                const bool ok = k.LadeKursreihe ? k.LadeKursreihe(l, w) : false;
                if (!ok) {
                    // The progress still reaches the total; the day advances it once per pair.
                    if (index == 0)
                        k.Zaehler += sch.N / std::max<int64_t>(1, int64_t(sch.werte[1].size() * sch.werte[2].size()));
                    continue;
                }
                for (float p3 : sch.werte[3]) {
                    sch.p[3] = p3;
                    for (float p4 : sch.werte[4]) {
                        sch.p[4] = p4;
                        sch.cache = LinienCacheDatei(k.VudiNr, p3, p4);
                        sch.ab(5);
                        if (sch.abbruch)
                            break;
                    }
                    datenTag = true;
                    if (sch.abbruch)
                        break;
                }
                if (sch.abbruch)
                    break;
            }
            if (sch.abbruch)
                break;
        }
        // Days without data leave the flag alone, so a period that opens with a holiday starts its
        // records on the next day that has prices.
        if (datenTag)
            sch.ersterDatenTag = false;
    }
    // Cleared so that a stop request does not carry over into the next run.
    w.Abbruch = 0;
    return !sch.abbruch;
}

bool SignalPruefen(VudiLaufKontext& k, const PLLaufSatz& l)
{
    VudiDaten& w = k.w;
    if (!(w.SignalZeit != 0 && w.SignalZeit > k.EchtzeitStart && w.SignalZeit > k.GemeldetBis))
        return false;
    // Noted before the signal is judged, so a suppressed one is not reported again at the next
    // re-run.
    k.GemeldetBis = w.SignalZeit;
    const std::string& art = w.SignalArt;
    bool erlaubt;
    // An entry is judged by the number it would get, an exit by the current count. With limits 1
    // to 2 and a count of 2, a new entry would be number 3 and is suppressed, while the exit
    // passes.
    if (art == "L" || art == "S")
        erlaubt = l.ErstesSignal <= w.SignalZaehler + 1 && w.SignalZaehler + 1 <= l.LetztesSignal;
    else if (art == "XL" || art == "XS")
        erlaubt = l.ErstesSignal <= w.SignalZaehler && w.SignalZaehler <= l.LetztesSignal;
    else
        return false;
    const std::string zeit = tix::ZeitHMS(core::clock::Time());
    if (!erlaubt) {
        k.SignalListe.push_back(zeit + (w.SignalZaehler < l.ErstesSignal ? " unterdrücktes Signal ! Zu früh "
                                                                         : " unterdrücktes Signal ! Zu spät"));
        return false;
    }
    // An entry goes out combined with the exit code of the opposite side, an exit goes out alone.
    const char* ordertyp = art == "L" ? "L/XS" : art == "S" ? "S/XL" : art == "XL" ? "XL" : "XS";
    VudiSignal s;
    s.Ziel = k.TradeId;
    s.WP = k.WPNr;
    s.QuellNr = k.VudiNr;
    s.Text = std::string("O=") + ordertyp + ";L=" + core::Str(w.AktKurs) + ";Q=VUDI" + tix::IStr(k.VudiNr) + ";T=" + zeit;
    k.SignalListe.push_back(zeit + " " + s.Text);
    bool weiter = false;
    // An allowed signal is listed and raises the alarm even when the mode is 0 or no routing is
    // set; only the return value tells whether it was handed on.
    if (k.ErlaubtesSignalmodus > 0 && k.SignalWeitergabe) {
        k.SignalWeitergabe(s);
        weiter = true;
    }
    if (k.Alarm)
        k.Alarm();
    return weiter;
}

}  // namespace vudi
