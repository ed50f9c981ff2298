// src/gateways/dcs_ps/GatewayDCStoPS.cpp
#include "gateways/dcs_ps/GatewayDCStoPS.h"

#include "catalogue/Command_PS_DravoSerialV1.h"
#include "catalogue/Command_PS_DravoSerialV2.h"
#include "core/CommandRoot.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/LayerManagerBase.h"
#include "core/LayerParameterStack.h"
#include "core/ParameterSet.h"
#include "core/ReturnParameter.h"
#include "ps/GatewayDravoSerialV1ToI.h"
#include "ps/GatewayDravoSerialV2ToI.h"
#include "util/Log.h"

#include <span>

namespace arvo {

namespace {

constexpr int32_t k_LogDeviceLayer = 1;  // the logger's numbering
constexpr std::string_view k_NodeIdName = "NodeId";
constexpr uint8_t k_NoNode = 255;

// The answer's data bytes where the stack returned them, not copied: valid until the command
// runs again.
void TakeReturnedData(CCommandRoot& command, std::span<const uint8_t>& reply)
{
    reply = command.GetReturnParameterBytes(dcs_ps::k_SerialData);
}

}  // namespace

CGatewayDCStoPS::SSerialV2Commands::SSerialV2Commands() = default;
CGatewayDCStoPS::SSerialV2Commands::SSerialV2Commands(SSerialV2Commands&&) noexcept = default;
CGatewayDCStoPS::SSerialV2Commands::~SSerialV2Commands() = default;

CGatewayDCStoPS::SSerialV1Commands::SSerialV1Commands() = default;
CGatewayDCStoPS::SSerialV1Commands::SSerialV1Commands(SSerialV1Commands&&) noexcept = default;
CGatewayDCStoPS::SSerialV1Commands::~SSerialV1Commands() = default;

CGatewayDCStoPS::CGatewayDCStoPS()
{
    SetLayers(k_Layer_Device, k_Layer_Protocol);
}

CGatewayDCStoPS::~CGatewayDCStoPS() = default;

std::unique_ptr<CGateway> CGatewayDCStoPS::Clone() const
{
    return nullptr;
}

bool CGatewayDCStoPS::ProcessCommand(CCommandRoot* /*command*/, CLayerManagerBase* /*lowerManager*/,
                                     uint64_t /*lowerHandle*/, uint64_t /*transactionHandle*/)
{
    return false;
}

bool CGatewayDCStoPS::InitLayerParameterStack(CCommandRoot* /*command*/)
{
    return true;
}

bool CGatewayDCStoPS::GetNodeId(const CCommandRoot* command, uint8_t& nodeId) const
{
    uint8_t found = 0;
    bool hasNode = command != nullptr &&
                   m_commandNodeId.Read(command->GetLayerParameterStack(), k_Layer_Device, k_NodeIdName, found);
    if (!hasNode) {
        hasNode = m_settingsNodeId.Read(GetSettings(), k_NodeIdName, found);
    }
    if (!hasNode) {
        return false;
    }
    nodeId = found;
    return nodeId != k_NoNode;
}

CGatewayDCStoPS::SSerialV2Commands CGatewayDCStoPS::CreateSerialV2Commands()
{
    SSerialV2Commands commands;
    commands.protocol = std::make_unique<CCommand_PS_DravoSerialV2>();
    commands.protocol->InitCommand(k_Command_DravoSerialV2Protocol);
    commands.abort = std::make_unique<CCommand_PS_DravoSerialV2>();
    commands.abort->InitCommand(k_Command_DravoSerialV2AbortProtocol);
    commands.abort->SetRecordFlag(false);
    commands.refuse = CreateRefuseAnswerCommand<CCommand_PS_DravoSerialV2>(k_Name_DravoSerialV2RefuseAnswer,
                                                                           k_Command_DravoSerialV2RefuseAnswer);
    return commands;
}

void CGatewayDCStoPS::RefuseAnswer(CCommandRoot* refuseCommand, CLayerManagerBase* manager, uint64_t handle,
                                   uint64_t transactionHandle)
{
    if (refuseCommand == nullptr || manager == nullptr) {
        return;
    }
    refuseCommand->ResetStatus();
    // The call's own code stands: the refusal only arms the stack for what comes next.
    static_cast<void>(manager->ExecuteCommand(refuseCommand, handle, transactionHandle));
}

bool CGatewayDCStoPS::ExecuteAbortProtocol(CCommand_PS_DravoSerialV2* abortCommand, CLayerManagerBase* manager,
                                           uint64_t handle, uint64_t transactionHandle)
{
    if (abortCommand == nullptr || manager == nullptr) {
        return false;
    }
    abortCommand->ResetStatus();
    return manager->ExecuteCommand(abortCommand, handle, transactionHandle);
}

CGatewayDCStoPS::SSerialV1Commands CGatewayDCStoPS::CreateSerialV1Commands()
{
    SSerialV1Commands commands;
    commands.protocol = std::make_unique<CCommand_PS_DravoSerialV1>();
    commands.protocol->InitCommand(k_Command_DravoSerialV1Protocol);
    commands.sendFrame = std::make_unique<CCommand_PS_DravoSerialV1>();
    commands.sendFrame->InitCommand(k_Command_DravoSerialV1SendFrame);
    commands.abort = std::make_unique<CCommand_PS_DravoSerialV1>();
    commands.abort->InitCommand(k_Command_DravoSerialV1AbortProtocol);
    commands.abort->SetRecordFlag(false);
    commands.refuse = CreateRefuseAnswerCommand<CCommand_PS_DravoSerialV1>(k_Name_DravoSerialV1RefuseAnswer,
                                                                           k_Command_DravoSerialV1RefuseAnswer);
    return commands;
}

namespace {

// Fills a V1 command's inputs and runs it; the stack computes length and CRC.
bool ExecuteSerialV1(CCommandRoot& command, CLayerManagerBase& manager, uint64_t handle, uint64_t transactionHandle,
                     uint8_t opCode, const std::vector<uint8_t>& request, const uint8_t* keepLock)
{
    dcs_ps::SetSerialRequest(command, opCode, request);
    if (keepLock != nullptr) {
        command.SetParameterData(dcs_ps::k_SerialKeepLock, keepLock, sizeof(*keepLock));
    }
    return manager.ExecuteCommand(&command, handle, transactionHandle);
}

}  // namespace

bool CGatewayDCStoPS::ExecuteSerialV1Request(CCommand_PS_DravoSerialV1* protocolCommand, CLayerManagerBase* manager,
                                             uint64_t handle, uint64_t transactionHandle, uint8_t opCode,
                                             const std::vector<uint8_t>& request, uint8_t keepLock,
                                             std::span<const uint8_t>& reply, CErrorInfo& errorInfo)
{
    if (protocolCommand == nullptr || manager == nullptr) {
        return false;
    }
    const bool result =
        ExecuteSerialV1(*protocolCommand, *manager, handle, transactionHandle, opCode, request, &keepLock);
    TakeReturnedData(*protocolCommand, reply);
    protocolCommand->GetErrorInfo(&errorInfo);
    return result;
}

bool CGatewayDCStoPS::SendSerialV1Frame(CCommand_PS_DravoSerialV1* sendCommand, CLayerManagerBase* manager,
                                        uint64_t handle, uint64_t transactionHandle, uint8_t opCode,
                                        const std::vector<uint8_t>& request, CErrorInfo& errorInfo)
{
    if (sendCommand == nullptr || manager == nullptr) {
        return false;
    }
    const bool result = ExecuteSerialV1(*sendCommand, *manager, handle, transactionHandle, opCode, request, nullptr);
    sendCommand->GetErrorInfo(&errorInfo);
    return result;
}

bool CGatewayDCStoPS::ExecuteSerialV1AbortProtocol(CCommand_PS_DravoSerialV1* abortCommand, CLayerManagerBase* manager,
                                                   uint64_t handle, uint64_t transactionHandle)
{
    if (abortCommand == nullptr || manager == nullptr) {
        return false;
    }
    abortCommand->ResetStatus();
    return manager->ExecuteCommand(abortCommand, handle, transactionHandle);
}

bool CGatewayDCStoPS::HandDownLayerParametersAnew(const CCommandRoot* command, std::span<CCommandRoot* const> lower)
{
    if (command == nullptr) {
        return false;
    }
    m_handDown.HandDown(command->GetLayerParameterStack(), k_Layer_Device, lower);
    return true;
}

void CGatewayDCStoPS::TraceCommandToOpenLog(const CCommandRoot& command, std::string_view className, bool outputLine)
{
    command.WriteTrace(LogMessageType::Info, CCommunicationMessageLevel::ForLayer(k_LogDeviceLayer), className,
                       outputLine);
}

void CGatewayDCStoPS::SetOwnError(CErrorInfo& errorInfo, uint32_t code) const
{
    const CErrorHandling* handling = GetErrorHandling();
    errorInfo.SetError(code, handling != nullptr ? handling->GetErrorProducer() : nullptr);
}

}  // namespace arvo
