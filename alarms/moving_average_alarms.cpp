#include "alarms/moving_average_alarms.h"

#include "alarms/alarm_calls.h"
#include "alarms/alarm_outputs.h"
#include "core/program_finder.h"
#include "core/program_globals.h"
#include "core/file_helpers.h"
#include "core/damaged_files.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/read_report.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "core/startup_tables.h"
#include "data/securities/combinations_file.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"

namespace tix {

std::string MusterProgramm = "z_must32";

namespace {

// Four items of at most an edit field each: name, pattern, text when true, text when false.
constexpr std::size_t kBeispielBytes = 4 * 1024;

// Four items of the account (comma- or line-separated): nullopt when the file ends before the
// fourth, false when one of them holds control characters.
std::optional<bool> vierFelder(core::Lesebericht& l, MusterBeispiel& b)
{
    bool alle = true;
    for (std::string* ziel : {&b.Name, &b.Muster, &b.TextWahr, &b.TextFalsch}) {
        if (!l.Text(*ziel)) return std::nullopt;
        alle = alle && l.Genommen();
    }
    return alle;
}

}  // namespace

void LoadMuster()
{
    if (DateiDa("muster.dat") != -1) return;
    // Twenty set-ups of seven lines and their twenty names, one value a line.
    core::Lesebericht l("muster.dat", 160 * 1024, core::Lesebericht::Einteilung::Zeilen);
    bool ende = false;
    const auto zeile = [&](std::string& ziel) {
        if (!ende && !l.Zeile(ziel)) ende = true;
    };
    // The writer writes every number line: one emptied, or holding a value no field can hold,
    // keeps the value and is named.
    const auto zahl = [&](int16_t& ziel) {
        std::string text;
        zeile(text);
        if (ende) return;
        if (const auto w = l.Wert(text, core::zahlbereich::Int16)) ziel = static_cast<int16_t>(*w);
    };
    for (std::size_t i = 1; i <= 20; ++i) {
        MusterSatz& m = MusterTabelle[i];
        // A loaded set-up counts as defined whatever its flag line says, but the writer put a
        // number there: anything else is damage.
        int16_t zustand = 0;
        zeile(m.Muster);
        zeile(m.TextWahr);
        zeile(m.TextFalsch);
        zahl(m.AlarmTyp);
        zahl(zustand);
        zeile(m.Wertpapier);
        zahl(MusterAktiv[i]);
        m.Definiert = -1;
    }
    // Every writer writes all twenty set-ups: a file that ends among them was cut (the names
    // after them are missing in files of older programs; an empty file holds no set-up to lose).
    if (ende && l.Leser().lineNumber() > 0) l.Vorzeitig();
    for (std::size_t i = 1; i <= 20; ++i) zeile(MusterTabelle[i].Name);
    LeseberichtMelden(l, "Durchschnitts-Alarme", LeseFolge::WerteErsetzt);
}

bool MusterPasst(const std::string& muster, const std::string& vergleich)
{
    if (muster.size() < vergleich.size()) return false;
    for (std::size_t j = 0; j < vergleich.size(); ++j)
        if (muster[j] != '?' && muster[j] != vergleich[j]) return false;
    return true;
}

std::vector<std::string> MusterPruefen(const std::string& vergleich, int16_t wp)
{
    std::vector<std::string> texte;
    if (wp < 1 || static_cast<std::size_t>(wp) >= WPTabelle.size()) return texte;
    const std::string ticker = core::RTrim(WPTabelle[static_cast<std::size_t>(wp)].Ticker);
    for (std::size_t i = 1; i <= 20; ++i) {
        MusterSatz& m = MusterTabelle[i];
        if (MusterAktiv[i] == 0 || m.Wertpapier != ticker) continue;
        const bool passt = MusterPasst(m.Muster, vergleich);
        std::string text = (passt ? m.TextWahr : m.TextFalsch) + " ";
        texte.push_back(text);
        const int16_t ergebnis = passt ? 1 : 0;
        if (ergebnis == m.Definiert) continue;
        m.Definiert = ergebnis;
        if (core::Trim(text).empty() || !alarm_calls::AlarmAusloesen) continue;
        float preis = static_cast<std::size_t>(wp) < KurszeilenTabelle.size() ? KurszeilenTabelle[static_cast<std::size_t>(wp)].Last : 0;
        float nummer = static_cast<float>(i);
        alarm_calls::AlarmAusloesen(2, wp, preis, nummer, text);
    }
    return texte;
}

std::vector<MusterBeispiel> LadeMusterBeispiele()
{
    std::vector<MusterBeispiel> beispiele;
    const std::string pfad = Basispfad + "z_muster.bsp";
    if (DateiDa(pfad) != -1) return beispiele;
    core::Lesebericht l(pfad, GrenzeNachAnzahl(pfad, kBeispielBytes, 0));
    int32_t n = 0;
    if (l.Zahl(n, core::Zahlbereich{0, 32767, true}) && l.Genommen()) {
        for (int32_t i = 1; i <= n; ++i) {
            MusterBeispiel b;
            const std::optional<bool> gut = vierFelder(l, b);
            if (!gut) {
                l.Vorzeitig();
                break;
            }
            // An example with control characters is passed over.
            if (*gut) beispiele.push_back(std::move(b));
        }
    }
    LeseberichtMelden(l, "Beispiele der Durchschnitts-Alarme", LeseFolge::ZeilenUebergangen);
    return beispiele;
}

int16_t MusterBeispielNummer(const std::vector<MusterBeispiel>& beispiele, const std::string& name)
{
    for (std::size_t i = 0; i < beispiele.size(); ++i)
        if (beispiele[i].Name == name) return static_cast<int16_t>(i);
    return 0;
}

std::optional<MusterBeispiel> MusterExtern(int16_t nummer, bool& gestartet)
{
    gestartet = false;
    if (MusterProgramm.empty() || !alarm_ausgaben::Starter) return std::nullopt;
    const std::string ergebnis = Basispfad + "Z_muster.dat";
    gestartet = alarm_ausgaben::Starter->Starten(SuiteProgramm(MusterProgramm), {std::to_string(nummer)}, Basispfad, true);
    if (!gestartet || DateiDa(ergebnis) != -1) return std::nullopt;
    core::Lesebericht l(ergebnis, kBeispielBytes + 16);
    MusterBeispiel b;
    const std::optional<bool> gut = vierFelder(l, b);
    if (!gut) l.Vorzeitig();
    LeseberichtMelden(l, "Ergebnis des Mustereditors", LeseFolge::ZeilenUebergangen);
    if (!gut.value_or(false)) return std::nullopt;
    return b;
}

}  // namespace tix
