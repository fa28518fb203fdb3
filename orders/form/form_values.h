// The value forms of the order form's small text files (instrument table, module file,
// settings): integers with a leading blank (a "-" when negative) and a trailing blank, decimals
// as the shortest text of the float with a point and a zero before it, no blanks.
#pragma once
#include <cstdint>
#include <string>

namespace tix {

// " 5 ", "-3 ".
std::string GanzFeld(int32_t v);
// "8", "0.25", "-0.5", "0".
std::string DezimalText(float v);
// The leading number of a text as a float; empty or non-numeric text gives 0.
float ZahlVorn(const std::string& text);
// The leading number rounded to a 16-bit integer (halves to even).
int16_t Ganz16(const std::string& text);
int32_t Ganz32(const std::string& text);

}  // namespace tix
