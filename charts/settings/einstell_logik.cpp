/*
 * Runs the chart settings dialog without any widget: rows, selections, texts, check values,
 * captions and visibility live in maps keyed by control name, and the handlers work on these maps
 * and on the global chart tables. Timer opens the dialog by calling Laden when the lists are not
 * yet filled and then init, which has Combo1Wahl read the chart record into the fields before
 * SlotWechsel shows one slot. Writing a map entry raises no event, so code that changes a
 * selection calls the matching handler itself. Command1_Click sends the fields back through
 * DialogZurueckschreiben and ends in Abbruch, which closes the dialog or leaves it open.
 */
#include "charts/settings/einstell_logik.h"

#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/chart_formulas.h"
#include "charts/panels/panels.h"
#include "charts/windows/chart_windows.h"
#include "charts/setups/setup_globals.h"
#include "charts/trading_system.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_settings_files.h"
#include "charts/windows/comparison_values.h"
#include "charts/windows/visible_range.h"
#include "core/menu_face.h"
#include "core/boxes.h"
#include "core/runtime/text_file.h"
#include "formats/handelssystem_datei.h"
#include "core/list_control.h"
#include "core/print_start_files.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "data/securities/security_lists.h"
#include "data/quotes/quote_records.h"
#include "data/securities/wp_satz.h"
#include "core/main_window_face.h"
#include "core/menu_targets.h"
#include "orders/engine/order_form_calls.h"
#include "realtime/tick_intake.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <optional>

