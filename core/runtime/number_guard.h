// The one check of every number a user types or a file gives: it must read as a finite number
// inside the range of the field it goes to; otherwise it is refused with the German reason, and
// the caller keeps the old value (a window) or skips the record or line (a file).
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace core {

struct Zahlbereich {
    double min = 0;
    double max = 0;
    // A whole-number field: the value is rounded (halves to even) before the range test.
    bool ganz = false;
};

namespace zahlbereich {
// Prices, quantities, point values, fees and price factors: the valuation limit the depot's load
// has always applied. Products of three such values stay far inside single precision.
inline constexpr Zahlbereich Kurs{-1e9, 1e9};
inline constexpr Zahlbereich Single{-3.4028234663852886e38, 3.4028234663852886e38};
inline constexpr Zahlbereich Int16{-32768, 32767, true};
inline constexpr Zahlbereich Int32{-2147483648.0, 2147483647.0, true};
// A count or length held in 32 bits: none below 0.
inline constexpr Zahlbereich Anzahl32{0, 2147483647.0, true};
// Date values the program can show: 1 January 100 to 31 December 9999.
inline constexpr Zahlbereich Datum{-657434, 2958465};
// Any finite double: what a number of a file is when its reader gives no field's range.
inline constexpr Zahlbereich Double{-1.7976931348623157e308, 1.7976931348623157e308};
}  // namespace zahlbereich

struct Zahlpruefung {
    std::optional<double> wert;  // rounded for a whole-number range
    std::string grund;           // why not, e.g. "ist keine Zahl"; empty when taken
    explicit operator bool() const { return wert.has_value(); }
};

// A number as text, read as Val reads it (the number at the start; "12,5" gives 12, "12 Stück"
// 12). A blank text reads as 0; a text that does not begin with a number is refused, and so is
// one holding a control character (a line end counts as a blank), which no field's format puts
// after a number.
Zahlpruefung PruefeZahltext(std::string_view text, const Zahlbereich& bereich);
// A number of one of the program's own files: as PruefeZahltext, but a comma right after the
// number ("1,5") is refused, and so is an empty field. Those files hold numbers with a decimal
// point, every one written out, so a decimal comma or an emptied field is damage to be named.
Zahlpruefung PruefeDateizahl(std::string_view text, const Zahlbereich& bereich);
// PruefeDateizahl's reason for an empty field.
inline constexpr const char* kLeeresFeld = "fehlt (das Feld ist leer)";
// Whether Val finds a number at the start of text (an optional sign, then a digit, or a point
// and a digit), for formats in which a field without one reads as 0.
bool BeginntMitZahl(std::string_view text);
// A control character of a text file's text (TAB is none; CR and LF are, inside a line).
bool IstSteuerzeichen(char c);
// A number already read (from a record): NaN, infinities and values outside the range are refused.
Zahlpruefung PruefeZahl(double wert, const Zahlbereich& bereich);

// "<wo> <text> <grund>", the text cut to 24 characters and "..." so that a notice stays readable.
std::string Zahlhinweis(std::string_view wo, std::string_view text, const std::string& grund);

}  // namespace core
