// src/gateways/dcs_ps/GatewayDCStoPS.h
#pragma once

// Base of the gateways that carry one controller family's device-layer commands down to a
// protocol stack: the layers (device to protocol), the node id of the addressed controller, the
// hand-down of layer parameters to the prebuilt protocol commands, the trace lines, and the
// serial V2 and V1 exchanges and aborts that the serial families run their handlers on.

#include "catalogue/Command_PS_DravoSerialV2.h"
#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"
#include "core/Gateway.h"
#include "core/Layer.h"
#include "core/LayerManagerBase.h"
#include "core/LayerParameterHandDown.h"
#include "core/ParameterSetMemo.h"
#include "util/Log.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace arvo {

namespace dcs_ps {

// Parameter indices of the serial V2 and V1 protocol commands, the same for both.
inline constexpr int32_t k_SerialOpCode = 0;
inline constexpr int32_t k_SerialLen = 1;
inline constexpr int32_t k_SerialData = 2;
inline constexpr int32_t k_SerialCrc = 3;
inline constexpr int32_t k_SerialKeepLock = 4;

/// A serial command made ready for its request (V1 and V2 alike): the status reset, the opcode
/// and request bytes set, Len and Crc 0 for the stack to fill.
inline void SetSerialRequest(CCommandRoot& command, uint8_t opCode, const std::vector<uint8_t>& request)
{
    command.ResetStatus();
    const uint8_t zeroLength = 0;
    const uint16_t zeroCrc = 0;
    command.SetParameterData(k_SerialOpCode, &opCode, sizeof(opCode));
    command.SetParameterData(k_SerialLen, &zeroLength, sizeof(zeroLength));
    command.SetParameterData(k_SerialData, request.data(), static_cast<uint32_t>(request.size()));
    command.SetParameterData(k_SerialCrc, &zeroCrc, sizeof(zeroCrc));
}

}  // namespace dcs_ps

class CCommand_PS_DravoSerialV1;

class CGatewayDCStoPS : public CGateway {
public:
    CGatewayDCStoPS();
    ~CGatewayDCStoPS() override;

    /// None here: every concrete gateway clones itself.
    std::unique_ptr<CGateway> Clone() const override;
    /// Handles nothing here: false, command untouched.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    bool InitLayerParameterStack(CCommandRoot* command) override;

    /// The one-byte "NodeId" of the command's device-layer parameters, else of the gateway's
    /// settings. False when neither holds one, or when it is 255 (then the byte holds 255);
    /// without any the byte is left as it was.
    bool GetNodeId(const CCommandRoot* command, uint8_t& nodeId) const;
    /// The "NodeId" as GetNodeId finds it, 255 included; 0 without any. Inline: every object
    /// access asks it, mostly of a command whose layer stack holds the node read last.
    uint8_t NodeIdOrZero(const CCommandRoot& command) const
    {
        if (const uint8_t* found = m_commandNodeId.Found(command.GetLayerParameterStack(), k_Layer_Device))
            [[likely]] {
            return *found;
        }
        uint8_t nodeId = 0;
        static_cast<void>(GetNodeId(&command, nodeId));
        return nodeId;
    }

protected:
    // The prebuilt commands of every serial V2 gateway: the exchange, the abort that ends a
    // sequence which kept the stack's lock, and the refusal of an answer the stack took (the last
    // two never journalled).
    struct SSerialV2Commands {
        std::unique_ptr<CCommand_PS_DravoSerialV2> protocol;
        std::unique_ptr<CCommand_PS_DravoSerialV2> abort;
        std::unique_ptr<CCommand_PS_DravoSerialV2> refuse;
        SSerialV2Commands();
        SSerialV2Commands(SSerialV2Commands&&) noexcept;
        ~SSerialV2Commands();
    };
    static SSerialV2Commands CreateSerialV2Commands();

    /// One exchange: the opcode and request bytes go down with Len and Crc 0 (the stack fills
    /// them), the answer's data comes back in `reply` and the command's error in `errorInfo`.
    /// False without protocol command or manager (then nothing else happens).
    /// Inline into the one exchange of every serial V2 call: its nine arguments cost more to
    /// pass than its body.
    static bool ExecuteSerialV2Request(CCommand_PS_DravoSerialV2* protocolCommand, CLayerManagerBase* manager,
                                       uint64_t handle, uint64_t transactionHandle, uint8_t opCode,
                                       const std::vector<uint8_t>& request, uint8_t keepLock,
                                       std::span<const uint8_t>& reply, CErrorInfo& errorInfo)
    {
        if (protocolCommand == nullptr || manager == nullptr) {
            return false;
        }
        CCommandRoot& command = *protocolCommand;
        dcs_ps::SetSerialRequest(command, opCode, request);
        command.SetParameterData(dcs_ps::k_SerialKeepLock, &keepLock, sizeof(keepLock));
        const bool result = manager->ExecuteCommand(&command, handle, transactionHandle);
        // The answer's data bytes where the stack returned them, not copied: valid until the
        // command runs again.
        reply = command.GetReturnParameterBytes(dcs_ps::k_SerialData);
        command.GetErrorInfo(&errorInfo);
        return result;
    }
    /// Releases the stack's kept lock through the abort command.
    static bool ExecuteAbortProtocol(CCommand_PS_DravoSerialV2* abortCommand, CLayerManagerBase* manager,
                                     uint64_t handle, uint64_t transactionHandle);