namespace tix {

namespace einstell_dialog_hooks {
// The logic reaches the window and the chart windows only through these functions. The calls below
// test a hook before using it, so the dialog logic also runs when nothing is connected.
std::function<void()> Zeigen;
std::function<void()> Verbergen;
std::function<float()> DialogAussenHoehe, DialogInnenHoehe;
std::function<float()> DialogUnterkante;
// Returns false when there is no chart window to ask; Combo1Wahl then takes the size and position
// from the chart record instead.
std::function<bool(int16_t, ChartPlatzSatz&)> HoleChartPlatz;
std::function<void(int16_t, const ChartPlatzSatz&)> SetzeChartPlatz;
std::function<void(float&, float&)> Hauptflaeche;
std::function<void(int16_t)> Zeichnen;
std::function<void()> LinienalarmEntladen;
std::function<void()> ModulStatus;
std::function<void(int16_t)> ChartWechsel;
std::function<void()> loadhsys;
std::function<void()> ChartParameter;
std::function<void(const std::string&)> OkAnzeige;
std::function<bool(NeuroSatz&)> NeuroEdit;
std::function<void()> Sprachbefedit;
}  // namespace einstell_dialog_hooks

namespace h = einstell_dialog_hooks;

// One-based slot that the next init selects. init resets it to 0, so a request holds for one
// opening and later ones start at the first row.
int16_t EinstellSlot = 0;
// Carries the chosen trading system file from the list or the loadhsys hook to system_uebernehmen.
// Empty means that the chart has no system.
std::string HSystemWahl;
// A row of Combo7, not a type number. IndikatorPos turns a type into its row and IndikatorFolge
// turns a row back into its type.
int16_t GewaehltesIndikatorFeld = 0;

namespace {

// One step by itself: a value that does not fit its field skips only that step.
template <typename F>
void edSchritt(F&& f)
{
    // Whatever f did before it threw stays done. In the usual form, a field assigned from a
    // conversion, the conversion throws first and the field keeps its former value.
    try {
        f();
    } catch (const std::exception&) {
    }
}

// A typed number as the guard takes it for a correction while the user types or leaves a field;
// one it refuses is left as typed, and the OK names it and keeps the value in force.
std::optional<double> edZahl(const std::string& t) { return core::PruefeZahltext(t, core::zahlbereich::Int32).wert; }

// Works byte by byte on its own copy. The cast to unsigned char is required because toupper has
// undefined behaviour for negative char values, which umlauts can have.
std::string edGross(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string edOhneEndblanks(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Accepts 0 as well, since element 0 of the chart tables serves as the "no chart" record. Handlers
// that must not change that record test for ChartNr == 0 in addition.
bool edGueltig(int16_t n) { return n >= 0 && n <= kChartFensterMax; }

// Returns null for 0, for negative numbers and for numbers past the table, so a caller has to test
// the result before it reads a field.
const WPSatz* edWP(int16_t wp)
{
    if (wp <= 0 || static_cast<std::size_t>(wp) >= WPTabelle.size()) return nullptr;
    return &WPTabelle[static_cast<std::size_t>(wp)];
}

std::string edTicker(int16_t wp)
{
    const WPSatz* s = edWP(wp);
    return s ? WPFeld(s->Ticker, 24) : std::string();
}

void edFuellen(std::vector<std::string>& z, std::initializer_list<const char*> texte)
{
    z.assign(texte.begin(), texte.end());
}

}  // namespace

// Row order is a contract: row r belongs to k = r + 1 in QuickSystemInhalt. Row 0 is the heading
// with no file, rows 1 to 15 alternate between a signal line and a neighbouring pair, and rows 16
// to 25 hold the ten volume pairs. A row inserted here without the same change there would put the
// wrong formulas into a file.
std::vector<std::pair<std::string, std::string>> QuickSystemZeilen()
{
    std::vector<std::pair<std::string, std::string>> z{{"Direktwahl...", ""}};
    for (int i = 1; i <= 8; ++i) {
        const std::string n = std::to_string(i);
        z.emplace_back("I" + n + " + Signallinie", "Q_I" + n + ".HS1");
        if (i < 8) {
            const std::string m = std::to_string(i + 1);
            z.emplace_back("I" + n + " mit I" + m, "Q_I" + n + "I" + m + ".HS1");
        }
    }
    for (int i = 1; i <= 4; ++i)
        for (int j = i + 1; j <= 5; ++j) {
            const std::string a = std::to_string(i), b = std::to_string(j);
            z.emplace_back("Volumen GD" + a + " mit GD" + b, "VOL_GD" + a + "_GD" + b + ".HS1");
        }
    return z;
}

// Builds the lines for quick system k, where k runs from 2 to 26 and follows the row order of
// QuickSystemZeilen. Up to 16 the formulas compare indicators, from 17 on volume averages.
std::vector<std::string> QuickSystemInhalt(int k, const std::string& datei)
{
    // The record of a chart trading system; this short form ends after the time lag.
    formats::Handelssystemdatei hs;
    hs.Kopfzeile = "Automatisch generiert";
    hs.Ergebniszeile = hs.Kommentar = "-";
    std::string a, b;
    if (k <= 16) {
        const std::string i = std::to_string(k / 2);
        // k / 2 is the indicator number. An even k crosses an indicator with its own signal line,
        // so 6 gives X3 and Y3; an odd k compares it with the next one, so 7 gives X3 and X4.
        if (k % 2 == 0) {
            hs.Formeln[1] = "CROSSUP(X" + i + ",Y" + i + ",1)";
            hs.Formeln[2] = "CROSSDOWN(X" + i + ",Y" + i + ",1)";
        } else {
            const std::string j = std::to_string(k / 2 + 1);
            hs.Formeln[1] = "X" + i + ">X" + j;
            hs.Formeln[2] = "X" + i + "<X" + j;
        }
    } else {
        // Counts through the same nested loops as QuickSystemZeilen until the pair for k is
        // reached. For k = 20 the count goes 17 (1,2), 18 (1,3), 19 (1,4), 20 (1,5), which matches
        // VOL_GD1_GD5.HS1.
        int n = 16;
        for (int x = 1; x <= 4; ++x)
            for (int y = x + 1; y <= 5; ++y)
                if (++n == k) {
                    a = std::to_string(x);
                    b = std::to_string(y);
                }
        hs.Formeln[1] = "CROSSUP(G" + a + ",G" + b + ",1)";
        hs.Formeln[2] = "CROSSDOWN(G" + a + ",G" + b + ",1)";
    }
    hs.Formeln[13] = "I1";
    hs.Formeln[14] = "I2";
    hs.Formeln[15] = "I2";
    hs.Formeln[16] = "I1";
    // Takes the part before the first dot, so "Q_I1.HS1" becomes "Q_I1". A name without a dot is
    // used whole.
    hs.Kuerzel = datei.substr(0, datei.find('.'));
    // The lines are later written in exactly this sequence, so the order of the pushes is the
    // layout of the file. Formulas count from 1, and element 0 is not written.
    std::vector<std::string> z{hs.Kopfzeile, hs.Ergebniszeile, hs.Kommentar};
    for (int i = 1; i <= formats::kHSFormelZeilen; ++i) z.push_back(hs.Formeln[static_cast<std::size_t>(i)]);
    z.push_back(hs.Chartarten);
    z.push_back(hs.Kuerzel);
    z.push_back("");
    z.push_back("0");
    return z;
}

// Gives the three starting parameters for an indicator type. Types not listed, including 0 for
// "none selected", get 10, 0, 0.
std::array<float, 3> VorgabeParameter(int16_t t)
{
    switch (t) {
    case 8: case 9: return {7, 12, 5};
    case 26: case 76: case 77: case 78: case 79: return {1, 0.01f, 0};
    case 27: return {10, 0.1f, 0.1f};
    case 28: case 55: case 56: return {10, 2, 0};
    case 30: return {20, 0, 0};
    case 40: return {10, 10, 0};
    case 47: case 54: return {5, 1000, 0};
    case 51: return {5, 2, 0};
    case 98: return {21, 7, 4};
    default: return {10, 0, 0};
    }
}

// The hooks set here are global and hold this object, so with a second dialog the later one would
// receive the calls. "Anwenden" is routed to Command1_Click(2), the apply that keeps the dialog
// open.
EinstellDialog::EinstellDialog()
{
    Feldname = [this](const std::string& label) { return beschriftung[label]; };
    einstell_slot_hooks::Anwenden = [this] { Command1_Click(2); };
    einstell_slot_hooks::c8 = [this] { c7(); };
}

// The hooks must be emptied because they capture this object and would otherwise be called after
// its end. The alarm counter is taken back too, in case the dialog goes without Entladen.
EinstellDialog::~EinstellDialog()
{
    einstell_slot_hooks::Anwenden = nullptr;
    einstell_slot_hooks::c8 = nullptr;
    edAlarmSenken();
}

// Builds the settings file name from the last part of the security's folder and the interval:
// "C:\kurse\dax.dir" with interval 2 gives "DAX.SE2". An invalid window gives an empty name, a
// security without a folder entry only ".SE2".
std::string EinstellDialog::SetDateiName(int16_t fenster)
{
    if (!edGueltig(fenster)) return {};
    const ChartSatz& c = ChartFenster[static_cast<std::size_t>(fenster)];
    std::string ordner = c.WP > 0 && static_cast<std::size_t>(c.WP) < WPOrdner.size()
                             ? WPOrdner[static_cast<std::size_t>(c.WP)] : std::string();
    if (const auto p = ordner.find_last_of("\\/"); p != std::string::npos) ordner = ordner.substr(p + 1);
    if (const auto p = ordner.find('.'); p != std::string::npos) ordner = ordner.substr(0, p);
    return edGross(ordner) + ".SE" + std::to_string(c.Intervall);
}

// ---------------------------------------------------------------- frame

void EinstellDialog::Laden()
{
    // Fills the lists once per load; Timer and the indicator functions skip this while Geladen is
    // set. Entladen clears the flag, so the next opening builds the lists again from the current
    // tables.
    Geladen = true;
    auto& z = zeilen;
    edFuellen(z["Combo23"], {"Ticks", "Tage"});
    edFuellen(z["Combo22"], {"Anzeige Volumen", "Anzeige Handlungen", "Anzeige Volumen+Handlungen"});
    edFuellen(z["Combo21"], {"nicht aktiviert", "Update nur mit Chart", "Update auch ohne Chart"});
    index["Combo21"] = 0;
    edFuellen(z["Combo20"], {"Target=Basiswert", "Target=letze Zeile"});
    edFuellen(z["Combo19"], {"0 = nicht aktiviert", "1 = aktiv", "2 = Daten erzeugen"});
    index["Combo19"] = index["Combo20"] = 0;
    FormelListeGeladen = 0;
    VergleichGefuellt = 0;
    chartsets_zeigen();
    // While this is not 0, Combo1Wahl returns before it reads or moves a chart, so a selection
    // made during filling has no effect.
    LadeSperre = -1;
    ChartNr = 0;
    IndSlot = 0;
    wert["Check3"] = static_cast<int16_t>(std::abs(ImmerSichern));
    edFuellen(z["Combo6"], {"0 = Minuten", "1", "2", "5", "10", "20", "50", "100"});
    edFuellen(z["Combo11"], {"50", "100", "200", "400", "600", "800", "1000", "1500", "2000", "3000", "4000", "5000"});
    z["Combo1"].clear();
    for (int i = 1; i <= kChartFensterMax; ++i) z["Combo1"].push_back(core::Str(static_cast<int16_t>(i)));
    {
        PlainList l;
        edSchritt([&] { zonen_text(l, 0, 0); });
        z["Combo2"] = l.items();
    }
    edFuellen(z["Combo3"], {"1 kurz", "2 mittel", "3 lang"});
    // Rows count from 0 and charts from 1. With no active chart the result is -1, which means no
    // selection.
    index["Combo1"] = static_cast<int16_t>(AktChart[0] - 1);
    // The row number is the style stored in Darstellung, for example 0 inactive, 5 Candlestick, 19
    // Renko. DarstellungWechsel tests these numbers, so a new style belongs at the end; one
    // inserted earlier would shift the meaning of stored charts.
    edFuellen(z["Combo4"], {"nicht aktiv", "Linechart", "Line&Bar", "Barchart", "Point&Figure", "Candlestick",
                            "Markbar", "MarkClose", "OHLC", "MarkOHLC", "Line&Circle", "MarkCandle",
                            "Line&CircleDynamisch", "Line&Circle+Fläche", "Line&CircleDynamisch+Fläche",
                            "Linechart+Fläche", "Linechart+Balken", "Point", "Point+Text", "Renko", "Ballstick",
                            "Ballstick+Volume", "Candlestick+Volume", "OHLC+Volumeball", "Ballstick BID/ASK"});
    edFuellen(z["Combo5"], {"Oben", "Mitte", "Unten", "Unten 2", "Unten 3", "Unten 4", "Unten 5", "Unten 6",
                            "Unten 7", "Unten 8"});
    z["Combo7"].clear();
    // Rows follow IndikatorFolge, so a row number is not a type. An entry out of range still gets
    // an empty row, because leaving it out would shift the rows after it against IndikatorPos.
    for (int p = 0; p < kIndikatorTypen; ++p) {
        const int16_t t = IndikatorFolge[static_cast<std::size_t>(p)];
        z["Combo7"].push_back(t >= 0 && t < kIndikatorTypen ? IndikatorNamen[static_cast<std::size_t>(t)] : "");
    }
    edFuellen(z["Combo8"], {"Last", "High", "Low", "Volumen", "Open", "Bid", "Ask", "Vol.GD1", "Vol.GD2",
                            "Vol.GD3", "Vol.GD4", "Vol.GD5"});
    z["Combo9"] = z["Combo8"];
    edFuellen(z["Combo10"], {"linear", "exponentiell", "arithmetisch"});
    z["Combo12"] = z["Combo13"] = z["Combo10"];
    LadeSperre = 0;
    z["Combo15"].clear();
    for (int i = 1; i <= 30; ++i) z["Combo15"].push_back(std::to_string(i));
    List1.clear();
    kursarten_fuellen();
    z["List3"].clear();
    QuickDateien.fill({});
    // File names start at index 1, so list row r belongs to QuickDateien[r + 1]. Entry 1 stays
    // empty for the heading row.
    std::size_t e = 1;
    for (const auto& [zeile, datei] : QuickSystemZeilen()) {
        z["List3"].push_back(zeile);
        QuickDateien[e++] = datei;
    }
    z["Combo18"].clear();
    for (int n = 1; n <= 8; ++n) z["Combo18"].push_back(core::Str(static_cast<int16_t>(n)) + ".Indikator");
    index["Combo18"] = 0;
    // Entries 2 and 20, Q_I1.HS1 and VOL_GD1_GD5.HS1, stand for the two groups of quick systems.
    // If either is absent, machquicksystems writes the whole set again.
    if (!std::filesystem::exists(QuickDateien[2]) || !std::filesystem::exists(QuickDateien[20])) machquicksystems();
    sprache_init();
    // The constructor points this hook at c7, which overwrites rows 68 to 75 of Combo7. It
    // therefore has to run after Combo7 has been filled.
    if (einstell_slot_hooks::c8) einstell_slot_hooks::c8();
}

void EinstellDialog::Timer()
{
    if (!Geladen) Laden();
    // Only a normal opening shows the dialog and notes the window state. When the small window
    // opened it, just the fields are loaded by init.
    if (EinstellVomPopup == 0) {
        if (TraderGeladen == 1 && OrderModulGeladen != 0 && h::ChartWechsel) h::ChartWechsel(AktChart[0]);
        ZustandBeimOeffnen = 0;
        ChartPlatzSatz p;
        // The state must be read before init, because Combo1Wahl sets the chart window to state 0.
        // Combo1Wahl passes this value on to ZustandAlt, from which Abbruch restores it.
        if (AktChart[0] != 0 && h::HoleChartPlatz && h::HoleChartPlatz(AktChart[0], p)) ZustandBeimOeffnen = p.Zustand;
        Sichtbar = true;
        if (h::Zeigen) h::Zeigen();
    }
    init();
    // Raised once per opening; the flag keeps reopening from raising it again.
    if (!AlarmGehoben) {
        AlarmGehoben = true;
        ++AlarmNichtVorne;
    }
}

// Takes back the one count that Timer added. Abbruch, Entladen and the destructor all call it, and
// the flag makes only the first call after an opening lower the counter.
void EinstellDialog::edAlarmSenken()
{
    if (!AlarmGehoben) return;
    AlarmGehoben = false;
    --AlarmNichtVorne;
}

void EinstellDialog::init()
{
    // Combo1Wahl sets this flag to 1. It lets init load the chart exactly once: inside the branch
    // when the selection changes, or by the later call when the right chart was already selected.
    PerEreignisGeladen = 0;
    const auto& c1 = zeilen["Combo1"];
    if (!c1.empty() && AktChart[0] > 0) {
        const int16_t neu = static_cast<int16_t>(AktChart[0] - 1);
        if (index["Combo1"] != neu) {
            index["Combo1"] = neu;
            Combo1Wahl();
        }
    }
    if (PerEreignisGeladen == 0) Combo1Wahl();
    ChartEinstellOffen = -1;
    ChartEinstellGeladen = -1;
    if (!List1.empty()) {
        // Turns the one-based slot into a row, so slot 14 selects row 13. The row has to be set
        // before SlotWechsel, and List1 has been rebuilt by Combo1Wahl by then.
        index["List1"] = static_cast<int16_t>(EinstellSlot > 0 ? EinstellSlot - 1 : 0);
        EinstellSlot = 0;
        SlotWechsel(*this);
    }
}

// Loads the selected chart into the fields and moves its window into the area below the dialog.
// The former place is kept in the "Alt" members for Abbruch. An invalid selection becomes chart 0,
// whose record then supplies the values.
void EinstellDialog::Combo1Wahl()
{
    PerEreignisGeladen = 1;
    if (LadeSperre != 0) return;
    const auto ci = index.find("Combo1");
    ChartNr = ci == index.end() || ci->second < 0 ? int16_t(0) : static_cast<int16_t>(ci->second + 1);
    if (!edGueltig(ChartNr)) ChartNr = 0;
    text["Combo1"] = ChartNr > 0 ? core::Str(ChartNr) : std::string();
    ZustandAlt = ZustandBeimOeffnen;
    ChartSatz& c = ChartFenster[static_cast<std::size_t>(ChartNr)];
    ChartPlatzSatz p;
    if (h::HoleChartPlatz && h::HoleChartPlatz(ChartNr, p)) {
        TopAlt = p.Oben;
        LeftAlt = p.Links;
        HoeheAlt = p.Hoehe;
        BreiteAlt = p.Breite;
        p.Zustand = 0;
        bool setzen = true;
        // With NichtAufziehen set, the window gets back its own position and size and only its
        // state becomes 0. Otherwise it is stretched over the width of the main area.
        if (NichtAufziehen == 0) {
            float breite = 0, hoehe = 0;
            if (h::Hauptflaeche) h::Hauptflaeche(breite, hoehe);
            const float aussen = h::DialogAussenHoehe ? h::DialogAussenHoehe() : 0;
            const float innen = h::DialogInnenHoehe ? h::DialogInnenHoehe() : 0;
            // The free area begins where the dialog ends on the screen; without a screen, below
            // a dialog at the top.
            const float unten = h::DialogUnterkante ? std::clamp(h::DialogUnterkante(), 0.0f, hoehe) : aussen;
            // In an area 1000 high with the dialog ending at 300, the chart starts at 300 and gets
            // 700. With the dialog ending at 800, the remaining 200 times 4 is below 1000, so the
            // window is left as it is.
            p.Oben = h::DialogUnterkante ? unten : aussen > hoehe ? innen / 2 : aussen;
            p.Links = 0;
            p.Breite = breite;
            p.Hoehe = std::max(0.0f, hoehe - p.Oben);
            // A dialog that leaves less than a quarter of the area below it (or none: taller than
            // the area) would squash the chart into a strip behind itself: the chart keeps its
            // state and place then.
            setzen = (hoehe - unten) * 4 >= hoehe;
        } else {
            p = {LeftAlt, TopAlt, BreiteAlt, HoeheAlt, 0};
        }
        if (setzen && h::SetzeChartPlatz) h::SetzeChartPlatz(ChartNr, p);
    } else {
        TopAlt = static_cast<float>(c.FensterOben);
        LeftAlt = static_cast<float>(c.FensterLinks);
        HoeheAlt = static_cast<float>(c.FensterHoehe);
        BreiteAlt = static_cast<float>(c.FensterBreite);
    }
    // The division is cut to whole numbers: a width of 4808 gives 320.53 and is shown as 320.
    text["Text35"] = core::Str(static_cast<int32_t>(BreiteAlt / 15));
    text["Text36"] = core::Str(static_cast<int32_t>(HoeheAlt / 15));
    text["Text25"] = c.Vergleichswerte;
    list4init();
    neuroinit();
    sprache_init();
    beschriftung["Label28"] = "Farbpalette: " + c.Palette;
    index["Combo2"] = static_cast<int16_t>(c.WP - 1);
    const auto& c2 = zeilen["Combo2"];
    text["Combo2"] = c.WP >= 1 && static_cast<std::size_t>(c.WP) <= c2.size() ? c2[static_cast<std::size_t>(c.WP - 1)] : "";
    index["Combo3"] = static_cast<int16_t>(c.Intervall - 1);
    const auto& c3 = zeilen["Combo3"];
    // An interval with no row in the list is shown as its bare number instead of leaving the field
    // blank.
    text["Combo3"] = c.Intervall >= 1 && static_cast<std::size_t>(c.Intervall) <= c3.size()
                         ? c3[static_cast<std::size_t>(c.Intervall - 1)] : std::to_string(c.Intervall);
    kursarten_fuellen();
    edSchritt([&] {
        // The sum is formed in 64 bits so that it can be checked against the 16-bit range before
        // the cast. A sum outside it leaves EinheitenImChart at its previous value.
        const int64_t summe = static_cast<int64_t>(c.SichtBalken) + c.FreiRechts - c.FreiRechtsVorgabe;
        if (summe >= -32768 && summe <= 32767) EinheitenImChart = static_cast<int16_t>(summe);
    });
    std::string erklaerung;
    if (EinheitenImChart != c.SichtBalkenVorgabe)
        erklaerung = " (momentan im Chart:" + core::Str(EinheitenImChart) + ")";
    // An offset that reaches or exceeds the visible units would leave no bars to show, so the
    // field is raised to the offset plus 20. With 200 units and an offset of 250 it shows 270, and
    // the caption names the reason.
    if (c.Vorlauf < EinheitenImChart) {
        text["Combo11"] = core::Str(c.SichtBalkenVorgabe);
    } else {
        EinheitenImChart = static_cast<int16_t>(c.Vorlauf + 20);
        erklaerung = " (momentan wegen Offset:" + core::Str(EinheitenImChart) + ")";
        text["Combo11"] = core::Str(EinheitenImChart);
    }
    beschriftung["Label4(0)"] = "Einheiten Vergangenheit" + erklaerung;
    text["Text2"] = core::Str(c.FreiRechtsVorgabe);
    text["Text3"] = core::Str(c.SkalaVon);
    text["Text4"] = core::Str(c.SkalaBis);
    text["Text5"] = core::Str(c.Randreserve);
    // Replaces a stored zero by a usable starting value in the field only; the record keeps its
    // zero until the fields are written back. The blank in " 0" is needed because core::Str puts
    // one before a number that is not negative.
    const auto vorgabe = [this](const char* feld, const char* wert_) {
        if (text[feld] == " 0") text[feld] = wert_;
    };
    vorgabe("Combo11", "200");
    vorgabe("Text2", "5");
    vorgabe("Text3", "1500");
    vorgabe("Text4", "1600");
    vorgabe("Text5", "1");
    // The sign is turned because the record marks "on" as -1, while the check box value for "on"
    // is 1.
    wert["Check1"] = static_cast<int16_t>(-c.Handskalierung);
    makestar(*this);
    text["Text10"] = core::Str(c.Vorlauf);
    text["Text11"] = c.HSDatei;
    // Needs Text11 to be set already, since it looks for the row whose file name equals that
    // field.
    system_markieren();
    text["Text12"] = edOhneEndblanks(c.Chartarten);
    text["Text13"] = core::Str(c.HSWert1);
    text["Text14"] = core::Str(c.HSWert2);
    wert["Check2"] = c.HSystemAktiv;
    sichtbar["Label27"] = wert["Check2"] != 0;
    text["Combo6"] = core::Str(c.Verdichtung);
    edSchritt([&] { wert["Check5"] = core::CInt(c.LogSkala); });
    wert["Check6"] = c.Schalter[1];
    wert["Check7"] = c.Schalter[2];
    // Keeps the state from before the user's changes. Command1_Click uses it to unload the line
    // alarm window also when the system has just been switched off.
    HSystemAlt = c.HSystemAktiv;
    wert["Check4"] = c.PFAlarmAktiv;
    // This is a reference into the chart record. The starting values put in for zeros below are
    // therefore stored in the record at once, even if the user closes without applying.
    VolumenanalyseSatz& v = c.Volumenanalyse;
    if (v.Auswahl >= -32768 && v.Auswahl <= 32767) index["Combo22"] = static_cast<int16_t>(v.Auswahl);
    index["Combo23"] = v.Einstellung;
    if (v.Wert1 == 0) v.Wert1 = 1.0f;
    if (v.Wert2 == 0) v.Wert2 = 5000;
    if (v.Wert3 == 0) v.Wert3 = 500;
    text["WLText1"] = core::Str(v.Wert1);
    wert["Check8"] = v.An != 0 ? 1 : 0;
    text["WLText2"] = core::Str(v.Wert2);
    text["WLText3"] = core::Str(v.Wert3);
    text["WLText4"] = core::Str(VolumenanalyseDicke);
    text["WLText5"] = core::Str(v.Wert4);
    wert["Check9"] = v.Logarithmisch != 0 ? 1 : 0;
    text["WLText6"] = core::Str(v.Wert5);
    text["Text34"] = c.TID;
    text["WLText7"] = core::Str(c.Zusatzrand);
}

// Rebuilds List1 for the kind of security. Each of the three layouts has 12 rows and is followed
// by the 8 indicators, so row r is always slot r + 1 and the indicators are slots 13 to 20. Rows
// without a meaning hold "-" to keep these positions.
void EinstellDialog::kursarten_fuellen()
{
    if (!edGueltig(ChartNr)) return;
    const ChartSatz& c = ChartFenster[static_cast<std::size_t>(ChartNr)];
    const WPSatz* wp = edWP(c.WP);
    int layout = 0;
    int16_t k1 = 0, k2 = 0, k3 = 0;
    if (wp && wp->Art == -3) {
        sichtbar["Command15"] = true;
        sichtbar["Combo3"] = false;
        layout = 2;
    } else {
        sichtbar["Command15"] = false;
        sichtbar["Combo3"] = true;
        if (c.WPArt == 4) {
            layout = 1;
            if (wp) {
                k1 = wp->Bein1;
                k2 = wp->Bein2;
                k3 = wp->Bein3;
            }
        }
    }
    if (layout == 1 && k3 == 0 && !List1.empty() && List1[0] == "Spread") return;
    // The selected row is remembered before the list is cleared and set again at the end; it still
    // fits because every layout has 20 rows. count avoids creating an entry when nothing was
    // selected yet.
    const int16_t gewaehlt = index.count("List1") ? index["List1"] : int16_t(-1);
    List1.clear();
    const bool median = !(wp && wp->OpenStattMedian != 0);
    if (layout == 0) {
        List1 = {"Last", "High", "Low", "Volumen", median ? "Median" : "Open", "Bid", "Ask"};
        // With a Verdichtung above 0 the five volume averages are shown as "-", but their rows
        // stay so that the indicators keep rows 12 to 19.
        for (int i = 1; i <= 5; ++i) List1.push_back(c.Verdichtung > 0 ? "-" : "Volumen GD" + std::to_string(i));
    } else if (layout == 2) {
        List1 = {"Last", "High", "Low", "Volumen", "Open", "-", "-", "-", "-", "-", "-", "-"};
    } else {
        List1 = {k3 == 0 ? std::string("Spread") : "1=" + edTicker(k3), "High 1", "Low  1", "Open 1",
                 "2=" + edTicker(k1), "High 2", "Low  2", "Volumen 2", "3=" + edTicker(k2), "High 3", "Low  3",
                 "Volumen 3"};
    }
    for (int i = 1; i <= 8; ++i) List1.push_back(std::to_string(i) + ".Indikator");
    index["List1"] = gewaehlt;
    // The new rows carry no marks, so makestar has to run after the list is complete.
    makestar(*this);
}

void EinstellDialog::edSlot5Zeile()
{
    if (List1.size() < 5) return;
    const WPSatz* wp = edWP(ChartFenster[static_cast<std::size_t>(ChartNr)].WP);
    // Carries the mark set by makestar over to the new text, so "* Median" becomes "* Open".
    const std::string vor = List1[4].rfind('*', 0) == 0 ? "* " : "";
    List1[4] = vor + (wp && wp->OpenStattMedian != 0 ? "Open" : "Median");
}

void EinstellDialog::TabWechsel(int16_t tab)
{
    if (tab == 3) chartsets_zeigen();
    if (tab == 5) neuroinit();
    if (tab == 6) sprache_init();
    if (tab == 4) {
        // Combo16 is copied from Combo2 only on the first visit to this tab; the flag holds until
        // Laden runs again. In developer mode the time this took is written to the log.
        if (VergleichGefuellt == 0) {
            const auto start = std::chrono::steady_clock::now();
            zeilen["Combo16"] = zeilen["Combo2"];
            index["Combo16"] = 0;
            VergleichGefuellt = -1;
            Combo16Wahl();
            if (Entwicklermodus[0] != 0)
                Padd2("til" + core::Str(static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                                 std::chrono::steady_clock::now() - start).count())));
        }
        list4init();
    } else if (edGueltig(ChartNr) && ChartNr > 0) {
        // For any tab other than the comparison tab, the list is first joined into the chart
        // record, then addiv runs for this chart, and c7 brings the names into Combo7. An
        // exception from addiv does not stop c7.
        list4intext25();
        edSchritt([&] { addiv(ChartNr); });
        c7();
    }
}

// Clears the open and loaded flags and keeps the check box state in ImmerSichern. The maps keep
// their contents; with Geladen false the next opening fills the lists again.
void EinstellDialog::Entladen()
{
    ChartEinstellOffen = 0;
    ChartEinstellGeladen = 0;
    ImmerSichern = wert["Check3"];
    EinstellUnterfenster = 0;
    Geladen = false;
    Sichtbar = false;
    edAlarmSenken();
}

void EinstellDialog::Schliessbox(bool programmEnde)
{
    // Closing by the box takes the same way as Command1_Click(0) and thereby puts the chart window
    // back. At the end of the program this is skipped and only the flags are cleared.
    if (!programmEnde) Command1_Click(0);
    Entladen();
}

// ---------------------------------------------------------------- field handlers

void EinstellDialog::Combo2Wahl()
{
    if (!edGueltig(ChartNr) || ChartNr == 0) return;
    ChartSatz& c = ChartFenster[static_cast<std::size_t>(ChartNr)];
    const auto& z = zeilen["Combo2"];
    const int16_t r = index["Combo2"];
    if (r < 0 || static_cast<std::size_t>(r) >= z.size()) return;
    text["Combo2"] = z[static_cast<std::size_t>(r)];
    // The security number is read from the start of the row text. If it does not convert, the
    // record keeps its security and the lines below work with that one.
    edSchritt([&] { c.WP = core::CInt(core::Val(z[static_cast<std::size_t>(r)])); });
    // Has to be set before kursarten_fuellen, which chooses the layout of List1 by this value.
    if (const WPSatz* wp = edWP(c.WP)) c.WPArt = wp->Art;
    if (c.WP > 0 && static_cast<std::size_t>(c.WP) < WPOrdner.size())
        c.Aktienordner = WPOrdner[static_cast<std::size_t>(c.WP)];
    kursarten_fuellen();
    edSlot5Zeile();
}

void EinstellDialog::Combo11Text()
{
    if (const auto v = edZahl(text["Combo11"]); v && *v > 30000) text["Combo11"] = core::Str(static_cast<int16_t>(30000));
}

// Keeps two rules: Combo11 and Text2 together stay within 30000, and Text2 is at least Text5 plus
// 3. If one of the three fields holds no valid number, nothing is changed, so the user can go on
// typing.
void EinstellDialog::Text2Verlassen()
{
    const auto vorn = edZahl(text["Combo11"]), zukunft = edZahl(text["Text2"]), frei = edZahl(text["Text5"]);
    if (!vorn || !zukunft || !frei) return;
    const double v = *vorn, f = *frei;
    double z = *zukunft;
    if (v + z > 30000) {
        Hinweis("Maximal" + core::Str(static_cast<int16_t>(30000)) + " Einheiten !", 0);
        // Only the future part gives way: with 29990 units in the past, a typed 20 becomes 10.
        z = 30000 - v;
        text["Text2"] = core::Str(z);
    }
    if (z >= f + 3) return;
    // When the distance is too small, a future above 7 wins and lowers Text5: 10 against 8 sets
    // Text5 to 7. A smaller future is raised instead: 4 against 5 sets Text2 to 8.
    if (z > 7) text["Text5"] = core::Str(z - 3);
    else text["Text2"] = core::Str(f + 3);
}

// The counterpart of Text2Verlassen: here Text5 yields and Text2 stays. With 5 in Text2 and 4 in
// Text5, the value becomes 2 and the user is told; the result does not go below 1.
void EinstellDialog::Text5Verlassen()
{
    const auto zukunft = edZahl(text["Text2"]), frei = edZahl(text["Text5"]);
    if (!zukunft || !frei) return;
    const double z = *zukunft;
    if (z - 3 > *frei) return;
    int16_t n = 1;
    edSchritt([&] { n = std::max<int16_t>(1, core::CInt(z - 3)); });
    // The rule lowers what was typed: the user is told, as for any number a field cannot keep.
    if (*frei > n)
        Hinweis(core::Zahlhinweis("... mindestens frei:", text["Text5"], "ist zu groß (höchstens " + core::StrTrim(static_cast<int32_t>(n)) + ")") +
                    " - es gilt " + core::StrTrim(static_cast<int32_t>(n)),
                0);
    text["Text5"] = core::Str(n);
}

void EinstellDialog::Text10Verlassen()
{
    if (const auto v = edZahl(text["Text10"]); v && *v > 30000) text["Text10"] = core::Str(static_cast<int16_t>(30000));
    // The offset is written to the chart as soon as the field is left. This bypasses
    // Command1_Click, so no settings file is saved and Abbruch does not run.
    DialogZurueckschreiben(*this, 1);
}

void EinstellDialog::Combo6Wahl()
{
    if (!edGueltig(ChartNr) || ChartNr == 0) return;
    // The value goes into the record before kursarten_fuellen, which reads it there to decide
    // between the volume average rows and "-".
    edSchritt([&] { ChartFenster[static_cast<std::size_t>(ChartNr)].Verdichtung = core::CInt(core::Val(text["Combo6"])); });
    kursarten_fuellen();
    edSlot5Zeile();
}

// Stores the chosen style in the slot of the selected List1 row, shows the fields that belong to
// the style and applies it. Combo4Sperre at 0 means the user chose, 1 means the program did and
// nothing is applied, and 2 or more skips makestar as well.
void EinstellDialog::DarstellungWechsel()
{
    int16_t stil = index["Combo4"];
    const int16_t zeile = index["List1"];
    // Captures stil by reference, so the second call after the Candlestick refusal stores the
    // corrected 0. Row r is written to slot r + 1.
    const auto speichern = [&] {
        if (ChartNr >= 1 && edGueltig(ChartNr) && zeile >= 0 && zeile < 20)
            Indikatoren[static_cast<std::size_t>(ChartNr)][static_cast<std::size_t>(zeile + 1)].Darstellung = stil;
    };
    speichern();
    sichtbar["Frame3"] = stil == 4 || stil == 19;
    const bool kreis = stil == 10 || stil == 12 || stil == 13 || stil == 14;
    const bool volumen = stil == 21 || stil == 22 || stil == 23;
    if (kreis) {
        beschriftung["Label29"] = "Line&Circle Durchmesser:";
        beschriftung["Label30"] = "Dynamik Schwellwert:";
        beschriftung["Label32"] = "Parameter";
    } else if (volumen) {
        beschriftung["Label29"] = "Breitenfaktor %";
        beschriftung["Label30"] = "Untergrenze Vol.";
        beschriftung["Label32"] = "Obergrenze Vol.";
    }
    // The six controls are shared by the circle and the volume styles. For other styles they are
    // only hidden and keep their last captions.
    for (const char* n : {"Label29", "Label30", "Label32", "Text22", "Text23", "Text24"}) sichtbar[n] = kreis || volumen;
    if (Combo4Sperre < 2) makestar(*this);
    // Candlestick is allowed only in the first row. In another row the user is told, and both the
    // selection and the stored style go back to inactive before anything is applied.
    if (zeile != 0 && stil == 5) {
        Hinweis("Candlestick erfordert LAST als Kursart !", 0);
        stil = 0;
        index["Combo4"] = 0;
        speichern();
        makestar(*this);
    }
    sichtbar["Frame7"] = stil == 6 || stil == 7 || stil == 9 || stil == 11;
    if (Combo4Sperre == 0) Command1_Click(2);
    // The lock covers a single run. Code that sets Combo4 and does not want an apply has to set it
    // again each time; PositionWechsel and DickeWechsel handle their locks the same way.
    Combo4Sperre = 0;
}

void EinstellDialog::PositionWechsel()
{
    if (Combo5Sperre == 0) Command1_Click(2);
    Combo5Sperre = 0;
}

void EinstellDialog::DickeWechsel()
{
    if (Combo15Sperre == 0) Command1_Click(2);
    Combo15Sperre = 0;
}

// Types 14 to 25 are the twelve formula slots, stored under 1 to 12. The text is split at the
// first apostrophe: "C-O'Spread" stores the formula "C-O" and the name "Spread", and without an
// apostrophe the name becomes empty.
void EinstellDialog::Text1Text()
{
    const int16_t p = index["Combo7"];
    if (p < 0 || p >= kIndikatorTypen || !edGueltig(ChartNr)) return;
    const int16_t t = IndikatorFolge[static_cast<std::size_t>(p)];
    if (t < 14 || t > 25) return;
    const std::string& s = text["Text1"];
    const auto q = s.find('\'');
    const std::size_t n = static_cast<std::size_t>(t - 13);
    ChartFormelText[static_cast<std::size_t>(ChartNr)][n] = q == std::string::npos ? s : s.substr(0, q);
    ChartFormelName[static_cast<std::size_t>(ChartNr)][n] = q == std::string::npos ? "" : s.substr(q + 1);
}

// Only a number that was understood and is not above 0 is replaced by 1. Text that is no number
// stays as typed.
void EinstellDialog::Text6Verlassen()
{
    if (const auto v = edZahl(text["Text6"]); v && *v <= 0) text["Text6"] = "1";
}

void EinstellDialog::Check2Klick()
{
    // The question comes up only when the check is on and both signal widths are 0. The answer 6
    // is taken as Yes and gives both widths 1; any other answer leaves the check on.
    if (wert["Check2"] != 0 && SystemSignaleDicke + SignaleLSDicke == 0 &&
        Frage("Sie haben die Anzeige der Signale im Chart deaktiviert. Soll die Anzeige eingeschaltet werden ?") == 6) {
        SystemSignaleDicke = 1;
        SignaleLSDicke = 1;
    }
}

void EinstellDialog::Check4Klick()
{
    if (wert["Check4"] != 0 && PFAlarme == 0 &&
        Frage("Der P&F-Alarm ist noch nicht global aktiviert. Soll dies jetzt erfolgen ?") == 6)
        PFAlarme = 1;
}

void EinstellDialog::Text11Text()
{
    if (text["Text11"].empty()) text["Text12"].clear();
}

// Gives each of the first five characters of Text12 an indicator slot of type 31 from slot 13 on,
// shown as a line. Called from system_uebernehmen too, after the system's chart types have been
// read.
void EinstellDialog::text12Text()
{
    if (!edGueltig(ChartNr) || ChartNr == 0) return;
    std::string& s = text["Text12"];
    s = edOhneEndblanks(s);
    auto& plaetze = Indikatoren[static_cast<std::size_t>(ChartNr)];
    const int k = static_cast<int>(std::min<std::size_t>(s.size(), 5));
    for (int i = 1; i <= k; ++i) {
        plaetze[static_cast<std::size_t>(12 + i)].IndTyp = 31;
        plaetze[static_cast<std::size_t>(12 + i)].Darstellung = 1;
    }
    if (k > 0) {
        // Selects the last slot that was filled: three characters use slots 13 to 15, and row 14
        // is slot 15.
        index["List1"] = static_cast<int16_t>(k + 11);
        Combo4Sperre = 1;
        index["Combo4"] = 1;
        Combo4Sperre = 0;
        Combo7Sperre = 1;
        index["Combo7"] = IndikatorPos[31];
        Combo7Sperre = 0;
    }
    // Switches off slots left over from a longer text. The type test protects other indicators
    // that the user placed in the same slots.
    for (int i = k + 1; i <= 5; ++i)
        if (plaetze[static_cast<std::size_t>(12 + i)].IndTyp == 31) plaetze[static_cast<std::size_t>(12 + i)].Darstellung = 0;
    makestar(*this);
}

void EinstellDialog::Text33Text()
{
    if (!edGueltig(ChartNr)) return;
    ChartFenster[static_cast<std::size_t>(ChartNr)].SkalaVon = 0;
    ChartFenster[static_cast<std::size_t>(ChartNr)].SkalaBis = 0;
}

void EinstellDialog::Combo14Wahl()
{
    ChartsetZeile = index["Combo14"];
    const auto& z = zeilen["Combo14"];
    if (ChartsetZeile < 0 || static_cast<std::size_t>(ChartsetZeile) >= z.size()) return;
    const std::string& s = z[static_cast<std::size_t>(ChartsetZeile)];
    // Splits at the first blank, so "7. Mein Satz" gives "Mein Satz" and blanks inside the name
    // survive.
    const auto p = s.find(' ');
    text["Text21"] = p == std::string::npos ? "" : s.substr(p + 1);
}

void EinstellDialog::Combo23Wahl()
{
    const auto menge = edZahl(text["WLText2"]);
    if (!menge) return;
    // Row 1 counts in days and row 0 in ticks, so a quantity that suits one unit is replaced when
    // it is out of scale for the other. Exactly 100 is left alone in both cases.
    if (index["Combo23"] == 1 && *menge > 100) text["WLText2"] = "1";
    else if (index["Combo23"] == 0 && *menge < 100) text["WLText2"] = "10000";
}

void EinstellDialog::Check3Klick() { ImmerSichern = wert["Check3"]; }

// Selects the quick system row that matches Text11, ignoring case. An empty or foreign file name
// ends at row 0. The lock makes List3Klick return at once, so marking a row does not load the
// system.
void EinstellDialog::system_markieren()
{
    List3Sperre = -1;
    const std::string gesucht = edGross(text["Text11"]);
    int16_t zeile = 0;
    const std::size_t n = zeilen["List3"].size();
    for (std::size_t r = 0; r < n && r + 1 < QuickDateien.size(); ++r)
        if (QuickDateien[r + 1] == gesucht) {
            zeile = static_cast<int16_t>(r);
            break;
        }
    index["List3"] = zeile;
    List3Sperre = 0;
}

// Takes HSystemWahl into the field and the chart record. A name switches the system on and reads
// the file, while an empty one switches it off and clears its chart types, which also turns off
// the type 31 slots through text12Text.
void EinstellDialog::system_uebernehmen()
{
    text["Text11"] = HSystemWahl;
    system_markieren();
    if (!edGueltig(ChartNr) || ChartNr == 0) return;
    ChartSatz& c = ChartFenster[static_cast<std::size_t>(ChartNr)];
    c.HSDatei = HSystemWahl;
    if (!HSystemWahl.empty()) {
        // Must come before Chartarten is copied into Text12 below, since that field shows what the
        // list read for this system.
        edSchritt([&] { LiesListe(ChartNr, 1); });
        wert["Check2"] = 1;
        Check2Klick();
        text["Text12"] = edOhneEndblanks(c.Chartarten);
        text12Text();
    }
    if (text["Text11"].empty() && wert["Check2"] != 0) {
        wert["Check2"] = 0;
        text["Text12"].clear();
        text12Text();
    }
    sichtbar["Label27"] = wert["Check2"] != 0;
}

void EinstellDialog::List3Klick()
{
    if (List3Sperre != 0) return;
    const int16_t r = index["List3"];
    if (r > 0 && static_cast<std::size_t>(r) + 1 < QuickDateien.size()) text["Text11"] = QuickDateien[static_cast<std::size_t>(r + 1)];
    else if (r == 0 && edGross(text["Text11"]).rfind("Q_", 0) == 0) text["Text11"].clear();
    HSystemWahl = text["Text11"];
    system_uebernehmen();
}

void EinstellDialog::Command9_Click()
{
    if (!h::loadhsys) return;
    // The hook has to leave its choice in HSystemWahl, because that is what system_uebernehmen
    // reads next.
    h::loadhsys();
    system_uebernehmen();
}

void EinstellDialog::Command14_Click()
{
    HinweisZeit("Handelssystem wurde deaktiviert", 5000);
    HSystemWahl.clear();
    system_uebernehmen();
}

void EinstellDialog::machquicksystems()
{
    // Starts at 2 because entry 1 is the heading row without a file. The same k selects both the
    // file name and its contents.
    for (int k = 2; k <= 26; ++k) {
        const std::string& datei = QuickDateien[static_cast<std::size_t>(k)];
        if (datei.empty()) continue;
        // A file that cannot be written is left out; the others are still written.
        edSchritt([&] {
            core::TextWriter w(datei);
            for (const std::string& zeile : QuickSystemInhalt(k, datei)) w.line(zeile);
            w.commit();
        });
    }
}

void EinstellDialog::chartsets_zeigen()
{
    if (edGueltig(ChartNr)) {
        const ChartSatz& c = ChartFenster[static_cast<std::size_t>(ChartNr)];
        const std::string datei = SetDateiName(ChartNr);
        beschriftung["Label31"] = "Momentane Parameterdatei: " + datei.substr(0, datei.find(".SE")) + ".SE" +
                                  std::to_string(c.Intervall);
    }
    auto& z = zeilen["Combo14"];
    z.clear();
    // Row i - 1 shows chart set i, so the selected row has to be raised by 1 to index
    // ChartsetNamen.
    for (std::size_t i = 1; i <= 50; ++i) z.push_back(std::to_string(i) + ". " + ChartsetNamen[i]);
    index["Combo14"] = 0;
}

// ---------------------------------------------------------------- comparison values

namespace {

// The position is the field number minus 1: field 1 is C, 4 is L, 8 is the digit 1. Reordering the
// letters would change the meaning of the numbers in the sources.
constexpr std::string_view kVergleichBuchstaben = "CVHLBAO12345";

std::string edTickerKurz(int16_t wp)
{
    std::string t = edTicker(wp);
    const auto a = t.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

// Gives the minutes of interval 1 to 3 for a security, or 0 when the interval or the security has
// no entry.
int16_t edMinuten(int16_t wp, int16_t intervall)
{
    if (intervall < 1 || intervall > 3 || wp <= 0) return 0;
    const auto& t = IntervallTabelle[static_cast<std::size_t>(intervall)];
    if (static_cast<std::size_t>(wp) >= t.size()) return 0;
    return core::CInt(t[static_cast<std::size_t>(wp)].IntervallMinuten);
}

}  // namespace

// Writes one loaded source as text, for example "DAX;2;5;C" for ticker, interval, minutes and
// field. The form must equal the one Command24_Click puts into the list, because Command27_Click
// compares the two. An invalid window or source gives an empty text.
std::string quellen_liste(int16_t w, int16_t k)
{
    if (w < 1 || w > kChartFensterMax) return {};
    const ChartReihenSatz& r = ChartReihen[static_cast<std::size_t>(w)];
    const int16_t n = r.VergleichsquellenZahl;
    if (k <= 0 || k > n || static_cast<std::size_t>(k) >= r.Vergleichsquellen.size()) return {};
    const VergleichSatz& q = r.Vergleichsquellen[static_cast<std::size_t>(k)];
    const std::string feld = q.Feld >= 1 && q.Feld <= 12 ? std::string(1, kVergleichBuchstaben[q.Feld - 1u]) : "";
    return edTickerKurz(q.WP) + ";" + std::to_string(q.Intervall) + ";" + std::to_string(q.Minuten) + ";" + feld;
}

// Splits the record's text at the commas. A trailing comma adds no row, but two commas in a row
// give an empty one between them.
void EinstellDialog::list4init()
{
    auto& z = zeilen["List4"];
    z.clear();
    if (!edGueltig(ChartNr)) return;
    const std::string& s = ChartFenster[static_cast<std::size_t>(ChartNr)].Vergleichswerte;
    std::size_t a = 0;
    for (std::size_t p; (p = s.find(',', a)) != std::string::npos; a = p + 1) z.push_back(s.substr(a, p - a));
    if (a < s.size()) z.push_back(s.substr(a));
}

// The reverse of list4init: joins the rows with commas and stores the text in the field and, for a
// real chart, in the record. The buttons that change List4 call it before addiv.
void EinstellDialog::list4intext25()
{
    std::string s;
    const auto& z = zeilen["List4"];
    for (std::size_t i = 0; i < z.size(); ++i) s += (i == 0 ? "" : ",") + z[i];
    text["Text25"] = s;
    if (edGueltig(ChartNr) && ChartNr > 0) ChartFenster[static_cast<std::size_t>(ChartNr)].Vergleichswerte = s;
}

void EinstellDialog::c7()
{
    auto& z = zeilen["Combo7"];
    for (std::size_t k = 1; k <= 8; ++k) {
        try {
            const std::string& name = VergleichswertNamen.at(k);
            // Comparison value k has row 67 + k of Combo7, so 1 to 8 fill rows 68 to 75. at throws
            // when the list is shorter; this is logged, and the remaining names are still tried.
            z.at(67 + k) = name.empty() ? "Vergleichswert" + core::Str(static_cast<int16_t>(k)) : name;
        } catch (const std::exception& e) {
            Padd2(std::string("c7:") + e.what());
        }
    }
}

void EinstellDialog::Combo16Wahl()
{
    int16_t s = 0;
    edSchritt([&] { s = core::CInt(core::Val(text["Combo16"])); });
    auto& z = zeilen["Combo17"];
    z.clear();
    // Lists the minutes of intervals 1 to 3, so the row plus 1 is the interval number that
    // Command24_Click uses.
    for (int16_t i = 1; i <= 3; ++i) z.push_back(core::Str(edMinuten(s, i)) + "-Min");
    index["Combo17"] = 0;
    text["Text28"] = "C";
}

// Keeps only the field letters and digits, each once and in the order typed: "CHXC" becomes "CH".
void EinstellDialog::Text28Text()
{
    std::string behalten;
    for (char c : text["Text28"])
        if (std::string_view("CHLVOBA12345").find(c) != std::string_view::npos && behalten.find(c) == std::string::npos)
            behalten += c;
    text["Text28"] = behalten;
}

void EinstellDialog::Command24_Click()
{
    int16_t s = 0;
    edSchritt([&] { s = core::CInt(core::Val(text["Combo16"])); });
    // An unselected Combo17 has row -1, which would give interval 0; the lower limit makes it 1.
    const int16_t i = std::max<int16_t>(1, static_cast<int16_t>(index["Combo17"] + 1));
    const std::string vor =
        edTickerKurz(s) + ";" + std::to_string(i) + ";" + std::to_string(edMinuten(s, i)) + ";";
    auto& z = zeilen["List4"];
    // The field letters are left out of the search text. An entry found for the same ticker,
    // interval and minutes is therefore overwritten with the new letters instead of being listed
    // twice.
    const auto it = std::find_if(z.begin(), z.end(), [&](const std::string& r) { return r.find(vor) != std::string::npos; });
    if (it != z.end()) *it = vor + text["Text28"];
    else z.push_back(vor + text["Text28"]);
    list4intext25();
    edSchritt([&] { addiv(ChartNr); });
    c7();
}

void EinstellDialog::Command25_Click()
{
    auto& z = zeilen["List4"];
    const int16_t r = index["List4"];
    if (r >= 0 && static_cast<std::size_t>(r) < z.size()) z.erase(z.begin() + r);
    // No row is selected after a removal, so a second click removes nothing until the user picks
    // another entry.
    index["List4"] = -1;
    list4intext25();
    edSchritt([&] { addiv(ChartNr); });
    c7();
}

void EinstellDialog::Command26_Click()
{
    zeilen["List4"].clear();
    list4intext25();
    edSchritt([&] { addiv(ChartNr); });
    c7();
}

// Puts the selected comparison value into indicator slot j + 12, with j the row of Combo18 plus 1.
// This happens only when the entry is found among the chart's loaded sources; otherwise the method
// ends without a change.
void EinstellDialog::Command27_Click()
{
    const int16_t j = static_cast<int16_t>(index["Combo18"] + 1);
    const int16_t v = static_cast<int16_t>(index["List4"] + 1);
    const auto& z = zeilen["List4"];
    if (v <= 0 || j <= 0 || static_cast<std::size_t>(v) > z.size()) {
        Hinweis("Bitte zuerst einen Eintrag auswählen", 0);
        return;
    }
    if (!edGueltig(ChartNr) || ChartNr == 0) return;
    const std::string& e = z[static_cast<std::size_t>(v - 1)];
    const ChartReihenSatz& r = ChartReihen[static_cast<std::size_t>(ChartNr)];
    for (int16_t q = 1; q <= r.VergleichsquellenZahl; ++q) {
        const std::string text_ = quellen_liste(ChartNr, q);
        // A source names one field, while a list entry may hold several letters, so a match at the
        // start is enough: "DAX;2;5;C" fits "DAX;2;5;CHL".
        if (text_.empty() || e.rfind(text_, 0) != 0) continue;
        index["List1"] = static_cast<int16_t>(j + 11);
        // The slot has to be switched first, because the style and type set below belong to the
        // row selected in List1. Both locks are set so that these settings count as the program's
        // own.
        SlotWechsel(*this);
        Combo4Sperre = 1;
        index["Combo4"] = 1;
        Combo7Sperre = 1;
        index["Combo7"] = static_cast<int16_t>(v + 67);
        IndikatortypWechsel(*this);
        ZielTab = 1;
        return;
    }
}

// ---------------------------------------------------------------- buttons

void EinstellDialog::Command1_Click(int16_t k)
{
    // A failing step is logged and the next one still runs. This way Abbruch is reached after an
    // error too and the dialog does not stay half closed.
    const auto schritt = [](auto&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            Padd2(std::string("F:c_einstell c1") + e.what());
        }
    };
    // Abbruch reads this to tell an apply (2) from a close and to see whether sizes were written
    // back (not 0), and then resets it. It has to be set before both calls of Abbruch.
    LetzterKnopf = k;
    if (!edGueltig(ChartNr) || ChartNr == 0) {
        // No chart window loaded: nothing to apply, only the close step.
        Abbruch();
        return;
    }
    ChartSatz& c = ChartFenster[static_cast<std::size_t>(ChartNr)];
    if (c.WP == 0) c.WP = 1;
    // The flag is down while the chart is redrawn by the read-back. Abbruch clears it as well, so
    // for an apply it is raised again only after Abbruch.
    if (k == 2) ChartEinstellOffen = 0;
    if (h::Hauptflaeche) h::Hauptflaeche(FlaecheBreite, FlaecheHoehe);
    schritt([&] { DialogZurueckschreiben(*this, k); });
    // Comes after the read-back so that the file receives the new values and not those from before
    // the change.
    if (ImmerSichern != 0) schritt([&] { schreib_setdatei(SetDateiName(ChartNr), ChartNr, ""); });
    if (k != 2) IndSlot = 0;
    if (LinienalarmOffen != 0 && (HSystemAlt != 0 || c.HSystemAktiv != 0) && h::LinienalarmEntladen)
        schritt([&] { h::LinienalarmEntladen(); });
    Abbruch();
    if (k == 2) ChartEinstellOffen = 1;
    if (OrderModulGeladen != 0 && h::ModulStatus) schritt([&] { h::ModulStatus(); });
}

// Ends a dialog action. For anything but an apply it puts the chart window back to the place noted
// by Combo1Wahl, hides the dialog, lowers the alarm counter and redraws the active chart.
void EinstellDialog::Abbruch()
{
    ChartEinstellOffen = 0;
    // Only the apply of "Anwenden" keeps the dialog open; a click of "&Abbruch" always closes.
    const bool anwenden = LetzterKnopf == 2;
    const bool zurueckgeschrieben = LetzterKnopf != 0;
    LetzterKnopf = 0;
    if (!anwenden) {
        if (NichtAufziehen == 0 && ChartNr > 0 && h::SetzeChartPlatz) {
            // The size in force: a typed one the take-over refused (or "&Abbruch") is not applied.
            const ChartSatz& c = ChartFenster[static_cast<std::size_t>(ChartNr)];
            ChartPlatzSatz p{LeftAlt, TopAlt, zurueckgeschrieben ? static_cast<float>(c.FensterBreite) : BreiteAlt,
                             zurueckgeschrieben ? static_cast<float>(c.FensterHoehe) : HoeheAlt, ZustandAlt};
            h::SetzeChartPlatz(ChartNr, p);
        }
        Sichtbar = false;
        if (h::Verbergen) h::Verbergen();
        edAlarmSenken();
        if (KursfensterZu != 1) menue_ziele::Rufe("userfenster_neu", 0, -1);
        if (UserfensterZu != 1) menue_ziele::Rufe("userfenster_neu", 1, -1);
        EinstellUnterfenster = 0;
    }
    // "Anwenden" redrew the chart in the read-back already; a second build would only flicker.
    if (!anwenden && AktChart[0] > 0 && h::Zeichnen) h::Zeichnen(AktChart[0]);
}

// Puts the type's starting parameters into the three fields only; the chart gets them with the
// next write-back. Without a valid selection, type 0 is used, which gives 10, 0, 0.
void EinstellDialog::Command11_Click()
{
    const int16_t p = index["Combo7"];
    const int16_t t = p >= 0 && p < kIndikatorTypen ? IndikatorFolge[static_cast<std::size_t>(p)] : int16_t(0);
    const auto w = VorgabeParameter(t);
    text["Text7"] = FeldText(w[0]);
    text["Text8"] = FeldText(w[1]);
    text["Text9"] = FeldText(w[2]);
}

void EinstellDialog::Command12_Click()
{
    if (!edGueltig(ChartNr) || ChartNr == 0) return;
    // Clears the marks in all 20 slots, not just the selected one. SlotWechsel has to come last so
    // that the fields show the cleared slot.
    for (std::size_t s = 1; s <= 20; ++s) {
        IndikatorSatz& x = Indikatoren[static_cast<std::size_t>(ChartNr)][s];
        x.Marke1 = x.Marke2 = 0;
        x.Zusatzwerte[1] = x.Zusatzwerte[2] = 0;
    }
    for (const char* n : {"Text15", "Text16(0)", "Text16(1)", "Text16(2)", "Text16(3)", "Text33"}) text[n] = "0";
    Text33Text();
    SlotWechsel(*this);
}

void EinstellDialog::Command8_Click()
{
    if (!edGueltig(ChartNr) || ChartNr == 0) return;
    for (std::size_t s = 1; s <= 20; ++s) Indikatoren[static_cast<std::size_t>(ChartNr)][s].Darstellung = 0;
    // Compared before the reset, because only a real change goes through DarstellungWechsel, which
    // also applies it. If Combo4 already stood at inactive, just the marks in List1 are renewed.
    const bool geaendert = index["Combo4"] != 0;
    Combo4Sperre = 0;
    index["Combo4"] = 0;
    if (geaendert) DarstellungWechsel();
    else makestar(*this);
}

void EinstellDialog::Command33_Click()
{
    if (!edGueltig(ChartNr) || ChartNr == 0) return;
    for (const char* n : {"Text33", "Text16(1)", "Text16(2)"}) text[n] = "0";
    for (std::size_t s = 1; s <= 20; ++s) Indikatoren[static_cast<std::size_t>(ChartNr)][s].Zusatzwerte[4] = 0;
    Text33Text();
}

void EinstellDialog::Command4_Click()
{
    if (!edGueltig(ChartNr) || ChartNr == 0) return;
    edSchritt([&] { reset_zoomfelder(ChartNr); });
    const ChartSatz& c = ChartFenster[static_cast<std::size_t>(ChartNr)];
    // The fields are read from the record after the reset, so they show the scale now in force; if
    // the reset throws, they show what the record holds.
    text["Text3"] = core::Str(c.SkalaVon);
    text["Text4"] = core::Str(c.SkalaBis);
}

// Composes an identifier from folder name, interval and Verdichtung, for example "DAX/2/5". It is
// put into Text34 only and not into the record.
void EinstellDialog::Command34_Click()
{
    if (!edGueltig(ChartNr)) return;
    const ChartSatz& c = ChartFenster[static_cast<std::size_t>(ChartNr)];
    std::string ordner = c.WP > 0 && static_cast<std::size_t>(c.WP) < WPOrdner.size()
                             ? WPOrdner[static_cast<std::size_t>(c.WP)] : std::string();
    if (const auto p = ordner.find_last_of('\\'); p != std::string::npos) ordner = ordner.substr(p + 1);
    text["Text34"] = ordner + "/" + std::to_string(c.Intervall) + "/" + std::to_string(c.Verdichtung);
}

}  // namespace tix

