/*
 * Collects high, low, close and volume of past trading days and blends them into weighted pivot,
 * support and resistance lines. PivotMulti sets the weights and reference date, walks back through
 * the sources in pivot_quellen, then computes each line set from a sliding window over the days
 * found. A set is either stored in PivotLinien or passed to PivotObjekte, which makes graphic
 * objects anchored on time and, where the day has ticks, on tick records. Standard has to install
 * the sources first, or no day is found.
 */
#include "addons/pivots/pivot_lines.h"

#include <cmath>

#include "alarms/grafik_tabelle.h"
#include "charts/chart_record.h"
#include "core/number_texts.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_trim.h"
#include "core/settings_globals.h"
#include "data/quotes/bar_files.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_search.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"

namespace tix {

// Starts with the unused element 0 alone, matching the count of 0 below; valid records begin at
// index 1.
std::vector<PLLinienSatz> PivotLinien(1);
int32_t PivotLinienAnzahl = 0;

namespace pivot_quellen {
std::function<bool(int16_t, int16_t, double, double, PivotTag&)> Balken;
std::function<void(int16_t, double, double, PivotTag&)> Ticks;

namespace {
// Returns false only when the search for the start gives -2, which ends the caller's day walk.
// Other unusable positions return true with tag untouched, so its zero prices count as a missing
// day and the walk goes on.
bool balken_lesen(int16_t wp, int16_t iv, double von, double bis, PivotTag& tag)
{
    const int32_t erster = SucheBar(von, iv, wp);
    if (erster == -2) return false;
    const int32_t letzter = SucheBar(bis, iv, wp);
    if (erster < 1 || letzter < 1) return true;
    const int32_t kap = IntervallTabelle[static_cast<size_t>(iv)][static_cast<size_t>(wp)].Kapazitaet;
    int32_t n = letzter - erster + 1;
    // The records form a ring, so a range may run past its end. With capacity 100, first 98 and
    // last 3, n is -94 + 100 = 6, and the loop reads 98, 99, 100, 1, 2, 3.
    if (n <= 0 && kap > 0) n += kap;
    float tief = 0, hoch = 0;
    // A low of 0 means no price. The flag lets the first real low replace the starting 0, which no
    // positive price could undercut.
    bool erstesTief = true;
    double volumen = 0;
    for (int32_t j = 0; j < n; ++j) {
        const int32_t satz = kap > 0 ? ((erster - 1 + j) % kap) + 1 : erster + j;
        KursSatz bar;
        lies_kurs(wp, iv, satz, bar);
        if (bar.High != 0 && bar.High > hoch) hoch = bar.High;
        if (bar.Low != 0 && (erstesTief || bar.Low < tief)) {
            tief = bar.Low;
            erstesTief = false;
        }
        if (bar.Last > 0) tag.C = bar.Last;  // the newest bar with a close wins
        volumen = core::CLng(volumen + bar.IntVol);
    }
    tag.H = hoch;
    tag.L = tief;
    tag.V = static_cast<int32_t>(volumen);
    return true;
}

void ticks_lesen(int16_t wp, double von, double bis, PivotTag& tag)
{
    float tief = 0, hoch = 0, erster = 0, letzter = 0;
    int32_t volumen = 0;
    LiesTicks(wp, von, bis, tief, hoch, erster, letzter, volumen);
    // No priced tick in the range: the day stays a miss.
    tag.L = tief == 999999.0f ? 0.0f : tief;
    tag.H = hoch == -999999.0f ? 0.0f : hoch;
    tag.C = letzter;
    tag.V = volumen;
}
}  // namespace

// Also puts the file-based readers back after another source was installed. While both functions
// are empty, PivotMulti skips the reads and counts each day as a miss.
void Standard()
{
    Balken = balken_lesen;
    Ticks = ticks_lesen;
}
}  // namespace pivot_quellen

namespace {

constexpr double kErsterTag = 32874;  // 1 January 1990

// PivotObjekte uses this wrapper too, so errors raised there carry the same PivotMulti label.
void schritt(const std::function<void()>& fn)
{
    core::StepWith([](const core::RuntimeError& e) { return "F:PivotMulti " + e.text(); }, fn);
}

// 1 is Sunday and 7 is Saturday; the weekend arithmetic in PivotMulti depends on this numbering.
int wochentag(double d) { return core::Weekday(d); }

// The order must match the value indexes filled in PivotMulti: supports first, then resistances.
const char* const kPivotNamen[] = {"", "P", "S1", "S2", "R1", "R2"};
const char* const kHiLoNamen[] = {"", "P", "S1", "S2", "S3", "S4", "S5", "R1", "R2", "R3", "R4", "R5"};

}  // namespace

// Kinds 0 to 7 become the letters A to H, so kind 5 over 3 days gives 'PF3:. The closing colon
// keeps 'PA1: from being the beginning of 'PA12:.
std::string PivotPraefix(int16_t gewichtung, int16_t x)
{
    return std::string("'P") + static_cast<char>('A' + gewichtung) + core::Trim(IStr(x)) + ":";
}

// Slot 1 of the collected days is the newest. Line set i blends slots i to i + xTage - 1 and
// applies to the day in A[i], the next trading day found after slot i, or the reference day for
// the first.
void PivotMulti(int16_t wpNr, int16_t chartNr, int16_t vorherLoeschen, int16_t tageProWert, int16_t tageAnzeige,
                int16_t gewichtung, int16_t darstellung, int16_t fuellung, int16_t nurSpeichern, int32_t stichtag,
                int16_t intervall, float vonStunde, float bisStunde, const std::array<float, 7>& faktoren,
                int16_t folgetag)
{
    const int32_t xTage = tageProWert == 0 ? 1 : tageProWert;
    const int32_t dTage = std::max<int32_t>(0, tageAnzeige);
    // Neighbouring windows overlap, so 3 line sets over 5 days each need 3 + 5 - 1 = 7 collected
    // days, not 15.
    const int32_t platzzahl = std::max<int32_t>(0, dTage + xTage - 1);
    // Two spare platzzahl: the fixed three-day blend reads two days past a shorter window.
    std::vector<PivotTag> tag(static_cast<size_t>(platzzahl + 3));
    std::vector<int32_t> A(static_cast<size_t>(platzzahl + 3), 0);
    const std::string praefix = PivotPraefix(gewichtung, static_cast<int16_t>(xTage));
    const bool hilo = gewichtung == 5 || gewichtung == 6;

    // Fixed weights and their whole-number running sum.
    std::vector<float> w(static_cast<size_t>(xTage + 1), 0.0f);
    int32_t W = 0;
    // Over 3 days kind 1 gives 3, 2, 1 with W = 6, and kind 2 gives 9, 4, 1 with W = 14. Kinds 3
    // and 4 stay 0 here because their weights come from each day's volume; kind 5 has its own
    // fixed blend further down.
    for (int32_t k = 1; k <= xTage; ++k) {
        float g = 0;
        switch (gewichtung) {
        case 0: g = 1; break;
        case 1: g = static_cast<float>(xTage + 1 - k); break;
        case 2: g = static_cast<float>((xTage + 1 - k) * (xTage + 1 - k)); break;
        case 6:
        case 7: g = k <= 6 ? faktoren[static_cast<size_t>(k)] : 0.0f; break;
        default: break;
        }
        w[static_cast<size_t>(k)] = g;
        W = core::CLng(static_cast<double>(W) + g);
    }
    if (gewichtung == 0) W = xTage;

    double R = stichtag;
    if (wpNr > 0 && static_cast<size_t>(wpNr) < WPTabelle.size()) {
        const WPSatz& wp = WPTabelle[static_cast<size_t>(wpNr)];
        // Minutes since midnight. With a session end at 1020 (17:00) and the clock at 18:00
        // (1080), the reference moves to tomorrow, so today becomes the first day the walk reads.
        const double ende = wp.StartMinuten + wp.DauerMinuten;
        if (ende < core::clock::Time() * 1440.0 && folgetag != 0) R += 1;
    }
    // N is the day the next collected data will apply to. A weekend reference moves on to Monday,
    // while R stays put because the walk skips weekends itself.
    double N = R;
    if (wochentag(R) == 7) N = R + 2;
    else if (wochentag(R) == 1) N = R + 1;

    // Leaves before the result table is replaced, so the records of the previous run remain.
    if (wpNr == 0) return;
    if (vorherLoeschen != 0) {
        const std::string schluessel =
            static_cast<size_t>(wpNr) < WPTicker.size() ? WPTicker[static_cast<size_t>(wpNr)] : std::string();
        // Areas go with their lines: a repeated run must not pile up rectangles.
        const std::string rest = praefix.substr(2);
        for (const std::string& p : {praefix, "'Pi" + rest, "'Pa" + rest, "'Paa" + rest})
            schritt([&] { Ge_loeschen(schluessel, 0, p, 0, 0); });
    }

    // Day walk backwards from the reference date.
    double datum = R;
    // Only 0 and 0 together mean the whole day; 0 to 12 is a real window of half a day.
    const bool ganzerTag = vonStunde == 0 && bisStunde == 0;
    bool ende = false;
    for (int32_t s = 1; s <= platzzahl && !ende; ++s) {
        int32_t fehl = 0;
        for (;;) {
            // Events handled during the walk still find the previous PivotLinien, as the table is
            // replaced only afterwards.
            core::PumpEvents();
            datum -= 1;
            // Sunday must be tested before Saturday: from Monday the walk lands on Sunday, steps
            // to Saturday, then to Friday. In the other order it would stop on Saturday.
            if (wochentag(datum) == 1) datum -= 1;
            if (wochentag(datum) == 7) datum -= 1;
            PivotTag t;
            if (intervall > 0 && pivot_quellen::Balken) {
                // Hours become fractions of a day, so 9 to 17.5 reads from 0.375 to about 0.729.
                const double von = ganzerTag ? datum : datum + vonStunde / 24.0;
                const double bis = ganzerTag ? datum + 0.99 : datum + bisStunde / 24.0;
                bool vorher = false;
                schritt([&] { vorher = !pivot_quellen::Balken(wpNr, intervall, von, bis, t); });
                if (vorher) {
                    ende = true;
                    break;
                }
            }
            // Incomplete bars are replaced as a whole by the tick result, never merged, so all
            // four figures of a day come from one source.
            if ((intervall <= 0 || t.H == 0 || t.L == 0 || t.C == 0) && pivot_quellen::Ticks) {
                const double von = ganzerTag ? datum : datum + vonStunde / 24.0;
                const double bis = ganzerTag ? datum + 1 - 0.0001 : datum + bisStunde / 24.0 - 0.0001;
                PivotTag tt;
                schritt([&] { pivot_quellen::Ticks(wpNr, von, bis, tt); });
                t = tt;
            }
            if (t.H != 0 && t.L != 0 && t.C != 0) {
                tag[static_cast<size_t>(s)] = t;
                // With Monday as reference and Thursday a holiday, Friday's data applies to Monday
                // and Wednesday's to Friday, because N moves only when a day is found.
                A[static_cast<size_t>(s)] = static_cast<int32_t>(N);
                N = datum;
                break;
            }
            if (datum < kErsterTag) {
                ende = true;
                break;
            }
            // After 20 misses the slot stays empty with A = 0. The next slot searches on from the
            // date reached, not from the start.
            if (++fehl >= 20) break;
        }
    }

    // When objects are drawn, these records stay zero although the count is still dTage.
    PivotLinien.assign(static_cast<size_t>(dTage + 1), PLLinienSatz{});
    PivotLinienAnzahl = dTage;

    for (int32_t i = 1; i <= dTage; ++i) {
        PivotTagLinien l;
        float P = 0, S1 = 0, S2 = 0, R1 = 0, R2 = 0;
        // Volume weights differ from window to window, so their sum is built anew for each line
        // set. Volumes 300 and 100 with pivots 11 and 7 give (3300 + 700) / 400 = 10.
        int32_t Wt = W;
        if (gewichtung == 3 || gewichtung == 4) Wt = 0;
        for (int32_t k = 1; k <= xTage; ++k) {
            const PivotTag& d = tag[static_cast<size_t>(i + k - 1)];
            float g = w[static_cast<size_t>(k)];
            if (gewichtung == 3) g = static_cast<float>(d.V);
            if (gewichtung == 4) g = std::sqrt(static_cast<float>(d.V));
            if (gewichtung == 3 || gewichtung == 4) Wt = core::CLng(static_cast<double>(Wt) + g);
            // Each day's five values are computed first and then weighted. High 110, low 90 and
            // close 105 give P 101.67, S1 93.33, S2 81.67, R1 113.33 and R2 121.67.
            const float pk = (d.H + d.L + d.C) / 3.0f;
            P += pk * g;
            S1 += (2 * pk - d.H) * g;
            S2 += (pk - d.H + d.L) * g;
            R1 += (2 * pk - d.L) * g;
            R2 += (pk + d.H - d.L) * g;
        }
        if (!hilo) {
            // With a weight sum of 0 the division is left out and the raw sums stand; days without
            // volume therefore give 0.
            if (Wt != 0) {
                const float wf = static_cast<float>(Wt);
                P /= wf, S1 /= wf, S2 /= wf, R1 /= wf, R2 /= wf;
            }
            l.n = 5;
            l.v = {0, P, S1, S2, R1, R2};
            for (int t = 1; t <= 5; ++t) l.name[static_cast<size_t>(t)] = praefix + kPivotNamen[t];
        } else {
            float HW = 0, LW = 0;
            // This blend reads exactly three days whatever xTage is, and the newest weighs least.
            // Highs 120, 110, 110 from newest to oldest give 111.5.
            if (gewichtung == 5) {
                const auto& a = tag[static_cast<size_t>(i)];
                const auto& b = tag[static_cast<size_t>(i + 1)];
                const auto& c = tag[static_cast<size_t>(i + 2)];
                HW = (1.5f * a.H + 3.5f * b.H + 5.0f * c.H) / 10.0f;
                LW = (1.5f * a.L + 3.5f * b.L + 5.0f * c.L) / 10.0f;
            } else {
                for (int32_t k = 1; k <= xTage; ++k) {
                    const PivotTag& d = tag[static_cast<size_t>(i + k - 1)];
                    HW += d.H * w[static_cast<size_t>(k)];
                    LW += d.L * w[static_cast<size_t>(k)];
                }
                if (Wt != 0) HW /= static_cast<float>(Wt), LW /= static_cast<float>(Wt);
            }
            // S1 falls on the blended low and R1 on the blended high; each further level lies
            // another half range out. 110 and 90 give P 100, S1 90 to S5 50 and R1 110 to R5 150.
            const float halb = (HW - LW) / 2.0f;
            const float p = (HW + LW) / 2.0f;
            l.n = 11;
            l.v[1] = p;
            for (int n = 1; n <= 5; ++n) {
                l.v[static_cast<size_t>(1 + n)] = p - static_cast<float>(n) * halb;
                l.v[static_cast<size_t>(6 + n)] = p + static_cast<float>(n) * halb;
            }
            for (int t = 1; t <= 11; ++t) l.name[static_cast<size_t>(t)] = praefix + kHiLoNamen[t];
        }
        l.A = A[static_cast<size_t>(i)];
        if (nurSpeichern != 0) {
            PLLinienSatz& z = PivotLinien[static_cast<size_t>(i)];
            z.Tag = l.A;
            // The record holds two levels per side, so S3 to S5 and R3 to R5 are dropped; R1 and
            // R2 sit at 7 and 8 in this family.
            if (hilo) z.Werte = {0, l.v[1], l.v[2], l.v[3], l.v[7], l.v[8]};
            else z.Werte = {0, l.v[1], l.v[2], l.v[3], l.v[4], l.v[5]};
        } else {
            PivotObjekte(l, i, gewichtung, static_cast<int16_t>(xTage), wpNr, chartNr, darstellung, fuellung);
        }
    }
}

// Builds the list of lines and areas once, then adds it up to twice: first spanning the day by
// date, then spanning the day's tick records.
void PivotObjekte(const PivotTagLinien& tag, int32_t i, int16_t gewichtung, int16_t x, int16_t wpNr, int16_t chartNr,
                  int16_t darstellung, int16_t fuellung)
{
    if (tag.A == 0) return;  // a slot without data makes no objects
    if (darstellung < 0 || darstellung > 3) return;
    const bool hilo = tag.n == 11;
    std::string schluessel;
    int16_t intervall = 3, minuten = 0;
    if (chartNr > 0 && static_cast<size_t>(chartNr) < ChartFenster.size()) {
        schluessel = core::RTrim(ChartFenster[static_cast<size_t>(chartNr)].Name);
        intervall = ChartFenster[static_cast<size_t>(chartNr)].Intervall;
        minuten = ChartFenster[static_cast<size_t>(chartNr)].IntervallMinuten;
    } else if (static_cast<size_t>(wpNr) < WPTabelle.size()) {
        schluessel = core::RTrim(WPTabelle[static_cast<size_t>(wpNr)].Ticker);
        if (static_cast<size_t>(wpNr) < IntervallTabelle[3].size())
            minuten = core::CInt(IntervallTabelle[3][static_cast<size_t>(wpNr)].IntervallMinuten);
    }
    const std::string rest = PivotPraefix(gewichtung, x).substr(2);

    // A line has the same price in p1 and p2; an area holds its support in p1 and its resistance
    // in p2.
    struct Objekt {
        int16_t typ;
        float p1, p2;
        std::string text;
        bool flaeche;
    };
    static const int16_t kPivotTyp[] = {0, 4, 5, 6, 7, 8};
    // The pivot family has one type per line, while the high-low family shares 5 among all
    // supports and 7 among all resistances.
    auto linientyp = [&](int t) -> int16_t {
        if (!hilo) return kPivotTyp[t];
        return t == 1 ? 4 : (t <= 6 ? 5 : 7);
    };
    std::vector<Objekt> liste;
    auto flaeche = [&](int s, int r, const std::string& text) {
        liste.push_back({13, tag.v[static_cast<size_t>(s)], tag.v[static_cast<size_t>(r)], text, true});
    };
    // S1 at 2 thus pairs with R1 at 7 in the high-low family and at 4 in the pivot family.
    const int r0 = hilo ? 5 : 2;  // S_n pairs with R_n at index + r0
    if (darstellung == 0) {
        for (int t = 1; t <= tag.n; ++t)
            liste.push_back({linientyp(t), tag.v[static_cast<size_t>(t)], tag.v[static_cast<size_t>(t)],
                             tag.name[static_cast<size_t>(t)], false});
    } else {
        liste.push_back({4, tag.v[1], tag.v[1], tag.name[1], false});
        if (darstellung == 1) flaeche(2, 2 + r0, "'Pi" + rest);
        if (darstellung == 2) flaeche(3, 3 + r0, "'Pa" + rest);
        if (darstellung == 3) {
            // Areas are appended from the outermost pair inward, and the table keeps that order:
            // 6/11, 5/10, 4/9, then 3/8 and 2/7.
            if (hilo)
                for (int s = 6; s >= 4; --s) flaeche(s, s + r0, "'Paa" + rest);
            flaeche(3, 3 + r0, "'Pa" + rest);
            flaeche(2, 2 + r0, "'Pi" + rest);
        }
    }

    // z1 and z2 are dates for the time set and tick record numbers for the tick set; anker then
    // carries the first tick's date.
    auto anlegen = [&](const Objekt& o, bool tick, double z1, double z2, double anker, int16_t typ) {
        schritt([&] {
            Ge_add(0, 0, anker, anker, tick ? 1 : 0, chartNr, wpNr, typ, z1, o.p1, z2, o.p2, o.text, schluessel,
                   intervall, minuten, PivotLinienDicke, o.flaeche ? fuellung : 0);
        });
    };
    for (const Objekt& o : liste) anlegen(o, false, tag.A, tag.A + 0.9999, 0, o.typ);

    int32_t start = 0, ende = 0;
    TickSatz erster, letzter;
    schritt([&] {
        suche_tick(wpNr, tag.A, 2, start, erster);
        suche_tick(wpNr, tag.A + 0.9999 - 0.01, 1, ende, letzter);
    });
    if (ende == 0 && static_cast<size_t>(wpNr) < WPTabelle.size()) ende = WPTabelle[static_cast<size_t>(wpNr)].TickZeiger;
    // A first tick past the day's end means the day has no ticks of its own.
    if (start == 0 || start == ende || erster.Datum >= tag.A + 1) return;
    for (const Objekt& o : liste) {
        // On the newest day the tick-anchored lines take type 2 in place of their own; areas and
        // the time set keep theirs.
        const int16_t typ = (i == 1 && !o.flaeche) ? int16_t{2} : o.typ;
        anlegen(o, true, start, ende, erster.Datum, typ);
    }
}

}  // namespace tix
