// src/core/ParameterBase.cpp
#include "core/ParameterBase.h"

#include "core/ParameterValueText.h"
#include "platform/Archive.h"

#include <algorithm>
#include <cstring>

namespace arvo {

namespace {

// Two fixed-size chunks that may overlap cover any count from `chunk` to twice it; both are
// read before either is written, so the bytes may overlap as with memmove.
template <typename Chunk>
void MoveChunkPair(uint8_t* to, const uint8_t* from, uint32_t count)
{
    Chunk head;
    Chunk tail;
    std::memcpy(&head, from, sizeof(Chunk));
    std::memcpy(&tail, from + count - sizeof(Chunk), sizeof(Chunk));
    std::memcpy(to, &head, sizeof(Chunk));
    std::memcpy(to + count - sizeof(Chunk), &tail, sizeof(Chunk));
}

// The values of a command are mostly scalars of 1 to 8 bytes: those move without a library
// call. Safe for overlapping bytes.
void MoveValueBytes(void* destination, const void* source, uint32_t count)
{
    auto* to = static_cast<uint8_t*>(destination);
    const auto* from = static_cast<const uint8_t*>(source);
    if (count > 16) {
        std::memmove(to, from, count);
    } else if (count >= 8) {
        MoveChunkPair<uint64_t>(to, from, count);
    } else if (count >= 4) {
        MoveChunkPair<uint32_t>(to, from, count);
    } else if (count >= 2) {
        MoveChunkPair<uint16_t>(to, from, count);
    } else if (count == 1) {
        *to = *from;
    }
}

}  // namespace

CParameterBase::CParameterBase() = default;

CParameterBase::CParameterBase(const CParameterBase& other)
{
    CParameterBase::Assign(other);
}

CParameterBase& CParameterBase::operator=(const CParameterBase& other)
{
    Assign(other);
    return *this;
}

CParameterBase::CParameterBase(CParameterBase&& other) noexcept
    : m_name(std::move(other.m_name)),
      m_index(other.m_index),
      m_editable(other.m_editable),
      m_visible(other.m_visible),
      m_sensitive(other.m_sensitive),
      m_typeCode(other.m_typeCode),
      m_elementCount(other.m_elementCount),
      m_valueLength(other.m_valueLength),
      m_heapCapacity(other.m_heapCapacity),
      m_heap(std::move(other.m_heap))
{
    std::memcpy(m_inline, other.m_inline, kInlineBytes);
    other.m_valueLength = 0;
    other.m_heapCapacity = 0;
}

CParameterBase& CParameterBase::operator=(CParameterBase&& other) noexcept
{
    if (this != &other) {
        m_name = std::move(other.m_name);
        m_index = other.m_index;
        m_editable = other.m_editable;
        m_visible = other.m_visible;
        m_sensitive = other.m_sensitive;
        m_typeCode = other.m_typeCode;
        m_elementCount = other.m_elementCount;
        m_valueLength = other.m_valueLength;
        m_heapCapacity = other.m_heapCapacity;
        m_heap = std::move(other.m_heap);
        std::memcpy(m_inline, other.m_inline, kInlineBytes);
        other.m_valueLength = 0;
        other.m_heapCapacity = 0;
    }
    return *this;
}

CParameterBase::~CParameterBase() = default;

void CParameterBase::Reset()
{
    m_name.clear();
    m_index = 0;
    m_editable = true;
    m_visible = true;
    m_sensitive = false;
    m_typeCode = kTypeUnknown;
    m_elementCount = 1;
    ReleaseValue();
}

void CParameterBase::Assign(const CParameterBase& other)
{
    if (this == &other) {
        return;
    }
    // Field by field instead of Reset first: the name and a grown value buffer are reused.
    m_name = other.m_name;
    m_index = other.m_index;
    m_editable = other.m_editable;
    m_visible = other.m_visible;
    m_sensitive = other.m_sensitive;
    m_typeCode = other.m_typeCode;
    m_elementCount = other.m_elementCount;
    if (other.m_valueLength == 0) {
        ClearValue();
    } else {
        MoveValueBytes(ReserveValue(other.m_valueLength), other.Data(), other.m_valueLength);
    }
}

void CParameterBase::Define(int32_t index, std::string_view name, uint32_t typeCode, uint32_t elementCount,
                            bool visible, bool editable)
{
    m_index = index;
    m_name.assign(name);
    m_typeCode = typeCode;
    m_elementCount = elementCount;
    m_visible = visible;
    m_editable = editable;
    m_sensitive = false;  // a redefined index is a new parameter
    AllocateValue();
}

void CParameterBase::AllocateValue()
{
    // 64-bit product: a huge count must not wrap into a small buffer.
    const uint64_t length = uint64_t{TypeSize(m_typeCode)} * m_elementCount;
    ResizeValue(length > UINT32_MAX ? 0 : static_cast<uint32_t>(length));
}

void CParameterBase::ReleaseValue()
{
    m_heap.reset();
    m_heapCapacity = 0;
    m_valueLength = 0;
}

uint8_t* CParameterBase::ReserveValue(uint32_t length)
{
    if (length > kInlineBytes && length > m_heapCapacity) {
        m_heap = std::make_unique_for_overwrite<uint8_t[]>(length);
        m_heapCapacity = length;
    }
    m_valueLength = length;
    return Data();
}

void CParameterBase::ResizeValue(uint32_t length)
{
    if (length == 0) {
        ClearValue();
        return;
    }
    std::memset(ReserveValue(length), 0, length);
}

uint8_t* CParameterBase::MakeZeroedValueByRules(uint32_t length)
{
    if (!IsVariableLengthType(m_typeCode)) {
        return nullptr;
    }
    ResizeValue(length);
    return length == 0 ? nullptr : Data();
}

uint8_t* CParameterBase::MakeValueForOverwriteByRules(uint32_t length)
{
    if (!IsVariableLengthType(m_typeCode)) {
        return nullptr;
    }
    if (length == 0) {
        ClearValue();
        return nullptr;
    }
    return ReserveValue(length);
}

bool CParameterBase::SetValueByRules(const void* bytes, uint32_t length)
{
    // A frame's bytes, the usual variable-length value, into the room it has already (inline, or
    // the heap buffer grown for an earlier one), in a frame that saves no registers; the bytes
    // may be this parameter's own. Anything else takes the full rules.
    if (IsVariableLengthType(m_typeCode) && bytes != nullptr && length != 0) {
        if (length <= kInlineBytes) {
            m_valueLength = length;
            MoveValueBytes(m_inline, bytes, length);  // without a library call
            return true;
        }
        if (length <= m_heapCapacity) {
            m_valueLength = length;
            std::memmove(m_heap.get(), bytes, length);
            return true;
        }
    }
    return SetValueByFullRules(bytes, length);
}

bool CParameterBase::SetValueByFullRules(const void* bytes, uint32_t length)
{
    const bool noBytes = bytes == nullptr || length == 0;
    if (IsVariableLengthType(m_typeCode)) {
        if (noBytes) {
            ClearValue();
        } else {
            // The bytes may be this parameter's own (a value set to itself): MoveValueBytes allows it.
            MoveValueBytes(ReserveValue(length), bytes, length);
        }
        return true;
    }
    if (noBytes) {
        return false;
    }
    MoveValueBytes(Data(), bytes, std::min(length, m_valueLength));
    return length == m_valueLength;
}

bool CParameterBase::GetValueByRules(void* buffer, uint32_t size) const
{
    if (buffer == nullptr || size == 0) {
        return false;
    }
    auto* out = static_cast<uint8_t*>(buffer);
    if (size > m_valueLength) {
        std::memset(out + m_valueLength, 0, size - m_valueLength);
    }
    MoveValueBytes(out, Data(), std::min(size, m_valueLength));
    return m_valueLength >= size;
}

std::string CParameterBase::GetIndexText() const
{
    return std::to_string(m_index);
}

std::string CParameterBase::GetTypeText() const
{
    std::string text = GetTypeName(m_typeCode);
    const bool takesCount = !text.empty() && m_typeCode != kTypeUnknown && m_typeCode != kTypeVoid;
    if (takesCount && m_elementCount > 1) {
        text += '[';
        text += std::to_string(m_elementCount);
        text += ']';
    }
    return text;
}

std::string CParameterBase::GetValueText() const
{
    std::string text;
    AppendValueText(text);
    return text;
}

void CParameterBase::AppendValueText(std::string& text) const
{
    if (m_valueLength == 0) {
        return;
    }
    const size_t start = text.size();
    text.resize(start + size_t{kValueTextPerValueByte} * m_valueLength);
    char* const end = WriteValueText(text.data() + start);
    text.resize(static_cast<size_t>(end - text.data()));
}

char* CParameterBase::WriteValueText(char* out) const
{
    return WriteParameterValueText(out, *this);
}

bool CParameterBase::WriteXmlElement(CXXMLFile* document, CXXMLFile::CElement* parent, const char* elementName,
                                     bool writeEditable) const
{
    if (document == nullptr || parent == nullptr) {
        return false;
    }
    CXXMLFile::CElement* element = document->AddElement(parent);
    if (element == nullptr) {
        return false;
    }
    element->SetName(elementName);
    element->SetAttribute("Id", GetIndexText());
    element->SetAttribute("Name", m_name);
    element->SetAttribute("Type", GetTypeText());
    element->SetAttribute("Value", GetValueText());
    if (writeEditable && !m_editable) {
        element->SetAttribute("Editable", "False");
    }
    if (!m_visible) {
        element->SetAttribute("Visible", "False");
    }
    return true;
}

void CParameterBase::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive << m_name;
        archive << m_index << int32_t{m_editable} << int32_t{m_visible} << m_typeCode << m_elementCount;
        archive << m_valueLength;
        if (m_valueLength != 0) {
            archive.Write(Data(), m_valueLength);
        }
        return;
    }
    Reset();
    int32_t editable = 0;
    int32_t visible = 0;
    archive >> m_name;
    archive >> m_index >> editable >> visible >> m_typeCode >> m_elementCount;
    m_editable = editable != 0;
    m_visible = visible != 0;
    uint32_t length = 0;
    archive >> length;
    if (length > archive.GetRemaining()) {
        // Never allocate what the data cannot hold.
        throw CArchiveException(CArchiveException::Cause::EndOfFile, "parameter value longer than the archive");
    }
    ResizeValue(length);
    if (length != 0) {
        archive.Read(Data(), length);
    }
}

}  // namespace arvo
