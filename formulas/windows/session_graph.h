// The trading-hours graph "Belegung": one row per security with its ticker, its session as a
// red bar over the 24 hours of a day and the lengths of its three bar intervals, paged with
// four buttons.
#pragma once
#include <QWidget>

#include <cstdint>

#include "core/form_placement.h"

class QPushButton;

namespace platform::surface {
class Surface;
}

namespace tix {

class Bildfeld;

// Draws the rows from security start on in the scale (-5, 0)-(28, 1).
void BelegungZeichnen(platform::surface::Surface& bild, int16_t start);
// The first row after a page button (0 "|<", 1 "<", 2 ">", 3 ">|") with rows rows a page and
// anzahl securities.
int16_t BelegungBlaettern(int16_t knopf, int16_t start, int16_t zeilen, int16_t anzahl);

class BelegGrafik : public QWidget, public FormSchnittstelle {
    Q_OBJECT
public:
    explicit BelegGrafik(QWidget* parent = nullptr);
    void Initskin() override;

    Bildfeld* Picture1 = nullptr;
    QPushButton* Command1[4] = {};  // "|<", "<", ">", ">|"
    QPushButton* Command2 = nullptr;  // "&Abbruch"
    int16_t BelegStart = 1;

    void Blaettern(int16_t knopf);
    // The rows a page holds at the picture's height.
    int16_t ZeilenJeSeite();
};

// Opens the graph (the securities overview's "&Grafik").
void ZeigeBelegungsGrafik();

}  // namespace tix
