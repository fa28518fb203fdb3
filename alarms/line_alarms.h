// The break-out alarms of drawing objects, tested by the painter for every visible object of
// a chart each time its objects are painted: a change of the live price's side of the line in
// the object's direction raises the line alarm and offers the object's trade signal.
#pragma once
#include "alarms/object_painter.h"

namespace tix {

class LinienAlarmeLive final : public LinienAlarmPruefung {
public:
    void Einrichten(int16_t fenster, int16_t wp) override;
    void Marken(platform::surface::Surface& form, platform::surface::Surface* drucker, const SichtbaresObjekt& o) override;
    void Pruefen(const SichtbaresObjekt& o) override;

private:
    void ausloesen(const SichtbaresObjekt& o, float v);
    int16_t fenster_ = 0;
    int16_t wp_ = 0;
    float last_ = 0, bid_ = 0, ask_ = 0;
    bool aktiv_ = false;
    bool mitBidAsk_ = false;
    bool listeGeleert_ = false;
};

// The one instance the painter uses once RegistriereLinienAlarme ran.
LinienAlarmeLive& LinienAlarmeInstanz();
void RegistriereLinienAlarme();

}  // namespace tix
