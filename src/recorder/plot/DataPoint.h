// src/recorder/plot/DataPoint.h
#pragma once

#include "platform/Archive.h"
#include "platform/Variant.h"

#include <cstdint>
#include <utility>

namespace arvo {

// One recorded sample: its value, its time in the channel's time unit, and whether the plot marks it
// with a circle. Curves, recorded channels and recorded-data files share it.
class CDataPoint {
public:
    CDataPoint() = default;
    CDataPoint(uint32_t time_, CVariant value_, int32_t marked_ = 0)
        : marked(marked_), value(std::move(value_)), time(time_)
    {
    }
    virtual ~CDataPoint();
    CDataPoint(const CDataPoint&) = default;
    CDataPoint& operator=(const CDataPoint&) = default;
    bool operator==(const CDataPoint& other) const
    {
        return marked == other.marked && value == other.value && time == other.time;
    }

    /// Stores or loads, by the archive's direction: time (32 bits), the variant, the mark (32 bits).
    virtual void Serialize(CArchive& archive);

    int32_t marked = 0;
    CVariant value;
    uint32_t time = 0;
};

}  // namespace arvo
