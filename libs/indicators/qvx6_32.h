// The exports of the indicator library, C linkage. Series are float* to element 0 with data
// from element 1; counts, periods, modes and flags are 16-bit (the _l routines 32-bit);
// results go through pointers.
#pragma once
#include <cstdint>

#define QVX6_EXPORT extern "C" __attribute__((visibility("default")))

#include "libs/indicators/frame.h"
#include "libs/indicators/formula_ops.h"
#include "libs/indicators/copies.h"
#include "libs/indicators/files.h"
#include "libs/indicators/averages.h"
#include "libs/indicators/oscillators.h"
#include "libs/indicators/stochastic.h"
#include "libs/indicators/trend.h"
#include "libs/indicators/parabolic.h"
#include "libs/indicators/statistics.h"
#include "libs/indicators/drawing.h"
