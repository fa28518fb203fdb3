// The settings of the timed picture export: the job per exportable window (QvCapture.ini), the
// header strip, crop and quality record (QvCapture.in2) and the list selection kept as a bit set.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tix {

struct CaptureSatz {
    std::string Basisname;
    std::string Header;  // caption during the capture; empty = unchanged
    int32_t Breite = 0, Hoehe = 0;  // 0 = size unchanged
    int32_t Varianten = 0;          // 1 original, 2 header strip, 4 crop
};
inline constexpr int kCaptureJobs = 41;
extern std::array<CaptureSatz, kCaptureJobs> CaptureTabelle;

inline constexpr std::size_t kCaptureParaBytes = 68;
struct CaptureParaSatz {
    int16_t Reserve1 = 0, Reserve2 = 0;
    int16_t EchterFenstertext = 0;
    std::string HeaderPrefix;  // 3
    int16_t Rahmenbreite = 0, Leistenhoehe = 0;
    std::string Zeichensatz;   // 20
    float Schriftgroesse = 0;
    int16_t Fett = 0;
    int32_t Hintergrund = 0, Textfarbe = 0;
    int32_t ObenWeg = 0, UntenWeg = 0, LinksWeg = 0, RechtsWeg = 0;
    std::string AusschnittPrefix;  // 3
    int16_t JpegQualitaet = 0;
};
extern CaptureParaSatz CapturePara;

void PackCaptureParaSatz(const CaptureParaSatz& p, std::span<uint8_t> out);
CaptureParaSatz UnpackCaptureParaSatz(std::span<const uint8_t> in);

inline constexpr const char* kCaptureIni = "QvCapture.ini";
inline constexpr const char* kCaptureIn2 = "QvCapture.in2";

// Reads the jobs, then the record when its file exists; errors skip their step.
void LoadCaptureData();
void SaveCaptureData();
// The default names (AW1, AW2, C1..C30, WS1..WS5); headers and sizes cleared.
void NamenFestlegen();

// The selection as the sum of 2^i and back (entries 0..36).
double CaptureAuswahlAus(const std::vector<int>& eintraege);
std::vector<int> CaptureAuswahlEintraege(double auswahl);

}  // namespace tix
