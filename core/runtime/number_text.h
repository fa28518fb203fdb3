// Numbers to texts and texts to numbers by the program's one rule. Every number text of the
// system (log lines, file names, settings files, prices) is built from these; never from
// printf, iostreams or QString::number, whose rules differ.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// The plain text of a number: "." as decimal point whatever the locale, one blank before a
// value of 0 or more and "-" before a negative one, no "0" before the point (" .5", "-.25"),
// trailing zeros and a bare point dropped, 7 significant digits for a float and 15 for a
// double, exponent form ("1E-05", "1.234568E+07") for exponents below -4 or not below the
// digit count. Zero of either sign gives " 0"; infinities give " INF" / "-INF", NaN " NAN".
std::string Str(int16_t v);
std::string Str(int32_t v);
std::string Str(int64_t v);
std::string Str(float v);
std::string Str(double v);

// The plain text without its leading blank (negative values keep their "-").
std::string StrTrim(int32_t v);
std::string StrTrim(float v);
std::string StrTrim(double v);

// The number at the start of a text: optional blanks (also TAB and LF), an optional sign,
// digits, "." as the decimal point, an optional exponent ("E" or "D" in either case, with
// optional sign and digits); reading stops at the first character that cannot continue the
// number. No number gives 0; a number beyond the double range raises error 6 (overflow), one
// too small for it gives 0.
double Val(std::string_view text);
// How many characters of text Val's number takes (leading blanks and sign included); 0 when the
// text does not begin with a number.
std::size_t ValLaenge(std::string_view text);
// The reading of a whole field: blanks, TABs and LFs anywhere are skipped, then
// Val; a leading "&H" or "&O" reads a hexadecimal or octal whole number instead.
double ValFeld(std::string_view text);

// Int(x): the largest integer not above x (Int(-1.2) = -2), as a double.
double Int(double x);

// Nearest integer with halves to the even neighbour, as the program rounds. CInt and
// CLng raise error 6 (overflow) outside their range.
double RoundHalfEven(double x);
int16_t CInt(double x);
int32_t CLng(double x);

// A double narrowed to a float, as storing into a 32-bit variable does; raises error 6 when the
// value is finite but beyond the float range.
float CSng(double x);

// The base-10 logarithm log-scale charts draw in: ln(x) divided by ln(10) held as a float, as a
// float; 0 for x of 0 and below.
float log_skala(float x);

}  // namespace core
