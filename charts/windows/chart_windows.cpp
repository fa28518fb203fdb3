/*
 * Holds the state that the chart windows share with their painters, printers and input
 * controllers. The tables of size kFenster are indexed by window number, so a form, its series and
 * its marks are found under the same n; WPChart goes by security instead. Subsystems plug in
 * through the functions in chart_hooks, while a refresh is passed on through the intake's own
 * hook. ResetChartWindows deletes the forms and also resets the neighbouring window modules.
 */
#include "charts/windows/chart_windows.h"
#include "core/makro.h"

#include <QKeyEvent>

#include "charts/chart_record.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/comparison_values.h"
#include "charts/windows/hit_test.h"
#include "charts/windows/quote_list_rows.h"
#include "charts/windows/tool_state.h"
#include "charts/windows/visible_range.h"
#include "charts/windows/window_arrangement.h"
#include "core/main_window_face.h"
#include "core/runtime/cp1252.h"
#include "data/securities/wp_satz.h"
#include "intake/intake_globals.h"

#include <QMdiArea>
#include <QRectF>

namespace tix {

std::array<ChartReihenSatz, kFenster> ChartReihen;
std::array<Chart1*, kFenster> ChartForm{};
std::array<int16_t, kFenster> ChartGeladen{};
std::array<std::string, kFenster> ChartSizePos;
std::array<int16_t, kFenster> ChartNeuPlatziert{};
std::array<int16_t, kFenster> GroesseGeaendert{};
std::array<int16_t, kFenster> DruckMarke{};
std::array<int16_t, kFenster> TitelPixel{};
std::array<int16_t, kFenster> ChartGezeichnet{};
std::array<uint32_t, kFenster> ChartZeichenZeit{};
std::array<int16_t, kFenster> ReihenGeladen{};
std::array<int16_t, kFenster> AchsenMarkenZahl{};
// Starts with one entry, so index 0 is valid before DimensioniereWPChart has run.
std::vector<int16_t> WPChart(1, 0);

int16_t BereichChart = 0;
std::array<int16_t, 2> ChartsFrei{};
int16_t ScrollSperre = 0;
int16_t BauTiefe = 0;
int16_t DruckLaeuft = 0;
int16_t DruckChart = 0;
int16_t DruckZaehler = 0;
std::array<float, 4> ZellRaender{};
float ChartRandOben = 600;
float ChartRandLinks = 540;

int16_t ChartAutoRedraw = -1;
int16_t UpdateBeimSlider = 0;
int16_t LinealBreite = 1;
int16_t DruckHochaufloesend = 0;
float AnordnenBreite = 1.0f;

QAction* m2_105 = nullptr;

namespace {
// Not owned: the reset only forgets the pointer and does not delete the area.
QMdiArea* gesetzterBereich = nullptr;
}

QMdiArea* ChartBereich()
{
    if (gesetzterBereich) return gesetzterBereich;
    return HauptBereich();
}

// Passing null brings ChartBereich back to the main window's area.
void SetzeChartBereich(QMdiArea* bereich) { gesetzterBereich = bereich; }

QAction* DruckMenue()
{
    if (m2_105) return m2_105;
    return HauptAktion("m2_105");
}

namespace chart_hooks {
// Calling an empty std::function throws, so a caller has to test the hook first, as
// TasteWeitergeben does.
std::function<void(int16_t, Chart1&, ChartReihenSatz&, int16_t)> Vollchart;
std::function<void(Chart1&, int16_t)> Pic1paint;
std::function<void(int16_t)> info2_zeichnen;
std::function<void(int16_t)> info2_init;
std::function<void(int16_t)> Fokus;
std::function<void(int16_t)> infobild_laden;
std::function<int32_t(int16_t, int16_t)> palettenfarbe;
std::function<void(Chart1&, int16_t)> ChartTitelDruck;
std::function<QRectF(QPrinter&, const QImage&)> BildSeite;
std::function<void(int16_t)> druck_position;
std::function<int32_t(const std::string&)> FaxInit;
std::function<void(int16_t, int16_t, int16_t, float, float)> chart_maus_ab;
std::function<void(int16_t, int16_t, int16_t, float, float)> cmm;
std::function<void(int16_t, int16_t, int16_t, float, float)> chart_maus_auf;
std::function<void(int16_t, int16_t, int16_t)> Keyhandler;
std::function<void(int16_t)> va_slot_frei;
std::function<void(int16_t)> pf_slot_frei;
std::function<void(int16_t)> TriggerSchliessen;
std::function<void(int16_t, int16_t)> SignalmodusSetzen;
}  // namespace chart_hooks

void chart_auffrischen(int16_t wp, int16_t n)
{
    if (intake_hooks::chart_auffrischen) intake_hooks::chart_auffrischen(wp, n);
}

void alle_charts_auffrischen()
{
    // Every window gets a full build; free ones end at once in the redraw entry.
    for (int16_t n = 1; n <= kChartFensterMax; ++n) {
        ChartSatz& c = ChartFenster[static_cast<std::size_t>(n)];
        // Set before the call, so the refresh already finds it; windows without a security are
        // marked too.
        c.Bauart = 0;
        if (c.WP != 0) chart_auffrischen(c.WP, n);
    }
}

// Empties by assigning a fresh ChartReihenSatz, so a field added to that type is cleared as well
// unless it is saved here like the source list. Numbers outside 0..kChartFensterMax do nothing.
void chart_felder_frei(int16_t n)
{
    // The template window 0 holds no series; it only forgets its last paint.
    if (n == 0) ChartFenster[0].Bauart = 0;
    if (n < 1 || n > kChartFensterMax) return;
    ChartReihenSatz& r = ChartReihen[static_cast<std::size_t>(n)];
    const int16_t zahl = r.VergleichsquellenZahl;
    // Has to be moved out before r is replaced. The count is kept with it, because the vector can
    // be longer than the number of valid sources.
    std::vector<VergleichSatz> quellen = std::move(r.Vergleichsquellen);
    // The source list belongs to the window's settings and outlives its series.
    r = ChartReihenSatz{};
    r.Vergleichsquellen = std::move(quellen);
    r.VergleichsquellenZahl = zahl;
    ChartFenster[static_cast<std::size_t>(n)].Bauart = 0;
}

// Converts to one byte per character, sets the length there and converts back, so the result can
// have more than n bytes. With n = 4, "Börsen" becomes "Börs", which is 5 bytes in UTF-8.
std::string FesterText(const std::string& text, std::size_t n)
{
    // Counted in characters of the stored code page, so an umlaut is one and is never cut.
    std::string r = core::Utf8ToCp1252(text);
    r.resize(n, ' ');
    return core::Cp1252ToUtf8(r);
}

void DimensioniereWPChart()
{
    // One more than the larger count, because security numbers index the table directly: counts of
    // 40 and 35 give the entries 0..40.
    const std::size_t n = static_cast<std::size_t>(std::max<int16_t>(WPAnzahl[1], WPAnzahl[0])) + 1;
    if (WPChart.size() < n) WPChart.resize(n, 0);
}

void ResetChartWindows()
{
    // The forms go first, while the tables and hooks still hold their values; each slot is nulled
    // so that no deleted form can be reached through ChartForm.
    for (Chart1*& f : ChartForm) {
        delete f;
        f = nullptr;
    }
    ChartReihen.fill(ChartReihenSatz{});
    ChartGeladen.fill(0);
    for (auto& s : ChartSizePos) s.clear();
    ChartNeuPlatziert.fill(0);
    GroesseGeaendert.fill(0);
    DruckMarke.fill(0);
    TitelPixel.fill(0);
    ChartGezeichnet.fill(0);
    ChartZeichenZeit.fill(0);
    ReihenGeladen.fill(0);
    AchsenMarkenZahl.fill(0);
    WPChart.assign(1, 0);
    BereichChart = ScrollSperre = BauTiefe = DruckLaeuft = DruckChart = DruckZaehler = 0;
    ChartsFrei.fill(0);
    ZellRaender.fill(0);
    ChartRandOben = 600;
    ChartRandLinks = 540;
    InfofensterArt = 1;
    AnzeigeCharttyp = ChartheaderAusfuehrlich = NeuerChartAnordnen = KeineScroller = 0;
    ChartAutoRedraw = -1;
    UpdateBeimSlider = KurslinealAus = DruckHochaufloesend = OrderModulGeoeffnet = 0;
    LinealBreite = 1;
    AnordnenBreite = 1.0f;
    m2_105 = nullptr;
    gesetzterBereich = nullptr;
    chart_hooks::Vollchart = nullptr;
    chart_hooks::Pic1paint = nullptr;
    chart_hooks::info2_zeichnen = nullptr;
    chart_hooks::info2_init = nullptr;
    chart_hooks::infobild_laden = nullptr;
    chart_hooks::palettenfarbe = nullptr;
    chart_hooks::ChartTitelDruck = nullptr;
    chart_hooks::BildSeite = nullptr;
    chart_hooks::druck_position = nullptr;
    chart_hooks::FaxInit = nullptr;
    chart_hooks::chart_maus_ab = nullptr;
    chart_hooks::cmm = nullptr;
    chart_hooks::chart_maus_auf = nullptr;
    chart_hooks::Keyhandler = nullptr;
    chart_hooks::va_slot_frei = nullptr;
    chart_hooks::pf_slot_frei = nullptr;
    chart_hooks::TriggerSchliessen = nullptr;
    chart_hooks::SignalmodusSetzen = nullptr;
    ResetToolState();
    ResetVisibleRange();
    ResetComparisonValues();
    ResetWindowArrangement();
    ResetQuoteListRows();
    ResetHitTest();
}

// True means that the handler was called, not that it used the key, since the hook returns
// nothing.
bool TasteWeitergeben(const QKeyEvent& e, int16_t fenster)
{
    if (!chart_hooks::Keyhandler) return false;
    const auto m = e.modifiers();
    // The keypad flag goes along because Qt gives a keypad digit the same key value as the digit
    // in the top row.
    const int taste = VirtuelleTaste(e.key(), (m & Qt::KeypadModifier) != 0);
    if (taste < 0) return false;
    // The states add up as bits: Shift with Ctrl gives 1 + 2 = 3.
    const int16_t shift = static_cast<int16_t>((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
                                               (m & Qt::AltModifier ? 4 : 0) | (m & Qt::GroupSwitchModifier ? 8 : 0));
    chart_hooks::Keyhandler(shift, fenster, static_cast<int16_t>(taste));
    return true;
}

}  // namespace tix
