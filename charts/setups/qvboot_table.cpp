/*
 * Builds the two line tables that drive the writing and reading of the screen setup. Apart from
 * the steps, each entry stands for one line of the file and joins a form, a target variable and
 * optional actions around reading or writing. The order of the entries is the order in the file,
 * so an entry added or moved shifts everything behind it. The tables hold pointers to the
 * program's globals and references to the caller's QvLesen, which must outlive them. Reading
 * stores line by line: an action sees new values from earlier lines and old ones from later lines.
 */
#include "charts/setups/qvboot_table.h"
#include "core/runtime/number_guard.h"

#include "charts/palettes/palette_table.h"
#include "alarms/object_hooks.h"
#include "charts/chart_formulas.h"
#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/setups/qvboot.h"
#include "charts/setups/setup_globals.h"
#include "charts/setups/setup_hooks.h"
#include "charts/trading_system.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/window_arrangement.h"
#include "core/einstell.h"
#include "core/file_helpers.h"
#include "core/form_placement.h"
#include "core/number_texts.h"
#include "core/program_exit.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/settings_globals.h"
#include "core/skins.h"
#include "core/small_settings_files.h"
#include "core/start_files.h"
#include "core/startup_tables.h"
#include "core/toolbars.h"
#include "core/window_helpers.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "charts/quote_list_columns.h"
#include "core/main_window_face.h"
#include "core/menu_face.h"
#include "realtime/market_depth.h"

#include <algorithm>

