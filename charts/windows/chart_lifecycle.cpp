/*
 * Runs the life of a chart window from opening to closing, on slots numbered from 1 to
 * kChartFensterMax. A slot is free while its ChartWP entry is 0; opening fills the slot's record
 * and indicator places first and creates and shows the window afterwards. WPChart is the way back
 * from a security to one window that shows it, so opening and closing must keep it in step with
 * ChartWP. Closing empties the record and the tables but leaves the form object in ChartForm,
 * where the next chart of the slot finds it. The rest changes what a window shows (merge factor,
 * jump to a date) or helps with focus, mouse position and time texts.
 */
#include "charts/windows/chart_lifecycle.h"

#include "alarms/alarm_list.h"
#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_settings_files.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/hit_test.h"
#include "charts/windows/tool_state.h"
#include "charts/windows/visible_range.h"
#include "core/boxes.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_trim.h"
#include "core/start_files.h"
#include "core/text_helpers.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/quotes/stockfolders/stock_folder.h"
#include "data/quotes/tick_search.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "core/main_window_face.h"
#include "realtime/tick_intake.h"

#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <cmath>

namespace tix {

// Element 1 is the record number that lade_ordnerchart reads from the open stock folder.
std::array<int32_t, 2> AktienAuswahl{};
int32_t AktienBalken = 500;
int32_t AktienListePos = 0;
std::vector<std::string> AktienListe(1);
int32_t AktienListeZahl = 0;
// May be empty, so it is tested before the call. It runs before AktienAuswahl[1] is read, so a
// choice made in it counts for the same load.
std::function<void()> Aktienwahl;

namespace {

// The at() throws on a slot outside the table; a negative n turns into a huge index and throws as
// well.
ChartSatz& rec(int16_t n) { return ChartFenster.at(static_cast<std::size_t>(n)); }

const WPSatz& wpSatz(int16_t wp) { return WPTabelle.at(static_cast<std::size_t>(wp)); }

}  // namespace

// Creates the form on first use and returns the same object from then on. f is a reference into
// ChartForm, so the assignment already stores the form and the loop can find it there.
Chart1& ChartFormVon(int16_t n)
{
    Chart1*& f = ChartForm.at(static_cast<std::size_t>(n));
    if (!f) {
        f = new Chart1();
        // The form finds its number in the table it was stored in.
        for (int16_t i = 1; i <= kChartFensterMax; ++i)
            if (ChartForm[static_cast<std::size_t>(i)] == f) {
                f->gf_c = i;
                break;
            }
    }
    return *f;
}

std::string SetdateiBasis(int16_t wp) { return PfadTeil(OrdnerVonWP(wp), 1, 0); }

// Takes the lowest free slot. intervall0 counts from 0 and the tables from 1, so 0 becomes
// interval 1. With NeuerChartAnordnen set, the chart is defined here but not shown.
void oeffne_chart(int16_t wp, int16_t intervall0, int16_t verdichtung)
{
    int16_t i = 0;
    for (int16_t k = 1; k <= kChartFensterMax; ++k)
        if (ChartWP[static_cast<std::size_t>(k)] == 0) {
            i = k;
            break;
        }
    if (i == 0) {
        HinweisZeit("Die maximale Anzahl von" + core::Str(int16_t(kChartFensterMax)) + " Charts ist erreicht !", 5000);
        return;
    }
    // A variable of its own, because DefChart takes the interval by reference and may correct it.
    int16_t intervall = static_cast<int16_t>(intervall0 + 1);
    DefChart(wp, i, intervall);
    // Set after DefChart, so that the caller's merge factor replaces whatever the defaults or a
    // settings file left; 0 means keep that.
    if (verdichtung != 0) rec(i).Verdichtung = verdichtung;
    if (NeuerChartAnordnen == 0) zeige_chart(i);
}

namespace {

// The last fallback of DefChart, used when no settings file exists. A chart of kind Extern gets by
// with place 1 alone; the others start with place 1 in style 2 and, for three values of WPArt, a
// second pane.
void grundeinstellung(int16_t n, int16_t art)
{
    auto& plaetze = Indikatoren.at(static_cast<std::size_t>(n));
    for (int k = 1; k <= 20; ++k) {
        plaetze[static_cast<std::size_t>(k)].Position = 0;
        plaetze[static_cast<std::size_t>(k)].Dicke = 1;
    }
    if (art == wpart::Extern) {
        plaetze[1].Darstellung = 1;
        return;
    }
    plaetze[1].Darstellung = 2;
    for (int k = 2; k <= 7; ++k) plaetze[static_cast<std::size_t>(k)].Darstellung = 0;
    ChartSatz& c = rec(n);
    if (c.WPArt == 1 || c.WPArt == 3 || c.WPArt == 6) {
        // Agrees with the count of zaehle_fenster: place 1 at position 0 and place 4 at position 1
        // are two panes, which is stored as 1.
        c.Unterfenster = 1;
        plaetze[4].Darstellung = 3;
        plaetze[4].Position = 1;
        plaetze[4].Dicke = 1;
    }
    for (int k = 11; k <= 20; ++k) plaetze[static_cast<std::size_t>(k)].Darstellung = 0;
}

}  // namespace

// Fills the record of slot n with defaults, then reads the settings over it, and only at the end
// enters the slot in ChartWP and WPChart. An interval of 0 or less is logged and becomes 1, also
// in the caller's variable.
void DefChart(int16_t wp, int16_t n, int16_t& intervall)
{
    if (intervall <= 0) {
        intervall = 1;
        Padd2("F:Def.Chart #0");
    }
    ChartSatz& c = rec(n);
    const WPSatz& w = wpSatz(wp);
    c.NeuaufbauAnforderung = -1;
    c.WP = wp;
    c.WPArt = w.Boersenplatz;
    c.Aktienordner = OrdnerVonWP(wp);
    c.Intervall = intervall;
    c.IntervallMinuten = core::CInt(IntervallTabelle.at(static_cast<std::size_t>(intervall)).at(static_cast<std::size_t>(wp)).IntervallMinuten);
    c.Vorlauf = 0;
    c.Kurzname = FesterText(w.Ticker, 8);
    c.Name = FesterText(w.Ticker, 24);
    c.Handskalierung = 0;
    c.SkalaVon = c.SkalaBis = 0;
    c.Randreserve = 5;
    c.Nummer = n;
    c.AnzeigeVon = c.AnzeigeBis = 0;
    c.Bauart = 0;
    c.Infofenster = -1;
    c.Unterfenster = 0;
    int16_t bereich = 1;
    if (w.Art == wpart::Extern) {
        // This sets the visible bars and the right margin itself and replaces Aktienordner by the
        // path of the open folder, so it has to come after the general defaults above.
        lade_ordnerchart(n, wp, intervall, 1);
        bereich = 0;
    } else {
        c.SichtBalken = c.SichtBalkenVorgabe = 100;
        c.FreiRechts = c.FreiRechtsVorgabe = 15;
    }
    // The settings are looked for in three steps: the file of this security's folder and interval,
    // whose ending is .SE plus the interval number, then DEFAULT.SET, then the built-in values.
    // DateiDa answers -1 when the file is there.
    std::string eigene = SetdateiBasis(wp);
    eigene.append(".SE").append(IStr(intervall));
    if (DateiDa(eigene) == -1) {
        std::string zeile = "Lade";
        zeile.append(eigene);
        Padd2(zeile);
        lies_setdatei(eigene, n, bereich);
    } else if (DateiDa("DEFAULT.SET") == -1) {
        Padd2("LadeDEFAULT.SET");
        lies_setdatei("DEFAULT.SET", n, bereich);
    } else {
        Padd2("Lade Grundeinstellung");
        grundeinstellung(n, w.Art);
    }
    // From here on oeffne_chart sees the slot as taken. WPChart holds one window per security, so
    // with several windows the one defined last is entered.
    ChartWP[static_cast<std::size_t>(n)] = c.WP;
    DimensioniereWPChart();
    if (static_cast<std::size_t>(c.WP) < WPChart.size()) WPChart[static_cast<std::size_t>(c.WP)] = n;
}

// Binds slot n to a record of the open stock folder. If no folder is open it tries to open one,
// and when that fails it returns before the record is touched. mitAuswahl 1 lets the user's choice
// run first.
void lade_ordnerchart(int16_t n, int16_t wp, int16_t intervall, int16_t mitAuswahl)
{
    core::Step("lade_ordnerchart ", [&] {
        if (Aktien2Datei == 0) {
            std::string leer;
            Aktienordner_oeffnen(leer);
            SetzeAktienordnerMenue(AktienordnerPfad);
            if (Aktien2Datei == 0) return;
        }
        if (mitAuswahl == 1 && Aktienwahl) Aktienwahl();
        const Aktien2Satz satz = lies_aktien2satz(AktienAuswahl[1]);
        ChartSatz& c = rec(n);
        const std::string ordner = OrdnerVonWP(wp);
        const int letzte = ordner.empty() ? 0 : static_cast<int>(core::Val(ordner.substr(ordner.size() - 1)));
        // Three neighbouring places belong to each final digit of the folder, one for each of the
        // intervals 1 to 3. A folder ending in 2 with interval 1 gives 2 * 3 - 3 + 1 = 4.
        c.OrdnerWPIndex = static_cast<float>(letzte * 3 - 3 + intervall);
        const auto index = static_cast<std::size_t>(core::CLng(c.OrdnerWPIndex));
        if (OrdnerWertpapiere.size() <= index) OrdnerWertpapiere.resize(index + 1);
        OrdnerWertpapiere[index] = satz;
        c.OrdnerKennummer = satz.Kennummer;
        c.OrdnerWPSatz = static_cast<float>(AktienAuswahl[1]);
        c.Aktienordner = AktienordnerPfad;
        c.FreiRechts = c.FreiRechtsVorgabe = 20;
        c.SichtBalken = c.SichtBalkenVorgabe = AktienBalken;
        IntervallSatz& iv = RingZustand(intervall, wp);
        // Capacity and pointer both get the folder's number of days, so the ring counts as full
        // with its pointer on the last place.
        iv.Kapazitaet = OrdnerKopf.Tage;
        iv.Zeiger = OrdnerKopf.Tage;
    });
}

// Makes the chart's own folder the open one before its data is loaded again. p is a copy, because
// opening another folder changes AktienordnerPfad and the old path is needed for the way back.
void pruefe_chartordner(int16_t n)
{
    const std::string p = AktienordnerPfad;
    ChartSatz& c = rec(n);
    if (c.Aktienordner != p || p.empty()) {
        AktienordnerName = c.Aktienordner;
        std::string pfad = c.Aktienordner;
        Aktienordner_oeffnen(pfad);
        // An empty path after the call means the folder could not be opened; the name and the
        // folder from before are then restored.
        if (AktienordnerPfad.empty()) {
            AktienordnerName = p;
            std::string alt = p;
            Aktienordner_oeffnen(alt);
        }
        SetzeAktienordnerMenue(AktienordnerPfad);
    }
    lade_ordnerchart(n, c.WP, c.Intervall, 1);
}

void zeige_chart(int16_t n)
{
    core::Step("zeige_chart ", [&] {
        Chart1& f = ChartFormVon(n);
        f.laden();
        f.SetWindowState(rec(n).Fensterzustand);
        // Shown in its state, the window is laid out and built as after any resize: a chart the
        // setup brings back has no other road to its first build while no quote comes.
        f.Form_Resize();
    });
}

// Shows the charts of a restored setup. The placement request is written before zeige_chart
// because the load applies it and then clears it.
void zeige_alle_charts()
{
    if (ChartZOrderZahl != 0) {
        // Runs from the last place down to place 1, so the window in place 1 is shown last.
        // Entries outside the slot range are passed over.
        for (int k = kChartFensterMax; k >= 1; --k) {
            const int32_t n = ChartZOrder[static_cast<std::size_t>(k)];
            if (n < 1 || n > kChartFensterMax) continue;
            ChartSizePos[static_cast<std::size_t>(n)] = "SIZEPOS";
            zeige_chart(static_cast<int16_t>(n));
        }
        return;
    }
    for (int16_t n = 1; n <= kChartFensterMax; ++n) {
        if (ChartWP[static_cast<std::size_t>(n)] == 0) continue;
        ChartSizePos[static_cast<std::size_t>(n)] = "SIZEPOS";
        zeige_chart(n);
    }
}

void setze_aktchart(int16_t n)
{
    AktChart[0] = n;
    Zeichenchart = n;
}

// The range test must stand before the ChartGeladen lookup, which is not checked. A slot without a
// form is caught by the null test of fenster_nach_vorne.
void chart_nach_vorne(int16_t n)
{
    if (n < 1 || n > kChartFensterMax || ChartGeladen[static_cast<std::size_t>(n)] == 0) return;
    fenster_nach_vorne(ChartForm[static_cast<std::size_t>(n)]);
}

// Leaves hidden windows hidden and restores minimised ones. Charts go through their sub-window in
// the MDI area, other windows are raised directly.
void fenster_nach_vorne(QWidget* form)
{
    core::Step("fenster_nach_vorne ", [&] {
        if (!form) return;
        auto* chart = dynamic_cast<Chart1*>(form);
        if (chart) {
            if (!chart->Sichtbar()) return;
            // Only state 1, minimised, is changed; a maximised chart stays maximised.
            if (chart->WindowState() == 1) chart->SetWindowState(0);
            // The focus alone brings a window to the front of the chart area only while the main
            // window is the active one; a key from another window needs the area to activate it.
            if (QMdiSubWindow* r = chart->rahmen()) {
                if (r->mdiArea()) r->mdiArea()->setActiveSubWindow(r);
                r->setFocus();
            }
            chart->setFocus();
            return;
        }
        if (!form->isVisible()) return;
        if (form->isMinimized()) form->showNormal();
        form->raise();
        form->setFocus();
    });
}

// Releases everything the slot holds, in an order that matters: the alarms need the security and
// name still in the record, and the tables are re-pointed only after that. listenNeu other than 0
// also rebuilds the user windows that are open.
void chart_entladen(int16_t n, int16_t listenNeu)
{
    core::Step("chart_entladen ", [&] {
        ChartSatz& c = rec(n);
        const auto i = static_cast<std::size_t>(n);
        // An empty slot has nothing to release, so a second call for the same slot does no harm.
        if (c.WP == 0) {
            ChartGeladen[i] = 0;
            return;
        }
        if (AuswahlChart == n) AuswahlChart = 0;
        // The lowest other window with the same security, or 0. It has to be found while c.WP is
        // still filled.
        int16_t andere = 0;
        for (int16_t m = 1; m <= kChartFensterMax && andere == 0; ++m)
            if (m != n && rec(m).WP == c.WP) andere = m;
        // The line alarms of this window leave the alarm list; with another window of the
        // security the ones kept for it (";") stay.
        if (LinienalarmOffen != 0)
            core::Step("AlarmListeEntfernen ", [&] { AlarmListeEntfernen(IStr(n) + " " + core::RTrim(c.Name), "*", andere); });
        // Clear the record.
        c.WP = 0;
        c.WPArt = 0;
        c.Kurzname = std::string(8, ' ');
        c.Name = std::string(24, ' ');
        c.HSystemAktiv = 0;
        c.HSDatei.clear();
        c.Kuerzel.clear();
        c.SystemText.clear();
        if (c.OrdnerWPIndex > 0) {
            const auto index = static_cast<std::size_t>(core::CLng(c.OrdnerWPIndex));
            if (index < OrdnerWertpapiere.size()) {
                Aktien2Satz& frei = OrdnerWertpapiere[index];
                // The name and the raw bytes get the same 30 characters, a zero byte and 29
                // blanks, so both forms of the record agree that the place is free.
                frei.Name = std::string(1, '\0') + std::string(29, ' ');
                frei.roh[0] = 0;
                std::fill(frei.roh.begin() + 1, frei.roh.begin() + 30, static_cast<uint8_t>(' '));
            }
        }
        c.OrdnerWPIndex = 0;
        c.OrdnerKennummer.clear();
        c.Aktienordner.clear();
        // Re-point the security's chart to another window that shows it.
        const int16_t s = ChartWP[i];
        if (static_cast<std::size_t>(s) < WPChart.size()) WPChart[static_cast<std::size_t>(s)] = 0;
        // Cleared before the search, or the loop could find the closing window itself. If windows
        // 2 and 5 show security 7 and 2 closes, WPChart[7] becomes 5; with no other window it
        // stays 0.
        ChartWP[i] = 0;
        for (int16_t m = 1; m <= kChartFensterMax; ++m)
            if (ChartWP[static_cast<std::size_t>(m)] == s && static_cast<std::size_t>(s) < WPChart.size()) {
                WPChart[static_cast<std::size_t>(s)] = m;
                break;
            }
        if (listenNeu != 0 && userfenster_neu) {
            if (KursfensterZu == 0) userfenster_neu(0, 1);
            if (UserfensterZu == 0) userfenster_neu(1, 1);
        }
        chart_felder_frei(n);
        core::Step("AlarmlisteZu ", [] { AlarmlisteZu(); });
        if (chart_hooks::va_slot_frei) core::Step("va_slot_frei ", [n] { chart_hooks::va_slot_frei(n); });
        auto& plaetze = Indikatoren.at(i);
        // In these places a nonzero extra value is the number of a slot held elsewhere. It is
        // handed back and then set to 0, so it cannot be released twice.
        for (int k = 12; k <= 20; ++k) {
            float& prognose = plaetze[static_cast<std::size_t>(k)].Zusatzwerte[kPrognoseSlotElement];
            if (prognose == 0) continue;
            if (chart_hooks::pf_slot_frei) {
                const int16_t slot = core::CInt(prognose);
                core::Step("pf_slot_frei ", [slot] { chart_hooks::pf_slot_frei(slot); });
            }
            prognose = 0;
        }
        // The trigger pads that trade through this window go with it.
        if (chart_hooks::TriggerSchliessen) chart_hooks::TriggerSchliessen(n);
        ChartGeladen[i] = 0;
    });
}

// Counts the different positions of the shown indicators, less one for the main pane, with one bit
// per position. Positions 0, 0, 1 and 3 give 2; no shown indicator gives -1. The limit of 30 keeps
// the shift inside the 32 bits.
void zaehle_fenster(int16_t n)
{
    int16_t zahl = -1;
    uint32_t menge = 0;
    for (int k = 1; k <= 20; ++k) {
        const IndikatorSatz& s = Indikatoren.at(static_cast<std::size_t>(n))[static_cast<std::size_t>(k)];
        if (s.Darstellung <= 0 || s.Position < 0 || s.Position > 30) continue;
        const uint32_t neu = menge | (1u << s.Position);
        if (neu != menge) ++zahl;
        menge = neu;
    }
    rec(n).Unterfenster = zahl;
}

// Keeps the visible stretch about the same when the merge factor changes: 100 bars at factor 2
// become 50 at factor 4. If the old or new factor is not above 0 there is no ratio, and the bar
// count stays.
void setze_verdichtung(int16_t n, int16_t wert)
{
    ChartSatz& c = rec(n);
    const int16_t alt = c.Verdichtung;
    c.Verdichtung = wert;
    if (wert > 0 && alt > 0) {
        const float verhaeltnis = static_cast<float>(wert) / static_cast<float>(alt);
        c.SichtBalken = core::CLng(static_cast<float>(c.SichtBalken) / verhaeltnis);
    }
    verdichtung_begrenzen(n);
}

// A merged chart cannot show more bars than the tick ring yields. With a capacity of 10000 ticks
// and factor 50 there are 200 bars, so 250 visible ones are cut to 199.
void verdichtung_begrenzen(int16_t n)
{
    ChartSatz& c = rec(n);
    if (c.Verdichtung < 1 || c.WP == 0) return;
    const float kap = static_cast<float>(wpSatz(c.WP).TickKapazitaet) / static_cast<float>(c.Verdichtung);
    if (kap < static_cast<float>(c.SichtBalken + c.FreiRechts)) c.SichtBalken = core::CLng(kap - 1);
}

// Moves the view to the date in BereichDatum by setting only SichtBalken and FreiRechts. A merged
// chart is measured in ticks, an interval chart in bars. A date that is not in the past, an empty
// slot or a bar not found ends in the message at the bottom.
void chart_auf_datum(int16_t n)
{
    ChartSatz& c = rec(n);
    reset_zoomfelder(n);
    enum class Art { Tage, Minuten, Ticks } art;
    int32_t menge = 0;
    const float z = BereichZeitraum;
    // The size of the value selects the unit: 1 or more is days, at most 20; a fraction is
    // minutes; 0 or less is a number of ticks, at least 10, so -50 means 50 ticks.
    if (z >= 1) {
        art = Art::Tage;
        menge = std::min<int32_t>(20, core::CLng(std::max(1.0f, z)));
    } else if (z > 0) {
        // The decimals are hundredths of a unit of 60 minutes: 0.01 gives 60 minutes and 0.005
        // gives 30.
        art = Art::Minuten;
        menge = core::CLng(z * 6000.0);
    } else {
        art = Art::Ticks;
        menge = core::CLng(std::max(10.0f, -z));
    }
    const double d = BereichDatum.size() == 6 ? TTMMJJzuDatum(BereichDatum) : TextZuDatumZeit(BereichDatum);
    const double jetzt = core::clock::Now();
    if (d < jetzt && c.WP != 0) {
        // A span in ticks can only be measured on a merged chart, so an interval chart is switched
        // to factor 1.
        if (art == Art::Ticks && c.Verdichtung <= 0) c.Verdichtung = 1;
        if (c.Verdichtung < 0) return;
        if (c.Verdichtung > 0) {
            const WPSatz& w = wpSatz(c.WP);
            int32_t a = 0, e = 0;
            TickSatz t;
            suche_tick(c.WP, d, 2, a, t);
            if (art == Art::Tage) suche_tick(c.WP, d + menge, 1, e, t);
            else if (art == Art::Minuten) suche_tick(c.WP, d + menge / 1440.0, 1, e, t);
            else {
                // The end counts the first tick too and wraps in the ring: start 990, 20 ticks and
                // capacity 1000 give 1009, which is place 9.
                e = a + menge - 1;
                if (e > w.TickKapazitaet) e -= w.TickKapazitaet;
            }
            // No tick at the end of the span: the search is repeated for the present time.
            if (e == 0) suche_tick(c.WP, jetzt, 1, e, t);
            if (a == 0 || e == 0) return;
            const int32_t p = w.TickZeiger;
            const int32_t cap = w.TickKapazitaet;
            // Distances back from the newest tick, with one ring length added when the place lies
            // behind the pointer. With pointer 100, capacity 1000, start 900 and end 950, and no
            // lead or offset, they are 200 and 150; at factor 10 that is 20 visible bars and a
            // right margin of -15.
            const int32_t zurueck = p + c.Vorlauf + BereichOffset - a + (a > p ? cap : 0);
            const int32_t vor = p - e + (e > p ? cap : 0);
            c.SichtBalken = core::CLng(static_cast<double>(zurueck) / c.Verdichtung);
            c.FreiRechts = core::CLng(static_cast<double>(-vor) / c.Verdichtung);
            c.Bauart = 0;
            chart_auffrischen(c.WP, n);
            return;
        }
        // SucheBar also reports through SuchLage, which must be read before the second search
        // below overwrites it.
        int32_t s = SucheBar(d, c.Intervall, c.WP);
        bool gefunden = SuchLage == -1 && s >= 1;
        const IntervallSatz& iv = RingZustand(c.Intervall, c.WP);
        if (SuchLage == 1) {
            s = iv.Zeiger;
            gefunden = true;
        }
        if (gefunden) {
            const int32_t e = SucheBar(jetzt, c.Intervall, c.WP);
            c.SichtBalken = e - s + (s >= e ? iv.Kapazitaet : 0);
            const int32_t spanne = art == Art::Tage ? menge * iv.BarsJeTag
                                                    : core::CLng(static_cast<double>(menge) / std::max<int16_t>(1, c.IntervallMinuten));
            // SichtBalken reaches from the start to the present, so a negative margin cuts off
            // what follows the span: 60 bars wanted and 200 back give -140.
            c.FreiRechts = std::min<int32_t>(10000, spanne) - c.SichtBalken;
            c.Bauart = 0;
            chart_auffrischen(c.WP, n);
            return;
        }
    }
    Hinweis("W" + core::Str(n) + " Falscher Tag !!", 0);
}

// Answers -1 or 0. A loaded chart counts even while it is hidden; for other windows visibility
// decides, and null gives 0.
int16_t fenster_geladen(const QWidget* form)
{
    for (Chart1* f : ChartForm)
        if (f && f == form && f->geladen()) return -1;
    return form && form->isVisible() ? int16_t(-1) : int16_t(0);
}

// Removes zero bytes at both ends and keeps those inside. The first loop stops at the last
// character, so a text of zeros alone is emptied by the second loop.
std::string ohne_nullen(const std::string& text)
{
    std::size_t a = 0;
    while (a + 1 < text.size() && text[a] == '\0') ++a;
    std::string r = text.substr(a);
    while (!r.empty() && r.back() == '\0') r.pop_back();
    return r;
}

void maus_auf_form(const QWidget* form)
{
    if (!form) return;
    // Only the size is taken from here, since the position of a child widget is relative to its
    // parent; the screen position comes from mapToGlobal.
    const QRect g = form->frameGeometry();
    const QPoint oben = form->mapToGlobal(QPoint(0, 0));
    QCursor::setPos(oben.x() + g.width() / 2, oben.y() + g.height() / 2);
}

void maus_auf_form2(const QWidget* form)
{
    if (!form) return;
    QCursor::setPos(form->mapToGlobal(QPoint(2, 2)));
}

// Turns a time text into hours: "1:30" gives 1.5 and "1:30:36" gives 1.51. Without a colon the
// number is taken as hours already.
float zeit_in_stunden(const std::string& text)
{
    if (text.find(':') == std::string::npos) return static_cast<float>(core::Val(text));
    std::vector<std::string> teile;
    std::size_t a = 0;
    while (teile.size() < 10) {
        const std::size_t b = text.find(':', a);
        teile.push_back(text.substr(a, b == std::string::npos ? std::string::npos : b - a));
        if (b == std::string::npos) break;
        a = b + 1;
    }
    if (teile.size() == 2) return static_cast<float>(core::Val(teile[0]) + core::Val(teile[1]) / 60.0);
    if (teile.size() >= 3)
        return static_cast<float>(core::Val(teile[0]) + core::Val(teile[1]) / 60.0 + core::Val(teile[2]) / 3600.0);
    return static_cast<float>(core::Val(teile[0]));
}

// Releases the slot's data first and unloads the window after that. The range test stands inside
// the step, so a wrong number is reported with the same text as other errors.
void CloseChart(int16_t n, int16_t listen)
{
    core::StepWith([n](const core::RuntimeError& e) { return "F:Close Chart" + std::string(e.what()) + core::Str(n); },
                   [&] {
                       if (n < 1 || n > kChartFensterMax) core::raiseError(9);
                       chart_entladen(n, listen);
                       if (Chart1* f = ChartForm[static_cast<std::size_t>(n)]) f->entladen();
                   });
}

void SetzeChartPos(Chart1& form, int16_t n)
{
    // The stored placement belongs to the normal state, so a minimised or maximised window is left
    // alone.
    if (form.WindowState() != 0) return;
    const ChartSatz& c = rec(n);
    form.Move(c.FensterLinks, c.FensterOben, c.FensterBreite, c.FensterHoehe);
}

}  // namespace tix
