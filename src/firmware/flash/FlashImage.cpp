// src/firmware/flash/FlashImage.cpp
#include "firmware/flash/FlashImage.h"

#include "firmware/flash/FlashFile.h"
#include "firmware/flash/LittleEndianBytes.h"
#include "platform/DiskFile.h"
#include "platform/MemFile.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

namespace arvo {

namespace {

constexpr uint32_t k_ContentLengthOffset = 0;
constexpr uint32_t k_LoadAddressOffset = 4;
constexpr uint32_t k_NumberOffset = 12;

struct TagName {
    FlashImageTag tag;
    const char* text;
};

constexpr TagName k_TagNames[] = {
    {FlashImageTag::Nios, "NIOS"},
    {FlashImageTag::Fpga, "FPGA"},
    {FlashImageTag::Qsd, "QSD "},
    {FlashImageTag::Qsdc, "QSDC"},
};

// Counters of the dump file names, one per class, taken then incremented.
std::atomic<int> g_niosDumps{0};
std::atomic<int> g_fpgaDumps{0};
std::atomic<int> g_qsdDumps{0};
std::atomic<int> g_qsdcDumps{0};

// Creates or truncates the file and writes the blocks; false when it cannot be stored.
bool WriteDumpFile(const std::string& path, std::initializer_list<std::pair<const uint8_t*, size_t>> blocks)
{
    CDiskFile file;
    if (file.Open(path, DiskFileMode::Create) != FileStatus::Ok)
        return false;
    for (const auto& [bytes, count] : blocks) {
        if (count != 0 && !file.Write(bytes, count))
            return false;
    }
    return file.Close() == FileStatus::Ok;
}

std::string Hex8(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%.8X", value);
    return text;
}

}  // namespace

FlashImageTag FlashImageTagOf(const uint8_t* fourBytes)
{
    for (const TagName& name : k_TagNames) {
        if (std::memcmp(fourBytes, name.text, 4) == 0)
            return name.tag;
    }
    return FlashImageTag::Unknown;
}

CFlashImage::~CFlashImage() = default;

bool CFlashImage::Dump(const std::string& /*folder*/) const
{
    return false;
}

uint32_t CFlashImage::GetContentLength() const
{
    return GetU32(m_header.data() + k_ContentLengthOffset);
}

uint32_t CFlashImage::GetLoadAddress() const
{
    return GetU32(m_header.data() + k_LoadAddressOffset);
}

uint32_t CFlashImage::GetNumber() const
{
    return GetU32(m_header.data() + k_NumberOffset);
}

void CFlashImage::SetCrc(const uint8_t* crcRegister, uint32_t size)
{
    uint8_t* field = m_header.data() + k_CrcOffset;
    std::memset(field, 0, 4);
    std::memcpy(field, crcRegister, std::min<uint32_t>(size, 4));
}

std::string CFlashImage::DumpBaseName(const std::string& folder, const char* prefix, int counter) const
{
    return folder + "/" + prefix + std::to_string(counter) + "-" + Hex8(GetLoadAddress()) + "-" +
           Hex8(GetContentLength());
}

std::array<uint8_t, 8> CFlashNiosSection::GetHead() const
{
    std::array<uint8_t, 8> head{};
    PutU32(head.data(), m_length);
    PutU32(head.data() + 4, m_address);
    return head;
}

bool CFlashNiosSection::ReplaceData(const uint8_t* bytes, size_t count)
{
    if (bytes == nullptr || count != m_length)
        return false;
    m_data.assign(bytes, bytes + count);
    return true;
}

bool CFlashNiosImage::Dump(const std::string& folder) const
{
    const std::string base = DumpBaseName(folder, "FlashImage-Nios-", g_niosDumps++);
    // A diagnosis dump that cannot be written does not fail the image.
    static_cast<void>(WriteDumpFile(base + ".bin", {{GetHeader().data(), GetHeader().size()}}));
    for (const auto& record : m_records) {
        const auto head = record->GetHead();
        const std::string name = base + "-Section-" + Hex8(record->GetAddress()) + "-" + Hex8(record->GetLength());
        static_cast<void>(WriteDumpFile(
            name + ".bin", {{head.data(), head.size()}, {record->GetData().data(), record->GetData().size()}}));
    }
    return true;
}

bool CFlashFpgaImage::AllocateData(uint32_t count)
{
    if (count == 0)
        return false;
    m_data.assign(count, 0);
    return true;
}

bool CFlashFpgaImage::Dump(const std::string& folder) const
{
    if (m_data.empty())
        return false;
    return WriteDumpFile(DumpBaseName(folder, "FlashImage-Fpga-", g_fpgaDumps++) + ".bin",
                         {{GetHeader().data(), GetHeader().size()}, {m_data.data(), m_data.size()}});
}

CFlashQsdImage::CFlashQsdImage(const Header& header, const uint8_t* key, uint32_t nestingDepth)
    : CFlashImage(header), m_key(key), m_nestingDepth(nestingDepth)
{}

CFlashQsdImage::~CFlashQsdImage() = default;

bool CFlashQsdImage::LoadContent(const Header& header, CFile& stream, bool decipher)
{
    m_file = std::make_unique<CFlashFile>();
    m_file->SetNestingDepth(m_nestingDepth + 1);
    SetHeader(header);
    const uint32_t length = GetContentLength();
    if (length == 0)
        return true;
    if (length > stream.GetLength() - std::min(stream.GetLength(), stream.GetPosition()))
        return false;
    std::vector<uint8_t> content(length);
    if (stream.Read(content.data(), length) != length)
        return false;
    CMemFile nested(content.data(), content.size());
    m_file->SetKey(m_key);
    const bool loaded = m_file->Load(&nested, decipher && GetTag() == "QSDC");
    m_file->SetKey(nullptr);  // no key outlives the load
    return loaded;
}

bool CFlashQsdImage::StoreToBytes(std::vector<uint8_t>& bytes, bool encrypt) const
{
    if (!m_file)
        return false;
    CMemFile nested;
    m_file->SetKey(m_key);
    const bool stored = m_file->Store(&nested, false, false, encrypt);
    m_file->SetKey(nullptr);
    if (!stored)
        return false;
    bytes = nested.GetBytes();
    return true;
}

bool CFlashQsdImage::StoreContent(CFile& stream, bool encrypt) const
{
    std::vector<uint8_t> bytes;
    if (!StoreToBytes(bytes, encrypt))
        return false;
    return bytes.empty() || stream.Write(bytes.data(), bytes.size());
}

bool CFlashQsdImage::DumpAs(const std::string& folder, const char* prefix, int counter) const
{
    std::vector<uint8_t> bytes;
    if (!StoreToBytes(bytes))
        return false;
    return WriteDumpFile(DumpBaseName(folder, prefix, counter) + ".bin",
                         {{GetHeader().data(), GetHeader().size()}, {bytes.data(), bytes.size()}});
}

bool CFlashQsdImage::Dump(const std::string& folder) const
{
    return DumpAs(folder, "FlashImage-Qsd-", g_qsdDumps++);
}

bool CFlashQsdcImage::Dump(const std::string& folder) const
{
    return DumpAs(folder, "FlashImage-Qsdc-", g_qsdcDumps++);
}

}  // namespace arvo
