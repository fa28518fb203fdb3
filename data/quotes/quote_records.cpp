/*
 * Converts bars and bid/ask records to their file bytes and back, maps ring slots to physical
 * records, and holds the per-security tables of quote storage. Packing a bar goes through the same
 * member table that Feld indexes, while unpacking copies the record whole, so both depend on one
 * field order. The tables share one row count and start without rows: they must be sized before a
 * security's row is touched.
 */
#include "data/quotes/quote_records.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "core/runtime/record_file.h"
#include "data/securities/wp_satz.h"

namespace tix {

std::array<std::vector<IntervallSatz>, 4> IntervallTabelle;
std::array<std::vector<double>, 4> NaechsteZeit;
std::array<std::vector<GDSatz>, 6> GDTabelle;
std::array<std::vector<GDWertSatz>, 6> GDWerte;

namespace {

// The twelve fields in stored order.
constexpr float KursSatz::* kFelder[12] = {&KursSatz::Last, &KursSatz::IntVol, &KursSatz::High, &KursSatz::Low,
                                           &KursSatz::Bid,  &KursSatz::Ask,    &KursSatz::Open, &KursSatz::G1,
                                           &KursSatz::G2,   &KursSatz::G3,     &KursSatz::G4,   &KursSatz::G5};

}  // namespace

float& KursSatz::Feld(int i) { return this->*kFelder[i]; }

float KursSatz::Feld(int i) const { return this->*kFelder[i]; }

// Compares by value, so a stored -0.0 counts as empty while a NaN makes the bar non-empty.
bool KursSatz::leer() const
{
    for (int i = 0; i < 12; ++i)
        if (Feld(i) != 0) return false;
    return true;
}

void PackKursSatz(const KursSatz& k, std::span<uint8_t> out)
{
    core::FieldWriter w(out.first(kKursSatzBytes));
    // Field by field without the index lookup: every bar read and written passes here.
    for (const auto feld : kFelder) w.f32(k.*feld);
}

// The record's twelve floats lie in memory as on disk (little-endian, packed, stored order), so
// a bar is unpacked by one copy: every bar the charts and the start read passes here.
static_assert(std::endian::native == std::endian::little);
static_assert(std::is_standard_layout_v<KursSatz> && std::is_trivially_copyable_v<KursSatz>);
// A member moved or inserted in KursSatz stops the build here instead of silently shifting the
// fields of stored bars.
static_assert(sizeof(KursSatz) == kKursSatzBytes && offsetof(KursSatz, Last) == 0 && offsetof(KursSatz, IntVol) == 4 &&
              offsetof(KursSatz, High) == 8 && offsetof(KursSatz, Low) == 12 && offsetof(KursSatz, Bid) == 16 &&
              offsetof(KursSatz, Ask) == 20 && offsetof(KursSatz, Open) == 24 && offsetof(KursSatz, G1) == 28 &&
              offsetof(KursSatz, G5) == 44);

KursSatz UnpackKursSatz(std::span<const uint8_t> in)
{
    // The input must hold at least 48 bytes; anything after them is ignored.
    const std::span<const uint8_t> satz = in.first(kKursSatzBytes);
    KursSatz k;
    std::memcpy(&k, satz.data(), kKursSatzBytes);
    return k;
}

void PackBidAskSatz(const BidAskSatz& b, std::span<uint8_t> out)
{
    core::FieldWriter w(out.first(kBidAskSatzBytes));
    w.f32(b.Bid);
    w.f32(b.Ask);
    w.f64(b.Datum);
}

BidAskSatz UnpackBidAskSatz(std::span<const uint8_t> in)
{
    core::FieldReader r(in.first(kBidAskSatzBytes));
    BidAskSatz b;
    b.Bid = r.f32();
    b.Ask = r.f32();
    b.Datum = r.f64();
    return b;
}

void KursSatz_leeren(KursSatz& satz) { satz = KursSatz{}; }

// Slots and records count from 1, hence the -2 before the modulo and the +1 after it. With
// capacity 5 and zeiger 4, slot 1 gives 8 % 5 + 1 = record 4, and slot 3 wraps to 10 % 5 + 1 =
// record 1. A capacity of 0 or less yields 0, which is no record.
int32_t PhysischerSatz(int32_t relativ, int32_t kapazitaet, int32_t zeiger)
{
    if (kapazitaet <= 0) return 0;
    int64_t p = (static_cast<int64_t>(kapazitaet) + relativ + zeiger - 2) % kapazitaet;
    // The remainder keeps the sign of its dividend, so a slot far below 1 would otherwise give a
    // negative record.
    if (p < 0) p += kapazitaet;
    return static_cast<int32_t>(p + 1);
}

int32_t RelativerSlot(int32_t physisch, int32_t kapazitaet, int32_t zeiger)
{
    if (kapazitaet <= 0) return 0;
    // Inverse of PhysischerSatz: record 1 with capacity 5 and zeiger 4 gives 2 % 5 + 1 = slot 3.
    int64_t r = (static_cast<int64_t>(physisch) - zeiger + kapazitaet) % kapazitaet;
    if (r < 0) r += kapazitaet;
    return static_cast<int32_t>(r + 1);
}

std::string KursDateiName(int16_t wp, int16_t intervall)
{
    return OrdnerVonWP(wp) + "/kurs" + std::to_string(intervall) + ".rel";
}

std::string TickDateiName(int16_t wp) { return OrdnerVonWP(wp) + "/trades.re2"; }
std::string BidAskDateiName(int16_t wp) { return OrdnerVonWP(wp) + "/trades.bi2"; }

// The halves are bit patterns, not numbers: arithmetic on them or rounding would destroy the date.
void DatumInHaelften(double datum, float& tief, float& hoch)
{
    uint8_t b[8];
    std::memcpy(b, &datum, 8);
    std::memcpy(&tief, b, 4);
    std::memcpy(&hoch, b + 4, 4);
}

double DatumAusHaelften(float tief, float hoch)
{
    uint8_t b[8];
    std::memcpy(b, &tief, 4);
    std::memcpy(b + 4, &hoch, 4);
    double d;
    std::memcpy(&d, b, 8);
    return d;
}

void DimensioniereKurstabellen(int16_t bound)
{
    // One row more than bound, so that bound itself is a valid index. Resizing keeps the existing
    // rows and zeroes new ones, but may move them, so references into the tables do not survive
    // it.
    const size_t n = static_cast<size_t>(bound < 0 ? 0 : bound) + 1;
    for (auto& t : IntervallTabelle) t.resize(n);
    for (auto& t : NaechsteZeit) t.resize(n);
    for (auto& t : GDTabelle) t.resize(n);
    for (auto& t : GDWerte) t.resize(n);
}

void ResetKurstabellen()
{
    // Only row 0 remains; DimensioniereKurstabellen must run again before any security is indexed.
    for (auto& t : IntervallTabelle) t.assign(1, IntervallSatz{});
    for (auto& t : NaechsteZeit) t.assign(1, 0.0);
    for (auto& t : GDTabelle) t.assign(1, GDSatz{});
    for (auto& t : GDWerte) t.assign(1, GDWertSatz{});
}

}  // namespace tix
