// src/firmware/flash/FlashFile.h
#pragma once

// A flash memory image as it is read from and written to a firmware package's binary part:
// either a section stream (formats 1, 2, 3, 5, 6: a short header, then section records) or an
// image package (format 4: a 16-byte header, then images, laid out into one memory image).

#include "firmware/flash/EncryptionFormat.h"
#include "firmware/flash/FlashImage.h"
#include "firmware/flash/FlashSectionList.h"
#include "util/KeyedHash.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CFile;

/// Images of a package in stream order.
using FlashImages = std::vector<std::unique_ptr<CFlashImage>>;

// The sections, stream header, CRC and cipher choice, and images of one flash file.
class CFlashFile {
public:
    static constexpr uint32_t k_StreamHeaderSize = 40;
    static constexpr uint32_t k_PackageHeaderSize = 16;
    static constexpr uint32_t k_RecordHeaderSize = 144;
    static constexpr uint32_t k_PackageFormat = 4;
    static constexpr uint32_t k_AscendingOrder = 1;
    static constexpr uint32_t k_DescendingOrder = 2;
    /// Packages nested in images deeper than this are refused.
    static constexpr uint32_t k_MaxNestingDepth = 4;
    /// Largest memory image a package may lay out (its load addresses are read from the stream).
    static constexpr uint64_t k_MaxMemoryImageBytes = 256u * 1024 * 1024;

    CFlashFile();
    ~CFlashFile();
    CFlashFile(const CFlashFile&) = delete;
    CFlashFile& operator=(const CFlashFile&) = delete;

    /// Reads the stream (plain), replacing sections and images; sections end up in ascending order.
    bool Load(CFile* stream) { return Load(stream, false); }
    bool Load(CFile* stream, bool decipher);
    /// Writes the file in its stream format; the list is in ascending order afterwards.
    bool Store(CFile* stream, bool includeGaps = false, bool startFromList = false, bool encrypt = false);

    /// Refers to 16 key bytes that the caller keeps alive (none: null) and rebuilds the format.
    void SetKey(const uint8_t* key);
    /// Rebuilds the encryption format of the cipher kind with the current key.
    void SelectCipher();
    uint32_t GetCipherKind() const { return m_cipherKind; }
    void SetCipherKind(uint32_t kind);
    const CEncryptionFormat* GetEncryptionFormat() const { return m_encryption.get(); }

    uint32_t GetStreamFormat() const { return m_streamFormat; }
    void SetStreamFormat(uint32_t format) { m_streamFormat = format; }
    uint32_t GetApplicationValue1() const;
    uint32_t GetApplicationValue2() const;
    uint32_t GetStoredOrder() const { return m_storedOrder; }
    void SetStoredOrder(uint32_t order) { m_storedOrder = order; }
    void SetMaximumRecordSize(uint32_t bytes) { m_maximumRecordSize = bytes; }
    void SetValueSectionName(const std::string& name) { m_valueSectionName = name; }
    void SetValueOverride(int16_t value) { m_valueOverride = value; }
    const std::array<uint8_t, k_StreamHeaderSize>& GetStreamHeader() const { return m_streamHeader; }

    CFlashSectionList& GetSectionList() { return *m_sections; }
    const CFlashSectionList& GetSectionList() const { return *m_sections; }
    const FlashImages& GetImages() const { return m_images; }

    /// The nested file of the first image of the number, when that image is a QSD or QSDC one.
    bool FindQsdImage(uint32_t number, CFlashFile*& file) const;
    /// Adds the other's sections by mode (see CFlashSectionList::AddWithMode), then sorts.
    bool MergeFrom(const CFlashFile* other, uint32_t mode, bool& changed);
    bool WriteSectionBytes(const std::string& name, const uint8_t* bytes, uint32_t count);
    void ListSectionsByGroup(const std::string& letter, bool includeUngrouped, FlashSectionRefs& found) const;

    /// Mode 0 enciphers, 1 deciphers every Nios record in place; true when every image managed.
    bool CipherNiosImages(uint32_t mode);
    /// Recomputes the CRC field of every image; true when every image managed.
    bool UpdateImageCrcs();
    /// Lays the images out into one memory image and makes the sections of it.
    bool ImagesToSections();
    /// Rebuilds images by scanning the sections for image tags.
    bool ExtractImages(FlashImages& images) const;
    /// Replaces the sections by those of a memory image of length bytes at start.
    bool BuildSectionsFromMemory(const uint8_t* image, uint32_t start, uint32_t length);

    /// How deep the file sits inside image packages (0 for a file of its own).
    void SetNestingDepth(uint32_t depth) { m_nestingDepth = depth; }

private:
    bool ReadStream(CFile& stream, bool decipher);
    bool ReadSectionStream(CFile& stream, uint32_t format, bool decipher);
    bool ReadSectionRecords(CFile& stream, bool decipher);
    bool ReadSectionRecords(CFile& stream, bool decipher, std::vector<std::unique_ptr<CFlashSection>>& sections);
    uint32_t DetectOrder() const;
    bool WriteSectionStream(CFile& stream, bool includeGaps, bool startFromList, bool encrypt);
    void BuildStreamHeader(bool startFromList);
    uint32_t GetRecordLimit() const;
    bool WriteSection(CFile& stream, const CFlashSection& section, bool encrypt) const;

    bool ReadPackage(CFile& stream, bool decipher);
    bool ReadImage(CFile& stream, bool decipher, std::unique_ptr<CFlashImage>& image);
    bool WritePackage(CFile& stream, bool encrypt);
    bool UpdateImageCrcs(FlashImages& images) const;
    bool UpdateImageCrc(CFlashImage& image) const;
    bool CipherNiosImage(CFlashNiosImage& image, uint32_t mode) const;

    std::unique_ptr<CFlashSectionList> m_sections;
    uint32_t m_cipherKind = 0;
    std::unique_ptr<CEncryptionFormat> m_encryption;
    const uint8_t* m_key = nullptr;  // not owned, never copied
    uint32_t m_storedOrder = k_AscendingOrder;
    std::string m_valueSectionName;
    int16_t m_valueOverride = 0;
    uint32_t m_maximumRecordSize = 0xFFFFFFFF;
    uint32_t m_streamFormat = 2;
    uint32_t m_headerWord2Default = 1;
    std::array<uint8_t, k_PackageHeaderSize> m_packageHeader{};
    std::array<uint8_t, k_StreamHeaderSize> m_streamHeader{};
    FlashImages m_images;
    // The position of the first image of each number, as read: a lookup by number costs no pass
    // over the images.
    KeyedHashMap<uint32_t, size_t> m_firstImageOfNumber;
    uint32_t m_nestingDepth = 0;
};

}  // namespace arvo
