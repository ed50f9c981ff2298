// src/api/ExportFrame.cpp
#include "api/ExportFrame.h"

#include "api/ARVO_WinDLLApp.h"

namespace arvo {

CModelAccess GetCommunicationModel()
{
    return export_frame::TakeCommunicationModel();
}

CRecorderCmdManager* GetRecorderCmdManager(const CModelAccess& access, uint64_t keyHandle)
{
    // The manager is obtained from the factory that the access holds, so the caller keeps the
    // access for as long as it uses the pointer.
    return access.Factory() != nullptr ? access.Factory()->GetRecorderCmdManager(keyHandle) : nullptr;
}

bool ReleaseModuleFactories()
{
    return GetDllApp().DeleteFactories();
}

bool BuildNodeParameterStack(uint16_t nodeId, CLayerParameterStack& stack)
{
    return stack.PushParameterSet(export_frame::NodeParameterSet(nodeId));
}

bool CheckExportNodeId(uint16_t nodeId, unsigned int* pErrorCode)
{
    // The node sets are picked by nodeId & 0xFF, so without this test 0x101 would address node 1.
    if (nodeId <= 0xFF)
        return true;
    SetErrorCodeOut(pErrorCode, k_Error_BadParameter);
    return false;
}

std::shared_ptr<CDlgModuleFactory> DlgModuleFactoryOf(const CModelAccess& access, uint64_t keyHandle)
{
    // The access serves only as a condition; the factory comes from the DLL application by key
    // handle, and the shared pointer keeps it alive while the caller holds it.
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
    // Add leaves the stack the command brings and adds the node's set to it; without a node the
    // stack is untouched.
    return export_frame::RunFrame(command, keyHandle, node, export_frame::NodeStackRule::Add, inputs, outputs,
                                  pErrorCode);
}

ArvoBool RunReusedCommandFrame(CCommandRoot& command, ArvoHandle keyHandle, NodeAddress node,
                               std::initializer_list<CommandInput> inputs,
                               std::initializer_list<CommandOutput> outputs, unsigned int* pErrorCode)
{
    // Replace discards the node of the previous call, so a command reused for node 2 does not
    // still carry node 1.
    return export_frame::RunFrame(command, keyHandle, node, export_frame::NodeStackRule::Replace, inputs, outputs,
                                  pErrorCode);
}

}  // namespace arvo
