// sim/AssignmentCheck.cpp
#include "sim/AssignmentCheck.h"

#include <algorithm>

namespace arvosim {

namespace {

constexpr int64_t kNoAssignment = 255;

}  // namespace

EAbortCode CheckAssignment(const CObjectDictionary& dictionary, std::span<const uint16_t> configurationObjects,
                           uint16_t index, uint8_t subIndex, int64_t value)
{
    if (subIndex == 0 || value == kNoAssignment ||
        std::find(configurationObjects.begin(), configurationObjects.end(), index) == configurationObjects.end())
        return EAbortCode::None;
    const int64_t count = dictionary.Get(index, 0);
    for (int64_t other = 1; other <= count && other <= 254; ++other) {
        if (other != subIndex && dictionary.Definition(index, static_cast<uint8_t>(other)) != nullptr &&
            dictionary.Get(index, static_cast<uint8_t>(other)) == value)
            return EAbortCode::ValueRange;
    }
    return EAbortCode::None;
}

}  // namespace arvosim
