// grafik.txt: the drawing-object table as text, one object a line, 19 fields separated by ";"
// (key, type, both anchors, text, alarm bits, interval, minutes, tick factor, pen, colour, log
// flag, fill, both tick times, folder, second colour); texts between double quotes.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace core {
class Lesebericht;
}

namespace tix {

struct GrafikSatz;

std::string ge_txt_zeile(const GrafikSatz& g);
// The object of a line; nullopt when a number in it is none its field can hold (counted in the
// reader's account when one is given).
std::optional<GrafikSatz> ge_txt_lesen(const std::string& zeile, core::Lesebericht* bericht = nullptr);
// Writes objects 1..GeAnzahl; false (with the notice) for an empty name.
bool GE_TxtExport(const std::string& datei);
// Appends the objects of the file and reports how many were taken (a line with a number no field
// can hold, or with control characters, is not); -1 when the file does not exist.
int32_t GE_TxtImport(const std::string& datei);

}  // namespace tix
