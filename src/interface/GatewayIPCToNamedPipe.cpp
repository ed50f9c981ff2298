// src/interface/GatewayIPCToNamedPipe.cpp
#include "interface/GatewayIPCToNamedPipe.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/InterfaceCommandIds.h"
#include "core/Layer.h"
#include "interface/DeviceInfoHandling.h"

#include <span>
#include <vector>

namespace arvo {

namespace {

// Carries the interface commands for writing and reading bytes to a named pipe, and opens that
// pipe from the records of an IPC handler. SetDeviceInfoHandling must supply the handler first,
// then InitDeviceInfos fills the port-name list from its records, and OpenPort looks up one record
// to open m_handle. ProcessCommand sends each accepted command to a write or read routine, which
// takes the gateway lock, picks a timeout, uses m_handle and stores the result in the command.
constexpr const char* k_ClassName = "CGatewayIPCToNamedPipe";
constexpr uint32_t k_DefaultTimeoutMs = 500;

}  // namespace

CGatewayIPCToNamedPipe::CGatewayIPCToNamedPipe()
{
    SetBaudrateSelection({});
    InitPortSettings(0, k_DefaultTimeoutMs);
    // Virtual calls do not reach a further derived class during construction; the qualified name
    // makes that visible.
    CGatewayIPCToNamedPipe::InitErrorHandling();
}

CGatewayIPCToNamedPipe::~CGatewayIPCToNamedPipe() = default;

std::unique_ptr<CGatewayIToDrv> CGatewayIPCToNamedPipe::CloneDriverGateway() const
{
    auto clone = std::make_unique<CGatewayIPCToNamedPipe>();
    // CopyFrom covers only the base's members, so the handler pointer is copied separately. The
    // clone shares that handler, while m_handle stays as the constructor left it.
    clone->CopyFrom(*this);
    clone->m_handler = m_handler;
    return clone;
}

bool CGatewayIPCToNamedPipe::InitErrorHandling()
{
    // The null test comes first, so no producer is set up without error handling.
    return GetErrorHandling() != nullptr && InitErrorProducer(k_Layer_Interface, "GatewayIPCToNamedPipe");
}

bool CGatewayIPCToNamedPipe::SetDeviceInfoHandling(CDeviceInfoHandlingBase* handler)
{
    // A null handler or one of another class gives null here and replaces an earlier handler.
    // InitDeviceInfos and OpenPort then fail, although this call returns true.
    m_handler = dynamic_cast<CIpcInfoHandling*>(handler);
    return true;
}

// ---- commands ----

bool CGatewayIPCToNamedPipe::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                            uint64_t /*lowerHandle*/, uint64_t /*transactionHandle*/)
{
    return ProcessTracedCommand(command, lowerManager, k_ClassName, [this](CCommandRoot& traced) {
        switch (traced.GetCommandId()) {
        case k_Interface_IpcWriteData:
            return RunWriteData(traced);
        case k_Interface_IpcReadData:
            return RunReadData(traced);
        default:
            return false;
        }
    });
}

uint32_t CGatewayIPCToNamedPipe::TransferTimeoutOf(const CCommandRoot& command) const
{
    const uint32_t timeout = command.GetTimeout();
    // Zero counts as "no timeout given", just like the default marker. With the constructor's
    // settings, a command timeout of 0 becomes 500 ms, while 2000 stays 2000.
    return timeout == k_Timeout_Default || timeout == 0 ? GetCurrentTimeout() : timeout;
}

bool CGatewayIPCToNamedPipe::RunWriteData(CCommandRoot& command)
{
    // The hold lasts to the end of the function, so the transfer and the storing of its result
    // happen under one lock.
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const std::span<const uint8_t> data = command.GetParameterBytes(0);
    CErrorInfo errorInfo;
    uint32_t written = 0;
    bool ok = false;
    // An empty parameter never reaches the pipe: the command fails with a count of 0 and no error
    // code from here.
    if (!data.empty()) {
        m_handle.SetTransferTimeout(TransferTimeoutOf(command));
        ok = m_handle.Write(data.data(), static_cast<uint32_t>(data.size()), &written);
        if (!ok) {
            ReportError(&errorInfo, k_Error_NamedPipeWrite);
        }
    }
    command.SetStatus(ok, &errorInfo);
    // The count is returned after a failure too, so the caller sees what Write reported.
    command.SetReturnParameterData(0, &written, sizeof written);
    return ok;
}

bool CGatewayIPCToNamedPipe::RunReadData(CCommandRoot& command)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    // Starts at zero so that a parameter read that leaves it untouched ends as a failed command
    // without a transfer.
    uint32_t count = 0;
    (void)command.GetParameterData(0, &count, sizeof count);
    CErrorInfo errorInfo;
    std::vector<uint8_t> buffer;
    uint32_t read = 0;
    bool ok = false;
    if (count != 0) {
        buffer.resize(count);
        m_handle.SetTransferTimeout(TransferTimeoutOf(command));
        ok = m_handle.Read(buffer.data(), count, &read);
        if (!ok) {
            ReportError(&errorInfo, k_Error_NamedPipeRead);
        }
    }
    command.SetStatus(ok, &errorInfo);
    // Returns as many bytes as Read reported, not as many as were asked for: 4 received of 16
    // requested gives 4 bytes.
    command.SetReturnParameterData(0, buffer.data(), read);
    return ok;
}

// ---- ports ----

bool CGatewayIPCToNamedPipe::InitDeviceInfos()
{
    if (m_handler == nullptr || !m_handler->InitDeviceInfos()) {
        return false;
    }
    // Runs only after the handler succeeded; on failure the previous port names stay listed.
    SetPortNamesFromIpcInfos();
    return true;
}

void CGatewayIPCToNamedPipe::SetPortNamesFromIpcInfos()
{
    // Needs a non-null m_handler, which InitDeviceInfos has checked. Clearing first drops the
    // names of vanished records, and InsertPortName skips duplicates.
    ClearPortNames();
    for (const IpcPortInfo& record : m_handler->GetRecords()) {
        InsertPortName(record.portName);
    }
}

bool CGatewayIPCToNamedPipe::OpenPort(const std::string& portName, CErrorInfo* errorInfo)
{
    IpcPortInfo record;
    // The order matters: FindRecord must fill the record before its simulation file is used. A
    // missing handler, an unknown name and a failed open all give the same error code.
    if (m_handler == nullptr || !m_handler->FindRecord(portName, record) ||
        !m_handle.OpenPort(portName, record.simulationFile, m_handler->GetServerProgram())) {
        ReportError(errorInfo, k_Error_OpeningPort);
        return false;
    }
    return true;
}

bool CGatewayIPCToNamedPipe::ClosePort(CErrorInfo* /*errorInfo*/)
{
    return m_handle.ClosePort();
}

bool CGatewayIPCToNamedPipe::ResetPort(CErrorInfo* /*errorInfo*/)
{
    return true;
}

bool CGatewayIPCToNamedPipe::SetPortSettings(uint32_t /*baudrate*/, uint32_t /*timeoutMs*/, bool /*changeOnly*/,
                                             CErrorInfo* /*errorInfo*/)
{
    return true;
}

bool CGatewayIPCToNamedPipe::GetPortSettings(uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* /*errorInfo*/)
{
    // Answers with what InitPortSettings or CopyFrom last stored, since SetPortSettings accepts
    // values here without keeping them.
    return GetCurrentPortSettings(baudrate, timeoutMs);
}

}  // namespace arvo
