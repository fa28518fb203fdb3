/*
 * Packs a zone table into bytes and unpacks it again, and holds the working copy shared with the
 * zone windows. The bytes carry no field names or lengths, so writer and reader must take the same
 * fields in the same order and width; a change to one needs the same change in the other.
 */
#include "data/zones/zone_table.h"

#include "core/runtime/record_file.h"

namespace tix {

ZonenTabelle Zonen;
int16_t ZonenWP = 0;

void SchreibeZonen(core::FieldWriter& w, const ZonenTabelle& t)
{
    w.i16(t.ZAnzahl);
    for (int k = 1; k <= 3; ++k) w.i16(t.ZFirst[k]);
    for (int k = 1; k <= 3; ++k) w.i16(t.ZLast[k]);
    for (int k = 1; k <= 3; ++k) w.i16(t.ZLastZone[k]);
    // Every zone is written, used or not, so the size stays fixed: 20 bytes ahead of the zones
    // plus 11 * 116 gives 1296.
    for (const ZoneSatz& z : t.Zone) {
        w.i16(z.ZHStartMinuten);
        w.i16(z.ZHMinutenDauer);
        w.i32(z.Splitdatum);
        for (int k = 1; k <= 3; ++k) w.f64(z.ZKDate[k]);
        for (int k = 1; k <= 3; ++k) w.f64(z.ZKOffset[k]);
        for (int k = 1; k <= 3; ++k) w.i32(z.ZKPoint[k]);
        for (int k = 1; k <= 3; ++k) w.f64(z.ZKLDate[k]);
        for (int k = 1; k <= 3; ++k) w.i16(z.ZKWDay[k]);
        for (int k = 1; k <= 3; ++k) w.f32(z.ZKInt[k]);
        for (int k = 1; k <= 3; ++k) w.i16(z.ZKIntJeTag[k]);
    }
}

ZonenTabelle LiesZonen(core::FieldReader& r)
{
    // Element 0 of the per-interval arrays is not in the bytes and keeps the zero set here.
    ZonenTabelle t;
    t.ZAnzahl = r.i16();
    for (int k = 1; k <= 3; ++k) t.ZFirst[k] = r.i16();
    for (int k = 1; k <= 3; ++k) t.ZLast[k] = r.i16();
    for (int k = 1; k <= 3; ++k) t.ZLastZone[k] = r.i16();
    for (ZoneSatz& z : t.Zone) {
        z.ZHStartMinuten = r.i16();
        z.ZHMinutenDauer = r.i16();
        z.Splitdatum = r.i32();
        for (int k = 1; k <= 3; ++k) z.ZKDate[k] = r.f64();
        for (int k = 1; k <= 3; ++k) z.ZKOffset[k] = r.f64();
        for (int k = 1; k <= 3; ++k) z.ZKPoint[k] = r.i32();
        for (int k = 1; k <= 3; ++k) z.ZKLDate[k] = r.f64();
        for (int k = 1; k <= 3; ++k) z.ZKWDay[k] = r.i16();
        for (int k = 1; k <= 3; ++k) z.ZKInt[k] = r.f32();
        for (int k = 1; k <= 3; ++k) z.ZKIntJeTag[k] = r.i16();
    }
    return t;
}

void ResetZonen()
{
    Zonen = ZonenTabelle{};
    ZonenWP = 0;
}

}  // namespace tix
