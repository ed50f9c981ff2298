// src/api/ExportFrame.cpp
#include "api/ExportFrame.h"

#include "api/ARVO_WinDLLApp.h"
#include "api/LibraryGlobals.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/CommandRoot.h"
#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "core/LayerParameterStack.h"
#include "constants/ParameterNames.h"

#include <array>
#include <utility>

namespace arvo {

namespace {

constexpr uint64_t k_NoTransaction = 0;

// The set that addresses a node, one per node byte, built once: every call for a node then hands
// down a set of the same version, which the gateways' pre-built commands take as the one they hold
// without comparing its values.
const CLayerParameterSet& NodeParameterSet(uint16_t nodeId)
{
    static const std::array<CLayerParameterSet, 256> s_nodeSets = [] {
        std::array<CLayerParameterSet, 256> sets;
        for (size_t node = 0; node < sets.size(); ++node) {
            const uint8_t nodeByte = static_cast<uint8_t>(node);
            sets[node].SetLayer(k_Layer_Device);
            sets[node].AddParameter(k_NodeId, &nodeByte, sizeof nodeByte, 0);
        }
        return sets;
    }();
    return s_nodeSets[nodeId & 0xFF];
}

bool AddNodeParameter(CCommandRoot& command, uint16_t nodeId)
{
    return command.AddLayerParameterSet(NodeParameterSet(nodeId));
}

}  // namespace

CModelAccess::CModelAccess(std::shared_ptr<CModuleFactory> factory)
    : m_factory(std::move(factory)), m_model(m_factory ? m_factory->GetCommunicationModel() : nullptr)
{}

CModelAccess GetCommunicationModel()
{
    CModelAccess access(GetDllApp().GetModuleFactory());
    if (access) {
        ReleaseFactoriesFirstAtUnload();
    }
    return access;
}

CRecorderCmdManager* GetRecorderCmdManager(const CModelAccess& access, uint64_t keyHandle)
{
    return access.Factory() != nullptr ? access.Factory()->GetRecorderCmdManager(keyHandle) : nullptr;
}

bool ReleaseModuleFactories()
{
    return GetDllApp().DeleteFactories();
}

bool BuildNodeParameterStack(uint16_t nodeId, CLayerParameterStack& stack)
{
    return stack.PushParameterSet(NodeParameterSet(nodeId));
}

bool CheckExportNodeId(uint16_t nodeId, unsigned int* pErrorCode)
{
    if (nodeId <= 0xFF)
        return true;
    SetErrorCodeOut(pErrorCode, k_Error_BadParameter);
    return false;
}

std::shared_ptr<CDlgModuleFactory> DlgModuleFactoryOf(const CModelAccess& access, uint64_t keyHandle)
{
    return access ? GetDllApp().GetDlgModuleFactory(keyHandle) : nullptr;
}

bool BuildExportNodeStack(uint16_t nodeId, CLayerParameterStack& stack, unsigned int* pErrorCode)
{
    if (BuildNodeParameterStack(nodeId, stack))
        return true;
    SetErrorCodeOut(pErrorCode, k_Error_Internal);
    return false;
}

ArvoBool RunCommandFrame(CCommandRoot& command, ArvoHandle keyHandle, NodeAddress node,
                         std::initializer_list<CommandInput> inputs, std::initializer_list<CommandOutput> outputs,
                         unsigned int* pErrorCode)
{
    const CModelAccess model = GetCommunicationModel();
    if (!model) {
        SetErrorCodeOut(pErrorCode, k_Error_HandleNotValid);
        return 0;
    }
    // An argument that does not fit its parameter would travel partly unset: the command is not sent.
    int32_t index = 0;
    for (const CommandInput& input : inputs) {
        if (!command.SetParameterData(index++, input.data, input.width)) {
            SetErrorCodeOut(pErrorCode, k_Error_BadParameter);
            return 0;
        }
    }
    if (node && !AddNodeParameter(command, *node)) {
        SetErrorCodeOut(pErrorCode, k_Error_Internal);
        return 0;
    }
    const bool executed = model->ExecuteCommand(&command, ToKeyHandle(keyHandle), k_NoTransaction);
    index = 0;
    for (const CommandOutput& output : outputs) {
        if (output.data != nullptr) {
            command.GetReturnParameterData(index, output.data, output.width);
        }
        ++index;
    }
    command.GetErrorCode(pErrorCode);
    return executed ? 1 : 0;
}

}  // namespace arvo
