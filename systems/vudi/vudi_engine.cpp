/*
 * Simulates one trading day bar by bar for a set of parameters and day lines. RechneTag derives
 * the action lines and thresholds, sends each bar through Tag::balken and copies the final state
 * to VudiDaten and the day result. balken handles trading hours, loss limit, profit target and
 * stop before signalSchritt looks for entries and reversals, and both trade through geheLongShort
 * and schliesse. The run index decides what is recorded: 1 writes protocol, trade list and profit
 * curve, 2 and 3 draw, and 3 also fills the protocol buffer and uses the clock.
 */
#include "systems/vudi/vudi_engine.h"

#include <cmath>

#include "core/date_texts.h"
#include "core/number_texts.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_trim.h"
#include "core/text_helpers.h"

namespace vudi {

// Records a mark and, if it is printable, draws it at once through the hook. Texts beginning with
// '@' are ends of line segments: they go to Marken only, so the indexes of Marken and MarkListe do
// not correspond.
void VudiDaten::MerkZeig(int32_t x, float y, const std::string& text, int32_t farbe)
{
    Marke m{text, x, y, farbe};
    if (text.empty() || text[0] != '@') {
        if (MarkeZeichnen)
            MarkeZeichnen(m);
        MarkListe.push_back(text);
    }
    if (static_cast<int32_t>(Marken.size()) + 1 > MarkKapazitaet)
        MarkKapazitaet += 100;
    Marken.push_back(std::move(m));
}

void VudiDaten::LeereMarken()
{
    Marken.clear();
    Marken.reserve(1000);
    MarkKapazitaet = 1000;
    MarkListe.clear();
}

void VudiDaten::Dimensioniere(int32_t c)
{
    // Five spare elements follow the c bars, and one more is needed because the series count from
    // 1: c = 480 gives a length of 485 and 486 elements. All start at 0, which means no quote.
    ReihenLaenge = c + 5;
    const std::size_t n = static_cast<std::size_t>(ReihenLaenge) + 1;
    ZeitReihe.assign(n, 0.0);
    for (int r = 1; r <= 3; ++r)
        KursReihe[r].assign(n, 0.0f);
    GlattReihe.assign(n, 0.0f);
}

std::string strPM(float v)
{
    // Only a gain is trimmed and gets a sign; zero and losses keep the padded text.
    const std::string t = tix::KursR8S(v);
    if (v > 0)
        return "+" + core::Trim(t);
    return t;
}

std::string hms(double t) { return tix::ZeitHMS(t - std::floor(t)); }

// Places six action lines between and beyond the day lines, and a band around each. With P 100, S1
// 90, S2 80, R1 110, R2 120 and MittelProzent 50 they lie at 75, 85, 95, 105, 115 and 125. The
// band width is a share of R1 - S1: Toleranz 10 of 20 gives 2 points on each side.
void Liniengeometrie(VudiDaten& w, const PLLaufSatz& l, const PLLinienSatz& lin)
{
    const float piv = lin.Werte[1], s1 = lin.Werte[2], s2 = lin.Werte[3], r1 = lin.Werte[4], r2 = lin.Werte[5];
    const float R = r1 - s1;
    const float m = l.MittelProzent / 100.0f;
    auto& a = w.Aktionslinie;
    a[1] = s2 - m * (s1 - s2);
    a[2] = s1 - m * (s1 - s2);
    a[3] = piv - m * (piv - s1);
    a[4] = piv + m * (r1 - piv);
    a[5] = r1 + m * (r2 - r1);
    a[6] = r2 + m * (r2 - r1);
    for (int i = 1; i <= 6; ++i) {
        w.Linienart[i] = l.HandelLinie[i];
        w.TolOben[i] = a[i] + R * l.Toleranz / 100.0f;
        w.TolUnten[i] = a[i] - R * l.Toleranz / 100.0f;
    }
    w.LinienZahl = 6;
}

namespace {

// The day state of one call and its operations.
struct Tag {
    VudiDaten& w;
    const PLLaufSatz& l;
    int16_t index;
    // Set for System 3, which uses stage 11 instead of 1 at the bands and needs a tradable line
    // for a swing signal.
    bool variantB = false;
    // 0 writes nothing, 1 writes to Protokoll and 2 to Protokollpuffer.
    int protMode = 0;
    bool tradeliste = false;
    bool marken = false;

    // Distances in price units: RechneTag has already converted percentages, so the bar loop does
    // not distinguish them.
    float R = 0, schwelle = 0, tsStart = 0, trWert = 0, wpot = 0;

