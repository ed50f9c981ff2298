// src/firmware/flash/FlashFilePackage.cpp
// Image packages of a flash file: reading and writing the images, laying them out into one
// memory image, rebuilding them from it, their CRCs and ciphering, and sections of a memory image.
#include "firmware/coff/LittleEndianReader.h"
#include "firmware/flash/FlashFile.h"
#include "firmware/flash/LinkerFileHandler.h"
#include "firmware/flash/LittleEndianBytes.h"
#include "firmware/flash/SparseBytes.h"
#include "platform/MemFile.h"

#include <algorithm>
#include <cstring>

namespace arvo {

namespace {

constexpr uint32_t k_NiosRecordHeadSize = 8;
constexpr uint32_t k_PackageWord2 = 1;
constexpr uint32_t k_ImageCountField = 12;
// The most erased bytes that an image found in a memory image may take in: the images of a loaded
// package lie in placed bytes, and only a crafted one claims content across the hole between two.
constexpr uint64_t k_MaxUnplacedImageRead = 64 * 1024;
// The first letters of the image tags "NIOS", "FPGA", "QSD " and "QSDC".
constexpr uint8_t k_TagFirstLetters[] = {'N', 'F', 'Q'};

uint64_t FlashFilePackageBytesLeft(const CFile& stream)
{
    const uint64_t length = stream.GetLength();
    return length - std::min(length, stream.GetPosition());
}

// The memory image that images are laid out into, kept sparse (runs of placed bytes by their
// byte address, every byte between them erased), with the span from the lowest to the highest
// placed byte bounded. A block overwrites what it overlaps.
class CMemoryLayout {
public:
    explicit CMemoryLayout(uint64_t maxSpan) : m_maxSpan(maxSpan) {}

    /// Copies the block to the byte address; false when the span would grow past its limit.
    bool Place(uint64_t address, const uint8_t* bytes, size_t count)
    {
        if (count == 0)
            return true;
        const uint64_t end = address + count;
        const uint64_t spanStart = m_bytes.IsEmpty() ? address : std::min(m_start, address);
        const uint64_t spanEnd = m_bytes.IsEmpty() ? end : std::max(m_end, end);
        if (end < address || spanEnd - spanStart > m_maxSpan)
            return false;
        m_start = spanStart;
        m_end = spanEnd;
        m_bytes.Write(address, bytes, count);
        return true;
    }

