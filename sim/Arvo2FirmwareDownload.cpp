// sim/Arvo2FirmwareDownload.cpp
#include "sim/Arvo2FirmwareDownload.h"

#include "constants/CiaObjects.h"
#include "firmware/download/Arvo2DownloadObject.h"
#include "sim/Arvo2Device.h"
#include "sim/ByteFields.h"
#include "sim/SerialV2Frame.h"

#include <algorithm>

namespace arvosim {

namespace dl = arvo::arvo2download;

namespace {

constexpr uint8_t kArvo2FirmwareDownloadSegmentMore = 0x80;
constexpr uint8_t kArvo2FirmwareDownloadSegmentToggle = 0x40;
constexpr uint8_t kArvo2FirmwareDownloadSegmentCount = 0x3F;
constexpr uint8_t kBootCodeChecksumSub = 5;  // of 0x2003

}  // namespace

bool CArvo2FirmwareDownload::Handle(uint8_t opCode, std::span<const uint8_t> data, std::vector<uint8_t>& answer,
                                    uint32_t& code)
{
    const bool ours = data.size() >= 4 && Word(data, 0) == dl::k_Object;
    const bool access = opCode == arvo2opcode::kReadObject || opCode == arvo2opcode::kWriteObject ||
                        opCode == arvo2opcode::kInitiateSegmentedRead || opCode == arvo2opcode::kInitiateSegmentedWrite;
    if (access && data.size() >= 4) {
        const uint16_t index = Word(data, 0);
        const bool refused = std::find(m_refused.begin(), m_refused.end(), index) != m_refused.end();
        if (refused || (m_bootFirmwareOnly && !ours && index != arvo::k_Cia301_Identity)) {
            if (opCode == arvo2opcode::kInitiateSegmentedWrite)
                m_transfer = {};
            code = Code(EAbortCode::ObjectMissing);
            answer.assign(opCode == arvo2opcode::kReadObject ? 4 : 0, 0);
            return true;
        }
    }
    switch (opCode) {
    case arvo2opcode::kReadObject:
        if (!ours)
            return false;
        code = OnRead(data[2], answer);
        return true;
    case arvo2opcode::kWriteObject:
        if (!ours)
            return false;
        code = data.size() >= 8 ? OnWrite(data[2], data.subspan(4, 4)) : Code(EAbortCode::LengthMismatch);
        return true;
    case arvo2opcode::kInitiateSegmentedWrite:
        m_transfer = {};
        if (!ours)
            return false;
        ++m_blockStarts;
        if (data[2] != dl::k_SubBlockRecord || data.size() < 8)
            code = Code(EAbortCode::UnsupportedAccess);
        else if (!m_started || m_refuseBlocks)
            code = Code(EAbortCode::WrongDeviceState);
        else if (Long(data, 4) <= dl::k_RecordHeaderBytes)
            code = Code(EAbortCode::LengthMismatch);
        else {
            m_transfer = STransfer{true, Long(data, 4), 0, {}};
            code = 0;
        }
        return true;
    case arvo2opcode::kSegmentWrite:
        if (!m_transfer.open || data.empty())
            return false;
        code = OnSegment(data, answer);
        return true;
    default:
        return false;
    }
}

uint32_t CArvo2FirmwareDownload::OnRead(uint8_t subIndex, std::vector<uint8_t>& answer)
{
    uint32_t value = 0;
    switch (subIndex) {
    case dl::k_SubSectionCounter:
        ++m_counterReads;
        value = m_counter;
        break;
    case dl::k_SubBootCodeChecksum:
        value = static_cast<uint32_t>(m_dictionary.Get(dl::k_VersionObject, kBootCodeChecksumSub));
        break;
    case dl::k_SubSerialNumberHigh:
        value = static_cast<uint32_t>(SerialNumber() >> 32);
        break;
    case dl::k_SubSerialNumberLow:
        value = static_cast<uint32_t>(SerialNumber());
        break;
    default:
        answer.assign(4, 0);
        return Code(subIndex == dl::k_SubCommand ? EAbortCode::WriteOnly : EAbortCode::SubIndexMissing);
    }
    answer.clear();
    PutLong(answer, value);
    return 0;
}

uint32_t CArvo2FirmwareDownload::OnWrite(uint8_t subIndex, std::span<const uint8_t> value)
{
    switch (subIndex) {
    case dl::k_SubCommand: {
        const uint32_t command = Long(value, 0);
        m_commands.push_back(command);
        if (command == 0) {
            m_started = false;  // the recovery check: no download
            return 0;
        }
        const bool signed_ = std::equal(dl::k_StartSignature.begin(), dl::k_StartSignature.end(), value.begin());
        const bool flagsValid = (value[3] & 0xF8) == dl::k_CommandBase;
        if (!signed_ || !flagsValid)
            return Code(EAbortCode::ValueRange);
        m_started = true;
        return 0;
    }
    case dl::k_SubSectionCounter:
        if (!m_started)
            return Code(EAbortCode::WrongDeviceState);
        m_counter = Word(value, 0);
        m_counterWrites.push_back(m_counter);
        return 0;
    default:
        return Code(EAbortCode::ReadOnly);
    }
}

uint32_t CArvo2FirmwareDownload::OnSegment(std::span<const uint8_t> request, std::vector<uint8_t>& answer)
{
    const uint8_t control = request[0];
    const uint8_t toggle = (control & kArvo2FirmwareDownloadSegmentToggle) != 0 ? 1 : 0;
    answer.assign(2, 0);
    if (toggle != m_transfer.toggle) {
        m_transfer = {};
        return Code(EAbortCode::ToggleError);
    }
    const size_t offered = std::min<size_t>(control & kArvo2FirmwareDownloadSegmentCount, request.size() - 1);
    size_t taken = offered;
    size_t answered = offered;
    if (!m_confirms.empty()) {
        answered = m_confirms.front() & kArvo2FirmwareDownloadSegmentCount;
        taken = std::min(answered, offered);
        m_confirms.pop_front();
    }
    m_segmentSizes.push_back(static_cast<uint8_t>(offered));
    m_transfer.data.insert(m_transfer.data.end(), request.begin() + 1,
                           request.begin() + 1 + static_cast<std::ptrdiff_t>(taken));
    m_transfer.toggle ^= 1;
    answer[0] = static_cast<uint8_t>((control & (kArvo2FirmwareDownloadSegmentMore | kArvo2FirmwareDownloadSegmentToggle)) | answered);
    if (m_transfer.data.size() > m_transfer.size) {
        m_transfer = {};
        return Code(EAbortCode::LengthMismatch);
    }
    // A segment that was taken only in part keeps the record open, whatever its flag said.
    if ((control & kArvo2FirmwareDownloadSegmentMore) != 0 || taken < offered)
        return 0;
    if (m_transfer.data.size() != m_transfer.size) {
        m_transfer = {};
        return Code(EAbortCode::LengthMismatch);
    }
    TakeBlock();
    return 0;
}

void CArvo2FirmwareDownload::TakeBlock()
{
    if (m_lostBlocks > 0) {
        --m_lostBlocks;
        m_transfer = {};
        return;
    }
    SFlashBlock block;
    block.wordAddress = Long(m_transfer.data, 0);
    block.bytes.assign(m_transfer.data.begin() + dl::k_RecordHeaderBytes, m_transfer.data.end());
    for (size_t at = 0; at + 1 < block.bytes.size(); at += 2)
        m_flash[block.wordAddress + static_cast<uint32_t>(at / 2)] = Word(block.bytes, at);
    m_blocks.push_back(std::move(block));
    m_transfer = {};
    if (m_counter > 0)
        --m_counter;
}

uint64_t CArvo2FirmwareDownload::SerialNumber() const
{
    std::vector<uint8_t> bytes;
    if (m_dictionary.Read(dl::k_SerialNumberObject, 0, bytes) != EAbortCode::None)
        return 0;
    uint64_t value = 0;
    for (size_t i = 0; i < std::min<size_t>(bytes.size(), 8); ++i)
        value |= uint64_t{bytes[i]} << (8 * i);
    return value;
}

uint16_t CArvo2FirmwareDownload::FlashWord(uint32_t wordAddress) const
{
    const auto found = m_flash.find(wordAddress);
    return found != m_flash.end() ? found->second : 0xFFFF;
}

uint16_t CArvo2FirmwareDownload::FlashChecksum(uint32_t start, uint32_t end) const
{
    std::vector<uint8_t> bytes;
    for (uint32_t address = start; address < end; ++address) {
        const uint16_t word = FlashWord(address);
        bytes.push_back(static_cast<uint8_t>(word));
        bytes.push_back(static_cast<uint8_t>(word >> 8));
    }
    return CalculateSerialV2Crc(bytes);
}

void CArvo2FirmwareDownload::Forget()
{
    m_commands.clear();
    m_counterWrites.clear();
    m_blocks.clear();
    m_segmentSizes.clear();
    m_blockStarts = 0;
    m_counterReads = 0;
    m_flash.clear();
}

}  // namespace arvosim
