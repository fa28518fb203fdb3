/*
 * Converts the three tick records to and from their packed bytes, field by field through a
 * FieldWriter or FieldReader cut to the size needed. Each unpack function reads in the order its
 * pack partner writes, so a change of field order must be made in both. The 32-byte form reuses
 * the 24-byte one for its first part.
 */
#include "formats/tick_satz.h"

#include "core/runtime/record_file.h"

namespace formats {

void PackTickSatz(const TickSatz& t, std::span<uint8_t> out)
{
    // out must have at least 16 bytes, as first() demands; what lies beyond them stays as it was.
    core::FieldWriter w(out.first(kTickSatzBytes));
    w.f32(t.Kurs);
    w.f32(t.Volumen);
    w.f64(t.Datum);
}

TickSatz UnpackTickSatz(std::span<const uint8_t> in)
{
    core::FieldReader r(in.first(kTickSatzBytes));
    TickSatz t;
    t.Kurs = r.f32();
    t.Volumen = r.f32();
    t.Datum = r.f64();
    return t;
}

void PackTickBlockSatz(const TickBlockSatz& t, std::span<uint8_t> out)
{
    core::FieldWriter w(out.first(kTickBlockSatzBytes));
    w.f32(t.Kurs);
    w.f32(t.Hoch);
    w.f32(t.Tief);
    w.f32(t.Volumen);
    w.f64(t.Datum);
}

TickBlockSatz UnpackTickBlockSatz(std::span<const uint8_t> in)
{
    core::FieldReader r(in.first(kTickBlockSatzBytes));
    TickBlockSatz t;
    t.Kurs = r.f32();
    t.Hoch = r.f32();
    t.Tief = r.f32();
    t.Volumen = r.f32();
    t.Datum = r.f64();
    return t;
}

void PackTickBlockBidAskSatz(const TickBlockBidAskSatz& t, std::span<uint8_t> out)
{
    PackTickBlockSatz(t.Block, out.first(kTickBlockSatzBytes));
    // Bid goes to bytes 24..27 and ask to 28..31, right behind the block.
    core::FieldWriter w(out.subspan(kTickBlockSatzBytes, 8));
    w.f32(t.Bid);
    w.f32(t.Ask);
}

TickBlockBidAskSatz UnpackTickBlockBidAskSatz(std::span<const uint8_t> in)
{
    TickBlockBidAskSatz t;
    t.Block = UnpackTickBlockSatz(in.first(kTickBlockSatzBytes));
    core::FieldReader r(in.subspan(kTickBlockSatzBytes, 8));
    t.Bid = r.f32();
    t.Ask = r.f32();
    return t;
}

}  // namespace formats