    // 1 is long, -1 short and 0 flat.
    int16_t Position = 0;
    int32_t Stueck = 0;
    float EinstiegsKurs = 0, StopKurs = 0, TSAbstand = 0, TSHoch = 0, TSTief = 0, FixGMKurs = 0;
    float TiefsterStand = 0, TagesGewinn = 0, TagesGV = 0, GewinnLong = 0, GewinnShort = 0;
    int16_t TSAktiv = 0, TRAktiv = 0;
    // SignalZaehler grows when a trade closes, not when it opens, and counts suppressed trades
    // too. The number of the open trade is therefore SignalZaehler + 1.
    int32_t SignalZaehler = 0, Unterdrueckt = 0, TradesLong = 0, TradesShort = 0, GewinnTrades = 0,
            VerlustTrades = 0;
    float Kurs = 0, GlattKurs = 0, LinienKurs = 0;
    double Stunde = 0;
    std::string Grund;
    bool unterdrueckt = false;
    std::string zusatz;
    int32_t bar = 0;
    double tZeit = 0;  // time of day of the bar
    std::string h() const { return hms(tZeit); }

    // Signal state.
    int16_t Zone = 0, VorZone = 0, Bandlage = 0, VorBandlage = 0, Bandlinie = 0, Stufe = 0, Schnittlinie = 0,
            EinstiegsLinie = 0, WPLinie = 0, LinienSignal = 0, WPotPruefen = 0;
    // Extremes of the smoothed price since the last line crossing, used to measure the swing.
    float HochSeitSchnitt = 0, TiefSeitSchnitt = 0;

    // Pending stop-line segment.
    float P = 0;
    int32_t x0 = 0, x1 = 0;

    Tag(VudiDaten& w_, const PLLaufSatz& l_, int16_t i) : w(w_), l(l_), index(i) {}

    std::string n(float v) const { return core::Str(v); }
    std::string n(int32_t v) const { return core::Str(v); }
    std::string n(int16_t v) const { return core::Str(v); }

    void prot(const std::string& t)
    {
        if (protMode == 1)
            w.Protokoll.push_back(t);
        else if (protMode == 2)
            w.Protokollpuffer.push_back(t);
    }
    // The detailed lines are built only when they are written: the optimisation runs without.
    template <class F>
    void detail(F&& text)
    {
        if (protMode && w.Ausfuehrlich)
            prot(h() + text());
    }
    std::string kursK() const { return " K:" + tix::SStr(Kurs); }
    // Gives 0 for a bar outside the time series instead of reading past it.
    double barZeit() const { return bar >= 1 && bar < static_cast<int32_t>(w.ZeitReihe.size()) ? w.ZeitReihe[bar] : 0; }
    float preis(int32_t b) const { return w.KursReihe[1][b]; }

    void tradeZeile(const std::string& art, const std::string& ergebnis, const std::string& tiefst, bool extra)
    {
        const double t = barZeit();
        std::string z = tix::TagTTMMJJ(t) + ";" + h() + ";" + art + ";" + n(Kurs) + ";" + ergebnis + ";" + Grund + ";" +
                        n(Zone) + ";" + n(WPLinie) + ";" + tiefst + ";" + n(static_cast<int16_t>(core::Weekday(t))) +
                        ";" + n(SignalZaehler);
        // Adds an empty last field; entries and short closes get it, long closes do not.
        if (extra)
            z += ";";
        w.Tradeliste.push_back(z);
    }

    // Must run before StopKurs is changed: it keeps the old level in P so that stopLinie can
    // finish that piece of the line.
    void stopUebergabe(bool neuerStart)
    {
        if (!(index == 2 || index == 3))
            return;
        P = StopKurs;
        if (neuerStart)
            x0 = bar - 1;
    }

    void segment(int32_t a, float ya, int32_t b, float yb, const char* anfang, const char* ende)
    {
        if (w.LinieZeichnen)
            w.LinieZeichnen(a, ya, b, yb, kCyan, 3);
        // The segment is also stored as two '@' marks, from which a later repaint of the chart can
        // draw it again.
        w.MerkZeig(a, ya, anfang, kSchwarz);
        w.MerkZeig(b, yb, ende, kCyan);
    }

    // Called at the end of a bar in the drawing runs. While the stop stands still only x1 moves
    // along. If it was 95 from bar 10 to 14 and is 96 at bar 15, one segment runs from 10 to 14 at
    // 95 and another joins 14 at 95 to 15 at 96.
    void stopLinie()
    {
        if (P != 0 && StopKurs != P) {
            segment(x0, P, x1, P, "@START", "@ENDE");
            if (StopKurs != 0)
                segment(x1, P, bar, StopKurs, "@START", "@ENDE");
            x0 = bar;
            x1 = bar;
            P = StopKurs;
        } else if (P != 0) {
            x1 = bar;
        } else {
            x0 = bar;
            x1 = bar;
            P = StopKurs;
        }
        if (Position == 0)
            P = 0;
    }

