// src/recorder/plot/DataPoint.cpp
#include "recorder/plot/DataPoint.h"

#include <cinttypes>
#include <cstdio>

namespace arvo {

CDataPoint::~CDataPoint() = default;

void CDataPoint::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        Store(archive);
        return;
    }
    const auto loadedTime = archive.ReadValue<uint32_t>();
    CVariant loadedValue = CVariant::Load(archive);
    const auto loadedMark = archive.ReadValue<int32_t>();
    time = loadedTime;
    value = std::move(loadedValue);
    marked = loadedMark;
}

void CDataPoint::Store(CArchive& archive) const
{
    archive.WriteValue(time);
    value.Store(archive);
    archive.WriteValue(marked);
}

namespace {

template <typename... Arguments>
std::string Format(const char* format, Arguments... arguments)
{
    // "%f" of a large double runs to hundreds of digits: size the text first.
    const int length = std::snprintf(nullptr, 0, format, arguments...);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format, arguments...);
    return text;
}

}  // namespace

void CDataPoint::WriteCell(std::string& file, std::string_view text, CellSeparator separator)
{
    file.append(text);
    file.push_back(static_cast<char>(separator));
}

void CDataPoint::WriteTimeCell(std::string& file, std::string_view timeUnit, CellSeparator separator) const
{
    // Single precision on purpose: the tables other tools read were always written this way.
    const float divisor = timeUnit == "ms" ? 1000.0f : 1000000.0f;
    const float seconds = static_cast<float>(time) / divisor;
    WriteCell(file, Format("%.6e", static_cast<double>(seconds)), separator);
}

std::string CDataPoint::GetValueText(CellSeparator separator) const
{
    const int64_t integer = value.GetInteger();
    switch (value.GetType()) {
    case CVariant::Int16:
    case CVariant::Int32:
    case CVariant::Int8: return Format("%i", static_cast<int>(integer));
    case CVariant::UInt8:
    case CVariant::UInt16:
    case CVariant::UInt32: return Format("%u", static_cast<unsigned>(integer));
    case CVariant::Int64: return Format("%" PRId64, integer);
    case CVariant::UInt64: return Format("%" PRIu64, static_cast<uint64_t>(integer));
    case CVariant::Float:
    case CVariant::Double: return Format("%f", value.GetReal());
    case CVariant::Text: return separator == CellSeparator::Semicolon ? value.GetText() : std::string("NAN");
    default: return "NAN";
    }
}

void CDataPoint::WriteValueCell(std::string& file, CellSeparator separator) const
{
    WriteCell(file, GetValueText(separator), separator);
}

}  // namespace arvo