namespace tix {
namespace {

// The pointer's type decides how a line is parsed, the form mostly how it is written. With an
// int16_t target 40000 is refused as an overflow, with an int32_t target it is taken.
template <typename T>
QvZeile qv(QvForm f, T* ziel)
{
    QvZeile z;
    z.form = f;
    z.ziel = ziel;
    return z;
}

// The length n holds in both directions: the text is brought to n characters when read and again
// when written.
QvZeile qvFest(QvForm f, std::string* ziel, int16_t n)
{
    QvZeile z = qv(f, ziel);
    z.laenge = n;
    return z;
}

// Keeps a place in the file that has no variable. Writing puts the constant there; reading accepts
// any whole number and drops it.
QvZeile qvNull(int32_t wert = 0)
{
    QvZeile z;
    z.form = QvForm::Null;
    z.konstante = wert;
    return z;
}

// A check point: if the line read differs from m, apart from blanks around it, the reading ends
// there.
QvZeile qvMarke(const char* m)
{
    QvZeile z;
    z.form = QvForm::Marke;
    z.marke = m;
    return z;
}

// Sets the action that runs after the line has been read and its value handled. It replaces an
// earlier one, and it does not run when the line is missing or damaged. A default for that case
// therefore belongs in vor, which runs before the line is fetched.
template <typename T>
QvZeile qvDann(QvZeile z, T nach)
{
    z.mit().nach = std::move(nach);
    return z;
}

void qvHaken(const char* menue, int16_t index, bool an)
{
    if (MenueZustand* m = Menues()) m->SetzeHaken(menue, index, an);
}

// Callers name T themselves, since an int16_t variable and plain int bounds would give two
// different deductions.
template <typename T>
void qvKlemme(T& v, T lo, T hi)
{
    v = std::clamp(v, lo, hi);
}

// A float of an indicator slot: within the bound the parameter dialog gives every parameter.
QvZeile qaParameter(float* p)
{
    // A value beyond this bound in either direction is refused and reported, and the slot keeps
    // what it had.
    QvZeile z = qv(QvForm::K, p);
    z.grenze = core::zahlbereich::Kurs.max;
    return z;
}

// The three parts of a slot: the old form keeps them in blocks of their own.
void qaTeilA(std::vector<QvZeile>& t, IndikatorSatz& s)
{
    // Eleven lines. Both file forms use this part, so a line added here changes the layout of
    // both.
    t.push_back(qv(QvForm::N, &s.Darstellung));
    // A position outside 0..9 is pulled to the nearer end: 12 becomes 9.
    t.push_back(qvDann(qv(QvForm::N, &s.Position), [&s] { qvKlemme<int16_t>(s.Position, 0, 9); }));
    t.push_back(qvDann(qv(QvForm::N, &s.Dicke), [&s] { s.Dicke = std::max<int16_t>(s.Dicke, 1); }));
    for (int16_t* p : {&s.IndTyp, &s.Quelle1, &s.Quelle2}) t.push_back(qv(QvForm::N, p));
    for (float* p : {&s.GlaettEinheiten, &s.Param1, &s.Param2, &s.Param3, &s.GlaettTyp}) t.push_back(qaParameter(p));
}

// Seven lines, which the old form keeps in a block far behind the first part.
void qaTeilB(std::vector<QvZeile>& t, IndikatorSatz& s)
{
    t.push_back(qv(QvForm::N, &s.UmkehrEinheiten));
    for (float* p : {&s.Kaestchen, &s.Marke1, &s.Marke2, &s.Signallinie, &s.Versatz}) t.push_back(qaParameter(p));
    t.push_back(qv(QvForm::K, &s.Farbe));
}

// Thirteen lines: twelve extra values and the short text.
void qaTeilC(std::vector<QvZeile>& t, IndikatorSatz& s)
{
    for (int k = 1; k <= 12; ++k) t.push_back(qaParameter(&s.Zusatzwerte[static_cast<std::size_t>(k)]));
    // Clearing waits for the twelfth value, because the lines in between could fill the element
    // again.
    t.back().mit().nach = [&s] { s.Zusatzwerte[kPrognoseSlotElement] = 0; };
    t.push_back(qvFest(QvForm::T, &s.Kurztext, 8));
}

// The 31 lines of a slot in the current form.
void qvSlot(std::vector<QvZeile>& t, IndikatorSatz& s)
{
    qaTeilA(t, s);
    qaTeilB(t, s);
    qaTeilC(t, s);
}

// Reader actions both forms share.
void qvKopf(std::vector<QvZeile>& t, const std::string& breiteLog, const std::string& prozentLog)
{
    // The usual width factor is at most 1: 0 becomes 1, 0.8 stays, and 1.2 is logged and cut to 1.
    // The log text is captured by value, because the action runs after this function has returned.
    t.push_back(qvDann(qv(QvForm::K, &AnordnenBreite), [breiteLog] {
        if (AnordnenBreite == 0) AnordnenBreite = 1;
        if (AnordnenBreite > 1) {
            Padd2(breiteLog + core::Str(AnordnenBreite));
            AnordnenBreite = 1;
        }
    }));
    // The same rule with 0.7 as the limit: 0 becomes 0.7, 0.5 stays, 0.9 is logged and cut.
    t.push_back(qvDann(qv(QvForm::K, &AnordnenProzent), [prozentLog] {
        if (AnordnenProzent == 0) AnordnenProzent = 0.7f;
        if (AnordnenProzent > 0.7f) {
            Padd2(prozentLog + core::Str(AnordnenProzent));
            AnordnenProzent = 0.7f;
        }
    }));
    t.push_back(qvDann(qv(QvForm::N, &ScrollSchritt), [] {
        if (ScrollSchritt == 0) ScrollSchritt = 50;
    }));
    // The width is missing here on purpose of the layout: it has a line of its own much further
    // down.
    for (int32_t* p : {&KursfensterPlatz.Oben, &KursfensterPlatz.Links, &KursfensterPlatz.Hoehe}) t.push_back(qv(QvForm::N, p));
}

// The scale bounds count only behind a manual scale.
void qvSkala(std::vector<QvZeile>& t, ChartSatz& c)
{
    for (float* p : {&c.SkalaVon, &c.SkalaBis}) {
        QvZeile z = qv(QvForm::K, p);
        // The condition is asked after the number has been parsed, so a damaged bound is reported
        // even when it would not be stored. Both tables read Handskalierung before these lines, so
        // the new value decides.
        z.mit().nurWenn = [&c] { return c.Handskalierung != 0; };
        t.push_back(std::move(z));
    }
}

QvZeile qvVorlauf(ChartSatz& c)
{
    return qvDann(qv(QvForm::N, &c.Vorlauf), [&c] {
        // Keeps at least 20 bars in view beyond the lead. With Vorlauf 50, SichtBalkenVorgabe 60,
        // FreiRechtsVorgabe 5 and FreiRechts 3, the 60 is below 70, so the default becomes 70 and
        // SichtBalken 70 + 5 - 3 = 72. All these fields must be read before this line, as both
        // tables do.
        if (c.SichtBalkenVorgabe < c.Vorlauf + 20) {
            c.SichtBalkenVorgabe = c.Vorlauf + 20;
            c.SichtBalken = c.SichtBalkenVorgabe + c.FreiRechtsVorgabe - c.FreiRechts;
        }
    });
}

// The stock-folder and info fields: OrdnerIndex .. WPK.
void qvOrdnerFelder(std::vector<QvZeile>& t, ChartSatz& c, int16_t w, bool relativ)
{
    // Only slots 1..9 exist for stocks of external folders, so a higher index is dropped.
    t.push_back(qvDann(qv(QvForm::F, &c.OrdnerWPIndex), [&c] {
        if (c.OrdnerWPIndex > 9) c.OrdnerWPIndex = 0;
    }));
    t.push_back(qv(QvForm::F, &c.InfoFelder));
    // A height of 0 lines is raised to 1 and logged with the window's number.
    t.push_back(qvDann(qv(QvForm::F, &c.InfoZeilen), [&c, w] {
        if (c.InfoZeilen == 0) {
            Padd2(core::Str(w) + " keine InfoHeight");
            c.InfoZeilen = 1;
        }
    }));
    t.push_back(qv(QvForm::F, &c.LogSkala));
    QvZeile ordner = qvDann(qv(QvForm::Q, &c.Aktienordner), [&c] {
        // The text "0" stands for no folder and is turned into an empty one, so that later checks
        // need to know one form only.
        if (c.Aktienordner == "0") c.Aktienordner.clear();
    });
    // The file gets the folder as RelativPfad returns it, while the record in memory is left as it
    // is.
    if (relativ) ordner.mit().schreib = [&c] { return core::form::Q(RelativPfad(c.Aktienordner)); };
    t.push_back(std::move(ordner));
    // A key means nothing without its folder, so it is cleared and chart_binden then searches by
    // name. The folder's line must therefore come before this one.
    t.push_back(qvDann(qv(QvForm::Q, &c.OrdnerKennummer), [&c] {
        if (c.Aktienordner.empty() && !c.OrdnerKennummer.empty() && c.OrdnerKennummer != "0") {
            c.OrdnerKennummer.clear();
            Padd2("WPK ???");
        }
    }));
}

// The palette name without its trailing blanks, kept at its 8 characters.
QvZeile qvPalette(QvForm f, ChartSatz& c)
{
    // A name of blanks only becomes truly empty, and SetupPalettenBenennen gives just the empty
    // ones the setup's own palette name. Padding it to 8 blanks would hide it from that check.
    return qvDann(qv(f, &c.Palette), [&c] {
        const auto e = c.Palette.find_last_not_of(' ');
        c.Palette.erase(e == std::string::npos ? 0 : e + 1);
        if (!c.Palette.empty()) c.Palette = FesterText(c.Palette, 8);
    });
}

QvZeile qvUserTitel(int16_t w)
{
    return qvDann(qv(QvForm::Q, &Userfenstertitel[static_cast<std::size_t>(w)]), [w] {
        // Only titles 1..10 go into the menu; those of higher windows are just stored. Window 3
        // with the title "Bank" shows as "&3 Bank", without a title as "&3".
        if (w > 10) return;
        const std::string& titel = Userfenstertitel[static_cast<std::size_t>(w)];
        if (MenueZustand* m = Menues()) m->SetzeText("m2_0111", w, "&" + IStr(w) + (titel.empty() ? "" : " " + titel));
    });
}

QvZeile qvAktUserfenster()
{
    // Number and closed flag are made to agree: a closed window forces the number to 0, and the
    // number 0 marks the window as closed. UserfensterZu must have been read before.
    return qvDann(qv(QvForm::N, &AktUserfenster), [] {
        qvKlemme<int16_t>(AktUserfenster, 0, 10);
        if (UserfensterZu == 1) AktUserfenster = 0;
        if (AktUserfenster == 0) UserfensterZu = 1;
    });
}

// Column widths, digits, cross-hair and scroll bars (the lines from the column widths on).
void qvListenEnde(std::vector<QvZeile>& t)
{
    t.push_back(qv(QvForm::T, &KursfensterPlatz.Spaltenbreiten));
    // Run through core::Quiet because an error leaving this action would be reported as damage of
    // this very line.
    t.push_back(qvDann(qv(QvForm::T, &UserfensterPlatz.Spaltenbreiten), [] { core::Quiet(lies_sortu); }));
    // Fewer than 3 digits are raised to 3.
    t.push_back(qvDann(qv(QvForm::N, &AnzeigeStellen), [] { AnzeigeStellen = std::max<int16_t>(AnzeigeStellen, 3); }));
    t.push_back(qv(QvForm::N, &AltesFadenkreuz));
    t.push_back(qvDann(qv(QvForm::N, &KeineScroller), [] {
        // The left margin is worked out from both settings: 540 with both at 0, and 360 with
        // KeineScroller at 1 and no order module.
        ChartRandLinks = static_cast<float>(540 - KeineScroller * 180 + OrderModulGeladen * 255);
    }));
}

// The feed protocol's switch: a file number of this run, so only whether it is 0 counts.
QvZeile qvProtokoll()
{
    // Static because the table keeps its address after this function has returned. The number read
    // lands here and not in HaplProtDatei, which may already be in use in this run.
    static int16_t gelesen;
    QvZeile prot = qv(QvForm::N, &gelesen);
    prot.mit().schreib = [] { return core::form::N(HaplProtDatei); };
    prot.mit().nach = [] {
        // The feed protocol haplprot.dat is appended line by line: switching it on opens it.
        if (gelesen != 0 && HaplProtDatei == 0) HaplProtDatei = 1;
    };
    return prot;
}

QvZeile qvArrangement()
{
    // The check mark must be removed from the old arrangement before the new number overwrites it,
    // hence vor. The flag raised here is lowered again when the mark is set at the new number.
    QvZeile arr = qv(QvForm::N, &AktArrangement);
    arr.mit().vor = [] {
        SetupLiestArrangement = 1;
        qvHaken("m2_1310", AktArrangement, false);
    };
    return arr;
}

QvZeile qvDrucker()
{
    return qvDann(qv(QvForm::T, &DruckerName), [] { core::Quiet([] { SetzeDrucker(DruckerName); }); });
}

QvZeile qvAbrufMinuten()
{
    // An interval of 0 minutes is replaced by 10.
    return qvDann(qv(QvForm::N, &AbrufMinuten), [] {
        if (AbrufMinuten == 0) AbrufMinuten = 10;
    });
}

QvZeile qvDaueralarm()
{
    // Limits the time to 5..30: 2 becomes 5 and 45 becomes 30.
    return qvDann(qv(QvForm::N, &DaueralarmZeit), [] { qvKlemme<int16_t>(DaueralarmZeit, 5, 30); });
}

// The 66 lines of the window record and the user-window title.
void qvFenster(std::vector<QvZeile>& t, int16_t w, QvLesen& lesen)
{
    ChartSatz& c = ChartFenster[static_cast<std::size_t>(w)];
    const auto N = QvForm::N;
    const auto K = QvForm::K;
    const auto F = QvForm::F;
    const auto Q = QvForm::Q;
    // In mode -1 the window counts as one without a security, so chart_binden neither reports a
    // failed search nor puts security 1 in its place.
    t.push_back(qvDann(qv(N, &c.WP), [&c, &lesen] {
        if (lesen.modus == -1) c.WP = 0;
    }));
    t.push_back(qvFest(QvForm::T, &c.Kurzname, 8));
    t.push_back(qv(N, &c.Intervall));
    for (int32_t* p : {&c.SichtBalken, &c.FreiRechts, &c.FreiRechtsVorgabe, &c.SichtBalkenVorgabe, &c.ErsterSlot,
                       &c.Anzahl})
        t.push_back(qv(N, p));
    QvZeile ende = qv(N, &c.LetzterBalken);
    // The line is written and its number checked, but the value is not stored: the record keeps
    // its own last bar.
    ende.mit().nurWenn = [] { return false; };
    t.push_back(std::move(ende));
    t.push_back(qv(N, &c.AnzeigeVon));
    t.push_back(qv(N, &c.AnzeigeBis));
    t.push_back(qv(N, &c.Nummer));
    t.push_back(qv(N, &c.Bauart));
    t.push_back(qv(N, &c.Handskalierung));
    qvSkala(t, c);
    t.push_back(qv(N, &c.Randreserve));
    // Whatever number the file holds, the request ends as -1.
    t.push_back(qvDann(qv(N, &c.NeuaufbauAnforderung), [&c] { c.NeuaufbauAnforderung = -1; }));
    for (int32_t* p : {&c.FensterLinks, &c.FensterOben, &c.FensterBreite, &c.FensterHoehe}) t.push_back(qv(N, p));
    t.push_back(qv(N, &c.Unterfenster));
    t.push_back(qv(N, &c.Baumerker));
    // Resets the Bauart that was read some lines earlier, so the stored value does not outlast the
    // reading of this record.
    t.push_back(qvDann(qv(N, &c.Infofenster), [&c] { c.Bauart = 0; }));
    t.push_back(qv(N, &c.WPArt));
    t.push_back(qv(N, &c.IntervallMinuten));
    t.push_back(qvVorlauf(c));
    t.push_back(qv(QvForm::T, &c.HSDatei));
    t.push_back(qv(QvForm::T, &c.SystemText));
    t.push_back(qv(N, &c.HSWert1));
    t.push_back(qv(N, &c.HSystemAktiv));
    t.push_back(qv(N, &c.HSWert2));
    // The list is loaded behind the last of its fields, so file name, text and values are in place
    // by then.
    t.push_back(qvDann(qv(N, &c.PFAlarmAktiv), [&c, w] {
        if (!c.HSDatei.empty()) LiesListe(w, 0);
    }));
    t.push_back(qv(N, &c.Fensterzustand));
    // Leading blanks are cut, and a name of blanks only is replaced by the short name read at the
    // top of the record. Either way it ends at 24 characters.
    t.push_back(qvDann(qvFest(QvForm::T, &c.Name, 24), [&c] {
        const auto a = c.Name.find_first_not_of(' ');
        c.Name = a == std::string::npos ? c.Kurzname : c.Name.substr(a);
        c.Name = FesterText(c.Name, 24);
    }));
    t.push_back(qv(N, &c.Verdichtung));
    t.push_back(qv(F, &c.OrdnerWPSatz));
    qvOrdnerFelder(t, c, w, true);
    QvZeile palette = qvPalette(Q, c);
    // An empty name is written as an empty text and not as 8 blanks, so that it reads back as
    // empty.
    palette.mit().schreib = [&c]() -> std::string {
        return core::form::Q(c.Palette.empty() ? c.Palette : FesterText(c.Palette, 8));
    };
    t.push_back(std::move(palette));
    t.push_back(qvUserTitel(w));
    VolumenanalyseSatz& v = c.Volumenanalyse;
    t.push_back(qv(N, &v.An));
    t.push_back(qv(K, &v.Wert1));
    for (int32_t* p : {&v.Wert2, &v.Wert3, &v.Auswahl}) t.push_back(qv(N, p));
    t.push_back(qv(N, &v.Einstellung));
    t.push_back(qv(K, &v.Wert4));
    t.push_back(qv(N, &v.Logarithmisch));
    t.push_back(qv(K, &v.Wert5));
    // Holds the place of a line without a variable; leaving it out would shift all lines behind
    // it.
    t.push_back(qvNull());
    t.push_back(qv(QvForm::T, &c.TID));
    t.push_back(qv(Q, &c.Vergleichswerte));
    NeuroSatz& n = c.NeuroEingaben;
    t.push_back(qv(N, &n.NeuroArt));
    for (std::string* p : {&n.NeuroText1, &n.NeuroText2, &n.NeuroText3, &n.NeuroText4}) t.push_back(qv(Q, p));
    t.push_back(qv(N, &n.NeuroWahl));
    // The count runs behind the last line of the window's record; its indicator slots stand before
    // the record and are complete by then.
    t.push_back(qvDann(qv(N, &n.NeuroZahl), [w] { core::Quiet([w] { zaehle_fenster(w); }); }));
}

// Tells whether the list window's live width may be taken. Without the hook for its state, a
// window not marked as closed counts as normal.
bool qvKursfensterNormal()
{
    if (KursfensterZu == 1) return false;
    return !bildschirm_hooks::ListenfensterZustand || bildschirm_hooks::ListenfensterZustand(0) == 0;
}

std::string qvReservetext()
{
    // Reading keeps the blanks inside the quotes, so they are cut here first; otherwise each round
    // of saving and reading would make the text longer.
    std::string text = Reservetext;
    const auto e = text.find_last_not_of(' ');
    text.erase(e == std::string::npos ? 0 : e + 1);
    // Print zones of 14 columns: the closing quote stands at the next zone after the text.
    const std::size_t belegt = 1 + core::Utf8ToCp1252(text).size();
    // The opening quote counts as a column. "Test" takes 5, so 9 blanks follow and the closing
    // quote is the 15th character. A text of 13 takes 14 and is padded up to 28.
    const std::size_t zone = (belegt / 14 + 1) * 14;
    return "\"" + text + std::string(zone - belegt, ' ') + "\"";
}

void qvHauptfensterPlatzieren()
{
    if (!bildschirm_hooks::HauptfensterPlatzieren) return;
    // Without the hook the height is 0, which switches the limits below off.
    const int32_t bild = bildschirm_hooks::BildschirmHoehe ? bildschirm_hooks::BildschirmHoehe() : 0;
    int32_t oben = HauptOben;
    int32_t hoehe = std::max<int32_t>(HauptHoehe, 200);
    if (Monitore < 2 && bild > 0) {
        // With one monitor the window's top stays at least 1000 units above the lower edge. On a
        // screen of 15000 a top of 14800 becomes 14000, and a height of 16000 becomes 15000. With
        // two or more monitors the stored place is used unchanged. Only the local values are
        // limited, the globals stay.
        oben = std::min(bild - 1000, HauptOben);
        hoehe = std::min(bild, hoehe);
    }
    bildschirm_hooks::HauptfensterPlatzieren(HauptLinks, oben, std::max<int32_t>(HauptBreite, 200), hoehe,
                                             HauptZustand);
}

void qvListenSpaltenPruefen()
{
    // The length of the first list decides for both: below 6 characters the two are replaced
    // together, so they cannot end up as an unequal pair. It has to run after the second list's
    // line.
    if (core::Utf8ToCp1252(ListenSpalten[0]).size() < 6) {
        Padd2("###ML angepasst");
        ListenSpalten[0] = ListenSpalten[1] = "010506070809101112";
    }
    Padd2("###ML$0=" + ListenSpalten[0]);
    Padd2("###ML$1=" + ListenSpalten[1]);
}

}  // namespace

// Adds up the largest size in bytes the file may have, for the reader's limit. Fixed texts allow 4
// bytes beyond their length and markers 2, so an 8-character name counts 12 and the marker TEST123
// counts 9. Steps count nothing, as they have no line.
std::size_t QvTabelleGrenze(const std::vector<QvZeile>& t)
{
    std::size_t n = 0;
    for (const QvZeile& z : t) {
        switch (z.form) {
        case QvForm::Schritt: break;
        case QvForm::Marke: n += std::string_view(z.marke).size() + 2; break;
        case QvForm::T:
        case QvForm::Q: n += z.laenge > 0 ? static_cast<std::size_t>(z.laenge) + 4 : core::kTextzeileBytes; break;
        default: n += core::kZahlzeileBytes; break;
        }
    }
    return n;
}

std::vector<QvZeile> QvbootTabelle(QvLesen& lesen)
{
    std::vector<QvZeile> t;
    // Two steps come on top of the file's lines, and the 4 leaves room for them. It saves moving
    // the vector and sets no limit.
    t.reserve(kQvbootZeilen + 4);
    const auto N = QvForm::N;
    const auto K = QvForm::K;
    const auto F = QvForm::F;
    const auto T = QvForm::T;
    const auto Q = QvForm::Q;

    qvKopf(t, "AnordnenBreite", "AnordnenProzent");
    for (int i = 1; i <= 130; ++i) t.push_back(qv(N, &Farbtabelle[i]));
    // Hangs on the last colour, when all are read. Colours 63 and 64 are replaced only if both are
    // 0, while 95 to 98 are each checked alone.
    t.back().mit().nach = [] {
        if (Farbtabelle[63] == 0 && Farbtabelle[64] == 0) {
            Farbtabelle[63] = 65280;
            Farbtabelle[64] = 255;
        }
        const std::pair<int, int32_t> ersatz[] = {{95, 12632256}, {96, 33023}, {97, 65280}, {98, 255}};
        for (const auto& [i, farbe] : ersatz)
            if (Farbtabelle[i] == 0) Farbtabelle[i] = farbe;
    };

    // A window takes 20 slots of 31 lines, 24 formula lines, 5 switches and 66 lines of record,
    // together 715.
    for (int16_t w = 1; w <= kChartFensterMax; ++w) {
        for (int s = 1; s <= 20; ++s) qvSlot(t, Indikatoren[static_cast<std::size_t>(w)][static_cast<std::size_t>(s)]);
        for (int f = 1; f <= 12; ++f) {
            t.push_back(qv(Q, &ChartFormelText[static_cast<std::size_t>(w)][static_cast<std::size_t>(f)]));
            t.push_back(qv(Q, &ChartFormelName[static_cast<std::size_t>(w)][static_cast<std::size_t>(f)]));
        }
        for (int k = 1; k <= 5; ++k) t.push_back(qv(N, &ChartFenster[static_cast<std::size_t>(w)].Schalter[static_cast<std::size_t>(k)]));
        qvFenster(t, w, lesen);
    }

    for (int i = 1; i <= 6; ++i) t.push_back(qv(Q, &PivotTexte[static_cast<std::size_t>(i)]));
    for (int16_t* p : {&DruckHochaufloesend, &ImmerSichern, &NeuerChartAnordnen}) t.push_back(qv(N, p));
    t.push_back(qv(T, &ListenSpalten[0]));
    t.push_back(qvDann(qv(T, &ListenSpalten[1]), qvListenSpaltenPruefen));
    for (int16_t* p : {&LinienZahlen, &SpaltenZahl}) t.push_back(qv(N, p));
    // The mark shows the opposite of the variable: it is set unless the value is -1.
    t.push_back(qvDann(qv(N, &LinienTexteAus), [] { qvHaken("m2_21", -1, LinienTexteAus != -1); }));
    t.push_back(qvDann(qv(N, &LinienDreiIntervalle), [] { qvHaken("m2_22", -1, LinienDreiIntervalle != -1); }));
    t.push_back(qv(K, &Merkwert1));
    t.push_back(qv(K, &Merkwert2));
    for (int16_t* p : {&AnzeigeCharttyp, &LinienStricheln, &WaveAlarm, &SprachausgabeSoundkarte, &PivotTage,
                       &TurboCharts, &SchwarzWeissDruck, &DauerKursalarm})
        t.push_back(qv(N, p));
    for (int16_t* p : {&AlarmlisteOben, &AlarmlisteLinks, &AlarmlisteHoehe, &AlarmlisteBreite})
        t.push_back(qv(N, p));
    QvZeile breite = qv(N, &KursfensterPlatz.Breite);
    // The live width is saved while the window is open in its normal state, otherwise the width
    // last known. The reader rounds it to a whole number, half to even, so 4500.5 would come back
    // as 4500.
    breite.mit().schreib = [] {
        if (!qvKursfensterNormal() || !bildschirm_hooks::ListenfensterBreite)
            return core::form::N(KursfensterPlatz.Breite);
        return core::form::F(static_cast<float>(bildschirm_hooks::ListenfensterBreite(0)));
    };
    t.push_back(std::move(breite));
    t.push_back(qv(N, &SkalenAnMarkierung));
    t.push_back(qvDann(qv(N, &UntereToolbar), [] {
        if (bildschirm_hooks::SetzeLaufband) bildschirm_hooks::SetzeLaufband();
    }));
    t.push_back(qv(N, &SystemSignaleDicke));
    // The stored value has no effect: after this line the variable is 1.
    t.push_back(qvDann(qv(N, &SetupFrageAus), [] { SetupFrageAus = 1; }));
    for (int16_t* p : {&SystemTimeLag, &SpeicherKompakt, &IndikatorPanelWert}) t.push_back(qv(N, p));
    QvZeile niveau = qv(N, &OszillatorNiveau);  // a float kept as a whole number
    // Rounds half to even, so 2.5 is written as 2 and 3.5 as 4.
    niveau.mit().schreib = [] { return core::form::N(static_cast<int32_t>(core::RoundHalfEven(OszillatorNiveau))); };
    t.push_back(std::move(niveau));
    for (int16_t* p : {&DruckLinienstaerke, &PivotWertanzeige, &IndikatorPanelWert2, &BidAskTicksExport}) t.push_back(qv(N, p));
    t.push_back(qvDaueralarm());
    t.push_back(qv(N, &ChartheaderAusfuehrlich));
    QvZeile ulinks = qv(N, &UserfensterPlatz.Links);
    // The user list starts as a copy of the quote list's place, including its column widths, and
    // the next four lines overwrite position and size. A file that ends here leaves both lists in
    // the same place. The quote list's width must be read before.
    ulinks.mit().vor = [] { UserfensterPlatz = KursfensterPlatz; };
    t.push_back(std::move(ulinks));
    for (int32_t* p : {&UserfensterPlatz.Oben, &UserfensterPlatz.Breite, &UserfensterPlatz.Hoehe}) t.push_back(qv(N, p));
    t.push_back(qv(T, &DevisenWahl));
    t.push_back(qvDann(qv(N, &KursfensterZu), [] {
        if (KursfensterZu == 0 && bildschirm_hooks::KursfensterSchliessen) bildschirm_hooks::KursfensterSchliessen();
    }));
    t.push_back(qv(N, &UserfensterZu));
    t.push_back(qv(K, &ChartMausWert));
    for (int32_t* p : {&HauptLinks, &HauptOben, &HauptBreite, &HauptHoehe}) t.push_back(qv(N, p));
    QvZeile zustand = qv(N, &HauptZustand);
    zustand.mit().schreib = [] { return core::form::N(HauptZustand); };
    t.push_back(std::move(zustand));
    t.push_back(qv(F, &TastenFaktor));
    // The window is placed from here because its position, size and state have all been read by
    // now.
    t.push_back(qvDann(qv(N, &AlarmfensterUnsichtbar), qvHauptfensterPlatzieren));
    t.push_back(qv(N, &LinienNichtFangen));
    t.push_back(qv(K, &RasterSchritt));
    for (int16_t* p : {&RasterlinienWerte[0], &RasterlinienWerte[1], &RasterEndlos, &FesteSkalenfarbe}) t.push_back(qv(N, p));
    t.push_back(qv(N, &SkalenfarbeWert));
    t.push_back(qv(N, &SignaleLSDicke));
    t.push_back(qvAktUserfenster());
    for (int16_t* p : {&LinienPosition, &StoplinienWert, &LinienSteigung}) t.push_back(qv(N, p));
    // Redrawing is switched on again whatever the file says.
    t.push_back(qvDann(qv(N, &ChartAutoRedraw), [] { ChartAutoRedraw = 1; }));
    for (int16_t* p : {&ChartSchalter, &UpdateBeimSlider, &AlarmprotokollAn}) t.push_back(qv(N, p));
    qvListenEnde(t);
    t.push_back(qv(N, &SprachStatus));
    t.push_back(qvProtokoll());

    t.push_back(qvMarke("ENDE02/2001"));
    t.push_back(qvArrangement());
    QvZeile arrSchritt;
    arrSchritt.form = QvForm::Schritt;
    // Only the writer has work here: there is no leseSchritt, so reading passes over this entry
    // without fetching a line.
    arrSchritt.mit().schreibSchritt = [] {
        if (setup_hooks::schreib_arrangement) core::Quiet([] { setup_hooks::schreib_arrangement(AktSetup, AktArrangement); });
    };
    t.push_back(std::move(arrSchritt));
    for (int i = 0; i <= 5; ++i) t.push_back(qv(N, &MTLayout[static_cast<std::size_t>(i)]));
    t.push_back(qvDrucker());
    t.push_back(qv(N, &VolumenanalyseDicke));
    t.push_back(qvAbrufMinuten());
    t.push_back(qv(N, &FormPosition));
    QvZeile reserve = qv(Q, &Reservetext);
    reserve.mit().schreib = qvReservetext;
    t.push_back(std::move(reserve));
    for (int16_t* p : {&PivotWahl1, &PivotWahl2, &PivotZahl1, &PivotZahl2, &PivotWahl3, &PivotWahl4}) t.push_back(qv(N, p));
    // Ends what qvArrangement began: the mark goes to the arrangement number just read and the
    // flag is lowered. Without Range.dat the skin falls back to 0 before it is applied.
    t.push_back(qvDann(qv(N, &AktivSkin[0]), [] {
        if (DateiDa("Range.dat") == -1) AktivSkin[0] = 0;
        if (bildschirm_hooks::SkinAnwenden) core::Quiet([] { bildschirm_hooks::SkinAnwenden(AktivSkin[0]); });
        qvHaken("m2_1310", AktArrangement, true);
        SetupLiestArrangement = 0;
        SetupEreignis("Ende Bootdatei");
    }));
    t.push_back(qvMarke("TEST123"));

    // Palettes and the binding of the windows; from here any error ends the reading.
    QvZeile binden;
    binden.form = QvForm::Schritt;
    // Stands here because binding needs every window record read. The palettes are named first,
    // since chart_binden loads the palette of its window. The counter in lesen runs on through all
    // windows, which keeps the stock-folder slots of one reading apart.
    binden.mit().leseSchritt = [&lesen] {
        lesen.zweiterTeil = true;
        SetupPalettenBenennen(kChartFensterMax);
        for (int16_t w = 1; w <= kChartFensterMax; ++w) chart_binden(w, lesen.externZaehler, true, false);
    };
    t.push_back(std::move(binden));

    for (int i = 0; i <= 10; ++i) t.push_back(qv(N, &EinstellListe[static_cast<std::size_t>(i)]));
    for (int i = 1; i <= 50; ++i) t.push_back(qv(Q, &VudiInfo[static_cast<std::size_t>(i)]));
    for (int i = 1; i <= 50; ++i) t.push_back(qv(Q, &VudiParameter[static_cast<std::size_t>(i)]));
    t.push_back(qv(N, &AutotickexportImmer));
    // This and the next three settings replace a stored 0 by a usable value. If the line is
    // missing, the value from before stays.
    t.push_back(qvDann(qv(K, &DepotBreite), [] {
        if (DepotBreite == 0) DepotBreite = 12000;
    }));
    t.push_back(qvDann(qv(K, &DepotHoehe), [] {
        if (DepotHoehe == 0) DepotHoehe = 39;
    }));
    t.push_back(qvDann(qv(N, &DepotDruckRand), [] {
        if (DepotDruckRand == 0) DepotDruckRand = 4;
    }));
    t.push_back(qvDann(qv(N, &DepotDruckRand2), [] {
        if (DepotDruckRand2 == 0) DepotDruckRand2 = 4;
    }));
    for (int16_t w = 1; w <= kChartFensterMax; ++w) {
        ChartSatz& c = ChartFenster[static_cast<std::size_t>(w)];
        QvZeile rand = qv(K, &c.Zusatzrand);
        rand.mit().nurWenn = nullptr;
        // One buffer serves all windows, because each line's nach takes the number over before the
        // next line is read.
        static float randGelesen;
        rand.ziel = &randGelesen;
        rand.mit().schreib = [&c] { return core::form::K(c.Zusatzrand); };
        rand.mit().nach = [&c] {
            // Only values above 0 and up to 5 are taken; with 0 or 7 the window keeps the margin
            // it had.
            if (randGelesen > 0 && randGelesen <= 5) c.Zusatzrand = randGelesen;
        };
        t.push_back(std::move(rand));
        t.push_back(qv(K, &c.Info2StilNr));
        for (float* p : {&c.Info2X, &c.Info2Y, &c.Info2Breite}) t.push_back(qv(K, p));
        // Five places without a variable bring each window to ten lines in this block.
        for (int k = 0; k < 5; ++k) t.push_back(qvNull());
    }
    t.push_back(qv(N, &TimerNichtMin));
    for (int i = 1; i <= 30; ++i) t.push_back(qv(N, &ChartZOrder[static_cast<std::size_t>(i)]));
    // Thirty lines were just added, so this index is ChartZOrder[1], the first to be written. Its
    // action refreshes the whole order before any of the thirty lines takes its value. With
    // another number of lines the index must change too.
    t[t.size() - 30].mit().schreib = [] {
        core::Quiet(fenster_reihenfolge);
        return core::form::N(ChartZOrder[1]);
    };
    // Counting waits for the last entry; earlier, the tail would still hold the old order.
    t.back().mit().nach = [] {
        ChartZOrderZahl = static_cast<int16_t>(std::count_if(ChartZOrder.begin() + 1, ChartZOrder.end(),
                                                             [](int32_t v) { return v != 0; }));
        core::Quiet(FensterTabelleReset);
    };
    t.push_back(qvDann(qv(N, &ToolbarGross), [] {
        qvHaken("m2_72a", -1, ToolbarGross != 0);
        core::Quiet(Ladetools);
    }));
    QvZeile waag = qv(N, &WaagerechtWert);
    // Runs before the line is fetched, so 20 stands when the file ends here or the line is
    // damaged. A file that ended earlier does not get this far and keeps the old value.
    waag.mit().vor = [] { WaagerechtWert = 20; };
    t.push_back(std::move(waag));
    QvZeile waag2 = qv(N, &WaagerechtUndRaus);
    waag2.mit().vor = [] { WaagerechtUndRaus = 1; };
    t.push_back(std::move(waag2));
    for (int16_t* p : {&WaagerechtArt, &KursausfallDaueralarm, &ZeitabgleichIntervall}) t.push_back(qv(N, p));
    t.push_back(qvDann(qv(N, &ChartRahmenArt), [] {
        // An unknown kind above 11 becomes 1.
        if (ChartRahmenArt > 11) ChartRahmenArt = 1;
    }));
    QvZeile info = qv(N, &InfofensterArt);
    info.mit().vor = [] { InfofensterArt = 1; };
    t.push_back(std::move(info));
    t.push_back(qv(N, &KurslinealAn));
    t.push_back(qvNull(999));
    t.push_back(qvDann(qv(N, &LaufbandAn), [] {
        // Only 1 and 2 count as switched on for the menu mark.
        const bool an = LaufbandAn == 1 || LaufbandAn == 2;
        qvHaken("m2_74", -1, an);
        if (bildschirm_hooks::SetzeLaufband) bildschirm_hooks::SetzeLaufband();
    }));
    t.push_back(qv(N, &LaufbandStatus));
    t.push_back(qv(N, &TerminAlarmAus));
    QvZeile lt = qv(N, &LaufbandTimer);
    // Sets the pair together, since a file that ends here does not reach the line for the pixels.
    lt.mit().vor = [] {
        LaufbandTimer = 200;
        LaufbandPixel = 3;
    };
    t.push_back(std::move(lt));
    // The two values are checked as a pair: a timer of 150 with 0 pixels becomes 200 and 3.
    t.push_back(qvDann(qv(N, &LaufbandPixel), [] {
        if (LaufbandTimer < 1 || LaufbandPixel < 1) {
            LaufbandTimer = 200;
            LaufbandPixel = 3;
        }
    }));
    t.push_back(qvDann(qv(N, &ScrollMultiplikator), [] {
        if (ScrollMultiplikator == 0) ScrollMultiplikator = 5;
    }));
    t.push_back(qv(N, &KurslinealNurLabel));
    return t;
}

}  // namespace tix

