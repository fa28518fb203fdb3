// The optimisers' loops over a range of single-precision values: the value starts at von, the
// step is added in single precision after each pass, and the loop goes on while the value is not
// beyond bis (above it for a step above 0, below it otherwise).
#pragma once

namespace core {

// Whether such a loop ends: its step is not 0 (which never moves the value, and the loops
// disagree on which way it points), and it runs no pass at all, or its bounds and step are
// finite and the step is not lost anywhere in the range (1 + 1e-9 is 1 in single precision, and
// 16777216 + 1 is 16777216). A loop that cannot end is to be refused before it runs.
bool FloatSchleifeEndet(float von, float bis, float schritt);

}  // namespace core
