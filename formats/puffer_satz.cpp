#include "formats/puffer_satz.h"

#include "core/runtime/record_file.h"

namespace formats {

void PackPufferSatz(const PufferSatz& r, std::span<uint8_t> out)
{
    core::FieldWriter w(out);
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
    core::FieldReader f(in);
    PufferSatz r;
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
