// src/ethercat/dcs_ps/EtherCatSegmentedSdo.cpp
#include "ethercat/dcs_ps/EtherCatSegmentedSdo.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/ProtocolStackCommandIds.h"
#include "ethercat/ps_i/EtherCatDatagram.h"
#include "ethercat/ps_i/EtherCatValueBytes.h"

#include <algorithm>
#include <vector>

namespace arvo {

using namespace ethercat;

namespace {

constexpr uint32_t k_InitiateCapacity = 1442;       // data bytes after an 8-byte SDO header
constexpr uint32_t k_SegmentCapacity = 1449;        // data bytes after a segment's command byte
constexpr uint16_t k_InitiateOverhead = 6 + 2 + 8;  // mailbox header, CoE header, SDO header
constexpr uint16_t k_SegmentOverhead = CGatewayDCStoEtherCAT::k_SdoSegmentHeaderBytes;
constexpr uint8_t k_SegmentToggle = 0x10;
// Segmented command arguments and results.
constexpr int32_t k_InitReadDataSize = 2;
constexpr int32_t k_InitReadCompleteAccess = 3;
constexpr int32_t k_CompleteSizeOut = 1;
constexpr int32_t k_DataCountOut = 2;
constexpr int32_t k_DataOut = 3;
constexpr int32_t k_SegmentToggleArg = 0;
constexpr int32_t k_SegmentReadSize = 1;
constexpr int32_t k_SegmentStateOut = 1;
constexpr int32_t k_InitWriteCompleteSize = 2;
constexpr int32_t k_InitWriteData = 4;
constexpr int32_t k_DataSizeMaxOut = 1;
constexpr int32_t k_DCStoEtherCATDataWrittenOut = 2;
constexpr int32_t k_SegmentMoreArg = 1;
constexpr int32_t k_SegmentWriteSize = 2;
constexpr int32_t k_SegmentWriteData = 3;
constexpr int32_t k_SegmentWrittenOut = 1;
constexpr int32_t k_SegmentSizeMaxOut = 2;
// ARVO4's "SegmentedWrite": control byte (bit 0 toggle, bit 1 last segment) and data.
constexpr int32_t k_Arvo4SegmentWriteData = 1;
constexpr uint8_t k_Arvo4ControlLast = 0x02;

}  // namespace

uint32_t CEtherCatSegmentedSdo::SegmentDataCount(uint16_t mailboxLength, uint8_t commandByte)
{
    if (mailboxLength == k_SdoMessageLength) {
        return 7u - ((commandByte >> 1) & 0x07);
    }
    return mailboxLength > k_SdoMessageLength ? mailboxLength - 3u : 0u;
}

uint32_t CEtherCatSegmentedSdo::Received(const std::vector<uint8_t>& answer)
{
    return answer.empty() ? 0u : static_cast<uint32_t>(answer.size() - 1);
}

bool CEtherCatSegmentedSdo::SdoRoom(uint16_t headerBytes, uint32_t& room) const
{
    const uint16_t mailbox = std::min(m_gateway.GetMailboxIn().length, m_gateway.GetMailboxOut().length);
    room = mailbox > headerBytes ? static_cast<uint32_t>(mailbox - headerBytes) : 0;
    return mailbox >= headerBytes;
}

bool CEtherCatSegmentedSdo::InitiateSegmentedRead(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                  uint64_t transactionHandle)
{
    m_gateway.BeginMailboxCommand("InitiateSegmentedRead");
    bool result = false;
    CGatewayLockHold hold(m_gateway, &command);
    if (hold.IsHeld()) {
        uint16_t station = 0;
        uint16_t index = 0;
        uint8_t subIndex = 0;
        uint32_t dataSize = 0;
        uint32_t completeAccess = 0;
        m_gateway.ReadObjectAddress(command, station, index, subIndex);
        command.GetParameterData(k_InitReadDataSize, &dataSize, sizeof(dataSize));
        if (m_gateway.Family().kind != EtherCatGatewayKind::Arvo3) {
            command.GetParameterData(k_InitReadCompleteAccess, &completeAccess, sizeof(completeAccess));
        }
        const bool complete = completeAccess != 0;
        const uint32_t wanted = std::min(dataSize, k_InitiateCapacity);
        const SdoHeaderBytes request =
            Gateway::SdoHeader(complete ? 0x50 : 0x40, index, static_cast<uint8_t>(complete ? 0 : subIndex));
        const auto expected = static_cast<uint8_t>(complete ? 0x51 : 0x41);
        CErrorInfo errorInfo;
        uint32_t abortCode = 0;
        uint32_t completeSize = 0;
        std::vector<uint8_t> data;
        EPollOutcome outcome = EPollOutcome::TimedOut;
        if (m_gateway.ExchangeSdoRequest(k_Command_EtherCatSdoUploadNormalRequest, manager, handle, transactionHandle,
                                         station, request, k_SdoMessageLength, EEchoCheck::UploadBits, errorInfo)) {
            std::vector<uint8_t> answerTemplate(request.begin(), request.end());
            answerTemplate[0] = expected;
            answerTemplate.resize(8 + k_InitiateCapacity, k_FillByte);
            std::vector<uint8_t> answer;
            uint16_t answerLength = 0;
            // A slave may answer a small object expedited, though a normal upload was asked for:
            // that answer, with its one to four bytes, ends the transfer too. Waiting for the
            // normal answer instead would fail a valid read at the time-out.
            const auto isExpedited = [](uint8_t byte) { return (byte & 0xE2) == 0x42; };
            outcome = m_gateway.PollSdoAnswer(
                k_Command_EtherCatSdoUploadNormalResponse, manager, handle, transactionHandle, station, answerTemplate,
                command.GetTimeout(),
                [&](const std::vector<uint8_t>& received) {
                    return (received[0] == expected || isExpedited(received[0])) &&
                           Gateway::SameIndex(request, received);
                },
                answer, abortCode, errorInfo, static_cast<uint16_t>(wanted + k_SdoMessageLength), &answerLength);
            if (outcome == EPollOutcome::Match) {
                uint32_t answered = 0;
                if (isExpedited(answer[0])) {
                    answered = (answer[0] & 0x01) != 0 ? 4u - ((answer[0] >> 2) & 0x03) : 4u;
                    completeSize = answered;
                    data.assign(answer.begin() + 4, answer.begin() + 4 + answered);
                } else {
                    completeSize = LoadLe32(answer.data() + 4);
                    answered = answerLength > k_SdoMessageLength ? answerLength - k_SdoMessageLength : 0u;
                    answered = std::min({answered, static_cast<uint32_t>(answer.size() - 8), completeSize});
                    data.assign(answer.begin() + 8, answer.begin() + 8 + answered);
                }
                result = data.size() <= wanted;
                if (!result) {
                    // Cutting the answer to the caller's buffer would lose the bytes between.
                    data.resize(wanted);
                    m_gateway.SetOwnError(errorInfo, k_Error_BufferTooSmall);
                }
            }
        }
        if (!result) {
            m_gateway.SetTransferError(errorInfo, outcome, abortCode);
        }
        command.SetStatus(result, &errorInfo);
        const uint32_t errorCode = outcome == EPollOutcome::Abort ? errorInfo.GetErrorCode() : 0;
        const auto dataRead = static_cast<uint32_t>(data.size());
        command.SetReturnParameterData(0, &errorCode, sizeof(errorCode));
        command.SetReturnParameterData(k_CompleteSizeOut, &completeSize, sizeof(completeSize));
        command.SetReturnParameterData(k_DataCountOut, &dataRead, sizeof(dataRead));
        command.SetReturnParameterData(k_DataOut, data.data(), dataRead);
        if (!result) {
            // The slave may still hold the transfer open; tell it that it ends here, with its own
            // abort code, 0 where it sent none.
            CErrorInfo abortInfo;
            (void)m_gateway.AbortSdoTransfer(manager, handle, transactionHandle, station, index, subIndex, abortCode,
                                             abortInfo);
            (void)m_gateway.ExecuteProtocolCommand(manager, handle, transactionHandle);
        } else if (dataRead >= completeSize) {
            (void)m_gateway.ExecuteProtocolCommand(manager, handle, transactionHandle);
        } else {
            m_gateway.m_openUploadIndex = index;
            m_gateway.m_openUploadSubIndex = subIndex;
            hold.Keep();  // the segments follow on this thread
        }
    }
    hold.Release();
    Gateway::Trace("End Command: InitiateSegmentedRead");
    return result;
}

bool CEtherCatSegmentedSdo::SegmentRead(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                        uint64_t transactionHandle)
{
    m_gateway.BeginMailboxCommand("SegmentRead");
    bool result = false;
    // Only the thread whose initiate left the transfer open goes on with it.
    if (m_gateway.IsLocked()) {
        CGatewayLockHold hold(m_gateway, &command);
        uint16_t station = 0;
        (void)m_gateway.GetStationId(&command, station);
        uint32_t toggleArgument = 0;
        uint32_t dataSize = 0;
        command.GetParameterData(k_SegmentToggleArg, &toggleArgument, sizeof(toggleArgument));
        command.GetParameterData(k_SegmentReadSize, &dataSize, sizeof(dataSize));
        const auto toggle = static_cast<uint8_t>(toggleArgument & 1);
        const uint32_t requested = dataSize & 0xFFFF;
        const uint32_t wanted = requested == 0 ? k_SegmentCapacity : std::min(requested, k_SegmentCapacity);
        std::vector<uint8_t> request(8, k_FillByte);
        request[0] = static_cast<uint8_t>(0x60 | (toggle << 4));
        CErrorInfo errorInfo;
        uint32_t abortCode = 0;
        uint8_t answered = 0;
        std::vector<uint8_t> data;
        EPollOutcome outcome = EPollOutcome::TimedOut;
        if (m_gateway.ExchangeSdoRequest(k_Command_EtherCatSdoUploadSegmentRequest, manager, handle, transactionHandle,
                                         station, request, k_SdoMessageLength, EEchoCheck::UploadSegmentBits,
                                         errorInfo)) {
            const uint8_t expected = m_gateway.ExpectedUploadSegmentByte(toggle, requested);
            std::vector<uint8_t> answerTemplate(1 + k_SegmentCapacity, k_FillByte);
            answerTemplate[0] = expected;
            std::vector<uint8_t> answer;
            uint16_t answerLength = 0;
            // Every segment answer is taken, whatever it holds: the slave sends each segment once,
            // so one refused here would be waited for until the time-out, and the transfer would
            // be left open on the slave. What it carries is judged below.
            const bool arvo4 = m_gateway.Family().kind == EtherCatGatewayKind::Arvo4;
            const auto isSegment = [](const std::vector<uint8_t>& received) { return (received[0] & 0xE0) == 0; };
            const uint32_t segmentLength = requested + 3;
            const auto pollLength = static_cast<uint16_t>(std::min<uint32_t>(
                arvo4 ? std::max<uint32_t>(segmentLength, k_SdoMessageLength) : segmentLength, 0xFFFF));
            // Every family logs an answer whose headers are not an SDO answer's as an error under its
            // own name, the ARVO3 and PELIRA too, and polls on for its segment.
            outcome = m_gateway.PollSdoAnswer(k_Command_EtherCatSdoUploadSegmentResponse, manager, handle,
                                              transactionHandle, station, answerTemplate, command.GetTimeout(),
                                              isSegment, answer, abortCode, errorInfo, pollLength, &answerLength, true);
            if (outcome == EPollOutcome::Match) {
                answered = answer[0];
                // The count the slave sent, by its mailbox Length: the stack hands on no more than
                // the poll had room for, and a segment cut to that would pass as whole.
                const uint32_t count = SegmentDataCount(answerLength, answered);
                data.assign(answer.begin() + 1, answer.begin() + 1 + std::min({count, wanted, Received(answer)}));
                if ((answered & k_SegmentToggle) != (request[0] & k_SegmentToggle)) {
                    m_gateway.SetOwnError(errorInfo, k_Error_SdoToggle);
                    data.clear();
                } else if (answerLength < k_SdoMessageLength) {
                    m_gateway.SetOwnError(errorInfo, k_Error_BadParameter);
                } else if (count > wanted) {
                    // More than the caller takes: the bytes between would be lost. Said at once.
                    (void)m_gateway.CheckSdoUploadSegmentResponse(expected, answered);  // logs what differs
                    m_gateway.SetOwnError(errorInfo, k_Error_BufferTooSmall);
                    data.clear();
                } else {
                    result = true;
                }
            }
        }
        if (!result) {
            m_gateway.SetTransferError(errorInfo, outcome, abortCode);
        }
        command.SetStatus(result, &errorInfo);
        const uint32_t errorCode = outcome == EPollOutcome::Abort ? errorInfo.GetErrorCode() : 0;
        const bool more = (answered & k_SegmentLast) == 0;
        const auto dataRead = static_cast<uint32_t>(data.size());
        command.SetReturnParameterData(0, &errorCode, sizeof(errorCode));
        if (m_gateway.Family().kind == EtherCatGatewayKind::Arvo4) {
            const auto controlByte = static_cast<uint8_t>(toggle | ((answered & k_SegmentLast) << 1));
            command.SetReturnParameterData(k_SegmentStateOut, &controlByte, sizeof(controlByte));
        } else {
            const auto moreSegments = static_cast<uint8_t>(result && more);
            command.SetReturnParameterData(k_SegmentStateOut, &moreSegments, sizeof(moreSegments));
        }
        command.SetReturnParameterData(k_DataCountOut, &dataRead, sizeof(dataRead));
        command.SetReturnParameterData(k_DataOut, data.data(), dataRead);
        if (result && more) {
            hold.Keep();
        } else {
            if (!result && outcome != EPollOutcome::Abort && !(outcome == EPollOutcome::Match && !more)) {
                // The slave still holds the transfer open (it sent no last segment): it ends
                // here, so that the slave's next answer is to the next request.
                CErrorInfo abortInfo;
                (void)m_gateway.AbortSdoTransfer(manager, handle, transactionHandle, station,
                                                 m_gateway.m_openUploadIndex, m_gateway.m_openUploadSubIndex, 0,
                                                 abortInfo);
            }
            (void)m_gateway.ExecuteProtocolCommand(manager, handle, transactionHandle);
        }
    }
    Gateway::Trace("End Command: SegmentRead");
    return result;
}

bool CEtherCatSegmentedSdo::InitiateSegmentedWrite(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                                   uint64_t transactionHandle)
{
    m_gateway.BeginMailboxCommand("InitiateSegmentedWrite");
    bool result = false;
    CGatewayLockHold hold(m_gateway, &command);
    if (hold.IsHeld()) {
        uint16_t station = 0;
        uint16_t index = 0;
        uint8_t subIndex = 0;
        uint32_t completeSize = 0;
        m_gateway.ReadObjectAddress(command, station, index, subIndex);
        command.GetParameterData(k_InitWriteCompleteSize, &completeSize, sizeof(completeSize));
        uint32_t dataSizeMax = 0;
        const bool fits = SdoRoom(k_InitiateOverhead, dataSizeMax);
        // ARVO4's initiate has no data argument: all its data go in segments.
        const uint32_t offered =
            m_gateway.Family().kind == EtherCatGatewayKind::Arvo4
                ? 0u
                : std::min({completeSize, k_InitiateCapacity, command.GetParameterLength(k_InitWriteData)});
        const uint32_t count = std::min(offered, dataSizeMax);
        CErrorInfo errorInfo;
        uint32_t abortCode = 0;
        EPollOutcome outcome = EPollOutcome::TimedOut;
        if (!fits || completeSize == 0) {
            // No room for the request in the mailbox, or nothing to write.
            m_gateway.SetOwnError(errorInfo, k_Error_BadParameter);
        } else {
            const SdoHeaderBytes header = Gateway::SdoHeader(0x21, index, subIndex);
            std::vector<uint8_t> request(header.size() + count, 0);
            std::copy(header.begin(), header.end(), request.begin());
            StoreLe32(request.data() + 4, completeSize);
            command.GetParameterData(k_InitWriteData, request.data() + 8, count);
            if (m_gateway.ExchangeSdoRequest(
                    k_Command_EtherCatSdoDownloadNormalRequest, manager, handle, transactionHandle, station, request,
                    static_cast<uint16_t>(count + k_SdoMessageLength), EEchoCheck::CommandIndexSubIndex, errorInfo)) {
                std::vector<uint8_t> answer;
                outcome = m_gateway.PollSdoAnswer(
                    k_Command_EtherCatSdoDownloadNormalResponse, manager, handle, transactionHandle, station,
                    Gateway::SdoHeader(0x60, index, subIndex), command.GetTimeout(),
                    [&](const std::vector<uint8_t>& received) {
                        return received[0] == 0x60 && Gateway::SameIndex(request, received);
                    },
                    answer, abortCode, errorInfo);
                result = outcome == EPollOutcome::Match;
            }
        }
        if (!result) {
            m_gateway.SetTransferError(errorInfo, outcome, abortCode);
        }
        command.SetStatus(result, &errorInfo);
        const uint32_t errorCode = outcome == EPollOutcome::Abort ? errorInfo.GetErrorCode() : 0;
        command.SetReturnParameterData(0, &errorCode, sizeof(errorCode));
        command.SetReturnParameterData(k_DataSizeMaxOut, &dataSizeMax, sizeof(dataSizeMax));
        command.SetReturnParameterData(k_DCStoEtherCATDataWrittenOut, &count, sizeof(count));
        if (result && count < completeSize) {
            hold.Keep();  // the segments follow on this thread
        } else {
            (void)m_gateway.ExecuteProtocolCommand(manager, handle, transactionHandle);
        }
    }
    hold.Release();
    Gateway::Trace("End Command: InitiateSegmentedWrite");
    return result;
}

bool CEtherCatSegmentedSdo::SegmentWrite(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                         uint64_t transactionHandle)
{
    m_gateway.BeginMailboxCommand("SegmentWrite");
    bool result = false;
    if (m_gateway.IsLocked()) {
        CGatewayLockHold hold(m_gateway, &command);
        uint16_t station = 0;
        (void)m_gateway.GetStationId(&command, station);
        const bool arvo4 = m_gateway.Family().kind == EtherCatGatewayKind::Arvo4;
        uint32_t toggleArgument = 0;
        uint32_t moreArgument = 0;
        uint32_t dataSize = 0;
        command.GetParameterData(k_SegmentToggleArg, &toggleArgument, sizeof(toggleArgument));
        const int32_t dataIndex = arvo4 ? k_Arvo4SegmentWriteData : k_SegmentWriteData;
        if (arvo4) {
            moreArgument = (toggleArgument & k_Arvo4ControlLast) == 0 ? 1u : 0u;
            dataSize = command.GetParameterLength(dataIndex);
        } else {
            command.GetParameterData(k_SegmentMoreArg, &moreArgument, sizeof(moreArgument));
            command.GetParameterData(k_SegmentWriteSize, &dataSize, sizeof(dataSize));
        }
        const auto toggle = static_cast<uint8_t>(toggleArgument & 1);
        const bool more = moreArgument != 0;
        uint32_t dataSizeMax = 0;
        const bool fits = SdoRoom(k_SegmentOverhead, dataSizeMax);
        dataSizeMax = std::min(dataSizeMax, k_SegmentCapacity);
        // Never more than the caller's data holds: the rest would go out as filler.
        const uint32_t count = std::min({dataSize, dataSizeMax, command.GetParameterLength(dataIndex)});
        CErrorInfo errorInfo;
        uint32_t abortCode = 0;
        EPollOutcome outcome = EPollOutcome::TimedOut;
        if (!fits) {
            m_gateway.SetOwnError(errorInfo, k_Error_BadParameter);
        } else {
            const auto unused = static_cast<uint8_t>(count < 7 ? 7 - count : 0);
            std::vector<uint8_t> request(1 + std::max<uint32_t>(count, 7), k_FillByte);
            request[0] = static_cast<uint8_t>((toggle << 4) | (unused << 1) | (more ? 0 : k_SegmentLast));
            if (count > 0) {
                command.GetParameterData(dataIndex, request.data() + 1, count);
            }
            const auto length = static_cast<uint16_t>(count > 7 ? 3 + count : k_SdoMessageLength);
            if (m_gateway.ExchangeSdoRequest(k_Command_EtherCatSdoDownloadSegmentRequest, manager, handle,
                                             transactionHandle, station, request, length, EEchoCheck::SegmentCommand,
                                             errorInfo)) {
                std::vector<uint8_t> answerTemplate(8, k_FillByte);
                answerTemplate[0] = static_cast<uint8_t>(0x20 | (toggle << 4));
                std::vector<uint8_t> answer;
                outcome = m_gateway.PollSdoAnswer(
                    k_Command_EtherCatSdoDownloadSegmentResponse, manager, handle, transactionHandle, station,
                    answerTemplate, command.GetTimeout(),
                    [](const std::vector<uint8_t>& received) { return (received[0] & 0xE0) == 0x20; }, answer,
                    abortCode, errorInfo);
                if (outcome == EPollOutcome::Match) {
                    result = (answer[0] & k_SegmentToggle) == (request[0] & k_SegmentToggle);
                    if (!result) {
                        m_gateway.SetOwnError(errorInfo, k_Error_SdoToggle);
                    }
                }
            }
        }
        if (!result) {
            m_gateway.SetTransferError(errorInfo, outcome, abortCode);
        }
        command.SetStatus(result, &errorInfo);
        const uint32_t errorCode = outcome == EPollOutcome::Abort ? errorInfo.GetErrorCode() : 0;
        command.SetReturnParameterData(0, &errorCode, sizeof(errorCode));
        if (arvo4) {
            const auto controlByte = static_cast<uint8_t>(toggleArgument);
            command.SetReturnParameterData(k_SegmentStateOut, &controlByte, sizeof(controlByte));
            command.SetReturnParameterData(k_DCStoEtherCATDataWrittenOut, &count, sizeof(count));
        } else {
            command.SetReturnParameterData(k_SegmentWrittenOut, &count, sizeof(count));
            command.SetReturnParameterData(k_SegmentSizeMaxOut, &dataSizeMax, sizeof(dataSizeMax));
        }
        if (result && more) {
            hold.Keep();
        } else {
            (void)m_gateway.ExecuteProtocolCommand(manager, handle, transactionHandle);
        }
    }
    Gateway::Trace("End Command: SegmentWrite");
    return result;
}
}  // namespace arvo
