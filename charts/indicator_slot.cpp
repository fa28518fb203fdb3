#include "charts/indicator_slot.h"

#include "core/runtime/record_file.h"

namespace tix {

std::array<std::array<IndikatorSatz, 21>, 31> Indikatoren;

void PackIndikatorSatz(const IndikatorSatz& s, std::span<uint8_t> out)
{
    core::FieldWriter w(out.first(kIndikatorSatzBytes));
    w.i16(s.Darstellung);
    w.i16(s.Position);
    w.i16(s.Dicke);
    w.i16(s.IndTyp);
    w.i16(s.Quelle1);
    w.i16(s.Quelle2);
    w.f32(s.GlaettEinheiten);
    w.f32(s.Param1);
    w.f32(s.Param2);
    w.f32(s.Param3);
    w.f32(s.GlaettTyp);
    w.i16(s.UmkehrEinheiten);
    w.f32(s.Kaestchen);
    w.f32(s.Marke1);
    w.f32(s.Marke2);
    w.f32(s.Signallinie);
    w.f32(s.Versatz);
    w.i32(s.Farbe);
    for (int k = 1; k <= 12; ++k) w.f32(s.Zusatzwerte[static_cast<std::size_t>(k)]);
    w.i16(s.Teilfenster);
    w.text(s.Kurztext, 8);
}

IndikatorSatz UnpackIndikatorSatz(std::span<const uint8_t> in)
{
    core::FieldReader r(in.first(kIndikatorSatzBytes));
    IndikatorSatz s;
    s.Darstellung = r.i16();
    s.Position = r.i16();
    s.Dicke = r.i16();
    s.IndTyp = r.i16();
    s.Quelle1 = r.i16();
    s.Quelle2 = r.i16();
    s.GlaettEinheiten = r.f32();
    s.Param1 = r.f32();
    s.Param2 = r.f32();
    s.Param3 = r.f32();
    s.GlaettTyp = r.f32();
    s.UmkehrEinheiten = r.i16();
    s.Kaestchen = r.f32();
    s.Marke1 = r.f32();
    s.Marke2 = r.f32();
    s.Signallinie = r.f32();
    s.Versatz = r.f32();
    s.Farbe = r.i32();
    for (int k = 1; k <= 12; ++k) s.Zusatzwerte[static_cast<std::size_t>(k)] = r.f32();
    s.Teilfenster = r.i16();
    s.Kurztext = r.text(8);
    return s;
}

void ResetIndikatoren()
{
    for (auto& fenster : Indikatoren) fenster.fill(IndikatorSatz{});
}

}  // namespace tix
