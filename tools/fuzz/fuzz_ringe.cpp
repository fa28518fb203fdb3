// A security's quote rings (trades.re2, kurs1..3.rel) and the program folder's laufbalk.dat as a
// start looks at them: the newest noted tick, the newest tick of the ring, the check of the rings
// with the tick pointer's search, and the bar states taken up. The input begins with the master
// record's capacities and pointers of the four rings (16-bit capacity, 32-bit pointer, little
// endian, tick ring first) and a byte of switches; then each file as a 32-bit length and its
// bytes, in the order above; a file of length 0xFFFFFFFF, or whose length the input's end cuts
// off, is missing.
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/runtime/file_system.h"
#include "core/startup_tables.h"
#include "data/quotes/bar_state.h"
#include "data/quotes/last_prices.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/ring_pass.h"
#include "data/securities/wp_satz.h"
#include "tixmain/start/pointer_check.h"
#include "tools/fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

struct Leser {
    const uint8_t* p;
    std::size_t rest;
    bool zahl(void* ziel, std::size_t n)
    {
        if (rest < n) return false;
        std::memcpy(ziel, p, n);  // the fuzz machines are little endian, as the files are
        p += n;
        rest -= n;
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    Leser l{data, size};
    uint16_t kapazitaet[4] = {};
    int32_t zeiger[4] = {};
    uint8_t schalter = 0;
    for (int i = 0; i < 4; ++i)
        if (!l.zahl(&kapazitaet[i], 2) || !l.zahl(&zeiger[i], 4)) return 0;
    if (!l.zahl(&schalter, 1)) return 0;

    const std::string& o = vxfuzz::Ordner();
    vxfuzz::AlsDatei("leer", data, 0);
    tix::ResetWertpapiere();
    tix::SetzeProgrammordner();
    tix::DimensioniereWPTabellen(4);
    tix::WPAnzahl[0] = 1;
    core::fs::MakeDirs(o + "DAX");
    // The folder by a name relative to the program folder: its key in laufbalk.dat is the same in
    // every run, so an input that found a record of this security finds it again.
    tix::WPOrdner[1] = "DAX";
    tix::WPTicker[1] = "DAX";
    tix::WPSatz& s = tix::WPTabelle[1];
    s.Art = tix::wpart::Normal;
    s.Ticker = s.Nickname = "DAX";
    s.StartMinuten = 540;
    s.DauerMinuten = 480;
    s.TickKapazitaet = kapazitaet[0];
    s.TickZeiger = zeiger[0];
    const float minuten[4] = {0, 1, 15, 60};
    for (int k = 1; k <= 3; ++k) {
        tix::IntervallSatz& iv = tix::IntervallTabelle[static_cast<std::size_t>(k)][1];
        iv = tix::IntervallSatz{};
        iv.IntervallMinuten = minuten[k];
        iv.BarsJeTag = static_cast<int16_t>(480 / minuten[k]);
        iv.Kapazitaet = kapazitaet[k];
        iv.Zeiger = zeiger[k];
        iv.Basis = 46020 + 540 / 1440.0;
        iv.Checkpoint = 46020;
        iv.BasisWochentag = 3;
    }
    tix::ServerModus = 0;
    // A retrieval that starts at once keeps the rings open from the look to its own pass.
    tix::Startautomatik = (schalter & 1) ? -1 : 0;

    const std::string dateien[] = {o + "DAX/trades.re2", o + "DAX/kurs1.rel", o + "DAX/kurs2.rel", o + "DAX/kurs3.rel",
                                   tix::BalkenStandPfad()};
    for (const std::string& pfad : dateien) {
        uint32_t laenge = 0;
        if (!l.zahl(&laenge, 4)) break;
        if (laenge == UINT32_MAX) continue;
        const std::size_t n = std::min<std::size_t>(laenge, l.rest);
        vxfuzz::Schreibe(pfad, l.p, n);
        l.p += n;
        l.rest -= n;
    }

    (void)tix::NeuesterNotierterTick();
    (void)tix::NeuesterTickDerDatei(dateien[0]);
    tix::TickZeigerPruefung();
    tix::lies_balkenstand();
    tix::RingdateienSchliessen();
    tix::DurchgangVergessen(0);
    return 0;
}
