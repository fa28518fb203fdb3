#include "number_text.h"

#include "runtime_error.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace core {

std::string Str(int64_t v)
{
    std::string s = std::to_string(v);
    return v >= 0 ? " " + s : s;
}

std::string Str(int16_t v) { return Str(static_cast<int64_t>(v)); }
std::string Str(int32_t v) { return Str(static_cast<int64_t>(v)); }

std::string StrTrim(int32_t v) { return std::to_string(v); }

double Int(double x) { return std::floor(x); }

double RoundHalfEven(double x) { return std::nearbyint(x); }

int16_t CInt(double x)
{
    const double r = RoundHalfEven(x);
    if (!(r >= -32768.0 && r <= 32767.0)) raiseError(err::Ueberlauf);
    return static_cast<int16_t>(r);
}

int32_t CLng(double x)
{
    const double r = RoundHalfEven(x);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) raiseError(err::Ueberlauf);
    return static_cast<int32_t>(r);
}

float CSng(double x)
{
    if (std::isfinite(x) && std::fabs(x) > std::numeric_limits<float>::max()) raiseError(err::Ueberlauf);
    return static_cast<float>(x);
}

namespace {

// 1e0..1e22 are exact doubles; products and quotients with them round only once.
constexpr double kNumTextPow10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr int kNumTextFloatDigits = 7;
constexpr int kNumTextDoubleDigits = 15;

// A positive number rounded to its significant digits: value = d1.d2...dn * 10^exp10, with
// trailing zeros already dropped (n >= 1).
struct NumTextDecimal {
    char digits[24];
    int count;
    int exp10;
};

void numTextDropZeros(NumTextDecimal& d)
{
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
}

// Reads the output of std::to_chars in scientific form ("d.ddde+XX" or "de+XX").
void numTextFromScientific(const char* first, const char* last, NumTextDecimal& d)
{
    d.count = 0;
    const char* p = first;
    for (; p != last && *p != 'e'; ++p)
        if (*p != '.') d.digits[d.count++] = *p;
    int e = 0;
    if (p != last) std::from_chars(p + (p[1] == '+' ? 2 : 1), last, e);
    d.exp10 = e;
    numTextDropZeros(d);
}

// Exact rounding of the binary value to the given digits, halves to even; the slow path.
void numTextRoundExact(double y, int digits, NumTextDecimal& d)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, y, std::chars_format::scientific, digits - 1);
    numTextFromScientific(buf, r.ptr, d);
}

double numTextScale(double y, int k)
{
    if (k >= 0) return k <= 22 ? y * kNumTextPow10[k] : (y * 1e22) * kNumTextPow10[k - 22];
    k = -k;
    return k <= 22 ? y / kNumTextPow10[k] : (y / 1e22) / kNumTextPow10[k - 22];
}

// The digits by one scaling in double and rounding the scaled value to an integer. The scaled
// value is off by at most a few units of 1e-9 (7 digits) or 1/16 (15 digits, one exact power of
// ten), so only values within the window around a half need the exact path. A scaled value
// that lands outside [10^(digits-1), 10^digits) means the exponent estimate was one off.
bool numTextFast(double y, int biasedExponent, int bias, int digits, double window, int maxScale,
                 NumTextDecimal& d)
{
    const double low = kNumTextPow10[digits - 1];
    const double high = kNumTextPow10[digits];
    int e10 = static_cast<int>(std::floor((biasedExponent - bias) * 0.30102999566398120));
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int k = digits - 1 - e10;
        if (k > maxScale || k < -maxScale) return false;
        const double t = numTextScale(y, k);
        const double fl = std::floor(t);
        const double frac = t - fl;
        if (std::fabs(frac - 0.5) < window) return false;
        const double r = frac > 0.5 ? fl + 1.0 : fl;
        if (r >= high) { ++e10; continue; }
        if (r < low) { --e10; continue; }
        uint64_t n = static_cast<uint64_t>(r);
        for (int i = digits - 1; i >= 0; --i) {
            d.digits[i] = static_cast<char>('0' + n % 10);
            n /= 10;
        }
        d.count = digits;
        d.exp10 = e10;
        numTextDropZeros(d);
        return true;
    }
    return false;
}

bool numTextFloatFast(float f, NumTextDecimal& d)
{
    const int biased = static_cast<int>((std::bit_cast<uint32_t>(f) >> 23) & 0xFF);
    if (biased == 0) return false;  // subnormal
    return numTextFast(std::fabs(static_cast<double>(f)), biased, 127, kNumTextFloatDigits, 1e-6, 44, d);
}

