// What the feed adapter's logic reaches outside itself: the other programs' windows (the message
// bus in the program, a recorder in tests) and the feed buffer library (libQvx3_32.so).
#pragma once
#include "formats/puffer_satz.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hapl {

using Handle = uint32_t;

class Fensterweg {
public:
    virtual ~Fensterweg() = default;
    // The first top-level window whose caption begins with the text (case ignored); 0 when none.
    virtual Handle suche(std::string_view captionStart) = 0;
    virtual bool post(Handle to, uint32_t msg, int32_t wParam, int32_t lParam) = 0;
    // Synchronous WM_COPYDATA; false when the window is gone or did not answer.
    virtual bool sendCopyData(Handle to, int32_t wParam, uint32_t dwData, std::string_view bytes) = 0;
    // Several WM_COPYDATA blocks (dwData, bytes) in their order; the bus sends them without
    // waiting between them and returns once all are answered. The blocks are handed over, so
    // their bytes go on without a copy.
    virtual void sendCopyDataRun(Handle to, int32_t wParam, std::vector<std::pair<uint32_t, std::string>> blocks)
    {
        for (const auto& [dw, bytes] : blocks) sendCopyData(to, wParam, dw, bytes);
    }
};

// The exports of the feed buffer library the adapter calls (indexes 1..1000, unchecked there).
class Pufferbibliothek {
public:
    virtual ~Pufferbibliothek() = default;
    virtual formats::PufferSatz getpuffer(int16_t n) = 0;
    virtual void putpuffer(const formats::PufferSatz& satz, int16_t n) = 0;
    virtual formats::PufferSatz getpufferblock(int16_t s, int16_t k) = 0;
    virtual int16_t holwpz() = 0;
    virtual void setzewpz(int16_t n) = 0;
    virtual void setzewpzmitpuffer(int16_t n) = 0;
    virtual void wpktos(std::string_view key18, int16_t n) = 0;
    virtual void wpktos2(std::string_view ticker9, int16_t n) = 0;
    virtual std::string stowpk(int16_t n) = 0;   // 18 bytes
    virtual std::string stowpk2(int16_t n) = 0;  // 9 bytes
    virtual void server(std::string_view block, int16_t laenge, int16_t modus) = 0;
    virtual void holfound(int32_t& found, int32_t& seen) = 0;
    virtual float qvx3_32version() = 0;
};

// The library opened by name at run time: $VELTRAX_LIB_DIR, the program folder,
// <exe>/../lib, <exe>, then the loader path. A missing file or routine raises error 48 / 453.
std::unique_ptr<Pufferbibliothek> LadePufferbibliothek();

inline constexpr const char* kPufferbibliothekDatei = "libQvx3_32.so";

}  // namespace hapl
