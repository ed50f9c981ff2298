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

// The layer stack of a command for the node: its one set, or none without a node.
const CLayerParameterStack& NodeLayerStack(NodeAddress node)
{
    static const CLayerParameterStack s_noNode;
    static const std::array<CLayerParameterStack, 256> s_nodeStacks = [] {
        std::array<CLayerParameterStack, 256> stacks;
        for (size_t node = 0; node < stacks.size(); ++node) {
            stacks[node].PushParameterSet(NodeParameterSet(static_cast<uint16_t>(node)));
        }
        return stacks;
    }();
    return node ? s_nodeStacks[*node & 0xFF] : s_noNode;
}

// How the frame gives a command its node: added to the stack the command brings, or the stack
// replaced by the node's (a reused command already holding a copy of that set keeps it).
enum class NodeStackRule { Add, Replace };

bool GiveNode(CCommandRoot& command, NodeAddress node, NodeStackRule rule)
{
    if (rule == NodeStackRule::Add) {
        return !node || command.AddLayerParameterSet(NodeParameterSet(*node));
    }
    const CLayerParameterStack& stack = NodeLayerStack(node);
    command.SetLayerParameterStack(stack);
    return command.GetLayerParameterStack().GetCount() == stack.GetCount();
}

// GetCommunicationModel, always inline into the frames: the access is three words that a call
// would hand back through memory.
[[gnu::always_inline]] inline CModelAccess TakeCommunicationModel()
{
    CModelAccess access(GetDllApp().GetModuleFactory());
    if (access) {
        ReleaseFactoriesFirstAtUnload();
    }
    return access;
}

// Always inline into the two frames: each then gives the node by its own rule without testing it,
// and a command export runs one call less.
[[gnu::always_inline]] inline ArvoBool RunFrame(CCommandRoot& command, ArvoHandle keyHandle, NodeAddress node,
                                                NodeStackRule rule, std::initializer_list<CommandInput> inputs,
                                                std::initializer_list<CommandOutput> outputs, unsigned int* pErrorCode)
{
    const CModelAccess model = TakeCommunicationModel();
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
    if (!GiveNode(command, node, rule)) {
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

}  // namespace

CModelAccess::CModelAccess(std::shared_ptr<CModuleFactory> factory)
    : m_factory(std::move(factory)), m_model(m_factory ? m_factory->GetCommunicationModel() : nullptr)
{}

CModelAccess GetCommunicationModel()
{
    return TakeCommunicationModel();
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
    return RunFrame(command, keyHandle, node, NodeStackRule::Add, inputs, outputs, pErrorCode);
}

ArvoBool RunReusedCommandFrame(CCommandRoot& command, ArvoHandle keyHandle, NodeAddress node,
                               std::initializer_list<CommandInput> inputs,
                               std::initializer_list<CommandOutput> outputs, unsigned int* pErrorCode)
{
    return RunFrame(command, keyHandle, node, NodeStackRule::Replace, inputs, outputs, pErrorCode);
}

}  // namespace arvo
