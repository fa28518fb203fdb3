// Volume at price: the ticks of a range of a security's tick ring summed into price levels of a
// fixed step, for the five volume-analysis windows and for the profile strip of chart windows
// 1..10, which keeps its histogram between paints and adds only the new ticks.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

struct VaParamSatz;
struct ChartZiel;

struct VaTickSatz {
    float Kurs = 0;  // 0 = empty ring slot
    float Volumen = 0;
};
struct VaStufeSatz {
    float Volumen = 0;
    float Handlungen = 0;
};

// A histogram over bucket numbers von..bis.
struct VaHistogramm {
    int32_t von = 0, bis = -1;
    std::vector<VaStufeSatz> stufen;
    void Dimensioniere(int32_t v, int32_t b);  // all zero
    // Grows to v..b, every held bucket keeping its counts under its number.
    void Erweitere(int32_t v, int32_t b);
    VaStufeSatz& operator[](int32_t b) { return stufen[static_cast<size_t>(b - von)]; }
    const VaStufeSatz& operator[](int32_t b) const { return stufen[static_cast<size_t>(b - von)]; }
    bool leer() const { return bis < von; }
};

// The bucket of a price: nearest whole number of price / step, halves to the even neighbour.
int32_t va_stufe(float kurs, float step);
// One empty bucket below and above the prices; the step doubles while more than 20000 buckets.
// Returns true when the step had to be doubled.
bool va_stufenbereich(float kursMin, float kursMax, float& step, int32_t& von, int32_t& bis);
// Ticks von..bis of the list into the histogram (bucket 0 never counts).
void va_eintragen(VaHistogramm& h, const std::vector<VaTickSatz>& ticks, int32_t von, int32_t bis, float step);

namespace va_quellen {
// Records S, S+1, .. (wrapping after C) of the security's tick ring into ticks[ab..ab+anzahl-1];
// set to read trades.re2, tests replace it.
extern std::function<void(int16_t wp, int32_t S, int32_t anzahl, int32_t C, std::vector<VaTickSatz>& ticks, int32_t ab)>
    Lesen;
// The date-time of one ring record.
extern std::function<double(int16_t wp, int32_t satz)> Zeit;
void Standard();
}  // namespace va_quellen

// ---- the five windows
struct VaFensterZustand {
    int16_t GF_nr = 0;
    std::string Tag;
    int32_t TimerIntervall = 0;
    bool TimerAn = false;
    bool angelegt = false;
};
extern std::array<std::vector<VaTickSatz>, 6> VaFensterTicks;
extern std::array<VaHistogramm, 6> VaFensterStufen;
extern std::array<VaFensterZustand, 6> VaFenster;
extern int16_t VaAktFenster;

namespace va_fenster_hooks {
// Lays out window n's graphs (the settings form's VanalyLayout) and shows the histogram; empty
// until the windows exist.
extern std::function<void(int16_t n)> layout;
extern std::function<void(int16_t n, const VaHistogramm& h, const VaParamSatz& p, int16_t layout)> va_diagramme;
}  // namespace va_fenster_hooks

void va_fenster(int16_t n, int16_t layout);
void va_fenster_rechnen(int16_t n, VaFensterZustand& form, std::vector<VaTickSatz>& ticks, VaHistogramm& h,
                        VaParamSatz& p, int16_t layout);
void va_anzeigen(int16_t n, int16_t layout);

// ---- the profile of chart windows 1..10
struct VaChartSatz {
    int32_t LetzterZeiger = 0, Geladen = 0;
    int16_t Modus = 0;
    int32_t Ticks = 0, Puffer = 0;
    float Step = 0;
    int32_t StufeVon = 0, StufeBis = 0;
    float KursMin = 0, KursMax = 0;
    int32_t Anzahl = 0;
    int16_t Log = 0;
};
extern std::array<VaChartSatz, 31> VaChartKopf;
extern std::array<std::vector<VaTickSatz>, 11> VaChartTicks;
extern std::array<VaHistogramm, 11> VaChartStufen;

// The visible bucket range of a price scale yVon..yBis (lo, hi before clamping).
void va_sichtbar(float yVon, float yBis, float step, int32_t& lo, int32_t& hi);
void va_berechnen(int16_t n, ChartZiel& form, float xLinks, float xRechts, int16_t durchgang);
void va_slot_frei(int16_t n);

void ResetVolumenanalyse();

}  // namespace tix
