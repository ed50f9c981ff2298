// sim/Arvo4ProgramDownload.cpp
#include "sim/Arvo4ProgramDownload.h"

#include "constants/CiaObjects.h"
#include "constants/ProgramDownloadValues.h"
#include "sim/ByteFields.h"
#include "sim/DeviceErrorHistory.h"

#include <algorithm>
#include <utility>

namespace arvosim {

namespace pd = arvo::program_download;

namespace {

constexpr size_t kSerialNumberBytes = 8;
constexpr size_t kMaxImageBytes = 4 * 1024 * 1024;

}  // namespace

CArvo4ProgramDownload::CArvo4ProgramDownload(const CSimClock& clock, CObjectDictionary& dictionary)
    : m_clock(clock), m_dictionary(dictionary)
{
}

bool CArvo4ProgramDownload::Serves(uint16_t index, uint8_t subIndex)
{
    switch (index) {
    case arvo::k_Cia301_ProgramData:
    case arvo::k_Cia301_ProgramControl:
        return subIndex == pd::k_ProgramSubIndex;
    case pd::k_SerialNumber:
        return subIndex == pd::k_SerialNumberSubIndex;
    case pd::k_VersionWords:
        return subIndex == 3 || subIndex == 4;
    case pd::k_Word2101:
        return subIndex == 1;
    default:
        return false;
    }
}

bool CArvo4ProgramDownload::ConfirmsSegments(uint16_t index, uint8_t subIndex)
{
    return index == arvo::k_Cia301_ProgramData && subIndex == pd::k_ProgramSubIndex;
}

void CArvo4ProgramDownload::Settle()
{
    if (m_runsAt && m_clock.Now() >= *m_runsAt) {
        m_runsAt.reset();
        m_status = pd::k_StatusRunning;
        // After the restart: the device's volatile objects are fresh, the error stays.
        if (m_runIsReset && m_errorAfterReset != 0) {
            CDeviceErrorHistory(m_dictionary).Add(std::exchange(m_errorAfterReset, uint16_t{0}), m_clock.Now());
        }
    }
}

uint8_t CArvo4ProgramDownload::Status()
{
    Settle();
    return m_status;
}

uint64_t CArvo4ProgramDownload::SerialNumber() const
{
    std::vector<uint8_t> bytes;
    if (m_dictionary.Read(pd::k_SerialNumber, pd::k_SerialNumberSubIndex, bytes) != EAbortCode::None) {
        return 0;
    }
    bytes.resize(kSerialNumberBytes, 0);
    return uint64_t(Long(bytes, 0)) | (uint64_t(Long(bytes, 4)) << 32);
}

EAbortCode CArvo4ProgramDownload::Read(uint16_t index, uint8_t subIndex, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    switch (index) {
    case arvo::k_Cia301_ProgramControl: {
        if (!m_scriptedStatus.empty()) {
            const SStatusAnswer answer = m_scriptedStatus.front();
            m_scriptedStatus.pop_front();
            if (answer.deviceCode != 0) {
                return static_cast<EAbortCode>(answer.deviceCode);
            }
            bytes.push_back(answer.status);
            return EAbortCode::None;
        }
        bytes.push_back(Status());
        return EAbortCode::None;
    }
    case arvo::k_Cia301_ProgramData:
        return EAbortCode::WriteOnly;
    case pd::k_SerialNumber:
        return m_dictionary.Read(index, subIndex, bytes);
    case pd::k_VersionWords:
        PutLong(bytes, subIndex == 3 ? m_versionSub3 : m_versionSub4);
        return EAbortCode::None;
    default:
        bytes = {static_cast<uint8_t>(m_word2101), static_cast<uint8_t>(m_word2101 >> 8)};
        return EAbortCode::None;
    }
}

EAbortCode CArvo4ProgramDownload::CheckWrite(uint16_t index, uint8_t, size_t size) const
{
    switch (index) {
    case arvo::k_Cia301_ProgramData:
        if (size == 0 || size > kMaxImageBytes) {
            return EAbortCode::LengthMismatch;
        }
        return m_status == pd::k_StatusRunning || m_runsAt ? EAbortCode::WrongDeviceState : EAbortCode::None;
    case arvo::k_Cia301_ProgramControl:
        return size == 1 ? EAbortCode::None : EAbortCode::LengthMismatch;
    case pd::k_SerialNumber:
        return size == kSerialNumberBytes ? EAbortCode::None : EAbortCode::LengthMismatch;
    default:
        return EAbortCode::ReadOnly;
    }
}

EAbortCode CArvo4ProgramDownload::Write(uint16_t index, uint8_t subIndex, std::span<const uint8_t> bytes)
{
    Settle();
    if (const EAbortCode code = CheckWrite(index, subIndex, bytes.size()); code != EAbortCode::None) {
        return code;
    }
    switch (index) {
    case arvo::k_Cia301_ProgramControl:
        return WriteControl(bytes[0]);
    case arvo::k_Cia301_ProgramData:
        return WriteImage(bytes);
    default:
        return WriteSerialNumber(bytes);
    }
}

EAbortCode CArvo4ProgramDownload::WriteControl(uint8_t value)
{
    m_controlWrites.push_back(value);
    switch (value) {
    case pd::k_ControlStop:
        m_runsAt.reset();
        m_status = m_hasProgram ? pd::k_StatusStopped : pd::k_StatusNoProgram;
        return EAbortCode::None;
    case pd::k_ControlStart:
    case pd::k_ControlReset:
        if (m_hasProgram && !m_runsAt) {
            m_status = pd::k_StatusStopped;
            m_runsAt = m_clock.Now() + kStartTime;
            m_runIsReset = value == pd::k_ControlReset;
        }
        return EAbortCode::None;
    case pd::k_ControlClear:
        if (m_status == pd::k_StatusRunning || m_runsAt) {
            return EAbortCode::WrongDeviceState;  // only a stopped program is cleared
        }
        m_hasProgram = false;
        m_image.clear();
        m_status = pd::k_StatusNoProgram;
        m_answerDelay = m_clearDelay;
        return EAbortCode::None;
    default:
        return EAbortCode::ValueRange;
    }
}

EAbortCode CArvo4ProgramDownload::WriteImage(std::span<const uint8_t> bytes)
{
    if (bytes.size() <= 4) {
        ++m_expeditedWrites;
    }
    m_image.assign(bytes.begin(), bytes.end());
    m_imageSizes.push_back(bytes.size());
    m_errorAfterReset = std::exchange(m_errorAfterImage, uint16_t{0});
    m_hasProgram = true;
    m_status = pd::k_StatusStopped;
    return EAbortCode::None;
}

EAbortCode CArvo4ProgramDownload::WriteSerialNumber(std::span<const uint8_t> bytes)
{
    if (std::equal(bytes.begin(), bytes.end(), pd::k_SerialNumberClearSignature.begin(),
                   pd::k_SerialNumberClearSignature.end())) {
        ++m_signatureWrites;
        const std::vector<uint8_t> cleared(kSerialNumberBytes, 0);
        m_dictionary.SetBytes(pd::k_SerialNumber, pd::k_SerialNumberSubIndex, cleared);
        return EAbortCode::None;
    }
    if (SerialNumber() != 0) {
        return EAbortCode::WrongDeviceState;  // a programmed number is cleared by the signature first
    }
    m_dictionary.SetBytes(pd::k_SerialNumber, pd::k_SerialNumberSubIndex, bytes);
    return EAbortCode::None;
}

uint8_t CArvo4ProgramDownload::ConfirmSegment(uint8_t offered)
{
    m_segmentLengths.push_back(offered);
    if (m_confirmedCounts.empty()) {
        return offered;
    }
    const uint8_t confirmed = m_confirmedCounts.front();
    m_confirmedCounts.pop_front();
    return confirmed;
}

std::chrono::milliseconds CArvo4ProgramDownload::TakeAnswerDelay()
{
    return std::exchange(m_answerDelay, std::chrono::milliseconds(0));
}

void CArvo4ProgramDownload::ScriptStatus(std::initializer_list<SStatusAnswer> answers)
{
    m_scriptedStatus.assign(answers.begin(), answers.end());
}

void CArvo4ProgramDownload::ScriptConfirmedCounts(std::initializer_list<uint8_t> counts)
{
    m_confirmedCounts.assign(counts.begin(), counts.end());
}

void CArvo4ProgramDownload::SetVersionWords(uint32_t sub3, uint32_t sub4, uint16_t word2101)
{
    m_versionSub3 = sub3;
    m_versionSub4 = sub4;
    m_word2101 = word2101;
}

void CArvo4ProgramDownload::ForgetRecords()
{
    m_controlWrites.clear();
    m_segmentLengths.clear();
    m_expeditedWrites = 0;
    m_signatureWrites = 0;
    m_imageSizes.clear();
}

void CArvo4ProgramDownload::RemoveProgram()
{
    m_hasProgram = false;
    m_image.clear();
    m_runsAt.reset();
    m_status = pd::k_StatusNoProgram;
}

}  // namespace arvosim
