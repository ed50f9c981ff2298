// src/gateways/vcs_dcs/arvo3/GatewayVCStoArvo3_Sii.cpp
//
// Reads of the slave-information EEPROM through the slave controller's EEPROM registers.
#include "gateways/vcs_dcs/arvo3/GatewayVCStoArvo3.h"

#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace arvo {

namespace {

// Fetches slave EEPROM contents over the register interface and finds typed categories and
// numbered strings in them. ReadSiiDeviceName reads the general category for a string number and
// then has ReadSiiString look that number up; both go through ReadSiiCategory and FindSiiCategory,
// which end in ReadSii and its poll, WaitForSiiReady. Nothing is cached between calls, so each
// category lookup walks the category list again from its start. EEPROM addresses count 16-bit
// words while lengths count bytes, hence the factors of two throughout. Register-level failures
// are reported through ReportError, malformed contents through ReportWithoutProducer.
constexpr uint16_t kSiiControlRegister = 0x0502;  // control/status word, then the 32-bit address
constexpr uint16_t kSiiDataRegister = 0x0508;
constexpr uint16_t kSiiReadCommand = 0x0100;
constexpr uint16_t kSiiErrorBits = 0x3800;      // bits 11..13
constexpr uint16_t kSiiBusyOrReading = 0x8100;  // bit 15 busy, bit 8 read command
// Applies to one chunk's wait, not to a whole read: ReadSii starts a new wait for every chunk.
constexpr uint32_t kSiiBusyLimitMs = 100;
// Bytes fetched per read command. It has to stay even, because ReadSii turns the bytes done so far
// into a word address by halving them.
constexpr uint32_t kSiiChunk = 4;
constexpr uint32_t kSiiSizeWord = 0x3E;
constexpr uint32_t kSiiFirstCategoryWord = 0x40;
constexpr uint16_t kSiiStringsCategory = 10;
// Bit 15 of a header's type word is ignored when matching, so 0x800A is found as category 10.
constexpr uint16_t kSiiCategoryTypeBits = 0x7FFF;
constexpr uint16_t kSiiEndCategory = 0xFFFF;
constexpr uint16_t kSiiGeneralCategory = 30;
constexpr uint32_t kSiiGeneralBytes = 32;
constexpr size_t kSiiGeneralNameIndexByte = 2;

// Sets only the code on the caller's error info, bypassing the gateway's ReportError; a null
// pointer is accepted and drops the code.
void ReportWithoutProducer(CErrorInfo* errorInfo, uint32_t code)
{
    if (errorInfo != nullptr) {
        errorInfo->SetErrorCode(code);
    }
}

}  // namespace

// Polls the control/status word until neither the busy bit nor the read command bit is set. There
// is no pause between polls; each round costs one register read. Error bits are tested before the
// busy bits, so a slave that reports an error ends the wait at once, even while it is still busy.
bool CGatewayVCStoArvo3::WaitForSiiReady(const DeviceLayerPath& path, CErrorInfo* errorInfo)
{
    const uint32_t start = GetWaitClock().GetTickCount();
    for (;;) {
        uint16_t status = 0;
        uint16_t lengthRead = 0;
        if (!ReadRegister(path, kSiiControlRegister, sizeof status, &status, &lengthRead, errorInfo)) {
            return false;
        }
        // A short read leaves the status word incomplete, so it counts as a failure instead of
        // being tested for the ready state.
        if (lengthRead != sizeof status || (status & kSiiErrorBits) != 0) {
            ReportError(errorInfo, k_Error_Internal);
            return false;
        }
        if ((status & kSiiBusyOrReading) == 0) {
            return true;
        }
        // Checked only after a status read, so a slave found ready is accepted however long that
        // read took. Exactly 100 ms elapsed still allows another poll; 101 ms fails.
        if (GetWaitClock().GetTickCount() - start > kSiiBusyLimitMs) {
            ReportError(errorInfo, k_Error_Internal);
            return false;
        }
    }
}