// Fifteen digits of a double: the scaled fast path, else the shortest round-trip text, which is
// the nearest 15-digit decimal when it has at most 15 digits (half an ulp is below half a
// 15-digit step), else exact rounding. Subnormals have fewer bits and always round exactly.
void numTextDoubleDigits(double y, NumTextDecimal& d)
{
    if (y < std::numeric_limits<double>::min()) return numTextRoundExact(y, kNumTextDoubleDigits, d);
    const int biased = static_cast<int>((std::bit_cast<uint64_t>(y) >> 52) & 0x7FF);
    if (numTextFast(y, biased, 1023, kNumTextDoubleDigits, 0.125, 22, d)) return;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, y, std::chars_format::scientific);
    numTextFromScientific(buf, r.ptr, d);
    if (d.count > kNumTextDoubleDigits) numTextRoundExact(y, kNumTextDoubleDigits, d);
}

char* numTextPutExponent(char* o, int e)
{
    *o++ = 'E';
    *o++ = e < 0 ? '-' : '+';
    int a = e < 0 ? -e : e;
    if (a >= 100) {
        *o++ = static_cast<char>('0' + a / 100);
        a %= 100;
    }
    *o++ = static_cast<char>('0' + a / 10);
    *o++ = static_cast<char>('0' + a % 10);
    return o;
}

std::string numTextCompose(bool negative, bool leadingBlank, const NumTextDecimal& d, int precision)
{
    char out[64];
    char* o = out;
    if (negative) *o++ = '-';
    else if (leadingBlank) *o++ = ' ';
    const int n = d.count;
    const int e = d.exp10;
    if (e < -4 || e >= precision) {
        *o++ = d.digits[0];
        if (n > 1) {
            *o++ = '.';
            std::memcpy(o, d.digits + 1, n - 1);
            o += n - 1;
        }
        o = numTextPutExponent(o, e);
    } else if (e < 0) {
        *o++ = '.';
        for (int z = 0; z < -e - 1; ++z) *o++ = '0';
        std::memcpy(o, d.digits, n);
        o += n;
    } else {
        const int whole = e + 1;
        if (n <= whole) {
            std::memcpy(o, d.digits, n);
            o += n;
            for (int z = n; z < whole; ++z) *o++ = '0';
        } else {
            std::memcpy(o, d.digits, whole);
            o += whole;
            *o++ = '.';
            std::memcpy(o, d.digits + whole, n - whole);
            o += n - whole;
        }
    }
    return std::string(out, o);
}

// Zero (of either sign), infinities and NaN; returns false for every other value.
bool numTextSpecial(double v, bool leadingBlank, std::string& out)
{
    if (v == 0.0) out = leadingBlank ? " 0" : "0";
    else if (std::isnan(v)) out = leadingBlank ? " NAN" : "NAN";
    else if (std::isinf(v)) out = v < 0 ? "-INF" : (leadingBlank ? " INF" : "INF");
    else return false;
    return true;
}

std::string numTextFloat(float v, bool leadingBlank)
{
    std::string special;
    if (numTextSpecial(v, leadingBlank, special)) return special;
    NumTextDecimal d;
    if (!numTextFloatFast(v, d)) numTextRoundExact(std::fabs(static_cast<double>(v)), kNumTextFloatDigits, d);
    return numTextCompose(v < 0, leadingBlank, d, kNumTextFloatDigits);
}

std::string numTextDouble(double v, bool leadingBlank)
{
    std::string special;
    if (numTextSpecial(v, leadingBlank, special)) return special;
    NumTextDecimal d;
    numTextDoubleDigits(std::fabs(v), d);
    return numTextCompose(v < 0, leadingBlank, d, kNumTextDoubleDigits);
}

}  // namespace

std::string Str(float v) { return numTextFloat(v, true); }
std::string Str(double v) { return numTextDouble(v, true); }
std::string StrTrim(float v) { return numTextFloat(v, false); }
std::string StrTrim(double v) { return numTextDouble(v, false); }