    // Opens a position at Kurs. The caller must set Grund first and must have closed any other
    // position, because the entry data are overwritten.
    void geheLongShort(bool lang)
    {
        TiefsterStand = 0;
        unterdrueckt = false;
        zusatz.clear();
        // The limits are reduced by 1 because the counter only rises at the close: with
        // ErstesSignal 2 and LetztesSignal 3, the counts 1 and 2 are allowed. A suppressed trade
        // is still held and closed like any other, so the later signals do not shift; it just
        // earns nothing.
        if (SignalZaehler < l.ErstesSignal - 1 || SignalZaehler > l.LetztesSignal - 1) {
            zusatz = " unterdrückt!";
            ++Unterdrueckt;
            unterdrueckt = true;
        }
        if (!unterdrueckt && tradeliste)
            tradeZeile(lang ? "LONG" : "SHORT", "0", "0", true);
        if (protMode)
            prot(h() + (lang ? " Go LONG" : " Go Short") + " " + Grund + " Kurs:" + n(Kurs) + zusatz);
        if (marken) {
            const std::string art = lang ? "LONG" : "SHORT";
            const std::string t = w.EchtzeitModus ? h() + " " + art + " " + Grund + " S=" + art + " Kurs:" + n(Kurs)
                                                  : h() + " " + art + " " + Grund + " Kurs:" + n(Kurs);
            w.MerkZeig(bar, Kurs, t + zusatz, lang ? kGruen : kRot);
            if (!unterdrueckt) {
                w.SignalArt = lang ? "L" : "S";
                w.SignalZeit = barZeit();
            }
        }
        Position = lang ? 1 : -1;
        // The far side of the entry line's band: the lower edge for a long, the upper for a short.
        LinienKurs = lang ? w.TolUnten[EinstiegsLinie] : w.TolOben[EinstiegsLinie];
        EinstiegsKurs = Kurs;
        Stueck = 1;
        if (StopKurs != 0)
            stopUebergabe(true);
        // The first stop lies one distance behind the entry: 100 with distance 2 gives 98 for a
        // long and 102 for a short.
        StopKurs = lang ? EinstiegsKurs - TSAbstand : EinstiegsKurs + TSAbstand;
        TSAktiv = 0;
    }

    // Closes the position at Kurs, books the result and resets the trade state. Grund must be set
    // beforehand, and a reversing caller must save the old direction, because Position is 0
    // afterwards.
    void schliesse(bool lang)
    {
        unterdrueckt = false;
        ++SignalZaehler;
        zusatz.clear();
        const float r = (lang ? Kurs - EinstiegsKurs : EinstiegsKurs - Kurs) * static_cast<float>(Stueck);
        // The counter already includes this trade, so the limits are compared here without the -1
        // used at the entry.
        if (SignalZaehler < l.ErstesSignal || SignalZaehler > l.LetztesSignal) {
            unterdrueckt = true;
            zusatz = " unterdrückt!";
        } else {
            if (lang) {
                ++TradesLong;
                GewinnLong += r;
            } else {
                ++TradesShort;
                GewinnShort += r;
            }
            TagesGewinn += r;
            // A trade without gain or loss counts among the losing ones.
            if (lang ? Kurs > EinstiegsKurs : Kurs < EinstiegsKurs)
                ++GewinnTrades;
            else
                ++VerlustTrades;
            if (tradeliste)
                tradeZeile(lang ? "XLONG" : "XSHORT", core::Trim(strPM(r)), tix::Zahl3(TiefsterStand), !lang);
        }
        if (protMode) {
            if (lang)
                prot(h() + " Close LONG" + " GV:" + strPM(r) + " " + Grund + " Kurs:" + n(Kurs) + zusatz);
            else
                prot(h() + " Close SHORT GV:" + " " + strPM(r) + " " + Grund + " Kurs:" + n(Kurs) + zusatz);
        }
        if (marken) {
            std::string t;
            if (lang)
                t = w.EchtzeitModus ? h() + " XL" + " GV:" + strPM(r) + " " + Grund + " Kurs:" + n(Kurs) + " S=OUT"
                                    : h() + " XL GV:" + strPM(r) + " " + " Kurs:" + n(Kurs) + Grund;
            else
                t = h() + " XS" + " GV:" + strPM(r) + " " + Grund + " Kurs:" + n(Kurs) + (w.EchtzeitModus ? " S=OUT" : "");
            w.MerkZeig(bar, Kurs, t + zusatz, lang ? kDunkelgruen : kOrange);
            if (!unterdrueckt) {
                w.SignalArt = lang ? "XL" : "XS";
                w.SignalZeit = barZeit();
            }
        }
        Position = 0;
        // Only the single run keeps the profit curve: an optimisation would add every trade of every
        // combination.
        if (index == 1 && !unterdrueckt) {
            if (static_cast<int32_t>(w.GVListe.size()) + 1 > w.GVKapazitaet)
                w.GVKapazitaet += 100;
            w.GVListe.push_back(GVSatz{barZeit(), static_cast<int16_t>(lang ? 1 : -1), r});
        }
        // Reset after the close.
        Stueck = 0;
        EinstiegsKurs = 0;
        if (StopKurs != 0)
            stopUebergabe(false);
        StopKurs = 0;
        TSAktiv = 0;
        TSHoch = 0;
        TSTief = 0;
        Stufe = 0;
        TRAktiv = 0;
        // Takes back the reduced distance that a trade near its profit target may have received.
        TSAbstand = tsStart;
    }

