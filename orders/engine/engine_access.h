// Checked access to the order tables and the number rules the engine's steps share: an index
// outside a table or a 16-bit value out of range raises the program's run-time error, which the
// calling step reports, instead of touching a wrong record or wrapping.
#pragma once
#include "orders/engine/order_records.h"

#include "core/runtime/clock.h"
#include "core/runtime/runtime_error.h"

#include <cstdint>
#include <string>

namespace tix::engine {

inline HandelsmodulSatz& Modul(int32_t m)
{
    if (m < 1 || m > HandelsmodulAnzahl || m >= static_cast<int32_t>(Handelsmodule.size()))
        core::raiseError(core::err::Index);
    return Handelsmodule[static_cast<size_t>(m)];
}

inline OrderSatz& Order(int32_t i)
{
    if (i < 1 || i > OrderZahl || i >= static_cast<int32_t>(Orders.size())) core::raiseError(core::err::Index);
    return Orders[static_cast<size_t>(i)];
}

// Element 0 and indices outside the table read as an empty record.
inline const OrderSatz& OrderOderLeer(int32_t i)
{
    static const OrderSatz leer;
    return i >= 1 && i <= OrderZahl && i < static_cast<int32_t>(Orders.size()) ? Orders[static_cast<size_t>(i)] : leer;
}

inline Variante& VarianteVon(HandelsmodulSatz& h, int32_t v)
{
    if (v < 1 || v > 4) core::raiseError(core::err::Index);
    return h.Varianten[static_cast<size_t>(v)];
}

inline Aktion& AktionVon(Variante& var, int32_t a)
{
    if (a < 1 || a > 3) core::raiseError(core::err::Index);
    return var.Aktionen[static_cast<size_t>(a)];
}

// An instrument slot that an order may be composed from: it exists and is not marked deleted.
inline const InstrumentSatz& HandelbaresInstrument(int32_t nr)
{
    if (nr < 1 || nr > InstrumentZahl || nr >= static_cast<int32_t>(Instrumente.size()))
        core::raiseError(core::err::Index);
    const InstrumentSatz& in = Instrumente[static_cast<size_t>(nr)];
    if (in.Loeschen != 0) throw core::RuntimeError(core::err::Index, "Instrument ist zum Löschen markiert");
    return in;
}

// a + b as a 16-bit value; error 6 when it does not fit.
inline int16_t Plus16(int32_t a, int32_t b)
{
    const int64_t s = static_cast<int64_t>(a) + b;
    if (s < -32768 || s > 32767) core::raiseError(core::err::Ueberlauf);
    return static_cast<int16_t>(s);
}

inline int32_t Plus32(int32_t a, int32_t b)
{
    const int64_t s = static_cast<int64_t>(a) + b;
    if (s < INT32_MIN || s > INT32_MAX) core::raiseError(core::err::Ueberlauf);
    return static_cast<int32_t>(s);
}

// The 64-bit tick count that every time-out is measured with.
inline int64_t Jetzt() { return static_cast<int64_t>(core::clock::TickCount64()); }

// The stamp as the 32-bit tick count shows it (the grids and TickZeit).
inline uint32_t Stempel32(int64_t stempel) { return static_cast<uint32_t>(static_cast<uint64_t>(stempel)); }

std::string Gross(const std::string& text);

}  // namespace tix::engine
