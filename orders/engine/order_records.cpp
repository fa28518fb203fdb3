/*
 * Holds the tables and counters of the order form and finds an order's slot by its broker id
 * without searching the whole table each time. SetzeOrderID and KopiereOrder write the record and
 * then correct the lookup, releasing the old id and noting the new one. SucheOrderIdSchnell checks
 * a noted slot against the table before it trusts it; if the check fails, it scans and repairs the
 * entry. Writing an OrderID directly bypasses this upkeep.
 */
#include "orders/engine/order_records.h"

#include <unordered_map>

namespace tix {

std::vector<HandelsmodulSatz> Handelsmodule(1);
int32_t HandelsmodulAnzahl = 0;
std::vector<OrderSatz> Orders(1);
int32_t OrderZahl = 0;
int32_t OrderMax = 0;
std::vector<ExecutionSatz> Executions(1);
int32_t ExecutionZahl = 0;
int32_t ExecutionMax = 0;
std::vector<InstrumentSatz> Instrumente(1);
int32_t InstrumentZahl = 0;
int32_t InstrumentMax = 0;
std::vector<PelmoraInstrumentSatz> PelmoraInstrumente(1);
int32_t PelmoraInstrumentZahl = 0;
int32_t NaechsteOrderID = 0;
int16_t OrderModulAktiv = 0;
int16_t PelmoraModus = 0;
int16_t ModulGridNeu = 0;
int16_t OrderGridNeu = 0;
int16_t ExecGridNeu = 0;

namespace {

// Broker id -> lowest order index holding it. Every id change goes through SetzeOrderID, so an
// entry is the lowest holder; a stale or missing entry falls back to the scan.
std::unordered_map<int32_t, int32_t>& idIndex()
{
    static std::unordered_map<int32_t, int32_t> m;
    return m;
}

int32_t scanOrderId(int32_t id, int32_t von)
{
    for (int32_t i = von; i <= OrderZahl && i < static_cast<int32_t>(Orders.size()); ++i)
        if (Orders[static_cast<size_t>(i)].OrderID == id) return i;
    return 0;
}

void merkeHalter(int32_t n, int32_t id)
{
    auto& m = idIndex();
    const auto it = m.find(id);
    // A lower slot that still carries the id keeps the entry: with id 70 noted at slot 3, a call
    // for slot 8 changes nothing. If slot 3 has since got another id, the entry moves to 8.
    if (it != m.end() && it->second < n && it->second <= OrderZahl &&
        Orders[static_cast<size_t>(it->second)].OrderID == id)
        return;
    m[id] = n;
}

void vergissHalter(int32_t n, int32_t id)
{
    auto& m = idIndex();
    const auto it = m.find(id);
    if (it == m.end() || it->second != n) return;
    // Slot n was the lowest holder, so another one can only lie above it and the scan need not
    // start at 1.
    const int32_t naechster = scanOrderId(id, n + 1);
    if (naechster) it->second = naechster;
    else m.erase(it);
}

}  // namespace

void DimensioniereHandelsmodule(int32_t n)
{
    Handelsmodule.assign(static_cast<size_t>(n > 0 ? n : 0) + 1, HandelsmodulSatz{});
    HandelsmodulAnzahl = n > 0 ? n : 0;
}

void LeereOrders()
{
    Orders.assign(1, OrderSatz{});
    OrderZahl = 0;
    OrderMax = 0;
    idIndex().clear();
}

void SetzeOrderID(int32_t n, int32_t id)
{
    OrderSatz& o = Orders.at(static_cast<size_t>(n));
    const int32_t alt = o.OrderID;
    o.OrderID = id;
    if (alt != id) vergissHalter(n, alt);
    merkeHalter(n, id);
}

int32_t SucheOrderIdSchnell(int32_t id)
{
    auto& m = idIndex();
    const auto it = m.find(id);
    if (it != m.end() && it->second <= OrderZahl && it->second < static_cast<int32_t>(Orders.size()) &&
        Orders[static_cast<size_t>(it->second)].OrderID == id)
        return it->second;
    const int32_t i = scanOrderId(id, 1);
    // A hit of the scan is noted for the next call; after a miss the outdated entry is removed.
    if (i) m[id] = i;
    else if (it != m.end()) m.erase(it);
    return i;
}

void KopiereOrder(int32_t ziel, int32_t quelle)
{
    // The old id has to be read before the record is overwritten, or its lookup entry could not be
    // released. Afterwards both slots carry the same id, and the lookup stays with the lower one.
    const int32_t alt = Orders.at(static_cast<size_t>(ziel)).OrderID;
    Orders.at(static_cast<size_t>(ziel)) = Orders.at(static_cast<size_t>(quelle));
    const int32_t neu = Orders[static_cast<size_t>(ziel)].OrderID;
    if (alt != neu) vergissHalter(ziel, alt);
    merkeHalter(ziel, neu);
}

void ResetOrderTables()
{
    DimensioniereHandelsmodule(0);
    LeereOrders();
    Executions.assign(1, ExecutionSatz{});
    ExecutionZahl = 0;
    ExecutionMax = 0;
    Instrumente.assign(1, InstrumentSatz{});
    InstrumentZahl = 0;
    InstrumentMax = 0;
    PelmoraInstrumente.assign(1, PelmoraInstrumentSatz{});
    PelmoraInstrumentZahl = 0;
    NaechsteOrderID = 0;
    OrderModulAktiv = 0;
    PelmoraModus = 0;
    ModulGridNeu = OrderGridNeu = ExecGridNeu = 0;
}

int32_t StatusFarbe(int16_t status)
{
    // By the colour order given in the header, 33023 is 255 + 256 * 128, an orange, and 10526880
    // is 160 in each part, a grey. A status outside 0 to 5 gives 0, black.
    switch (status) {
    case 0: return 65535;
    case 1: return 33023;
    case 2: return 10526880;
    case 3: return 65280;
    case 4: return 255;
    case 5: return 16776960;
    default: return 0;
    }
}

}  // namespace tix
