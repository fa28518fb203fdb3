/*
 * Keeps the range rows as text, converts them to and from the numbers in the model's AktSystem,
 * and reads, writes and deletes the named .OPR files. Loading fills the rows from AktSystem and
 * then, if OprName is found in the folder, from that file over them. Edits stay in the rows until
 * UebernimmZeilen puts them into AktSystem, which saving and closing do first. Each recount of a
 * row also renews the total Z.
 */
#include "apps/tester/optimiser/range_editor.h"

#include "apps/tester/frame/run_settings.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/systems/system_store.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"

#include <cctype>

namespace trev {

// With a step of 0, an end at 0 makes the row count 0, while 2 to 5 is counted as if the step were
// 1.
float ZeilenAnzahl(float von, float bis, float schritt)
{
    if (schritt == 0 && (von == 0 || bis == 0)) return 0;
    return static_cast<float>(Schleifendurchlaeufe(von, bis, schritt == 0 ? 1.0f : schritt, Zaehler::Bit32));
}

Bereichseditor::Bereichseditor(TesterModel& m) : m_(m) {}

std::string Bereichseditor::pfad(const std::string& n) const { return SystemOrdner(m_.SystemNr) + n + ".OPR"; }

void Bereichseditor::Laden()
{
    setzeName(m_.OprName);
    const SystemSatz& s = m_.AktSystem;
    for (size_t k = 1; k <= 10; ++k) {
        Bereichszeile& z = zeilen[k];
        z = Bereichszeile{};
        if (!s.OptiText[k].empty()) z.text = s.OptiText[k];
        z.von = core::Str(s.OptiVon[k]);
        z.bis = core::Str(s.OptiBis[k]);
        z.schritt = core::Str(s.OptiSchritt[k]);
        ZaehleZeile(static_cast<int>(k));
    }
    // Finding OprName in the folder selects that file, so its rows replace those just taken from
    // the system.
    core::Quiet([&] { FuelleOprListe(m_.OprName); });
    // Comes after the file is loaded, which could otherwise refill rows 9 and 10. The flag is used
    // up here, so the next load is a normal one.
    if (m_.StopsDeaktivieren == 1) {
        for (size_t k = 9; k <= 10; ++k) zeilen[k] = Bereichszeile{"", "0", "0", "0", ""};
        ZaehleZeile(9);
        ZaehleZeile(10);
        m_.StopsDeaktivieren = 0;
        sofortSchliessen = true;
    }
}

void Bereichseditor::ZaehleZeile(int k)
{
    Bereichszeile& z = zeilen[static_cast<size_t>(k)];
    const auto anzahl = ZeilenAnzahl(static_cast<float>(core::Val(z.von)), static_cast<float>(core::Val(z.bis)),
                                     static_cast<float>(core::Val(z.schritt)));
    z.anzahl = core::Str(anzahl);
    RechneZ();
}

// Rows with a count of 0 are left out instead of making the product 0: counts 5, 0 and 4 give 20.
void Bereichseditor::RechneZ()
{
    float p = 1;
    for (size_t k = 1; k <= 10; ++k) {
        const auto a = static_cast<float>(core::Val(zeilen[k].anzahl));
        if (a > 0) p *= a;
    }
    Z = "Z=" + core::Str(p);
}

// Upper case, at most eight characters, then cut at the first point or slash of either kind:
// "abc.opr" becomes ABC.
std::string Bereichseditor::setzeName(const std::string& text)
{
    std::string t = text;
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    t = t.substr(0, 8);
    t = t.substr(0, t.find('.'));
    t = t.substr(0, t.find('\\'));
    t = t.substr(0, t.find('/'));
    name = t;
    return name;
}

void Bereichseditor::FuelleOprListe(const std::string& n)
{
    dateien.clear();
    gewaehlt = -1;
    int treffer = -1;
    for (const std::string& d : core::fs::List(SystemOrdner(m_.SystemNr), "*.opr")) {
        dateien.push_back(d.substr(0, d.find('.')));
        if (dateien.back() == n) treffer = static_cast<int>(dateien.size()) - 1;
    }
    // Also loads the file's rows; without a match the rows stay as they are.
    if (treffer >= 0) Waehle(treffer);
}

void Bereichseditor::Waehle(int index)
{
    if (index < 0 || index >= static_cast<int>(dateien.size())) return;
    gewaehlt = index;
    LadeOprZeilen(pfad(dateien[static_cast<size_t>(index)]));
    m_.OprName = dateien[static_cast<size_t>(index)];
    name = m_.OprName;
}

void Bereichseditor::LadeOprZeilen(const std::string& p)
{
    // Read into a record of its own, so a file that can't be read leaves the rows untouched.
    SystemSatz s;
    if (!LiesOPRDatei(p, s)) return;
    for (size_t k = 1; k <= 10; ++k) {
        zeilen[k].text = s.OptiText[k];
        zeilen[k].von = core::Str(s.OptiVon[k]);
        zeilen[k].bis = core::Str(s.OptiBis[k]);
        zeilen[k].schritt = core::Str(s.OptiSchritt[k]);
        ZaehleZeile(static_cast<int>(k));
    }
}

void Bereichseditor::UebernimmZeilen()
{
    SystemSatz& s = m_.AktSystem;
    for (size_t k = 1; k <= 10; ++k) {
        s.OptiText[k] = zeilen[k].text;
        s.OptiVon[k] = core::Val(zeilen[k].von);
        s.OptiBis[k] = core::Val(zeilen[k].bis);
        s.OptiSchritt[k] = core::Val(zeilen[k].schritt);
    }
}

void Bereichseditor::SpeichernAls()
{
    m_.OprName = setzeName(name);
    if (m_.OprName.empty()) {
        Meldung("Bitte einen Namen in das Textfeld eintragen !");
        return;
    }
    // SchreibOPR gets the model, not the rows, so they must be in AktSystem first.
    UebernimmZeilen();
    try {
        SchreibOPR(m_, m_.OprName);
    } catch (...) {
        Meldung("Die Datei " + pfad(m_.OprName) + " kann nicht geschrieben werden.");
    }
    FuelleOprListe(m_.OprName);
}

void Bereichseditor::Loeschen()
{
    if (name.empty()) return;
    // Existiert gives -1 for a file that is there.
    if (Existiert(pfad(name)) != -1) {
        Meldung("Diese Datei existiert nicht..");
        return;
    }
    LoescheDatei(pfad(name));
    name.clear();
    m_.OprName.clear();
    FuelleOprListe("");
}

// The count and Z keep their old values. AktSystem isn't touched, so Laden can still go back to
// it.
void Bereichseditor::Leeren(int k)
{
    zeilen[static_cast<size_t>(k)] = Bereichszeile{"", "0", "0", "0", zeilen[static_cast<size_t>(k)].anzahl};
    undoSichtbar = true;
}

void Bereichseditor::Bereinigen()
{
    for (size_t k = 1; k <= 10; ++k)
        if (core::Val(zeilen[k].von) == 0 && core::Val(zeilen[k].bis) == 0 && core::Val(zeilen[k].schritt) == 0)
            zeilen[k].text.clear();
    m_.AktSystem.Logdatei.clear();
}

void Bereichseditor::Schliessen()
{
    UebernimmZeilen();
    core::Quiet([&] { SchreibSystem(m_, 0, m_.SystemNr, m_.AktSystem); });
}

}  // namespace trev
