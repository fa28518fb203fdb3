// The readers of the tester's quote files into the price model: bar files (.X*, .Y*, .KOM, with
// compression, the bar limit and the removal of bad records), LKO files, tick files (.TIC, .T<n>,
// .B<n>, only the fields the current system uses) and ASCII quote files (with their .kom copy).
#pragma once
#include "formats/bar_satz60.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace core {
class RecordFile;
}

namespace trev {

struct TesterModel;

inline constexpr int32_t kMaxBars = 10000000;
inline constexpr int32_t kAsciiZeilenLimit = 10000;
inline constexpr int32_t kTickFrage = 100000;  // tick files above this many records (compressed) ask

// Reads the records of a bar file in blocks of 100 (6000 bytes), each block converted once.
class Barleser {
public:
    explicit Barleser(const std::string& pfad);  // raises a RuntimeError when it cannot open
    ~Barleser();
    // File record r (from 1; record 1 is the header); beyond the end all zeros.
    const formats::BarSatz60& satz(int64_t r);
    // The record's 60 bytes as stored.
    std::vector<uint8_t> roh(int64_t r);

private:
    std::unique_ptr<core::RecordFile> datei_;
    std::vector<uint8_t> roh_;
    std::vector<formats::BarSatz60> saetze_;
    int64_t block_ = 0;
};

// The bad-record rule of bar files: a record is dropped when its close is 0 or its time text
// equals that of the last record kept. The reader and the file correction use the same rule.
class Fehlkursfilter {
public:
    enum Urteil { Behalten, DoppelteZeit, KursNull };
    Urteil pruefe(const formats::BarSatz60& satz);

private:
    std::string letzteZeit_;
};

void LiesBarDatei(TesterModel& m, const std::string& pfad);
void LiesLKO(TesterModel& m, const std::string& pfad);
// satzLaenge 16 (TIC), 24 (T) or 32 (B).
void LiesTickDatei(TesterModel& m, const std::string& pfad, int satzLaenge);
// False when the file was refused or a run-time error ended the read (the model then keeps what
// it held before, except what the Part's steps changed before the failure).
bool LiesAsciiKurse(TesterModel& m, const std::string& pfad);

// Rewrites a bar file without the records the bad-record rule drops.
void Dateikorrektur(TesterModel& m, const std::string& pfad);

// The field set of a tick load for the system's letters: "C", "CHLM", "CV", "CHLVM", "CHLVMBA"
// or "" (the first that covers them).
std::string TickFeldsatz(const std::string& quellfelder);

// Data records of a file of the record length (header records subtracted), from its length
// rounded half to even; -1 for an empty or missing bar file.
int64_t DatenSaetze(int64_t laenge, int satzLaenge, int kopfSaetze);

}  // namespace trev
