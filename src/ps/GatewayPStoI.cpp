// src/ps/GatewayPStoI.cpp
#include "ps/GatewayPStoI.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "interface/InterfaceManagerBase.h"
#include "platform/QorTickCount.h"
#include "platform/QuietLine.h"
#include "ps/GatewayCast.h"
#include "util/Log.h"

#include <algorithm>
#include <span>
#include <utility>

namespace arvo {

CGatewayPStoI::CGatewayPStoI() = default;

CGatewayPStoI::~CGatewayPStoI() = default;

std::unique_ptr<CGateway> CGatewayPStoI::Clone() const
{
    return nullptr;
}

bool CGatewayPStoI::ProcessCommand(CCommandRoot* /*command*/, CLayerManagerBase* /*lowerManager*/,
                                   uint64_t /*lowerHandle*/, uint64_t /*transactionHandle*/)
{
    return false;
}

bool CGatewayPStoI::InitLayerParameterStack(CCommandRoot* /*command*/)
{
    return true;
}

std::unique_ptr<CGatewayPStoI> CGatewayPStoI::CloneGatewayPStoI() const
{
    return DowncastGateway<CGatewayPStoI>(Clone());
}

bool CGatewayPStoI::WriteThrough(CCommandRoot* writeCommand, CInterfaceManagerBase* manager, uint64_t handle,
                                 uint64_t transactionHandle, const uint8_t* data, uint32_t count,
                                 uint32_t& countWritten, CErrorInfo& errorInfo)
{
    if (writeCommand == nullptr || manager == nullptr) {
        return false;
    }
    writeCommand->ResetStatus();
    writeCommand->SetParameterData(0, data, count);
    const bool result = manager->ExecuteCommand(writeCommand, handle, transactionHandle);
    countWritten = 0;
    writeCommand->GetReturnParameterData(0, &countWritten, sizeof(countWritten));
    writeCommand->GetErrorInfo(&errorInfo);
    return result;
}

bool CGatewayPStoI::HandDownLayerParametersAnew(const CCommandRoot* command, CCommandRoot* writeCommand,
                                                CCommandRoot* readCommand)
{
    if (command == nullptr) {
        return false;
    }
    m_handDown.HandDown(command->GetLayerParameterStack(), k_Layer_Protocol, {writeCommand, readCommand});
    return true;
}

void CGatewayPStoI::TraceCommandToOpenLog(const CCommandRoot& command, std::string_view traceName, bool outputLine)
{
    // The protocol layer in the logger's numbering.
    command.WriteTrace(LogMessageType::Info, CCommunicationMessageLevel::ForLayer(2), traceName, outputLine);
}

void CGatewayPStoI::SetOwnError(CErrorInfo& errorInfo, uint32_t code) const
{
    const CErrorHandling* handling = GetErrorHandling();
    errorInfo.SetError(code, handling != nullptr ? handling->GetErrorProducer() : nullptr);
}

bool CGatewayPStoI::AbortProtocol(CCommandRoot* command)
{
    Unlock();
    if (command != nullptr) {
        command->SetStatus(true, nullptr);
    }
    return true;
}

bool CGatewayPStoI::RefuseAnswer(CCommandRoot* command)
{
    // Under the gateway lock, as the exchanges; a thread that kept it for a transfer that goes on
    // keeps it.
    const bool kept = IsLocked();
    if (!kept && !Lock()) {
        return false;
    }
    m_lateAnswerPossible = true;
    if (!kept) {
        Unlock();
    }
    if (command != nullptr) {
        command->SetStatus(true, nullptr);
    }
    return true;
}

CGatewayPStoI::EReadAll CGatewayPStoI::ReadAll(const ReadFunction& read, uint8_t* buffer, uint32_t count,
                                               uint32_t startTick, uint32_t timeoutMs, CErrorInfo& readError)
{
    uint32_t have = 0;
    while (have < count) {
        uint32_t countRead = 0;
        if (!read(buffer + have, count - have, countRead, readError)) {
            // A port that reports a short read as failed: keep what came and wait for the rest.
            have += std::min(countRead, count - have);
            if (have == count) {
                break;
            }
            if (timeoutMs == 0 || IsTimeUp(startTick, timeoutMs)) {
                return EReadAll::ReadFailed;
            }
            continue;
        }
        have += std::min(countRead, count - have);
        if (have < count && countRead == 0 && (timeoutMs == 0 || IsTimeUp(startTick, timeoutMs))) {
            return EReadAll::Short;
        }
    }
    return EReadAll::Whole;
}

bool CGatewayPStoI::IsTimeUp(uint32_t startTick, uint32_t timeoutMs)
{
    return timeoutMs != 0 && QorGetTickCount() - startTick >= timeoutMs;
}

bool CGatewayPStoI::SettleBeforeRequest(CInterfaceManagerBase& manager, uint64_t handle, CErrorInfo& errorInfo)
{
    // With no late answer expected only a look; else only a failure before the answer came can
    // have left requests unsent: after an answer that was taken and refused, what the host wrote
    // last is its acknowledge, which must go out.
    const EQuietWait wait = !m_lateAnswerPossible  ? EQuietWait::BeforeRequest
                            : m_requestMayBeUnsent ? EQuietWait::AfterFailure
                                                   : EQuietWait::AfterRefusal;
    const EQuietLine line = manager.DiscardUntilQuiet(handle, wait);
    m_requestMayBeUnsent = m_requestMayBeUnsent && line == EQuietLine::Failed;
    switch (line) {
    case EQuietLine::Quiet:
        return true;  // a late answer expected may still come: the answer is looked at after it
    case EQuietLine::Discarded:
        NoteUnaskedBytes();
        // The late answer came and is gone; a line out of step stays watched.
        m_lateAnswerPossible = m_answersUntilInStep > 0;
        return true;
    case EQuietLine::Failed:
        return true;  // hung up or a line error: the request's own transfer reports it with the port's code
    case EQuietLine::Talking:
        break;
    }
    RefuseForUnaskedBytes(errorInfo);  // still talking: no request can go out clean
    return false;
}

bool CGatewayPStoI::CheckAnswerIsOwn(CInterfaceManagerBase& manager, uint64_t handle, bool sent, bool answered,
                                     CErrorInfo& errorInfo)
{
    if (!answered) {
        m_lateAnswerPossible = m_lateAnswerPossible || sent;
        m_requestMayBeUnsent = m_requestMayBeUnsent || sent;
        return false;
    }
    m_requestMayBeUnsent = false;  // the whole request went out: the device answered it
    // The device answers requests in order, one answer each: more bytes behind this answer mean
    // that it was a late one or that the line repeats itself. Only while a late answer may be on
    // its way is the line given a quiet interval to show that; else the bytes a read took beyond
    // the answer tell it, at no cost.
    const EQuietWait wait = m_lateAnswerPossible ? EQuietWait::AfterAnswer : EQuietWait::LookOnly;
    switch (manager.DiscardUntilQuiet(handle, wait)) {
    case EQuietLine::Quiet:
        m_answersUntilInStep = m_answersUntilInStep > 0 ? static_cast<uint8_t>(m_answersUntilInStep - 1) : 0;
        m_lateAnswerPossible = m_answersUntilInStep > 0;
        return true;
    case EQuietLine::Failed:
        m_lateAnswerPossible = true;
        SetOwnError(errorInfo, k_Error_Rs232ReadData);  // hung up behind the answer: it cannot be told apart
        return false;
    case EQuietLine::Discarded:
    case EQuietLine::Talking:
        break;
    }
    RefuseForUnaskedBytes(errorInfo);
    return false;
}

bool CGatewayPStoI::CheckNothingBeforeAcknowledge(CInterfaceManagerBase& manager, uint64_t handle,
                                                  CErrorInfo& errorInfo)
{
    switch (manager.DiscardUntilQuiet(handle, EQuietWait::LookOnly)) {
    case EQuietLine::Quiet:
    case EQuietLine::Failed:  // a line that hung up: the acknowledge's write reports the port's code
        return true;
    case EQuietLine::Discarded:
    case EQuietLine::Talking:
        break;
    }
    RefuseForUnaskedBytes(errorInfo);
    return false;
}

void CGatewayPStoI::RefuseForUnaskedBytes(CErrorInfo& errorInfo)
{
    NoteUnaskedBytes();
    m_lateAnswerPossible = true;
    SetOwnError(errorInfo, k_Error_Timeout);
}

void CGatewayPStoI::NoteUnaskedBytes()
{
    // A late answer expected after a failure or a refusal explains them, unless the line is out of
    // step already.
    if (!m_lateAnswerPossible || m_answersUntilInStep > 0) {
        m_answersUntilInStep = k_AnswersToBeInStep;
    }
}

}  // namespace arvo
