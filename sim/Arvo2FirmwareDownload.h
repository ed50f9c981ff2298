// sim/Arvo2FirmwareDownload.h
#pragma once

#include "sim/ObjectDictionary.h"

#include <cstdint>
#include <deque>
#include <map>
#include <span>
#include <vector>

namespace arvosim {

// One block record the download object took: the word address and the data bytes behind it.
struct SFlashBlock {
    uint32_t wordAddress = 0;
    std::vector<uint8_t> bytes;
};

// The ARVO2's download object 0x2FFF: sub 1 takes the download command (start signature and
// flags, or 0), sub 2 the number of sub-sections still to come (one less after every block),
// sub 3 block records by segmented write, which land in a simulated flash of 16-bit words;
// subs 4 to 6 give the boot code checksum (0x2003 sub 5) and the halves of the serial number
// (0x2004). Tests make the counter read wrong and segments confirm short, so that the host's
// retries and segment handling can be seen.
class CArvo2FirmwareDownload {
public:
    explicit CArvo2FirmwareDownload(CObjectDictionary& dictionary) : m_dictionary(dictionary) {}

    // True when the request belongs to the download object; the answer then holds the error
    // code's data (without the code), and code the error code.
    bool Handle(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer, uint32_t& code);
    // Another object's segmented transfer starts: an open block record is dropped.
    void Abandon() { m_transfer = {}; }

    // The next `count` complete block records are lost: the counter stays, so that it reads one
    // higher than the host expects after the block.
    void LoseBlocks(uint32_t count) { m_lostBlocks = count; }
    // The next segments confirm these counts: at most what was offered is kept, the count itself
    // is answered as it stands (0 confirms nothing, more than offered is a faulty answer).
    void ConfirmSegments(std::initializer_list<uint8_t> counts) { m_confirms.assign(counts); }
    // Only the boot firmware runs (or the whole firmware again): every object access but the
    // download object and the identity object is refused, as on a controller after a failed update.
    void SetBootFirmwareOnly(bool on) { m_bootFirmwareOnly = on; }
    // Accesses of the object (any sub-index) are refused from now on.
    void RefuseObject(uint16_t index) { m_refused.push_back(index); }
    // Block records refuse to start from now on (or accept again).
    void RefuseBlocks(bool refuse) { m_refuseBlocks = refuse; }

    // The download commands written to sub 1, in order (the 4 bytes as a little-endian value).
    const std::vector<uint32_t>& Commands() const { return m_commands; }
    // The totals written to sub 2.
    const std::vector<uint16_t>& CounterWrites() const { return m_counterWrites; }
    uint16_t Counter() const { return m_counter; }
    uint32_t CounterReads() const { return m_counterReads; }
    // Every block taken, in order; and the segment sizes of every segmented write of sub 3.
    const std::vector<SFlashBlock>& Blocks() const { return m_blocks; }
    const std::vector<uint8_t>& SegmentSizes() const { return m_segmentSizes; }
    uint32_t BlockStarts() const { return m_blockStarts; }
    // A flash word; 0xFFFF where nothing was written.
    uint16_t FlashWord(uint32_t wordAddress) const;
    // The CRC-16 (0x1021, start 0) of the flash words [start, end), high byte of each word first.
    uint16_t FlashChecksum(uint32_t start, uint32_t end) const;
    void Forget();

private:
    struct STransfer {
        bool open = false;
        uint32_t size = 0;
        uint8_t toggle = 0;
        std::vector<uint8_t> data;
    };

    uint32_t OnRead(uint8_t subIndex, std::vector<uint8_t>& answer);
    uint32_t OnWrite(uint8_t subIndex, std::span<const uint8_t> value);
    uint32_t OnSegment(std::span<const uint8_t> request, std::vector<uint8_t>& answer);
    void TakeBlock();
    uint64_t SerialNumber() const;

    CObjectDictionary& m_dictionary;
    bool m_started = false;
    uint16_t m_counter = 0;
    uint32_t m_counterReads = 0;
    uint32_t m_lostBlocks = 0;
    bool m_refuseBlocks = false;
    bool m_bootFirmwareOnly = false;
    std::vector<uint16_t> m_refused;
    std::deque<uint8_t> m_confirms;
    STransfer m_transfer;
    std::vector<uint32_t> m_commands;
    std::vector<uint16_t> m_counterWrites;
    std::vector<SFlashBlock> m_blocks;
    std::vector<uint8_t> m_segmentSizes;
    uint32_t m_blockStarts = 0;
    std::map<uint32_t, uint16_t> m_flash;
};

}  // namespace arvosim
