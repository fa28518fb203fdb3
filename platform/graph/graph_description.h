// A result graph as plain data: x/y series on stacked y axes (each axis a share of the height
// and a run of consecutive series), numbered text marks with colour and symbol, two title lines
// and x-axis labels. Logic computes it without a display; the widget adapter shows it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform::graph {

enum class Darstellung : int16_t { Linie = 0, Flaeche = 1 };

struct Reihe {
    std::string Name;
    std::vector<float> X, Y;  // one pair per point
    int32_t Farbe = -1;       // RGB value as 0xBBGGRR; -1 = the series colour of its number
    Darstellung Art = Darstellung::Linie;  // a filled area reaches from 0 to each point
    // A 0 is one of the series' values and its axis takes it in; otherwise a 0 stands for no
    // value (the padding of the result graphs) and the axis leaves it out.
    bool NullIstWert = false;
};

struct Achse {
    float Anteil = 1;         // share of the graph's height
    int32_t Reihen = 0;       // consecutive series it takes, in series order
    std::string Beschriftung;
    bool Umgekehrt = false;   // values grow downwards
    float Min = 0, Max = 0;   // a fixed range when Max > Min, else the series' own
};

enum class Symbol : int16_t { Keins = 0, Signal = 1, Letzter = 2 };

struct Marke {
    float X = 0, Y = 0;
    std::string Text;
    int32_t Farbe = -1;       // RGB value as 0xBBGGRR; -1 = the graph's own colour
    Symbol Zeichen = Symbol::Keins;
};

struct XBeschriftung {
    float X = 0;
    std::string Text;
    int32_t Farbe = 0;
};

struct Beschreibung {
    std::string Titel, Untertitel, XAchse;
    int32_t Punkte = 0;       // x axis from 0 to Punkte
    std::vector<Reihe> Reihen;
    std::vector<Achse> Achsen;
    bool HochTiefSchluss = false;  // series 0..2 drawn as high-low-close bars
    bool Zoom = false;
    int16_t MarkenGroesse = 70;
    std::vector<Marke> Marken;
    std::vector<XBeschriftung> XBeschriftungen;
    // An x axis of values from XVon to XBis (when XBis > XVon) in place of point numbers 0..Punkte.
    float XVon = 0, XBis = 0;
    // A polar graph: x is the angle in degrees (0..360), y the radius on the first axis; the
    // x labels stand at their angles.
    bool Polar = false;
    int16_t Schriftgroesse = 0;  // point size of titles and axes; 0 = the widget's own
    // A legend row: each series with its colour and its Name (which may be empty).
    bool Legende = false;
    // A title on the right-hand side of the first axis, with no scale of its own; empty = none.
    std::string RechterTitel;
    // Series numbers (from 0) that the axis layout gives axis a.
    std::pair<int32_t, int32_t> ReihenDerAchse(std::size_t a) const;
};

// The displayed graph's stored settings: a block of text lines "key=value"; unknown keys are
// ignored, so later versions of the widget read older blocks.
struct Einstellungen {
    bool Zoom = false;
    bool Gitter = true;
    int32_t Linienbreite = 1;
    std::string Text() const;
    // False (and the settings unchanged) when the block is not one of ours.
    bool Lies(const std::string& block);
};

}  // namespace platform::graph
