/*
 * Holds the rules behind the two quote lists and the small dialogs, working on shared global
 * tables rather than on controls. A click in a list becomes an info panel or an opened or closed
 * chart, and a saved or hand-made order becomes the row tables the lists read. The rows,
 * securities, windows and chart sets count from 1, and 0 stands for none. Calls out to charts,
 * files and windows go through the function slots in listen_aktionen and through hooks such as
 * userfenster_neu, which are tested before use, so an unset one simply drops that step.
 * ResetListLogic empties the slots again.
 */
#include "mainwindow/lists/list_logic.h"

#include "charts/chart_record.h"
#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/form_placement.h"
#include "core/print_start_files.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "core/runtime/text_file.h"
#include "core/settings_globals.h"
#include "core/text_helpers.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "mainwindow/main_form_logic.h"
#include "mainwindow/main_timers.h"

#include <algorithm>
#include <map>

namespace tix {

// Security number of the latest click in column 4 or beyond. It is set before ZeigeWPInfo runs,
// since that slot takes no argument.
int16_t InfoWP = 0;
int16_t WPInfoOffen = 0;

namespace listen_aktionen {
std::function<void(int16_t, int16_t)> oeffne_chart;
std::function<void(int16_t)> CloseChart;
std::function<void(int16_t)> charts_anordnen;
std::function<void()> ZeigeWPInfo;
std::function<void(const std::string&, int16_t)> lies_setdatei;
// Takes the file name, the chart window and the set name. Its result decides whether
// ChartsetSpeichern adopts the name.
std::function<bool(const std::string&, int16_t, const std::string&)> schreib_setdatei;
std::function<void(int16_t)> chart_auffrischen;
std::function<void(int16_t)> InfoBildNeu;
std::function<bool(int16_t)> ChartGeladen;
}  // namespace listen_aktionen

namespace {

// Reads a table entry by value. A negative or too large index gives 0, an empty string or a
// default record, so callers may pass row numbers that a table does not reach.
template <typename V>
auto llEintrag(const V& v, int i) -> typename V::value_type
{
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : typename V::value_type{};
}

std::string llGross(const std::string& s) { return core::Cp1252Upper(s); }

}  // namespace

// ---- quote list window

int16_t KopfSortSchluessel(const std::string& name)
{
    static const std::map<std::string, int16_t> tabelle = {
        {"Ordner", 1},   {"Ticker", 2},   {"Name", 3},      {"Ticker2", 4},  {"_", 5},         {"Nr", 6},
        {"+-%", 7},      {"+-", 8},       {"=Vol", 9},      {"GVol", 10},    {"Bid", 11},      {"BidVol", 12},
        {"Ask", 13},     {"AskVol", 14},  {"Last", 15},     {"Ticks", 16},   {"Tenfore", 17},  {"Alias", 18},
        {"UpDown", 19},  {"+-Summe", 20}, {"SatQuote", 21}, {"Ombrix", 22},  {"Lorbane", 22},  {"KZRW", 22},
        {"Open", 23},    {"High", 24},    {"Low", 25},      {"MFlags", 26},  {"DPtr", 36},     {"Zonen", 37},
        {"Zeit", 38},    {"BTrans", 39},  {"-", 40}};
    const auto it = tabelle.find(name);
    if (it != tabelle.end()) return it->second;
    // MFlag1 to MFlag9 continue after MFlags: "MFlag1" gives 27 and "MFlag9" gives 35, right below
    // DPtr with 36. "MFlags" has six characters too, but the table has already answered it with
    // 26.
    if (name.size() == 6 && name.compare(0, 5, "MFlag") == 0 && name[5] >= '1' && name[5] <= '9')
        return static_cast<int16_t>(26 + (name[5] - '0'));
    return -1;
}

// Searches from the top visible row down to bis, then wraps to the rows above it, and last looks
// into the securities themselves. The caller must pass suchtext in upper case, because only the
// searched texts are converted here. With oben 5 and bis 8 the rows are tried in the order 5, 6,
// 7, 8, 1, 2, 3, 4.
int16_t SucheZeile(const std::string& suchtext, const std::vector<std::string>& zeilentexte, int32_t oben,
                   int16_t bis, const std::vector<int16_t>& zeileVonWP)
{
    const auto passt = [&](int i) { return llGross(llEintrag(zeilentexte, i)).find(suchtext) != std::string::npos; };
    const int start = std::max<int32_t>(1, oben);
    for (int i = start; i <= bis; ++i)
        if (passt(i)) return static_cast<int16_t>(i);
    for (int i = 1; i < start && i <= bis; ++i)
        if (passt(i)) return static_cast<int16_t>(i);
    for (int s = 1; s <= bis; ++s) {
        const WPSatz w = llEintrag(WPTabelle, s);
        const bool treffer = llGross(w.Ticker).find(suchtext) != std::string::npos ||
                             llGross(w.Bezeichnung).find(suchtext) != std::string::npos ||
                             w.BisTicker.find(suchtext) != std::string::npos ||
                             llGross(llEintrag(WPOrdner, s)).find(suchtext) != std::string::npos;
        // A security that is not a row of this list counts as not found.
        if (treffer) return llEintrag(zeileVonWP, s);
    }
    return 0;
}

// Blinking is pointless only when both colours equal the background; one differing colour is
// enough.
bool BlinkSichtbar(int32_t hintergrund, int32_t farbePlus, int32_t farbeMinus)
{
    return !(hintergrund == farbePlus && hintergrund == farbeMinus);
}

// One pass over the grid rows that carry a time mark. Marks younger than 2000 ticks keep the row
// coloured, older ones restore the background and are cleared. The result is false only when the
// colours make blinking invisible; a modus of 2 or more returns true without touching the grid.
bool BlinkRunde(BlinkGitter& gitter, uint32_t jetzt, int32_t hintergrund, int32_t farbePlus, int32_t farbeMinus,
                int16_t modus)
{
    if (modus >= 2) return true;
    if (!BlinkSichtbar(hintergrund, farbePlus, farbeMinus)) return false;
    // A modus other than 0 colours at most columns 1 to 3, otherwise the whole row is coloured.
    const int letzte = modus != 0 ? std::min(3, gitter.Spalten() - 1) : gitter.Spalten() - 1;
    bool aus = false;
    for (int g = 1; g < gitter.Zeilen(); ++g) {
        const int32_t w = gitter.Zeilenwert(g);
        if (w == 0) continue;
        // Redrawing is switched off at the first marked row only, so a pass without marks causes
        // no repaint. The matching switch-on below depends on the same flag.
        if (!aus) {
            gitter.Neuzeichnen(false);
            aus = true;
        }
        // The unsigned subtraction survives a wrap of the tick counter: a mark stored as -256 and
        // a time of 500 give an age of 756, so the row still blinks.
        if (jetzt - static_cast<uint32_t>(w) >= 2000u) {
            // Only a grid row that shows no list row keeps its word. The interval columns are
            // empty for a security without charts, so column 1 alone cannot tell.
            bool leer = true;
            for (int c = 1; c < gitter.Spalten() && leer; ++c) leer = gitter.Zelle(g, c).empty();
            if (!leer) {
                gitter.Hintergrund(g, 1, letzte, hintergrund);
                gitter.SetzeZelle(g, 0, " ");
                gitter.SetzeZeilenwert(g, 0);
            }
        } else {
            // Column 0 carries the direction: "-" selects the minus colour, anything else the plus
            // colour. It must therefore stay in place until the mark expires.
            gitter.Hintergrund(g, 1, letzte, gitter.Zelle(g, 0) == "-" ? farbeMinus : farbePlus);
        }
    }
    if (aus) gitter.Neuzeichnen(true);
    return true;
}

// Returns the lowest window showing this security in this interval, or 0. Windows without a chart
// have WP 0, so s = 0 must not match.
int16_t ChartFensterMit(int16_t s, int16_t intervall)
{
    for (int16_t n = 1; n <= kChartFensterMax; ++n) {
        const ChartSatz& c = ChartFenster[static_cast<size_t>(n)];
        if (s != 0 && c.WP == s && c.Intervall == intervall) return n;
    }
    return 0;
}

// Columns 1 to 3 toggle the chart of that interval, columns from 4 on open the info panel. False
// means that the click hit no security or no usable column.
bool ListenKlick(int16_t istUser, int16_t c, int16_t r)
{
    const int16_t s = llEintrag(istUser ? UserZeilenWP : SortReihenfolge, r);
    if (s == 0 || c <= 0) return false;
    if (c >= 4) {
        InfoWP = s;
        if (listen_aktionen::ZeigeWPInfo) core::Quiet(listen_aktionen::ZeigeWPInfo);
        return true;
    }
    const int16_t n = ChartFensterMit(s, c);
    if (n != 0) {
        if (listen_aktionen::CloseChart) core::Quiet([&] { listen_aktionen::CloseChart(n); });
    } else {
        // The slot gets the column less one, while the search above compares the window's
        // Intervall with the column itself.
        if (listen_aktionen::oeffne_chart) core::Quiet([&] { listen_aktionen::oeffne_chart(s, static_cast<int16_t>(c - 1)); });
        if (NeuerChartAnordnen && listen_aktionen::charts_anordnen)
            core::Quiet([] { listen_aktionen::charts_anordnen(0); });
    }
    // The other list shows the same chart state in its interval columns.
    if (userfenster_neu) {
        // Only the list that was not clicked is refreshed here, and only while its window is open.
        if (istUser == 0 && UserfensterZu == 0) core::Quiet([] { userfenster_neu(1, 1); });
        if (istUser != 0 && KursfensterZu == 0) core::Quiet([] { userfenster_neu(0, 1); });
    }
    return true;
}

// ---- sort dialog

std::vector<int16_t> OrdnungAusSicherung(const std::vector<std::string>& zeilen, int16_t anzahl)
{
    std::vector<int16_t> ordnung(1, 0);
    std::vector<bool> platziert(static_cast<size_t>(anzahl) + 1, false);
    std::vector<std::string> ordner(static_cast<size_t>(anzahl) + 1);
    for (int16_t s = 1; s <= anzahl; ++s) ordner[static_cast<size_t>(s)] = llGross(llEintrag(WPOrdner, s));
    for (const std::string& z : zeilen) {
        const std::string g = llGross(z);
        // A placed security is passed over, so a folder name shared by two securities takes the
        // next one when the name comes again.
        for (int16_t s = 1; s <= anzahl; ++s)
            if (!platziert[static_cast<size_t>(s)] && ordner[static_cast<size_t>(s)] == g) {
                platziert[static_cast<size_t>(s)] = true;
                ordnung.push_back(s);
                break;
            }
    }
    for (int16_t s = 1; s <= anzahl; ++s)
        if (!platziert[static_cast<size_t>(s)]) ordnung.push_back(s);
    return ordnung;
}

// Keeps the two tables inverse to each other: SortReihenfolge maps row to security,
// ListenReihenfolge security to row. For the order 0, 3, 1, 2 row 1 holds security 3, and security
// 3 gets row 1. The tables only grow, so entries beyond the current count stay.
void WendeKursOrdnungAn(const std::vector<int16_t>& ordnung)
{
    const int16_t anzahl = WPAnzahl[0];
    SortReihenfolge.resize(std::max<size_t>(SortReihenfolge.size(), static_cast<size_t>(anzahl) + 1), 0);
    ListenReihenfolge.resize(std::max<size_t>(ListenReihenfolge.size(), static_cast<size_t>(anzahl) + 1), 0);
    for (int16_t r = 1; r <= anzahl && static_cast<size_t>(r) < ordnung.size(); ++r) {
        const int16_t s = ordnung[static_cast<size_t>(r)];
        SortReihenfolge[static_cast<size_t>(r)] = s;
        if (s > 0 && s <= anzahl) ListenReihenfolge[static_cast<size_t>(s)] = r;
    }
}

// False means only that the backup file does not exist; an unreadable one still gives true.
bool LadeSortSicherung(int16_t n)
{
    const std::string datei = Basispfad + "sort" + core::StrTrim(static_cast<int32_t>(n)) + ".bak";
    if (DateiDa(datei) == 0) return false;
    const int16_t anzahl = WPAnzahl[0];
    // A backup that cannot be read leaves the order as it is.
    const auto gelesen = Sortliste(datei);
    if (!gelesen) return true;
    std::vector<std::string> zeilen = *gelesen;
    // Each line is compared with the securities in turn, so the cap bounds the work for an
    // overlong file.
    if (zeilen.size() > static_cast<std::size_t>(anzahl) + 100) zeilen.resize(static_cast<std::size_t>(anzahl) + 100);
    // An empty backup gives the order of the security numbers.
    WendeKursOrdnungAn(OrdnungAusSicherung(zeilen, anzahl));
    return true;
}

std::string SortListenZeile(int16_t s)
{
    const WPSatz w = llEintrag(WPTabelle, s);
    return core::StrTrim(static_cast<int32_t>(s)) + " " + WPFeld(w.Bezeichnung, 20) + " " + WPFeld(w.Ticker, 24) + " " +
           llEintrag(WPOrdner, s);
}

// Gives the old zero-based indexes in their new order: unselected lines before t, then the
// selection in its own order, then the unselected lines from t on. Five lines with 1 and 3
// selected and t = 4 give 0, 2, 1, 3, 4. A t of 0 or less puts the selection first, a t past the
// end puts it last.
std::vector<int> HandVerschieben(const std::vector<bool>& gewaehlt, int t)
{
    const int n = static_cast<int>(gewaehlt.size());
    std::vector<int> neu;
    for (int i = 0; i <= std::min(t - 1, n - 1); ++i)
        if (!gewaehlt[static_cast<size_t>(i)]) neu.push_back(i);
    for (int i = 0; i < n; ++i)
        if (gewaehlt[static_cast<size_t>(i)]) neu.push_back(i);
    for (int i = std::max(t, 0); i < n; ++i)
        if (!gewaehlt[static_cast<size_t>(i)]) neu.push_back(i);
    return neu;
}

// ---- user list editor

void UserlisteUebernehmen(const std::string& titel, const std::vector<int16_t>& mitglieder)
{
    const auto schritt = [](const std::function<void()>& fn) { core::Quiet(fn); };
    const int16_t k = AktUserfenster;
    schritt([&] { Userfenstertitel.at(static_cast<size_t>(k)) = titel; });
    schritt([&] {
        const size_t groesse = static_cast<size_t>(WPAnzahl[0]) + 1;
        UserZeilenWP.assign(groesse, 0);
        UserZeileVonWP.assign(groesse, 0);
        if (UserZeilentexte.size() < groesse) UserZeilentexte.resize(groesse);
        int16_t i = 0;
        for (int16_t s : mitglieder) {
            // Numbers outside the security table are dropped without leaving a gap. With three
            // securities the members 2, 5, 1 become row 1 = 2 and row 2 = 1.
            if (s <= 0 || static_cast<size_t>(s) >= groesse || static_cast<size_t>(i) + 1 >= groesse) continue;
            ++i;
            UserZeilenWP[static_cast<size_t>(i)] = s;
            UserZeileVonWP[static_cast<size_t>(s)] = i;
        }
        UserZeilen = i;
    });
    schritt([] {
        if (UserfensterGitter) UserfensterGitter();
    });
    schritt([] {
        if (userfenster_neu) userfenster_neu(1, 1);
    });
    schritt([] { machsortnames(0, 0); });
}

// ---- chart synchronisation

int32_t SyncWert(const std::array<bool, 10>& folger, int16_t leiter)
{
    uint32_t v = 0;
    for (int i = 0; i < 10; ++i)
        if (folger[static_cast<size_t>(i)]) v |= 1u << i;
    // Leaders beyond window 21 would not fit the signed 32-bit value; the dialog offers 1..21.
    if (leiter >= 1 && leiter <= 21) v |= (1u << (leiter - 1)) * 1024u;
    return static_cast<int32_t>(v);
}

// Reads back the follower bits only; 4101 gives followers 0 and 2, and the leader bits are
// ignored.
std::array<bool, 10> SyncFolger(int32_t wert)
{
    std::array<bool, 10> f{};
    for (int i = 0; i < 10; ++i) f[static_cast<size_t>(i)] = (static_cast<uint32_t>(wert) >> i) & 1u;
    return f;
}

// ---- info panel

const std::array<const char*, 18> InfoElementNamen = {
    "Uhrzeit", "Letzter Kurs", "Kursdifferenz", "Gesamtumsatz", "Umsatz bei diesem Kurs", "Letzter Umsatz",
    "Ask", "Ask Volumen", "Bid", "Bid Volumen", "unbelegt", "Open", "Tiefstkurs", "Höchstkurs", "Volumen-GDs",
    "Kompakt Last/YDay/Volumen", "Kompakt Bid/Ask", "Indikatoren 1-8"};

// Builds the bit mask and the number of lines the panel needs. Element 14 counts five lines in all
// and element 17 nine, since their extra lines are added below. Ticking 0 and 17 gives mask 131073
// and ten lines.
InfoMaske InfoMaskeAus(const std::array<bool, 18>& haken)
{
    InfoMaske m;
    for (int i = 0; i < 18; ++i)
        if (haken[static_cast<size_t>(i)]) {
            m.maske |= 1 << i;
            ++m.zeilen;
        }
    if (haken[14]) m.zeilen = static_cast<int16_t>(m.zeilen + 4);
    if (haken[17]) m.zeilen = static_cast<int16_t>(m.zeilen + 8);
    return m;
}

// The mask arrives as a float, which holds 18-bit whole numbers exactly, so rounding brings back
// each tick.
std::array<bool, 18> InfoHaken(float maske)
{
    const auto m = static_cast<int32_t>(std::lround(maske));
    std::array<bool, 18> h{};
    for (int i = 0; i < 18; ++i) h[static_cast<size_t>(i)] = (m >> i) & 1;
    return h;
}

// ---- chart sets

std::vector<std::string> ChartsetLadeZeilen()
{
    std::vector<std::string> z;
    for (int n = 1; n <= 50; ++n)
        if (!ChartsetNamen[static_cast<size_t>(n)].empty())
            z.push_back(core::StrTrim(static_cast<int32_t>(n)) + " " + ChartsetNamen[static_cast<size_t>(n)]);
    return z;
}

// Lists all 50 sets, named or not, so that an empty one can be chosen as target. Here line index 0
// is set 1.
std::vector<std::string> ChartsetSpeicherZeilen()
{
    std::vector<std::string> z;
    for (int n = 1; n <= 50; ++n) z.push_back(core::StrTrim(static_cast<int32_t>(n)) + " " + ChartsetNamen[static_cast<size_t>(n)]);
    return z;
}

// Checks the window number before it indexes the table, and shows the hint itself, so callers just
// return on false. Without a ChartGeladen slot a window with a security is enough.
bool AktiverChartDa()
{
    const int16_t n = AktChart[0];
    const bool da = n >= 1 && n <= kChartFensterMax && ChartFenster[static_cast<size_t>(n)].WP != 0 &&
                    (!listen_aktionen::ChartGeladen || listen_aktionen::ChartGeladen(n));
    if (!da) Hinweis("Bitte zuerst einen Chart anwählen!", 0);
    return da;
}

// True says only that a chart was active, not that the set file could be read.
bool ChartsetLaden(int16_t n)
{
    if (!AktiverChartDa()) return false;
    const int16_t f = AktChart[0];
    if (listen_aktionen::lies_setdatei)
        core::Quiet([&] { listen_aktionen::lies_setdatei(core::StrTrim(static_cast<int32_t>(n)) + ".SET", f); });
    ChartSatz& c = ChartFenster[static_cast<size_t>(f)];
    // The window returns to its default number of visible bars before the refresh draws it.
    c.SichtBalken = c.SichtBalkenVorgabe;
    c.Bauart = 0;
    if (listen_aktionen::chart_auffrischen) core::Quiet([&] { listen_aktionen::chart_auffrischen(f); });
    return true;
}

bool ChartsetSpeichern(int16_t n, const std::string& getippt)
{
    if (!AktiverChartDa()) return false;
    if (n < 1 || n > 50) return false;
    // A pasted TAB or line end would make a set file that the next start refuses.
    const std::string name = OhneSteuerzeichen(getippt);
    bool ok = false;
    if (listen_aktionen::schreib_setdatei)
        core::Quiet([&] { ok = listen_aktionen::schreib_setdatei(core::StrTrim(static_cast<int32_t>(n)) + ".set", AktChart[0], name); });
    // The name table changes only after a successful write, so a failed save keeps the old name in
    // the dialogs.
    if (ok) ChartsetNamen[static_cast<size_t>(n)] = name;
    return ok;
}

// Clears the titles, the info state and the slots; the row tables of the lists stay as they are.
void ResetListLogic()
{
    for (auto& t : Userfenstertitel) t.clear();
    InfoWP = 0;
    WPInfoOffen = 0;
    listen_aktionen::oeffne_chart = nullptr;
    listen_aktionen::CloseChart = nullptr;
    listen_aktionen::charts_anordnen = nullptr;
    listen_aktionen::ZeigeWPInfo = nullptr;
    listen_aktionen::lies_setdatei = nullptr;
    listen_aktionen::schreib_setdatei = nullptr;
    listen_aktionen::chart_auffrischen = nullptr;
    listen_aktionen::InfoBildNeu = nullptr;
    listen_aktionen::ChartGeladen = nullptr;
}

}  // namespace tix
