// src/util/DataConversionHelper.cpp
#include "util/DataConversionHelper.h"

#include "util/LocalTime.h"
#include "util/QorDataConversion.h"

namespace arvo {

namespace {

// A field of "DD.MM.YYYY HH.MM" with the values it may take.
struct DateTimeField {
    std::size_t start;
    std::size_t length;
    int minimum;
    int maximum;
    int LocalDateTime::*target;
};

constexpr DateTimeField kFields[] = {
    {0, 2, 1, 31, &LocalDateTime::day},       {3, 2, 1, 12, &LocalDateTime::month},
    {6, 4, 1900, 9999, &LocalDateTime::year}, {11, 2, 0, 23, &LocalDateTime::hour},
    {14, 2, 0, 59, &LocalDateTime::minute},
};
constexpr std::size_t kDateTimeLength = 16;

}  // namespace

bool CDataConversionHelper::HexStringToUInt16(const std::string& text, uint16_t* value)
{
    // The number rules are those of the strict converter, without its messages.
    return CQorDataConversion().HexStringToUInt16(text, value, false);
}

bool CDataConversionHelper::DecStringToInt32(const std::string& text, int32_t* value)
{
    return CQorDataConversion().DecStringToInt32(text, value);
}

bool CDataConversionHelper::DateTimeStringToTime(const std::string& text, int64_t* time)
{
    if (time == nullptr || text.size() < kDateTimeLength) {
        return false;
    }
    LocalDateTime fields;
    for (const DateTimeField& field : kFields) {
        int32_t number = 0;
        if (!DecStringToInt32(text.substr(field.start, field.length), &number) || number < field.minimum ||
            number > field.maximum) {
            return false;
        }
        fields.*field.target = number;
    }
    return MakeLocalTime(fields, time);
}

}  // namespace arvo
