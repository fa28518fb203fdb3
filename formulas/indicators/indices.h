// The indicator dispatcher of the chart windows: the series of one indicator slot, computed
// from the window's price rows into its first-line and second-line rows. The slot's record is
// copied; the base series is pre-smoothed by the slot's kind and period; the type's branch
// calls the indicator library; a signal line and a shift of the first line close every call.
// Failing steps are logged as "F:Indices" with the error's text and the next step runs.
#pragma once
#include <array>
#include <cstdint>

#include "charts/indicator_slot.h"
#include "formulas/formula_host.h"

namespace tix {

using IndikatorTabelle = decltype(Indikatoren);

// fenster: chart window (row of indikatoren and the host's chart data); platz: slot 13..20;
// indReihen/indReihen2: the window's first-line and second-line rows, zeile = platz - 12;
// quellfeld and quellzeile: the price rows and the slot's base row. Every row must hold the
// window's bars 1..Balkenanzahl.
void Indices(formulas::FormelHost& host, int16_t fenster, int16_t platz, const IndikatorTabelle& indikatoren,
             const formulas::Reihen& indReihen, const formulas::Reihen& indReihen2, int16_t zeile,
             const formulas::Reihen& quellfeld, int16_t quellzeile);

// The types the chart computes through Indices, and the types whose base row is always the
// last price of the window's price rows.
bool IndicesTyp(int16_t typ);
bool IndicesAusLetztemKurs(int16_t typ);

}  // namespace tix
