/*
 * Recomputes the bar files of a combination, one ring after the other. For each slot the run takes
 * the slot's time, looks up the legs' bars at that time, loads them through a one-block cache per
 * leg and merges them into one record. The finished ring is collected in memory and then replaces
 * the old file in one go. The two factors decide how legs 1 and 2 are merged, unless a third leg
 * supplies the prices.
 */
#include "datawindows/combinations/kombi_historie.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/program_exit.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/combinations_file.h"
#include "data/securities/wp_satz.h"

namespace tix {

namespace {

bool laufAktiv = false;

// One leg file read block by block (200 bars a block), one cached block.
struct BlockLeser {
    std::unique_ptr<core::RecordFile> datei;
    std::vector<uint8_t> puffer = std::vector<uint8_t>(kKursBlockBytes);
    int64_t block = 0;
    KursSatz bar;

    // Positions count from 1, and so do blocks: p = 200 is the last record of block 1, p = 201
    // gives block 2 and byte offset 0. The bar stays loaded until the next call, so a slot without
    // a new leg bar is combined from the last one read.
    void lies(int32_t p)
    {
        const int64_t b = (p - 1) / 200 + 1;
        if (b != block) {
            // Marks the cache empty first, so that a read that throws does not leave doubtful
            // bytes filed under the old block number.
            block = 0;
            datei->read(b, puffer);
            block = b;
        }
        const std::size_t pos = static_cast<std::size_t>(p - (b - 1) * 200 - 1) * kKursSatzBytes;
        bar = UnpackKursSatz(std::span<const uint8_t>(puffer.data() + pos, kKursSatzBytes));
    }
};

}  // namespace

bool KombiLaufAktiv() { return laufAktiv; }

// A zero factor selects the kind: 0 and 2.5 give the product times 2.5, 3 and 0 the quotient times
// 3, 2 and 1 the difference 2 * a - b. The order of the checks matters: with both at 0 the first
// sets f2 to 1, so the second no longer applies and the product stays.
int16_t KombiModusAusFaktoren(float& f1, float& f2)
{
    int16_t modus = 0;
    if (f1 == 0) {
        modus = 1;
        if (f2 == 0) f2 = 1;
    }
    if (f2 == 0) {
        modus = 2;
        if (f1 == 0) f1 = 1;
    }
    return modus;
}

KursSatz KombiBar(const KursSatz& a, const KursSatz& b, const KursSatz* e, int16_t modus, float f1, float f2)
{
    KursSatz c;
    const double g1 = f1, g2 = f2;
    auto wert = [&](float x, float y) -> float {
        switch (modus) {
        case 1: return static_cast<float>((static_cast<double>(x) * y) * g2);
        case 2: return y == 0 ? 0.0f : static_cast<float>(g1 * x / y);
        default: return static_cast<float>(g1 * x - g2 * y);
        }
    };
    if (e) {
        c.Last = e->Last;
        c.High = e->High;
        c.Low = e->Low;
        c.IntVol = e->IntVol;
    } else if (a.Last != 0 && b.Last != 0) {
        c.Last = wert(a.Last, b.Last);
        c.High = wert(a.High, b.High);
        c.Low = wert(a.Low, b.Low);
        // The combined opens go to IntVol, since Open takes leg 1's Last below.
        c.IntVol = wert(a.Open, b.Open);
    }
    // Groups 2 and 3 in the combination's places (High2 Low2 C2 Vol2 C3 High3 Low3 Vol3).
    c.Bid = a.High;
    c.Ask = a.Low;
    c.Open = a.Last;
    c.G1 = a.IntVol;
    c.G2 = b.Last;
    c.G3 = b.High;
    c.G4 = b.Low;
    c.G5 = b.IntVol;
    return c;
}

int16_t BeinIntervall(int16_t bein, int16_t n, int32_t m)
{
    int16_t k = n;
    for (int16_t i = 1; i <= 3; ++i) {
        const auto& s = IntervallTabelle[i][bein];
        // Lengths are compared in whole minutes, as the caller rounds m the same way; 7.5 counts
        // as 8.
        if (static_cast<int32_t>(std::lround(s.IntervallMinuten)) == m) k = i;
    }
    return k;
}

bool machspreadkurs(int16_t leg1, int16_t leg2, int16_t leg3, int16_t kombi, const KombiFortschritt& fortschritt)
{
    if (AbrufInit) {
        Hinweis("Hierzu bitte zuerst den Kursabruf beenden !", 0);
        return false;
    }
    if (laufAktiv) {
        Hinweis("Die historischen Kurse werden bereits erzeugt !", 0);
        return false;
    }
    // Set before the first progress call, as that call can let window messages run and a second
    // start could come in meanwhile.
    laufAktiv = true;
    MausWarten();
    bool geloggt = false;
    auto fehler = [&](const core::RuntimeError& e) -> std::string {
        if (geloggt) return {};
        geloggt = true;
        return std::string("F:machspreadkurs ") + e.what();
    };
    for (int16_t n = 1; n <= 3; ++n) {
        const IntervallSatz ring = IntervallTabelle[n][kombi];
        const int32_t cap = ring.Kapazitaet;
        if (cap <= 0) continue;
        const int32_t m = static_cast<int32_t>(std::lround(ring.IntervallMinuten));
        const int16_t bein[4] = {0, leg1, leg2, leg3};
        int16_t iv[4] = {0, 0, 0, 0};
        BlockLeser leser[4];
        for (int s = 1; s <= 3; ++s) {
            if (s == 3 && leg3 == 0) continue;
            iv[s] = BeinIntervall(bein[s], n, m);
            core::StepWith(fehler, [&] {
                leser[s].datei = std::make_unique<core::RecordFile>(KursDateiName(bein[s], iv[s]), kKursBlockBytes,
                                                                    core::RecordFile::Mode::Read);
            });
        }
        // Without an entry in SpreadTabelle both factors stay 0, which makes the kind a product
        // times 1.
        float f1 = 0, f2 = 0;
        if (kombi >= 0 && static_cast<std::size_t>(kombi) < SpreadTabelle.size()) {
            f1 = SpreadTabelle[kombi].Faktor1;
            f2 = SpreadTabelle[kombi].Faktor2;
        }
        const int16_t modus = KombiModusAusFaktoren(f1, f2);
        std::string aus(static_cast<std::size_t>(cap) * kKursSatzBytes, '\0');
        for (int32_t i = 1; i <= cap; ++i) {
            if (i % 20 == 0 && fortschritt) fortschritt(n, i, cap);
            const double t = BarZeit(i, n, kombi);
            const int32_t p1 = leser[1].datei ? SucheBar(t, iv[1], leg1) : 0;
            const int32_t p2 = leser[2].datei ? SucheBar(t, iv[2], leg2) : 0;
            const int32_t p3 = leser[3].datei ? SucheBar(t, iv[3], leg3) : 0;
            // Legs 1 and 2 move on only together, so that a new bar of one is not combined with an
            // older bar of the other.
            if (p1 >= 1 && p2 >= 1) {
                core::StepWith(fehler, [&] { leser[1].lies(p1); });
                core::StepWith(fehler, [&] { leser[2].lies(p2); });
            }
            if (leg3 >= 1 && p3 >= 1) core::StepWith(fehler, [&] { leser[3].lies(p3); });
            const KursSatz c = KombiBar(leser[1].bar, leser[2].bar, leg3 ? &leser[3].bar : nullptr, modus, f1, f2);
            PackKursSatz(c, std::span<uint8_t>(reinterpret_cast<uint8_t*>(aus.data()) + (i - 1) * kKursSatzBytes,
                                               kKursSatzBytes));
        }
        for (auto& l : leser) l.datei.reset();
        core::StepWith(fehler, [&] { core::fs::ReplaceFile(KursDateiName(kombi, n), aus); });
    }
    if (fortschritt) fortschritt(0, 0, 0);
    MausNormal();
    laufAktiv = false;
    return true;
}

}  // namespace tix
