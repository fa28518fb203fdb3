// The drawing-object table as the order engine reaches it for its order marks (type 19): the
// engine's interface over GrafikTabelle, the master records and the live quote rows.
#pragma once
#include "orders/engine/neighbours.h"

namespace tix {

class GrafikOrderMarken final : public ChartMarken {
public:
    int32_t GeAnzahl() const override;
    const std::string& Schluessel(int32_t i) const override;
    int32_t OrderNr(int32_t i) const override;
    int16_t TickAnker(int32_t i) const override;
    double Zeit1(int32_t i) const override;
    void AlsGeloeschtMarkieren(int32_t i) override;
    // Adds the mark as an object of every interval with the key it carries, pen 1, then its
    // order number.
    void Ge_add(const OrderMarke& marke) override;
    std::string WertpapierSchluessel(int32_t lorNr) const override;
    int32_t TickZeiger(int32_t lorNr) const override;
    float LetzterKurs(int32_t lorNr) const override;
};

// The one instance the order engine uses when it is given no other.
ChartMarken& GrafikOrderMarkenTabelle();

}  // namespace tix