namespace tix {

namespace {

// Indicator types that are drawn in position 0, "Oben", over the prices instead of in a pane of
// their own. IndikatorPlatz asks this when it places a new indicator.
bool edUeberlagert(int16_t t)
{
    static constexpr int16_t kOben[] = {0, 6, 7, 26, 27, 28, 32, 45, 47, 48, 54, 55, 56, 76, 77, 78, 79};
    return std::find(std::begin(kOben), std::end(kOben), t) != std::end(kOben);
}

// "&OK" in the small window applies and closes the dialog; "&Details" shows it on the slot.
void edAbschliessen(EinstellDialog& d, int16_t slot)
{
    // The callers set this to -1 before the small window opens. If it is still -1 afterwards, the
    // indicator is applied and the dialog closed; any other value means that the details are
    // wanted.
    if (EinstellVomPopup == -1) {
        d.Command1_Click(0);
        return;
    }
    EinstellSlot = slot;
    d.Sichtbar = true;
    if (h::Zeigen) h::Zeigen();
}

}  // namespace

// Finds the first inactive slot from 13 to 20 and the first pane from 1 to 9 that no active slot
// uses. With slots 13 and 14 active in panes 1 and 2, the result is slot 15 and pane 3; a type
// drawn over the prices gets pane 0. When everything is taken, slot 20 and pane 9 are used again.
std::pair<int16_t, int16_t> IndikatorPlatz(int16_t w, int16_t typ)
{
    if (w < 1 || w > kChartFensterMax) return {20, 9};
    const auto& plaetze = Indikatoren[static_cast<std::size_t>(w)];
    int16_t s = 20;
    for (int16_t i = 13; i <= 20; ++i)
        if (plaetze[static_cast<std::size_t>(i)].Darstellung == 0) {
            s = i;
            break;
        }
    std::array<bool, 10> belegt{};
    for (std::size_t i = 1; i <= 20; ++i)
        if (plaetze[i].Darstellung != 0 && plaetze[i].Position >= 0 && plaetze[i].Position <= 9)
            belegt[static_cast<std::size_t>(plaetze[i].Position)] = true;
    int16_t p = 9;
    for (int16_t i = 1; i <= 9; ++i)
        if (!belegt[static_cast<std::size_t>(i)]) {
            p = i;
            break;
        }
    return {s, edUeberlagert(typ) ? int16_t(0) : p};
}

// Adds an indicator to the active chart, with the type number given as text. The slot is prepared
// first, then the small window opens, and only after that is the dialog loaded and set to the
// slot. A number out of range ends the call before anything changes.
void indikator_hinzu(EinstellDialog& d, const std::string& tag)
{
    const int16_t w = AktChart[0];
    if (w < 1 || w > kChartFensterMax) return;
    int16_t typ = 0;
    edSchritt([&] { typ = core::CInt(core::Val(tag)); });
    if (typ < 0 || typ >= kIndikatorTypen) return;
    const auto [s, p] = IndikatorPlatz(w, typ);
    // The type's defaults go into the slot first, so that what the small window shows and the
    // user types there is what the chart gets.
    IndikatorSatz& slot = Indikatoren[static_cast<std::size_t>(w)][static_cast<std::size_t>(s)];
    slot.IndTyp = typ;
    const auto vorgabe = VorgabeParameter(typ);
    slot.Param1 = vorgabe[0];
    slot.Param2 = vorgabe[1];
    slot.Param3 = vorgabe[2];
    GewaehltesIndikatorFeld = IndikatorPos[static_cast<std::size_t>(typ)];
    // The slot and the row must be set before the ChartParameter hook runs, because the small
    // window has no other way here to learn which indicator it shows.
    AktIndikator = s;
    EinstellVomPopup = -1;
    if (h::ChartParameter) h::ChartParameter();
    // Set before init so that Combo1Wahl does not stretch the chart under the dialog, and reset
    // only after edAbschliessen because Abbruch reads it as well.
    d.NichtAufziehen = 1;
    if (!d.Geladen) d.Laden();
    d.init();
    d.index["List1"] = static_cast<int16_t>(s - 1);
    SlotWechsel(d);
    // The lock keeps DarstellungWechsel from applying at this point, when position and type are
    // not yet entered. The style still goes into the slot, and edAbschliessen does the apply for
    // all of them.
    d.Combo4Sperre = 1;
    d.index["Combo4"] = 1;
    d.DarstellungWechsel();
    d.index["Combo5"] = p;
    d.Combo7Sperre = 1;
    d.index["Combo7"] = GewaehltesIndikatorFeld;
    IndikatortypWechsel(d);
    edAbschliessen(d, s);
    d.NichtAufziehen = 0;
    EinstellVomPopup = 0;
}

// Opens the settings for an indicator that already exists. Unlike indikator_hinzu it leaves type,
// parameters and style as they are, and it accepts only the indicator slots 13 to 20.
void indikator_einstellen(EinstellDialog& d, int16_t fenster, int16_t slot)
{
    if (fenster < 1 || fenster > kChartFensterMax || slot < 13 || slot > 20) return;
    AktIndikator = slot;
    const int16_t typ = Indikatoren[static_cast<std::size_t>(fenster)][static_cast<std::size_t>(slot)].IndTyp;
    GewaehltesIndikatorFeld = typ >= 0 && typ < kIndikatorTypen ? IndikatorPos[static_cast<std::size_t>(typ)] : int16_t(0);
    // Makes the given window the active one before init, which picks the chart to load from this
    // value.
    AktChart[0] = fenster;
    EinstellVomPopup = -1;
    if (h::ChartParameter) h::ChartParameter();
    if (!d.Geladen) d.Laden();
    d.init();
    d.index["List1"] = static_cast<int16_t>(slot - 1);
    SlotWechsel(d);
    edAbschliessen(d, slot);
    EinstellVomPopup = 0;
}

}  // namespace tix