namespace tix {
namespace {

// Passes over n lines whose values are no longer used. They are read as text, so their content
// needs no number; all share one static target whose value is not looked at.
void qaIgnoriert(std::vector<QvZeile>& t, int n)
{
    static std::string weg;
    for (int i = 0; i < n; ++i) t.push_back(qv(QvForm::T, &weg));
}

// The old form scatters the colours in runs over the file. Together the calls cover 1 to 112, so
// colours 113 to 130 keep what they had.
void qaFarben(std::vector<QvZeile>& t, int von, int bis)
{
    for (int i = von; i <= bis; ++i) t.push_back(qv(QvForm::N, &Farbtabelle[i]));
}

ChartSatz& qaC(int16_t w) { return ChartFenster[static_cast<std::size_t>(w)]; }
IndikatorSatz& qaS(int16_t w, int s) { return Indikatoren[static_cast<std::size_t>(w)][static_cast<std::size_t>(s)]; }

// Adds the count to the last line pushed. An action already there is kept and runs first, so this
// must be called right after the window's lines.
void qaZaehle(std::vector<QvZeile>& t, int16_t w)
{
    auto vorher = std::move(t.back().mit().nach);
    t.back().mit().nach = [w, vorher] {
        if (vorher) vorher();
        core::Quiet([w] { zaehle_fenster(w); });
    };
}

}  // namespace

// Covers windows 1 to 10 only; the records of the others are not touched. A window's fields lie in
// many separate blocks, so a correction may need a value that was read hundreds of lines earlier,
// and the order of the blocks matters for it.
std::vector<QvZeile> QvbootAltTabelle(QvLesen& lesen)
{
    std::vector<QvZeile> t;
    const auto N = QvForm::N;
    const auto K = QvForm::K;
    const auto T = QvForm::T;
    const auto Q = QvForm::Q;
    const auto F = QvForm::F;
    qvKopf(t, "GL_CWIDTH", "GL_CHEIGHT");
    qaFarben(t, 1, 22);
    for (int16_t w = 1; w <= 10; ++w)
        for (int s = 1; s <= 17; ++s) qaTeilA(t, qaS(w, s));
    for (int16_t w = 1; w <= 10; ++w) {
        ChartSatz& c = qaC(w);
        t.push_back(qvDann(qv(N, &c.WP), [&c, &lesen] {
            if (lesen.modus == -1) c.WP = c.WPArt = 0;
        }));
        t.push_back(qvFest(T, &c.Kurzname, 8));
        t.push_back(qv(N, &c.Intervall));
        for (int32_t* p : {&c.SichtBalken, &c.FreiRechts, &c.FreiRechtsVorgabe, &c.SichtBalkenVorgabe, &c.ErsterSlot,
                           &c.Anzahl})
            t.push_back(qv(N, p));
        // Stands at the place of the last bar, which is dropped here too.
        qaIgnoriert(t, 1);
        for (int32_t* p : {&c.AnzeigeVon, &c.AnzeigeBis}) t.push_back(qv(N, p));
        for (int16_t* p : {&c.Nummer, &c.Bauart, &c.Handskalierung}) t.push_back(qv(N, p));
        qvSkala(t, c);
        t.push_back(qv(N, &c.Randreserve));
        t.push_back(qvDann(qv(N, &c.NeuaufbauAnforderung), [&c] { c.NeuaufbauAnforderung = -1; }));
        for (int32_t* p : {&c.FensterLinks, &c.FensterOben, &c.FensterBreite, &c.FensterHoehe}) t.push_back(qv(N, p));
        t.push_back(qv(N, &c.Unterfenster));
        t.push_back(qv(N, &c.Baumerker));
        qaIgnoriert(t, 14);
        t.push_back(qvDann(qv(N, &c.Infofenster), [&c] { c.Bauart = 0; }));
    }
    for (int16_t w = 1; w <= 10; ++w) t.push_back(qv(N, &qaC(w).WPArt));
    qaFarben(t, 23, 25);
    t.push_back(qv(N, &DruckHochaufloesend));
    qaIgnoriert(t, 2);
    // ImmerSichern has no value of its own in this form and is set to -1 once the second dropped
    // line is read.
    t.back().mit().nach = [] { ImmerSichern = -1; };
    t.push_back(qv(N, &NeuerChartAnordnen));
    t.push_back(qv(T, &ListenSpalten[0]));
    t.push_back(qvDann(qv(T, &ListenSpalten[1]), qvListenSpaltenPruefen));
    qaIgnoriert(t, 1);
    qaFarben(t, 26, 28);
    t.push_back(qv(N, &LinienZahlen));
    qaIgnoriert(t, 1);
    t.push_back(qv(N, &SpaltenZahl));
    t.push_back(qvDann(qv(N, &LinienTexteAus), [] { qvHaken("m2_21", -1, LinienTexteAus != -1); }));
    t.push_back(qvDann(qv(N, &LinienDreiIntervalle), [] { qvHaken("m2_22", -1, LinienDreiIntervalle != -1); }));
    t.push_back(qv(K, &Merkwert1));
    t.push_back(qv(K, &Merkwert2));
    qaIgnoriert(t, 1);
    for (int16_t w = 1; w <= 10; ++w)
        for (int s = 1; s <= 17; ++s) qaTeilB(t, qaS(w, s));
    for (int16_t w = 1; w <= 10; ++w) {
        ChartSatz& c = qaC(w);
        t.push_back(qv(N, &c.IntervallMinuten));
        t.push_back(qvVorlauf(c));
    }
    qaFarben(t, 29, 30);
    qaIgnoriert(t, 1);
    for (int16_t* p : {&AnzeigeCharttyp, &LinienStricheln, &WaveAlarm, &SprachausgabeSoundkarte}) t.push_back(qv(N, p));
    qaFarben(t, 31, 36);
    for (int16_t* p : {&PivotTage, &TurboCharts, &SchwarzWeissDruck, &DauerKursalarm}) t.push_back(qv(N, p));
    // The mark: the trading-system block follows only behind "*".
    static std::string marke;
    // Static, because the actions ask for it long after the table has been built. It is decided
    // while reading, before the first guarded line is due.
    static bool mitSystem = false;
    t.push_back(qvDann(qv(T, &marke), [] { mitSystem = marke == "*"; }));
    const auto nurMitSystem = [] { return mitSystem; };
    static std::string weg;
    for (int16_t w = 1; w <= 10; ++w) {
        ChartSatz& c = qaC(w);
        // Seven lines a window make 70 for ten windows, and the four lines of the alarm list bring
        // the guarded block to 74. Where da says no, the reader skips the entry without using up a
        // line of the file.
        std::vector<QvZeile> block;
        block.push_back(qv(T, &c.HSDatei));
        block.push_back(qv(T, &c.SystemText));
        for (int16_t* p : {&c.HSWert1, &c.HSystemAktiv, &c.HSWert2, &c.PFAlarmAktiv}) block.push_back(qv(N, p));
        // The value of the seventh line is dropped; the line serves to load the list after the six
        // fields before it.
        block.push_back(qvDann(qv(T, &weg), [&c, w] {
            if (!c.HSDatei.empty()) LiesListe(w, 0);
        }));
        for (QvZeile& z : block) t.push_back(std::move(z));
    }
    for (int16_t* p : {&AlarmlisteOben, &AlarmlisteLinks, &AlarmlisteHoehe, &AlarmlisteBreite})
        t.push_back(qv(N, p));
    // Without the mark these 74 lines are not in the file at all.
    for (std::size_t i = t.size() - 74; i < t.size(); ++i) t[i].mit().da = nurMitSystem;
    for (int16_t w = 1; w <= 10; ++w) t.push_back(qv(N, &qaC(w).Fensterzustand));
    t.push_back(qv(N, &KursfensterPlatz.Breite));
    t.push_back(qv(N, &SkalenAnMarkierung));
    t.push_back(qvDann(qv(N, &UntereToolbar), [] {
        qvHaken("m2_72", -1, UntereToolbar != 0);
        if (bildschirm_hooks::SetzeLaufband) bildschirm_hooks::SetzeLaufband();
    }));
    t.push_back(qv(N, &SystemSignaleDicke));
    qaFarben(t, 37, 38);
    t.push_back(qvDann(qv(N, &SetupFrageAus), [] { SetupFrageAus = 1; }));
    t.push_back(qv(N, &SystemTimeLag));
    for (int16_t w = 1; w <= 10; ++w)
        for (int f = 1; f <= 12; ++f) {
            t.push_back(qv(Q, &ChartFormelText[static_cast<std::size_t>(w)][static_cast<std::size_t>(f)]));
            t.push_back(qv(Q, &ChartFormelName[static_cast<std::size_t>(w)][static_cast<std::size_t>(f)]));
        }
    qaIgnoriert(t, 1);
    qaFarben(t, 39, 50);
    for (int16_t w = 1; w <= 10; ++w) {
        ChartSatz& c = qaC(w);
        // Only a name of blanks is replaced here; leading blanks of a real name stay, and
        // chart_binden trims them for its search.
        t.push_back(qvDann(qvFest(T, &c.Name, 24), [&c] {
            if (c.Name.find_first_not_of(' ') == std::string::npos) c.Name = FesterText(c.Kurzname, 24);
        }));
    }
    t.push_back(qv(N, &SpeicherKompakt));
    t.push_back(qv(N, &IndikatorPanelWert));
    t.push_back(qv(K, &OszillatorNiveau));
    t.push_back(qv(N, &DruckLinienstaerke));
    // Slot 18 has a block of its own: 11 and 7 lines of the slot and 2 dropped ones, 20 for each
    // window.
    for (int16_t w = 1; w <= 10; ++w) {
        qaTeilA(t, qaS(w, 18));
        qaTeilB(t, qaS(w, 18));
        qaIgnoriert(t, 2);
        qaZaehle(t, w);
    }
    t.push_back(qv(N, &PivotWertanzeige));
    t.push_back(qv(N, &IndikatorPanelWert2));
    for (int16_t w = 1; w <= 10; ++w) t.push_back(qv(N, &qaC(w).Verdichtung));
    t.push_back(qv(N, &BidAskTicksExport));
    qaIgnoriert(t, 60);
    t.push_back(qvDaueralarm());
    for (int16_t w = 1; w <= 10; ++w) {
        ChartSatz& c = qaC(w);
        t.push_back(qv(F, &c.OrdnerWPSatz));
        qvOrdnerFelder(t, c, w, false);
    }
    t.push_back(qv(N, &ChartheaderAusfuehrlich));
    QvZeile ulinks = qv(N, &UserfensterPlatz.Links);
    // Before the line is read, the user list is set beside the quote list, its left edge at the
    // quote list's width. This lasts only if the line is missing or damaged.
    ulinks.mit().vor = [] {
        UserfensterPlatz = KursfensterPlatz;
        UserfensterPlatz.Links = KursfensterPlatz.Breite;
    };
    t.push_back(std::move(ulinks));
    for (int32_t* p : {&UserfensterPlatz.Oben, &UserfensterPlatz.Breite, &UserfensterPlatz.Hoehe}) t.push_back(qv(N, p));
    t.push_back(qv(T, &DevisenWahl));
    t.push_back(qv(N, &KursfensterZu));
    t.push_back(qv(N, &UserfensterZu));
    t.push_back(qv(K, &ChartMausWert));
    for (int32_t* p : {&HauptLinks, &HauptOben, &HauptBreite, &HauptHoehe}) t.push_back(qv(N, p));
    t.push_back(qv(N, &HauptZustand));
    t.push_back(qv(K, &TastenFaktor));
    t.push_back(qvDann(qv(N, &AlarmfensterUnsichtbar), qvHauptfensterPlatzieren));
    for (int16_t w = 1; w <= 10; ++w)
        for (int k = 1; k <= 5; ++k) t.push_back(qv(N, &qaC(w).Schalter[static_cast<std::size_t>(k)]));
    for (int16_t w = 1; w <= 10; ++w) {
        ChartSatz& c = qaC(w);
        t.push_back(qvPalette(T, c));
    }
    // Slots 19 and 20 follow as 36 lines a window, after which the window is counted again with
    // them included.
    for (int16_t w = 1; w <= 10; ++w) {
        for (int s : {19, 20}) {
            qaTeilA(t, qaS(w, s));
            qaTeilB(t, qaS(w, s));
        }
        qaZaehle(t, w);
    }
    t.push_back(qv(N, &LinienNichtFangen));
    t.push_back(qv(K, &RasterSchritt));
    for (int16_t* p : {&RasterlinienWerte[0], &RasterlinienWerte[1], &RasterEndlos}) t.push_back(qv(N, p));
    // The number in the file is read and then overruled by 1.
    t.push_back(qvDann(qv(N, &FesteSkalenfarbe), [] { FesteSkalenfarbe = 1; }));
    t.push_back(qv(N, &SkalenfarbeWert));
    t.push_back(qv(N, &SignaleLSDicke));
    t.push_back(qvAktUserfenster());
    for (int16_t w = 1; w <= 10; ++w) t.push_back(qvUserTitel(w));
    for (int16_t* p : {&LinienPosition, &StoplinienWert, &LinienSteigung}) t.push_back(qv(N, p));
    qaFarben(t, 51, 75);
    // Both colours lie in the run 51 to 75 just read, so the check can hang on its last line.
    t.back().mit().nach = [] {
        if (Farbtabelle[63] == 0 && Farbtabelle[64] == 0) {
            Farbtabelle[63] = 65280;
            Farbtabelle[64] = 255;
        }
    };
    t.push_back(qvDann(qv(N, &ChartAutoRedraw), [] { ChartAutoRedraw = 1; }));
    for (int16_t* p : {&ChartSchalter, &UpdateBeimSlider, &AlarmprotokollAn}) t.push_back(qv(N, p));
    qvListenEnde(t);
    for (int16_t w = 1; w <= 10; ++w) t.push_back(qv(Q, &qaC(w).Vergleichswerte));
    for (int16_t w = 1; w <= 10; ++w) {
        NeuroSatz& n = qaC(w).NeuroEingaben;
        t.push_back(qv(N, &n.NeuroArt));
        for (std::string* p : {&n.NeuroText1, &n.NeuroText2, &n.NeuroText3, &n.NeuroText4}) t.push_back(qv(Q, p));
        t.push_back(qv(N, &n.NeuroWahl));
        t.push_back(qv(N, &n.NeuroZahl));
    }
    t.push_back(qv(N, &SprachStatus));
    t.push_back(qvProtokoll());
    // The third part of all 20 slots stands in one run, 13 lines each and 2,600 for the ten
    // windows.
    for (int16_t w = 1; w <= 10; ++w)
        for (int s = 1; s <= 20; ++s) qaTeilC(t, qaS(w, s));
    qaIgnoriert(t, 1);
    // Here the flag and the check mark are settled by holqvboot_alt after the table has been read,
    // not by a later line.
    t.push_back(qvArrangement());
    for (int i = 0; i <= 5; ++i) t.push_back(qv(N, &MTLayout[static_cast<std::size_t>(i)]));
    t.push_back(qvDrucker());
    for (int16_t w = 1; w <= 10; ++w) {
        VolumenanalyseSatz& v = qaC(w).Volumenanalyse;
        t.push_back(qv(N, &v.An));
        t.push_back(qv(K, &v.Wert1));
        for (int32_t* p : {&v.Wert2, &v.Wert3, &v.Auswahl}) t.push_back(qv(N, p));
    }
    t.push_back(qv(N, &VolumenanalyseDicke));
    for (int16_t w = 1; w <= 10; ++w) {
        t.push_back(qv(N, &qaC(w).Volumenanalyse.Einstellung));
        t.push_back(qv(K, &qaC(w).Volumenanalyse.Wert4));
    }
    t.push_back(qvAbrufMinuten());
    for (int16_t w = 1; w <= 10; ++w) {
        t.push_back(qv(N, &qaC(w).Volumenanalyse.Logarithmisch));
        t.push_back(qv(K, &qaC(w).Volumenanalyse.Wert5));
    }
    qaFarben(t, 76, 85);
    for (int i = 0; i <= 10; ++i) t.push_back(qv(N, &EinstellListe[static_cast<std::size_t>(i)]));
    for (int16_t w = 1; w <= 10; ++w) t.push_back(qv(T, &qaC(w).TID));
    t.push_back(qv(N, &FormPosition));
    t.push_back(qv(Q, &Reservetext));
    for (int16_t* p : {&PivotWahl1, &PivotWahl2, &PivotZahl1, &PivotZahl2, &PivotWahl3, &PivotWahl4}) t.push_back(qv(N, p));
    QvZeile skin = qv(N, &AktivSkin[0]);
    skin.mit().vor = [] { AktivSkin[0] = 1; };  // a file that ends here: skin 1
    t.push_back(std::move(skin));
    // These lines come after the skin, so a file that ends at the skin keeps the colours held
    // before.
    qaFarben(t, 86, 112);
    for (int i = 1; i <= 6; ++i) t.push_back(qv(Q, &PivotTexte[static_cast<std::size_t>(i)]));
    return t;
}

}  // namespace tix
