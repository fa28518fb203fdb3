// One day of prices of a line indicator run: ticks or bars of one interval of the security,
// pre-smoothed, with the date-time of every element.
#pragma once
#include "systems/vudi/vudi_engine.h"

namespace vudi {

// Loads day l.Tag of security l.WPNr from source l.KursQuelle (0 ticks, 1..3 interval) into w
// and smooths it by l.GlaettungsLaenge / l.GlaettungsTyp; false when the day has no data (a day
// of a single bar counts as none).
bool LadeKursreihe(const PLLaufSatz& l, VudiDaten& w);

// The smoothing step alone (over w.KursReihe[1] into w.GlattReihe).
void Glaette(VudiDaten& w, int16_t n, int16_t typ);

}  // namespace vudi
