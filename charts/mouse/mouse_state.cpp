/*
 * Holds the state that the mouse handlers share between press and move, the hooks through which
 * they open menus and start tools, and the rules for reducing modes and rounding prices. The press
 * handler calls BasisModus before it looks at the mode; the move handler uses the two rasters
 * while dragging. ResetMausState returns it all to the starting state.
 */
#include "charts/mouse/mouse_state.h"

#include <cmath>

namespace tix {

float ZeichenX2 = 0;
float StartX = 0, StartY = 0;
float KlickX = 0, KlickY = 0;
float GriffX = 0, GriffY = 0;
int16_t RechteckGriff = 0;
int16_t AuswahlNr = 0;
int16_t GriffNr = 0;
int16_t AuswahlTyp = 0;
std::string AuswahlText;
// Entry 0 stays unused; the candidates stand at 1 to 8, and IndikatorWahl[0] holds their number.
std::array<int16_t, 9> IndikatorKandidaten{};
int16_t IndikatorWahl[2] = {0, 0};
float KanalDX = 0, KanalDY = 0, KanalDXAlt = 0, KanalDYAlt = 0;
int16_t AutoEditieren = 0;
int16_t Info2Schieben = 0;
int16_t Zusatzlinien = 0;
float ProzentLinieMerk = 0;
ChartSteuerungSatz ChartSteuerung;
KorrekturbereichSatz Korrekturbereich;
AuswahlbereichSatz RasterOptBereich;
AuswahlbereichSatz Volumenbereich;

MausForm::~MausForm() = default;

namespace maus_hooks {
// Calling an empty std::function throws, so a hook is tested before it is called.
std::function<void(int16_t)> chart_popup;
std::function<void()> zeichenmodus_popup;
std::function<void()> indikator_menue;
std::function<void(int16_t)> indikator_popup;
std::function<void()> IndSel;
std::function<void()> fehlerkorrektur_starten;
std::function<void()> rasteroptimierung_starten;
std::function<int16_t()> dododeru_menue;
std::function<void(int16_t)> dododeru_starten;
std::function<int16_t()> dadezerudi_menue;
std::function<void(int16_t)> dadezerudi_starten;
std::function<void()> prognosen_starten;
std::function<bool()> volumenbereich_uebernehmen;
std::function<void(const std::string&)> uhrzeit_text;
}  // namespace maus_hooks

// Mode 13 becomes 3 with merk 13. Calling again with 3 changes neither, so the special mode
// survives further presses; merk is written only when a mode is reduced.
int16_t BasisModus(int16_t modus, int16_t& merk)
{
    // The rows are tested in order, so a mode reduced once is not reduced again.
    if (modus == 24) {
        merk = modus;
        return 5;
    }
    switch (modus) {
    case 13: case 14: case 15: case 18: case 23: case 33: case 34:
        merk = modus;
        return 3;
    case 8: case 9: case 10: case 11: case 12: case 17: case 19: case 20: case 21: case 22:
    case 26: case 27: case 28: case 29: case 30: case 31:
        merk = modus;
        return 1;
    default:
        return modus;
    }
}

namespace {
// s is the number of steps per unit, and halves round up: 50.123 with 200 steps gives 10025 steps,
// or 50.125.
float raster(float p, double s) { return static_cast<float>(std::floor(static_cast<double>(p) * s + 0.5) / s); }
}  // namespace

// Higher prices get coarser steps: 250.13 becomes 250.15 and 1234.56 becomes 1234.6.
float StopRaster(float p)
{
    const double v = p;
    if (v >= 0 && v <= 100) return raster(p, 200);
    if (v >= 101 && v <= 1000) return raster(p, 20);
    return raster(p, 5);
}

// Prices up to 2 keep four decimals, so 1.23456 becomes 1.2346; above that the step is 0.005.
float HorizontalRaster(float p) { return p > 2 ? raster(p, 200) : raster(p, 10000); }

// The hooks are emptied too, so they have to be set again after a reset. Mode, phase and the first
// anchor point are not touched.
void ResetMausState()
{
    ZeichenX2 = StartX = StartY = KlickX = KlickY = GriffX = GriffY = 0;
    RechteckGriff = AuswahlNr = GriffNr = AuswahlTyp = 0;
    AuswahlText.clear();
    IndikatorKandidaten.fill(0);
    IndikatorWahl[0] = IndikatorWahl[1] = 0;
    KanalDX = KanalDY = KanalDXAlt = KanalDYAlt = 0;
    AutoEditieren = Info2Schieben = Zusatzlinien = 0;
    ProzentLinieMerk = 0;
    ChartSteuerung = {};
    Korrekturbereich = {};
    RasterOptBereich = {};
    Volumenbereich = {};
    SystemBereich = {};
    maus_hooks::chart_popup = nullptr;
    maus_hooks::zeichenmodus_popup = nullptr;
    maus_hooks::indikator_menue = nullptr;
    maus_hooks::indikator_popup = nullptr;
    maus_hooks::IndSel = nullptr;
    maus_hooks::fehlerkorrektur_starten = nullptr;
    maus_hooks::rasteroptimierung_starten = nullptr;
    maus_hooks::dododeru_menue = nullptr;
    maus_hooks::dododeru_starten = nullptr;
    maus_hooks::dadezerudi_menue = nullptr;
    maus_hooks::dadezerudi_starten = nullptr;
    maus_hooks::prognosen_starten = nullptr;
    maus_hooks::volumenbereich_uebernehmen = nullptr;
    maus_hooks::uhrzeit_text = nullptr;
}

}  // namespace tix
