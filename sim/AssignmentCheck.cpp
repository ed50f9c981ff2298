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
    // Every sub-entry the object has counts, whether or not it names its count at sub-index 0.
    for (int other = 1; other <= 254; ++other) {
        const auto sub = static_cast<uint8_t>(other);
        if (sub != subIndex && dictionary.Definition(index, sub) != nullptr && dictionary.Get(index, sub) == value)
            return EAbortCode::ValueRange;
    }
    return EAbortCode::None;
}

}  // namespace arvosim
