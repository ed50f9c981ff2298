// src/ps/GatewayPStoI.h
#pragma once

// Base of the gateways that carry a protocol stack's commands down to an interface port as
// bytes or CAN frames. The base handles no command; the concrete gateways set layers 2 and 1.

#include "core/CommandRoot.h"
#include "core/Gateway.h"
#include "core/Layer.h"
#include "core/LayerParameterHandDown.h"
#include "interface/InterfaceManagerBase.h"
#include "util/Log.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

namespace arvo {

class CErrorInfo;

class CGatewayPStoI : public CGateway {
public:
    CGatewayPStoI();
    ~CGatewayPStoI() override;

    /// None here: every concrete gateway clones itself.
    std::unique_ptr<CGateway> Clone() const override;
    /// Handles nothing: false, command untouched.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    bool InitLayerParameterStack(CCommandRoot* command) override;

    /// Clone as a gateway of this kind; null when the clone is of another kind or missing.
    std::unique_ptr<CGatewayPStoI> CloneGatewayPStoI() const;

protected:
    // What the byte-moving leaves share: their port's write and read commands run through the
    // interface manager, and the layer parameters handed to both.
    static bool WriteThrough(CCommandRoot* writeCommand, CInterfaceManagerBase* manager, uint64_t handle,
                             uint64_t transactionHandle, const uint8_t* data, uint32_t count, uint32_t& countWritten,
                             CErrorInfo& errorInfo);
    /// A read of at most `count` bytes, left in place in the read command's return value: valid
    /// until the command runs again.
    /// Inline into the leaves' reads: a frame's head and rest are two reads of every exchange,
    /// each a walk of its own, and a call more per walk costs more than the body.
    [[gnu::always_inline]] static bool ReadThroughInPlace(CCommandRoot* readCommand, CInterfaceManagerBase* manager,
                                                          uint64_t handle, uint64_t transactionHandle, uint32_t count,
                                                          std::span<const uint8_t>& bytes, CErrorInfo& errorInfo)
    {
        bytes = {};
        if (readCommand == nullptr || manager == nullptr) {
            return false;
        }
        readCommand->ResetStatus();
        readCommand->SetParameterData(0, &count, sizeof(count));
        const bool result = manager->ExecuteCommand(readCommand, handle, transactionHandle);
        // The bytes read in place: one look-up for their length and their place.
        bytes = readCommand->GetReturnParameterBytes(0);
        bytes = bytes.first(std::min<size_t>(count, bytes.size()));
        readCommand->GetErrorInfo(&errorInfo);
        return result;
    }
    /// Gives both port commands the command's layer parameters less the protocol layer's own set.
    /// Inline: call after call they hold them already, which one look tells.
    bool HandDownLayerParameters(const CCommandRoot* command, CCommandRoot* writeCommand, CCommandRoot* readCommand)
    {
        CCommandRoot* const lower[] = {writeCommand, readCommand};
        if (command != nullptr && m_handDown.IsHeld(command->GetLayerParameterStack(), k_Layer_Protocol, lower))
            [[likely]] {
            return true;
        }
        return HandDownLayerParametersAnew(command, writeCommand, readCommand);
    }

    // What the protocol gateways share around their commands.
    /// The command's trace line under `traceName`, at Info on the protocol layer's level.
    /// Inline: a closed log costs each command's two lines one load and a branch.
    static void TraceCommand(const CCommandRoot& command, std::string_view traceName, bool outputLine)
    {
        if (!IsGlobalLogClosed()) {
            TraceCommandToOpenLog(command, traceName, outputLine);
        }
    }
    static void TraceCommandToOpenLog(const CCommandRoot& command, std::string_view traceName, bool outputLine);
    /// The error with this gateway's producer.
    void SetOwnError(CErrorInfo& errorInfo, uint32_t code) const;
    /// Releases the calling thread's kept lock; always succeeds (the protocols' abort commands).
    bool AbortProtocol(CCommandRoot* command);
    /// A layer above refused the answer that the last exchange took: the next exchange reckons
    /// with a late answer, as after a failed exchange of its own (the protocols' refuse-answer
    /// commands). False only when the gateway lock cannot be had.
    bool RefuseAnswer(CCommandRoot* command);

