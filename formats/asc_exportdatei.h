// The ASCII quote file (`AscExportdatei`): the text form in which bars leave the main program and
// come back, and which the tester loads. Its header texts, field letters, tags, separators and
// date, time and number forms live here once for every writer and reader. The files are
// Windows-1252 with CR LF; the texts here are UTF-8.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace formats {

// First line of a program header; the field letters follow it.
inline constexpr std::string_view kAscKopf = "QV-ZENT-EXPORTDATEI ";
// What the main program's reader checks at the start of line 1, and at the start of a later
// block's header.
inline constexpr std::string_view kAscKennung = "QV-ZENT-EXPORT";
inline constexpr std::string_view kAscBlockKennung = "QV-ZENT";
// The reader takes the letters from character 21 of a header line on.
inline constexpr std::size_t kAscBuchstabenAb = 20;
inline constexpr std::string_view kAscTaeglich = "MIN=DAILY";

// The writers' letters in their table order; "*" or no letters select all of them.
inline constexpr std::string_view kAscAlleBuchstaben = "SDTCVMHLBA12345mhl";
// The reader's letter table: a letter's number is its place here (S 1 .. 5 15).
inline constexpr std::string_view kAscImportBuchstaben = "SDTCVMHLBA12345";
// The fixed letters and comment of the blocks built from ticks.
inline constexpr std::string_view kAscTickBuchstaben = "SDTCHLVM";
inline constexpr std::string_view kAscTickKommentar = "'erzeugt aus Tickdaten";

// Header kinds (ExportHeaderart).
namespace ascheader {
inline constexpr int16_t Programm = 0;
inline constexpr int16_t Tags = 1;
inline constexpr int16_t Keiner = 2;
}  // namespace ascheader

// The tag of a field letter for the tag line; empty for letters without one (M, m, h, l, others).
std::string AscTag(char buchstabe);

// The separator of ExportTrennzeichen: 1 ",", 2 " ", 3 the character with code 8, else ";".
std::string AscTrennzeichen(int16_t art);

// The date of the six digits TTMMJJ in ExportDatumsformat 0..4 (other values as 0).
std::string AscDatum(const std::string& ttmmjj, int16_t format);
// The time of the six digits HHMMSS in ExportZeitformat 0..3 (other values as 0).
std::string AscZeit(const std::string& hhmmss, int16_t format);

// A value field: the plain number text of the float without its sign blank.
std::string AscZahl(float wert);
// A bar length as a number is printed into the file: sign blank, digits, one blank (" 5 ").
std::string AscMinuten(float minuten);

}  // namespace formats
