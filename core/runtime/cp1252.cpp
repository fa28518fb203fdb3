/*
 * Converts text between Windows-1252 and UTF-8 and changes its case within the Windows-1252
 * letters. Pure ASCII input takes a short path, as its bytes are the same in both encodings. Other
 * UTF-8 input is decoded one code point at a time, mapped, and written out again. Malformed input
 * never stops a conversion: the decoder steps over one byte and reports it, and the caller decides
 * what to put in its place.
 */
#include "cp1252.h"

#include <array>
#include <cstdint>

namespace core {
namespace {

// Code points of the bytes 0x80..0xFF. The five bytes Windows-1252 leaves unassigned map to
// the C1 control of the same number, as the system's own conversion does, so they survive a
// round trip.
constexpr std::array<char16_t, 128> cp1252High = [] {
    std::array<char16_t, 128> t{};
    constexpr char16_t c1[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    for (int i = 0; i < 32; ++i) t[i] = c1[i];
    // From index 32 on, byte and code point are equal: index 32 stands for byte 0xA0 and gives
    // U+00A0.
    for (int i = 32; i < 128; ++i) t[i] = static_cast<char16_t>(0x80 + i);
    return t;
}();

bool cp1252AllAscii(std::string_view s)
{
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

void cp1252PutUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC takes this branch: 0xE0 | 2, 0x80 | 0x02 and 0x80 | 0x2C give the bytes E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Lies above U+10FFFF, the highest value the decoder accepts, so it cannot be mistaken for a
// character.
constexpr char32_t cp1252Invalid = 0xFFFFFFFF;

// Decodes one UTF-8 sequence at s[i] and advances i. A malformed sequence (stray continuation,
// overlong form, surrogate, beyond U+10FFFF, cut short) consumes one byte and gives cp1252Invalid.
char32_t cp1252NextCodePoint(std::string_view s, std::size_t& i)
{
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int len = 0;
    char32_t cp = 0;
    // The smallest code point that needs this length. The bytes C0 80 decode to 0, which is below
    // 0x80, and are refused as overlong.
    char32_t min = 0;
    if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; min = 0x80; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; min = 0x800; }
    else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; min = 0x10000; }
    else { ++i; return cp1252Invalid; }
    if (i + len > s.size()) { ++i; return cp1252Invalid; }
    for (int k = 1; k < len; ++k) {
        const unsigned char d = static_cast<unsigned char>(s[i + k]);
        // Stepping over the lead byte only keeps what follows: E2 41 gives one invalid result, and
        // the next call still returns the 'A'.
        if ((d & 0xC0) != 0x80) { ++i; return cp1252Invalid; }
        cp = (cp << 6) | (d & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return cp1252Invalid; }
    i += len;
    return cp;
}

// The Windows-1252 byte of a code point, or '?' when it has none.
char cp1252ByteOf(char32_t cp)
{
    if (cp < 0x80) return static_cast<char>(cp);
    if (cp >= 0xA0 && cp <= 0xFF) return static_cast<char>(cp);
    // Code points 0x80..0x9F also come here and match only where the table holds them: U+0081
    // gives byte 0x81, while U+0080 has no entry and gives '?'.
    for (int i = 0; i < 32; ++i)
        if (cp1252High[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}

char32_t cp1252UpperOf(char32_t cp)
{
    if (cp >= 'a' && cp <= 'z') return cp - 0x20;
    // 0xF7 is the division sign; without the exception it would turn into 0xD7, the multiplication
    // sign. The sharp s, 0xDF, lies below the range and stays as it is.
    if ((cp >= 0xE0 && cp <= 0xFE) && cp != 0xF7) return cp - 0x20;
    switch (cp) {
    case 0xFF: return 0x178;
    case 0x161: return 0x160;
    case 0x153: return 0x152;
    case 0x17E: return 0x17D;
    default: return cp;
    }
}

char32_t cp1252LowerOf(char32_t cp)
{
    if (cp >= 'A' && cp <= 'Z') return cp + 0x20;
    // The exception mirrors the one in cp1252UpperOf: 0xD7 is no letter and must not become 0xF7.
    if ((cp >= 0xC0 && cp <= 0xDE) && cp != 0xD7) return cp + 0x20;
    switch (cp) {
    case 0x178: return 0xFF;
    case 0x160: return 0x161;
    case 0x152: return 0x153;
    case 0x17D: return 0x17E;
    default: return cp;
    }
}

template <typename Map>
std::string cp1252MapCase(std::string_view utf8, Map map)
{
    std::string out;
    // Enough for the whole result with both case maps, because each letter pair has the same UTF-8
    // length; characters outside Windows-1252 pass through unchanged.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t start = i;
        const char32_t cp = cp1252NextCodePoint(utf8, i);
        if (cp == cp1252Invalid) {
            out += utf8[start];  // foreign bytes are left as they are
            continue;
        }
        cp1252PutUtf8(out, map(cp));
    }
    return out;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes)
{
    if (cp1252AllAscii(bytes)) return std::string(bytes);
    std::string out;
    // An estimate only: a high byte becomes two or three bytes, and the string grows further if
    // needed.
    out.reserve(bytes.size() + bytes.size() / 2);
    for (unsigned char c : bytes) {
        if (c < 0x80) out += static_cast<char>(c);
        else cp1252PutUtf8(out, cp1252High[c - 0x80]);
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8)
{
    if (cp1252AllAscii(utf8)) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t cp = cp1252NextCodePoint(utf8, i);
        out += cp == cp1252Invalid ? '?' : cp1252ByteOf(cp);
    }
    return out;
}

std::string DecodeFileText(std::string_view bytes)
{
    // The mark alone decides: behind it the bytes are taken as UTF-8 without a check. Unmarked
    // bytes are read as Windows-1252 even if they would form valid UTF-8, so C3 BC gives two
    // characters.
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return std::string(bytes.substr(3));
    return Cp1252ToUtf8(bytes);
}

// Plain ASCII (most file names) is mapped byte by byte, without decoding code points.
std::string Cp1252Upper(std::string_view utf8)
{
    if (!cp1252AllAscii(utf8)) return cp1252MapCase(utf8, cp1252UpperOf);
    std::string out(utf8);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
    return out;
}

std::string Cp1252Lower(std::string_view utf8)
{
    if (!cp1252AllAscii(utf8)) return cp1252MapCase(utf8, cp1252LowerOf);
    std::string out(utf8);
    // Plain range tests keep the result independent of the C locale, which tolower would follow.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
    return out;
}

}  // namespace core
