#include "core/start_files.h"

#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/startup_tables.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"

#include <cmath>
#include <vector>

namespace tix {

std::array<std::string, 11> SpesenName;
std::array<float, 11> SpesenGebuehr{};
std::array<float, 11> SpesenPunktwert{};
int16_t TCPKursServerAn = 0;
std::string TCPKursPort = "4001";
std::string TCPSignalPort = "4002";
int16_t TCPTickerArt = 0;
int16_t TCPTabAusAktiv = 0;
std::array<int32_t, 31> ChartZOrder{};
int32_t ChartZOrderZahl = 0;
std::array<int16_t, 31> ChartWP{};

void SchreibChartTypen()
{
    core::TextWriter datei(ChartTypDatei);
    for (int i = 0; i < kIndikatorTypen; ++i) {
        datei.line(IndikatorNamen[i]);
        datei.line(core::Str(int16_t(i)));
    }
    datei.commit();
}

void LiesChartTypen()
{
    if (DateiDa(ChartTypDatei) != -1) SchreibChartTypen();
    if (DateiDa(ChartTypDatei) != -1) return;
    // A pair for each type: its name, as long as a text field takes, and its number (" 98").
    constexpr std::size_t kTypenBytes = std::size_t{kIndikatorTypen} * (core::kTextzeileBytes + core::kZahlzeileBytes);
    core::Lesebericht l(ChartTypDatei, kTypenBytes);
    std::vector<bool> gesehen(kIndikatorTypen, false);
    for (int p = 0; p < kIndikatorTypen; ++p) {
        // A list that ends after a pair is a shorter list; one that cannot be read further
        // leaves the types from there in number order.
        std::string name;
        const bool mitName = l.Zeile(name) && l.Genommen();
        double typ = -1;
        if (mitName && !l.Zahl(typ, {0, kIndikatorTypen - 1.0})) l.Vorzeitig();
        if (typ >= 0 && typ != std::floor(typ)) l.Falsch("keine Nummer eines Indikatortyps");
        // Each type stands once in the list: a number met again is damage, not a second place.
        if (typ >= 0 && typ == std::floor(typ) && gesehen[static_cast<std::size_t>(typ)]) {
            l.Falsch("die Nummer" + core::Str(static_cast<int32_t>(typ)) + " eines Indikatortyps steht doppelt in der Liste");
            typ = -1;
        }
        if (typ >= 0 && typ == std::floor(typ)) gesehen[static_cast<std::size_t>(typ)] = true;
        if (!mitName || typ < 0 || typ != std::floor(typ)) {
            for (int i = p; i < kIndikatorTypen; ++i) IndikatorFolge[i] = IndikatorPos[i] = int16_t(i);
            break;
        }
        IndikatorFolge[p] = int16_t(typ);
        IndikatorNamen[static_cast<std::size_t>(typ)] = name;
        IndikatorPos[static_cast<std::size_t>(typ)] = int16_t(p);
    }
    LeseberichtMelden(l, "Liste der Indikatortypen", LeseFolge::AbDortVorgaben);
}

void LiesSpesen()
{
    if (DateiDa("spesen.dat") != -1) return;
    // Ten entries of a name, a fee and a point value: a file far longer is none of the program's.
    core::Lesebericht l("spesen.dat", 10 * 3 * 1024);
    for (int i = 1; i <= 10; ++i) {
        std::string name;
        if (!l.Text(name)) break;
        // A value no field can hold keeps its default; the entry's other values are taken.
        float gebuehr = 0, punktwert = 0;
        if (!l.Zahl(gebuehr, core::zahlbereich::Kurs) || !l.Zahl(punktwert, core::zahlbereich::Kurs)) {
            l.Vorzeitig();
            break;
        }
        SpesenName[i] = name;
        SpesenGebuehr[i] = gebuehr;
        SpesenPunktwert[i] = punktwert;
    }
    LeseberichtMelden(l, "Gebühren und Punktwerte", LeseFolge::WerteErsetzt);
}

void LiesTcpIni()
{
    if (DateiDa("tcp.ini") != -1) return;
    // Five short lines: a switch, two ports, the ticker kind and an option.
    core::Lesebericht l("tcp.ini", 5 * 64);
    // A value that cannot be read keeps its setting; the lines after it are read.
    [&] {
        if (!l.Zahl(TCPKursServerAn, core::zahlbereich::Int16)) return;
        // Line 3 holds the quote port again and wins; the signal port comes from system.dat only.
        if (!l.Text(TCPKursPort) || !l.Text(TCPKursPort)) return;
        if (!l.Zahl(TCPTickerArt, {0, 6, true})) return;
        l.Zahl(TCPTabAusAktiv, core::zahlbereich::Int16);
    }();
    LeseberichtMelden(l, "TCP-Server-Einstellungen", LeseFolge::WerteErsetzt);
}

void FensterTabelleReset()
{
    int32_t offen = 0;
    for (int i = 1; i <= 30; ++i)
        if (ChartWP[i] != 0) ++offen;
    if (offen >= ChartZOrderZahl) return;
    ChartZOrder.fill(0);
    ChartZOrderZahl = 0;
}

std::optional<SpesenTreffer> SpesenFuer(const std::string& ticker)
{
    for (int i = 1; i <= 10 && !SpesenName[i].empty(); ++i)
        if (ticker.find(SpesenName[i]) != std::string::npos)
            return SpesenTreffer{SpesenPunktwert[i], SpesenGebuehr[i]};
    if (ticker.find("DAX") != std::string::npos) return SpesenTreffer{100.0f, std::nullopt};
    if (ticker.find("BUND") != std::string::npos) return SpesenTreffer{2500.0f, std::nullopt};
    return std::nullopt;
}

void ResetStartFiles()
{
    SpesenName = {};
    SpesenGebuehr = {};
    SpesenPunktwert = {};
    TCPKursServerAn = 0;
    TCPKursPort = "4001";
    TCPSignalPort = "4002";
    TCPTickerArt = TCPTabAusAktiv = 0;
    ChartZOrder = {};
    ChartZOrderZahl = 0;
    ChartWP = {};
}

}  // namespace tix
