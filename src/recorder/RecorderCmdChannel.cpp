// src/recorder/RecorderCmdChannel.cpp
#include "recorder/RecorderCmdChannel.h"

#include <cstdio>

namespace arvo {

namespace {

// Holds one channel's object and answers how its samples lie in the recorder buffer. Everything
// about a type comes from one table, searched by FindLayout: the words per sample, the way to read
// them and the object's size. The channel stores just the type code and looks the rest up on each
// call, so a change through SetObject takes effect at once.
constexpr uint32_t k_HighestTypeCode = 100;

// The words field counts 16-bit buffer words, while sizeInBytes is the size of the object itself.
// They differ for 8-bit types, which fill a whole word: 1 word, 1 byte.
struct TypeLayout {
    uint32_t dataType;
    uint32_t words;
    int32_t valueKind;
    uint8_t sizeInBytes;
};

// The 64-bit types have a word count but no value kind, so their length is known although their
// samples cannot be read as values.
constexpr TypeLayout k_TypeLayouts[] = {
    {kObjInt8, 1, kRecorderValueSigned16, 1},       {kObjInt16, 1, kRecorderValueSigned16, 2},
    {kObjUInt8, 1, kRecorderValueUnsigned16, 1},    {kObjUInt16, 1, kRecorderValueUnsigned16, 2},
    {kObjInt32, 2, kRecorderValueSigned32, 4},      {kObjUInt32, 2, kRecorderValueUnsigned32, 4},
    {kObjFloat, 2, kRecorderValueFloat32, 4},       {kObjInt64, 4, kRecorderValueNone, 8},
    {kObjUInt64, 4, kRecorderValueNone, 8},         {kObjUnknown, 0, kRecorderValueNone, 0},
    {kObjBoolean, 0, kRecorderValueNone, 0},        {kObjString, 0, kRecorderValueNone, 0},
    {kObjStruct, 0, kRecorderValueNone, 0},         {kObjDomain, 0, kRecorderValueNone, 0},
};

const TypeLayout* FindLayout(uint32_t dataType)
{
    for (const TypeLayout& layout : k_TypeLayouts) {
        if (layout.dataType == dataType) {
            return &layout;
        }
    }
    return nullptr;
}

}  // namespace

// Gives 0 both for a type listed without words and for a code that is not in the table.
uint32_t RecorderWordsOfType(uint32_t dataType)
{
    const TypeLayout* layout = FindLayout(dataType);
    return layout != nullptr ? layout->words : 0;
}

// A code missing from the table is read as unsigned 16-bit, unlike the listed types without a
// reading, which give kRecorderValueNone.
int32_t RecorderValueKindOfType(uint32_t dataType)
{
    const TypeLayout* layout = FindLayout(dataType);
    return layout != nullptr ? layout->valueKind : kRecorderValueUnsigned16;
}

// Not the reverse of RecorderSizeOfType: an unsigned 16-bit type has size 2, and size 2 gives the
// signed type.
uint32_t RecorderTypeOfSize(uint32_t sizeInBytes)
{
    switch (sizeInBytes) {
    case 1: return kObjInt8;
    case 2: return kObjInt16;
    case 4: return kObjInt32;
    case 8: return kObjInt64;
    default: return kObjUnknown;
    }
}

uint8_t RecorderSizeOfType(uint32_t dataType)
{
    const TypeLayout* layout = FindLayout(dataType);
    return layout != nullptr ? layout->sizeInBytes : 0;
}

CRecorderCmdChannel::CRecorderCmdChannel() : m_object(std::make_unique<CObjectEntry>()) {}

CRecorderCmdChannel::~CRecorderCmdChannel() = default;

// A code above 100 bypasses SetDataType and still returns true, so success does not mean the type
// was accepted. The parameter name is not written here; Reset replaces it.
bool CRecorderCmdChannel::SetObject(uint16_t index, uint8_t subIndex, uint32_t dataType)
{
    if (!m_object) {
        return false;
    }
    m_object->m_index = index;
    m_object->m_subIndex = subIndex;
    if (dataType > k_HighestTypeCode) {
        m_object->m_dataType = kObjUnknown;
    } else {
        m_object->SetDataType(dataType);
    }
    return true;
}

// Each output may be null when the caller does not need it; on false none is written.
bool CRecorderCmdChannel::GetObject(uint16_t* index, uint8_t* subIndex, uint32_t* dataType) const
{
    if (!m_object) {
        return false;
    }
    if (index != nullptr) {
        *index = m_object->m_index;
    }
    if (subIndex != nullptr) {
        *subIndex = m_object->m_subIndex;
    }
    if (dataType != nullptr) {
        *dataType = m_object->m_dataType;
    }
    return true;
}

// An index of 0 also stands for "no object", which the configuration relies on when it compares
// channels.
uint16_t CRecorderCmdChannel::GetObjectIndex() const
{
    return m_object ? m_object->m_index : 0;
}

uint8_t CRecorderCmdChannel::GetObjectSubIndex() const
{
    return m_object ? m_object->m_subIndex : 0;
}

uint32_t CRecorderCmdChannel::GetDataType() const
{
    return m_object ? m_object->m_dataType : kObjUnknown;
}

uint32_t CRecorderCmdChannel::GetWords() const
{
    return m_object ? RecorderWordsOfType(m_object->m_dataType) : 0;
}

int32_t CRecorderCmdChannel::GetValueKind() const
{
    return m_object ? RecorderValueKindOfType(m_object->m_dataType) : kRecorderValueNone;
}

std::string CRecorderCmdChannel::GetName() const
{
    if (!m_object) {
        return {};
    }
    // A stored name wins, so a channel fresh from Reset shows "Variable n" and not its object.
    if (!m_object->m_parameterName.empty()) {
        return m_object->m_parameterName;
    }
    char text[16] = {};
    // Index 0x2012 and sub-index 0 give "0x2012-00"; with 16-bit and 8-bit inputs the text is 9
    // characters long, so it fits the buffer.
    std::snprintf(text, sizeof text, "0x%.4X-%.2X", static_cast<unsigned>(m_object->m_index),
                  static_cast<unsigned>(m_object->m_subIndex));
    return text;
}

std::string CRecorderCmdChannel::GetDataTypeText() const
{
    return m_object ? m_object->GetDataTypeLongText() : std::string();
}

void CRecorderCmdChannel::Reset(int position)
{
    if (m_object) {
        m_object->Reset();
        // Written after the entry's own Reset so that it cannot be overwritten by it. Position 0
        // becomes "Variable 1".
        m_object->m_parameterName = "Variable " + std::to_string(position + 1);
    }
    m_active = 0;
    m_scaleSide = 0;
}

}  // namespace arvo
