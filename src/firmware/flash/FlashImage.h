// src/firmware/flash/FlashImage.h
#pragma once

// The images of a flash image package: each a 56-byte image header whose tag selects the class,
// then its content. In the memory image an image occupies header bytes 8 to 55, then the content.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CFile;
class CFlashFile;

/// The kinds of image the header tag names.
enum class FlashImageTag { Nios, Fpga, Qsd, Qsdc, Unknown };

/// The tag of four bytes (a header's bytes 8 to 11).
FlashImageTag FlashImageTagOf(const uint8_t* fourBytes);

// Base of the images: the copy of the image header and the fields read from it.
class CFlashImage {
public:
    static constexpr uint32_t k_HeaderSize = 56;
    static constexpr uint32_t k_TagOffset = 8;
    static constexpr uint32_t k_LaidOutHeaderSize = k_HeaderSize - k_TagOffset;  // tag first
    static constexpr uint32_t k_LaidOutLengthOffset = 24;                        // within the header
    static constexpr uint32_t k_CrcOffset = 52;

    using Header = std::array<uint8_t, k_HeaderSize>;

    explicit CFlashImage(const Header& header) : m_header(header) {}
    virtual ~CFlashImage();
    CFlashImage(const CFlashImage&) = delete;
    CFlashImage& operator=(const CFlashImage&) = delete;

    /// Writes the image to files in the folder, for diagnosis; the base writes nothing.
    virtual bool Dump(const std::string& folder = ".") const;

    const Header& GetHeader() const { return m_header; }
    void SetHeader(const Header& header) { m_header = header; }
    FlashImageTag GetTagKind() const { return FlashImageTagOf(m_header.data() + k_TagOffset); }
    uint32_t GetContentLength() const;
    uint32_t GetLoadAddress() const;
    uint32_t GetNumber() const;
    /// Stores the CRC register bytes (little-endian, at most 4) in the CRC field, the rest 0.
    void SetCrc(const uint8_t* crcRegister, uint32_t size);

protected:
    /// "prefix-n-0xAAAAAAAA-0xLLLLLLLL" inside the folder (load address and content length).
    std::string DumpBaseName(const std::string& folder, const char* prefix, int counter) const;

private:
    Header m_header;
};

// One record of a Nios image: the 8-byte head (data length, address) and the data.
class CFlashNiosSection {
public:
    CFlashNiosSection(uint32_t length, uint32_t address) : m_length(length), m_address(address) {}

    uint32_t GetLength() const { return m_length; }
    uint32_t GetAddress() const { return m_address; }
    /// The head as it is stored.
    std::array<uint8_t, 8> GetHead() const;
    /// n zeroed data bytes.
    void AllocateData(uint32_t count) { m_data.assign(count, 0); }
    /// Copies exactly the record's length of bytes; false for any other count.
    bool ReplaceData(const uint8_t* bytes, size_t count);
    bool HasData() const { return !m_data.empty(); }
    const std::vector<uint8_t>& GetData() const { return m_data; }
    std::vector<uint8_t>& GetData() { return m_data; }

private:
    uint32_t m_length;
    uint32_t m_address;
    std::vector<uint8_t> m_data;
};

// An image of small addressed records; a record of length 0 ends it.
class CFlashNiosImage : public CFlashImage {
public:
    using CFlashImage::CFlashImage;
    bool Dump(const std::string& folder = ".") const override;

    void AddRecord(std::unique_ptr<CFlashNiosSection> record) { m_records.push_back(std::move(record)); }
    const std::vector<std::unique_ptr<CFlashNiosSection>>& GetRecords() const { return m_records; }

private:
    std::vector<std::unique_ptr<CFlashNiosSection>> m_records;
};

// An image of one block of bytes.
class CFlashFpgaImage : public CFlashImage {
public:
    using CFlashImage::CFlashImage;
    bool Dump(const std::string& folder = ".") const override;

    /// n zeroed bytes; false for n = 0.
    bool AllocateData(uint32_t count);
    const std::vector<uint8_t>& GetData() const { return m_data; }
    std::vector<uint8_t>& GetData() { return m_data; }

private:
    std::vector<uint8_t> m_data;
};

// An image holding a nested flash file, stored plain.
class CFlashQsdImage : public CFlashImage {
public:
    CFlashQsdImage(const Header& header, const uint8_t* key, uint32_t nestingDepth);
    ~CFlashQsdImage() override;
    bool Dump(const std::string& folder = ".") const override;

    virtual std::string GetTag() const { return "QSD "; }

    /// Takes the header and reads the nested file from content-length bytes of the stream
    /// (deciphered only when asked and the image is a "QSDC" one); length 0 gives an empty file.
    bool LoadContent(const Header& header, CFile& stream, bool decipher);
    /// Appends the nested file's stream to the stream.
    bool StoreContent(CFile& stream, bool encrypt) const;
    /// The nested file's stream (plain unless asked).
    bool StoreToBytes(std::vector<uint8_t>& bytes, bool encrypt = false) const;

    CFlashFile* GetFile() const { return m_file.get(); }

protected:
    bool DumpAs(const std::string& folder, const char* prefix, int counter) const;

private:
    std::unique_ptr<CFlashFile> m_file;
    const uint8_t* m_key;     // not owned
    uint32_t m_nestingDepth;  // of the package holding the image
};

// A nested flash file that may be stored enciphered.
class CFlashQsdcImage : public CFlashQsdImage {
public:
    using CFlashQsdImage::CFlashQsdImage;
    bool Dump(const std::string& folder = ".") const override;
    std::string GetTag() const override { return "QSDC"; }
};

}  // namespace arvo