// Splits the read into chunks of up to four bytes, each with its own command, wait and data read.
// Ten bytes from word 0x40 become chunks of 4, 4 and 2 bytes at words 0x40, 0x42 and 0x44. A zero
// length succeeds without any register access. On failure the chunks already read stay in the
// buffer, so the caller must not use its contents.
bool CGatewayVCStoArvo3::ReadSii(const DeviceLayerPath& path, uint32_t wordAddress, void* buffer, uint32_t length,
                                 CErrorInfo* errorInfo)
{
    auto* bytes = static_cast<uint8_t*>(buffer);
    for (uint32_t done = 0; done < length;) {
        const uint16_t idle = 0;
        uint16_t lengthWritten = 0;
        if (!WriteRegister(path, kSiiControlRegister, sizeof idle, &idle, &lengthWritten, errorInfo)) {
            return false;
        }
        if (lengthWritten != sizeof idle) {
            ReportError(errorInfo, k_Error_Internal);
            return false;
        }
        const uint32_t chunk = std::min(length - done, kSiiChunk);
        // The halving is exact: only the last chunk can be shorter than four bytes, and no address
        // is computed after it.
        const uint32_t address = wordAddress + done / 2;
        // Command and address go out in a single six-byte write, low byte first. They are laid out
        // by hand so that neither host byte order nor struct padding matters: word 0x42 gives 00
        // 01 42 00 00 00.
        const std::array<uint8_t, 6> request = {static_cast<uint8_t>(kSiiReadCommand & 0xFF),
                                                static_cast<uint8_t>(kSiiReadCommand >> 8),
                                                static_cast<uint8_t>(address),
                                                static_cast<uint8_t>(address >> 8),
                                                static_cast<uint8_t>(address >> 16),
                                                static_cast<uint8_t>(address >> 24)};
        if (!WriteRegister(path, kSiiControlRegister, request.size(), request.data(), &lengthWritten, errorInfo)) {
            return false;
        }
        if (lengthWritten != request.size()) {
            ReportError(errorInfo, k_Error_Internal);
            return false;
        }
        // The order matters: the data register is read only once the wait has succeeded, since
        // before that it need not hold this chunk's bytes.
        if (!WaitForSiiReady(path, errorInfo) ||
            !ReadRegisterExact(path, kSiiDataRegister, static_cast<uint16_t>(chunk), bytes + done, errorInfo)) {
            return false;
        }
        done += chunk;
    }
    return true;
}

// Walks the category headers, each a type word and a size word, and returns the first match.
// dataWord points past the header, at the data. Whether that data fits in the EEPROM is not
// checked here; eepromBytes is handed back so that the caller can do it.
bool CGatewayVCStoArvo3::FindSiiCategory(const DeviceLayerPath& path, uint16_t categoryType, uint32_t& dataWord,
                                         uint32_t& sizeInWords, uint32_t& eepromBytes, CErrorInfo* errorInfo)
{
    uint16_t sizeField = 0;
    if (!ReadSii(path, kSiiSizeWord, &sizeField, sizeof sizeField, errorInfo)) {
        return false;
    }
    // The field counts units of 128 bytes, less one: 15 means 2048 bytes. Even 0xFFFF gives
    // 8388608, which fits 32 bits, as do the byte positions computed from it below.
    eepromBytes = (uint32_t(sizeField) + 1) * 128;
    // Every step moves on by at least the header, so the walk ends at the EEPROM's end.
    for (uint32_t word = kSiiFirstCategoryWord;;) {
        // Byte position just past the four-byte header, tested before the header is read. For the
        // first category at word 0x40 that is 132.
        const uint32_t headerEnd = word * 2 + 4;
        if (headerEnd > eepromBytes) {
            ReportWithoutProducer(errorInfo, k_Error_BadEtherCatSiiCategoryType);
            return false;
        }
        uint16_t header[2] = {};
        if (!ReadSii(path, word, header, sizeof header, errorInfo)) {
            return false;
        }
        // The end marker is compared unmasked and before the type test; masked it would be 0x7FFF
        // and could be taken for a category of that type.
        if (header[0] == kSiiEndCategory) {
            ReportWithoutProducer(errorInfo, k_Error_BadEtherCatSiiCategoryType);
            return false;
        }
        if ((header[0] & kSiiCategoryTypeBits) == categoryType) {
            dataWord = word + 2;
            sizeInWords = header[1];
            return true;
        }
        // Skips the data and the two header words: a 16-word category at word 0x40 is followed by
        // one at word 0x52.
        word += uint32_t(header[1]) + 2;
    }
}

