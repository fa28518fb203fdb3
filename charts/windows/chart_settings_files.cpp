/*
 * Moves a chart window's settings between the global tables (ChartFenster, Indikatoren, formula
 * names and texts) and its two files, the settings file and the formula file derived from the same
 * path. Loading first checks the window number, the file's presence and its plausibility, and only
 * then overwrites the window, part by part as far as the file is long enough. Saving builds the
 * complete content in memory and then writes both files. setname_lesen takes just the stored name
 * and touches no window.
 */
#include "charts/windows/chart_settings_files.h"

#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/trading_system.h"
#include "charts/windows/chart_lifecycle.h"
#include "core/text_helpers.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_trim.h"
#include "charts/windows/chart_windows.h"
#include "core/startup_tables.h"
#include "formats/chart_set_datei.h"

#include <cmath>

namespace tix {


namespace setdatei_hooks {
std::function<void(const std::string&, int16_t)> Ladepalette;
}

namespace {

// Blanks and the NUL bytes of a record never written.
std::string trim(const std::string& s)
{
    // The length 2 is given because a plain literal would end at its NUL, and only blanks would be
    // searched for.
    const std::size_t a = s.find_first_not_of(std::string(" \0", 2));
    if (a == std::string::npos) return {};
    // The NUL bytes and blanks go from both ends, inner ones stay: "\0AB C \0" becomes "AB C".
    return s.substr(a, s.find_last_not_of(std::string(" \0", 2)) - a + 1);
}

// A whole-number field the file keeps as a float; a value that does not fit leaves the field.
template <typename T>
void runde(float wert, T& feld)
{
    // The conversion follows the width of the target field: two bytes go through CInt, wider ones
    // through CLng.
    core::Quiet([&] {
        if constexpr (sizeof(T) == 2) feld = core::CInt(wert);
        else feld = core::CLng(wert);
    });
}

// The value of was goes into the log and also picks the German verb: "lies_setdatei" gives
// "gelesen", other values "geschrieben".
void meldeFehler(const std::string& pfad, const std::string& was, const std::string& fehler)
{
    Padd2("F:" + was + " " + pfad + " " + fehler);
    Hinweis("Die Setup-Datei " + pfad + " konnte nicht " + (was == "lies_setdatei" ? "gelesen" : "geschrieben") +
                " werden: " + fehler,
            0);
}

void slotLesen(const formats::ChartSetGelesen& g, int16_t fenster, int slot)
{
    Indikatoren.at(static_cast<std::size_t>(fenster))[static_cast<std::size_t>(slot)] =
        UnpackIndikatorSatz(g.Satz(formats::SlotSatzNummer(slot)));
}

}  // namespace

// Takes the path of the settings file, not of the formula file, whose name is derived from it.
// Name and text of the window are both replaced by what the read returns.
void lies_formeldatei(const std::string& pfad, int16_t fenster)
{
    core::Lesebericht l(formats::ChartFormelDateiName(pfad), formats::kChartFormelBytes);
    const formats::ChartFormeln f = formats::LiesChartFormelDatei(l);
    LeseberichtMelden(l, "Formeln der Chart-Einstellungen", LeseFolge::WerteErsetzt);
    ChartFormelName.at(static_cast<std::size_t>(fenster)) = f.Name;
    ChartFormelText.at(static_cast<std::size_t>(fenster)) = f.Text;
}

// Traps no errors itself; schreib_setdatei calls it inside its try block and reports a failure
// there.
void schreib_formeldatei(const std::string& pfad, int16_t fenster)
{
    formats::ChartFormeln f;
    f.Name = ChartFormelName.at(static_cast<std::size_t>(fenster));
    f.Text = ChartFormelText.at(static_cast<std::size_t>(fenster));
    formats::SchreibChartFormelDatei(pfad, f);
}

void lies_setdatei(const std::string& pfad, int16_t fenster, int16_t bereich)
{
    if (fenster < 0 || fenster > kChartFensterMax) return;
    // DateiDa answers -1 for a file that is there. An empty path is left without a notice, a named
    // but absent file gets one.
    if (DateiDa(pfad) != -1) {
        if (!pfad.empty()) Hinweis("Die Setup-Datei " + pfad + " ist nicht vorhanden", 0);
        return;
    }
    std::string fehler;
    const std::optional<formats::ChartSetGelesen> g = formats::LiesChartSetDatei(pfad, &fehler);
    if (!g) {
        meldeFehler(pfad, "lies_setdatei", fehler);
        return;
    }
    // Junk or a file of another kind would fill the chart with impossible settings, and the
    // screen setup after it: the window keeps what it shows.
    if (const std::string warum = formats::ChartSetUnmoeglich(*g); !warum.empty()) {
        Padd2("F:lies_setdatei " + pfad + " kein Chartset: " + warum);
        Hinweis("Die Datei " + pfad + " ist keine Chart-Einstellungsdatei (" + warum + ") und wird nicht geladen.", 0);
        return;
    }
    lies_formeldatei(pfad, fenster);
    ChartSatz& c = ChartFenster[static_cast<std::size_t>(fenster)];
    auto& plaetze = Indikatoren[static_cast<std::size_t>(fenster)];
    for (int k = 1; k <= 17; ++k) {
        slotLesen(*g, fenster, k);
        // A forecast mark in the file is dropped, so a loaded slot starts as an ordinary one.
        plaetze[static_cast<std::size_t>(k)].Zusatzwerte[kPrognoseSlotElement] = 0;
    }
    const formats::SetFensterSatz w = formats::LiesSetFenster(g->Satz(18));
    if (bereich != 0) {
        int32_t v = 0;
        runde(w.SichtBalken, v);
        // c.Vorlauf is still the window's earlier value here, as the file's own is taken further
        // down. With 50 there and 30 visible bars in the file, v becomes 70.
        if (v < c.Vorlauf) v = c.Vorlauf + 20;
        // A v of 0, also left by a value that does not fit, or of 3000 and more keeps the window's
        // whole range.
        if (v != 0 && v < 3000) {
            c.SichtBalken = v;
            if (w.Marke == formats::kSetMarke) {
                runde(w.FreiRechts, c.FreiRechts);
                runde(w.SichtBalkenVorgabe, c.SichtBalkenVorgabe);
                runde(w.FreiRechtsVorgabe, c.FreiRechtsVorgabe);
            } else {
                // Without the mark the file's other range fields are not used; the window's
                // current values become its defaults.
                c.FreiRechtsVorgabe = c.FreiRechts;
                c.SichtBalkenVorgabe = c.SichtBalken;
            }
        }
    }
    c.HSDatei = w.SystemDateiname;
    c.HSystemAktiv = w.SystemAktiv;
    // Read after the switch, so that a missing trading-system file leaves it off.
    LiesListe(fenster, 0);
    c.HSWert1 = w.SystemAlarmtyp;
    c.SystemText = w.SystemText;
    c.HSWert2 = w.SystemZeitversatz;
    runde(w.Vorlauf, c.Vorlauf);
    // The default range must exceed the lead by at least 20 bars, whether or not the range was
    // taken from the file. Visible bars plus FreiRechts then equal the sum of the two defaults:
    // lead 200, default 100, FreiRechtsVorgabe 10 and FreiRechts 5 give a default of 220 and 225
    // visible bars.
    if (c.SichtBalkenVorgabe < c.Vorlauf + 20) {
        c.SichtBalkenVorgabe = c.Vorlauf + 20;
        c.SichtBalken = c.SichtBalkenVorgabe + c.FreiRechtsVorgabe - c.FreiRechts;
    }
    // The file holds the bitwise inverse: a stored 0 becomes -1 (shown), a stored -1 becomes 0.
    // schreib_setdatei inverts again.
    c.Infofenster = static_cast<int16_t>(~w.InfofensterInvers);
    runde(w.Verdichtung, c.Verdichtung);
    // The length decides which later parts exist. The limits rise in steps of 58, matching the
    // record numbers: 20 * 58 = 1160 for record 20, 23 * 58 = 1334 for record 23. What a shorter
    // file lacks stays as the window had it.
    const int64_t L = g->Laenge;
    if (L >= 1102) slotLesen(*g, fenster, 18);
    if (L >= 1160) {
        const formats::SetNameSatz name = formats::LiesSetName(g->Satz(20));
        // A palette name never written is replaced by one from the current setup: AktSetup 0 gives
        // "SETUP1".
        c.Palette = name.PaletteUnbeschrieben ? FesterText("SETUP" + IStr(static_cast<int16_t>(AktSetup + 1)), 8)
                                              : FesterText(core::RTrim(name.Palette), 8);
        // The name is put back after the hook, so the window keeps the one read here even if
        // loading the palette changes c.Palette.
        const std::string merk = c.Palette;
        if (setdatei_hooks::Ladepalette) setdatei_hooks::Ladepalette(core::RTrim(c.Palette), fenster);
        c.Palette = merk;
    }
    if (L >= 1218) slotLesen(*g, fenster, 19);
    if (L >= 1276) slotLesen(*g, fenster, 20);
    // No forecast slot survives a load, in slots 18..20 neither.
    for (int k = 18; k <= 20; ++k) plaetze[static_cast<std::size_t>(k)].Zusatzwerte[kPrognoseSlotElement] = 0;
    if (L >= 1334) {
        const formats::SetVolumenSatz v = formats::LiesSetVolumen(g->Satz(23));
        c.Volumenanalyse = {v.Wert1, v.Wert2, v.Wert3, v.Wert4, v.Aktiviert, v.Wahl, v.Wert5, v.Logarithmisch, v.Wert6};
        c.TID = trim(v.TID);
    }
    // Comes last because the pane count depends on the slots filled above.
    zaehle_fenster(fenster);
}

// The window is only read; cleaned texts go into the file content and not back into the chart.
bool schreib_setdatei(const std::string& pfad, int16_t fenster, const std::string& setname)
{
    if (fenster < 0 || fenster > kChartFensterMax) return false;
    const ChartSatz& c = ChartFenster[static_cast<std::size_t>(fenster)];
    formats::ChartSetInhalt in;
    const auto& plaetze = Indikatoren[static_cast<std::size_t>(fenster)];
    // Texts go in as a reader takes them back: a control character would make the file refused.
    for (int k = 1; k <= 20; ++k) {
        // A copy, so that cleaning the short text leaves the slot itself unchanged.
        IndikatorSatz s = plaetze[static_cast<std::size_t>(k)];
        s.Kurztext = OhneSteuerzeichen(s.Kurztext);
        PackIndikatorSatz(s, in.Slots[static_cast<std::size_t>(k)]);
    }
    in.Fenster.SystemDateiname = FesterText(OhneSteuerzeichen(c.HSDatei), 12);
    in.Fenster.SichtBalken = static_cast<float>(c.SichtBalken);
    // With this mark lies_setdatei takes FreiRechts and the two defaults from the file.
    in.Fenster.Marke = formats::kSetMarke;
    in.Fenster.FreiRechts = static_cast<float>(c.FreiRechts);
    in.Fenster.SichtBalkenVorgabe = static_cast<float>(c.SichtBalkenVorgabe);
    in.Fenster.FreiRechtsVorgabe = static_cast<float>(c.FreiRechtsVorgabe);
    in.Fenster.Vorlauf = c.Vorlauf;
    in.Fenster.Verdichtung = c.Verdichtung;
    in.Fenster.SystemAktiv = c.HSystemAktiv;
    in.Fenster.SystemAlarmtyp = c.HSWert1;
    in.Fenster.SystemZeitversatz = c.HSWert2;
    in.Fenster.InfofensterInvers = static_cast<int16_t>(~c.Infofenster);
    in.Fenster.SystemText = OhneSteuerzeichen(c.SystemText);
    in.Fenster.SystemName = OhneSteuerzeichen(c.Kuerzel);
    in.Name.Name = OhneSteuerzeichen(setname);
    in.Name.Palette = OhneSteuerzeichen(c.Palette);
    const VolumenanalyseSatz& v = c.Volumenanalyse;
    // Filled by position, as is c.Volumenanalyse on reading; field names differ between the two
    // records, so a change of order must be made on both sides.
    in.Volumen = {v.Wert1, v.Wert2, v.Wert3, v.Auswahl, v.An, v.Einstellung, v.Wert4, v.Logarithmisch, v.Wert5, c.TID};
    try {
        // The formula file goes first: if its write raises an error, the settings file is not
        // touched.
        schreib_formeldatei(pfad, fenster);
        formats::SchreibChartSetDatei(pfad, in);
        return true;
    } catch (const core::RuntimeError& e) {
        meldeFehler(pfad, "schreib_setdatei", e.what());
        return false;
    }
}

// The number is the file name, 7 reads "7.SET". A file that is absent or cannot be read gives ""
// without a notice from here; an implausible one is reported as damaged.
std::string setname_lesen(int16_t n)
{
    const std::string pfad = IStr(n) + ".SET";
    if (DateiDa(pfad) != -1) return {};
    const std::optional<formats::ChartSetGelesen> g = formats::LiesChartSetDatei(pfad);
    if (!g) return {};
    // A junk name would stand in the chart-set lists.
    if (const std::string warum = formats::ChartSetUnmoeglich(*g); !warum.empty()) {
        DateiBeschaedigt(pfad, "Die Datei " + pfad + " ist keine Chart-Einstellungsdatei (" + warum + ") und wird nicht geladen.");
        return {};
    }
    return core::RTrim(formats::LiesSetName(g->Satz(20)).Name);
}

}  // namespace tix
