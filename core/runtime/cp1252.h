// Windows-1252 <-> UTF-8. Every file of the system is written in Windows-1252; inside the
// program texts are UTF-8. A character without a Windows-1252 byte becomes "?".
#pragma once
#include <string>
#include <string_view>

namespace core {

std::string Cp1252ToUtf8(std::string_view bytes);
std::string Utf8ToCp1252(std::string_view utf8);

// Reads a file's text: UTF-8 when it begins with a UTF-8 byte-order mark (the mark dropped),
// Windows-1252 otherwise.
std::string DecodeFileText(std::string_view bytes);

// Upper and lower case of the letters Windows-1252 has (a-z, the accented Latin-1 letters,
// š œ ž ÿ), as the program's UCase and LCase do; every other character unchanged ("ß" too).
std::string Cp1252Upper(std::string_view utf8);
std::string Cp1252Lower(std::string_view utf8);

}  // namespace core
