// src/api/ExportFrame.h
#pragma once

// What every export shares: reaching the communication model, the guard that holds the thread's
// cancellation off and turns any escaping exception into "Internal error", and the run of one
// application-layer command from the host's arguments. A command export is one line of data: its
// command group and id, the key handle, the node it addresses (if any), its arguments in and its
// out-arguments, each with its byte width.

#include "api/ErrorCodeOut.h"
#include "api/ExportCommandSlot.h"
#include "api/LibraryGlobals.h"
#include "api/ModuleFactory.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "core/LayerParameterStack.h"
#include "constants/ParameterNames.h"
#include "platform/CancellationHold.h"

#include "ArvoCmd.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <type_traits>

namespace arvo {

class CCommandRoot;
class CDlgModuleFactory;
class CLayerParameterStack;
class CRecorderCmdManager;

/// The communication model for the span of one export call; it keeps the module factory alive
/// until the call returns, even when another thread releases the factories meanwhile.
class CModelAccess {
public:
    CModelAccess() = default;
    explicit CModelAccess(std::shared_ptr<CModuleFactory> factory)
        : m_factory(std::move(factory)), m_model(m_factory ? m_factory->GetCommunicationModel() : nullptr)
    {}

    explicit operator bool() const { return m_model != nullptr; }
    CVirtualDeviceCommunicationModelBase* operator->() const { return m_model; }
    CVirtualDeviceCommunicationModelBase& operator*() const { return *m_model; }
    CModuleFactory* Factory() const { return m_factory.get(); }

private:
    std::shared_ptr<CModuleFactory> m_factory;
    CVirtualDeviceCommunicationModelBase* m_model = nullptr;
};

/// The module factory (built on first use) and its communication model; empty without a factory.
CModelAccess GetCommunicationModel();
/// The module factory's recorder command manager for the key handle, or null.
CRecorderCmdManager* GetRecorderCmdManager(const CModelAccess& access, uint64_t keyHandle);
/// Releases the module factories; 1.
bool ReleaseModuleFactories();
/// Pushes the node as the procedures address it: the low byte of the node id as "NodeId" of layer 3.
bool BuildNodeParameterStack(uint16_t nodeId, CLayerParameterStack& stack);
/// False with "Bad parameter" out for a node id wider than the one byte every path carries (it
/// would address another node).
bool CheckExportNodeId(uint16_t nodeId, unsigned int* pErrorCode);
/// The dialog module factory of the key handle while the model is there, or null.
std::shared_ptr<CDlgModuleFactory> DlgModuleFactoryOf(const CModelAccess& access, uint64_t keyHandle);
/// The node's parameter stack for an export (see BuildNodeParameterStack); false with "Internal
/// error" out when it cannot be built.
bool BuildExportNodeStack(uint16_t nodeId, CLayerParameterStack& stack, unsigned int* pErrorCode);

/// The key handle as the layers carry it.
inline uint64_t ToKeyHandle(ArvoHandle handle)
{
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(handle));
}
inline ArvoHandle ToArvoHandle(uint64_t keyHandle)
{
    return reinterpret_cast<ArvoHandle>(static_cast<uintptr_t>(keyHandle));
}

/// Runs the body of an export with the thread's cancellation held off; anything thrown reports
/// "Internal error" and the empty result.
/// Always inline: a command export is this frame around its command's run.
template <typename Body>
[[gnu::always_inline]] inline auto GuardedExport(unsigned int* pErrorCode, Body&& body) noexcept -> decltype(body())
{
    using Result = decltype(body());
    const CCancellationHold cancellation;
    try {
        return body();
    } catch (...) {
        SetErrorCodeOut(pErrorCode, k_Error_Internal);
        return Result{};
    }
}

/// One argument of a command export: the caller's bytes and the width the command takes.
struct CommandInput {
    const void* data = nullptr;
    uint32_t width = 0;
};

/// One out-argument: where the return value goes and its width; a null pointer is skipped.
struct CommandOutput {
    void* data = nullptr;
    uint32_t width = 0;
};

/// An argument passed by value, with the width of its type.
template <typename Value>
CommandInput In(const Value& value)
{
    static_assert(std::is_arithmetic_v<Value>, "a fixed-width argument");
    return CommandInput{&value, sizeof(Value)};
}

/// An argument of caller-given length (object data, say).
inline CommandInput InBytes(const void* data, uint32_t length)
{
    return CommandInput{data, length};
}

/// An out-argument with the width of the type it points to.
template <typename Value>
CommandOutput Out(Value* value)
{
    static_assert(std::is_arithmetic_v<Value>, "a fixed-width out-argument");
    return CommandOutput{value, sizeof(Value)};
}

/// An out-argument of caller-given length.
inline CommandOutput OutBytes(void* data, uint32_t length)
{
    return CommandOutput{data, length};
}

/// The node a command addresses: its low byte travels as the layer-3 parameter "NodeId".
using NodeAddress = std::optional<uint16_t>;
inline constexpr NodeAddress k_NoNode = std::nullopt;