    /// One read of the port: up to `count` bytes into the buffer, how many came, the port's error.
    using ReadFunction = std::function<bool(uint8_t* buffer, uint32_t count, uint32_t& countRead, CErrorInfo&)>;
    enum class EReadAll { Whole, ReadFailed, Short };
    /// Reads exactly `count` bytes, putting short reads together: a read that brings nothing or
    /// fails (ports report a read that timed out as failed) ends the wait once `timeoutMs` since
    /// `startTick` is over (at once when it is 0, so that the port's own read time bounds it).
    /// A failed last read hands its error out.
    static EReadAll ReadAll(const ReadFunction& read, uint8_t* buffer, uint32_t count, uint32_t startTick,
                            uint32_t timeoutMs, CErrorInfo& readError);
    /// True when `timeoutMs` (not 0) has passed since `startTick`.
    static bool IsTimeUp(uint32_t startTick, uint32_t timeoutMs);

    // The serial protocols' rule against late answers: an exchange that failed after its request
    // went out may still be answered, later, and that answer must never pass for another
    // request's. The next exchange first lets the line go quiet, dropping what comes and the
    // failed exchange's unsent requests (none after an answer that was taken and then refused:
    // the host's acknowledge of it goes out); until a late answer has shown that way, an answer counts
    // only when the line stays quiet after it, what the host wrote for it going out first. An
    // answer followed at once by more bytes is never taken, the rule armed or not.
    // Bytes that no request asked for and no failure explains (found before a request, or at once
    // behind an answer, with no late answer expected) show a line out of step, a device or adapter
    // that repeats itself: the rule is armed, and stays so until k_AnswersToBeInStep answers in a
    // row met a quiet line; more such bytes meanwhile count it again. The look before a request
    // costs a good exchange one queue query.
    /// Before a request: false, "Timeout" in the error, when the line did not go quiet in time. A
    /// line that hung up is left to the request's transfer, which reports the port's own code.
    bool SettleBeforeRequest(CInterfaceManagerBase& manager, uint64_t handle, CErrorInfo& errorInfo);
    /// After an exchange (`answered`: a whole answer came): false, "Timeout" in the error, when the
    /// answer cannot be told from a late one or the line repeats itself; a failed exchange whose
    /// request went out (`sent`) leaves a late answer possible. The result: answered and the answer
    /// its own.
    bool CheckAnswerIsOwn(CInterfaceManagerBase& manager, uint64_t handle, bool sent, bool answered,
                          CErrorInfo& errorInfo);
    /// Within an answer whose device waits for the host's acknowledge before it goes on: false,
    /// "Timeout" in the error, when bytes are there already behind what was read; they were sent
    /// without that acknowledge (an answer sent again in one piece, or a late one), so the answer
    /// is not the request's. One look at the line, no wait.
    bool CheckNothingBeforeAcknowledge(CInterfaceManagerBase& manager, uint64_t handle, CErrorInfo& errorInfo);

private:
    /// The hand-down itself, out of line.
    [[gnu::noinline]] bool HandDownLayerParametersAnew(const CCommandRoot* command, CCommandRoot* writeCommand,
                                                       CCommandRoot* readCommand);

    /// Bytes came that no request asked for: unless a late answer explains them, the line is out of
    /// step (the count of answers that must meet a quiet line starts again).
    void NoteUnaskedBytes();
    /// Refuses what an exchange took because bytes no request asked for came with it: the line is
    /// watched, "Timeout" in the error.
    void RefuseForUnaskedBytes(CErrorInfo& errorInfo);

    /// The answers in a row that must meet a quiet line before a line out of step counts as in
    /// step again: well above the gap between two repeats of a device that repeats one answer in a
    /// few, low enough that a line that sent stray bytes once (a device's start) costs a few
    /// quiet waits.
    static constexpr uint8_t k_AnswersToBeInStep = 16;

    CLayerParameterHandDown m_handDown;
    // Under the gateway lock, as the exchanges: a late answer may come, (a failure before the
    // answer) requests of the failed exchange may still wait to go out, and the answers still to
    // meet a quiet line before the line counts as in step (0: it is).
    bool m_lateAnswerPossible = false;
    bool m_requestMayBeUnsent = false;
    uint8_t m_answersUntilInStep = 0;
};

}  // namespace arvo
