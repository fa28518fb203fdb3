// The program's number and price texts: counts, prices with fixed or variable decimals, US
// prices in 32nds and fixed-width columns. All build on core::Str (the plain text of a number)
// and give the same text for the same value in every window, file and printout.
#pragma once
#include <cstdint>
#include <string>

namespace tix {

// Plain texts without the leading blank (negative values keep their "-").
std::string IStr(int16_t v);
std::string LStr(int32_t v);
std::string SStr(float v);
std::string zahl_text(float v);
// As SStr with a "0" before a leading point: 0.5 gives "0.5", -0.5 gives "-0.5".
std::string SStr0(float v);
// A single in the general number format of the user's locale (the system's, whatever locale
// the program sets for its own texts): SStr0 with that locale's decimal separator ("100,5" and
// "-0,5" under a German locale).
std::string LandesZahl(float v);
// The same for a double, in the double's general number format.
std::string LandesZahlDoppelt(double v);
// The single rounded to the nearest long (halves to even); "0" outside the long range.
std::string GanzText(float v);
// The last two characters of "00" + IStr(v): 5 gives "05", 123 gives "23", -5 gives "-5".
std::string Zwei(int16_t v);
// The plain text (leading blank kept) padded with blanks and cut to exactly 7 characters.
std::string Pad7(int32_t v);

// Exactly 2, 3 or 4 decimals, cut rather than rounded after a bias of 0.3 of the last unit;
// "-" stands before every negative value, also one that cuts to zero ("-0.00"). A value too
// large for 64-bit integers raises error 6.
std::string Zahl2(float x);
std::string Zahl3(float x);
std::string Zahl4(float x);

// Variable decimals (trailing zeros dropped, no "0" before the point), padded to columns:
// ...L<w> right-aligned and cut to w characters, ...R<w> left-aligned and never cut.
std::string Runde4Text(float x);
std::string Runde4L8(float x);
std::string Zahl2L8(float x);
std::string Zahl2L9(float x);
std::string Zahl2R7(float x);
std::string Zahl2R8(float x);
std::string Zahl3R8(float x);
// As Zahl3R8 with "+" before a value of 0 or more.
std::string Diff3R8(float x);
// 4 decimals below 1000, 3 from 1000 up, rounded half up.
std::string KursR8(double x);
std::string KursR8S(float x);
std::string Zahl3R9(double x);
std::string Zahl3R9S(float x);
std::string Zahl4R9(double x);
std::string Zahl4R9S(float x);

// US prices: integer part (the floor), "^" and the nearest number of 32nds ("99^16" for
// 99.5); a fraction that rounds to 32/32 carries into the integer part ("100^0" for 99.99).
std::string Preis32(float x);
// The price procedures switch to Preis32 when us32 is not 0.
std::string Preis2(float x, int16_t us32);
std::string Preis2R8(float x, int16_t us32);
std::string PreisR8(float x, int16_t us32);
// Short price: 3 decimals rounded half up, a single decimal shown as two ("1.5" gives "1.50").
std::string Preis3(float x, int16_t us32);

// Right-aligns in w characters (a longer text is cut to its first w characters).
std::string pad_links(const std::string& text, int16_t w);
// Left-aligns in w characters (a longer text is returned whole).
std::string pad_rechts(const std::string& text, int16_t w);

// x - Int(x): 0 up to below 1 (-1.25 gives 0.75).
double Nachkomma(double x);
// -1 when the value lies within 1 % of the reference (the band of a negative reference for
// values of 0 or below), else 0.
int16_t Nahe(float wert, float referenz);
// |a / b - 1|; 1 when b is 0.
float RelAbweichung(float a, float b);
// The plain text of x (leading blank kept) with the digits behind the first n significant
// ones set to 0 (cut, not rounded) and trailing decimal zeros dropped ("98760." for 98765.43
// and n = 4); a text in exponent form keeps its zeros and its exponent.
std::string Signifikant(float x, int16_t n);

}  // namespace tix
