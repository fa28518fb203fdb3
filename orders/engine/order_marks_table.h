// A table of order marks that records what the order form draws, in place of the program's
// drawing-object table for tests and benchmarks; it also holds the few security values the
// marks need (key, tick ring pointer, last price), set by whoever fills it.
#pragma once
#include "orders/engine/neighbours.h"

#include <map>
#include <vector>

namespace tix {

class OrderMarkenTabelle final : public ChartMarken {
public:
    struct Wertpapier {
        std::string Schluessel;
        int32_t TickZeiger = 0;
        float LetzterKurs = 0;
    };

    int32_t GeAnzahl() const override;
    const std::string& Schluessel(int32_t i) const override;
    int32_t OrderNr(int32_t i) const override;
    int16_t TickAnker(int32_t i) const override;
    double Zeit1(int32_t i) const override;
    void AlsGeloeschtMarkieren(int32_t i) override;
    void Ge_add(const OrderMarke& marke) override;
    std::string WertpapierSchluessel(int32_t lorNr) const override;
    int32_t TickZeiger(int32_t lorNr) const override;
    float LetzterKurs(int32_t lorNr) const override;

    // Objects 1..GeAnzahl (element 0 unused).
    const OrderMarke& Objekt(int32_t i) const;
    void SetzeWertpapier(int32_t lorNr, Wertpapier w);
    void Leeren();

private:
    const OrderMarke& objekt(int32_t i) const;
    std::vector<OrderMarke> objekte_{OrderMarke{}};
    std::map<int32_t, Wertpapier> wertpapiere_;
};

}  // namespace tix