    // The prebuilt commands of every serial V1 gateway: the exchange, the frame sent without
    // answer, the abort that ends a sequence which kept the stack's lock, and the refusal of an
    // answer the stack took (the last two never journalled).
    struct SSerialV1Commands {
        std::unique_ptr<CCommand_PS_DravoSerialV1> protocol;
        std::unique_ptr<CCommand_PS_DravoSerialV1> sendFrame;
        std::unique_ptr<CCommand_PS_DravoSerialV1> abort;
        std::unique_ptr<CCommand_PS_DravoSerialV1> refuse;
        SSerialV1Commands();
        SSerialV1Commands(SSerialV1Commands&&) noexcept;
        ~SSerialV1Commands();
    };
    static SSerialV1Commands CreateSerialV1Commands();

    /// One V1 exchange: the opcode and request bytes go down with Len-1 and Crc 0 (the stack
    /// fills them), the answer's data comes back in `reply` and the command's error in
    /// `errorInfo`. False without command or manager (then nothing else happens).
    static bool ExecuteSerialV1Request(CCommand_PS_DravoSerialV1* protocolCommand, CLayerManagerBase* manager,
                                       uint64_t handle, uint64_t transactionHandle, uint8_t opCode,
                                       const std::vector<uint8_t>& request, uint8_t keepLock,
                                       std::span<const uint8_t>& reply, CErrorInfo& errorInfo);
    /// One V1 frame without answer.
    static bool SendSerialV1Frame(CCommand_PS_DravoSerialV1* sendCommand, CLayerManagerBase* manager, uint64_t handle,
                                  uint64_t transactionHandle, uint8_t opCode, const std::vector<uint8_t>& request,
                                  CErrorInfo& errorInfo);
    /// Releases the V1 stack's kept lock through the abort command (nothing goes on the line).
    static bool ExecuteSerialV1AbortProtocol(CCommand_PS_DravoSerialV1* abortCommand, CLayerManagerBase* manager,
                                             uint64_t handle, uint64_t transactionHandle);

    /// The command by which a serial gateway refuses an answer the stack took: the stack's own
    /// refuse-answer command, which its catalogue does not list.
    template <class Command>
    static std::unique_ptr<Command> CreateRefuseAnswerCommand(std::string_view name, uint32_t id)
    {
        auto command = std::make_unique<Command>();
        command->SetCommand(std::string(name), id);
        command->SetRecordFlag(false);  // it puts nothing on the line
        return command;
    }
    /// Tells the stack that the answer its last exchange took was refused here (its size, its
    /// toggle), so that the stack's next exchange on the port reckons with a late answer. Run
    /// only on such a refusal: a good exchange pays nothing for it.
    [[gnu::cold]] static void RefuseAnswer(CCommandRoot* refuseCommand, CLayerManagerBase* manager, uint64_t handle,
                                           uint64_t transactionHandle);

    /// Gives each lower command the command's layer parameters less the device layer's own set
    /// (a family hands down to the same commands on every call).
    bool HandDownLayerParameters(const CCommandRoot* command, std::initializer_list<CCommandRoot*> lower)
    {
        return HandDownLayerParameters(command, std::span<CCommandRoot* const>(lower.begin(), lower.size()));
    }
    /// Inline: call after call they hold them already, which one look tells.
    bool HandDownLayerParameters(const CCommandRoot* command, std::span<CCommandRoot* const> lower)
    {
        if (command != nullptr && m_handDown.IsHeld(command->GetLayerParameterStack(), k_Layer_Device, lower))
            [[likely]] {
            return true;
        }
        return HandDownLayerParametersAnew(command, lower);
    }
    /// The "IN" or "OUT" line of a command at Info on the device layer's level, under the class name.
    /// Inline: a closed log costs each command's two lines one load and a branch.
    static void TraceCommand(const CCommandRoot& command, std::string_view className, bool outputLine)
    {
        if (!IsGlobalLogClosed()) {
            TraceCommandToOpenLog(command, className, outputLine);
        }
    }
    static void TraceCommandToOpenLog(const CCommandRoot& command, std::string_view className, bool outputLine);
    /// The error with this gateway's producer.
    void SetOwnError(CErrorInfo& errorInfo, uint32_t code) const;

private:
    /// The hand-down itself, out of line.
    [[gnu::noinline]] bool HandDownLayerParametersAnew(const CCommandRoot* command,
                                                       std::span<CCommandRoot* const> lower);

    CLayerParameterHandDown m_handDown;
    // The "NodeId" as last read, read and written only under the key handle's lock, as every
    // command of the gateway runs.
    mutable CLayerParameterMemo<uint8_t> m_commandNodeId;  // from the commands' device-layer sets
    mutable CParameterSetMemo<uint8_t> m_settingsNodeId;   // from the gateway's settings
};

}  // namespace arvo
