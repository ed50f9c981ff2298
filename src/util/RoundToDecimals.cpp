#include "util/RoundToDecimals.h"

#include <cmath>

namespace arvo {

double RoundToDecimals(double x, uint16_t decimals)
{
    double step = 1.0;
    for (uint16_t i = 0; i < decimals; ++i) {
        step /= 10.0;
    }
    const double scaled = x / step;
    // So many places that the step vanishes (or the scaled value overflows): nothing to round.
    if (step == 0.0 || !std::isfinite(scaled))
        return x;
    return std::floor(scaled + 0.5) * step;
}

}  // namespace arvo
