// src/platform/Archive.h
#pragma once

#include "platform/RegularFile.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace arvo {

// Raised by CArchive when data runs out while loading, when an archive is used against its
// direction, or (by the classes that archive themselves) when a record carries a bad schema.
class CArchiveException : public std::runtime_error {
public:
    enum class Cause {
        Generic,
        ReadOnly,   // a write into a loading archive
        EndOfFile,  // a read past the end of the data
        WriteOnly,  // a read from a storing archive
        BadIndex,
        BadClass,
        BadSchema,  // a record of an unknown version
    };

    explicit CArchiveException(Cause cause, const std::string& what = {});

    Cause GetCause() const { return m_cause; }

private:
    Cause m_cause;
};

// Binary archive in the byte form of the Windows class library's archive, so that parameter and
// recorded-data files written by earlier tools load here and files written here load there:
// integers and floating-point numbers little-endian in their own width, narrow strings behind a
// variable-length prefix, collection counts behind a 16-bit prefix. An archive either loads
// (reads its bytes from the front) or stores (appends to its bytes); it is never both.
class CArchive {
public:
    enum class Mode { Load, Store };

    // An empty storing archive.
    CArchive();
    // A loading archive over a copy of the given bytes.
    explicit CArchive(std::vector<uint8_t> bytes);

    // Largest file LoadFromFile reads.
    static constexpr size_t kMaxFileSize = 64u * 1024u * 1024u;

    // A loading archive over the whole content of a regular file of at most kMaxFileSize bytes;
    // none when it cannot be read, and then the reason in failure when one is given.
    static std::optional<CArchive> LoadFromFile(const std::string& path, FileStatus* failure = nullptr);
    // Writes the bytes of this archive to a file (through a temporary file and a rename, so a
    // failure never leaves a half-written file under the name); false on any failure.
    bool SaveToFile(const std::string& path) const;

    bool IsLoading() const { return m_mode == Mode::Load; }
    bool IsStoring() const { return m_mode == Mode::Store; }

    // The archive's bytes: everything stored so far, or everything a loading archive holds.
    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }
    // Bytes a loading archive has not read yet (0 for a storing archive).
    size_t GetRemaining() const;
    // True when a loading archive has no byte left to read.
    bool IsBufferEmpty() const { return GetRemaining() == 0; }

    // Raw bytes, unchanged.
    void Write(const void* data, size_t length);
    void Read(void* data, size_t length);

    // Numbers in their own width, little-endian; bool is left out on purpose because its width
    // differs between callers (they archive flags as 32-bit integers).
    template <typename T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) void WriteValue(T value);
    template <typename T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) T ReadValue();

    // Narrow string: length prefix, then the characters without terminator.
    void WriteString(std::string_view text);
    std::string ReadString();

    // Element count of a collection: 16 bits below 0xFFFF, else 0xFFFF and 32 bits (and so on).
    void WriteCount(uint64_t count);
    uint64_t ReadCount();

    template <typename T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) CArchive& operator<<(T value)
    {
        WriteValue(value);
        return *this;
    }
    template <typename T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) CArchive& operator>>(T& value)
    {
        value = ReadValue<T>();
        return *this;
    }
    CArchive& operator<<(std::string_view text);
    CArchive& operator<<(const std::string& text) { return *this << std::string_view(text); }
    CArchive& operator<<(const char* text) { return *this << std::string_view(text); }
    CArchive& operator>>(std::string& text);

private:
    void RequireStoring() const;
    void RequireLoading(size_t length) const;
    void WriteLittleEndian(uint64_t value, size_t width);
    uint64_t ReadLittleEndian(size_t width);
    uint64_t ReadStringLength(bool& wide);
    std::string ReadWideCharacters(uint64_t length);

    Mode m_mode;
    std::vector<uint8_t> m_bytes;
    size_t m_readPosition = 0;  // next byte a loading archive reads
};

template <typename T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) void CArchive::WriteValue(T value)
{
    using Bits = std::conditional_t<
        sizeof(T) == 1, uint8_t,
        std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
    static_assert(sizeof(Bits) == sizeof(T), "numbers of 1, 2, 4 or 8 bytes only");
    WriteLittleEndian(std::bit_cast<Bits>(value), sizeof(T));
}

template <typename T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) T CArchive::ReadValue()
{
    using Bits = std::conditional_t<
        sizeof(T) == 1, uint8_t,
        std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
    static_assert(sizeof(Bits) == sizeof(T), "numbers of 1, 2, 4 or 8 bytes only");
    return std::bit_cast<T>(static_cast<Bits>(ReadLittleEndian(sizeof(T))));
}

}  // namespace arvo
