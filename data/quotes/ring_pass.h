// One pass over a security's ring files: while a RingDurchgang of the security is alive, the
// steps of the start that read its rings share one open handle of each file, the tick ring's
// records in runs that are read once, and the bar records already read.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "data/quotes/quote_records.h"

namespace core {
class RecordFile;
struct FileStamp;
}

namespace tix {

// A tick ring open for reading, its records fetched in runs of kLauf records, each read in one
// piece and kept while nothing writes the ring: scattered probes cost one read per run they touch.
class TickLaeufe {
public:
    // Four blocks of 100 ticks: a 1600-byte block never straddles two runs.
    static constexpr int32_t kLauf = 400;
    static constexpr std::size_t kLaufBytes = static_cast<std::size_t>(kLauf) * kTickSatzBytes;
    // More runs than a bisection of the largest ring touches.
    static constexpr std::size_t kPlaetze = 16;

    // Raises when the ring cannot be opened.
    explicit TickLaeufe(int16_t wp);
    ~TickLaeufe();
    TickLaeufe(const TickLaeufe&) = delete;
    TickLaeufe& operator=(const TickLaeufe&) = delete;

    // The n records from satz on (within one run), zeros past the end of the file. A run that
    // cannot be read gives way to the records asked for, so a bad record fails alone.
    std::span<const uint8_t> saetze(int32_t satz, int32_t n);
    TickSatz tick(int32_t satz) { return UnpackTickSatz(saetze(satz, 1)); }
    // Records von .. von + anzahl - 1 (not past the file's records) through fn, oldest first.
    void jeSatz(int32_t von, int32_t anzahl, const std::function<void(const TickSatz&)>& fn);
    // The records the file held when it was opened, and its length in bytes then.
    int64_t saetzeBeimOeffnen();
    int64_t bytesBeimOeffnen();
    // Events ran: the runs read may be stale, and a ring closed meanwhile (rebuilt, moved) is
    // opened afresh.
    void vergessen();
    // The same for the runs of a pass, which stay while no tick was written since.
    void auffrischen();
    // The ring was rewritten: nothing read stays, and the file is opened afresh at the next look.
    void neuLesen();
    // The stamp of the file as open now.
    core::FileStamp stempel();
    // The open file, handed over when the pass ends (null when none is open).
    std::unique_ptr<core::RecordFile> abgeben();

private:
    std::span<uint8_t> platz(std::size_t i) { return {bytes_.get() + i * kLaufBytes, kLaufBytes}; }
    void oeffnen();
    int16_t wp_;
    std::unique_ptr<core::RecordFile> f_;
    uint64_t stand_ = 0, geschrieben_ = 0;
    std::unique_ptr<uint8_t[]> bytes_;
    std::array<int32_t, kPlaetze> lauf_{};
    std::size_t belegt_ = 0, naechster_ = 0;
    std::vector<uint8_t> einzeln_;
};

// The pass of one security, one at a time: a pass begun while another runs (a step called
// from an event of the first) does nothing. The files are opened on their first read and
// closed when the pass ends.
class RingDurchgang {
public:
    explicit RingDurchgang(int16_t wp);
    ~RingDurchgang();
    RingDurchgang(const RingDurchgang&) = delete;
    RingDurchgang& operator=(const RingDurchgang&) = delete;

private:
    bool aktiv_;
};

// The pass's tick ring of wp, brought up to what was written since; null when no pass of wp
// runs. Raises when the ring cannot be opened.
TickLaeufe* DurchgangsTicks(int16_t wp);
// Bar record satz of interval k of wp read through the pass, each record once; false when no
// pass of wp runs. Raises when the file cannot be opened or read.
bool DurchgangsKurs(int16_t wp, int16_t k, int32_t satz, KursSatz& bar);
// The anzahl bars of interval k of wp from slot von on, going round after slot cap, read through
// the pass with one read per stretch, and the file's stamp as they were read; false when no pass
// of wp runs. Raises when the file cannot be opened or read.
bool DurchgangsKurse(int16_t wp, int16_t k, int32_t von, int32_t anzahl, int32_t cap, std::vector<KursSatz>& bars,
                     core::FileStamp& stempel);
// A bar written to slot satz of interval k of wp: the pass reads it as written.
void DurchgangKursGeschrieben(int16_t wp, int16_t k, int32_t satz, const KursSatz& bar);
// A ring file of wp (0: of any security) was mended or replaced: the pass reads it afresh.
void DurchgangVergessen(int16_t wp);
// The bar file of interval k of wp as the pass holds it open; null when no pass of wp runs.
// Raises when the file cannot be opened.
core::RecordFile* DurchgangsKursdatei(int16_t wp, int16_t k);

// The start's first look at the rings and the retrieval start's pass open the same files: while
// keeping is on (from the look's beginning to its end), the files a pass of the look opened are
// kept open when it ends, as many as the process may keep beside the intake's, for the next
// reader of the same file (while it is still the file at that path) to take; the rest are opened
// again, and the log says so. RingdateienSchliessen closes what nobody took.
void RingdateienBehalten(int16_t anzahl);
void RingdateienBehaltenEnde();
void RingdateienSchliessen();
// The kept file of wp (art 0: trades.re2, 1..3: kurs1..3.rel), its length asked again; null
// when none is kept or the path now names another file.
std::unique_ptr<core::RecordFile> NimmRingdatei(int16_t wp, int16_t art);

}  // namespace tix
