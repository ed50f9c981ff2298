#include "util/RoundToDecimals.h"

#include <cmath>

namespace arvo {

double RoundToDecimals(double x, uint16_t decimals)
{
    double step = 1.0;
    for (uint16_t i = 0; i < decimals; ++i) {
        step /= 10.0;
    }
    return std::floor(x / step + 0.5) * step;
}

}  // namespace arvo
