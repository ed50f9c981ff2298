// src/core/ParameterBase.h
#pragma once

// One argument or return value of a command: its description (index, name, type, element
// count, flags) and its current value as raw bytes in the machine's byte order.

#include "core/ParameterTypes.h"
#include "util/XXMLFile.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace arvo {

class CArchive;

class CParameterBase {
public:
    CParameterBase();
    CParameterBase(const CParameterBase& other);
    CParameterBase& operator=(const CParameterBase& other);
    CParameterBase(CParameterBase&& other) noexcept;
    CParameterBase& operator=(CParameterBase&& other) noexcept;
    virtual ~CParameterBase();

    /// Loads or stores the parameter in the archive's direction; loading raises the archive's
    /// exception on short data. The sensitive flag is not part of the record.
    virtual void Serialize(CArchive& archive);
    /// Deep copy of every field and of the value; nothing happens for the object itself.
    virtual void Assign(const CParameterBase& other);
    /// Back to the defaults: empty name, index 0, editable, visible, type 0, one element, no value.
    virtual void Reset();

    /// Replaces all fields and the value by zeros of the new size (no value for types 0, 9, 10).
    void Define(int32_t index, std::string_view name, uint32_t typeCode, uint32_t elementCount, bool visible,
                bool editable);

    /// Text and Void: the value becomes exactly the given bytes (none for length 0), true.
    /// Fixed sizes: min(length, size) bytes go to the front of the buffer, which never changes
    /// size; true only when length equals the value length; false and unchanged for length 0.
    /// Always inline for the common call, one scalar of exactly the value's length (mostly a
    /// width known where it is called); the rest goes through the full rules.
    [[gnu::always_inline]] bool SetValue(const void* bytes, uint32_t length)
    {
        if (bytes != nullptr && CopyScalarOf(length, m_inline, bytes)) {
            return true;
        }
        return SetValueByRules(bytes, length);
    }
    /// SetValue's common case alone, for a caller that takes the others its own way: one scalar
    /// of exactly the value's length taken; false, nothing changed, for any other length (and
    /// for any length while the parameter holds no value).
    [[gnu::always_inline]] bool SetScalarValue(const void* bytes, uint32_t length)
    {
        return bytes != nullptr && CopyScalarOf(length, m_inline, bytes);
    }
    /// GetValue's common case alone, as SetScalarValue: false, nothing written, for any other.
    [[gnu::always_inline]] bool GetScalarValue(void* buffer, uint32_t size) const
    {
        return buffer != nullptr && CopyScalarOf(size, buffer, m_inline);
    }
    /// The value of a parameter of the same type, as SetValue of its bytes would take it; false,
    /// when the lengths differ for a fixed-size type (then as SetValue leaves it).
    /// Inline for a reused command, which takes every value of its pristine twin on each call:
    /// a short value moves as the whole inline buffer, two words, whatever its length.
    bool TakeValueOf(const CParameterBase& other)
    {
        if (TakeShortValueOf(other)) {
            return true;
        }
        const uint32_t length = other.m_valueLength;
        SetValue(other.GetValueData(), length);
        return m_valueLength == length;
    }
    /// TakeValueOf's short case alone, without a call: a value held inline taken whole; false,
    /// nothing changed, when the value is longer or the lengths differ for a fixed-size type.
    [[gnu::always_inline]] bool TakeShortValueOf(const CParameterBase& other)
    {
        const uint32_t length = other.m_valueLength;
        if (length > kInlineBytes || (length != m_valueLength && !IsVariableLengthType(m_typeCode))) {
            return false;
        }
        std::memcpy(m_inline, other.m_inline, kInlineBytes);
        m_valueLength = length;
        return true;
    }
    /// Text and Void: the value becomes `length` zero bytes, handed out to be filled in place (a
    /// reader then needs no buffer of its own), valid until the value changes; null for length 0
    /// (no value). Null and unchanged for a fixed-size type. Always inline for the short value
    /// of the usual read: the inline buffer zeroed whole, two words.
    [[gnu::always_inline]] uint8_t* MakeZeroedValue(uint32_t length)
    {
        if (length != 0 && length <= kInlineBytes && IsVariableLengthType(m_typeCode)) {
            std::memset(m_inline, 0, kInlineBytes);
            m_valueLength = length;
            return m_inline;
        }
        return MakeZeroedValueByRules(length);
    }
    /// Text and Void: the value becomes `length` bytes of undefined contents, handed out for the
    /// caller to write every one of them in place, valid until the value changes; null for
    /// length 0 (no value). Null and unchanged for a fixed-size type. For a frame that a caller
    /// builds or receives straight into the value: no zeroing first, no copy after. A heap buffer
    /// grown once is kept, as for SetValue. Inline for a frame that fits the room there is
    /// already (inline, or the heap buffer of an earlier frame as long).
    [[gnu::always_inline]] uint8_t* MakeValueForOverwrite(uint32_t length)
    {
        if (length != 0 && IsVariableLengthType(m_typeCode)) {
            if (length <= kInlineBytes) {
                m_valueLength = length;
                return m_inline;
            }
            if (length <= m_heapCapacity) {
                m_valueLength = length;
                return m_heap.get();
            }
        }
        return MakeValueForOverwriteByRules(length);
    }
    /// Copies min(size, length) bytes and zero-fills the rest of the buffer; true when the value
    /// held at least `size` bytes. False, nothing written, without buffer or for size 0.
    [[gnu::always_inline]] bool GetValue(void* buffer, uint32_t size) const
    {
        if (buffer != nullptr && CopyScalarOf(size, buffer, m_inline)) {
            return true;
        }
        return GetValueByRules(buffer, size);
    }

