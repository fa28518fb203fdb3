// What one paint of a chart window works on: the window's picture (and the printer while charts
// print), the price ruler's two controls, and views of the window's own series rows. A view
// holds pointers into the rows; nothing is copied, and the rows must not be resized while a
// paint runs. Every painter of the chart takes a ChartZiel as its "form".
#pragma once
#include "formulas/formula_host.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::surface {
class Surface;
}

namespace tix {

struct ChartReihenSatz;

// A series array of the window: rows 1..zeilen by bar (element 0 is the start handed to the
// indicator library). Reads outside laenge count as bars without data.
using SerienFeld = formulas::Reihen;

// A value of a row, 0 outside the array.
inline float wert(const SerienFeld& f, int zeile, int32_t i)
{
    const float* z = f.Zeile(zeile);
    return z && i >= 0 && i < f.laenge ? z[i] : 0.0f;
}

// The date-time a tick chart keeps for bar i in the two 32-bit halves of second rows 5 and 6.
double tickzeit(const SerienFeld& zusatz, int32_t i);

// A view of some rows of one array.
class FeldSicht {
public:
    FeldSicht() = default;
    FeldSicht(const FeldSicht&) = delete;
    FeldSicht& operator=(const FeldSicht&) = delete;
    void setze(std::vector<float>* zeilen, int anzahl);  // rows 1..anzahl from zeilen[1..]
    operator const SerienFeld&() const { return feld_; }
    const SerienFeld& feld() const { return feld_; }

private:
    std::vector<float*> zeiger_{nullptr};
    SerienFeld feld_;
};

// The window's arrays as a paint hands them on: price rows 1..6, second rows 1..6, result rows
// 1..8, signal rows 1..8, the trading system's rows A 1..6, B 1..6, C 1..4 and the extra rows
// (the comparison values 1..m) the formula engine reads as Z1..Zm.
struct ChartFelder {
    explicit ChartFelder(ChartReihenSatz& r);
    ChartFelder(const ChartFelder&) = delete;
    ChartFelder& operator=(const ChartFelder&) = delete;
    FeldSicht preis, zusatz, ergebnis, signal, systemA, systemB, systemC, extra;
};

// Label and bar of the price ruler, in the chart's current scale (y grows upwards: Top is the
// upper edge and the larger value).
struct RulerLabel {
    bool sichtbar = true;
    int32_t hintergrund = 0, schrift = 0;
    double links = 0, oben = 0, breite = 0, hoehe = 0;
    std::string caption;
};
struct RulerBar {
    int32_t fuellung = 0, rand = 0;
    double links = 0, oben = 0, breite = 0, hoehe = 0;
};

// The two controls of the ruler (the label wc and the shape Shape1 of the chart form).
class Kursmarke {
public:
    virtual ~Kursmarke() = default;
    virtual std::string Caption() const = 0;
    // Places and colours the label (the caption included) in the surface's scale.
    virtual void Label(const RulerLabel& l, const platform::surface::Surface& skala) = 0;
    virtual void Balken(const RulerBar& b, const platform::surface::Surface& skala) = 0;
    virtual void BalkenAus() = 0;
};

// The "form" of one paint.
struct ChartZiel {
    platform::surface::Surface* bild = nullptr;     // the window's picture
    platform::surface::Surface* drucker = nullptr;  // the printer while DruckLaeuft, else null
    Kursmarke* lineal = nullptr;                    // null: the window has no ruler
    std::string caption;                            // the window's caption
    std::function<void()> loeschen;                 // clears the picture in its back colour
    std::function<void()> auffrischen;              // shows what is drawn so far
    std::function<void(int32_t farbe)> handelsrahmen;  // back colour of the trading buttons' frame
};

// The signed height of a text in the surface's scale: negative when y grows upwards, as the
// chart's own measurements are used.
double TextHoehe(const platform::surface::Surface& s, const std::string& text);

}  // namespace tix
