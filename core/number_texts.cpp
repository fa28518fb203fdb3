/*
 * Turns integers, singles and doubles into display texts in up to three steps. A value is first
 * scaled, biased and cut where decimals are limited, then becomes text through core::Str or
 * core::StrTrim, while fixed decimals are put together from one integer count of units. Padding to
 * a column comes last, so it works on the finished digits. The functions share no state and can be
 * called in any order; Nachkomma, Nahe and RelAbweichung calculate with the numbers and give no
 * text.
 */
#include "number_texts.h"

#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"

#include <QLocale>

#include <cmath>

namespace tix {

std::string IStr(int16_t v) { return core::StrTrim(static_cast<int32_t>(v)); }
std::string LStr(int32_t v) { return core::StrTrim(v); }
std::string SStr(float v) { return core::StrTrim(v); }
std::string zahl_text(float v) { return core::StrTrim(v); }

namespace {

// A "0" before a leading point of a number text.
std::string ntNullVorPunkt(std::string s)
{
    if (!s.empty() && s[0] == '.') s.insert(0, "0");
    else if (s.size() > 1 && s[0] == '-' && s[1] == '.') s.insert(1, "0");
    return s;
}

}  // namespace

std::string SStr0(float v) { return ntNullVorPunkt(core::StrTrim(v)); }

namespace {

// A number text with a "0" before a leading point, in the user's decimal separator.
std::string ntLandesform(std::string s)
{
    // The zero goes in while the separator is still a point; once ".5" had become ",5",
    // ntNullVorPunkt would no longer recognise it.
    s = ntNullVorPunkt(std::move(s));
    // The user's own locale, not the program's: the start sets German as the default for the
    // program's texts, which must not decide the numbers written in the user's form.
    const std::string komma = QLocale::system().decimalPoint().toStdString();
    if (const auto p = s.find('.'); p != std::string::npos) s.replace(p, 1, komma);
    return s;
}

}  // namespace

std::string LandesZahl(float v) { return ntLandesform(core::StrTrim(v)); }
std::string LandesZahlDoppelt(double v) { return ntLandesform(core::StrTrim(v)); }

std::string GanzText(float v)
{
    const double r = core::RoundHalfEven(static_cast<double>(v));
    // Written as a negated range test so that NaN, which fails both comparisons, also ends in "0".
    // The cast below is defined only inside this range.
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return "0";
    return LStr(static_cast<int32_t>(r));
}

std::string Zwei(int16_t v)
{
    // The two zeros make the text at least three characters long, so the substr below never starts
    // before its beginning.
    const std::string s = "00" + IStr(v);
    return s.substr(s.size() - 2);
}

std::string Pad7(int32_t v)
{
    // The blank in front counts as one of the seven characters: 42 gives " 42" and four blanks,
    // and 1234567 is cut to " 123456".
    std::string s = core::Str(v);
    s.resize(7, ' ');
    return s;
}

namespace {

// Fixed decimals: k = Int(|x| * 10^d + 0.3) written as k div 10^d "." k mod 10^d.
std::string numTextsFixed(float x, int decimals)
{
    // Both tables are indexed by decimals and must grow together; the callers pass 2 to 4.
    static constexpr double kScale[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
    static constexpr int64_t kUnit[] = {1, 10, 100, 1000, 10000};
    // The bias lifts a value only from 0.7 of the last unit: with 2 decimals 1.236 gives 123.9 and
    // "1.23", 1.238 gives 124.1 and "1.24". Working on the magnitude makes negative values mirror
    // positive ones.
    const double k = core::Int(std::fabs(static_cast<double>(x)) * kScale[decimals] + 0.3);
    // Negated so that NaN raises the error too; the limit lies just below the largest int64_t,
    // which keeps the cast defined.
    if (!(k < 9.2e18)) core::raiseError(core::err::Ueberlauf);
    const int64_t units = static_cast<int64_t>(k);
    std::string frac = std::to_string(units % kUnit[decimals]);
    std::string text = x < 0 ? "-" : "";
    text += std::to_string(units / kUnit[decimals]);
    text += '.';
    // Puts back the zeros the remainder lost: 1.05 gives 105 units, remainder "5", and one zero
    // makes it "05". The remainder never has more digits than decimals here, so the subtraction
    // cannot wrap.
    text.append(static_cast<size_t>(decimals) - frac.size(), '0');
    return text + frac;
}

// Int(x * scale + bias) / scale as a double, trimmed.
std::string numTextsRounded(double x, double scale, double bias)
{
    // Int goes down, not towards zero, so negative values are not mirrored: with scale 100 and
    // bias 0.2, 1.235 gives 1.23 but -1.235 gives -1.24.
    return core::StrTrim(core::Int(x * scale + bias) / scale);
}

}  // namespace

std::string Zahl2(float x) { return numTextsFixed(x, 2); }
std::string Zahl3(float x) { return numTextsFixed(x, 3); }
std::string Zahl4(float x) { return numTextsFixed(x, 4); }

std::string Runde4Text(float x)
{
    const double w = x;
    // Above 2000 the shown value is stored as a single, which keeps 7 significant digits.
    if (w > 2000.0) return core::StrTrim(core::CSng(core::Int(w * 10000.0 + 1.0) / 10000.0));
    // Up to and including 2000 the double keeps the fourth decimal: 12.34567 becomes 123457.2, is
    // cut to 123457 and shown as 12.3457.
    return numTextsRounded(w, 10000.0, 0.5);
}

// The cut takes characters from the end, so "1234.5677" loses its last decimal.
std::string Runde4L8(float x) { return pad_links(Runde4Text(x), 8); }
std::string Zahl2L8(float x) { return pad_links(numTextsRounded(x, 100.0, 0.2), 8); }
std::string Zahl2L9(float x) { return pad_links(numTextsRounded(x, 100.0, 0.2), 9); }
std::string Zahl2R7(float x) { return pad_rechts(numTextsRounded(x, 100.0, 0.2), 7); }
std::string Zahl2R8(float x) { return pad_rechts(numTextsRounded(x, 100.0, 0.2), 8); }
std::string Zahl3R8(float x) { return pad_rechts(numTextsRounded(x, 1000.0, 0.2), 8); }

std::string Diff3R8(float x)
{
    std::string s = Zahl3R8(x);
    // The sign is read from the rounded text, not from x: -0.0001 rounds to 0 and so gets the "+".
    // The padding guarantees that s[0] exists.
    return s[0] == '-' ? s : "+" + s;
}

std::string KursR8(double x)
{
    // The test uses the signed value before rounding, so negative values keep 4 decimals whatever
    // their size.
    const double scale = x >= 1000.0 ? 1000.0 : 10000.0;
    return pad_rechts(numTextsRounded(x, scale, 0.5), 8);
}

std::string KursR8S(float x) { return KursR8(x); }
std::string Zahl3R9(double x) { return pad_rechts(numTextsRounded(x, 1000.0, 0.5), 9); }
std::string Zahl3R9S(float x) { return Zahl3R9(x); }
std::string Zahl4R9(double x) { return pad_rechts(numTextsRounded(x, 10000.0, 0.5), 9); }
std::string Zahl4R9S(float x) { return Zahl4R9(x); }

std::string Preis32(float x)
{
    const double w = x;
    // Int takes the floor, so the fraction counts upwards for negative values too: -1.25 gives -2
    // and 0.75, written "-2^24".
    float whole = static_cast<float>(core::Int(w));
    const float frac = static_cast<float>(w - core::Int(w));
    int16_t n = core::CInt(static_cast<double>(frac) * 32.0);
    if (n >= 32) {  // 31.5/32 and more is the next whole unit
        whole += 1.0f;
        n = 0;
    }
    return SStr0(whole) + "^" + IStr(n);
}

std::string Preis2(float x, int16_t us32) { return us32 == 0 ? Zahl2(x) : Preis32(x); }
// The column form is not the padded Preis2: 1.5 shows as "1.50" there, but as "1.5" plus blanks
// here, with a bias of 0.2 in place of 0.3.
std::string Preis2R8(float x, int16_t us32) { return us32 == 0 ? Zahl2R8(x) : pad_rechts(Preis32(x), 8); }
std::string PreisR8(float x, int16_t us32) { return us32 == 0 ? KursR8S(x) : pad_rechts(Preis32(x), 8); }

std::string Preis3(float x, int16_t us32)
{
    if (us32 != 0) return Preis32(x);
    std::string s = numTextsRounded(x, 1000.0, 0.5);
    const size_t point = s.find('.');
    // A distance of 2 from the point to the end means exactly one decimal. Whole numbers have no
    // point and stay bare, and an exponent text must not get a digit at its end.
    if (point != std::string::npos && s.find('E') == std::string::npos && s.size() - point == 2) s += '0';
    return s;
}

std::string pad_links(const std::string& text, int16_t w)
{
    // A negative width counts as 0; converted directly it would become a huge size. The result is
    // then empty, whereas pad_rechts returns the whole text.
    const size_t width = w > 0 ? static_cast<size_t>(w) : 0;
    if (text.size() >= width) return text.substr(0, width);
    return std::string(width - text.size(), ' ') + text;
}

std::string pad_rechts(const std::string& text, int16_t w)
{
    const size_t width = w > 0 ? static_cast<size_t>(w) : 0;
    if (text.size() >= width) return text;
    return text + std::string(width - text.size(), ' ');
}

double Nachkomma(double x) { return x - core::Int(x); }

int16_t Nahe(float wert, float referenz)
{
    const double r = referenz;
    const float unten = static_cast<float>(0.99 * r);
    const float oben = static_cast<float>(1.01 * r);
    // For a negative reference the bounds change places: -100 gives unten -99 and oben -101, hence
    // the reversed comparison. A value and reference with opposite signs never match.
    const bool nahe = wert > 0 ? (unten <= wert && wert <= oben) : (oben <= wert && wert <= unten);
    return nahe ? -1 : 0;
}

float RelAbweichung(float a, float b)
{
    // Also covers 0 against 0, which therefore counts as a full deviation and not as equal.
    if (b == 0) return 1.0f;
    return core::CSng(std::fabs(static_cast<double>(a) / static_cast<double>(b) - 1.0));
}

std::string Signifikant(float x, int16_t n)
{
    std::string s = core::Str(x);
    const size_t exponent = s.find('E');
    const size_t mantissaEnd = exponent == std::string::npos ? s.size() : exponent;
    size_t pos = s.find_first_of("123456789");
    int count = 0;
    if (pos == std::string::npos || pos >= mantissaEnd) pos = 0;
    else count = 1, ++pos;
    // The scan stays inside the mantissa, so an exponent is never touched.
    for (; pos < mantissaEnd && count < n; ++pos) {
        // The point takes up no digit and is never overwritten: 1234.56 with n = 3 stops at the 3
        // and becomes 1230.00, later "1230.".
        if (s[pos] == '.') continue;
        if (++count < n) continue;
        for (size_t z = pos + 1; z < mantissaEnd; ++z)
            if (s[z] != '.') s[z] = '0';
        break;
    }
    // Only zeros behind a point may go; without this test " 1200" would shrink to " 12". The point
    // itself stops the search, so the last position is always found.
    if (exponent == std::string::npos && s.find('.') != std::string::npos) {
        const size_t last = s.find_last_not_of('0');
        s.erase(last + 1);
    }
    return s;
}

}  // namespace tix
