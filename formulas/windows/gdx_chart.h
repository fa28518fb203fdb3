// The GDX trade chart "XChart 1": the newest trades of one security with running sums of their
// volumes, redrawn on a timer but never twice within a second, and its parameter dialog
// "Parametereingabe". The drawing itself comes through gdx_hooks::xchart_zeichnen.
#pragma once
#include <QDialog>
#include <QWidget>

#include <cstdint>
#include <functional>

#include "core/form_placement.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;

namespace platform::surface {
class Surface;
}

namespace tix {

class Bildfeld;

// The settings both windows share (GdxTyp and GdxGleitendeTrades live with the start values).
extern int16_t GdxWertpapier;
extern int32_t GdxGesamtTrades;
extern int16_t GdxUmsatzMarke;     // trades with a larger volume are marked
extern int16_t GdxStrichlaenge;    // 1..4
extern int16_t GdxTimerSekunden;   // 10..60
extern int16_t GdxDrucken;         // -1: the next drawing goes to the printer

namespace gdx_hooks {
// Draws the chart into the picture (or onto the printer with drucken not 0); empty until the
// trade-chart drawing exists.
extern std::function<void(int16_t wp, int32_t gesamt, int32_t gleitend, platform::surface::Surface& bild, int16_t typ,
                          int16_t drucken, int16_t umsatzMarke, float strich)>
    xchart_zeichnen;
}  // namespace gdx_hooks

class XChart1 : public QWidget, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit XChart1(QWidget* parent = nullptr);
    ~XChart1() override;
    void Initskin() override;

    Bildfeld* Picture1 = nullptr;
    QTimer* Timer1 = nullptr;

    // Draws unless the last drawing is less than a second ago.
    void Zeichnen();
    void TimerTick();
    void MausImBild(double x);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    uint32_t letzteZeichnung_ = 0;
    bool gezeichnet_ = false;
    double mausX_ = 0, oben_ = 0, unten_ = 0;
};

class GDXINIT : public QDialog, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit GDXINIT(QWidget* parent = nullptr);
    void Initskin() override;

    QComboBox* Combo1 = nullptr;  // "Nummer"
    QLineEdit* Text1 = nullptr;   // "Timerintervall Sekunden"
    QLineEdit* Text2 = nullptr;   // "Gesamtbereich Trades"
    QLineEdit* Text3 = nullptr;   // "Gleitende Trades"
    QLineEdit* Text4 = nullptr;   // "Typ (1normal 2gleitend 3Spread)"
    QLineEdit* Text5 = nullptr;   // "Markiere Umsätze ab"
    QLineEdit* Text6 = nullptr;   // "Strichlänge 1-4"
    QPushButton* Command1 = nullptr;  // "&OK"
    QPushButton* Command2 = nullptr;  // "&Drucken"
    QPushButton* Command3 = nullptr;  // "&Hilfe"
    QPushButton* Command4 = nullptr;  // "&Abbruch"

    // Takes the fields, shows the chart window and closes.
    void Ok();
};

// The chart window, created on first use.
XChart1& XChartFenster();
// The developer menu "&GDX": the defaults, then the dialog.
void GdxMenue();

}  // namespace tix
