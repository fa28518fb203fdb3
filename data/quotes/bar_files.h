// Bar reads from the bar ring files: single records, and the run reader of the sequential readers.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/runtime/record_file.h"

#include "data/quotes/quote_records.h"

namespace tix {

// Failures raise core::RuntimeError for the caller's error handling.
void lies_kurs(int16_t wp, int16_t intervall, int32_t satznr, KursSatz& bar);

// Bar records of one ring file fetched in runs: a slot outside the run in memory reads the next
// run of up to kRunSaetze slots (never past the ring's end), so a sequential pass costs one read
// per run, two at the wrap. A run that cannot be read falls back to the single record, so a bad
// slot fails alone (raising), as a record-by-record read would; slots past the end read as zeros.
// A reader told how many slots its pass takes (bedarf) reads no run beyond them, so a short pass
// does not fetch a whole run.
class KursLeser {
public:
    static constexpr int32_t kRunSaetze = 2048;
    // Raises when the file cannot be opened.
    KursLeser(const std::string& datei, int32_t kapazitaet, int32_t bedarf = 0);
    bool imPuffer(int32_t satz) const { return satz >= von_ && satz < von_ + anzahl_; }
    // For a slot in memory: how many slots from it on are in memory too (never past the ring's
    // end), and their bytes, one record after the other.
    int32_t imPufferAb(int32_t satz) const { return von_ + anzahl_ - satz; }
    const uint8_t* daten(int32_t satz) const
    {
        return puffer_.data() + static_cast<std::size_t>(satz - von_) * kKursSatzBytes;
    }
    // The 48 bytes of the slot; valid until the next call.
    std::span<const uint8_t> satz(int32_t satz);

private:
    core::RecordFile f_;
    int32_t cap_;
    std::vector<uint8_t> puffer_;
    int32_t von_ = 0, anzahl_ = 0;
    int32_t rest_;  // slots the pass takes beyond the runs read so far, 0 = not known
};

}  // namespace tix
