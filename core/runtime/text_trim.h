// Blank trimming as RTrim and Trim do it: only the blank character counts.
#pragma once
#include <string>
#include <string_view>

namespace core {

std::string RTrim(std::string_view text);
std::string Trim(std::string_view text);

}  // namespace core
