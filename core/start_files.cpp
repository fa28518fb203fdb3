#include "core/start_files.h"

#include "core/file_helpers.h"
#include "core/startup_tables.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"

#include <cmath>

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

namespace {

// A type number line: a whole number 0..98, else nullopt.
std::optional<int16_t> startFilesTypNummer(const std::string& zeile)
{
    const double wert = core::Val(zeile);
    if (wert < 0 || wert > kIndikatorTypen - 1 || wert != std::floor(wert)) return std::nullopt;
    return int16_t(wert);
}

}  // namespace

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
    core::TextReader datei(ChartTypDatei);
    for (int p = 0; p < kIndikatorTypen; ++p) {
        const auto name = datei.line();
        const auto zahl = datei.line();
        const auto typ = zahl ? startFilesTypNummer(*zahl) : std::nullopt;
        if (!name || !typ) {
            for (int i = p; i < kIndikatorTypen; ++i) IndikatorFolge[i] = IndikatorPos[i] = int16_t(i);
            return;
        }
        IndikatorFolge[p] = *typ;
        IndikatorNamen[*typ] = *name;
        IndikatorPos[*typ] = int16_t(p);
    }
}

void LiesSpesen()
{
    if (DateiDa("spesen.dat") != -1) return;
    core::TextReader datei("spesen.dat");
    for (int i = 1; i <= 10 && !datei.eof(); ++i) {
        const auto name = datei.field();
        const auto gebuehr = datei.number();
        const auto punktwert = datei.number();
        if (!name || !gebuehr || !punktwert) return;
        SpesenName[i] = *name;
        SpesenGebuehr[i] = float(*gebuehr);
        SpesenPunktwert[i] = float(*punktwert);
    }
}

void LiesTcpIni()
{
    if (DateiDa("tcp.ini") != -1) return;
    core::TextReader datei("tcp.ini");
    const auto an = datei.number();
    if (!an) return;
    TCPKursServerAn = core::CInt(*an);
    const auto kursPort = datei.field();
    if (!kursPort) return;
    TCPKursPort = *kursPort;
    // Line 3 holds the quote port again and wins; the signal port comes from system.dat only.
    const auto kursPort2 = datei.field();
    if (!kursPort2) return;
    TCPKursPort = *kursPort2;
    const auto tickerArt = datei.number();
    if (!tickerArt) return;
    TCPTickerArt = core::CInt(*tickerArt);
    const auto tab = datei.number();
    if (!tab) return;
    TCPTabAusAktiv = core::CInt(*tab);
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
