// src/interface/GatewayTwinCATToTwinCatAdsLib.cpp
#include "interface/GatewayTwinCATToTwinCatAdsLib.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/InterfaceCommandIds.h"
#include "core/Layer.h"
#include "interface/DeviceInfoHandling.h"
#include "util/Log.h"

#include <algorithm>
#include <strings.h>

namespace arvo {

namespace {

constexpr const char* k_TwinCATToTwinCatAdsLibClassName = "CGatewayTwinCATToTwinCatAdsLib";
constexpr uint32_t k_TwinCATToTwinCatAdsLibDefaultTimeoutMs = 500;
constexpr int32_t k_LogInterfaceLayer = 3;  // the logger's numbering of the interface layer

// The addressing parameters both commands begin with.
struct SFrameAddress {
    uint16_t address = 0;
    uint32_t index = 0;
    uint32_t subIndex = 0;
    uint32_t length = 0;
};

SFrameAddress ReadFrameAddress(const CCommandRoot& command)
{
    // Each value takes as many bytes as its parameter holds; missing bytes stay zero.
    SFrameAddress frame;
    (void)command.GetParameterData(0, &frame.address, sizeof frame.address);
    (void)command.GetParameterData(1, &frame.index, sizeof frame.index);
    (void)command.GetParameterData(2, &frame.subIndex, sizeof frame.subIndex);
    (void)command.GetParameterData(3, &frame.length, sizeof frame.length);
    return frame;
}

void LogInfo(const std::string& text)
{
    const CCommunicationMessageLevel& level = CCommunicationMessageLevel::ForLayer(k_LogInterfaceLayer);
    if (IsLogEnabled(LogMessageType::Info, level)) {
        WriteLog(LogMessageType::Info, level, text);
    }
}

}  // namespace

CGatewayTwinCATToTwinCatAdsLib::CGatewayTwinCATToTwinCatAdsLib()
{
    SetBaudrateSelection({});
    InitPortSettings(0, k_TwinCATToTwinCatAdsLibDefaultTimeoutMs);
    CGatewayTwinCATToTwinCatAdsLib::InitErrorHandling();
}

CGatewayTwinCATToTwinCatAdsLib::~CGatewayTwinCATToTwinCatAdsLib() = default;

std::unique_ptr<CGatewayIToDrv> CGatewayTwinCATToTwinCatAdsLib::CloneDriverGateway() const
{
    auto clone = std::make_unique<CGatewayTwinCATToTwinCatAdsLib>();
    clone->CopyFrom(*this);
    return clone;
}

bool CGatewayTwinCATToTwinCatAdsLib::InitErrorHandling()
{
    return GetErrorHandling() != nullptr && InitErrorProducer(k_Layer_Interface, "GatewayTwinCATToTwinCatAdsLib");
}

bool CGatewayTwinCATToTwinCatAdsLib::SetDeviceInfoHandling(CDeviceInfoHandlingBase* handler)
{
    m_handler = dynamic_cast<CTwinCatAdsHandling*>(handler);
    return true;
}

uint32_t CGatewayTwinCATToTwinCatAdsLib::MakeIndexOffset(uint32_t index, uint32_t subIndex)
{
    return ((index & 0xFFFF) << 16) | (subIndex & 0xFF);
}

// ---- commands ----

bool CGatewayTwinCATToTwinCatAdsLib::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                                    uint64_t /*lowerHandle*/, uint64_t /*transactionHandle*/)
{
    if (command == nullptr || !AcceptsLayers(command, lowerManager)) {
        return false;
    }
    LogCommandTrace(*command, k_TwinCATToTwinCatAdsLibClassName, false);
    bool result = false;
    switch (command->GetCommandId()) {
    case k_Interface_TwinCatWriteFrame:
        result = RunWriteFrame(*command);
        break;
    case k_Interface_TwinCatReadFrame:
        result = RunReadFrame(*command);
        break;
    default:
        break;
    }
    LogInfo(std::string(k_TwinCATToTwinCatAdsLibClassName) + "-After");
    return result;
}

