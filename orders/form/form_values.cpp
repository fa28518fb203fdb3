/*
 * Turns numbers into field texts for the order form and reads them back by their leading number.
 */
#include "orders/form/form_values.h"

#include "core/runtime/number_text.h"

namespace tix {

std::string GanzFeld(int32_t v) { return core::Str(v) + " "; }

std::string DezimalText(float v)
{
    std::string s = core::StrTrim(v);
    // ".25" becomes "0.25"; with a sign the zero goes in behind it.
    if (s.rfind(".", 0) == 0) s.insert(0, "0");
    else if (s.rfind("-.", 0) == 0) s.insert(1, "0");
    return s;
}

float ZahlVorn(const std::string& text) { return core::CSng(core::Val(text)); }
int16_t Ganz16(const std::string& text) { return core::CInt(core::Val(text)); }
int32_t Ganz32(const std::string& text) { return core::CLng(core::Val(text)); }

}  // namespace tix