/// Runs a built command in the export frame: without a model "Handle not valid" and 0; otherwise
/// fills the inputs by index ("Bad parameter" and 0, nothing sent, when one does not fit its
/// parameter's width), adds the node ("Internal error" and 0 when that fails), executes on the key
/// handle, copies every return value into its out-argument (whether or not the command succeeded)
/// and reports the command's code.
ArvoBool RunCommandFrame(CCommandRoot& command, ArvoHandle keyHandle, NodeAddress node,
                         std::initializer_list<CommandInput> inputs, std::initializer_list<CommandOutput> outputs,
                         unsigned int* pErrorCode);
/// The same for an export's reused command, whose layer stack holds what the frame gave it on an
/// earlier call: the stack becomes the node's (empty without a node), what adding the node to a
/// fresh command gives.
ArvoBool RunReusedCommandFrame(CCommandRoot& command, ArvoHandle keyHandle, NodeAddress node,
                               std::initializer_list<CommandInput> inputs,
                               std::initializer_list<CommandOutput> outputs, unsigned int* pErrorCode);

namespace export_frame {

inline constexpr uint64_t k_NoTransaction = 0;

/// The set that addresses a node, one per node byte, built once: every call for a node then hands
/// down a set of the same version, which the gateways' pre-built commands take as the one they hold
/// without comparing its values.
inline const CLayerParameterSet& NodeParameterSet(uint16_t nodeId)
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

/// The layer stack of a command for the node: its one set, or none without a node.
[[gnu::always_inline]] inline const CLayerParameterStack& NodeLayerStack(NodeAddress node)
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

/// How the frame gives a command its node: added to the stack the command brings, or the stack
/// replaced by the node's (a reused command already holding a copy of that set keeps it).
enum class NodeStackRule { Add, Replace };

[[gnu::always_inline]] inline bool GiveNode(CCommandRoot& command, NodeAddress node, NodeStackRule rule)
{
    if (rule == NodeStackRule::Add) {
        return !node || command.AddLayerParameterSet(NodeParameterSet(*node));
    }
    const CLayerParameterStack& stack = NodeLayerStack(node);
    command.SetLayerParameterStack(stack);
    return command.GetLayerParameterStack().GetCount() == stack.GetCount();
}

/// GetCommunicationModel, always inline into the frames: the access is three words that a call
/// would hand back through memory.
[[gnu::always_inline]] inline CModelAccess TakeCommunicationModel()
{
    CModelAccess access(LibraryGlobals().App().GetModuleFactory());
    if (access) {
        ReleaseFactoriesFirstAtUnload();
    }
    return access;
}

/// The frame of RunCommandFrame and RunReusedCommandFrame (see there), the node given by the rule.
/// Always inline, into a command export too: there the count and widths of its arguments are
/// known, and the loops over them fold into a few moves, without the frame's own call.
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
    // Unrolled: in a command export the arguments' count and widths are then known at each step,
    // and each step folds to the move of its width.
    int32_t index = 0;
#pragma GCC unroll 8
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
#pragma GCC unroll 8
    for (const CommandOutput& output : outputs) {
        if (output.data != nullptr) {
            command.GetReturnParameterData(index, output.data, output.width);
        }
        ++index;
    }
    command.GetErrorCode(pErrorCode);
    return executed ? 1 : 0;
}

}  // namespace export_frame

/// A command export as a line of data, `Group` being the command group of the id
/// (`return RunCommandExport<CCommand_VCS_Motion, k_Vcs_GetPositionIs>(keyHandle, nodeId, {}, {Out(pPosition)},
/// pErrorCode);`). The export's command is built once and reused (CExportCommandSlot): each call runs on a command that
/// holds exactly what a fresh one would. Always inline, its frame too: the export's arguments are then known where they
/// are set.
template <typename Group, uint32_t CommandId>
[[gnu::always_inline]] inline ArvoBool RunCommandExport(ArvoHandle keyHandle, NodeAddress node,
                                                        std::initializer_list<CommandInput> inputs,
                                                        std::initializer_list<CommandOutput> outputs,
                                                        unsigned int* pErrorCode) noexcept
{
    return GuardedExport(pErrorCode, [&]() __attribute__((always_inline)) {
        static CExportCommandSlot<Group> s_slot(CommandId);
        const auto command = s_slot.Take(inputs.size());
        // The reused frame inline (RunReusedCommandFrame's body).
        return export_frame::RunFrame(*command, keyHandle, node, export_frame::NodeStackRule::Replace, inputs,
                                      outputs, pErrorCode);
    });
}

/// The same for an id known only at run time (a tool's or a test's): a command built for the call.
template <typename Group>
ArvoBool RunCommandExport(uint32_t commandId, ArvoHandle keyHandle, NodeAddress node,
                          std::initializer_list<CommandInput> inputs, std::initializer_list<CommandOutput> outputs,
                          unsigned int* pErrorCode) noexcept
{
    return GuardedExport(pErrorCode, [&] {
        Group command(commandId);
        return RunCommandFrame(command, keyHandle, node, inputs, outputs, pErrorCode);
    });
}

}  // namespace arvo
