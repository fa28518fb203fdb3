// What every fuzz target shares: one private folder a process, into which each input goes as a
// file under the name its reader expects; notices and questions answered without a screen; the
// once-a-run list of named files cleared for each input, so every input meets the whole road.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vxfuzz {

// The folder (ends with "/"); made, and the program's folder and boxes set, on the first call.
const std::string& Ordner();
// Empties the folder and writes the input as <folder>/<name>; returns the path.
std::string AlsDatei(const std::string& name, const uint8_t* data, std::size_t size);
// Writes the bytes as the file pfad (inside the folder).
void Schreibe(const std::string& pfad, const uint8_t* data, std::size_t size);
// The input cut into pieces at each byte 0xFF (a stream that arrives in several reads).
std::vector<std::string_view> Stuecke(const uint8_t* data, std::size_t size);

}  // namespace vxfuzz
