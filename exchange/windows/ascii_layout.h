// Layout files (*.asi) of foreign quote text files and the record parser that turns one
// record into a tick: fixed columns, or ";"-delimited fields marked by the key UNFIXED.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core {
class Lesebericht;
class TextReader;
}

namespace tix {

struct AsciiLayout {
    struct Eintrag {
        std::string schluessel;
        int16_t a = 0, b = 0;
    };
    std::vector<Eintrag> eintraege;  // 1..N in file order
    bool unfixed = false;
    std::array<bool, 11> da{};        // codes 1..10 present
    std::array<int16_t, 13> feld{};   // codes 1..12: field number of a delimited layout (0 none)
    // The two numbers used for code k: those of entry k (0, 0 when there is none).
    std::pair<int16_t, int16_t> Position(int k) const;
};

// Code of a key (1..12), 0 for UNFIXED and every other text.
int SchluesselCode(const std::string& schluessel);
AsciiLayout LiesLayout(core::Lesebericht& r);
std::optional<AsciiLayout> LiesLayoutDatei(const std::string& pfad);
// Reads and drops the header items of HEADLINES.
void UeberspringeKopf(const AsciiLayout& l, core::TextReader& r);

struct AsciiTick {
    std::string ticker;
    float kurs = 0, volumen = 0;
    double datum = 0;
    bool gut = true;  // false: its price or volume is no number a tick can hold
};

class AsciiSatzParser {
public:
    explicit AsciiSatzParser(const AsciiLayout& l) : l_(l) {}
    // With the file's account, the price and the volume go through its guard.
    AsciiTick Parse(const std::string& satz, const std::string& festerTicker, core::Lesebericht* bericht = nullptr);

private:
    const AsciiLayout& l_;
    std::string ticker_, kurs_, volumen_;
    int16_t jahr_ = 0, monat_ = 0, tag_ = 0, stunde_ = 0, minute_ = 0, sekunde_ = 0;
    std::array<std::string, 11> felder_{};
};

// The default layout AST.ASI.
std::vector<std::string> StandardLayoutZeilen();

}  // namespace tix
