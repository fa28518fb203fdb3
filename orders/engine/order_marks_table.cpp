/*
 * Keeps order marks and security data in memory behind the same interface as the program's drawing
 * table. Marks are appended in order and deleted ones stay with key "-", so their numbers do not
 * shift.
 */
#include "orders/engine/order_marks_table.h"

#include "core/runtime/runtime_error.h"

namespace tix {

const OrderMarke& OrderMarkenTabelle::objekt(int32_t i) const
{
    // Slot 0 is a placeholder: a vector of size 4 holds objects 1 to 3.
    if (i < 1 || i >= static_cast<int32_t>(objekte_.size())) core::raiseError(core::err::Index);
    return objekte_[static_cast<size_t>(i)];
}

int32_t OrderMarkenTabelle::GeAnzahl() const { return static_cast<int32_t>(objekte_.size()) - 1; }
const std::string& OrderMarkenTabelle::Schluessel(int32_t i) const { return objekt(i).Schluessel; }
int32_t OrderMarkenTabelle::OrderNr(int32_t i) const { return objekt(i).OrderNr; }
int16_t OrderMarkenTabelle::TickAnker(int32_t i) const { return objekt(i).TickAnker; }
double OrderMarkenTabelle::Zeit1(int32_t i) const { return objekt(i).Zeit1; }
const OrderMarke& OrderMarkenTabelle::Objekt(int32_t i) const { return objekt(i); }

void OrderMarkenTabelle::AlsGeloeschtMarkieren(int32_t i)
{
    objekt(i);
    objekte_[static_cast<size_t>(i)].Schluessel = "-";
}

void OrderMarkenTabelle::Ge_add(const OrderMarke& marke) { objekte_.push_back(marke); }

std::string OrderMarkenTabelle::WertpapierSchluessel(int32_t lorNr) const
{
    // Looked up with find, so asking for an unknown security adds no entry.
    const auto it = wertpapiere_.find(lorNr);
    return it == wertpapiere_.end() ? std::string() : it->second.Schluessel;
}

int32_t OrderMarkenTabelle::TickZeiger(int32_t lorNr) const
{
    const auto it = wertpapiere_.find(lorNr);
    return it == wertpapiere_.end() ? 0 : it->second.TickZeiger;
}

float OrderMarkenTabelle::LetzterKurs(int32_t lorNr) const
{
    const auto it = wertpapiere_.find(lorNr);
    return it == wertpapiere_.end() ? 0.0f : it->second.LetzterKurs;
}

// A second call for the same number replaces the earlier data.
void OrderMarkenTabelle::SetzeWertpapier(int32_t lorNr, Wertpapier w) { wertpapiere_[lorNr] = std::move(w); }

void OrderMarkenTabelle::Leeren()
{
    // Puts the placeholder back, so GeAnzahl returns 0 and the next mark becomes number 1.
    objekte_.assign(1, OrderMarke{});
    wertpapiere_.clear();
}

}  // namespace tix
