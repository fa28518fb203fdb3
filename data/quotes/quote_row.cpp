/*
 * Stores and loads the live quote row as a fixed 67-byte record and folds ticks into the bar being
 * built. The row table and the bar tables are sized and reset together, so one security index fits
 * them all.
 */
#include "data/quotes/quote_row.h"

#include "core/runtime/record_file.h"

namespace tix {

std::vector<KurszeileSatz> KurszeilenTabelle(1);
std::array<std::vector<AktBalkenSatz>, 4> AktBalken;

void PackKurszeile(const KurszeileSatz& z, std::span<uint8_t> out)
{
    core::FieldWriter w(out.first(kKurszeileBytes));
    // Reading takes the fields in this same order: 14 floats, two int16, three text bytes and an
    // int32 make 56 + 4 + 3 + 4 = 67 bytes.
    for (float f : {z.Last, z.BalkenVol, z.LVol, z.GVol, z.LeerZaehler, z.GleichVol, z.Bid, z.Ask,
                    z.Reserve, z.BidVol, z.AskVol, z.Open, z.High, z.Low})
        w.f32(f);
    w.i16(z.Trend);
    w.i16(z.Sprungzaehler);
    w.text(z.UpDown, 3);
    w.i32(z.Zeitstempel);
}

KurszeileSatz UnpackKurszeile(std::span<const uint8_t> in)
{
    core::FieldReader r(in.first(kKurszeileBytes));
    KurszeileSatz z;
    for (float* f : {&z.Last, &z.BalkenVol, &z.LVol, &z.GVol, &z.LeerZaehler, &z.GleichVol, &z.Bid,
                     &z.Ask, &z.Reserve, &z.BidVol, &z.AskVol, &z.Open, &z.High, &z.Low})
        *f = r.f32();
    z.Trend = r.i16();
    z.Sprungzaehler = r.i16();
    z.UpDown = r.text(3);
    z.Zeitstempel = r.i32();
    return z;
}

void NimmTickInBalken(AktBalkenSatz& b, float p, double t)
{
    // Stamps of one moment computed in other ways differ by rounding (well under a microsecond).
    constexpr double gleich = 1e-10;
    if (p > b.High) b.High = p;
    // A bar created at start holds low 0, which means "none yet" like 999999.
    if (p != 0 && (b.Low == 0 || p < b.Low)) b.Low = p;
    // Ticks 10 at 0.5, 11 at 0.6, then a late 9 at 0.4 leave open 9 and close 11. A tick without a
    // time never replaces an open already there.
    if (b.Open == 0 || (t > 0 && b.OpenZeit > 0 && t < b.OpenZeit - gleich)) {
        b.Open = p;
        b.OpenZeit = t;
    }
    if (b.Schluss == 0 || t <= 0 || b.SchlussZeit <= 0 || t >= b.SchlussZeit - gleich) {
        b.Schluss = p;
        // An unknown time stored here lets the next tick take the close whatever its stamp.
        b.SchlussZeit = t;
    }
}

void DimensioniereKurszeilen(int16_t bound)
{
    const size_t n = static_cast<size_t>(bound < 0 ? 0 : bound) + 1;
    KurszeilenTabelle.resize(n);
    for (auto& t : AktBalken) t.resize(n);
}

void ResetKurszeilen()
{
    KurszeilenTabelle.assign(1, KurszeileSatz{});
    for (auto& t : AktBalken) t.assign(1, AktBalkenSatz{});
}

}  // namespace tix
