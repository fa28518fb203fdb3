/*
 * Converts the bar file's header and bars between structs and 60-byte records. Each reader takes
 * the fields in its writer's order, as offsets follow only from the widths before them; the spans
 * passed in must hold 60 bytes.
 */
#include "formats/bar_satz60.h"

#include "core/runtime/record_file.h"

namespace formats {

std::string BarKopfText(const BarKopf& k)
{
    std::string text = core::FixedField(k.Ticker, 13) + core::FixedField(k.Anfang, 12) +
                       core::FixedField(k.Ende, 12) + core::FixedField(k.Intervall, 3) +
                       core::FixedField(k.OffeneTicks, 4);
    // The widths add up to 44, leaving 16 blanks; a sum above 60 would wrap the unsigned
    // subtraction.
    return text + std::string(kBarKopfBytes - text.size(), ' ');
}

BarKopf LiesBarKopf(std::span<const uint8_t> in)
{
    core::FieldReader r(in.first(kBarKopfBytes));
    BarKopf k;
    k.Ticker = r.text(13);
    k.Anfang = r.text(12);
    k.Ende = r.text(12);
    k.Intervall = r.text(3);
    k.OffeneTicks = r.text(4);
    return k;
}

void PackBarSatz60(const BarSatz60& b, std::span<uint8_t> out)
{
    core::FieldWriter w(out.first(kBarSatz60Bytes));
    w.text(b.Zeit, 12);
    for (float f : b.Feld) w.f32(f);
}

BarSatz60 UnpackBarSatz60(std::span<const uint8_t> in)
{
    core::FieldReader r(in.first(kBarSatz60Bytes));
    BarSatz60 b;
    b.Zeit = r.text(12);
    for (float& f : b.Feld) f = r.f32();
    return b;
}

}  // namespace formats
