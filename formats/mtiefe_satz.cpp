/*
 * Converts depth records to and from packed bytes, field by field, so padding inside the struct
 * never reaches the bytes. Both directions must keep one field order, and the array lengths fix
 * the offsets of what follows.
 */
#include "formats/mtiefe_satz.h"

#include "core/runtime/record_file.h"

namespace formats {

void PackMTiefeSatz(const MTiefeSatz& r, std::span<uint8_t> out)
{
    core::FieldWriter w(out);
    w.i32(r.Nr);
    for (float v : r.GeldKurs) w.f32(v);
    for (int32_t v : r.GeldStueck) w.i32(v);
    for (float v : r.BriefKurs) w.f32(v);
    for (int32_t v : r.BriefStueck) w.i32(v);
    w.f64(r.Zeit);
}

MTiefeBytes PackMTiefeSatz(const MTiefeSatz& r)
{
    // Zeroed first, so no byte is left undefined.
    MTiefeBytes b{};
    PackMTiefeSatz(r, b);
    return b;
}

MTiefeSatz UnpackMTiefeSatz(std::span<const uint8_t> in)
{
    core::FieldReader f(in);
    MTiefeSatz r;
    r.Nr = f.i32();
    for (float& v : r.GeldKurs) v = f.f32();
    for (int32_t& v : r.GeldStueck) v = f.i32();
    for (float& v : r.BriefKurs) v = f.f32();
    for (int32_t& v : r.BriefStueck) v = f.i32();
    r.Zeit = f.f64();
    return r;
}

}  // namespace formats
