/*
 * Loads a macro file into the tester's model and carries out its lines one after another.
 * LiesMakrozeilen cleans the text, FuehreMakroAus copies it into the model and loops over
 * NaechsteMakrozeile and fuehreAus until the lines run out or a command returns false. The line
 * pointer and line count live in the model, so GOTO jumps by moving the pointer and StoppeMakro
 * stops the loop by setting both to 0. Arguments travel in m_.MakroArgumente, counted from 1, and
 * the selection commands serve both the top level and a block.
 */
#include "apps/tester/macros/macro_interpreter.h"

#include "apps/tester/frame/main_form_logic.h"
#include "apps/tester/frame/neighbours.h"
#include "apps/tester/frame/run_settings.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/quotes/quote_loading.h"
#include "apps/tester/quotes/split_merge.h"
#include "core/damaged_files.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"

#include <algorithm>

namespace trev {

namespace {

std::string mi_ohneRechts(std::string t)
{
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// A text shorter than anfang does not match, and an empty anfang matches any text.
bool mi_beginntMit(const std::string& text, const std::string& anfang) { return text.compare(0, anfang.size(), anfang) == 0; }

int32_t mi_ganz(const std::string& t)
{
    // Set before Quiet, so a text whose conversion fails counts as 0.
    int32_t v = 0;
    core::Quiet([&] { v = core::CLng(core::Val(t)); });
    return v;
}

}  // namespace

Makrointerpreter::Makrointerpreter(TesterModel& m, MainformLogik& hauptfenster, Nachbarn& n)
    : m_(m), haupt_(hauptfenster), n_(n)
{
    // The callback holds this object's address, so the interpreter must stay alive and in place as
    // long as the main window may call it.
    haupt_.makroAusfuehren = [this](const std::string& pfad) { FuehreMakroAus(pfad); };
}

std::vector<std::string> Makrointerpreter::LiesMakrozeilen(const std::string& pfad)
{
    std::vector<std::string> zeilen;
    // A macro holds at most some tens of thousands of commands, each a line with a path or two.
    core::Lesebericht bericht(pfad, 50000 * 512, core::Lesebericht::Einteilung::Zeilen);
    for (std::string z; bericht.Zeile(z); z.clear()) {
        if (!bericht.Genommen()) continue;
        // Commands, names and labels are compared in upper case later, so the whole line is
        // converted once here.
        z = core::Cp1252Upper(z);
        const auto kommentar = z.find('\'');
        // The first apostrophe ends the line, even inside quotes. "  icon(0) 'klein" is left as
        // "ICON(0)", and a line with nothing but a comment is dropped below.
        if (kommentar != std::string::npos) z.erase(kommentar);
        const auto a = z.find_first_not_of(' ');
        if (a == std::string::npos) continue;
        zeilen.push_back(z.substr(a, z.find_last_not_of(' ') - a + 1));
    }
    tix::LeseberichtMelden(bericht, "Makro", tix::LeseFolge::ZeilenUebergangen);
    return zeilen;
}

void Makrointerpreter::FuehreMakroAus(const std::string& pfadEin)
{
    // The model holds one macro at a time; a second start would overwrite the lines and the
    // pointer the first is still using.
    if (m_.MakroLaeuft()) {
        m_.protokoll("Makro läuft bereits, abgelehnt: " + pfadEin);
        return;
    }
    if (haupt_.fenster.makroLaeuft) haupt_.fenster.makroLaeuft(true);
    m_.setzeStatus("MAKRO");
    std::string pfad = pfadEin;
    if (pfad.empty()) pfad = DateiWahl("Bitte Datei auswählen", "", "Makrodateien|*.mak|Alle Dateien|*.*", "");
    if (!pfad.empty()) {
        // The file is read completely before the model is touched. If reading fails inside Quiet,
        // the list stays empty and no command runs.
        const std::vector<std::string> zeilen = [&] {
            std::vector<std::string> z;
            core::Quiet([&] { z = LiesMakrozeilen(pfad); });
            return z;
        }();
        // MakroZeilen[1] is the room and MakroZeilen[0] the count. Lines are numbered from 1,
        // hence the extra element; element 0 stays empty.
        m_.MakroText.assign(static_cast<size_t>(m_.MakroZeilen[1]) + 1, std::string());
        m_.MakroZeilen[0] = 0;
        m_.MakroLog.clear();
        m_.MakroMarke = -1;
        m_.MakrolisteOffen = 1;
        if (haupt_.fenster.makrolisteZeigen) haupt_.fenster.makrolisteZeigen();
        for (const auto& z : zeilen) {
            // The count is a 16-bit number, so lines beyond 32767 are left out.
            if (m_.MakroZeilen[0] >= 32767) break;
            ++m_.MakroZeilen[0];
            if (m_.MakroZeilen[0] >= m_.MakroZeilen[1]) {
                m_.MakroZeilen[1] = static_cast<int16_t>(std::min(32767, m_.MakroZeilen[1] + 50));
                m_.MakroText.resize(static_cast<size_t>(m_.MakroZeilen[1]) + 1);
            }
            m_.MakroText[static_cast<size_t>(m_.MakroZeilen[0])] = z;
        }
        m_.MakroGeladen = m_.MakroZeilen[0];
        m_.melde(Aenderung::Makro);
        if (m_.MakroZeilen[0] > 0) {
            m_.setzeCaption(TesterCaption() + " [" + pfad + "]");
            m_.MakroZeiger[0] = 0;
            beendet_ = false;
            std::string befehl, argumente;
            while (!beendet_ && NaechsteMakrozeile(befehl, argumente)) {
                // Starts as true, so a command that breaks off inside Quiet does not end the
                // macro; the next line follows.
                bool weiter = true;
                core::Quiet([&] { weiter = fuehreAus(befehl, argumente); });
                if (!weiter) break;
            }
            // After EXIT the program is closing, so the tidying up and the READY status are
            // skipped. A macro stopped by StoppeMakro does come through here.
            if (!beendet_) ende(pfad);
        }
    }
    if (haupt_.fenster.makroLaeuft) haupt_.fenster.makroLaeuft(false);
    if (!beendet_) m_.setzeStatus("READY");
    SanduhrAus();
}

void Makrointerpreter::ende(const std::string& pfad)
{
    m_.setzeCaption(TesterCaption());
    m_.makroFortschrittsbild().zeigen(1);
    m_.makroStatus("Makro beendet");
    m_.makroLog("Makro " + pfad + " beendet");
    m_.MakroZeiger[0] = 0;
    m_.MakroMarke = 0;
    // Only the count is cleared. The texts stay in MakroText and their number in MakroGeladen, and
    // the change is announced last, when these values are settled.
    m_.MakroZeilen[0] = 0;
    m_.StopAnfrage[0] = -1;
    m_.MakroKompression = 0;
    m_.melde(Aenderung::Makro);
}

bool Makrointerpreter::NaechsteMakrozeile(std::string& befehl, std::string& argumente)
{
    if (m_.MakroZeiger[0] >= m_.MakroZeilen[0]) return false;
    // The pointer moves on before the command runs, so a command that sets it, such as GOTO,
    // decides the next line. MakroMarke is the same line counted from 0.
    ++m_.MakroZeiger[0];
    m_.MakroMarke = m_.MakroZeiger[0] - 1;
    m_.melde(Aenderung::Makro);
    const std::string& zeile = m_.MakroText[static_cast<size_t>(m_.MakroZeiger[0])];
    const auto klammer = zeile.find('(');
    if (klammer == std::string::npos) {
        befehl = zeile;
        argumente.clear();
    } else {
        befehl = zeile.substr(0, klammer);
        const std::string rest = zeile.substr(klammer + 1);
        // The last character is taken for the closing parenthesis whatever it is.
        // "KURSELADEN(DAX,1,1000)" gives KURSELADEN and "DAX,1,1000". A blank before the opening
        // parenthesis would stay in befehl and keep it from being recognised.
        argumente = rest.empty() ? rest : rest.substr(0, rest.size() - 1);
    }
    return true;
}

void Makrointerpreter::TeileListe(const std::string& argumente)
{
    std::vector<std::string> teile;
    std::size_t pos = 0;
    // Runs at least once, so an empty text still gives one empty part and back() below is valid.
    for (;;) {
        const auto komma = argumente.find(',', pos);
        teile.push_back(argumente.substr(pos, komma == std::string::npos ? std::string::npos : komma - pos));
        if (komma == std::string::npos) break;
        pos = komma + 1;
    }
    std::string& letzter = teile.back();
    // Only the last part loses its quotes, and only after the split, so a comma between quotes
    // separates as well.
    if (letzter.size() >= 2 && letzter.front() == '"' && letzter.back() == '"') letzter = letzter.substr(1, letzter.size() - 2);
    // Parts after the tenth are ignored. Slots for which no part was given keep the value an
    // earlier command left in them.
    for (std::size_t i = 0; i < teile.size() && i < 10; ++i) m_.MakroArgumente[i + 1] = teile[i];
}

void Makrointerpreter::StoppeMakro()
{
    m_.setzeCaption(TesterCaption());
    // With both numbers at 0 the next NaechsteMakrozeile returns false; the command under way is
    // not interrupted.
    m_.MakroZeilen[0] = 0;
    m_.MakroZeiger[0] = 0;
    m_.StopAnfrage[0] = -1;
    m_.MakroKompression = 0;
}

void Makrointerpreter::Abbrechen() { StoppeMakro(); }

void Makrointerpreter::einstellZeile() { n_.optimierer->einstellZeile(EinstellZeile(m_)); }

void Makrointerpreter::ZeigListe(const std::string& datei)
{
    // Only -1, a real match, will do. A missing or refused file is passed over without a notice,
    // and the macro goes on.
    if (Existiert(datei) == -1 && haupt_.DateiErlaubt(datei)) n_.zeigeText(datei);
}

// KURSELADEN: "#n", NEXT or a name. At top level a name selects the entry equal to it (loading it
// again when it is chosen already) and NEXT at the end shows "Ende"; in a block every entry that
// begins with the name is selected in turn. False when the macro (or block) ends with it.
bool Makrointerpreter::kursauswahl(bool block)
{
    const auto& a = m_.MakroArgumente;
    // Both values are in the model before an entry is selected, so a load started below finds them
    // there. The clamp comes before the narrowing: 40000 becomes 32767 and does not turn negative.
    m_.MakroKompression = static_cast<int16_t>(std::clamp(mi_ganz(a[2]), -32768, 32767));
    m_.MakroBarAnzahl = mi_ganz(a[3]);
    Auswahlliste& liste = m_.Kursliste;
    // "#3" selects index 2. "#0" or "#ABC" fails the test and is looked up as a name.
    if (a[1].size() > 1 && a[1][0] == '#' && mi_ganz(a[1].substr(1)) > 0) {
        liste.waehle(mi_ganz(a[1].substr(1)) - 1);
    } else if (a[1] == "NEXT") {
        if (liste.index >= liste.anzahl() - 1) {
            Meldung("Ende");
            return false;
        }
        liste.waehle(liste.index + 1);
    } else {
        for (int i = 0; i < liste.anzahl(); ++i) {
            const std::string text = core::Cp1252Upper(liste.eintraege[static_cast<size_t>(i)]);
            if (block) {
                // No break here: the block goes through the whole list. A name that matches
                // nothing selects nothing and still returns true.
                if (mi_beginntMit(text, a[1])) liste.waehle(i);
                continue;
            }
            // The trailing blanks of the list entry are removed because the macro's argument has
            // to equal the whole name.
            if (mi_ohneRechts(text) != a[1]) continue;
            if (i == liste.index) LadeKursdatei(m_, liste.eintraege[static_cast<size_t>(i)]);
            else liste.waehle(i);
            break;
        }
    }
    if (!block) einstellZeile();
    return true;
}

// SYSTEMLADEN: a number, NEXT (the end ends silently) or a name: at top level the first entry
// whose name begins with it, in a block every entry whose whole text begins with it.
bool Makrointerpreter::systemauswahl(bool block)
{
    const std::string& a1 = m_.MakroArgumente[1];
    Auswahlliste& liste = m_.Systemliste;
    if (core::Val(a1) > 0) {
        liste.waehle(mi_ganz(a1) - 1);
    } else if (a1 == "NEXT") {
        if (liste.index >= liste.anzahl() - 1) return false;
        liste.waehle(liste.index + 1);
    } else {
        for (int i = 0; i < liste.anzahl(); ++i) {
            const std::string& e = liste.eintraege[static_cast<size_t>(i)];
            // Without the leading number the entry fits the names lr_block writes. The start of a
            // name is enough, so at top level the earlier of two entries with the same beginning
            // is taken.
            if (!mi_beginntMit(core::Cp1252Upper(block ? e : TextNachZahl(e)), a1)) continue;
            liste.waehle(i);
            if (!block) break;
        }
    }
    return true;
}

// The sense is turned round for the block: true means that it has to end.
bool Makrointerpreter::BlockKurseLaden() { return !kursauswahl(true); }
bool Makrointerpreter::BlockSystemLaden() { return !systemauswahl(true); }

bool Makrointerpreter::fuehreAus(const std::string& befehl, const std::string& argumente)
{
    const auto& a = m_.MakroArgumente;
    // Labels, EXIT and OPTIMIERUNG are dealt with before TeileListe, so they leave the arguments
    // of the last command as they were.
    if (!befehl.empty() && befehl.back() == ':') return true;  // a label
    if (befehl == "EXIT" || befehl == "EXIT TREVALON") {
        beendet_ = true;
        if (haupt_.fenster.beendenSofort) haupt_.fenster.beendenSofort();
        return false;
    }
    if (befehl == "OPTIMIERUNG") {
        if (n_.optimierer->offen()) n_.optimierer->schliessen();
        m_.StopAnfrage[0] = 0;
        // MakroZeiger[1] is -1 exactly while zeigen runs, so the value must be set before the call
        // and taken back after it.
        m_.MakroZeiger[1] = -1;
        n_.optimierer->zeigen();
        m_.MakroZeiger[1] = 0;
        return true;
    }
    TeileListe(argumente);
    if (befehl == "ICON") {
        if (haupt_.fenster.minimiert) haupt_.fenster.minimiert(core::Val(a[1]) != 0);
    } else if (befehl == "KILLFILE") {
        if (haupt_.DateiErlaubt(a[1])) {
            LoescheDatei(a[1]);
            m_.makroStatus("OK " + a[1]);
            m_.makroLog("OK gelöscht" + a[1]);
        }
    } else if (befehl == "SPLITFILE") {
        // The paths are checked together before a file is touched; the second and third may be
        // empty.
        const bool erlaubt = haupt_.DateiErlaubt(a[1]) && (a[2].empty() || haupt_.DateiErlaubt(a[2])) &&
                             (a[3].empty() || haupt_.DateiErlaubt(a[3]));
        if (erlaubt) {
            TeileKursdatei(m_, a[1], a[2], a[3], a[4], static_cast<int16_t>(mi_ganz(a[5]) != 0 ? 1 : 0),
                           m_.makroFortschrittsbild());
            m_.makroStatus("OK " + a[1]);
            m_.makroLog("Beendet " + a[1]);
        }
    } else if (befehl == "FIXCOMM") {
        m_.Kommission = core::CSng(core::Val(a[1]));
        m_.KommissionInProzent = core::Val(a[2]) != 0 ? int16_t(1) : int16_t(0);
        einstellZeile();
    } else if (befehl == "MINDESTGEWINN") {
        m_.einst.MindestgewinnGlobal = core::CSng(core::Val(a[1]));
        // Copied from the narrowed value, so that both fields hold the same number.
        m_.MindestgewinnFix = m_.einst.MindestgewinnGlobal;
        einstellZeile();
    } else if (befehl == "MINDESTTRADES") {
        m_.einst.MindesttradesGlobal = core::CInt(core::Val(a[1]));
        einstellZeile();
    } else if (befehl == "KURSELADEN") {
        if (!kursauswahl(false)) return false;
    } else if (befehl == "STOPLADEN") {
        for (int i = 0; i < m_.Stopliste.anzahl(); ++i) {
            if (mi_beginntMit(core::Cp1252Upper(m_.Stopliste.eintraege[static_cast<size_t>(i)]), a[1])) {
                m_.Stopliste.waehle(i);
                break;
            }
        }
    } else if (befehl == "SYSTEMLADEN") {
        if (!systemauswahl(false)) return false;
    } else if (befehl == "SYSTEMEDIT") {
        // The arguments are split and nothing else happens.
    } else if (befehl == "GOTO") {
        for (int i = 1; i <= m_.MakroZeilen[0]; ++i) {
            if (m_.MakroText[static_cast<size_t>(i)] == a[1] + ":") {
                m_.MakroZeiger[0] = static_cast<int16_t>(i - 1);
                break;
            }
        }
    } else if (befehl == "ZEIGLISTE") {
        ZeigListe(a[1]);
    } else {
        // An unknown command is only reported; the macro continues with the next line.
        Meldung("unbekannter Befehl " + befehl);
    }
    return true;
}

}  // namespace trev