    // Reports the end of the day while no position is open; no trade is counted.
    void flachAus()
    {
        if (protMode)
            prot(h() + " " + Grund);
        if (marken)
            w.MerkZeig(bar, Kurs, "_" + h() + " " + " " + Grund + " S:out" + " Kurs:" + n(Kurs), kBlau);
    }

    // ---- signal step

    void bandHandel(bool oben)
    {
        const bool inv = l.Invers != 0;
        const std::string Z = tix::IStr(Zone);
        const std::string pm = oben ? "TOL+" : "TOL-";
        if (l.System >= 1 && l.System <= 3) {
            // oben: the top exit opens long, the bottom exit short (mirrored by INVERS).
            const bool richtungLang = oben != inv;
            // A flat day opens in the signalled direction, an opposite position is turned, and one
            // that already points the right way is left alone.
            if (Position == 0) {
                Grund = pm + (inv ? "[INV]" : "");
                geheLongShort(richtungLang);
            } else if ((Position == 1) != richtungLang) {
                const bool warLang = Position == 1;
                Grund = pm + " Pos.Drehen" + (inv ? "[INV]" : "");
                schliesse(warLang);
                Grund = pm + " Z:" + Z + (inv ? "[INV]" : "");
                geheLongShort(!warLang);
            }
        }
        Stufe = 0;
    }

