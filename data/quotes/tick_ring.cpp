#include "data/quotes/tick_ring.h"

#include <algorithm>
#include <array>
#include <memory>

#include "core/program_exit.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "data/quotes/server_exchange.h"
#include "data/securities/wp_satz.h"

namespace tix {

int32_t TickSatzVonAlter(int32_t alter, int32_t zeiger, int32_t kapazitaet)
{
    if (kapazitaet <= 0) return 0;
    int64_t r = (static_cast<int64_t>(zeiger) - alter - 1) % kapazitaet;
    if (r < 0) r += kapazitaet;
    return static_cast<int32_t>(r + 1);
}

int32_t NaechsterTickSatz(int32_t zeiger, int32_t kapazitaet)
{
    if (kapazitaet <= 0) return 0;
    int64_t r = static_cast<int64_t>(zeiger) % kapazitaet;
    if (r < 0) r += kapazitaet;
    return static_cast<int32_t>(r + 1);
}

namespace {

std::string tr_writeLine(int16_t wp, int e) { return "F:schreib_trade2 " + core::Str(wp) + core::errorText(e); }

// The intake must not send ticks to a security without a ring; saying so beats creating a file.
bool tr_hasRing(int16_t wp, const char* label)
{
    if (WPTabelle[static_cast<size_t>(wp)].TickKapazitaet > 0) return true;
    Padd2(std::string(label) + core::Str(wp) + " Tickkapazität 0");
    return false;
}

void tr_publish(int16_t wp)
{
    if (ServerModus != 1) return;
    if (const int e = core::IgnoreErrors([&] { TptrUpdate(wp); })) Padd2(tr_writeLine(wp, e));
}

// Advances the pointer, writes the tick; a failed write puts the old pointer back so the
// record does not count.
void tr_appendOne(core::RecordFile& f, int16_t wp, const TickSatz& tick)
{
    WPSatz& s = WPTabelle[static_cast<size_t>(wp)];
    const int32_t vorher = s.TickZeiger;
    s.TickZeiger = NaechsterTickSatz(vorher, s.TickKapazitaet);
    std::array<uint8_t, kTickSatzBytes> rec{};
    PackTickSatz(tick, rec);
    if (const int e = core::IgnoreErrors([&] { f.write(s.TickZeiger, rec); })) {
        Padd2(tr_writeLine(wp, e));
        s.TickZeiger = vorher;
    }
}

std::unique_ptr<core::RecordFile> tr_open(const std::string& path, core::RecordFile::Mode mode, int& fehler)
{
    std::unique_ptr<core::RecordFile> f;
    fehler = core::IgnoreErrors([&] { f = std::make_unique<core::RecordFile>(path, kTickSatzBytes, mode); });
    return f;
}

}  // namespace

void schreib_trade2(int16_t wp, const TickSatz& tick)
{
    if (!tr_hasRing(wp, "F:schreib_trade2 ")) return;
    int e = 0;
    if (auto f = tr_open(TickDateiName(wp), core::RecordFile::Mode::ReadWrite, e)) tr_appendOne(*f, wp, tick);
    else Padd2(tr_writeLine(wp, e));
    tr_publish(wp);
}

void schreib_trade2block(int16_t wp, int16_t anzahl, std::span<const TickSatz> ticks)
{
    if (!tr_hasRing(wp, "F:schreib_trade2 ")) return;
    const size_t n = std::min(ticks.size(), static_cast<size_t>(std::max<int16_t>(anzahl, 0)));
    int e = 0;
    if (auto f = tr_open(TickDateiName(wp), core::RecordFile::Mode::ReadWrite, e)) {
        for (size_t i = 0; i < n; ++i)
            if (ticks[i].Volumen != 0) tr_appendOne(*f, wp, ticks[i]);
    } else {
        Padd2(tr_writeLine(wp, e));
    }
    tr_publish(wp);
}

void schreib_bidask(int16_t wp, int32_t satznr, const BidAskSatz& bidask)
{
    const WPSatz& s = WPTabelle[static_cast<size_t>(wp)];
    if (s.BidAskMerken == 0) return;
    core::StepWith([&](const core::RuntimeError& r) { return "F:schreib_bidask " + core::Str(wp) + r.text(); },
                   [&] {
                       // A record beyond the ring would lengthen the file past its capacity.
                       if (satznr < 1 || satznr > s.TickKapazitaet) core::raiseError(63);
                       core::RecordFile f(BidAskDateiName(wp), kBidAskSatzBytes);
                       std::array<uint8_t, kBidAskSatzBytes> rec{};
                       PackBidAskSatz(bidask, rec);
                       f.write(satznr, rec);
                   });
}

void schreib_bidaskblock(int16_t wp, int32_t& startsatz, int16_t anzahl, std::span<const BidAskSatz> bidasks,
                         std::span<const float> volumen)
{
    const WPSatz& s = WPTabelle[static_cast<size_t>(wp)];
    if (s.BidAskMerken == 0) return;
    const auto line = [&](const core::RuntimeError& r) { return "F:schreib_bidaskblock " + core::Str(wp) + r.text(); };
    std::unique_ptr<core::RecordFile> f;
    if (core::StepWith(line, [&] {
            if (s.TickKapazitaet <= 0 || startsatz < 1) core::raiseError(63);
            f = std::make_unique<core::RecordFile>(BidAskDateiName(wp), kBidAskSatzBytes);
        }) != 0)
        return;
    const int32_t cap = s.TickKapazitaet;
    if (startsatz > cap) startsatz = NaechsterTickSatz(startsatz - 1, cap);
    const size_t n = std::min({bidasks.size(), volumen.size(), static_cast<size_t>(std::max<int16_t>(anzahl, 0))});
    for (size_t i = 0; i < n; ++i) {
        if (volumen[i] == 0) continue;
        std::array<uint8_t, kBidAskSatzBytes> rec{};
        PackBidAskSatz(bidasks[i], rec);
        // A failed record still advances, so later bid/asks stay beside their ticks.
        core::StepWith(line, [&] { f->write(startsatz, rec); });
        startsatz = startsatz + 1;
        if (startsatz > cap) startsatz = 1;
    }
}

void lies_trade2(int16_t wp, int32_t satznr, TickSatz& tick)
{
    const WPSatz& s = WPTabelle[static_cast<size_t>(wp)];
    if (satznr > s.TickKapazitaet) return;
    const int e = core::IgnoreErrors([&] {
        if (satznr < 1) core::raiseError(63);
        core::RecordFile f(TickDateiName(wp), kTickSatzBytes, core::RecordFile::Mode::Read);
        std::array<uint8_t, kTickSatzBytes> rec{};
        f.read(satznr, rec);
        tick = UnpackTickSatz(rec);
    });
    if (e) Padd2("F:lies_trade2" + core::Str(wp) + core::Str(satznr) + core::errorText(e));
}

double tick_zeit(int16_t wp, int32_t satznr)
{
    TickSatz t{};
    lies_trade2(wp, satznr, t);
    return t.Datum;
}

void lies_tradeHiLo(int16_t wp, int32_t& n, float& tief, float& hoch, float& letzter, int32_t& satztief,
                    int32_t& satzhoch)
{
    const WPSatz& s = WPTabelle[static_cast<size_t>(wp)];
    const int32_t cap = s.TickKapazitaet;
    const int32_t ptr = s.TickZeiger;
    hoch = -100000000.0f;
    tief = 100000000.0f;
    bool gefunden = false;
    const auto line = [&](int e) { return "F:lies_tradeHiLo" + core::Str(wp) + core::Str(n) + core::errorText(e); };
    if (cap > 0) {
        // More than the ring's ticks would only read records twice.
        const int32_t anzahl = std::clamp(n, 0, cap);
        n = ptr - anzahl + 1;
        int e = 0;
        auto f = tr_open(TickDateiName(wp), core::RecordFile::Mode::Read, e);
        if (!f) Padd2(line(e));
        for (; f && n <= ptr; ++n) {
            const int32_t satz = (n >= 1 && n <= cap) ? n : NaechsterTickSatz(n + cap - 1, cap);
            std::array<uint8_t, kTickSatzBytes> rec{};
            if (const int fe = core::IgnoreErrors([&] { f->read(satz, rec); })) {
                Padd2(line(fe));
                continue;
            }
            const TickSatz t = UnpackTickSatz(rec);
            if (t.Kurs == 0) continue;
            gefunden = true;
            letzter = t.Kurs;
            if (t.Kurs > hoch) {
                hoch = t.Kurs;
                satzhoch = satz;
            }
            if (t.Kurs < tief) {
                tief = t.Kurs;
                satztief = satz;
            }
        }
    }
    n = ptr + 1;
    if (!gefunden) hoch = tief = 0;
}

}  // namespace tix
