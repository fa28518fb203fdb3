// The buttons of the chart settings dialog that load, store and print settings files, open the
// colour, palette, folder and sub-windows, and the neural-net and speech tabs.
#include "charts/settings/einstell_logik.h"

#include "charts/palettes/palette_table.h"
#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/panels/panels.h"
#include "charts/rendering/paint_state.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_settings_files.h"
#include "core/damaged_files.h"
#include "core/runtime/read_report.h"
#include "core/boxes.h"
#include "core/farbwahl2.h"
#include "core/file_helpers.h"
#include "core/list_control.h"
#include "core/print_start_files.h"
#include "core/program_globals.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "core/runtime/text_file.h"
#include "core/settings_globals.h"
#include "core/small_settings_files.h"
#include "core/startup_tables.h"
#include "core/text_helpers.h"
#include "data/quotes/stockfolders/stock_folder.h"
#include "data/securities/wp_satz.h"
#include "formulas/user_formulas.h"
#include "core/menu_targets.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace tix {

namespace h = einstell_dialog_hooks;

namespace {

// Chart numbers start at 1 and end at kChartFensterMax. Handlers here that index ChartFenster or
// Indikatoren with ChartNr test it first, so with a number such as 0 the button does nothing.
bool ebGueltig(int16_t n) { return n >= 1 && n <= kChartFensterMax; }

std::string ebAktuellerOrdner()
{
    // The error_code form keeps a failed lookup from throwing out of a button click; the caller
    // then gets an empty folder.
    std::error_code ec;
    const std::string o = std::filesystem::current_path(ec).string();
    return ec ? std::string() : o;
}

// The folder a chosen path lies in: everything before its last separator, blanks kept.
std::string ebOrdnerTeil(const std::string& pfad)
{
    const auto p = pfad.find_last_of("\\/");
    // "C:\set\a.se1" gives "C:\set". A bare file name gives an empty string, and the next load or
    // save then starts again from the current folder.
    return p == std::string::npos ? std::string() : pfad.substr(0, p);
}

// A settings file's name ends in "SE" and one more character (.SE1, .SET); any case.
bool ebSetDateiName(const std::string& pfad)
{
    if (pfad.size() < 3) return false;
    // The letters are counted from the end: in "a.se1" the characters at 2 and 3 are tested and
    // the last one is free. The cast to unsigned char is needed because toupper is undefined for
    // negative values, which umlauts have where char is signed.
    return std::toupper(static_cast<unsigned char>(pfad[pfad.size() - 3])) == 'S' &&
           std::toupper(static_cast<unsigned char>(pfad[pfad.size() - 2])) == 'E';
}

// Runs one step and drops a std::exception it throws, so the lines after the call still run.
// Whatever the step had changed before it threw stays changed, which is why callers give their
// result variables a usable value beforehand.
template <typename F>
void ebSchritt(F&& f)
{
    try {
        f();
    } catch (const std::exception&) {
    }
}

// The net's data file may only name a file inside the program folder.
bool ebNeuroDateiErlaubt(const std::string& name)
{
    // Names from a root, and names with a colon such as a drive letter, would leave the program
    // folder once joined to it, so they are refused before the parts are looked at.
    if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find(':') != std::string::npos) return false;
    const std::string p = core::StoredToPath(name);
    std::size_t a = 0;
    for (;;) {
        // Compares one whole path part at a time: "data/../x" is split into "data" and "..", and
        // refused at the second, while "a..b" is one part and passes. The last part has no '/'
        // behind it and ends the loop.
        const auto e = p.find('/', a);
        if (p.substr(a, e == std::string::npos ? std::string::npos : e - a) == "..") return false;
        if (e == std::string::npos) break;
        a = e + 1;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- settings files

void EinstellDialog::Command6_Click()
{
    if (LadeOrdner.empty()) LadeOrdner = ebAktuellerOrdner();
    std::string pfad;
    DateiDialog("Parameterdatei Laden", LadeOrdner, "Parameterdateien|*.se*", pfad, 0);
    if (pfad.empty()) return;
    // The folder is kept before the name is tested, so after a wrongly chosen file the next dialog
    // still opens where the user was.
    LadeOrdner = ebOrdnerTeil(pfad);
    if (!ebSetDateiName(pfad) || !ebGueltig(ChartNr)) return;
    lies_setdatei(pfad, ChartNr, 1);
    IndSlot = 0;
    SlotWechsel(*this);
}

// Index 0 saves and any other index deletes; the form passes 0 and 1 from its two buttons. Both
// ways start from the chart's own settings file name and share SichernOrdner.
void EinstellDialog::Command7_Click(int16_t i)
{
    if (!ebGueltig(ChartNr)) return;
    if (SichernOrdner.empty()) SichernOrdner = ebAktuellerOrdner();
    MausWarten();
    DialogZurueckschreiben(*this, 1);
    std::string pfad = SetDateiName(ChartNr);
    if (i == 0) {
        // A name to save under need not exist yet.
        DateiDialog("Parameterdatei Speichern", SichernOrdner, "Parameterdateien|*.se*", pfad, 2);
        if (!pfad.empty()) schreib_setdatei(pfad, ChartNr, "");
    } else {
        // After a successful removal the dialog opens again, so several files can be deleted in
        // one go. An empty path, a file that DateiDa does not report with -1, or a failed removal
        // ends the loop.
        for (;;) {
            DateiDialog("Parameterdatei Löschen", SichernOrdner, "Parameterdateien|*.se*", pfad, 0);
            if (pfad.empty() || DateiDa(pfad) != -1) break;
            std::error_code ec;
            std::filesystem::remove(core::fs::Resolve(pfad), ec);
            if (ec) {
                Hinweis("Die Datei " + pfad + " konnte nicht gelöscht werden.", 0);
                break;
            }
        }
    }
    // An empty path must not overwrite the remembered folder.
    if (!pfad.empty()) SichernOrdner = ebOrdnerTeil(pfad);
    MausNormal();
}

void EinstellDialog::Command18_Click()
{
    if (!ebGueltig(ChartNr)) return;
    // The entry text starts with its number, so "12 Trend" gives 12 and the set goes to "12.set".
    // Numbers outside 1 to 50 are turned away before they can index ChartsetNamen.
    const int32_t n = static_cast<int32_t>(ValVorn(text["Combo14"]));
    if (n < 1 || n > 50) {
        Hinweis("Bitte einen Chartset zwischen 1 und 50 wählen", 0);
        return;
    }
    MausWarten();
    DialogZurueckschreiben(*this, 0);
    ChartsetNamen[static_cast<std::size_t>(n)] = text["Text21"];
    const bool ok = schreib_setdatei(std::to_string(n) + ".set", ChartNr, ChartsetNamen[static_cast<std::size_t>(n)]);
    // The hook is null while no dialog window exists.
    if (ok && h::OkAnzeige) h::OkAnzeige("Command18");
    auto& z = zeilen["Combo14"];
    // The list row is rebuilt in the form number, blank, name, because the next save reads the
    // number from the front of this text. Without a valid row only the list stays as it was.
    if (ChartsetZeile >= 0 && static_cast<std::size_t>(ChartsetZeile) < z.size())
        z[static_cast<std::size_t>(ChartsetZeile)] = std::to_string(n) + " " + text["Text21"];
    MausNormal();
}

// ---------------------------------------------------------------- parameter print

namespace {

// Gives the text of the row a list stands on, or an empty string when nothing is selected or the
// index lies past the end. A name not yet in the maps is created with index 0 and no rows, which
// also gives an empty string.
std::string ebZeile(EinstellDialog& d, const std::string& name)
{
    const auto& z = d.zeilen[name];
    const int16_t i = d.index[name];
    return i >= 0 && static_cast<std::size_t>(i) < z.size() ? z[static_cast<std::size_t>(i)] : std::string();
}

}  // namespace

// Builds the printout by driving the dialog itself: it selects each chart that has a security,
// then each shown indicator slot, and reads the texts the dialog has prepared. The dialog
// therefore stands on the last chart and slot visited when this returns.
std::vector<std::string> EinstellDialog::ParameterZeilen()
{
    std::vector<std::string> aus;
    for (int16_t w = 1; w <= kChartFensterMax; ++w) {
        if (ChartFenster[static_cast<std::size_t>(w)].WP == 0) continue;
        // Windows count from 1 and list rows from 0, so window 3 is row 2.
        index["Combo1"] = static_cast<int16_t>(w - 1);
        Combo1Wahl();
        aus.push_back("Parametereinstellungen von Chart" + text["Combo1"] + " " + text["Combo2"] + " I:" + text["Combo3"]);
        IndSlot = 0;
        // Slots 13 to 20 are printed as I1 to I8; slot 13 is row 12 of List1.
        for (int16_t s = 13; s <= 20; ++s) {
            const IndikatorSatz& x = Indikatoren[static_cast<std::size_t>(w)][static_cast<std::size_t>(s)];
            if (x.Darstellung < 1) continue;
            index["List1"] = static_cast<int16_t>(s - 1);
            SlotWechsel(*this);
            // A type outside the table is printed under the name of type 0, so that IndikatorNamen
            // is never read past its ends.
            const int16_t typ = x.IndTyp < 0 || x.IndTyp >= kIndikatorTypen ? int16_t(0) : x.IndTyp;
            std::string z = "I" + std::to_string(s - 12) + " " + ebZeile(*this, "Combo5") + " " +
                            IndikatorNamen[static_cast<std::size_t>(typ)] + " ";
            if (zeigt("Text1")) z += text["Text1"] + " ";
            // Zero stands in these fields as " 0", with a blank in front, and is left out of the
            // line. The comparison is on text, so "0" without the blank would be printed.
            if (text["Text6"] != " 0") z += ebZeile(*this, "Combo10") + " " + text["Text6"] + " ";
            if (text["Text7"] != " 0") z += "Par.: " + text["Text7"] + " ";
            if (text["Text8"] != " 0") z += "/" + text["Text8"] + " ";
            if (text["Text9"] != " 0") z += "/" + text["Text9"] + " ";
            if (text["Text17"] != " 0") z += "Signallinie: " + text["Text17"] + " ";
            aus.push_back(z);
            // The source data get a second line, which is written even when it is empty: each
            // printed slot takes two lines.
            std::string q;
            if (zeigt("Combo8")) q += ebZeile(*this, "Combo8") + " ";
            if (zeigt("Combo9")) q += ebZeile(*this, "Combo9") + " ";
            aus.push_back(q);
        }
        aus.emplace_back();
    }
    return aus;
}

void EinstellDialog::Command13_Click()
{
    const std::string pfad = Basispfad + "para.txt";
    // commit comes after the last line, so an exception while the lines are built skips it. The
    // display below is a step of its own and is tried in either case.
    ebSchritt([&] {
        core::TextWriter w(pfad);
        for (const std::string& z : ParameterZeilen()) w.line(z);
        w.commit();
    });
    ebSchritt([&] { ZeigeText(pfad, 1); });
}

// ---------------------------------------------------------------- small buttons

void EinstellDialog::Command19_Click()
{
    if (!ebGueltig(ChartNr) || IndSlot < 1 || IndSlot > 20) return;
    // A reference into the chart's record: a colour stored through it belongs to the slot at once,
    // and Line1Farbe then takes the same value for the colour field.
    int32_t& farbe = Indikatoren[static_cast<std::size_t>(ChartNr)][static_cast<std::size_t>(IndSlot)].Farbe;
    ebSchritt([&] { FarbWahl(farbe); });
    Line1Farbe = farbe;
}

void EinstellDialog::Command20_Click()
{
    const std::string& t = text["Text1"];
    const auto q = t.find('\'');
    // An entry is name, tab, formula. "close'Mean" becomes "Mean", tab, "close"; without an
    // apostrophe the name is empty and the entry begins with the tab.
    const std::string eintrag = q == std::string::npos ? "\t" + t : t.substr(q + 1) + "\t" + t.substr(0, q);
    // Looked up in the user formula file itself, so that its other entries are kept.
    const std::string datei = formulas::UserFormelDatei(Basispfad);
    std::vector<std::string> eintraege;
    core::Lesebericht l(datei, formulas::kUserFormelGrenze);
    formulas::LadeUserFormeln(eintraege, 1, l);
    LeseberichtMelden(l, "USER-Formeln", LeseFolge::ZeilenUebergangen);
    PlainList liste(eintraege);
    int16_t pos = 0;
    ListeSuchOderAdd(liste, eintrag, pos);
    // List2 is the dialog's own list and is searched separately, since it may lack an entry that
    // the file already has. The file is written only when pos is 0 after the search.
    if (std::find(List2.begin(), List2.end(), eintrag) == List2.end()) List2.push_back(eintrag);
    if (pos != 0) return;
    try {
        formulas::SpeichereUserFormeln(liste.items(), 1, datei);
    } catch (const std::exception&) {
        Hinweis("Die USER-Formeln konnten nicht gespeichert werden.", 0);
    }
}

void EinstellDialog::Command21_Click()
{
    if (!ebGueltig(ChartNr)) return;
    ebSchritt([&] { palette_waehlen(ChartNr); });
    beschriftung["Label28"] = ChartFenster[static_cast<std::size_t>(ChartNr)].Palette;
}

void EinstellDialog::Command3_Click()
{
    // The flag is set before the call, so it already stands while the sub-window opens.
    EinstellUnterfenster = -1;
    menue_ziele::Rufe("farbwahl2");
}

void EinstellDialog::Command5_Click()
{
    EinstellUnterfenster = -1;
    // This target gets no chart number, so the chart is made the current one first;
    // Command16_Click passes its number along instead.
    if (ebGueltig(ChartNr)) ebSchritt([&] { setze_aktchart(ChartNr); });
    menue_ziele::Rufe("GDEinstell");
}

void EinstellDialog::Command16_Click()
{
    EinstellUnterfenster = -1;
    menue_ziele::Rufe("Infoedit", ChartNr);
}

void EinstellDialog::Command10_Click() { ebSchritt([] { Hilfe(2); }); }

void EinstellDialog::Command15_Click()
{
    if (!ebGueltig(ChartNr)) return;
    ebSchritt([&] { pruefe_chartordner(ChartNr); });
    const ChartSatz& c = ChartFenster[static_cast<std::size_t>(ChartNr)];
    // The dialog fields take the chart's default values before Command1_Click(1), the "Zoom Reset"
    // button, applies them.
    text["Combo11"] = core::Str(c.SichtBalkenVorgabe);
    text["Text2"] = core::Str(c.FreiRechtsVorgabe);
    Command1_Click(1);
}

void EinstellDialog::Command17_Click()
{
    if (!ebGueltig(ChartNr)) return;
    std::string pfad;
    // Starts at 1 so that an exception in the folder choice counts as cancelled.
    int16_t zu = 1;
    ebSchritt([&] { zu = Aktienordner_oeffnen(pfad); });
    // A cancelled choice leaves the chart on its folder.
    if (zu != 0) return;
    ChartFenster[static_cast<std::size_t>(ChartNr)].Aktienordner = AktienordnerPfad;
    Command15_Click();
}

// ---------------------------------------------------------------- neural net

void EinstellDialog::neuroinit()
{
    // Copies the chart's net settings into the dialog fields. Command28_Click calls it again after
    // the editor, whether or not the edit was accepted.
    if (!ebGueltig(ChartNr)) return;
    const NeuroSatz& n = ChartFenster[static_cast<std::size_t>(ChartNr)].NeuroEingaben;
    text["Text29"] = n.NeuroText1;
    text["Text30"] = n.NeuroText2;
    text["Text31"] = n.NeuroText3;
    // A value the list cannot show is skipped; -1 shows no entry.
    const auto liste = [this](const char* name, int16_t v) {
        // With three rows, -1 to 2 are taken and 3 leaves the selection alone. The size is cast to
        // int because -1 compared with an unsigned size would count as a huge number.
        if (v >= -1 && static_cast<int>(v) < static_cast<int>(zeilen[name].size())) index[name] = v;
    };
    liste("Combo19", n.NeuroArt);
    liste("Combo20", n.NeuroWahl);
    text["Text32"] = core::Str(n.NeuroZahl);
}

void EinstellDialog::Command28_Click()
{
    if (!ebGueltig(ChartNr) || !h::NeuroEdit) return;
    NeuroSatz& n = ChartFenster[static_cast<std::size_t>(ChartNr)].NeuroEingaben;
    // The editor works on a copy, so a cancelled edit leaves the chart's record untouched.
    NeuroSatz arbeitskopie = n;
    if (h::NeuroEdit(arbeitskopie)) n = arbeitskopie;
    neuroinit();
}

void EinstellDialog::Command29_Click()
{
    if (!ebGueltig(ChartNr)) return;
    ChartSatz& c = ChartFenster[static_cast<std::size_t>(ChartNr)];
    NeuroSatz& n = c.NeuroEingaben;
    if (!ebNeuroDateiErlaubt(n.NeuroText2)) {
        Hinweis("Die Datendatei \"" + n.NeuroText2 + "\" muss im Programmordner liegen.", 0);
        return;
    }
    // NeuroArt 2 and DatenErzeugen hold only for the GLMC_aufruf call and go back to 0 behind it.
    // The call is wrapped in ebSchritt so that an exception cannot skip that reset. NeuroArt ends
    // at 0 whatever it was before.
    n.NeuroArt = 2;
    index["Combo19"] = 2;
    c.Bauart = 0;
    DatenErzeugen = -1;
    if (GLMC_aufruf) ebSchritt([&] { GLMC_aufruf(ChartNr); });
    DatenErzeugen = 0;
    n.NeuroArt = 0;
    index["Combo19"] = 0;
    if (Frage("Wollen Sie die Datei editieren ?") == 6) ebSchritt([&] { ZeigeText(Basispfad + core::StoredToPath(n.NeuroText2)); });
}

void EinstellDialog::Command30_Click()
{
    if (!ebGueltig(ChartNr)) return;
    ChartFenster[static_cast<std::size_t>(ChartNr)].NeuroEingaben.NeuroArt = 1;
    index["Combo19"] = 1;
}

// ---------------------------------------------------------------- speech

void EinstellDialog::sprache_init()
{
    auto& z = zeilen["List5"];
    // Built once: row 0 is "kein" and rows 1 to 10 carry their command's number, so SpracheVorlage
    // can be used directly as the row.
    if (z.empty()) {
        z.push_back("kein");
        for (std::size_t i = 1; i <= 10; ++i) z.push_back(std::to_string(i) + ":" + SprachBefehle[i]);
    }
    if (!ebGueltig(ChartNr)) return;
    const int16_t wp = ChartFenster[static_cast<std::size_t>(ChartNr)].WP;
    // The security number indexes WPTabelle; 0 means the chart has none, and the selections then
    // stay as they are.
    if (wp <= 0 || static_cast<std::size_t>(wp) >= WPTabelle.size()) return;
    const WPSatz& s = WPTabelle[static_cast<std::size_t>(wp)];
    if (s.SpracheVorlage >= 0 && static_cast<std::size_t>(s.SpracheVorlage) < z.size()) index["List5"] = s.SpracheVorlage;
    if (s.SpracheModus >= 0 && static_cast<std::size_t>(s.SpracheModus) < zeilen["Combo21"].size())
        index["Combo21"] = s.SpracheModus;
}

void EinstellDialog::Command31_Click() { menue_ziele::Rufe("Spracheinitform"); }

void EinstellDialog::Command32_Click()
{
    if (h::Sprachbefedit) h::Sprachbefedit();
    // sprache_init fills the list only when it is empty, so it is cleared to pick up edited
    // commands.
    zeilen["List5"].clear();
    sprache_init();
}

}  // namespace tix