    // Evaluates one bar in order: zone, band position with its stage, line crossing, swing test,
    // trade. The stage links the bands with the crossings: 1 means that a tradable band edge was
    // passed, 2 that a line was crossed after that, so the next tradable band exit trades.
    void signalSchritt()
    {
        const auto& A = w.Aktionslinie;
        VorZone = Zone;
        Zone = 7;
        // With lines at 75, 85, 95, 105, 115 and 125 a price of 100 is in zone 4 and 130 in zone
        // 7.
        for (int16_t i = 1; i <= 6; ++i)
            if (GlattKurs < A[i]) {
                Zone = i;
                break;
            }
        // In this mode a line crossing only opens a position from flat; a stop in balken turns it.
        // Bands and stages are not used. The test of VorZone keeps the first bar from counting as
        // a crossing.
        if (l.TSFix != 0) {
            if (Position == 0 && VorZone != 0 && Zone != VorZone) {
                if (Zone > VorZone) {
                    Grund = "StartSignal L Liniendurchbruch " + n(Zone);
                    geheLongShort(true);
                } else {
                    Grund = "StartSignal S Liniendurchbruch " + n(Zone);
                    geheLongShort(false);
                }
            }
            return;
        }
        // Band position.
        VorBandlage = Bandlage;
        Bandlage = -7;
        // With bands of 2 points around 95 and 105, a price of 96 gives 3, 100 gives -4 and 104
        // gives 4.
        for (int16_t i = 1; i <= 6; ++i) {
            if (GlattKurs < w.TolUnten[i]) {
                Bandlage = static_cast<int16_t>(-i);
                break;
            }
            if (GlattKurs < w.TolOben[i]) {
                Bandlage = i;
                break;
            }
        }
        if (Bandlage != VorBandlage) {
            const int ab = std::abs(Bandlage), avb = std::abs(VorBandlage);
            // Upward the order is -4, 4, -5, 5: the gap below a band comes before the band itself.
            // With equal amounts the sign therefore decides, and 4 to -4 is a move down.
            const bool runter = ab < avb || (ab == avb && Bandlage < VorBandlage);
            const bool drin = Bandlage > 0;
            int bit;
            const char* text;
            if (!runter) {
                Bandlinie = drin ? Bandlage : static_cast<int16_t>(ab - 1);
                // In HandelLinie bit 1 allows long and bit 2 short. The upper edge of a band
                // belongs to the long side and the lower edge to the short side, whichever way it
                // is passed.
                bit = drin ? 2 : 1;
                text = drin ? ".Minus -> Oben" : ".Plus -> Oben";
            } else {
                Bandlinie = drin ? Bandlage : static_cast<int16_t>(ab);
                bit = drin ? 1 : 2;
                text = drin ? ".Plus -> Unten" : ".Minus -> Unten";
            }
            detail([&] { return std::string(std::string("   Schnitt Tol") + n(Bandlinie) + text + kursK()); });
            const bool art = Bandlinie >= 0 && Bandlinie <= 6 && (l.HandelLinie[Bandlinie] & bit) != 0;
            if (drin) {
                Stufe = art ? (variantB ? 11 : 1) : 0;
            } else if (art) {
                if (Stufe == 0) {
                    Stufe = variantB ? 11 : 1;
                } else if (Stufe == 1) {
                    detail([&] { return std::string("   bleibt Stufe " + tix::IStr(Stufe) + kursK()); });
                } else if (Stufe == 2) {
                    // A line that last gave a swing signal does not trade again through its band.
                    if (WPLinie != 0 && WPLinie == Bandlinie)
                        detail([&] { return std::string("   Area gesperrt wegen WP-Signal!" + kursK()); });
                    else
                        bandHandel(!runter);
                }
            } else {
                Stufe = 0;
                detail([&] { return std::string((runter ? "   Keine Shortlinie -> Stufe " : "   Keine Longlinie -> Stufe ") + tix::IStr(Stufe) +
                       kursK()); });
            }
        }
        // Line crossing.
        if (VorZone == 0 || Zone == VorZone)
            return;
        const bool hoch = Zone > VorZone;
        Schnittlinie = EinstiegsLinie = hoch ? static_cast<int16_t>(Zone - 1) : Zone;
        if (hoch)
            detail([&] { return std::string("   Linie A" + tix::IStr(VorZone) + " Schnitt->oben K:" + n(Kurs) + " Z:" + tix::IStr(Zone)); });
        else
            detail([&] { return std::string("   Linie A" + tix::IStr(static_cast<int16_t>(VorZone - 1)) + " Schnitt->unten K:" + n(Kurs) +
                   " Z:" + tix::IStr(Zone)); });
        LinienSignal = 0;
        WPotPruefen = 0;
        const int bit = hoch ? 1 : 2;
        // Without a pending stage a tradable line signals at once. Otherwise the crossing raises
        // the stage to 2 and waits for the band exit, unless the swing test below already gives a
        // signal.
        if (Stufe == 0 || Stufe == 11) {
            if (l.HandelLinie[Schnittlinie] & bit) {
                LinienSignal = 1;
            } else {
                WPotPruefen = 1;
                detail([&] { return std::string("   Prüfung auf WPot" + kursK()); });
            }
        } else {
            const bool war1 = Stufe == 1;
            Stufe = 2;
            detail([&] { return std::string((war1 ? "   Stufe " : "   bleibt Stufe ") + tix::IStr(Stufe) + kursK()); });
            WPotPruefen = 1;
            detail([&] { return std::string("   Prüfung auf WPot." + kursK()); });
        }
        if (WPotPruefen) {
            // The swing is the distance from the opposite extreme since the last crossing: a low
            // of 91 and a price of 96 make 5, which must exceed wpot; being equal is not enough.
            const float schwung = hoch ? GlattKurs - TiefSeitSchnitt : HochSeitSchnitt - GlattKurs;
            const std::string s = core::Trim(tix::Zahl3R8(schwung)), wt = core::Trim(tix::Zahl3R8(wpot));
            if (schwung > wpot) {
                if (!variantB || l.HandelLinie[Schnittlinie] != 0) {
                    WPLinie = Schnittlinie;
                    LinienSignal = 2;
                    detail([&] { return std::string("   Linie" + n(Schnittlinie) + (hoch ? " ->LONG weil Pot." : " ->SHORT weil Pot.") + s + " >" +
                           wt + kursK()); });
                }
            } else {
                detail([&] { return std::string("   Linie" + n(Schnittlinie) + " Nix weil Pot." + s + " <" + wt + kursK()); });
            }
        }
        if (LinienSignal > 0 && l.System >= 1 && l.System <= 3) {
            const bool inv = l.Invers != 0;
            const std::string grund = std::string(LinienSignal == 1 ? "LD" : "WPOT") + (inv ? "[INV]" : "");
            const std::string Z = n(Zone);
            // A rising cross means long, and INVERS turns it round.
            const bool richtungLang = hoch != inv;
            if (Position == 0) {
                Grund = grund;
                geheLongShort(richtungLang);
                Stufe = 1;
            } else if ((Position == 1) != richtungLang) {
                if (LinienSignal == 1 && WPLinie != 0 && WPLinie == Zone) {
                    detail([&] { return std::string("   Area gesperrt wegen WP-Signal!" + kursK()); });
                } else {
                    const bool warLang = Position == 1;
                    Grund = std::string("LD Pos.Drehen") + (inv ? "[INV]" : "");
                    schliesse(warLang);
                    Grund = hoch ? "LD A:" + Z + (inv ? "[INV]" : "") : std::string(inv ? "LD[INV]" : "LD");
                    geheLongShort(!warLang);
                    // Has to follow the trade, because schliesse sets the stage to 0.
                    Stufe = 1;
                }
            }
        }
        // Starts a new swing at this crossing. This must stay behind the swing test, which needs
        // the old extremes.
        if (GlattKurs != 0) {
            HochSeitSchnitt = GlattKurs;
            TiefSeitSchnitt = GlattKurs;
        }
    }

