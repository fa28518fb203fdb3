// What the chart windows do with the mouse and their buttons, without a window: the backtest
// chart's cross-hair and rubber band (drawn twice in inverting mode, so the picture comes back),
// its read-out and the range a drag opens the zoom window on; the zoom window's steps and its
// read-out; the single-trade view's range around a trade; and the title of a printed chart.
#pragma once
#include "platform/surface/surface.h"

#include <cstdint>
#include <string>

namespace trev {

struct TesterModel;

// Mouse buttons as the old events number them.
enum : int { kKeinKnopf = 0, kLinks = 1, kRechts = 2, kMitte = 4 };

class ChartMaus {
public:
    ChartMaus(TesterModel& m, platform::surface::Surface& bild) : m_(m), s_(bild) {}

    void gedrueckt(int knopf, float x, float y);
    // The caption the move gives ("" = unchanged).
    std::string bewegt(int knopf, float x, float y);
    enum class Folge { nichts, neuZeichnen, zoom };
    Folge losgelassen(int knopf, float x, float y);

    // The read-out of a position: "#" bar, time, price; with the right button also C, H, L,
    // I1..I4 and the difference to the last press. "" when x lies on no bar.
    std::string Anzeige(int knopf, float x, float y) const;

private:
    void kreuz(float x, float y);
    void kreuzWeg();
    void rahmen(float x1, float y1, float x2, float y2);

    TesterModel& m_;
    platform::surface::Surface& s_;
    float startX_ = 0, startY_ = 0, endeX_ = 0, endeY_ = 0, y0_ = 0, letzteX_ = -1e30f, letzteY_ = -1e30f;
    bool ziehen_ = false;
};

// The zoom window's "<" (vor false) and ">": a third of its width, inside VonBar..BisBar.
void ZoomSchritt(TesterModel& m, bool vor);
// "&B" after the Yes: the zoomed part becomes the evaluated range (the caller redraws and closes).
void ZoomUebernehmen(TesterModel& m);
// The zoom window's read-out at (x, y).
std::string ZoomAnzeige(const TesterModel& m, float x, float y);

// The single-trade view: the bars around the trade of a list row; BildBreite becomes the count.
struct Tradeausschnitt {
    int32_t erster = 0, anzahl = 0, bar = 0;
};
Tradeausschnitt TradeAusschnitt(TesterModel& m, const std::string& zeile);
// "&+" and "&-".
void BildBreiteAendern(TesterModel& m, bool groesser);

// Line 1 of a printed chart's title when the trade list's row 0 is empty.
std::string DruckTitel(const TesterModel& m, const std::string& system, const std::string& kursdatei);

}  // namespace trev