// Copies the start of a category, at most length bytes. A category shorter than the buffer still
// succeeds, leaves the rest of the buffer untouched, and the number of bytes copied is not
// returned. Callers therefore preset the buffer or size it from the category.
bool CGatewayVCStoArvo3::ReadSiiCategory(const DeviceLayerPath& path, uint16_t categoryType, void* buffer,
                                         uint32_t length, CErrorInfo* errorInfo)
{
    if (buffer == nullptr || length == 0) {
        ReportWithoutProducer(errorInfo, k_Error_Internal);
        return false;
    }
    uint32_t dataWord = 0;
    uint32_t sizeInWords = 0;
    uint32_t eepromBytes = 0;
    if (!FindSiiCategory(path, categoryType, dataWord, sizeInWords, eepromBytes, errorInfo)) {
        return false;
    }
    const uint32_t count = std::min(length, sizeInWords * 2);
    // Only the bytes about to be read must fit, not the whole category as its header declares it.
    if (dataWord * 2 + count > eepromBytes) {
        ReportWithoutProducer(errorInfo, k_Error_BadEtherCatSiiCategoryType);
        return false;
    }
    return ReadSii(path, dataWord, buffer, count, errorInfo);
}

// Numbers start at 1. Number 0, or one above the table's count, returns false with text empty and
// no error code set by this lookup; a malformed table does set one. The text is cleared first, so
// no failure leaves an old string behind.
bool CGatewayVCStoArvo3::ReadSiiString(const DeviceLayerPath& path, uint8_t number, std::string& text,
                                       CErrorInfo* errorInfo)
{
    text.clear();
    uint32_t dataWord = 0;
    uint32_t sizeInWords = 0;
    uint32_t eepromBytes = 0;
    if (!FindSiiCategory(path, kSiiStringsCategory, dataWord, sizeInWords, eepromBytes, errorInfo)) {
        return false;
    }
    // The first lookup serves only to size this buffer; ReadSiiCategory then finds the category
    // again and fills it.
    std::vector<uint8_t> table(size_t(sizeInWords) * 2);
    if (table.empty()) {
        ReportWithoutProducer(errorInfo, k_Error_BadEtherCatSiiStringTable);
        return false;
    }
    if (!ReadSiiCategory(path, kSiiStringsCategory, table.data(), static_cast<uint32_t>(table.size()), errorInfo)) {
        return false;
    }
    const size_t strings = table[0];
    // Index of the current string's length byte, after the count in byte 0. In 02 03 A B C 02 D E,
    // string 2 is reached by moving from 1 to 5, where the length 2 selects bytes 6 and 7, "DE".
    size_t at = 1;
    for (size_t i = 0; i < strings; ++i) {
        // The length byte, and every character it counts, must lie inside the category.
        if (at >= table.size() || at + 1 + table[at] > table.size()) {
            ReportWithoutProducer(errorInfo, k_Error_BadEtherCatSiiStringTable);
            return false;
        }
        const size_t length = table[at];
        if (i + 1 == number) {
            const auto first = table.begin() + static_cast<std::ptrdiff_t>(at + 1);
            // Text ends at the first zero byte within the counted length, so four bytes holding A,
            // B, 0, 0 give "AB".
            const auto last = std::find(first, first + static_cast<std::ptrdiff_t>(length), uint8_t{0});
            text.assign(first, last);
            return true;
        }
        at += 1 + length;
    }
    return false;
}

bool CGatewayVCStoArvo3::ReadSiiDeviceName(const DeviceLayerPath& path, std::string& name, CErrorInfo& errorInfo)
{
    // The zero fill matters: if the general category is too short to reach the name's index byte,
    // the index stays 0, which ReadSiiString matches with no string.
    uint8_t general[kSiiGeneralBytes] = {};
    if (!ReadSiiCategory(path, kSiiGeneralCategory, general, sizeof general, &errorInfo)) {
        return false;
    }
    return ReadSiiString(path, general[kSiiGeneralNameIndexByte], name, &errorInfo);
}

}  // namespace arvo
