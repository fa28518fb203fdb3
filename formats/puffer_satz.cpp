/*
 * Turns a quote record into its 48 stored bytes and back. Both directions choose their path at
 * compile time through psWieGespeichert: one memcpy where the memory layout equals the stored one,
 * else field by field through core's writer and reader. Both paths must agree on the bytes, so a
 * layout change touches the struct, the offsets in the check and both field lists.
 */
#include "formats/puffer_satz.h"

#include "core/runtime/record_file.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace formats {

namespace {

// On a little-endian machine the record in memory is its 48 bytes as they are stored: the
// adapter and the intake move thousands of them a second, so they are copied whole.
constexpr bool psWieGespeichert = std::endian::native == std::endian::little && sizeof(PufferSatz) == kPufferSatzGroesse &&
                                  offsetof(PufferSatz, Brief) == 36 && offsetof(PufferSatz, AenderungA) == 40 &&
                                  offsetof(PufferSatz, Schnappschuesse) == 46;

}  // namespace

void PackPufferSatz(const PufferSatz& r, std::span<uint8_t> out)
{
    if constexpr (psWieGespeichert) {
        // memcpy knows nothing of the span's length, so a buffer under 48 bytes is refused before
        // it is overrun.
        if (out.size() < kPufferSatzGroesse) core::RaiseFieldPastEnd();
        std::memcpy(out.data(), &r, kPufferSatzGroesse);
        return;
    }
    core::FieldWriter w(out);
    // The order of the calls is the stored layout: ten floats fill bytes 0 to 39, four 16-bit
    // numbers bytes 40 to 47.
    w.f32(r.Volumen);
    w.f32(r.Geldgroesse);
    w.f32(r.Briefgroesse);
    w.f32(r.Tradevolumen);
    w.f32(r.Eroeffnung);
    w.f32(r.Hoch);
    w.f32(r.Tief);
    w.f32(r.Letzter);
    w.f32(r.Geld);
    w.f32(r.Brief);
    w.i16(r.AenderungA);
    w.i16(r.Ticks);
    w.i16(r.AenderungB);
    w.i16(r.Schnappschuesse);
}

PufferBytes PackPufferSatz(const PufferSatz& r)
{
    PufferBytes b{};
    PackPufferSatz(r, b);
    return b;
}

PufferSatz UnpackPufferSatz(std::span<const uint8_t> in)
{
    PufferSatz r;
    if constexpr (psWieGespeichert) {
        if (in.size() < kPufferSatzGroesse) core::RaiseFieldPastEnd();
        std::memcpy(&r, in.data(), kPufferSatzGroesse);
        return r;
    }
    core::FieldReader f(in);
    // Same order as in PackPufferSatz; two floats swapped here would read without an error but
    // land in the wrong fields.
    r.Volumen = f.f32();
    r.Geldgroesse = f.f32();
    r.Briefgroesse = f.f32();
    r.Tradevolumen = f.f32();
    r.Eroeffnung = f.f32();
    r.Hoch = f.f32();
    r.Tief = f.f32();
    r.Letzter = f.f32();
    r.Geld = f.f32();
    r.Brief = f.f32();
    r.AenderungA = f.i16();
    r.Ticks = f.i16();
    r.AenderungB = f.i16();
    r.Schnappschuesse = f.i16();
    return r;
}

}  // namespace formats
