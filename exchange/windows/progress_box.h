// The progress picture box that a window hands to the export engines.
#pragma once
#include "core/progress_box.h"
#include "exchange/progress_picture.h"

namespace tix {

class ExportBild : public Fortschrittsfeld, public Fortschrittsbild {
public:
    explicit ExportBild(QWidget* parent = nullptr) : Fortschrittsfeld(parent) {}
    void Leeren() override { leeren(); }
    void Skala(double links, double rechts) override { skala(links, rechts); }
    void Balken(double von, double bis, Farbe farbe) override
    {
        balken(von, bis, farbe == Farbe::Blau ? QColor(0, 0, 255) : QColor(0, 0, 0));
    }
};

}  // namespace tix
