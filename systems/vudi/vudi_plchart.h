// The enlarged chart window "PL-Chart" that a line indicator window draws into after "BIG",
// and the window "VUDI Analyse" with its choice of result file and filters.
#pragma once
#include <functional>
#include <string>
#include <vector>

class QImage;
class QWidget;

namespace vudi {

// The areas of "PL-Chart" for an inner size W x H: P1 top left, P2 a strip of fixed width to its
// right, P3 a strip of fixed height below it.
struct PLChartMasse {
    int P1Breite, P1Hoehe, P2Hoehe, P3Oben, P3Breite;
};
PLChartMasse PLChartLayout(int w, int h, int p2Breite, int p3Hoehe);

// Shows "PL-Chart" (created on first use).
QWidget* ZeigePLChart();
// The size of P1 in dots (0 x 0 while the window does not exist).
void PLChartGroesse(int& breite, int& hoehe);
// Puts a drawn picture into P1.
void PLChartBild(const QImage& bild);
// What "!" runs: the result-list click of the window that last chose "BIG".
void PLChartAusrufezeichen(std::function<void()> f);
// Moves "PL-Chart" beside the window when it is in normal state.
void PLChartNeben(const QWidget* vudi);

// The "*.csv" files of a folder in folder order.
std::vector<std::string> CsvDateien(const std::string& ordner);
// Shows "VUDI Analyse" in front.
QWidget* ZeigeVudiAnalyse();

}  // namespace vudi