    /// Erases the bytes from the address on (the span stays as it was).
    void Erase(uint64_t address, uint64_t count) { m_bytes.Erase(address, count); }
    const CSparseBytes& GetBytes() const { return m_bytes; }
    /// The runs at their offsets from the span's start, handed over.
    CSparseBytes TakeRuns() { return m_bytes.TakeRebased(m_start); }
    uint64_t GetStart() const { return m_start; }
    uint64_t GetSpan() const { return m_end - m_start; }

private:
    uint64_t m_maxSpan;
    uint64_t m_start = 0;  // of the span, when a block was placed
    uint64_t m_end = 0;
    CSparseBytes m_bytes;
};

const uint8_t* LaidOutHeader(const CFlashImage& image)
{
    return image.GetHeader().data() + CFlashImage::k_TagOffset;
}

bool PlaceNiosRecords(CMemoryLayout& layout, const CFlashNiosImage& image, uint64_t address)
{
    for (const auto& record : image.GetRecords()) {
        const auto head = record->GetHead();
        if (!layout.Place(address, head.data(), head.size()))
            return false;
        address += head.size();
        if (!layout.Place(address, record->GetData().data(), record->GetData().size()))
            return false;
        address += record->GetData().size();
    }
    return true;
}

void CopyToFile(CFile& stream, const std::vector<uint8_t>& bytes, bool& written)
{
    written = bytes.empty() || stream.Write(bytes.data(), bytes.size());
}

}  // namespace

bool CFlashFile::ReadPackage(CFile& stream, bool decipher)
{
    // A package nests files in its images, and each may be a package again: the depth is bounded
    // so that a crafted stream cannot recurse without end.
    if (m_nestingDepth > k_MaxNestingDepth)
        return false;
    if (!stream.SeekToBegin())
        return false;
    m_sections->Clear();
    m_images.clear();
    m_firstImageOfNumber.clear();
    std::array<uint8_t, k_PackageHeaderSize> header{};
    if (!ReadExactly(stream, header.data(), header.size()) || GetU16(header.data()) != k_PackageFormat)
        return false;
    m_packageHeader = header;
    m_streamFormat = k_PackageFormat;
    const uint32_t count = GetU32(header.data() + k_ImageCountField);
    if (count > FlashFilePackageBytesLeft(stream) / CFlashImage::k_HeaderSize)
        return false;
    for (;;) {
        std::unique_ptr<CFlashImage> image;
        if (!ReadImage(stream, decipher, image))
            break;
        m_firstImageOfNumber.emplace(image->GetNumber(), m_images.size());  // the first of a number stays
        m_images.push_back(std::move(image));
    }
    if (m_images.size() != count)
        return false;
    if (decipher && !CipherNiosImages(1))
        return false;
    if (!UpdateImageCrcs())
        return false;
    return ImagesToSections();
}

bool CFlashFile::ReadImage(CFile& stream, bool decipher, std::unique_ptr<CFlashImage>& image)
{
    CFlashImage::Header header{};
    if (!ReadExactly(stream, header.data(), header.size()))
        return false;
    const uint32_t contentLength = GetU32(header.data());
    if (contentLength > FlashFilePackageBytesLeft(stream))
        return false;
    const uint64_t contentEnd = stream.GetPosition() + contentLength;
    switch (FlashImageTagOf(header.data() + CFlashImage::k_TagOffset)) {
    case FlashImageTag::Nios: {
        auto nios = std::make_unique<CFlashNiosImage>(header);
        uint32_t remaining = contentLength;
        while (remaining >= k_NiosRecordHeadSize) {
            uint32_t length = 0;
            uint32_t address = 0;
            if (!ReadU32(stream, length) || !ReadU32(stream, address))
                break;
            remaining -= k_NiosRecordHeadSize;
            if (length > remaining)
                break;  // the record is dropped
            auto record = std::make_unique<CFlashNiosSection>(length, address);
            if (length != 0) {
                record->AllocateData(length);
                if (!ReadExactly(stream, record->GetData().data(), length))
                    break;
                remaining -= length;
            }
            nios->AddRecord(std::move(record));
        }
        if (nios->GetRecords().empty() || nios->GetRecords().back()->GetLength() != 0) {
            nios->AddRecord(std::make_unique<CFlashNiosSection>(0, 0));
        }
        image = std::move(nios);
        break;
    }
    case FlashImageTag::Fpga: {
        auto fpga = std::make_unique<CFlashFpgaImage>(header);
        if (contentLength != 0 &&
            (!fpga->AllocateData(contentLength) || !ReadExactly(stream, fpga->GetData().data(), contentLength))) {
            return false;
        }
        image = std::move(fpga);
        break;
    }
    case FlashImageTag::Qsd:
    case FlashImageTag::Qsdc: {
        const bool enciphered = FlashImageTagOf(header.data() + CFlashImage::k_TagOffset) == FlashImageTag::Qsdc;
        std::unique_ptr<CFlashQsdImage> qsd = enciphered
                                                  ? std::make_unique<CFlashQsdcImage>(header, m_key, m_nestingDepth)
                                                  : std::make_unique<CFlashQsdImage>(header, m_key, m_nestingDepth);
        if (!qsd->LoadContent(header, stream, enciphered && decipher))
            return false;
        image = std::move(qsd);
        break;
    }
    case FlashImageTag::Unknown:
        return false;
    }
    // The next image starts after this one's content, whatever of it a dropped record left unread.
    return stream.Seek(static_cast<int64_t>(contentEnd), SeekOrigin::Begin);
}

bool CFlashFile::ImagesToSections()
{
    const uint64_t unit = std::max<uint32_t>(m_sections->GetAddressUnit(), 1);
    CMemoryLayout layout(k_MaxMemoryImageBytes);
    for (const auto& image : m_images) {
        const uint64_t loadAddress = uint64_t{image->GetLoadAddress()} * unit;
        const uint64_t contentAddress = loadAddress == 0 ? 0 : loadAddress + CFlashImage::k_LaidOutHeaderSize;
        switch (image->GetTagKind()) {
        case FlashImageTag::Qsd:
        case FlashImageTag::Qsdc: {
            const uint64_t address = layout.GetSpan() * unit;
            std::vector<uint8_t> nested;
            const auto& qsd = static_cast<const CFlashQsdImage&>(*image);
            if (!qsd.StoreToBytes(nested) || nested.size() != image->GetContentLength())
                return false;
            if (!layout.Place(address, LaidOutHeader(*image), CFlashImage::k_LaidOutHeaderSize) ||
                !layout.Place(address + CFlashImage::k_LaidOutHeaderSize, nested.data(), nested.size())) {
                return false;
            }
            break;
        }
        case FlashImageTag::Fpga: {
            const auto& data = static_cast<const CFlashFpgaImage&>(*image).GetData();
            if (data.empty() || data.size() != image->GetContentLength())
                return false;
            if (loadAddress != 0 &&
                !layout.Place(loadAddress, LaidOutHeader(*image), CFlashImage::k_LaidOutHeaderSize)) {
                return false;
            }
            if (!layout.Place(contentAddress, data.data(), data.size()))
                return false;
            break;
        }
        case FlashImageTag::Nios:
            if (loadAddress != 0 &&
                !layout.Place(loadAddress, LaidOutHeader(*image), CFlashImage::k_LaidOutHeaderSize)) {
                return false;
            }
            if (!PlaceNiosRecords(layout, static_cast<const CFlashNiosImage&>(*image), contentAddress))
                return false;
            break;
        case FlashImageTag::Unknown:
            break;
        }
    }
    const uint32_t start = static_cast<uint32_t>(layout.GetStart() / unit);
    const uint32_t length = static_cast<uint32_t>(layout.GetSpan());
    // As BuildSectionsFromMemory makes of the same image, held flat: the memory parser's handler
    // links no section of its own, so the whole image becomes one gap section; an image of
    // erased bytes only makes none. Here it stays sparse.
    m_sections->Clear();
    if (!layout.GetBytes().HoldsProgrammedByte())
        return false;
    auto section = std::make_unique<CFlashSection>();
    section->Set(CAutoLinkerFileHandler::k_GapSectionName, std::string(), 0, start, length, nullptr, 0);
    section->SetSparseData(length, layout.TakeRuns());
    section->SetGapFlag(1);
    static_cast<void>(m_sections->Add(std::move(section)));  // fails only for no section
    m_sections->SortByAddress(k_AscendingOrder);
    m_sections->SetStartAddress(start);
    m_sections->SetLength(length);
    return true;
}

bool CFlashFile::BuildSectionsFromMemory(const uint8_t* image, uint32_t start, uint32_t length)
{
    m_sections->Clear();
    CAutoLinkerFileHandler handler;
    handler.SetImage(image, start, length);
    if (!handler.Parse() || handler.GetSectionCount() == 0)
        return false;
    const uint32_t unit = std::max<uint32_t>(m_sections->GetAddressUnit(), 1);
    const uint64_t imageEnd = uint64_t{start} + length;
    const auto endOf = [unit](const LinkedBlock& block) { return uint64_t{block.address} + block.size / unit; };
    const auto addBlock = [this](const LinkedBlock& block, uint32_t gapFlag) {
        auto section = std::make_unique<CFlashSection>();
        section->Set(block.name, block.text, 0, block.address, block.size, block.data, block.size);
        section->SetGapFlag(gapFlag);
        static_cast<void>(m_sections->Add(std::move(section)));  // fails only for no section
    };

    LinkedBlock gap;
    if (handler.GetGap(-1, start, gap) && endOf(gap) <= imageEnd)
        addBlock(gap, 1);
    bool havePrevious = false;
    LinkedBlock previous;
    for (uint32_t index = 0; index < handler.GetSectionCount(); ++index) {
        LinkedBlock block;
        if (!handler.GetSection(index, block, false))
            continue;
        if (havePrevious && endOf(previous) > block.address) {
            const uint64_t overlapUnits = endOf(previous) - block.address;
            const uint64_t overlapBytes = overlapUnits * unit;
            if (block.size <= overlapBytes)
                continue;
            block.address += static_cast<uint32_t>(overlapUnits);
            block.data += overlapBytes;
            block.size -= static_cast<uint32_t>(overlapBytes);
        }
        if (endOf(block) > imageEnd)
            break;
        addBlock(block, 0);
        previous = block;
        havePrevious = true;
        if (handler.GetGap(index, static_cast<uint32_t>(endOf(block)), gap)) {
            if (endOf(gap) > imageEnd)
                break;
            addBlock(gap, 1);
        }
    }
    return true;
}

bool CFlashFile::ExtractImages(FlashImages& images) const
{
    images.clear();
    // The sections as one flat view (holes erased), the earlier section of an overlap winning
    // as in CFlashSectionList::ReadBytes.
    const uint64_t unit = std::max<uint32_t>(m_sections->GetAddressUnit(), 1);
    uint64_t first = UINT64_MAX;
    uint64_t end = 0;
    for (const auto& section : m_sections->GetSections()) {
        if (!section->HasData())
            continue;
        first = std::min<uint64_t>(first, section->GetAddress() * unit);
        end = std::max<uint64_t>(end, section->GetAddress() * unit + section->GetDataLength());
    }
    if (end == 0)
        return true;
    if (end - first > k_MaxMemoryImageBytes)
        return false;
    // Sparse sections stay sparse in the view: placed in reverse, each hiding what a later one
    // put in its range, holes included.
    CMemoryLayout memory(k_MaxMemoryImageBytes);
    const auto& sections = m_sections->GetSections();
    for (auto it = sections.rbegin(); it != sections.rend(); ++it) {
        const CFlashSection& section = **it;
        if (!section.HasData())
            continue;
        const uint64_t at = section.GetAddress() * unit;
        if (!section.IsSparse()) {
            static_cast<void>(memory.Place(at, section.GetData(), section.GetDataLength()));
            continue;
        }
        memory.Erase(at, section.GetDataLength());
        for (const auto& [offset, bytes] : section.GetDataRuns().GetRuns())
            static_cast<void>(memory.Place(at + offset, bytes.data(), bytes.size()));
    }
    const uint64_t size = end - first;
    const CSparseBytes& view = memory.GetBytes();
    const auto read = [&view, first](uint64_t position, uint8_t* bytes, size_t count) {
        view.Read(first + position, bytes, count);
    };
    const auto readable = [&view, first](uint64_t position, uint64_t count) {
        return count <= k_MaxUnplacedImageRead || view.Covers(first + position, count);
    };
    const auto readU32 = [&read](uint64_t position) {
        uint8_t bytes[4];
        read(position, bytes, sizeof bytes);
        return GetU32(bytes);
    };

    uint64_t position = 0;  // bytes into the view, a whole number of address units
    const auto fail = [&images] {
        images.clear();
        return false;
    };
    while (position + 4 <= size) {
        uint8_t tagBytes[4];
        read(position, tagBytes, sizeof tagBytes);
        const FlashImageTag tag = FlashImageTagOf(tagBytes);
        if (tag == FlashImageTag::Unknown) {
            // A tag starts with one of its first letters, which erased bytes never hold: the scan
            // goes on at the next such byte of a run, and ends after the last.
            const uint64_t next =
                view.FindAnyOf(first + position + unit, unit, k_TagFirstLetters, sizeof k_TagFirstLetters);
            if (next == UINT64_MAX)
                break;
            position = next - first;
            continue;
        }
        if (position + CFlashImage::k_LaidOutHeaderSize > size)
            return fail();
        CFlashImage::Header header{};
        read(position, header.data() + CFlashImage::k_TagOffset, CFlashImage::k_LaidOutHeaderSize);
        const uint32_t contentLength = GetU32(header.data() + CFlashImage::k_LaidOutLengthOffset);
        PutU32(header.data(), contentLength);
        PutU32(header.data() + 4, static_cast<uint32_t>((first + position) / unit));
        position += CFlashImage::k_LaidOutHeaderSize;
        const uint64_t available = size - position;

        if (tag == FlashImageTag::Nios) {
            auto nios = std::make_unique<CFlashNiosImage>(header);
            uint64_t remaining = std::min<uint64_t>(contentLength, available);
            while (remaining >= k_NiosRecordHeadSize) {
                const uint32_t length = readU32(position);
                if (length > remaining - k_NiosRecordHeadSize)
                    break;
                auto record = std::make_unique<CFlashNiosSection>(length, readU32(position + 4));
                position += k_NiosRecordHeadSize;
                if (!readable(position, length))
                    return fail();
                if (length != 0) {
                    std::vector<uint8_t> data(length);
                    read(position, data.data(), length);
                    if (!record->ReplaceData(data.data(), length))
                        return fail();
                }
                position += length;
                remaining -= k_NiosRecordHeadSize + uint64_t{length};
                nios->AddRecord(std::move(record));
            }
            images.push_back(std::move(nios));
            continue;
        }
        if (contentLength == 0 || contentLength > available || !readable(position, contentLength))
            return fail();
        if (tag == FlashImageTag::Fpga) {
            auto fpga = std::make_unique<CFlashFpgaImage>(header);
            static_cast<void>(fpga->AllocateData(contentLength));  // not 0, checked above
            read(position, fpga->GetData().data(), contentLength);
            images.push_back(std::move(fpga));
        } else {
            std::unique_ptr<CFlashQsdImage> qsd =
                tag == FlashImageTag::Qsdc ? std::make_unique<CFlashQsdcImage>(header, nullptr, m_nestingDepth)
                                           : std::make_unique<CFlashQsdImage>(header, nullptr, m_nestingDepth);
            std::vector<uint8_t> content(contentLength);
            read(position, content.data(), contentLength);
            CMemFile stream(content.data(), contentLength);
            if (!qsd->LoadContent(header, stream, false))
                return fail();
            images.push_back(std::move(qsd));
        }
        position += contentLength;
    }
    return true;
}

bool CFlashFile::WritePackage(CFile& stream, bool encrypt)
{
    if (!stream.SetLength(0))
        return false;
    FlashImages images;
    if (!ExtractImages(images))
        return false;
    // A record that cannot be enciphered to its own length fails the write rather than going
    // out in plain.
    if (encrypt) {
        for (const auto& image : images) {
            auto* nios = dynamic_cast<CFlashNiosImage*>(image.get());
            if (nios != nullptr && !CipherNiosImage(*nios, 0))
                return false;
        }
    }
    static_cast<void>(UpdateImageCrcs(images));  // an image whose CRC fails keeps its field

    uint8_t header[k_PackageHeaderSize] = {};
    PutU16(header, static_cast<uint16_t>(k_PackageFormat));
    PutU16(header + 2, static_cast<uint16_t>(k_PackageWord2));
    PutU32(header + 4, k_PackageHeaderSize);
    PutU32(header + k_ImageCountField, static_cast<uint32_t>(images.size()));
    if (!stream.Write(header, sizeof header))
        return false;

    for (const auto& image : images) {
        if (!stream.Write(image->GetHeader().data(), image->GetHeader().size()))
            return false;
        bool written = false;
        switch (image->GetTagKind()) {
        case FlashImageTag::Nios:
            written = true;
            for (const auto& record : static_cast<const CFlashNiosImage&>(*image).GetRecords()) {
                const auto head = record->GetHead();
                if (!stream.Write(head.data(), head.size()))
                    return false;
                CopyToFile(stream, record->GetData(), written);
                if (!written)
                    return false;
            }
            break;
        case FlashImageTag::Fpga:
            CopyToFile(stream, static_cast<const CFlashFpgaImage&>(*image).GetData(), written);
            break;
        case FlashImageTag::Qsd:
        case FlashImageTag::Qsdc: {
            auto& qsd = static_cast<CFlashQsdImage&>(*image);
            written = qsd.StoreContent(stream, false);
            break;
        }
        case FlashImageTag::Unknown:
            return false;
        }
        if (!written)
            return false;
    }
    return true;
}

bool CFlashFile::CipherNiosImages(uint32_t mode)
{
    bool ciphered = true;
    for (const auto& image : m_images) {
        auto* nios = dynamic_cast<CFlashNiosImage*>(image.get());
        if (nios != nullptr && !CipherNiosImage(*nios, mode))
            ciphered = false;
    }
    return ciphered;
}

bool CFlashFile::CipherNiosImage(CFlashNiosImage& image, uint32_t mode) const
{
    if (mode > 1)
        return false;
    for (const auto& record : image.GetRecords()) {
        if (!record->HasData())
            continue;
        std::vector<uint8_t> output;
        const auto& data = record->GetData();
        const bool done =
            m_encryption != nullptr && (mode == 0 ? m_encryption->Encrypt(data.data(), data.size(), output)
                                                  : m_encryption->Decrypt(data.data(), data.size(), output));
        if (!done || !record->ReplaceData(output.data(), output.size()))
            return false;
    }
    return true;
}

bool CFlashFile::UpdateImageCrcs()
{
    return UpdateImageCrcs(m_images);
}

bool CFlashFile::UpdateImageCrcs(FlashImages& images) const
{
    bool updated = true;
    for (const auto& image : images) {
        if (!UpdateImageCrc(*image))
            updated = false;
    }
    return updated;
}

bool CFlashFile::UpdateImageCrc(CFlashImage& image) const
{
    const CCrcAlgorithm* crc = m_sections->GetCrc();
    if (crc == nullptr || crc->GetSize() == 0)
        return true;
    const uint32_t size = crc->GetSize();
    std::vector<uint8_t> crcRegister(size, crc->GetInitialByte());
    const auto update = [&](const std::vector<uint8_t>& bytes) {
        return !bytes.empty() &&
               crc->Update(bytes.data(), static_cast<uint32_t>(bytes.size() / 2), crcRegister.data(), size);
    };
    const auto store = [&] {
        if (!crc->Finalize(crcRegister.data(), size) || size > 4)
            return false;
        image.SetCrc(crcRegister.data(), size);
        return true;
    };
    switch (image.GetTagKind()) {
    case FlashImageTag::Nios:
        for (const auto& record : static_cast<const CFlashNiosImage&>(image).GetRecords()) {
            const auto head = record->GetHead();
            if (crc->Update(head.data(), 4, crcRegister.data(), size))
                static_cast<void>(update(record->GetData()));
        }
        return store();
    case FlashImageTag::Fpga:
        static_cast<void>(update(static_cast<const CFlashFpgaImage&>(image).GetData()));
        static_cast<void>(store());
        return true;
    case FlashImageTag::Qsd:
    case FlashImageTag::Qsdc: {
        std::vector<uint8_t> nested;
        if (static_cast<const CFlashQsdImage&>(image).StoreToBytes(nested) && update(nested)) {
            static_cast<void>(store());
        }
        return true;
    }
    case FlashImageTag::Unknown:
        break;
    }
    return true;
}

}  // namespace arvo
