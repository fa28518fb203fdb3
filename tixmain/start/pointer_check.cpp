#include "tixmain/start/pointer_check.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

#include "core/program_exit.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/startup_tables.h"
#include "core/status_label.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/ring_check.h"
#include "data/quotes/ring_pass.h"
#include "data/quotes/server_exchange.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"

namespace tix {

namespace {

// A security's tick ring, open once for the whole search. An unreadable tick keeps the time
// read before it; the first read error of the ring is logged.
class pc_Ring {
public:
    pc_Ring(int16_t wp, const std::string& pfad) : wp_(wp)
    {
        // The security's pass when one runs: the ring check before has opened the ring already.
        const int e = core::IgnoreErrors([&] {
            if (wp > 0) geteilt_ = DurchgangsTicks(wp);
            if (geteilt_) saetze_ = geteilt_->saetzeBeimOeffnen();
            else f_ = std::make_unique<core::RecordFile>(pfad, kTickSatzBytes, core::RecordFile::Mode::Read);
        });
        if (e) geteilt_ = nullptr;
        // No ring file (nothing of that name, or no ordinary file) is no error; the existence
        // test is made only when the open failed, so a ring that opens costs no extra look.
        const bool fehlt = e == core::err::DateiNichtGefunden || e == core::err::PfadNichtGefunden;
        if (e && !fehlt && core::fs::IsFile(pfad)) fehler(e);
    }
    bool offen() const { return f_ != nullptr || geteilt_ != nullptr; }
    // Asked right after the open: the length the open saw.
    int64_t saetze() const { return geteilt_ ? saetze_ : f_ ? f_->countAtOpen() : 0; }
    double zeit(int32_t slot)
    {
        std::array<uint8_t, kTickSatzBytes> rec{};
        if (const int e = core::IgnoreErrors([&] {
                if (geteilt_) std::ranges::copy(geteilt_->saetze(slot, 1), rec.begin());
                else f_->read(slot, rec);
            })) {
            fehler(e);
            return letzte_;
        }
        letzte_ = UnpackTickSatz(rec).Datum;
        return letzte_;
    }

private:
    void fehler(int e)
    {
        if (gemeldet_) return;
        gemeldet_ = true;
        Padd2("F:TickZeigerPruefung" + core::Str(wp_) + core::errorText(e));
    }
    int16_t wp_;
    std::unique_ptr<core::RecordFile> f_;
    TickLaeufe* geteilt_ = nullptr;
    int64_t saetze_ = 0;
    double letzte_ = 0;
    bool gemeldet_ = false;
};

// No tick is older than slot p: the ring went round by nearly its capacity, and slot p holds one
// of its oldest ticks (with those of the same time before it). The newest is where the times
// fall back, found slot by slot; a ring of one time throughout keeps p.
int32_t pc_Abbruch(int32_t p, int32_t c, const std::function<double(int32_t slot)>& zeit)
{
    double vorher = zeit(p);
    for (int32_t k = 1; k <= c; ++k) {
        const int32_t slot = static_cast<int32_t>((static_cast<int64_t>(p) + k - 1) % c) + 1;
        const double t = zeit(slot);
        if (t + 0.00000001 < vorher) return static_cast<int32_t>((static_cast<int64_t>(p) + k - 2) % c) + 1;
        vorher = t;
    }
    return p;
}

}  // namespace

int32_t TickZeigerSuche(int32_t p, int32_t c, const std::function<double(int32_t slot)>& zeit)
{
    if (p < 1 || c < 1) return p;
    const double t0 = zeit(p);
    int32_t start = 1;
    int32_t schritt = c > 300000 ? 1000 : 100;
    int32_t k = start;
    for (;;) {
        bool aelter = false;
        for (k = start; k <= c; k += schritt) {
            const int32_t slot = static_cast<int32_t>((static_cast<int64_t>(p) + k - 1) % c) + 1;
            if (zeit(slot) + 0.00000001 < t0) {
                aelter = true;
                break;
            }
        }
        // The offset where a pass begins was found newer by the pass before (or is offset 1),
        // so an older tick there ends the search at once.
        if (schritt == 1 || (aelter && k == start)) break;
        // A coarse pass that ran past the capacity may have stepped over the first older tick
        // near the end: that stretch is searched finer as well.
        start = k - schritt > 1 ? k - schritt : 1;
        schritt = schritt == 1000 ? 100 : 1;
    }
    if (k == 1) return p;
    if (k > c) return pc_Abbruch(p, c, zeit);
    return static_cast<int32_t>((static_cast<int64_t>(p) + k - 2) % c) + 1;
}

int32_t TickZeigerOhneZeiger(int32_t c, const std::function<double(int32_t slot)>& zeit)
{
    if (c < 1 || zeit(1) == 0) return 0;
    const int32_t neu = TickZeigerSuche(1, c, zeit);
    if (neu != 1 || c == 1) return neu;
    // Slot 1 is the newest tick when slot 2 is older; otherwise no slot is older than slot 1,
    // and the ring was filled exactly once up to its last slot.
    return zeit(2) + 0.00000001 < zeit(1) ? 1 : c;
}

double NeuesterTickDerDatei(const std::string& pfad)
{
    pc_Ring ring(0, pfad);
    const auto c = static_cast<int32_t>(std::min<int64_t>(ring.saetze(), INT32_MAX));
    if (c < 1) return 0;
    // The writer begins at slot 1: an empty slot 1 is an empty ring.
    const double erster = ring.zeit(1);
    if (!(erster > 0)) return 0;
    int32_t von = 1, bis = c;
    while (von < bis) {
        const int32_t mitte = von + (bis - von + 1) / 2;
        if (ring.zeit(mitte) >= erster) von = mitte;
        else bis = mitte - 1;
    }
    return ring.zeit(von);
}

void TickZeigerPruefung()
{
    SetzeAnzeige(L_Uhrzeit, "TK Init");
    // A retrieval that starts at once reads the same files again in its pass: they stay open.
    if (Startautomatik == -1 && ServerModus != 2) RingdateienBehalten(WPAnzahl[0]);
    struct Ende {
        ~Ende() { RingdateienBehaltenEnde(); }
    } ende;
    for (int16_t wp = 1; wp <= WPAnzahl[0]; ++wp) {
        // The check and the search share one open of the tick ring and what it read.
        const RingDurchgang durchgang(wp);
        // Records no writer stored would mislead the search; they are taken out first.
        PruefeRingdateien(wp);
        WPSatz& s = WPTabelle[static_cast<std::size_t>(wp)];
        const int32_t p = s.TickZeiger;
        if (p < 0 || s.TickKapazitaet < 1) continue;
        pc_Ring ring(wp, TickDateiName(wp));
        const int64_t saetze = ring.saetze();
        if (saetze < 1) continue;
        // The search runs over the slots the file holds; a larger capacity would reach past its end.
        if (saetze < s.TickKapazitaet) {
            Padd2("TP Kap-" + core::Str(s.TickKapazitaet) + ">" + core::Str(static_cast<int32_t>(saetze)));
            s.TickKapazitaet = static_cast<int32_t>(saetze);
        }
        const int32_t c = s.TickKapazitaet;
        const auto zeit = [&ring](int32_t slot) { return ring.zeit(slot); };
        // A pointer of 0 (or beyond the ring) was stored before the first tick: the ticks
        // written since then begin at slot 1.
        const bool ohneZeiger = p == 0 || p > c;
        if (!ohneZeiger) SetzeAnzeige(L_Uhrzeit, "T:" + WPFeld(s.Bezeichnung, 20));
        const int32_t neu = ohneZeiger ? TickZeigerOhneZeiger(c, zeit) : TickZeigerSuche(p, c, zeit);
        if (neu == p) continue;
        s.TickZeiger = neu;
        if (ServerModus == 1) core::Quiet([wp] { TptrUpdate(wp); });
        Padd2("TP Korr-" + core::Str(p) + ">" + core::Str(neu));
    }
    SetzeAnzeige(L_Uhrzeit, "T:OK");
}

}  // namespace tix