    // ---- the bar loop; false ends the day

    bool balken(int32_t b)
    {
        bar = b;
        const float g = w.GlattReihe[b];
        if (g == 0)
            return true;
        // The extremes are followed before the trading hours are checked, so a move before
        // HandelVon still counts towards the first swing.
        if (g > HochSeitSchnitt)
            HochSeitSchnitt = g;
        if (TiefSeitSchnitt == 0)
            TiefSeitSchnitt = g;
        if (g < TiefSeitSchnitt)
            TiefSeitSchnitt = g;
        // Only the real-time re-run judges its newest bar by the clock: a backtest gives the same
        // result whenever it runs.
        double t = w.ZeitReihe[b] - std::floor(w.ZeitReihe[b]);
        if (b == w.LetzterBar && index == 3)
            t = core::clock::Time();
        Stunde = t * 24.0;
        tZeit = t;
        const float st = static_cast<float>(Stunde);
        // The limits are decimal hours, so 9.5 means 09:30. Before the start only the last price
        // is kept.
        if (st < l.HandelVon) {
            if (preis(b) != 0)
                Kurs = preis(b);
            return true;
        }
        // Only a flat day ends here; an open position runs on until HandelBis. 0 switches the
        // limit off.
        if (Position == 0 && l.LetzterEintritt != 0 && st >= l.LetzterEintritt) {
            if (preis(b) != 0)
                Kurs = preis(b);
            Grund = "Letzte Startzeit überschritten";
            flachAus();
            return false;
        }
        if (st >= l.HandelBis) {
            GlattKurs = g;
            Kurs = preis(b);
            if (Position == 0) {
                Grund = "Ende HZeit";
                flachAus();
            } else if (Position == 1) {
                Grund = "Ende HZeit";
                schliesse(true);
            } else {
                Grund = "Ende Hzeit";
                schliesse(false);
            }
            return false;
        }
        GlattKurs = g;
        Kurs = preis(b);
        // The day result including the open trade; the loss limit below is compared with it.
        if (Position == 1)
            TagesGV = TagesGewinn + (Kurs - EinstiegsKurs) * static_cast<float>(Stueck);
        else if (Position == -1)
            TagesGV = TagesGewinn + (EinstiegsKurs - Kurs) * static_cast<float>(Stueck);
        // The limit is entered as a positive number: 50 closes the position at a day result of -50
        // or less and ends the day. 0 switches it off.
        if (Position != 0 && l.MaxTagesverlust != 0 && TagesGV <= -l.MaxTagesverlust) {
            Grund = " Max.TV" + n(static_cast<float>(core::Int(TagesGV * 1000.0) / 1000.0));
            schliesse(Position == 1);
            return false;
        }
        FixGMKurs = 0;
        // The target holds for the first FixTrades trades; the + 1 counts the open one, so with 2
        // the counts 0 and 1 qualify.
        if (Position != 0 && l.FixTrades != 0 && SignalZaehler + 1 <= l.FixTrades) {
            const bool prozent = l.FixProzent != 0;
            if (Position == 1) {
                // For an entry at 200 and FixGM 1 the target is 202 as a percentage and 201 in
                // points.
                FixGMKurs = prozent ? (l.FixGM / 100.0f + 1.0f) * EinstiegsKurs : EinstiegsKurs + l.FixGM;
                if (Kurs >= FixGMKurs) {
                    Grund = " GM Fix";
                    schliesse(true);
                }
            } else {
                FixGMKurs = prozent ? (1.0f - l.FixGM / 100.0f) * EinstiegsKurs : EinstiegsKurs - l.FixGM;
                if (Kurs <= FixGMKurs) {
                    Grund = " GM Fix";
                    schliesse(false);
                }
            }
            // The reduced trailing distance applies to the open trade only.
            if (Position != 0 && TRAktiv == 0 && l.TRSchwelle != 0) {
                // TRSchwelle is the share of the way to the target: with entry 200, FixGM 1
                // percent and TRSchwelle 50 the level is 201. Once it is passed only the distance
                // changes; an already trailing stop moves with the next new extreme.
                const float q = l.TRSchwelle / 100.0f;
                float stufe;
                if (Position == 1)
                    stufe = prozent ? (l.FixGM / 100.0f * q + 1.0f) * EinstiegsKurs : EinstiegsKurs + l.FixGM * q;
                else
                    stufe = prozent ? (1.0f - l.FixGM / 100.0f * q) * EinstiegsKurs : EinstiegsKurs - l.FixGM * q;
                if (Position == 1 ? stufe < Kurs : Kurs < stufe) {
                    TRAktiv = 1;
                    TSAbstand = trWert;
                }
            }
        }
        // Keeps the worst open result of the trade, 0 or negative, for the trade list.
        if (Position == 1) {
            if (static_cast<float>(Kurs - EinstiegsKurs) < TiefsterStand)
                TiefsterStand = Kurs - EinstiegsKurs;
        } else if (Position == -1) {
            if (static_cast<float>(EinstiegsKurs - Kurs) < TiefsterStand)
                TiefsterStand = EinstiegsKurs - Kurs;
        }
        if (StopKurs != 0) {
            // The first stop stays fixed until the price has gained the threshold. With entry 100,
            // threshold 3 and distance 2 it is 98, and at a price of 103 it becomes 101 and starts
            // to trail.
            if (TSAktiv == 0) {
                if (Position == 1 && static_cast<float>(EinstiegsKurs + schwelle) <= Kurs) {
                    stopUebergabe(true);
                    TSAktiv = 1;
                    StopKurs = Kurs - TSAbstand;
                } else if (Position == -1 && static_cast<float>(EinstiegsKurs - schwelle) >= Kurs) {
                    stopUebergabe(true);
                    TSAktiv = 1;
                    StopKurs = Kurs + TSAbstand;
                }
            }
            if (Position == 1) {
                if (Kurs <= StopKurs) {
                    Grund = "TS";
                    schliesse(true);
                    // With TSFix the stop turns the position immediately. The new one is not
                    // tested against its own stop on this bar, because the other side is the else
                    // branch.
                    if (l.TSFix) {
                        Grund = "SofortDreh->S";
                        geheLongShort(false);
                    }
                }
            } else if (Position == -1) {
                if (StopKurs != 0 && Kurs >= StopKurs) {
                    Grund = "TS";
                    schliesse(false);
                    if (l.TSFix) {
                        Grund = "SofortDreh->L";
                        geheLongShort(true);
                    }
                }
            }
            // The stop follows new extremes only, so a pullback leaves it where it is.
            if (TSAktiv == 1) {
                if (Position == 1 && Kurs > TSHoch) {
                    TSHoch = Kurs;
                    StopKurs = TSHoch - TSAbstand;
                    // With TSFix the stop never passes the entry: entry 100, high 105 and distance
                    // 2 would give 103, but 100 is kept.
                    if (l.TSFix && StopKurs > EinstiegsKurs) {
                        detail([&] { return std::string("   TSFix gehalten-> " + n(EinstiegsKurs) + " statt" + n(StopKurs)); });
                        StopKurs = EinstiegsKurs;
                    }
                } else if (Position == -1 && (TSTief == 0 || Kurs < TSTief)) {
                    // 0 means that no low has been recorded yet; without this test a short stop
                    // could not start to trail.
                    TSTief = Kurs;
                    StopKurs = TSTief + TSAbstand;
                    if (l.TSFix && StopKurs < EinstiegsKurs) {
                        detail([&] { return std::string("   TSFix gehalten-> " + n(EinstiegsKurs) + " statt" + n(StopKurs)); });
                        StopKurs = EinstiegsKurs;
                    }
                }
            }
        }
        // Runs after the stop, so a bar that stopped a trade out can open the next one at once.
        signalSchritt();
        if (index == 2 || index == 3)
            stopLinie();
        return true;
    }
};

}  // namespace

void RechneTag(VudiDaten& w, const PLLaufSatz& l, const PLLinienSatz& linien, PLTagesErgebnis& e, int16_t index)
{
    Tag d(w, l, index);
    d.R = linien.Werte[4] - linien.Werte[2];
    d.variantB = l.System == 3;
    d.protMode = index == 1 ? 1 : (index == 3 ? 2 : 0);
    d.tradeliste = index == 1;
    w.ProtokollLauf = index == 1 ? 1 : 0;
    w.LeereMarken();
    // Type 0 gives the distances in points; otherwise they are percentages of R1 - S1, so a
    // threshold of 15 with a distance of 20 is 3 points. The swing size is a percentage in both
    // cases.
    if (l.ProzentTyp == 0) {
        d.schwelle = l.Schwellwert;
        d.tsStart = l.TrailingStop;
        d.trWert = l.TRWert;
    } else {
        d.schwelle = d.R * l.Schwellwert / 100.0f;
        d.tsStart = d.R * l.TrailingStop / 100.0f;
        d.trWert = d.R * l.TRWert / 100.0f;
    }
    d.wpot = d.R * l.Wechselpotential / 100.0f;
    Liniengeometrie(w, l, linien);
    d.marken = (index == 2 || index == 3) && w.SignaleZeigen;
    if (index == 2 || index == 3) {
        // The visible range and the lines must be set before the hook is called, because the chart
        // builds its scale from them.
        w.VonBar = w.EchtzeitModus && w.EchtzeitVonBar != 0 ? w.EchtzeitVonBar : 1;
        w.BisBar = w.ReihenLaenge;
        if (w.ChartVorbereiten)
            w.ChartVorbereiten();
    }
    d.TSAbstand = d.tsStart;
    if (d.protMode) {
        d.prot("START " + tix::TagTTMMJJ(w.ZeitReihe.size() > 1 ? w.ZeitReihe[1] : 0));
        // Cuts the swing size to three decimals: 20 * 12.5 * 10 = 2500, divided by 1000, is 2.5.
        d.prot("WPot=" + d.n(static_cast<float>(core::Int(double(d.R) * l.Wechselpotential * 10.0) / 1000.0)) + " Punkte");
    }
    // Searches backwards for the last bar with a smoothed price. The loop ends there, and in the
    // real-time run this bar is the one judged by the clock.
    const int32_t letzte = std::min<int32_t>(w.ReihenLaenge, static_cast<int32_t>(w.GlattReihe.size()) - 1);
    w.LetzterBar = 0;
    for (int32_t i = letzte; i >= 1; --i)
        if (w.GlattReihe[i] != 0) {
            w.LetzterBar = i;
            break;
        }
    // Without a line distance no band or level means anything: such a day trades nothing.
    if (d.R != 0 && std::isfinite(d.R)) {
        for (int32_t b = 1; b <= w.LetzterBar; ++b)
            if (!d.balken(b))
                break;
    }
    w.StopKurs = d.StopKurs;
    w.LinienKurs = d.LinienKurs;
    w.AktKurs = d.Kurs;
    w.EinstiegsKurs = d.EinstiegsKurs;
    w.SignalZaehler = d.SignalZaehler;
    w.FixGMKurs = static_cast<float>(core::Int(double(d.FixGMKurs) * 10000.0) / 10000.0);
    w.Position = d.Position;
    w.TagesGV = d.TagesGV;
    // stopLinie draws a piece only when the level changes, so the last one is still pending here.
    if (d.P != 0 && d.x0 != d.x1 && (index == 2 || index == 3)) {
        if (w.LinieZeichnen)
            w.LinieZeichnen(d.x0, d.P, d.x1, d.P, kCyan, 3);
        w.MerkZeig(d.x0, d.P, "@", kSchwarz);
        w.MerkZeig(d.x1, d.P, "@", kCyan);
    }
    if (index == 1) {
        w.Protokoll.push_back("ENDE T=" + d.n(d.SignalZaehler - d.Unterdrueckt) + " G/V=" + d.n(d.TagesGewinn));
        if (d.Unterdrueckt != 0)
            w.Protokoll.push_back("Unterdrückte Signale: " + d.n(d.Unterdrueckt));
        w.Protokoll.push_back("");
        // These totals add up over several days, unlike e, which is filled anew by each call.
        w.ProtTrades += d.SignalZaehler - d.Unterdrueckt;
        w.ProtGewinn += d.TagesGewinn;
    }
    e = PLTagesErgebnis{};
    e.Trades = d.SignalZaehler - d.Unterdrueckt;
    e.TradesLong = d.TradesLong;
    e.TradesShort = d.TradesShort;
    e.Gewinn = d.TagesGewinn;
    e.GewinnLong = d.GewinnLong;
    e.GewinnShort = d.GewinnShort;
    e.GewinnTrades = d.GewinnTrades;
    e.VerlustTrades = d.VerlustTrades;
    e.Unterdrueckt = d.Unterdrueckt;
}

}  // namespace vudi
