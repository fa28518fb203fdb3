// Builders of key tables and feed blocks for the feed buffer tests.
#pragma once
#include "formats/puffer_satz.h"
#include "libs/feedbuffer/qvx3_32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fbt {

struct Feld {
    int code;
    int32_t wert;
};

// One packed record: instrument number, type, sub-code, extension (when the record has one).
inline std::vector<uint8_t> Satz(int32_t v, int t, int c, std::optional<int> w, int skala,
                                 const std::vector<Feld>& felder)
{
    std::vector<uint8_t> b{uint8_t(v & 0xFF), uint8_t((v >> 8) & 0xFF),
                           uint8_t(((v >> 16) & 15) | (t << 4)), uint8_t(c)};
    if (w) {
        b.push_back(uint8_t(*w & 0xFF));
        b.push_back(uint8_t((*w >> 8) & 0xFF));
    }
    b.push_back(uint8_t((skala << 4) | int(felder.size())));
    for (const auto& f : felder) {
        b.push_back(uint8_t(f.wert & 0xFF));
        b.push_back(uint8_t((f.wert >> 8) & 0xFF));
        b.push_back(uint8_t(((f.wert >> 16) & 15) | (f.code << 4)));
    }
    return b;
}

// A block: the record area's byte count (or the given one), then the records.
inline std::vector<uint8_t> Block(const std::vector<std::vector<uint8_t>>& saetze,
                                  std::optional<int> laenge = std::nullopt)
{
    std::vector<uint8_t> area;
    for (const auto& s : saetze) area.insert(area.end(), s.begin(), s.end());
    const int l = laenge.value_or(int(area.size()));
    std::vector<uint8_t> b(area.size() + 2);
    b[0] = uint8_t(l & 0xFF);
    b[1] = uint8_t((l >> 8) & 0xFF);
    std::copy(area.begin(), area.end(), b.begin() + 2);
    return b;
}

inline std::string Hex(const std::vector<uint8_t>& b)
{
    static const char* d = "0123456789ABCDEF";
    std::string s;
    for (uint8_t x : b) {
        s += d[x >> 4];
        s += d[x & 15];
    }
    return s;
}

// Decodes the block from its hex text, as the feed adapter passes it.
inline void SendeHex(const std::vector<uint8_t>& block)
{
    std::string h = Hex(block);
    server(reinterpret_cast<uint8_t*>(h.data()), int16_t(h.size()), 0);
}

inline void SendeBytes(std::vector<uint8_t> block)
{
    server(block.data(), int16_t(block.size()), 1);
}

inline void SetzeSchluessel(int n, const std::string& key)
{
    uint8_t b[18] = {};
    std::memcpy(b, key.data(), std::min<std::size_t>(key.size(), 18));
    wpktos(b, int16_t(n));
}

// Number of securities and their keys 1..n.
inline void Schluessel(const std::vector<std::string>& keys, bool mitPuffer = false)
{
    if (mitPuffer) setzewpzmitpuffer(int16_t(keys.size()));
    else setzewpz(int16_t(keys.size()));
    for (std::size_t i = 0; i < keys.size(); ++i) SetzeSchluessel(int(i + 1), keys[i]);
}

inline std::string LiesSchluessel(int n)
{
    uint8_t b[19] = {};
    stowpk(b, int16_t(n));
    return std::string(reinterpret_cast<const char*>(b), strnlen(reinterpret_cast<const char*>(b), 18));
}

inline int16_t Finde(const std::string& key)
{
    uint8_t b[19] = {};
    std::memcpy(b, key.data(), std::min<std::size_t>(key.size(), 18));
    int16_t out = -99;
    suchen(b, &out);
    return out;
}

inline formats::PufferSatz Kurs(int n)
{
    formats::PufferBytes b{};
    getpuffer(b.data(), int16_t(n));
    return formats::UnpackPufferSatz(b);
}

inline formats::PufferSatz Schnappschuss(int s, int k)
{
    formats::PufferBytes b{};
    getpufferblock(b.data(), int16_t(s), int16_t(k));
    return formats::UnpackPufferSatz(b);
}

inline std::pair<int32_t, int32_t> Zaehler()
{
    int32_t found = 0, seen = 0;
    holfound(&found, &seen);
    return {found, seen};
}

inline int16_t Flag(int n)
{
    int16_t v = -99;
    getflag(&v, int16_t(n));
    return v;
}

// Every test starts from a freshly reset library with flags and modes cleared.
class FeedBufferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dllreset(0);
        setzeanalysemodus(0);
        setzewpz(0);
        const int16_t null = 0;
        for (int i = 0; i < qvx3::kMerkerAnzahl; ++i) putflag(&null, int16_t(i));
    }
    void TearDown() override { SetUp(); }
};

}  // namespace fbt
