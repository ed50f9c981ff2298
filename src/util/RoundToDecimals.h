// src/util/RoundToDecimals.h
#pragma once

#include <cstdint>

namespace arvo {

// x rounded to the given number of decimal places, a half going up: floor(x / s + 0.5) · s with
// s = 1 divided by 10 that many times. So many places that s vanishes leave x as it is.
double RoundToDecimals(double x, uint16_t decimals);

}  // namespace arvo
