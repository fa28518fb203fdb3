/*
 * Shared steps that several tester windows call: the commission for the loaded price file, the
 * optimiser's settings text, range and system export, switching to other windows and a yield for
 * long runs. WendeFixCommAn writes the commission, its kind, the minimum gain and the matched
 * prefix into the model, and EinstellZeile turns the first three into text. ProgrammTaste maps a
 * key to Starter, which finds a window through SucheFenster and brings it to the front.
 */
#include "apps/tester/frame/run_settings.h"

#include "apps/tester/frame/tester_model.h"
#include "apps/tester/systems/system_store.h"
#include "apps/tester/frame/utilities.h"
#include "core/number_fields.h"
#include "core/boxes.h"
#include "core/input_boxes.h"
#include "core/program_finder.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/number_text.h"
#include "formats/hapl_meldung.h"

namespace trev {

void WendeFixCommAn(TesterModel& m)
{
    if (m.kurse.KursdateiName.empty()) return;
    std::string name = m.kurse.KursdateiName;
    const auto sep = name.find_last_of("\\/");
    if (sep != std::string::npos) name = name.substr(sep + 1);
    // Files ending in capital LKO share one table line: ABC.LKO is looked up as LKO.
    if (name.size() >= 3 && name.compare(name.size() - 3, 3, "LKO") == 0) name = "LKO";

    // Entry 0 is skipped, as the table counts from 1, and the second bound holds if the count
    // exceeds the table. The first matching line wins, so a longer prefix has to stand before a
    // shorter one: with D/ ahead of DAX/, DAX.DAT would take the D line.
    for (int i = 1; i <= m.FixCommAnzahl && i < static_cast<int>(m.FixCommTabelle.size()); ++i) {
        const std::string& zeile = m.FixCommTabelle[static_cast<size_t>(i)];
        const auto strich = zeile.find('/');
        if (strich == std::string::npos) continue;
        const std::string praefix = zeile.substr(0, strich);
        if (name.compare(0, praefix.size(), praefix) != 0) continue;
        m.FixCommPraefix = praefix;
        const auto doppel = zeile.find(':');
        if (doppel != std::string::npos) {
            // For DAX/:0.5>2 Val gets 0.5>2 and has to stop at the >; the result is a fixed 0.5
            // with a minimum gain of 2.
            m.Kommission = core::CSng(core::Val(zeile.substr(doppel + 1)));
            m.KommissionInProzent = 0;
        }
        // A line with both signs ends up as percent, since this runs second; with neither, the
        // commission stays as it was.
        const auto prozent = zeile.find('%');
        if (prozent != std::string::npos) {
            m.Kommission = core::CSng(core::Val(zeile.substr(prozent + 1)));
            m.KommissionInProzent = 1;
        }
        const auto groesser = zeile.find('>');
        m.MindestgewinnFix = groesser != std::string::npos ? core::CSng(core::Val(zeile.substr(groesser + 1))) : 0.0f;
        return;
    }
    // No line for this file: its range file is not the one of an earlier file's prefix.
    m.FixCommPraefix.clear();
    if (m.Kommission == 0) {
        const std::string a = tix::EingabeBox(
            "Wie hoch sind die fixen Commissions in Anteilen voller Punkte (zB 100DM/Punkt und 50.- Roundturn -> 0.5  "
            "Um diese Abfrage nicht jedesmal neu machen zu müssen sollten Sie über 'Bearbeiten Fixe Commissions' die "
            "Eingaben einmalig vornehmen!",
            "Trevalon-32", "");
        tix::ZahlFeld("Fixe Commissions", a, core::zahlbereich::Kurs, m.Kommission);
    }
}

std::string EinstellZeile(const TesterModel& m)
{
    const Einstellwerte& e = m.einst;
    std::string t = (m.KommissionInProzent != 0 ? " %-Com:" : " FixCom:") + core::Str(m.Kommission);
    // A minimum gain set for the file replaces the global gain and the global trade count in the
    // text.
    if (m.MindestgewinnFix > 0) {
        t += " Fix.Mind.Gewinn" + core::Str(m.MindestgewinnFix);
    } else {
        t += e.MindestgewinnGlobal != 0 ? " Mind.Gewinn" + core::Str(e.MindestgewinnGlobal) : std::string(" kein Mind.Gewinn");
        if (e.MindesttradesGlobal != 0) t += " Mind.Trades" + core::Str(e.MindesttradesGlobal);
    }
    if (e.KompressionVerwenden != 0) t += " Kompr." + core::Str(m.kurse.Kompressionsfaktor);
    if (!m.OprName.empty()) t += " Einst.:" + m.OprName;
    // Bit 1 switches long off, bit 2 short; a value of 3 names both.
    if (e.Seitenwahl & 1) t += " kein LONG";
    if (e.Seitenwahl & 2) t += " kein SHORT";
    return t;
}

void SchreibOPR(const TesterModel& m, const std::string& name)
{
    if (name.empty()) return;
    SchreibOPRDatei(SystemOrdner(m.SystemNr) + name + ".OPR", m.AktSystem);
}

void ExportiereAlleSysteme(Systemablage& ablage)
{
    tix::MausWarten();
    bool erster = true;
    for (int n = 1; n <= 120; ++n) {
        SystemSatz satz;
        core::Quiet([&] {
            if (!ablage.LiesSystem(n, satz) || satz.Name.empty()) return;
            // The first system stored goes out with mode 2, the later ones with 3. erster drops
            // after a write has returned, so gaps in the numbers do not matter.
            ablage.SchreibSystem(erster ? 2 : 3, n, satz);
            erster = false;
        });
    }
    Meldung("Alle Systeme wurden in die Datei SYSTEMS.ALL exportiert");
    tix::MausNormal();
}

int32_t SucheFenster(const std::string& titel) { return tix::FindeFenster(0, titel); }

void Starter(int slot)
{
    const char* titel = nullptr;
    switch (slot) {
    case 0: titel = "WinBis"; break;
    case 1: titel = formats::HaplMeldung::kHauptCaptionPrefix; break;
    case 2: titel = "DDE-Server"; break;
    default: break;
    }
    const int32_t fenster = titel ? SucheFenster(titel) : 0;
    // An unknown slot has no title: events still run, but no window is activated.
    core::PumpEvents();
    if (fenster != 0) tix::AktiviereFenster(fenster);
}

void ProgrammTaste(int16_t code)
{
    switch (code) {
    case 'W': Starter(0); break;
    case 'C': Starter(1); break;
    case 'D': Starter(2); break;
    default: break;
    }
}

void Verschnaufen(const TesterModel& m)
{
    for (int i = 0; i < m.einst.Multitasking; ++i) core::PumpEvents();
}

}  // namespace trev
