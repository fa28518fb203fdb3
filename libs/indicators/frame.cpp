#include "libs/indicators/qvx6_32.h"

namespace ind_frame {
constexpr int kPufferGroesse = 3001;
// Zero-initialised at load, kept for the life of the process.
int32_t Pufferfeld[kPufferGroesse];
}  // namespace ind_frame

void qvx6_32version(float* version)
{
    if (version) *version = 5.73f;
}

void getbuffer(int32_t* value, int16_t index)
{
    if (!value) return;
    *value = (index >= 0 && index < ind_frame::kPufferGroesse) ? ind_frame::Pufferfeld[index] : 0;
}

void putbuffer(int32_t* value, int16_t index)
{
    if (!value || index < 0 || index >= ind_frame::kPufferGroesse) return;
    ind_frame::Pufferfeld[index] = *value;
}
