// src/recorder/RecordedDataChannel.cpp
#include "recorder/RecordedDataChannel.h"

#include "platform/Archive.h"

#include <cstring>

namespace arvo {

namespace {

// The smallest sample record: time, a variant of one byte, mark.
constexpr size_t k_MinSampleRecordBytes = 4 + 2 + 1 + 4;

// The variant types a recorded-data file may hold, and no other.
bool IsRecordedVariantType(uint16_t type)
{
    // Load asks this before it lets CVariant read a value, so a type outside the list ends the
    // load instead of being interpreted.
    switch (type) {
    case CVariant::Int16:
    case CVariant::Int32:
    case CVariant::Float:
    case CVariant::Double:
    case CVariant::Currency:
    case CVariant::Date:
    case CVariant::Error:
    case CVariant::Bool:
    case CVariant::Int8:
    case CVariant::UInt8:
    case CVariant::UInt16:
    case CVariant::UInt32:
    case CVariant::Int64:
    case CVariant::UInt64: return true;
    default: return false;
    }
}

// Builds the value byte by byte, so the result does not depend on the host's byte order: 34 12
// with width 2 gives 0x1234. The width must not exceed 4, and width 0 reads nothing and gives 0.
uint32_t ReadLittleEndian(const uint8_t* bytes, uint32_t width)
{
    uint32_t value = 0;
    for (uint32_t i = 0; i < width; ++i) {
        value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    }
    return value;
}

double ConvertRaw(const uint8_t* bytes, int32_t typeCode)
{
    const uint32_t raw = ReadLittleEndian(bytes, RecordedValueWidth(typeCode));
    switch (typeCode) {
    // The narrowing cast restores the sign: raw 0xFFFF becomes -1, where an unsigned 16-bit code
    // would give 65535.
    case kRecordedInt16: return static_cast<int16_t>(raw);
    case kRecordedInt32: return static_cast<int32_t>(raw);
    case kRecordedFloat32: {
        float value = 0.0f;
        // Copies the bit pattern instead of converting the number: 0x3F800000 becomes 1.0.
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }
    default: return raw;  // the unsigned codes
    }
}

void ThrowDamaged()
{
    throw CArchiveException(CArchiveException::Cause::EndOfFile, "recorded data: count beyond the file");
}

}  // namespace

// This table governs both how many values a buffer yields and how far apart they lie. A new type
// code needs its width here and, unless it is unsigned, a case in ConvertRaw.
uint32_t RecordedValueWidth(int32_t typeCode)
{
    switch (typeCode) {
    case kRecordedUInt8:
    case kRecordedUInt8Alt: return 1;
    case kRecordedUInt16:
    case kRecordedInt16:
    case kRecordedUInt16Alt: return 2;
    case kRecordedUInt32:
    case kRecordedInt32:
    case kRecordedFloat32:
    case kRecordedUInt32Alt: return 4;
    default: return 0;
    }
}

CRecordedDataChannel::~CRecordedDataChannel() = default;

void CRecordedDataChannel::Init(const std::string& name, int32_t typeCode, const std::string& timeUnit, uint8_t axis,
                                int32_t visible, int32_t displayMode)
{
    // Samples go first because they were converted under the former type code. The time step stays
    // until AppendSamples, SetTimeStep or Load sets it.
    m_samples.clear();
    m_name = name;
    m_typeCode = typeCode;
    m_timeUnit = timeUnit;
    m_axis = axis;
    m_visible = visible;
    m_displayMode = displayMode;
}

size_t CRecordedDataChannel::GetValueCount(size_t byteCount, int32_t typeCode)
{
    const uint32_t width = RecordedValueWidth(typeCode);
    // Testing for width 0 avoids a division by zero. The integer division drops an incomplete
    // value at the end: 7 bytes of a 16-bit type give 3 values.
    return width == 0 ? 0 : byteCount / width;
}

// A null pointer is accepted for callers that only ask whether there is a sample.
bool CRecordedDataChannel::GetLastTime(uint32_t* time) const
{
    if (m_samples.empty()) {
        return false;
    }
    if (time != nullptr) {
        *time = m_samples.back().time;
    }
    return true;
}

// Continues the time axis across calls: with step 100, three values in an empty channel get times
// 0, 100 and 200, and the next call starts at 300. Times are unsigned 32-bit and wrap around on
// overflow.
void CRecordedDataChannel::AppendSamples(const void* raw, size_t byteCount, int32_t timeStep, double scale)
{
    m_timeStep = timeStep;
    // A null buffer or a type without a width gives count 0, so the loop never touches the bytes.
    const size_t count = raw != nullptr ? GetValueCount(byteCount, m_typeCode) : 0;
    const uint32_t width = RecordedValueWidth(m_typeCode);
    const auto step = static_cast<uint32_t>(timeStep);
    uint32_t time = 0;
    if (GetLastTime(&time)) {
        time += step;
    }
    const auto* bytes = static_cast<const uint8_t*>(raw);
    for (size_t i = 0; i < count; ++i, time += step) {
        m_samples.emplace_back(time, CVariant::FromDouble(scale * ConvertRaw(bytes + i * width, m_typeCode)), 0);
    }
}

// Field order and widths form the record layout that Load reads back, so a change here needs the
// same change there and in the minimum record sizes.
void CRecordedDataChannel::Store(CArchive& archive) const
{
    archive.WriteString(m_name);
    archive.WriteValue(m_typeCode);
    archive.WriteString(m_timeUnit);
    archive.WriteValue(m_axis);
    archive.WriteValue(m_visible);
    archive.WriteValue(m_displayMode);
    archive.WriteValue(m_timeStep);
    archive.WriteValue(static_cast<int32_t>(m_samples.size()));
    for (const CDataPoint& sample : m_samples) {
        sample.Store(archive);
    }
}

// Overwrites the fields as it reads, so an exception leaves this channel partly filled.
// CRecordedData::Load therefore reads into new channels and drops them on failure.
void CRecordedDataChannel::Load(CArchive& archive)
{
    m_name = archive.ReadString();
    m_typeCode = archive.ReadValue<int32_t>();
    m_timeUnit = archive.ReadString();
    m_axis = archive.ReadValue<uint8_t>();
    m_visible = archive.ReadValue<int32_t>();
    m_displayMode = archive.ReadValue<int32_t>();
    m_timeStep = archive.ReadValue<int32_t>();
    const auto count = archive.ReadValue<int32_t>();
    // A negative or oversized count cannot be met by the bytes left: refuse before allocating.
    if (count < 0 || static_cast<size_t>(count) > archive.GetRemaining() / k_MinSampleRecordBytes) {
        ThrowDamaged();
    }
    m_samples.clear();
    // The check above limits this allocation: at 11 bytes per smallest sample, 100 remaining bytes
    // allow at most 9 samples.
    m_samples.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        CDataPoint& sample = m_samples.emplace_back();
        sample.time = archive.ReadValue<uint32_t>();
        const auto type = archive.ReadValue<uint16_t>();
        // The type has to be checked before the value is read, since it tells LoadValue what to
        // read.
        if (!IsRecordedVariantType(type)) {
            throw CArchiveException(CArchiveException::Cause::BadSchema, "recorded data: unknown value type");
        }
        sample.value = CVariant::LoadValue(archive, type);
        sample.marked = archive.ReadValue<int32_t>();
    }
}

// Called on the longest channel, whose time unit therefore applies to the whole time column.
void CRecordedDataChannel::WriteTimeCell(std::string& file, size_t line, CellSeparator separator) const
{
    if (line < m_samples.size()) {
        m_samples[line].WriteTimeCell(file, m_timeUnit, separator);
    } else {
        CDataPoint::WriteCell(file, {}, separator);
    }
}

void CRecordedDataChannel::WriteValueCell(std::string& file, size_t line, CellSeparator separator) const
{
    if (line < m_samples.size()) {
        m_samples[line].WriteValueCell(file, separator);
    } else {
        // The empty cell still writes its separator, so the columns of the channels after this one
        // stay aligned.
        CDataPoint::WriteCell(file, {}, separator);
    }
}

}  // namespace arvo
