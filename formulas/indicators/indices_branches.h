// The branches of the indicator dispatcher (internal): the state one Indices call shares with
// them, and the two groups of indicator types.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "charts/indicator_slot.h"
#include "formulas/formula_host.h"
#include "formulas/scratch_series.h"

namespace tix {

struct IndicesLauf {
    IndicesLauf(formulas::FormelHost& h, const IndikatorSatz& s, int16_t f, const formulas::Reihen& q, int16_t qz)
        : host(h), satz(s), fenster(f), quellfeld(q), quellzeile(qz)
    {
    }
    formulas::FormelHost& host;
    const IndikatorSatz satz;  // the private copy of the slot
    int16_t fenster;
    const formulas::Reihen& quellfeld;
    int16_t quellzeile;
    int32_t letzter = 0;
    float *reihe1 = nullptr, *reihe2 = nullptr, *reihe3 = nullptr, *reihe4 = nullptr;
    float* aus1 = nullptr;  // first line, bars 1..letzter
    float* aus2 = nullptr;  // second line

    // A scratch series of bars 0..letzter + 2, all 0, kept until the call returns.
    float* Hilf()
    {
        if (!hilfe) hilfe = std::make_unique<formulas::Hilfsreihen>(letzter + 3);
        return hilfe->neu();
    }
    std::unique_ptr<formulas::Hilfsreihen> hilfe;
};

// Row r of a block, raising error 9 when it is missing or shorter than the bars.
float* Zeile(const formulas::Reihen& block, int r, int32_t letzter);
// The average of kind 1 simple, 2 exponential, 3 weighted with the period; false for any other
// kind (nothing written).
bool Glaette(IndicesLauf& l, float art, const float* q, float* z, float periode);

// Each returns false when the type is not one of its group.
bool ErsteGruppe(IndicesLauf& l);
bool ZweiteGruppe(IndicesLauf& l);

}  // namespace tix
