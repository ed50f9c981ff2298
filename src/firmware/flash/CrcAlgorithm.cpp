// src/firmware/flash/CrcAlgorithm.cpp
#include "firmware/flash/CrcAlgorithm.h"

#include "firmware/flash/FlashSectionList.h"
#include "firmware/flash/SectionNames.h"
#include "util/Crc16.h"
#include "util/StdStr.h"

#include <array>

namespace arvo {

namespace {

constexpr uint32_t k_Crc16Size = 2;
constexpr uint32_t k_Crc32Size = 4;
constexpr uint16_t k_Crc16Polynomial = 0x1021;
constexpr uint32_t k_Crc32ReflectedPolynomial = 0xEDB88320;  // 0x04C11DB7 bit-reversed

enum class SectionRole { Covered, Ignored, Crc };

SectionRole RoleOf(const CFlashSection& section)
{
    if (StringCompareNoCase(section.GetText().c_str(), "NoCRC") == 0)
        return SectionRole::Ignored;
    if (StringCompareNoCase(section.GetNameSuffix().c_str(), "CRC") == 0)
        return SectionRole::Crc;
    return SectionRole::Covered;
}

uint16_t LoadU16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

void StoreU16(uint8_t* bytes, uint16_t value)
{
    bytes[0] = static_cast<uint8_t>(value);
    bytes[1] = static_cast<uint8_t>(value >> 8);
}

uint32_t LoadU32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void StoreU32(uint8_t* bytes, uint32_t value)
{
    for (int index = 0; index < 4; ++index)
        bytes[index] = static_cast<uint8_t>(value >> (8 * index));
}

// The register of the CRC-16 holds the bits shifted in so far, before the 16 zero bits that
// Finalize appends; the shared table routine yields the CRC with those zero bits already taken.
// The two forms differ by a factor x^16 modulo the polynomial, so one converts into the other
// by taking two zero bytes (times x^16) or by 16 steps of division by x (times x^-16).
uint16_t AppendSixteenZeroBits(uint16_t shiftedIn)
{
    constexpr uint8_t k_ZeroWord[2] = {0, 0};
    return UpdateCrc16OverWords(shiftedIn, k_ZeroWord, 1);
}

uint16_t RemoveSixteenZeroBits(uint16_t crc)
{
    for (int bit = 0; bit < 16; ++bit) {
        crc = (crc & 1) != 0 ? static_cast<uint16_t>(((crc ^ k_Crc16Polynomial) >> 1) | 0x8000)
                             : static_cast<uint16_t>(crc >> 1);
    }
    return crc;
}

constexpr std::array<uint32_t, 256> MakeCrc32Table()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t byte = 0; byte < 256; ++byte) {
        uint32_t remainder = byte;
        for (int bit = 0; bit < 8; ++bit) {
            remainder = (remainder & 1) != 0 ? (remainder >> 1) ^ k_Crc32ReflectedPolynomial : remainder >> 1;
        }
        table[byte] = remainder;
    }
    return table;
}

constexpr std::array<uint32_t, 256> k_Crc32Table = MakeCrc32Table();

uint32_t ReverseBits(uint32_t value)
{
    uint32_t reversed = 0;
    for (int bit = 0; bit < 32; ++bit) {
        reversed = reversed << 1 | (value & 1);
        value >>= 1;
    }
    return reversed;
}

bool IsUsableRegister(const uint8_t* crcRegister, uint32_t registerSize, uint32_t expectedSize)
{
    return crcRegister != nullptr && registerSize == expectedSize;
}

}  // namespace

CCrcAlgorithm::~CCrcAlgorithm() = default;

bool CCrcAlgorithm::GetRangeStart(const CFlashSectionList& sections, const std::string& crcSectionName,
                                  uint32_t& address) const
{
    bool haveStart = false;
    uint32_t start = 0;
    for (const auto& section : sections.GetSections()) {
        switch (RoleOf(*section)) {
        case SectionRole::Ignored:
            break;
        case SectionRole::Covered:
            if (!haveStart) {
                start = section->GetAddress();
                haveStart = true;
            }
            break;
        case SectionRole::Crc:
            if (SectionNamesEqual(section->GetName(), crcSectionName)) {
                address = haveStart ? start : section->GetAddress();
                return true;
            }
            haveStart = false;  // a range ends at every other CRC section
            break;
        }
    }
    return false;
}

