/*
 * Adapts the program-wide drawing, security and quote tables to the interface the order engine
 * works with. It keeps no data of its own, so changes show at once to everything else using those
 * tables. Object numbers are checked strictly and raise an error, while an unknown security yields
 * an empty key or 0.
 */
#include "orders/engine/order_marks.h"

#include "alarms/grafik_tabelle.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_trim.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"

namespace tix {

namespace {

const GrafikSatz& objekt(int32_t i)
{
    // Objects count from 1, so 0 is refused as well.
    if (i < 1 || i > tix::GeAnzahl) core::raiseError(core::err::Index);
    return GrafikTabelle[static_cast<std::size_t>(i)];
}

const WPSatz* wertpapier(int32_t lorNr)
{
    return lorNr >= 0 && static_cast<std::size_t>(lorNr) < WPTabelle.size() ? &WPTabelle[static_cast<std::size_t>(lorNr)]
                                                                            : nullptr;
}

}  // namespace

int32_t GrafikOrderMarken::GeAnzahl() const { return tix::GeAnzahl; }
const std::string& GrafikOrderMarken::Schluessel(int32_t i) const { return objekt(i).Schluessel; }
int32_t GrafikOrderMarken::OrderNr(int32_t i) const { return objekt(i).OrderNr; }
int16_t GrafikOrderMarken::TickAnker(int32_t i) const { return objekt(i).TickFaktor; }
double GrafikOrderMarken::Zeit1(int32_t i) const { return objekt(i).Zeit1; }

void GrafikOrderMarken::AlsGeloeschtMarkieren(int32_t i)
{
    // Called only for its range check; it returns a const reference, so the write goes to the
    // table directly.
    objekt(i);
    GrafikTabelle[static_cast<std::size_t>(i)].Schluessel = "-";
}

void GrafikOrderMarken::Ge_add(const OrderMarke& m)
{
    tix::Ge_add(0, 0, 0, 0, m.TickAnker, 0, 0, m.Typ, m.Zeit1, m.Kurs1, m.Zeit2, m.Kurs2, m.Text, m.Schluessel, 0, 0, 1,
                0);
    // The order number is no argument of the table's own Ge_add, so it is written afterwards into
    // the object at the new end.
    GrafikTabelle[static_cast<std::size_t>(tix::GeAnzahl)].OrderNr = m.OrderNr;
}

std::string GrafikOrderMarken::WertpapierSchluessel(int32_t lorNr) const
{
    const WPSatz* w = wertpapier(lorNr);
    return w ? core::RTrim(w->Ticker) : std::string();
}

int32_t GrafikOrderMarken::TickZeiger(int32_t lorNr) const
{
    const WPSatz* w = wertpapier(lorNr);
    return w ? w->TickZeiger : 0;
}

float GrafikOrderMarken::LetzterKurs(int32_t lorNr) const
{
    // Quotes sit in a table of their own, so its size is checked here and not that of the
    // securities.
    return lorNr >= 0 && static_cast<std::size_t>(lorNr) < KurszeilenTabelle.size()
               ? KurszeilenTabelle[static_cast<std::size_t>(lorNr)].Last
               : 0.0f;
}

ChartMarken& GrafikOrderMarkenTabelle()
{
    // Created on the first call and kept until the program ends, so the reference may be stored.
    static GrafikOrderMarken t;
    return t;
}

}  // namespace tix