    int32_t GetIndex() const { return m_index; }
    const std::string& GetName() const { return m_name; }
    uint32_t GetType() const { return m_typeCode; }
    uint32_t GetElementCount() const { return m_elementCount; }
    bool IsEditable() const { return m_editable; }
    bool IsVisible() const { return m_visible; }
    uint32_t GetValueLength() const { return m_valueLength; }
    /// The value bytes, or null when the parameter holds no value.
    const uint8_t* GetValueData() const { return m_valueLength == 0 ? nullptr : Data(); }
    /// The value bytes in place (empty without value), valid until the value changes.
    std::span<const uint8_t> GetValueBytes() const { return {GetValueData(), m_valueLength}; }

    /// A secret (a password): every text of the value reads "***"; the bytes travel unchanged.
    void SetSensitive(bool sensitive) { m_sensitive = sensitive; }
    bool IsSensitive() const { return m_sensitive; }

    /// "%i" of the index.
    std::string GetIndexText() const;
    /// The type name, with "[count]" for counts above 1 (never for "Unknown" and "Void").
    std::string GetTypeText() const;
    /// Hexadecimal per element, "True"/"False" for Bool, blank-separated bytes for Void;
    /// "***" for a sensitive parameter that holds a value.
    std::string GetValueText() const;
    /// The same text, appended to `text` (a trace line, say).
    void AppendValueText(std::string& text) const;
    /// The most characters the value text takes per value byte (" 0xFF" for a byte).
    static constexpr uint32_t kValueTextPerValueByte = 5;
    /// The same text written at `out`, which has room for kValueTextPerValueByte characters per
    /// value byte; returns its end. A trace line sizes itself once for all its values this way.
    char* WriteValueText(char* out) const;
    std::string GetEditableText() const { return m_editable ? "True" : "False"; }
    std::string GetVisibleText() const { return m_visible ? "True" : "False"; }

protected:
    /// Shared by the argument and return-value writers: one element with Id, Name, Type, Value
    /// and the flags that are false ("Editable" only when asked for).
    bool WriteXmlElement(CXXMLFile* document, CXXMLFile::CElement* parent, const char* elementName,
                         bool writeEditable) const;

private:
    // Every scalar and the short buffers of a frame fit without heap.
    static constexpr uint32_t kInlineBytes = 16;

    /// A value of exactly `length` bytes that is held inline and one scalar long (1, 2, 4 or 8
    /// bytes): the case every type takes the same way, copied as one word through a register
    /// (so the bytes may be the value's own); false, nothing copied, for any other length.
    [[gnu::always_inline]] bool CopyScalarOf(uint32_t length, void* to, const void* from) const
    {
        if (length != m_valueLength) {
            return false;
        }
        switch (length) {
        case 1:
            return CopyWord<uint8_t>(to, from);
        case 2:
            return CopyWord<uint16_t>(to, from);
        case 4:
            return CopyWord<uint32_t>(to, from);
        case 8:
            return CopyWord<uint64_t>(to, from);
        default:
            return false;
        }
    }
// Inlined where a caller passes a length it knows only at run time, the compiler finds the cases
// of other lengths reading or writing past the caller's object; the caller's buffer holds the
// length it gives (the contract of every value access), so those cases never run.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
    template <typename Word>
    [[gnu::always_inline]] static bool CopyWord(void* to, const void* from)
    {
        Word word;
        std::memcpy(&word, from, sizeof word);
        std::memcpy(to, &word, sizeof word);
        return true;
    }
#pragma GCC diagnostic pop
    bool SetValueByRules(const void* bytes, uint32_t length);
    [[gnu::noinline]] bool SetValueByFullRules(const void* bytes, uint32_t length);
    uint8_t* MakeZeroedValueByRules(uint32_t length);
    uint8_t* MakeValueForOverwriteByRules(uint32_t length);
    bool GetValueByRules(void* buffer, uint32_t size) const;

    /// Makes room for `length` value bytes (contents undefined) and returns where they go; a
    /// heap buffer once grown is kept for the next value, so a reused command allocates nothing.
    uint8_t* ReserveValue(uint32_t length);
    void ResizeValue(uint32_t length);  // zero-filled, no value for 0
    void ClearValue() { m_valueLength = 0; }
    void ReleaseValue();
    void AllocateValue();
    uint8_t* Data() { return m_valueLength <= kInlineBytes ? m_inline : m_heap.get(); }
    const uint8_t* Data() const { return m_valueLength <= kInlineBytes ? m_inline : m_heap.get(); }

    std::string m_name;
    int32_t m_index = 0;
    bool m_editable = true;
    bool m_visible = true;
    bool m_sensitive = false;
    uint32_t m_typeCode = kTypeUnknown;
    uint32_t m_elementCount = 1;
    uint32_t m_valueLength = 0;           // 0 means no value
    uint32_t m_heapCapacity = 0;          // bytes m_heap holds
    uint8_t m_inline[kInlineBytes] = {};  // the value when it fits
    std::unique_ptr<uint8_t[]> m_heap;    // the value when it does not
};

}  // namespace arvo