bool CCrcAlgorithm::GetRangeEnd(const CFlashSectionList& sections, const std::string& crcSectionName, uint32_t& address,
                                uint32_t addressUnit) const
{
    bool endValid = true;
    uint32_t end = 0;
    for (const auto& section : sections.GetSections()) {
        switch (RoleOf(*section)) {
        case SectionRole::Ignored:
            break;
        case SectionRole::Covered: {
            const uint32_t length = section->GetDataLength();
            end = section->GetAddress() + (addressUnit != 0 ? length / addressUnit : length);
            endValid = true;
            break;
        }
        case SectionRole::Crc:
            if (SectionNamesEqual(section->GetName(), crcSectionName)) {
                address = endValid ? end : section->GetAddress();
                return true;
            }
            end = 0;
            endValid = false;
            break;
        }
    }
    return false;
}

bool CCrcAlgorithm::Update(const uint8_t*, uint32_t, uint8_t*, uint32_t) const
{
    return false;
}

bool CCrcAlgorithm::Finalize(uint8_t*, uint32_t) const
{
    return true;
}

uint32_t CCrcAlgorithm::GetSize() const
{
    return 0;
}

uint8_t CCrcAlgorithm::GetInitialByte() const
{
    return 0x00;
}

bool CCrc16CcittAlgorithm::Update(const uint8_t* data, uint32_t wordCount, uint8_t* crcRegister,
                                  uint32_t registerSize) const
{
    if (data == nullptr || !IsUsableRegister(crcRegister, registerSize, k_Crc16Size))
        return false;
    const uint16_t crc = UpdateCrc16OverWords(AppendSixteenZeroBits(LoadU16(crcRegister)), data, wordCount);
    StoreU16(crcRegister, RemoveSixteenZeroBits(crc));
    return true;
}

bool CCrc16CcittAlgorithm::Finalize(uint8_t* crcRegister, uint32_t registerSize) const
{
    if (!IsUsableRegister(crcRegister, registerSize, k_Crc16Size))
        return false;
    StoreU16(crcRegister, AppendSixteenZeroBits(LoadU16(crcRegister)));
    return true;
}

uint32_t CCrc16CcittAlgorithm::GetSize() const
{
    return k_Crc16Size;
}

// The register keeps the unreflected form; the table works on the reflected one.
bool CCrc32EthernetAlgorithm::Update(const uint8_t* data, uint32_t wordCount, uint8_t* crcRegister,
                                     uint32_t registerSize) const
{
    if (data == nullptr || !IsUsableRegister(crcRegister, registerSize, k_Crc32Size))
        return false;
    const uint32_t reflected = ReverseBits(LoadU32(crcRegister));
    StoreU32(crcRegister, ReverseBits(UpdateReflectedCrc32(reflected, data, 2 * size_t{wordCount})));
    return true;
}

bool CCrc32EthernetAlgorithm::Finalize(uint8_t* crcRegister, uint32_t registerSize) const
{
    if (!IsUsableRegister(crcRegister, registerSize, k_Crc32Size))
        return false;
    StoreU32(crcRegister, ~ReverseBits(LoadU32(crcRegister)));
    return true;
}

uint32_t CCrc32EthernetAlgorithm::GetSize() const
{
    return k_Crc32Size;
}

uint8_t CCrc32EthernetAlgorithm::GetInitialByte() const
{
    return 0xFF;
}

bool CCrc16Arvo2Algorithm::GetRangeEnd(const CFlashSectionList& sections, const std::string& crcSectionName,
                                       uint32_t& address, uint32_t) const
{
    for (const auto& section : sections.GetSections()) {
        if (RoleOf(*section) == SectionRole::Crc && SectionNamesEqual(section->GetName(), crcSectionName)) {
            address = section->GetAddress();
            return true;
        }
    }
    return false;
}

uint32_t UpdateReflectedCrc32(uint32_t reflectedRegister, const uint8_t* data, size_t byteCount)
{
    for (size_t index = 0; index < byteCount; ++index) {
        reflectedRegister = k_Crc32Table[(reflectedRegister ^ data[index]) & 0xFF] ^ (reflectedRegister >> 8);
    }
    return reflectedRegister;
}

std::unique_ptr<CCrcAlgorithm> CreateCrcAlgorithm(uint32_t crcKind)
{
    switch (crcKind) {
    case 0:
        return std::make_unique<CCrc16CcittAlgorithm>();
    case 1:
        return std::make_unique<CCrc32EthernetAlgorithm>();
    case 2:
        return std::make_unique<CCrc16Arvo2Algorithm>();
    default:
        return nullptr;
    }
}

}  // namespace arvo
