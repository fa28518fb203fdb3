// The spoken text of a security: its speech command (a template of keywords) filled from the
// live quote row and handed to the speech output, the last price shortened to what changed.
#pragma once
#include <cstdint>
#include <string>

namespace tix {

// Builds the text of security s and speaks it; modus is not used.
void sprachtext(int16_t s, int16_t modus);
// The text alone (without speaking or noting the price), for s and its template.
std::string SprachtextBilden(int16_t s);

}  // namespace tix
