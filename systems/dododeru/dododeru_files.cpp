// The window's file buttons: the backtest list, the result lines and the system file, each
// with the folder its button remembers.
#include "core/file_helpers.h"
#include "core/program_globals.h"
#include "core/runtime/error_step.h"
#include "core/runtime/text_file.h"
#include "charts/chart_record.h"
#include "data/securities/wp_satz.h"
#include "systems/dododeru/dododeru.h"

namespace tix {

namespace {

// The folder of a chosen name: the part before its last separator (blanks belong to names).
std::string ordnerVon(const std::string& name)
{
    const std::size_t p = name.find_last_of("/\\");
    return p == std::string::npos ? std::string() : name.substr(0, p);
}

std::string ordnerName(int16_t wp)
{
    const std::string ordner = wp >= 0 && wp < static_cast<int16_t>(WPOrdner.size()) ? WPOrdner[wp] : "";
    std::string n = PfadTeil(ordner, 1, 0);
    for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return n;
}

// Asks for a name starting in the remembered folder; "" when cancelled. A save dialog takes a
// name that does not exist yet.
enum class Zweck : int16_t { Laden = 0, Speichern = 2 };
std::string waehle(Zweck zweck, const std::string& titel, std::string& ordner, const std::string& filter, std::string name)
{
    if (ordner.empty()) ordner = Arbeitsordner;
    DateiDialog(titel, ordner, filter, name, static_cast<int16_t>(zweck));
    if (!name.empty()) {
        const std::string o = ordnerVon(name);
        if (!o.empty()) ordner = o;
    }
    return name;
}

}  // namespace

void Dododeru::DateiKlick()
{
    const std::string name = waehle(Zweck::Speichern, "Ergebnisdatei Speichern", FensterDaten.OrdnerErgebnis, "Ergebnisdateien|*.txt", "");
    if (name.empty()) return;
    bool ok = false;
    core::Step("Comm20", [&] {
        core::TextWriter w(name);
        for (const auto& z : List2) w.line(z);
        w.commit();
        ok = true;
    });
    if (!ok) {
        Hinweise("Die Datei " + name + " konnte nicht geschrieben werden!");
        return;
    }
    if (ZeigeDatei) ZeigeDatei(name);
    else ZeigeText(name);
}

void Dododeru::SaveListKlick()
{
    const std::string name =
        waehle(Zweck::Speichern, "Ergebnisdatei Speichern", FensterDaten.OrdnerListe, "Ergebnisdateien|*.woe", ordnerName(DatenWP) + ".WOE");
    if (name.empty()) return;
    bool ok = false;
    core::Step("Comm9", [&] {
        core::TextWriter w(name);
        for (const auto& z : Steuerung.Combo4) w.line(z);
        w.commit();
        ok = true;
    });
    if (!ok) Hinweise("Die Datei " + name + " konnte nicht geschrieben werden!");
}

void Dododeru::SaveSysKlick()
{
    const std::string name =
        waehle(Zweck::Speichern, "Systemdatei Speichern", FensterDaten.OrdnerSpeichern, "Systemdateien|*.wop", ordnerName(BacktestWP()) + ".WOP");
    if (!name.empty() && !SpeichereSystem(name)) Hinweise("Die Datei " + name + " konnte nicht geschrieben werden!");
}

void Dododeru::LoadSysKlick()
{
    const std::string name =
        waehle(Zweck::Laden, "Systemdatei Laden", FensterDaten.OrdnerLaden, "Systemdateien|*.wop", ordnerName(BacktestWP()) + ".WOP");
    if (!name.empty()) LadeSystem(name);
}

void Dododeru::SignaleDruckenKlick(const std::vector<std::string>& signale)
{
    if (!signale.empty()) {
        if (Drucker) Drucker(signale);
        return;
    }
    Steuerung.Check7 = 0;
    SignaleDrucken = -1;
    Neuzeichnen();
    SignaleDrucken = 0;
}

}  // namespace tix
