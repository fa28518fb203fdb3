/*
 * Edits the five average amounts of each security and rebuilds or enlarges the tick rings.
 * AnwendenUndZeigen is the central path: it first applies the fields to the security shown so far
 * and then loads the next one, and EinsNeu and AlleNeu drive it through the flags NeuErzwingen and
 * AlleLauf. AnzeigeWP tells which record the fields belong to, with 0 meaning none. PufferReset
 * and Vergroessern refuse to work on the rings while retrieval is initialised or another such run
 * is active.
 */
#include "datawindows/quotetools/gd_einstell.h"

#include "core/number_fields.h"
#include "core/runtime/text_trim.h"

#include <algorithm>
#include <cmath>

#include "core/boxes.h"
#include "core/indicator_library.h"
#include "core/input_boxes.h"
#include "core/number_texts.h"
#include "core/program_exit.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_text.h"
#include "data/quotes/ma_recalc.h"
#include "data/quotes/quote_file_tools.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/server_exchange.h"
#include "data/quotes/tick_averages.h"
#include "datawindows/quotetools/test_quotes.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"

namespace tix {

namespace gdeinstell_hooks {
std::function<int64_t()> freierPlatz;
}

namespace {

constexpr double kBetragMax = 32000000;
constexpr int32_t kKapazitaetMax = 15000000;
constexpr int64_t kPlatzMindestens = 15000000;
const char* const kAbrufBeenden = "Bitte zuerst den Abruf beenden !";

WPSatz& gdWps(int16_t wp) { return WPTabelle[static_cast<std::size_t>(wp)]; }
GDSatz& gds(int g, int16_t wp) { return GDTabelle[static_cast<std::size_t>(g)][static_cast<std::size_t>(wp)]; }

double betrag(const GDSatz& g) { return static_cast<double>(g.Menge) * static_cast<double>(g.Faktor); }

int64_t freiByte()
{
    // The hook takes precedence. Otherwise frei starts at -1, which Vergroessern takes as unknown
    // and does not treat as a full disk.
    if (gdeinstell_hooks::freierPlatz) return gdeinstell_hooks::freierPlatz();
    int64_t frei = -1;
    Qvx6.diskspace64(&frei, 0);
    return frei;
}

// One rewrite of the tick rings at a time: a second click while one runs does nothing.
bool laeuft = false;
// Create it only after testing laeuft. The destructor clears the flag on every way out, including
// an exception, so a failed run does not block the next one.
struct Lauf {
    Lauf() { laeuft = true; }
    ~Lauf() { laeuft = false; }
};

}  // namespace

// Splits an amount into a 16-bit quantity and a factor. 31999 gives 31999 x 1, 250000 gives 25000
// x 10 and 400400 gives 400 x 1000. Large amounts therefore lose their last digits, and the upper
// limit of 32000000 still fits as 32000 x 1000.
GDMenge GDMengeAus(double v)
{
    // nearbyint rounds half to even in the default rounding mode.
    auto rund = [](double x) { return static_cast<int16_t>(std::nearbyint(x)); };
    if (v < 32000) return {rund(v), 1};
    if (v < 320001) return {rund(v / 10), 10};
    return {rund(v / 1000), 1000};
}

std::string GDEinstellLogik::BetragKorrigiert(const std::string& text)
{
    // A text the guard refuses (400 digits, 1e400) stays as typed: the take-over names it.
    const core::Zahlpruefung p = core::PruefeZahltext(text, core::zahlbereich::Double);
    if (!p) return text;
    const double v = *p.wert;
    // Too large becomes the maximum and negative becomes 100. Anything else returns exactly as
    // typed, so the text does not change under the user's hands.
    if (v > kBetragMax) return "32000000";
    if (v < 0) return "100";
    return text;
}

std::string GDEinstellLogik::BetragGetippt(std::size_t feld, const std::string& text)
{
    const std::string k = BetragKorrigiert(text);
    // Keeps the typed text only if it was cut, so that AnwendenUndZeigen can report it later. An
    // acceptable input clears the note again.
    if (feld < Gekappt.size()) Gekappt[feld] = k != text ? text : std::string();
    return k;
}

std::string GDEinstellLogik::KapazitaetKorrigiert(const std::string& text)
{
    // A negative capacity means no ring at all; the cast below must not meet -INF.
    const core::Zahlpruefung p = core::PruefeZahltext(text, core::zahlbereich::Double);
    if (!p) return text;
    const double v = std::clamp<double>(*p.wert, 0, kKapazitaetMax);
    // Rounds down to a multiple of 100: 12345 becomes 12300, and 99 becomes 0.
    const auto n = static_cast<int32_t>(std::floor(v / 100) * 100);
    return core::Str(n);
}

void GDEinstellLogik::KapazitaetVerlassen(const std::string& text, const std::function<void(const std::string&)>& zeigen)
{
    static const char* const kName = "Alle Kurspuffer vergößern auf je";
    const core::Zahlpruefung p = PruefeGetippt(text, core::zahlbereich::Double);
    Zahleingabe e;
    if (!p) {
        // Refused text does not touch Text3; the message names the value that remains in force.
        e.ablehnen(kName, text, p.grund, core::Trim(Text3));
    } else {
        const std::string k = KapazitaetKorrigiert(GetippteZahl(text));
        const double v = *p.wert, n = ZahlSonstNull(k, core::zahlbereich::Double);
        // Compares numbers, not texts, so a different spelling of the same value brings no
        // message.
        if (n != v) {
            const std::string grund = v > kKapazitaetMax ? "ist zu groß (höchstens 15000000)"
                                      : v < 0            ? "ist negativ"
                                                         : "wird auf ein Vielfaches von 100 abgerundet";
            e.gekappt(kName, text, grund, core::Trim(k));
        }
        Text3 = k;
    }
    // The field is refreshed before the message, so it already shows the valid value when the
    // message appears.
    if (zeigen) zeigen(Text3);
    e.melden();
}

std::string GDEinstellLogik::Zeile(int16_t wp, bool nachAnwenden) const
{
    const WPSatz& w = gdWps(wp);
    std::string s = WPTicker[static_cast<std::size_t>(wp)];
    // The line has two wordings: after applying, a frozen security reads "Pause" and an external
    // one is named as such. On opening, an external one counts as active.
    if (nachAnwenden && w.Art == wpart::Extern) s += " extern";
    else if (w.Art != wpart::Eingefroren) s += " aktiv";
    else s += nachAnwenden ? " Pause" : " eingefroren";
    auto minuten = [wp](int i) { return IntervallTabelle[static_cast<std::size_t>(i)][static_cast<std::size_t>(wp)].IntervallMinuten; };
    s += core::Str(minuten(1));
    s += "/" + IStr(static_cast<int16_t>(std::lround(minuten(2))));
    s += "/" + IStr(static_cast<int16_t>(std::lround(minuten(3))));
    return s;
}

void GDEinstellLogik::Oeffnen(int16_t aktWP)
{
    // With 0 the call below only shows. Otherwise the old contents of the fields would be applied
    // to a record first.
    AnzeigeWP = 0;
    AlleLauf = 0;
    Zeilen.clear();
    for (int16_t wp = 1; wp <= WPAnzahl[0]; ++wp) Zeilen.push_back(Zeile(wp, false));
    if (Zeilen.empty()) return;
    AnwendenUndZeigen(aktWP >= 1 && aktWP <= WPAnzahl[0] ? aktWP - 1 : 0);
}

void GDEinstellLogik::AnwendenUndZeigen(int zeile)
{
    // This part belongs to the security shown until now, not to the line passed in.
    if (AnzeigeWP > 0 && AnzeigeWP <= WPAnzahl[0]) {
        const int16_t wp = AnzeigeWP;
        WPSatz& w = gdWps(wp);
        // The flag holds for one call, so it is read and cleared before any work starts.
        const bool erzwingen = NeuErzwingen != 0;
        NeuErzwingen = 0;
        bool neu = false, mengen = false, abruf = false;
        std::array<bool, 6> geaendert{};
        std::array<double, 6> wert{};
        // An amount the guard refuses keeps the stored one and is named; the others are taken.
        Zahleingabe e;
        for (int g = 1; g <= 5; ++g) {
            // Starts from the stored amount, which thus survives when the field is refused.
            wert[g] = betrag(gds(g, wp));
            const std::size_t i = static_cast<std::size_t>(g - 1);
            e.feld("GD" + std::to_string(g), Text1[i], {0, kBetragMax, true}, wert[g]);
            // An amount the rule cut while it was typed is told with the value that holds.
            if (!Gekappt[i].empty() && Text1[i] == BetragKorrigiert(Gekappt[i])) {
                const bool gross = ZahlSonstNull(Gekappt[i], core::zahlbereich::Double) > kBetragMax;
                e.gekappt("GD" + std::to_string(g), Gekappt[i], gross ? "ist zu groß (höchstens 32000000)" : "ist negativ", Text1[i]);
            }
            // Cleared after reporting, so the same cut is not told twice.
            Gekappt[i].clear();
        }
        // The result is not needed: accepted fields are applied even if another was refused.
        e.melden();
        // On a normal call the averages are recalculated if forced or if an amount differs. In a
        // run over all securities they are always recalculated, while changes of amount and of the
        // retrieval box are not looked for.
        if (AlleLauf == 0) {
            neu = erzwingen;
            for (int g = 1; g <= 5; ++g)
                if (wert[g] != betrag(gds(g, wp))) geaendert[g] = neu = mengen = true;
            // The box shows every kind above 0 as retrieved, so a combination is not frozen by
            // merely being shown and applied.
            abruf = Check1 != (w.Art > 0);
        } else {
            neu = true;
        }
        if (neu || mengen || abruf) {
            // The amounts must be in the table before the recalculation below.
            for (int g = 1; g <= 5; ++g) {
                const GDMenge m = GDMengeAus(wert[g]);
                gds(g, wp).Menge = m.Menge;
                gds(g, wp).Faktor = m.Faktor;
            }
            // The box only knows on and off, so switching on derives the kind from Boersenplatz. A
            // kind already above 0 is kept.
            if (Check1 && w.Art < 1) w.Art = w.Boersenplatz == 4 ? wpart::Kombination : wpart::Normal;
            if (!Check1 && w.Art > 0) w.Art = wpart::Eingefroren;
            Zeilen[static_cast<std::size_t>(wp - 1)] = Zeile(wp, true);
            schreib_ordner(wp);
            if (neu) gds_neu_berechnen(wp, Bild, Anzeige);
            // The tick averages matter only once retrieval is initialised, and just those with a
            // changed amount are set up again.
            if (mengen && AbrufInit != 0)
                for (int16_t g = 1; g <= 5; ++g)
                    if (geaendert[static_cast<std::size_t>(g)]) alle_gd_init(wp, g);
        }
    }
    // An invalid line ends the call here. The fields have been applied by then, and the display
    // stays as it is.
    if (zeile < 0 || zeile >= static_cast<int>(Zeilen.size())) return;
    Auswahl = zeile;
    AnzeigeWP = static_cast<int16_t>(zeile + 1);
    zeigen();
}

void GDEinstellLogik::zeigen()
{
    // Reads back from the table, so the field shows what was really stored: 400400 typed comes
    // back as 400000.
    for (int g = 1; g <= 5; ++g) Text1[static_cast<std::size_t>(g - 1)] = core::Str(betrag(gds(g, AnzeigeWP)));
    Gekappt = {};
    Check1 = gdWps(AnzeigeWP).Art > 0;
}

void GDEinstellLogik::EinsNeu()
{
    const uint32_t t0 = core::clock::TickCount();
    NeuErzwingen = -1;
    // Selecting the current line again applies and recalculates it, since NeuErzwingen is set.
    AnwendenUndZeigen(Auswahl);
    // The unsigned difference stays right even if the tick counter wraps between the two readings.
    Padd2("GD Neu:" + core::Str(static_cast<int32_t>(core::clock::TickCount() - t0)));
}

void GDEinstellLogik::AlleNeu(const std::function<void()>& zwischendurch)
{
    const uint32_t t0 = core::clock::TickCount();
    AlleLauf = -1;
    // Each call recalculates the security shown before it, so the first one should only show. With
    // three lines, the calls for 0, 1 and 2 recalculate nothing, the first and the second; the
    // extra call after the loop does the third.
    AnzeigeWP = 0;
    for (int i = 0; i < static_cast<int>(Zeilen.size()); ++i) {
        if (zwischendurch) zwischendurch();
        // The callback can end the run by setting AlleLauf to 0, and the extra call is then left
        // out as well.
        if (AlleLauf == 0) break;
        AnwendenUndZeigen(i);
    }
    if (AlleLauf != 0 && !Zeilen.empty()) AnwendenUndZeigen(0);
    // Must be reset before the final call, which would otherwise recalculate once more as part of
    // the run.
    AlleLauf = 0;
    Label3 = "Alle GD's wurden neu berechnet";
    Padd2("Alle GDs" + core::Str(static_cast<int32_t>(core::clock::TickCount() - t0)));
    AnwendenUndZeigen(Auswahl);
}

GDEinstellLogik::Ergebnis GDEinstellLogik::PufferReset(bool alle)
{
    if (laeuft) return Ergebnis::Nichts;
    if (Frage("!Achtung! Hiermit werden die Tickdaten gelöscht und\r\naus 1-Minuten-Daten neue Tickpuffer "
              "generiert.\r\nWenn Sie Tickcharts verwenden, sollten Sie\r\ndiese Funktion NICHT anwenden."
              "\r\nWollen Sie dennoch ??") != kAntwortJa)
        return Ergebnis::Nichts;
    if (AbrufInit != 0) {
        Hinweis(kAbrufBeenden, 0);
        return Ergebnis::Schliessen;
    }
    Lauf lauf;
    if (alle)
        for (int16_t wp = 1; wp <= WPAnzahl[0]; ++wp) kurspuffer_aus_minuten(wp, Anzeige);
    else if (Auswahl >= 0 && Auswahl < WPAnzahl[0])
        kurspuffer_aus_minuten(static_cast<int16_t>(Auswahl + 1), Anzeige);
    Label3.clear();
    return Ergebnis::Fertig;
}

GDEinstellLogik::Ergebnis GDEinstellLogik::Vergroessern()
{
    if (laeuft) return Ergebnis::Nichts;
    if (AbrufInit != 0) {
        Hinweis(kAbrufBeenden, 0);
        return Ergebnis::Nichts;
    }
    int32_t n = 0;
    if (!ZahlFeld("Alle Kurspuffer vergößern auf je", Text3, {0, 2147483647.0, true}, n)) return Ergebnis::Nichts;
    n = std::min(n, kKapazitaetMax);
    Lauf lauf;
    for (int16_t wp = 1; wp <= WPAnzahl[0]; ++wp) {
        WPSatz& w = gdWps(wp);
        // Rings are only enlarged. After a stop for lack of space, a new run therefore passes over
        // those already done.
        if (w.TickKapazitaet >= n) continue;
        // The copy is written beside the old ring before it replaces it: refuse to start one
        // that cannot fit, rather than fill the disk and lose the write.
        const int64_t bedarf = static_cast<int64_t>(n) * (w.BidAskMerken != 0 ? 32 : 16);
        const int64_t frei = freiByte();
        if (frei >= 0 && frei < bedarf) {
            Hinweis("!! Es ist nur noch " + core::Str(frei) + " Speicher frei - daher wird die Funktion hier beendet", 0);
            break;
        }
        const std::string ordner = OrdnerVonWP(wp);
        Label3 = ">>" + ordner + "/trades.re2";
        int32_t zeiger = w.TickZeiger;
        // A failed copy leaves capacity and pointer as they were, and the loop goes on with the
        // next security.
        if (!TradeCopy(TickDateiName(wp), TickDateiName(wp), w.TickKapazitaet, w.TickZeiger, n, zeiger)) continue;
        if (w.BidAskMerken != 0) {
            Label3 = ">>" + ordner + "/trades.bi2";
            int32_t z2 = w.TickZeiger;
            // The twin keeps its old size when its copy fails; the trades ring is already larger,
            // so the pointer follows the trades ring.
            TradeCopy(BidAskDateiName(wp), BidAskDateiName(wp), w.TickKapazitaet, w.TickZeiger, n, z2);
        }
        // Capacity and pointer describe the new ring together, so both change only after the copy
        // succeeded and are then saved.
        w.TickKapazitaet = n;
        w.TickZeiger = zeiger;
        if (ServerModus == 1) TptrUpdate(wp);
        schreib_ordner(wp);
        // Measured again after the copy, so the run ends before the next ring if less than
        // 15000000 bytes remain.
        const int64_t rest = freiByte();
        if (rest > 0 && rest < kPlatzMindestens) {
            Hinweis("!! Es ist nur noch " + core::Str(rest) + " Speicher frei - daher wird die Funktion hier beendet", 0);
            break;
        }
    }
    Label3 = "OK";
    return Ergebnis::Fertig;
}

void GDEinstellLogik::OpenMedian(int16_t wert)
{
    for (int16_t wp = 1; wp <= WPAnzahl[0]; ++wp) {
        gdWps(wp).OpenStattMedian = wert;
        // Saved one by one, so each record is on its way to disk before the next is changed.
        schreib_ordner(wp);
    }
}

void GDEinstellLogik::Zufallskurse()
{
    if (Frage("Wirklich?") != kAntwortJa) return;
    const auto art = static_cast<int16_t>(std::lround(core::Val(
        EingabeBox("Zufallskurse=0 Sinuskurve=1 Zickzack=2 Spezial=3 Zeitkurs=4", "", "4"))));
    float q = 100;
    zufallskurse_erzeugen(static_cast<int16_t>(Auswahl + 1), q, 0.02f, art);
    // Kind 4 leaves out the forced recalculation of the averages; the others need it because their
    // prices are new.
    if (art != 4) EinsNeu();
}

}  // namespace tix