namespace {

bool numValIsDigit(char c) { return c >= '0' && c <= '9'; }

// The scanned number: mantissa digits (up to 19 kept exactly), the decimal exponent of the
// last kept digit, and where the mantissa text lies for the exact reader.
struct NumValScan {
    uint64_t mantissa = 0;
    int kept = 0;         // significant digits held in mantissa
    bool lost = false;    // more significant digits than mantissa holds
    int scale = 0;        // value = mantissa * 10^(scale + exponent)
    int magnitude = 0;    // decimal position of the first nonzero digit (1 for 1..9)
    bool anyDigit = false;
    bool nonzero = false;
    long exponent = 0;
    size_t begin = 0, end = 0;  // mantissa text
};

void numValDigit(NumValScan& s, int digit, bool fraction)
{
    s.anyDigit = true;
    if (!s.nonzero && digit == 0) {
        if (fraction) --s.scale, --s.magnitude;
        return;
    }
    if (!s.nonzero) {
        s.nonzero = true;
        s.magnitude = fraction ? s.magnitude : 1;
    } else if (!fraction) {
        ++s.magnitude;
    }
    if (s.kept < 19) {
        s.mantissa = s.mantissa * 10 + static_cast<uint64_t>(digit);
        ++s.kept;
        if (fraction) --s.scale;
    } else {
        s.lost = true;
        if (!fraction) ++s.scale;
    }
}

size_t numValExponent(std::string_view t, size_t i, NumValScan& s)
{
    if (i >= t.size()) return i;
    const char c = t[i];
    if (c != 'E' && c != 'e' && c != 'D' && c != 'd') return i;
    size_t j = i + 1;
    bool negative = false;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) negative = t[j++] == '-';
    if (j >= t.size() || !numValIsDigit(t[j])) return i;
    long e = 0;
    for (; j < t.size() && numValIsDigit(t[j]); ++j)
        if (e < 100000) e = e * 10 + (t[j] - '0');
    s.exponent = negative ? -e : e;
    return j;
}

// Many digits or a large exponent: the exact reader on a normalised copy ("D" and "+" are
// not its syntax).
double numValExact(std::string_view t, const NumValScan& s)
{
    std::string buf(t.substr(s.begin, s.end - s.begin));
    buf += 'e';
    buf += std::to_string(s.exponent);
    double v = 0.0;
    const auto r = std::from_chars(buf.data(), buf.data() + buf.size(), v);
    const bool tooBig = s.magnitude + s.exponent > 0;
    if (r.ec == std::errc::result_out_of_range) return tooBig ? (raiseError(err::Ueberlauf), 0.0) : 0.0;
    if (std::isinf(v)) raiseError(err::Ueberlauf);
    return v;
}

// The scan of the number at the start of t; returns where its text ends (0 without a number).
size_t numValScan(std::string_view t, NumValScan& s, bool& negative)
{
    size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n')) ++i;
    negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';

    s.begin = i;
    for (; i < t.size() && numValIsDigit(t[i]); ++i) numValDigit(s, t[i] - '0', false);
    if (i < t.size() && t[i] == '.')
        for (++i; i < t.size() && numValIsDigit(t[i]); ++i) numValDigit(s, t[i] - '0', true);
    s.end = i;
    if (!s.anyDigit) return 0;
    return numValExponent(t, i, s);
}

}  // namespace

size_t ValLaenge(std::string_view t)
{
    NumValScan s;
    bool negative = false;
    return numValScan(t, s, negative);
}

double Val(std::string_view t)
{
    NumValScan s;
    bool negative = false;
    numValScan(t, s, negative);
    if (!s.anyDigit) return 0.0;

    double v;
    const long e10 = s.scale + s.exponent;
    if (!s.nonzero) v = 0.0;
    else if (!s.lost && s.mantissa <= (uint64_t{1} << 53) && e10 >= -22 && e10 <= 22)
        v = e10 >= 0 ? static_cast<double>(s.mantissa) * kNumTextPow10[e10]
                     : static_cast<double>(s.mantissa) / kNumTextPow10[-e10];
    else v = numValExact(t, s);
    return negative ? -v : v;
}

float log_skala(float x)
{
    if (!(x > 0)) return 0.0f;
    return static_cast<float>(std::log(static_cast<double>(x)) / static_cast<float>(std::log(10.0)));
}

}  // namespace core

namespace core {

double ValFeld(std::string_view t)
{
    std::string s;
    s.reserve(t.size());
    for (char c : t)
        if (c != ' ' && c != '\t' && c != '\n') s += c;
    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        const int basis = (s[1] == 'H' || s[1] == 'h') ? 16 : 8;
        double v = 0;
        for (size_t i = 2; i < s.size(); ++i) {
            const char c = s[i];
            int d = -1;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (basis == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (basis == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            if (d < 0 || d >= basis) break;
            v = v * basis + d;
        }
        return v;
    }
    return Val(s);
}

}  // namespace core
