/*
 * Cuts spaces off the right end or both ends and returns an owning copy; tabs and line ends stay.
 */
#include "core/runtime/text_trim.h"

namespace core {

std::string RTrim(std::string_view text)
{
    const auto e = text.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string{} : std::string(text.substr(0, e + 1));
}

std::string Trim(std::string_view text)
{
    const auto a = text.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    // For "  ab " a is 2 and the last index 3, so 3 - 2 + 1 = 2 characters remain.
    return std::string(text.substr(a, text.find_last_not_of(' ') - a + 1));
}

}  // namespace core