bool CGatewayTwinCATToTwinCatAdsLib::RunWriteFrame(CCommandRoot& command)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const SFrameAddress frame = ReadFrameAddress(command);
    CErrorInfo errorInfo;
    bool ok = false;
    if (frame.length != 0) {
        // A shorter "data" value is padded with zero bytes, a longer one cut.
        std::vector<uint8_t> buffer(frame.length, 0);
        (void)command.GetParameterData(4, buffer.data(), frame.length);
        ok = m_handle.Write(frame.address, MakeIndexOffset(frame.index, frame.subIndex), buffer.data(), frame.length);
        if (!ok) {
            ReportError(&errorInfo, k_Error_AdsWriteFrame);
        }
    }
    command.SetStatus(ok, &errorInfo);
    const uint32_t written = 0;  // an ADS write reports no count
    command.SetReturnParameterData(0, &written, sizeof written);
    return ok;
}

bool CGatewayTwinCATToTwinCatAdsLib::RunReadFrame(CCommandRoot& command)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const SFrameAddress frame = ReadFrameAddress(command);
    CErrorInfo errorInfo;
    std::vector<uint8_t> buffer(frame.length, 0);
    uint32_t read = 0;
    bool ok = false;
    if (frame.length != 0) {
        ok = m_handle.Read(frame.address, MakeIndexOffset(frame.index, frame.subIndex), buffer.data(), frame.length,
                           &read);
        if (!ok) {
            ReportError(&errorInfo, k_Error_AdsReadFrame);
        }
    }
    command.SetStatus(ok, &errorInfo);
    command.SetReturnParameterData(0, &read, sizeof read);
    command.SetReturnParameterData(1, buffer.data(), static_cast<uint32_t>(buffer.size()));
    return ok;
}

// ---- ports ----

bool CGatewayTwinCATToTwinCatAdsLib::InitDeviceInfos()
{
    std::vector<std::string> names;
    if (m_handler == nullptr || !m_handler->GetPortNames(names)) {
        return false;
    }
    for (const std::string& name : names) {
        InsertPortName(name);
    }
    return true;
}

bool CGatewayTwinCATToTwinCatAdsLib::AddPortName(const std::string& /*portName*/)
{
    return m_handler != nullptr && !m_handler->CreatePortName().empty();
}

bool CGatewayTwinCATToTwinCatAdsLib::RemovePortName(const std::string& portName)
{
    return m_handler != nullptr && m_handler->RemovePortName(portName);
}

bool CGatewayTwinCATToTwinCatAdsLib::OpenPort(const std::string& portName, CErrorInfo* /*errorInfo*/)
{
    return m_handle.OpenPort(portName);
}

bool CGatewayTwinCATToTwinCatAdsLib::ClosePort(CErrorInfo* /*errorInfo*/)
{
    return m_handle.ClosePort();
}

bool CGatewayTwinCATToTwinCatAdsLib::ResetPort(CErrorInfo* /*errorInfo*/)
{
    return m_handle.ResetPort();
}

bool CGatewayTwinCATToTwinCatAdsLib::AcceptsPortName(const std::string& portName) const
{
    std::vector<std::string> names;
    (void)CGatewayIToDrv::GetPortNames(&names, nullptr);
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return ::strcasecmp(name.c_str(), portName.c_str()) == 0; });
}

bool CGatewayTwinCATToTwinCatAdsLib::GetPortNames(std::vector<std::string>* portNames, CErrorInfo* errorInfo) const
{
    if (m_handler == nullptr) {
        return false;
    }
    if (portNames == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return m_handler->GetPortNames(*portNames);
}

bool CGatewayTwinCATToTwinCatAdsLib::SetPortSettings(uint32_t baudrate, uint32_t timeoutMs, bool /*changeOnly*/,
                                                     CErrorInfo* /*errorInfo*/)
{
    SetCurrentPortSettings(baudrate, timeoutMs);
    return true;
}

bool CGatewayTwinCATToTwinCatAdsLib::GetPortSettings(uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* /*errorInfo*/)
{
    return GetCurrentPortSettings(baudrate, timeoutMs);
}

}  // namespace arvo
