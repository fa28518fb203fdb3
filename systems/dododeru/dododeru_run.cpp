// The stop-and-reverse run of a wave stop window: one position, a stop trailing behind the
// wave's extreme by a distance that grows with the wave's gain and the price speed, reversal at
// the stop, accounting in points. All arithmetic in 32-bit floats as the stored results expect.
#include <cfloat>
#include <cmath>

#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"
#include "systems/dododeru/dododeru.h"
#include "systems/dododeru/dododeru_protocol.h"

namespace tix {

// Replays the loaded prices once and reverses the position whenever a value crosses its stop. For
// each value with an open side, rechnen updates the wave's extremes, gets the distance from
// stop_abstand, sets the stop and books either a reversal or the open trade's limits.
// AbstandZustand carries the distance's memory from value to value, and LaufParameter brings the
// settings in and takes the sums out. One account books the reversals, a second one also ends
// trades at a fixed profit or loss. The position still open at the end is closed at the last price
// read.
std::vector<KombiSignalSatz> KombiSignale;
// Index of the last stored signal. Counting starts at 1, so entry 0 stays unused.
int32_t KombiSignalzahl = 0;
// Highest usable index; the vector is one entry longer.
int32_t KombiKapazitaet = 0;
// Number of the window whose runs fill the list. Its runs start the list afresh, and other windows
// leave it alone.
int16_t KombiFenster = 0;
// Non-zero lets a run handle pending events at every index divisible by 100.
int16_t DododeruPausen = 0;

namespace {

// Values carried by the distance computation from value to value within one run.
struct AbstandZustand {
    float d = 0;       // stop distance
    float G = 0;       // wave gain (kept when a division fails)
    float M = 0;       // highest gain of the wave (VFix variants)
    float F = 0;       // frozen distance (VFix variants)
    float Z = 0;       // time floor ("Zeitfaktor-Fix")
    float e = 0;       // excess of the last surcharge computation
    double v[2] = {0, 0};  // speeds of the two windows (kept when a division fails)
    // Slopes of the two straight segments, distance per unit of gain. They are set once in
    // rechnen, after the check that neither segment has length 0.
    float s1 = 0, s2 = 0;
};

// Percent-mode terms are worked out in double and stored as 32-bit floats, as the run's
// results were computed: a 1 % move on 1000 gives exactly 100.
float pct(float a, float b) { return static_cast<float>((static_cast<double>(a) / b - 1.0) * 10000.0); }
// Takes a percent-mode distance off a price or adds it: with n = 10000, a price of 1000 and a
// distance of 100, z is 9900 and the result 990.
float anteil(float x, float z, float n) { return static_cast<float>(static_cast<double>(x) * z / n); }

}  // namespace

// The distance between the wave's running extreme and the stop for value i, with the time
// addition of the "Komplex" variants; writes the two addition series at i.
static float stop_abstand(Dododeru& w, const LaufParameter& p, AbstandZustand& z, int32_t i, int16_t S, float wert,
                          float X, int32_t Xidx, float H, float L, float D, DododeruProtokoll* prot)
{
    const bool lang = S == 1;
    // 1. Gain from the farther of the reference extreme and the extreme since the reversal.
    if (p.pz != 0) {
        if (lang) {
            // With a reference of 0 the gain of the previous value stays, since there is nothing
            // to divide by.
            if (X != 0) z.G = pct(wert, X);
            if (L != 0) {
                const float g2 = pct(wert, L);
                if (g2 > z.G) z.G = g2;
            }
        } else {
            if (X != 0) z.G = -pct(wert, X);
            if (H != 0) {
                const float g2 = -pct(wert, H);
                if (g2 > z.G) z.G = g2;
            }
        }
    } else if (lang) {
        // The farther extreme wins: at 110 with reference 95 and a low of 100 since the reversal,
        // the gain is 15 and not 10.
        z.G = wert - X;
        const float g2 = wert - L;
        if (g2 > z.G) z.G = g2;
    } else {
        z.G = X - wert;
        const float g2 = H - wert;
        if (g2 > z.G) z.G = g2;
    }
    const float G = z.G;
    const int16_t typ = p.typ;
    // Type 0 keeps the plain distance D whatever the gain.
    if (typ == 0) {
        z.d = D;
        if (prot) prot->abstand(i, "Trail", z.d, false, 0);
        return z.d;
    }
    // Any other type leaves the distance as it stands.
    if (typ < 1 || typ > 6) return z.d;
    // 3. Distance by the gain: flat, two straight segments, then the surcharge curve.
    const float ab = p.ay + p.by;
    const float abc = ab + p.cy;
    const char* fall;
    if (G >= -999999.0f && G <= p.ay) {
        z.d = D, fall = " V1=";
    } else if (G >= p.ay && G <= ab) {
        // Example for the segments: D = axx = 5, ay = 10, by = 20, bx = 9, cy = 30, cx = 21 give
        // the slopes 0.2 and 0.4. A gain of 20 yields 10 * 0.2 + 5 = 7, and a gain of 40 yields 10
        // * 0.4 + 9 = 13.
        z.d = (G - p.ay) * z.s1 + D, fall = " V2=";
    } else if (G >= ab && G <= abc) {
        z.d = (G - p.ay - p.by) * z.s2 + p.bx, fall = " V3=";
    } else {
        fall = " V4=";
        const float B = abc;
        // The excess is the percentage by which the gain passes the end of the segments: 75
        // against 60 is 25. With a sum of 0 the former excess stays.
        if (B != 0) z.e = (G - B) / B * 100.0f;
        if (p.PAufschlag == 0) {
            z.d = p.cx;
        } else if (z.e <= p.PAufschlag) {
            const float basis = z.e / p.PAufschlag;
            // A negative base with a broken exponent has no value: the distance stays.
            if (basis >= 0 || std::floor(w.Exponent) == w.Exponent)
                z.d = p.cx + std::pow(basis, w.Exponent) * B * p.PAufschlag / 100.0f;
        } else {
            // Past the curve the distance grows in a straight line from its end value: a gain of
            // 100 gives 21 + 30 + 10 * 0.5 = 56.
            z.d = p.cx + B * p.PAufschlag / 100.0f + (G - B - B * p.PAufschlag / 100.0f) * p.PAufschlag / 100.0f;
        }
    }
    // The third character of the label tells the curve case " V4=" from the others.
    if (prot) prot->abstand(i, fall, z.d, fall[2] == '4', p.cx);
    // 4. VFix: while the wave falls back from its best gain the distance stays where it was.
    if (typ == 5 || typ == 6) {
        const bool neu = G >= z.M;
        // A gain equal to the best one also renews the frozen distance. It is stored before the
        // time addition, which is therefore worked out afresh for each value.
        if (neu) z.M = G, z.F = z.d;
        else z.d = z.F;
        if (prot) prot->vfix(neu, z.d, G);
    }
    // 5. Time addition from the price speed since the reference extreme.
    float y = 0;
    if (typ >= 3 && X != 0) {
        const int kmax = p.l2 != 0 ? 2 : 1;
        for (int k = 0; k < kmax; ++k) {
            const float N = k == 0 ? p.mt : p.l2mt;
            int32_t a = Xidx;
            // Types 4 and 6 look back at most N values: at i = 500 with the extreme at 300 and N =
            // 50 the measurement starts at 450. Types 3 and 5 measure from the extreme itself.
            if ((typ == 4 || typ == 6) && N < static_cast<float>(i - a))
                a = static_cast<int32_t>(core::RoundHalfEven(static_cast<double>(i) - N));
            if (a < 0) a = 0;
            double t = w.Zeiten[i] - w.Zeiten[a];
            // Equal time stamps count as one second apart, which avoids a division by zero.
            if (t == 0) t = 1.0 / 1440.0 / 60.0;
            const int32_t letzt = std::min<int32_t>(p.gf_z, static_cast<int32_t>(w.Glattkurs.size()) - 1);
            float b = w.Glattkurs[a];
            // Smoothed prices are 0 during the warm-up, so the first later one that is set serves
            // as the base.
            for (int32_t s = 0; b == 0 && s < letzt - a; ++s) b = w.Glattkurs[a + s + 1];
            if (p.pz != 0) {
                if (b != 0) z.v[k] = (static_cast<double>(wert / b) - 1.0) * 10000.0 / t / 24.0;
            } else {
                // Times are in days, so dividing by 24 gives points per hour: 12 points in 0.25
                // day are 2.
                z.v[k] = static_cast<double>(wert - b) / t / 24.0;
            }
            // Turns the sign for a short, so a positive speed means movement with the wave on both
            // sides.
            if (!lang) z.v[k] = -z.v[k];
            if (p.zabs != 0) z.v[k] = std::fabs(z.v[k]);
        }
        double v = z.v[0];
        // Movement against the wave in the second window raises the speed: -3 with a factor of 0.5
        // adds 1.5.
        if (p.l2 != 0 && z.v[1] < 0) v = v - z.v[1] * w.L2Faktor;
        float zz;
        // Above z1 the full addition applies. Below it the addition is scaled: z1 = 4, z2 = 8 and
        // a speed of 2 give 4 in linear mode and 2 in square mode. The test for z1 = 0 has to come
        // before the divisions.
        if (static_cast<float>(v) > p.z1) zz = p.z2;
        else if (p.z1 == 0 || v <= 0) zz = 0;
        else if (p.ZLinear != 0) zz = static_cast<float>(std::fabs(p.z2) * v / p.z1);
        else zz = static_cast<float>(std::fabs(p.z2) * (v / p.z1) * (v / p.z1));
        w.ZeitzuschlagRoh[i] = zz;
        y = zz;
        if (prot) prot->tempo(static_cast<float>(z.v[0]));
    }
    // 6. The addition applies; with "Zeitfaktor-Fix" it never falls within a wave.
    w.Zeitzuschlag[i] = y;
    if (y != 0) {
        if (p.zfix != 0) {
            // Additions of 3, 5 and 4 within one wave are applied as 3, 5 and 5, while the series
            // written above keeps the 4.
            if (y < z.Z) y = z.Z;
            else z.Z = y;
        }
        z.d = z.d + y;
    }
    return z.d;
}

// Runs the whole range and writes sums, trade count and last reversal back into p. The per-value
// series are written by index and must already be long enough for the range.
void Dododeru::rechnen(LaufParameter& p)
{
    p.lasttrade = 0;
    Tagesgewinn = p.tagesgewinn;
    Tagesverlust = p.tagesverlust;
    float D = p.axx, T = p.a00;
    bool dAuto = false, tAuto = false;
    const bool entw = Entwicklermodus[0] != 0;
    const bool protP = p.breaks <= 0 || entw;
    prot_.reset();
    if ((p.breaks == 0 || entw) && (Protokoll != 0 || SignaleDrucken != 0))
        prot_ = std::make_unique<DododeruProtokoll>(*this, p.breaks, p.status);
    DododeruProtokoll* prot = prot_.get();
    // Two views of the same protocol: detail takes the per-value lines, signale the trades. Null
    // leaves the lines out.
    DododeruProtokoll* detail = (prot && Protokoll != 0 && protP) ? prot : nullptr;
    DododeruProtokoll* signale = (prot && protP) ? prot : nullptr;

    // High and low are used without a moving average and with bars; single uncompressed ticks
    // carry one price.
    const bool hl = p.mav == 0 && (DatenTicksProBar <= 0 || Kompression != 0);
    AbstandZustand z;
    if (p.typ >= 1 && p.typ <= 6) {
        // Type 1 mirrors the first segment: with axx 5, bx 9 and by 20 the distance rises to 9 and
        // falls back to 5 over the next 20. This changes the caller's parameters.
        if (p.typ == 1) p.cx = p.axx, p.cy = p.by;
        if (p.by == 0 || p.cy == 0) {
            // Nothing can be computed with a segment of length 0: no result may stand from before.
            p.summe = 0, p.trades = 0, p.asumme = 0, p.merkp = 0;
            WelleNormal = {}, WelleMaximal = {}, WelleGewinnmitnahme = {}, WelleRichtung = {}, WelleZeit = {};
            WelleText = {};
            Berechnet = false;
            if (prot) prot->ende(signale != nullptr);
            prot_.reset();
            return;
        }
        z.s1 = (p.bx - p.axx) / p.by;
        z.s2 = (p.cx - p.bx) / p.cy;
    }
    Berechnet = true;
    // E is the entry price for the accounts, R the reference for the gain that switches the
    // trailing stop on.
    float E = p.kaufkurs, R = p.kaufkurs;
    bool aktiv = p.Schwellfirstnot != 0;
    p.summe = 0, p.asumme = 0, p.trades = 0;
    WelleNormal = {}, WelleMaximal = {}, WelleGewinnmitnahme = {}, WelleRichtung = {}, WelleZeit = {};
    WelleText = {};
    const bool kombi = GF_nr == KombiFenster;
    if (kombi) {
        KombiSignalzahl = 0;
        KombiKapazitaet = 100;
        KombiSignale.assign(101, KombiSignalSatz{});
    }
    // Side of the position: 1 long, 2 short, 0 none. It changes by reversal alone, so a run
    // starting at 0 makes no trade.
    int16_t S = p.status;
    float H = 0, L = FLT_MAX;  // the running low starts above any price
    int32_t Hidx = 0, Lidx = 0;
    // X is the wave's reference extreme; X1 and X2 remember the two before it for the return after
    // a false signal.
    float X = 0, X1 = 0, X2 = 0;
    int32_t Xidx = 0, X1idx = 0, X2idx = 0;
    // Tells whether the second account still holds the current trade.
    bool zk = S != 0 || (AbAutosignal == 0 && p.breaks <= 0 && SignalIndex != 0);
    int16_t ereignis = 0;
    float einstiegLetzt = 0;
    bool erster = true;
    p.merkp = 0;
    if (!Seite.empty()) Seite[0] = 0;
    // With breaks the autosignal's values hold for the entire run; in the other case they hold up
    // to the signal and are swapped back in the loop.
    if (p.breaks > 0) {
        if (p.autots != 0) D = p.autots;
        T = p.swauto;
    } else if (AutosignalWerte != 0 && Auto != 0) {
        if (p.autots != 0) D = p.autots, dAuto = true;
        T = p.swauto, tAuto = true;
    }
    int32_t start = 1;
    if (AbAutosignal != 0 && SignalIndex > 0) {
        // Values before the signal are marked as having no position, since the loop starts at the
        // signal.
        for (int32_t k = 1; k < SignalIndex && k < static_cast<int32_t>(Seite.size()); ++k) Seite[k] = 0;
        start = SignalIndex;
        R = SignalKurs;
    }
    const int32_t ende = std::min<int32_t>(p.gf_z, static_cast<int32_t>(Glattkurs.size()) - 1);
    float pk = 0, GE = 0, wert = 0;
    int32_t c = p.gf_z;
    bool frueh = false;
    const float Kl = p.K_Long, Ks = p.K_Short;
    // The day stop only marks where a sum first passed the day's amounts; trading goes on.
    auto tagesstopp = [&](float s) {
        // The first mark stays for the run, and runs with breaks set none.
        if (p.breaks != 0 || Tagesstopp != 0) return;
        if (p.tagesgewinn != 0 && s > p.tagesgewinn)
            TagesgewinnErreicht = 1, Tagesstopp = 1, TagesstoppSumme = s, TradesBisTagesstopp = p.trades + 1;
        // The loss amount may be entered with either sign.
        if (p.tagesverlust != 0 && s < -std::fabs(p.tagesverlust)) {
            TagesverlustErreicht = 1;
            if (Tagesstopp == 0) Tagesstopp = 2, TagesstoppSumme = s, TradesBisTagesstopp = p.trades + 1;
        }
    };
    const float PB = Prozentbasis;
    int32_t i = start;
    for (; i <= ende; ++i) {
        const int32_t tradesVorher = p.trades;
        // From the value after the signal on, the normal distance and threshold replace the
        // autosignal's.
        if (dAuto && SignalIndex != 0 && i > SignalIndex) D = p.axx, dAuto = false;
        if (tAuto && SignalIndex != 0 && i > SignalIndex) T = p.a00, tAuto = false;
        if (i % 100 == 0) {
            if (Ereignisse) Ereignisse();
            if (DododeruPausen != 0) core::PumpEvents();
        }
        pk = Kurse.Kurs[i];
        const float gk = Glattkurs[i];
        // A smoothed price of 0 marks the warm-up. No stop is tested; with Anlaufphase the raw
        // prices still feed the extremes, so the first wave knows them.
        if (gk == 0) {
            Seite[i] = S;
            if (Anlaufphase != 0) {
                wert = pk;
                if (wert > H) H = wert, Hidx = i;
                if (wert < L) L = wert, Lidx = i;
            }
            goto wert_protokoll;
        }
        {
            float g;
            if (hl) {
                const float hoch = Kurse.Hoch[i], tief = Kurse.Tief[i];
                if (hoch > H) H = hoch, Hidx = i;
                if (tief < L) L = tief, Lidx = i;
                // A bar tests a long by its low and a short by its high, the points nearest the
                // stop.
                g = wert = S == 1 ? tief : hoch;
            } else {
                g = gk;
                // Extremes may follow the raw price while the smoothed one is still what gets
                // tested against the stop.
                wert = p.gv1 != 0 ? pk : gk;
                if (wert > H) H = wert, Hidx = i;
                if (wert < L) L = wert, Lidx = i;
            }
            // The first usable value sets the reference and is not tested itself.
            if (erster) {
                erster = false;
                if (StartMitKurs != 0) R = pk, E = pk;
                X = wert, Xidx = 1;
                goto wert_ende;
            }
            if (S == 1 || S == 2) {
                const bool lang = S == 1;
                // Gain since the reversal and the best excursion of the open trade.
                if (p.pz != 0) {
                    if (R != 0) GE = lang ? pct(wert, R) : -pct(wert, R);
                } else {
                    GE = lang ? wert - R : R - wert;
                }
                if (p.trades < 5) {
                    bool setzen = true;
                    float x;
                    // The first trade of an autosignal is measured from the signal price, and from
                    // the value after the signal on.
                    if (p.trades == 0 && Auto != 0 && SignalKurs != 0) {
                        setzen = i > SignalIndex;
                        x = lang ? pk - SignalKurs : SignalKurs - pk;
                    } else {
                        x = lang ? pk - R : R - pk;
                    }
                    float& m = WelleMaximal[p.trades + 1];
                    if (setzen && (x > m || m == 0)) m = x;
                }
                const float d = stop_abstand(*this, p, z, i, S, wert, X, Xidx, H, L, D, detail);
                // Once reached, trailing stays on until the next reversal, even if the gain falls
                // below the threshold again.
                if (!aktiv && GE >= T) aktiv = true;
                float stop;
                // Long example: before activation, R = 100 and D = 5 put the stop at 95;
                // afterwards a high of 120 and a distance of 7 put it at 113. The stop is
                // recomputed for each value, so a growing distance can move it back.
                if (lang) stop = aktiv ? (p.pz != 0 ? anteil(H, PB - d, PB) : H - d) : (p.pz != 0 ? anteil(R, PB - D, PB) : R - D);
                else stop = aktiv ? (p.pz != 0 ? anteil(L, PB + d, PB) : L + d) : (p.pz != 0 ? anteil(R, PB + D, PB) : R + D);
                Stopkurs[i] = stop;
                // Strict comparison: a price exactly on the stop does not reverse.
                if (lang ? g < stop : g > stop) {
                    // Exit at the stop and reversal.
                    const int32_t vorher = p.lasttrade;
                    p.lasttrade = i;
                    p.trades += 1;
                    const bool ausAuto = p.trades == 1 && SignalKurs != 0 && Auto != 0;
                    if (!ausAuto || i > SignalIndex) {
                        const float einstieg = ausAuto ? SignalKurs : E;
                        // Booked at the value's price, not at the stop: long from 100 to 113 with
                        // a roundturn of 1 and a factor of 2 gives (13 - 1) * 2 = 24.
                        const float punkte = lang ? pk - einstieg : einstieg - pk;
                        const float betrag = (punkte - p.roundturn) * (lang ? Kl : Ks);
                        p.summe += betrag;
                        einstiegLetzt = einstieg;
                        if (p.trades <= 5) {
                            WelleNormal[p.trades] = punkte;
                            WelleText[p.trades] = core::Str(einstieg) + "/" + core::Str(pk);
                            WelleRichtung[p.trades] = lang ? 1 : 2;
                            WelleZeit[p.trades] = Zeiten[i];
                        }
                        if (zk) {
                            p.asumme += betrag;
                            if (p.trades <= 5) WelleGewinnmitnahme[p.trades] = punkte;
                        }
                        if (signale) signale->stop(i, lang, ausAuto, g, pk, einstieg, p.summe);
                    } else {
                        if (p.trades <= 5) {
                            WelleNormal[p.trades] = 0, WelleText[p.trades].clear();
                            WelleRichtung[p.trades] = 0, WelleZeit[p.trades] = 0;
                        }
                        // A reversal up to the signal is not booked, so count and last trade are
                        // taken back; the side still turns below.
                        p.trades -= 1;
                        p.lasttrade = vorher;
                    }
                    S = lang ? 2 : 1;
                    zk = true;
                    // Must run before X is replaced. X2 then holds the reference of the wave
                    // before the one just ended, which had the same direction as the new one.
                    X2 = X1, X2idx = X1idx, X1 = X, X1idx = Xidx;
                    if (kombi) {
                        KombiSignalzahl += 1;
                        // Grows one entry early: at signal 100 the capacity becomes 150 and the
                        // vector 151 entries long.
                        if (KombiSignalzahl >= KombiKapazitaet) {
                            KombiKapazitaet += 50;
                            KombiSignale.resize(KombiKapazitaet + 1);
                        }
                        KombiSignale[KombiSignalzahl] = {pk, S, Zeiten[i]};
                    }
                    // The high of the finished long is the reference of the new short, and the low
                    // that of a new long.
                    if (lang) X = H, Xidx = Hidx;
                    else X = L, Xidx = Lidx;
                    // Has to be read before E is set to the new entry below.
                    const float ergebnis = lang ? pk - E : E - pk;
                    if (p.Fehlschwelle != 0 && ergebnis < p.Fehlschwelle) {
                        if (detail) detail->fehlsignal(X, Xidx, i, lang, X2, X2idx);
                        // A result below the threshold counts as a false signal: the new wave
                        // takes up the earlier reference again and trails from the start.
                        X = X2, Xidx = X2idx;
                        aktiv = true;
                    } else {
                        aktiv = false;
                    }
                    // The new wave begins at this value, and the best gain and time floor of the
                    // old one are dropped.
                    R = wert, E = pk, H = wert, L = wert, Hidx = i, Lidx = i;
                    z.M = 0, z.Z = 0;
                } else {
                    // Second account: fixed profit taking and loss limit of the open trade.
                    float O = lang ? pk - E : E - pk;
                    if (p.trades == 0 && SignalKurs != 0 && i > SignalIndex && Auto != 0)
                        O = lang ? pk - SignalKurs : SignalKurs - pk;
                    if ((p.trades > 0 || i > SignalIndex) && zk) {
                        // The day stop looks at the booked sum plus the open result.
                        tagesstopp(p.summe + O);
                        const float K = lang ? Kl : Ks;
                        if (p.gmit != 0 && O >= p.gmit) {
                            // A profit is booked at the fixed amount and a loss at the actual
                            // result: gmit 10 reached at 12 books 10, while vbeg 5 passed at -6
                            // books -6, both before costs.
                            p.asumme += (p.gmit - p.roundturn) * K;
                            if (p.trades < 5) WelleGewinnmitnahme[p.trades + 1] = O;
                            // The second account then stays out until the next reversal, so one
                            // trade cannot hit both limits.
                            zk = false, ereignis = 1;
                            if (signale) signale->konto(i, true, pk, E, O, p.asumme);
                        }
                        if (zk && p.vbeg != 0 && O <= -p.vbeg) {
                            p.asumme += (O - p.roundturn) * K;
                            if (p.trades < 5) WelleGewinnmitnahme[p.trades + 1] = O;
                            zk = false, ereignis = 2;
                            if (signale) signale->konto(i, false, pk, E, O, p.asumme);
                        }
                    }
                }
            }
        }
    wert_ende:
        Stopabstand[i] = z.d;
        Summenkurve[i] = p.summe;
        if (p.trades != tradesVorher || p.trades == 0) {
            // At a reversal S already names the new side, so side 2 values the long just closed,
            // with the long factor.
            if (S == 2) Tradeergebnis[i] = (pk - einstiegLetzt - p.roundturn) * Kl + 0.001f;
            else if (S == 1) Tradeergebnis[i] = (einstiegLetzt - pk - p.roundturn) * Ks + 0.001f;
        } else if (S == 1) {
            Tradeergebnis[i] = (pk - E - p.roundturn) * Kl + 0.001f;
        } else if (S == 2) {
            Tradeergebnis[i] = (E - pk - p.roundturn) * Ks + 0.001f;
        }
        // The low two bits hold the side, 4 marks a profit taking and 8 a loss limit: a long with
        // its profit taken stores 5.
        Seite[i] = static_cast<int16_t>(S + (ereignis == 1 ? 4 : 0) + (ereignis == 2 ? 8 : 0));
        ereignis = 0;
    wert_protokoll:
        if (detail) detail->stopWert(Stopkurs[i]);
        if (signale && i == SignalIndex) signale->autosignal(i, wert);
        if (p.breaks > 0) {
            // With breaks = 5 the loop ends after four reversals, and the closing below completes
            // the fifth trade. merkp keeps where that was.
            if (p.trades >= p.breaks - 1) {
                p.merkp = i;
                frueh = true;
                break;
            }
        } else if (p.LastWave > 0 && p.trades >= p.LastWave) {
            frueh = true;
            break;
        }
    }
    if (frueh) c = i;
    // Closing of the open position at the last value read.
    if (S != 0) {
        // Without a trade and without a price there is nothing to value.
        if (p.trades == 0 && pk == 0) {
            p.summe = 0;
        } else {
            float einstieg = E;
            if (p.trades == 0 && Auto != 0 && SignalKurs != 0 && SignalIndex < c) {
                // If no reversal followed the autosignal, the closing trade runs from the signal
                // price and counts from its index.
                einstieg = SignalKurs;
                p.lasttrade = SignalIndex;
            }
            const float punkte = S == 1 ? pk - einstieg : einstieg - pk;
            const float betrag = (punkte - p.roundturn) * (S == 1 ? Kl : Ks);
            p.summe += betrag;
            const int32_t ci = std::clamp<int32_t>(c, 0, static_cast<int32_t>(Zeiten.size()) - 1);
            if (p.trades < 5) {
                WelleNormal[p.trades + 1] = punkte;
                WelleText[p.trades + 1] = core::Str(einstieg) + "/" + core::Str(pk);
                WelleRichtung[p.trades + 1] = S == 1 ? 1 : 2;
                WelleZeit[p.trades + 1] = Zeiten.empty() ? 0 : Zeiten[ci];
            }
            // Comes before the count goes up, because the day stop adds the open trade itself.
            tagesstopp(p.summe);
            if (zk) {
                p.asumme += betrag;
                if (p.trades < 5) WelleGewinnmitnahme[p.trades + 1] = punkte;
            }
            // The last point of the curve takes the final sum including this closing, even after
            // an early end.
            if (p.gf_z >= 0 && p.gf_z < static_cast<int32_t>(Summenkurve.size())) Summenkurve[p.gf_z] = p.summe;
            p.trades += 1;
        }
        if (signale) signale->schluss(pk, p.summe, p.asumme);
    }
    LetzterKurs = pk;
    if (prot) prot->ende(signale != nullptr);
    // detail and signale point into this object, so it is released after their last use.
    prot_.reset();
}

}  // namespace tix
