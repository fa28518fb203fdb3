// A chart window as the main program shows it for a security opened from the quote list of a
// fresh demo folder: the folder made by vx_demofolder, the start-up's tables, loader and chart
// registrations, the main window as the charts' frame, and the chart opened as the list opens
// it. Its one-minute ring holds a wandering price; the window shows the given number of bars in
// a picture of the given size. For the paint benchmark and its check that the set-up paints.
#pragma once
#include <QPointF>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

class QImage;

namespace tix {
class MainForm;
}

namespace bench_chart {

// What a program of its own needs to know to show the same bars: the ring file's layout and
// time grid, the range the chart shows, the value ranges it starts with and the last price.
struct Ring {
    QString datei;
    int32_t kapazitaet = 0;
    int32_t zeiger = 0;          // record of the oldest slot
    double basis = 0;            // oldest trading day + session start
    int16_t basisWochentag = 0;  // weekday of the oldest trading day, 1 = Sunday
    int32_t balkenJeTag = 0;
    double intervallMinuten = 0; // bar length
    int16_t startMinuten = 0;    // session start and length, minutes
    int16_t dauerMinuten = 0;
    int32_t ersterSlot = 0;      // slot (1 = the oldest) of the first bar shown
    int32_t anzahl = 0;          // bars shown
    int32_t freiRechts = 0;      // empty positions right of the newest bar
    float kursVon = 0, kursBis = 0;        // the price pane's range
    float volumenVon = 0, volumenBis = 0;  // the volume pane's range
    float letzterKurs = 0;                 // the quote row's last price
    // The feed's bar in progress, closing at the last price.
    float liveHoch = 0, liveTief = 0, liveVolumen = 0;
};

class DemoChart {
public:
    DemoChart(int32_t balken, int breite, int hoehe);
    ~DemoChart();
    DemoChart(const DemoChart&) = delete;
    DemoChart& operator=(const DemoChart&) = delete;

    // A full build and paint of the window, as a new range or a new setting asks for.
    void Vollaufbau();
    // The window's finished picture.
    const QImage& Bild();
    int16_t Wertpapier() const { return wp_; }
    // The ring file the chart reads its bars from.
    QString Kursdatei() const;
    Ring Kursring() const;
    // The window positions of the bars shown (position 1 is the chart's first slot).
    int32_t ErstePosition() const;
    int32_t LetztePosition() const;
    // The record (1 = the file's first) that holds the bar of a window position.
    int32_t Satz(int32_t position) const;
    // The dot of a position and a price on the picture, by the chart's scale.
    QPointF Punkt(double position, double wert) const;

private:
    QTemporaryDir wurzel_;
    QString vorher_;
    std::unique_ptr<tix::MainForm> haupt_;
    int16_t wp_ = 0;
};

}  // namespace bench_chart
