// Parameter set, run control, grid run and result list of a wave stop window.
#include "systems/dododeru/dododeru.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_text.h"
#include "systems/dododeru/dododeru_protocol.h"

namespace tix {

namespace {

// The index is the parameter row used throughout: texts, grid arrays, result lines and the
// assignments in motor() all rely on this order.
constexpr const char* kZeilenNamen[17] = {
    "Schwellwert Trailing", "Anfangswert Trailing", "Tiefstwert Trailing", "Endwert Trailing",
    "Beginn Variation Kurs", "Offset bis Tiefstwert", "Offset bis Endwert", "Kursdynamik: bei Pkt/Std",
    "Kursdynamik: max.Aufschlag", "Kursdynamik: max.Ticks", "%-Aufschlag nach Endwert",
    "fixe Gewinnmitnahme/Trade", "fixe Verlustbegrenzg/Trade", "Anf.Trailing Autosignal",
    "Tagesgewinnmitnahme", "Tagesverlustbegrenzung", "Schwellwert Autosignal"};
// Each default serves as both start and end of its row, so with step 1 a fresh parameter set is a
// single combination.
constexpr const char* kVorgaben[17] = {"0", "10", "5", "10", "20", "30", "40", "10", "10",
                                       "100", "0", "0", "0", "10", "0", "0", "0"};

float zahl(const std::string& t) { return static_cast<float>(core::Val(t)); }

// Rows 0..last that a variant uses; rows 14 and 15 always count.
int letzte_zeile(int16_t typ)
{
    // Has to agree with the rows machvonbis() blanks: type 2 counts rows 0 to 6 here, and there 7
    // to 16 are emptied.
    switch (typ) {
    case 0: return 1;
    case 1: return 5;
    case 2: return 6;
    case 3: case 5: return 8;
    default: return 16;
    }
}

// Passes of a loop from..to by step in 32-bit floats (0 when the step points away).
int64_t durchlaeufe(float von, float bis, float schritt)
{
    // Counts by repeated addition, just as the grid loops advance, so float rounding affects both
    // alike: 10 to 12 by 0.5 gives 5.
    int64_t n = 0;
    for (float x = von; schritt > 0 ? x <= bis : x >= bis; x += schritt) {
        ++n;
        // Ends a loop whose step no longer changes the value (in a 32-bit float 16777216 + 1 is
        // 16777216 again) or whose count has passed the 32-bit range.
        if (x + schritt == x || n > std::numeric_limits<int32_t>::max()) break;
    }
    return n;
}

}  // namespace

Dododeru::Dododeru(int16_t fensterNr) : GF_nr(fensterNr) { SetzeVorgaben(); }
Dododeru::~Dododeru() = default;

void Dododeru::SetzeVorgaben()
{
    for (int r = 0; r < kZeilen; ++r) {
        Steuerung.lab[r] = kZeilenNamen[r];
        Steuerung.tvon[r] = Steuerung.tbis[r] = kVorgaben[r];
        Steuerung.tstep[r] = Steuerung.tstep2[r] = "1";
    }
    Prozentbasis = 10000;
    SetzeTyp(Steuerung.Combo1);
}

void Dododeru::Dimensioniere(int32_t anzahl)
{
    Anzahl = anzahl;
    Kapazitaet = anzahl + 100;
    // One element more than the capacity, so that index Kapazitaet is itself valid: 500 bars give
    // 600 and vectors of 601. Earlier contents are lost, since every vector is refilled with
    // zeros.
    const std::size_t n = static_cast<std::size_t>(Kapazitaet) + 1;
    for (auto* v : {&Kurse.Kurs, &Kurse.Hoch, &Kurse.Tief, &Glattkurs, &Stopkurs, &Stopabstand, &Tradeergebnis,
                    &Summenkurve, &ZeitzuschlagRoh})
        v->assign(n, 0.0f);
    Seite.assign(n, 0);
    Zeiten.assign(n, 0.0);
    Zeitzuschlag.assign(n, 0.0);
}

void Dododeru::holparameter()
{
    // Copies the window's entries into the members that FensterAufruf() later passes on, so it has
    // to run before that for changed entries to count.
    const DododeruSteuerung& s = Steuerung;
    StartMitKurs = s.Check23, AbAutosignal = s.Check21, AutosignalWerte = s.Check22;
    Exponent = zahl(s.Text13);
    ZLinear = s.Check16;
    Schwellwert = 0;  // runs never start with the stop activated; the box is only stored
    GlTyp = s.Check11, ZAbs = s.Check10, ZFix = s.Check9;
    Fehlschwelle = zahl(s.Text10), Mindestgewinn = zahl(s.Text2), Kaufkurs = zahl(s.Text1), Roundturn = zahl(s.Text3);
    Startstatus = s.Option1 ? 1 : 2;
    auto kontrakte = [](const std::string& t, int16_t& ziel) {
        const double v = core::RoundHalfEven(core::Val(t));
        // A number outside the 16-bit range leaves the previous contract count in place; casting
        // it would be undefined.
        if (v >= -32768 && v <= 32767) ziel = static_cast<int16_t>(v);
    };
    kontrakte(s.WLText1_0, KLong);
    kontrakte(s.WLText1_1, KShort);
}

void Dododeru::laufzahlerrechnen(int16_t variante)
{
    const int letzte = letzte_zeile(Typ);
    // The rows that multiply the run count; type 1 reaches row 5 but leaves out row 3, which
    // machvonbis() blanks for it.
    std::vector<int> zeilen;
    for (int r = 0; r <= letzte; ++r)
        if (!(Typ == 1 && r == 3)) zeilen.push_back(r);
    // Only for the shorter variants, since the full range already contains rows 14 and 15 and
    // would count them twice.
    if (letzte < 16) zeilen.push_back(14), zeilen.push_back(15);
    int64_t produkt = 1;
    for (int r : zeilen) {
        float schritt = zahl(variante != 0 ? Steuerung.tstep2[r] : Steuerung.tstep[r]);
        if (schritt == 0) schritt = 1;
        produkt *= durchlaeufe(zahl(Steuerung.tvon[r]), zahl(Steuerung.tbis[r]), schritt);
        // Capped after each factor, so the next product still fits 64 bits: 100000 times 100000
        // passes becomes 999999999. A later row without passes still brings the result to 0.
        if (produkt > std::numeric_limits<int32_t>::max()) produkt = 999999999;
    }
    Laufzahl = static_cast<int32_t>(produkt);
}

int32_t Dododeru::laufzahlerrechnen2() const
{
    // Counts the grid arrays as machvonbis() left them, whereas laufzahlerrechnen() counts the
    // entered texts. All rows can be multiplied, because blanked ones run from 0 to 0 and count
    // one.
    int64_t produkt = 1;
    for (int r = 0; r < kZeilen; ++r) {
        produkt *= durchlaeufe(RasterVon[r], RasterBis[r], RasterSchritt[r] == 0 ? 1.0f : RasterSchritt[r]);
        if (produkt > std::numeric_limits<int32_t>::max()) produkt = 999999999;
    }
    // The progress line divides by it: a grid without a combination still counts one.
    return static_cast<int32_t>(std::max<int64_t>(produkt, 1));
}

void Dododeru::psichern()
{
    if (GrafikSpeichern) GrafikSpeichern(Basispfad + "dododeru.prm");
}

float Dododeru::machneustep(float a, float b)
{
    // From 1 upwards the middle is cut to a whole number: 4 and 7 give 5.
    if (a >= 1) return std::floor((a + b) / 2.0f);
    if (a == 0) return b;
    // Below 1 the middle is cut to a multiple of 1/c: for 0.25 and 1, c is 4, 0.625 * 4 = 2.5
    // becomes 2, and the result is 0.5. The 1.0001 keeps a quotient that rounding left just short
    // of a whole number from losing one.
    const float c = std::floor(1.0001f / a);
    if (c == 0) return 0;
    return std::floor((a + b) / 2.0f * c) / c;
}

void Dododeru::SetzeVon(int zeile, const std::string& text)
{
    Steuerung.tvon[zeile] = text;
    // While Umrechnen is set, the start is stored without touching the end. Otherwise the end is
    // pulled up with it: start 12 with end 10 makes both 12.
    if (Umrechnen != 0) return;
    if (zahl(Steuerung.tbis[zeile]) < zahl(text)) Steuerung.tbis[zeile] = text;
}

void Dododeru::SetzeText5(const std::string& text)
{
    const double v = core::Val(text);
    // Limits the value to 1 to 32000 and keeps the typed text when it lies within: "40000" becomes
    // "32000", "0" becomes "1".
    Steuerung.Text5 = v > 32000 ? "32000" : v < 1 ? "1" : text;
}

void Dododeru::SetzeText21(const std::string& text)
{
    Steuerung.Text21 = core::Val(text) > 24 ? "0" : text;
    // The tick range is cleared only when the entry was taken as typed: "25" is stored as "0",
    // differs from the input and leaves the range alone.
    if (Steuerung.Text21 == text && Bereich.Modus == 1) Bereich.TickVon = Bereich.TickBis = 0;
}

// ---- run control

std::array<float, Dododeru::kZeilen> Dododeru::ParseZeile(const std::string& ll)
{
    // Reads back the lines ErgebnisText() writes. Only values followed by a slash count, which
    // keeps the trades and the second sum at the end out: "50=10/2/5" gives 10 and 2, and all
    // further rows 0.
    std::array<float, kZeilen> w{};
    const std::size_t gl = ll.find('=');
    std::string rest = gl == std::string::npos ? ll : ll.substr(gl + 1);
    for (int i = 0; i < kZeilen; ++i) {
        const std::size_t p = rest.find('/');
        if (p == std::string::npos) {
            w[i] = 0;
            continue;
        }
        std::string teil = rest.substr(0, p);
        teil.erase(std::remove(teil.begin(), teil.end(), ' '), teil.end());
        w[i] = static_cast<float>(core::Val(teil));
        rest = rest.substr(p + 1);
    }
    return w;
}

std::string Dododeru::ErgebnisText(float summe, const std::array<float, kZeilen>& werte, int32_t trades, float asumme)
{
    // The key is not the plain sum but the sum raised by 150000, which keeps losses down to that
    // amount from going negative; a sum of 250 is written from 150250. The text must not be empty,
    // or substr(1) throws.
    std::string key = Zahl3R8(summe + 150000.0f);
    key = key.substr(1);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    std::string t = key + "=";
    for (float v : werte) t += Runde4Text(v) + "/";
    return t + core::Str(trades) + core::Str(asumme);
}

int32_t Dododeru::Fortschritt(int32_t laufzahl)
{
    // Sets how many runs lie between two progress updates: 600 runs give 20, 50000 give 500,
    // 2000000 give 2000. The lower limit of 2 also protects the modulo in rasterlauf() from a
    // zero.
    const double d = (laufzahl >= 1 && laufzahl <= 10000) ? 30 : (laufzahl > 10000 && laufzahl <= 100000) ? 100 : 1000;
    return std::max<int32_t>(2, static_cast<int32_t>(core::RoundHalfEven(laufzahl / d)));
}

Dododeru::Aufruf Dododeru::FensterAufruf(int16_t flag, const std::string& ll, int16_t imagereset) const
{
    // A snapshot of the settings: the run reads these values from the call, so later changes to
    // the same members don't reach it.
    Aufruf a;
    a.mindestgewinn = Mindestgewinn, a.kaufkurs = Kaufkurs, a.startstatus = Startstatus, a.roundturn = Roundturn;
    a.FLAG = flag, a.ll = ll, a.imagereset = imagereset, a.mav = Steuerung.Combo3, a.pz = Prozent;
    a.zfix = ZFix, a.zabs = ZAbs, a.gv1 = GlTyp, a.l2 = ZweiFenster, a.l2mt = L2Ticks, a.fs = Fehlschwelle;
    a.sn = Schwellwert, a.zl = ZLinear, a.kl = KLong, a.ks = KShort;
    return a;
}

void Dododeru::machvonbis(int16_t flag, const std::string& ll)
{
    const DododeruSteuerung& s = Steuerung;
    if (flag == 6) {
        if (ll.find('/') != std::string::npos) {
            const auto x = ParseZeile(ll);
            for (int i = 0; i < kZeilen; ++i) {
                // Flag 6 refines around a result line. The reach is the coarse step less the fine
                // one, because the neighbouring coarse points have been computed already: value 10
                // with steps 5 and 1 gives 6 to 14, cut to the entered limits. A line without a
                // slash leaves the previous grid in place.
                const float w = std::max(zahl(s.tstep2[i]) - zahl(s.tstep[i]), 0.0f);
                RasterVon[i] = std::max(zahl(s.tvon[i]), x[i] - w);
                RasterBis[i] = std::min(zahl(s.tbis[i]), x[i] + w);
                RasterSchritt[i] = zahl(s.tstep[i]);
            }
        }
    } else {
        for (int i = 0; i < kZeilen; ++i) {
            RasterVon[i] = zahl(s.tvon[i]);
            RasterBis[i] = zahl(s.tbis[i]);
            // Flag 4 walks the same range with the coarse second step.
            RasterSchritt[i] = zahl(flag == 4 ? s.tstep2[i] : s.tstep[i]);
        }
    }
    // With a step of 0 the grid loop would stop after its first value; 1 lets it cover the range.
    for (auto& st : RasterSchritt)
        if (st == 0) st = 1;
    // Blanked rows keep exactly one pass with value 0, so all seventeen loops can still nest
    // without adding runs. Rows 14 and 15 are spared for every type.
    auto leer = [&](int von, int bis) {
        for (int i = von; i <= bis; ++i)
            if (i != 14 && i != 15) RasterVon[i] = 0, RasterBis[i] = 0, RasterSchritt[i] = 1;
    };
    switch (Typ) {
    case 0: leer(2, 16); break;
    case 1: leer(3, 3), leer(6, 16); break;
    case 2: leer(7, 16); break;
    case 3: case 5: leer(9, 16); break;
    default: break;
    }
}

void Dododeru::motor(const Aufruf& a, const std::array<float, kZeilen>& w, int16_t lastwave, int16_t breaks,
                     int16_t status, int32_t& merkp, float& summe, int32_t& trades, float& asumme)
{
    // Translates call and row values into the parameter record of rechnen(), which also returns
    // its results in it. merkp goes both ways: the caller's value goes in and is overwritten
    // afterwards.
    LaufParameter p;
    p.K_Long = a.kl, p.K_Short = a.ks, p.LastWave = lastwave, p.breaks = breaks, p.merkp = merkp, p.pz = a.pz;
    p.a00 = w[0], p.axx = w[1], p.bx = w[2], p.cx = w[3], p.ay = w[4], p.by = w[5], p.cy = w[6], p.z1 = w[7];
    p.z2 = w[8], p.mt = w[9], p.kaufkurs = a.kaufkurs, p.status = status, p.gf_z = Anzahl, p.typ = Typ;
    p.roundturn = a.roundturn, p.mav = a.mav, p.zfix = a.zfix, p.zabs = a.zabs, p.gv1 = a.gv1, p.l2 = a.l2;
    p.l2mt = a.l2mt, p.Fehlschwelle = a.fs, p.Schwellfirstnot = a.sn, p.ZLinear = a.zl;
    p.PAufschlag = w[10], p.gmit = w[11], p.vbeg = w[12], p.autots = w[13], p.tagesgewinn = w[14];
    p.tagesverlust = w[15], p.swauto = w[16];
    rechnen(p);
    merkp = p.merkp, summe = p.summe, trades = p.trades, asumme = p.asumme;
    LetzterTrade = p.lasttrade;
}

void Dododeru::laufschritt(const Aufruf& a, const std::array<float, kZeilen>& w, int16_t lastwave, float& summe,
                           int32_t& trades, float& asumme)
{
    // A grid calls this once per combination, so what the previous run left in these members has
    // to go first.
    SignalKurs = 0, SignalIndex = 0;
    TagesgewinnErreicht = 0, TagesverlustErreicht = 0, Tagesstopp = 0, TradesBisTagesstopp = 0;
    // The protocol is switched on for this one call at most; the last line turns it off again.
    if (Entwicklermodus[0] != 0) Protokoll = Steuerung.Check7;
    int32_t merk = 0;
    if (Auto == 0) {
        motor(a, w, lastwave, 0, a.startstatus, merk, summe, trades, asumme);
    } else {
        // Automatic side detection: which side's stop would be hit first decides the start side.
        auto kopie = [&](std::vector<float>& ziel, int32_t bis) {
            // Refilled with zeros on each call, so everything beyond the copied part, and index 0,
            // reads 0.
            ziel.assign(static_cast<std::size_t>(std::max(Anzahl, 0)) + 21, 0.0f);
            for (int32_t k = 1; k <= bis && k < static_cast<int32_t>(Stopkurs.size()); ++k) ziel[k] = Stopkurs[k];
        };
        // Two trial passes, started with status 1 and then 2, find out where each side's stop
        // would be hit; a position of 0 means not at all.
        motor(a, w, 0, 2, 1, merk, summe, trades, asumme);
        // Position, trades and price are put aside now because the second pass writes to the same
        // variables.
        const int32_t bL = merk, tL = trades;
        const float pL = LetzterKurs;
        if (AbAutosignal != 0 || bL == 0) kopie(LongStop, Anzahl);
        motor(a, w, 0, 2, 2, merk, summe, trades, asumme);
        const int32_t bS = merk, tS = trades;
        const float pS = LetzterKurs;
        int16_t seite = 1;
        int32_t idx = 0;
        float preis = 0;
        bool ohne = false;
        // The earlier hit decides, and the run starts on the opposite side: hits at 40 and 55 give
        // side 2 from 40. With 60 and 55, or two equal positions, it is side 1 from the second
        // pass's position. Option1 follows, so the next holparameter() starts from the detected
        // side.
        if (bL == 0 && bS == 0) {
            seite = 1, ohne = true;
            Steuerung.Option1 = true;
            kopie(ShortStop, Anzahl);
        } else if (bL != 0 && (bS == 0 || bL < bS)) {
            seite = 2, idx = bL, preis = pL;
            Steuerung.Option1 = false;
        } else {
            seite = 1, idx = bS, preis = pS;
            Steuerung.Option1 = true;
        }
        AutoText.clear(), LetzteMarke.clear();
        SignalIndex = 0;
        ohneSignal_ = ohne;
        // A signal counts only if one of the trial passes made at least two trades; otherwise
        // SignalIndex stays 0 although a side has been chosen.
        if (tL >= 2 || tS >= 2) {
            const std::string s = seite == 1 ? "LONG" : "SHORT";
            SignalMeldung = s + "-Signal soeben bei " + core::Str(preis) + " bestätigt";
            SignalKurs = preis;
            AutoText = (seite == 1 ? "AUTO L:" : "AUTO S:") + core::Str(SignalKurs);
            SignalIndex = idx;
            SignalGefunden = -1;
            if (AbAutosignal != 0) {
                autoKopie_ = true;
                AutoStop.assign(static_cast<std::size_t>(std::max(Anzahl, 0)) + 21, 0.0f);
                for (int32_t k = 1; k <= SignalIndex && k < static_cast<int32_t>(LongStop.size()); ++k) AutoStop[k] = LongStop[k];
            }
        } else {
            SignalGefunden = 0;
        }
        // The final pass gets the signal position, or 0 without a confirmed signal, and supplies
        // the results the caller sees; those of the trial passes are overwritten.
        merk = SignalIndex;
        motor(a, w, lastwave, ohne ? -1 : 0, seite, merk, summe, trades, asumme);
    }
    Protokoll = 0;
}

void Dododeru::rasterlauf(const Aufruf& a)
{
    const int16_t flag = a.FLAG;
    // A refinement adds its hits to the existing list; every other grid starts with an empty one.
    if (flag != 6) {
        List1.clear();
        Listenzahl = 0;
        if (flag == 4) List1Sichtbar = false;
        Steuerung.Combo4.clear();
    }
    int32_t treffer = 0;
    // Uses Laufzahl as it stands, so the run count has to be worked out before the grid starts.
    const int32_t R = Fortschritt(Laufzahl);
    machvonbis(flag, a.ll);
    int32_t laeufe = 0;
    // Shared by all loop levels: each level sets its own row, and the innermost finds the complete
    // combination.
    std::array<float, kZeilen> p{};
    bool abgebrochen = false;
    // Seventeen nested loops, row 0 outermost; each loop's end and step are read as it starts.
    std::function<void(int)> schleife = [&](int r) {
        const float bis = RasterBis[r], schritt = RasterSchritt[r];
        for (p[r] = RasterVon[r]; schritt >= 0 ? p[r] <= bis : p[r] >= bis; p[r] += schritt) {
            if (r < kZeilen - 1) {
                schleife(r + 1);
            } else {
                // Gives the window a chance to handle input before each run; a cancel set during
                // it is seen right after and consumed here.
                if (Ereignisse) Ereignisse();
                if (Abbruch != 0) {
                    Abbruch = 0;
                    abgebrochen = true;
                    return;
                }
                ++laeufe;
                if (laeufe % R == 0) {
                    Steuerung.Label1 = core::Str(laeufe);
                    if (Ereignisse) Ereignisse();
                }
                float summe = 0, asumme = 0;
                int32_t trades = 0;
                bool gerechnet = true;
                if (LaufErsatz) {
                    LaufErsatz(p, summe, trades, asumme);
                } else {
                    laufschritt(a, p, 0, summe, trades, asumme);
                    gerechnet = Berechnet;
                    // Ends up as the sum of the last run computed, which berechnung() hands to the
                    // drawing.
                    summeAufruf = summe;
                }
                // The sum has to exceed the minimum; an equal one is not listed. A replacement run
                // counts as computed.
                if (gerechnet && summe > a.mindestgewinn) {
                    List1.insert({summe, ErgebnisText(summe, p, trades, asumme)});
                    ++treffer;
                    ++Listenzahl;
                    if (flag == 4) {
                        if (treffer < 30 && Ereignisse) Ereignisse();
                        if (treffer % 10 == 0) Steuerung.L_grob = "Treffer:" + core::Str(treffer) + "/" + core::Str(Listenzahl);
                    }
                    // Keeps the list bounded by dropping up to 1000 entries from its front: 32001
                    // become 31001. treffer goes on from the remaining size, while Listenzahl
                    // keeps the total found.
                    if (treffer > 32000) {
                        for (int k = 0; k < 1000 && !List1.empty(); ++k) List1.erase(List1.begin());
                        treffer = static_cast<int32_t>(List1.size());
                        Steuerung.L_grob = "Liste bereinigen";
                    }
                }
            }
            // Leaves one level after the other, so a cancel in the innermost loop ends all
            // seventeen.
            if (abgebrochen) return;
            if (p[r] + schritt == p[r]) break;  // a step lost in the value's precision would never end
        }
    };
    schleife(0);
    if (!abgebrochen) {
        Steuerung.Label1 += " OK";
        if (flag == 4) Steuerung.L_grob = "Treffer:" + core::Str(treffer);
    }
    // Also discards a cancel that came in after the last check, which would otherwise stop the
    // next grid at once.
    Abbruch = 0;
}

void Dododeru::berechnung(const Aufruf& a)
{
    // The flag selects the work: 0, 4 and 6 run the grid, 1 and 3 a single result line, 7 the
    // values in OptiWerte, and any other only draws. After computing, just 1 and 6 draw.
    ++rechentiefe_;
    SignalMeldung.clear();
    ohneSignal_ = autoKopie_ = false;
    summeAufruf = 0;
    const uint32_t t0 = core::clock::TickCount();
    uint32_t rechnen_ms = 0;
    bool zeichnen = false;
    switch (a.FLAG) {
    case 0: case 4: case 6:
        rasterlauf(a);
        zeichnen = a.FLAG == 6;
        break;
    case 1: case 3:
        if (a.ll.find('/') != std::string::npos) {
            // RasterVon serves as the row values of the single run here, so the grid's start
            // values are overwritten.
            RasterVon = ParseZeile(a.ll);
            float summe = 0, asumme = 0;
            int32_t trades = 0;
            laufschritt(a, RasterVon, 0, summe, trades, asumme);
            LaufSumme = summe, LaufASumme = asumme, LaufTrades = trades;
            summeAufruf = summe;
            // Zero means that the run recorded no trades up to a daily stop; the total then takes
            // its place.
            if (TradesBisTagesstopp == 0) TradesBisTagesstopp = LaufTrades;
        }
        zeichnen = a.FLAG == 1;
        break;
    case 7: {
        RasterVon = OptiWerte;
        float summe = 0, asumme = 0;
        int32_t trades = 0;
        // The one case that passes on OptiLastWave; the results stay local, and LaufSumme and its
        // companions keep their earlier values.
        laufschritt(a, RasterVon, OptiLastWave, summe, trades, asumme);
        break;
    }
    default:
        zeichnen = true;
        break;
    }
    // The unsigned difference stays right even if the tick counter wraps round in between.
    rechnen_ms = core::clock::TickCount() - t0;
    std::array<uint32_t, 3> stufen{0, 0, 0};
    if (zeichnen) {
        const uint32_t t1 = core::clock::TickCount();
        this->zeichnen(a, summeAufruf);
        stufen[0] = core::clock::TickCount() - t1;
        const uint32_t t2 = core::clock::TickCount();
        if (GrafikZeigen) GrafikZeigen(Grafik);
        stufen[2] = core::clock::TickCount() - t2;
    }
    BerechZeile = "Berech" + core::Str(static_cast<int32_t>(rechnen_ms)) + core::Str(static_cast<int32_t>(stufen[0])) +
                  core::Str(static_cast<int32_t>(stufen[1])) + core::Str(static_cast<int32_t>(stufen[2]));
    Padd2(BerechZeile);
    // Lowered before the final call, so that RechnungBeendet() no longer finds this calculation
    // counted as running.
    --rechentiefe_;
    RechnungBeendet();
}

}  // namespace tix
