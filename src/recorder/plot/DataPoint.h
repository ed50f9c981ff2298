// src/recorder/plot/DataPoint.h
#pragma once

#include "platform/Archive.h"
#include "platform/Variant.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace arvo {

// The byte that ends every cell of a text table: tab for ".txt", semicolon for ".csv".
enum class CellSeparator : char {
    Tab = '\t',
    Semicolon = ';',
};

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
    /// The storing half of Serialize.
    void Store(CArchive& archive) const;

    /// Appends the text and then the separator; no quoting, no line end.
    static void WriteCell(std::string& file, std::string_view text, CellSeparator separator);
    /// Appends the time in seconds ("%.6e"): the time is in milliseconds when the unit is exactly
    /// "ms", in microseconds otherwise.
    void WriteTimeCell(std::string& file, std::string_view timeUnit, CellSeparator separator) const;
    /// Appends the value in its text form by variant type ("NAN" for a type without one).
    void WriteValueCell(std::string& file, CellSeparator separator) const;
    /// The text a value cell holds, without the separator.
    std::string GetValueText(CellSeparator separator) const;

    int32_t marked = 0;
    CVariant value;
    uint32_t time = 0;
};

}  // namespace arvo
