// src/platform/Archive.cpp
#include "platform/Archive.h"

#include <cstring>
#include <string_view>

namespace arvo {
namespace {

// Length prefix of a string: one byte below this value, else the byte and a wider length.
constexpr uint8_t k_byteLengthEscape = 0xFF;
// A 16-bit length of this value marks a string of 16-bit characters; a narrow writer therefore
// keeps 16-bit lengths below it.
constexpr uint16_t k_wideStringMarker = 0xFFFE;
constexpr uint16_t k_wordLengthEscape = 0xFFFF;
constexpr uint32_t k_dwordLengthEscape = 0xFFFFFFFF;
// Stands in for a 16-bit character that has no 8-bit form.
constexpr char k_unmappableCharacter = '?';

const char* DefaultText(CArchiveException::Cause cause)
{
    switch (cause) {
    case CArchiveException::Cause::ReadOnly:
        return "archive: write into a loading archive";
    case CArchiveException::Cause::EndOfFile:
        return "archive: read past the end of the data";
    case CArchiveException::Cause::WriteOnly:
        return "archive: read from a storing archive";
    case CArchiveException::Cause::BadIndex:
        return "archive: bad index";
    case CArchiveException::Cause::BadClass:
        return "archive: bad class";
    case CArchiveException::Cause::BadSchema:
        return "archive: bad schema";
    case CArchiveException::Cause::Generic:
        break;
    }
    return "archive: error";
}

}  // namespace

CArchiveException::CArchiveException(Cause cause, const std::string& what)
    : std::runtime_error(what.empty() ? std::string(DefaultText(cause)) : what), m_cause(cause)
{}

CArchive::CArchive() : m_mode(Mode::Store)
{}

CArchive::CArchive(std::vector<uint8_t> bytes) : m_mode(Mode::Load), m_bytes(std::move(bytes))
{}

std::optional<CArchive> CArchive::LoadFromFile(const std::string& path, FileStatus* failure)
{
    std::string contents;
    const FileStatus status = CRegularFile::Read(path, kMaxFileSize, contents);
    if (failure != nullptr)
        *failure = status;
    if (status != FileStatus::Ok)
        return std::nullopt;
    return CArchive(std::vector<uint8_t>(contents.begin(), contents.end()));
}

bool CArchive::SaveToFile(const std::string& path) const
{
    const std::string_view bytes(reinterpret_cast<const char*>(m_bytes.data()), m_bytes.size());
    return CRegularFile::Store(path, bytes) == FileStatus::Ok;
}

size_t CArchive::GetRemaining() const
{
    return IsLoading() ? m_bytes.size() - m_readPosition : 0;
}

void CArchive::RequireStoring() const
{
    if (!IsStoring())
        throw CArchiveException(CArchiveException::Cause::ReadOnly);
}

void CArchive::RequireLoading(size_t length) const
{
    if (!IsLoading())
        throw CArchiveException(CArchiveException::Cause::WriteOnly);
    if (length > GetRemaining())
        throw CArchiveException(CArchiveException::Cause::EndOfFile);
}

void CArchive::Write(const void* data, size_t length)
{
    RequireStoring();
    if (length == 0)
        return;
    if (data == nullptr)
        throw CArchiveException(CArchiveException::Cause::Generic, "archive: no bytes to write");
    const auto* bytes = static_cast<const uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), bytes, bytes + length);
}

void CArchive::Read(void* data, size_t length)
{
    RequireLoading(length);
    if (length == 0)
        return;
    if (data == nullptr)
        throw CArchiveException(CArchiveException::Cause::Generic, "archive: no buffer to read into");
    std::memcpy(data, m_bytes.data() + m_readPosition, length);
    m_readPosition += length;
}

void CArchive::WriteLittleEndian(uint64_t value, size_t width)
{
    RequireStoring();
    for (size_t i = 0; i < width; ++i)
        m_bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint64_t CArchive::ReadLittleEndian(size_t width)
{
    RequireLoading(width);
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i)
        value |= static_cast<uint64_t>(m_bytes[m_readPosition + i]) << (8 * i);
    m_readPosition += width;
    return value;
}

void CArchive::WriteString(std::string_view text)
{
    RequireStoring();
    const uint64_t length = text.size();
    if (length < k_byteLengthEscape) {
        WriteValue(static_cast<uint8_t>(length));
    } else if (length < k_wideStringMarker) {
        WriteValue(k_byteLengthEscape);
        WriteValue(static_cast<uint16_t>(length));
    } else if (length < k_dwordLengthEscape) {
        WriteValue(k_byteLengthEscape);
        WriteValue(k_wordLengthEscape);
        WriteValue(static_cast<uint32_t>(length));
    } else {
        WriteValue(k_byteLengthEscape);
        WriteValue(k_wordLengthEscape);
        WriteValue(k_dwordLengthEscape);
        WriteValue(length);
    }
    Write(text.data(), text.size());
}

uint64_t CArchive::ReadStringLength(bool& wide)
{
    wide = false;
    for (;;) {
        const uint8_t byteLength = ReadValue<uint8_t>();
        if (byteLength < k_byteLengthEscape)
            return byteLength;
        const uint16_t wordLength = ReadValue<uint16_t>();
        if (wordLength == k_wideStringMarker && !wide) {
            // The marker is followed by a complete length prefix of its own.
            wide = true;
            continue;
        }
        if (wordLength < k_wordLengthEscape)
            return wordLength;
        const uint32_t dwordLength = ReadValue<uint32_t>();
        if (dwordLength < k_dwordLengthEscape)
            return dwordLength;
        return ReadValue<uint64_t>();
    }
}

std::string CArchive::ReadWideCharacters(uint64_t length)
{
    if (length > GetRemaining() / 2)
        throw CArchiveException(CArchiveException::Cause::EndOfFile);
    std::string text;
    text.reserve(static_cast<size_t>(length));
    for (uint64_t i = 0; i < length; ++i) {
        const uint16_t character = ReadValue<uint16_t>();
        text.push_back(character <= 0xFF ? static_cast<char>(character) : k_unmappableCharacter);
    }
    return text;
}

std::string CArchive::ReadString()
{
    RequireLoading(0);
    bool wide = false;
    const uint64_t length = ReadStringLength(wide);
    if (wide)
        return ReadWideCharacters(length);
    if (length > GetRemaining())
        throw CArchiveException(CArchiveException::Cause::EndOfFile);
    std::string text(static_cast<size_t>(length), '\0');
    Read(text.data(), text.size());
    return text;
}

void CArchive::WriteCount(uint64_t count)
{
    if (count < k_wordLengthEscape) {
        WriteValue(static_cast<uint16_t>(count));
        return;
    }
    WriteValue(k_wordLengthEscape);
    if (count < k_dwordLengthEscape) {
        WriteValue(static_cast<uint32_t>(count));
        return;
    }
    WriteValue(k_dwordLengthEscape);
    WriteValue(count);
}

uint64_t CArchive::ReadCount()
{
    const uint16_t wordCount = ReadValue<uint16_t>();
    if (wordCount < k_wordLengthEscape)
        return wordCount;
    const uint32_t dwordCount = ReadValue<uint32_t>();
    if (dwordCount < k_dwordLengthEscape)
        return dwordCount;
    return ReadValue<uint64_t>();
}

CArchive& CArchive::operator<<(std::string_view text)
{
    WriteString(text);
    return *this;
}

CArchive& CArchive::operator>>(std::string& text)
{
    text = ReadString();
    return *this;
}

}  // namespace arvo
