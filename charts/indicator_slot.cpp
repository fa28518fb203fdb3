/*
 * Converts a slot record between its stored bytes and its fields, and owns the table of all
 * windows' slots. Reading and writing walk the same field order, so a change in one needs the same
 * change in the other.
 */
#include "charts/indicator_slot.h"

#include "core/runtime/record_file.h"

namespace tix {

std::array<std::array<IndikatorSatz, kIndikatorSlots + 1>, 31> Indikatoren;

void IndikatorSatz::Lies(std::span<const uint8_t> bytes)
{
    core::FieldReader r(bytes);
    // The call order is the disk layout: six 2-byte values put GlaettEinheiten at byte 12, Farbe
    // at 54 and Kurztext at 108, ending at 116.
    Darstellung = r.i16();
    Position = r.i16();
    Dicke = r.i16();
    IndTyp = r.i16();
    Quelle1 = r.i16();
    Quelle2 = r.i16();
    GlaettEinheiten = r.f32();
    Param1 = r.f32();
    Param2 = r.f32();
    Param3 = r.f32();
    GlaettTyp = r.f32();
    UmkehrEinheiten = r.i16();
    Kaestchen = r.f32();
    Marke1 = r.f32();
    Marke2 = r.f32();
    Signallinie = r.f32();
    Versatz = r.f32();
    Farbe = r.i32();
    // Element 0 is not stored and keeps its earlier value.
    for (int i = 1; i <= 12; ++i) Zusatzwerte[i] = r.f32();
    Teilfenster = r.i16();
    Kurztext = r.text(8);
}

void IndikatorSatz::Schreib(std::span<uint8_t> bytes) const
{
    core::FieldWriter w(bytes);
    w.i16(Darstellung);
    w.i16(Position);
    w.i16(Dicke);
    w.i16(IndTyp);
    w.i16(Quelle1);
    w.i16(Quelle2);
    w.f32(GlaettEinheiten);
    w.f32(Param1);
    w.f32(Param2);
    w.f32(Param3);
    w.f32(GlaettTyp);
    w.i16(UmkehrEinheiten);
    w.f32(Kaestchen);
    w.f32(Marke1);
    w.f32(Marke2);
    w.f32(Signallinie);
    w.f32(Versatz);
    w.i32(Farbe);
    for (int i = 1; i <= 12; ++i) w.f32(Zusatzwerte[i]);
    w.i16(Teilfenster);
    w.text(Kurztext, 8);
}

void ResetIndikatoren()
{
    for (auto& fenster : Indikatoren) fenster.fill(IndikatorSatz{});
}

}  // namespace tix
