// src/interface/GatewayCanToDrv.cpp
#include "interface/GatewayCanToDrv.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"

#include <cctype>

namespace arvo {

namespace {

bool EqualIgnoringCase(const std::string& left, const std::string& right)
{
    if (left.size() != right.size()) {
        return false;
    }
    for (size_t i = 0; i < left.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(left[i])) != std::tolower(static_cast<unsigned char>(right[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

CGatewayCanToDrv::CGatewayCanToDrv(const SCanGatewayTraits& traits) : m_traits(traits)
{
    SetBaudrateSelection({std::begin(k_BitRates), std::end(k_BitRates)});
    InitPortSettings(k_DefaultBitRate, k_DefaultTimeoutMs);
}

CGatewayCanToDrv::~CGatewayCanToDrv() = default;

void CGatewayCanToDrv::OfferDefaultsToHandle()
{
    (void)ChannelSetPortSettings(k_DefaultBitRate, k_DefaultTimeoutMs);
}

bool CGatewayCanToDrv::ChannelPurgeReceiveQueue()
{
    return true;
}

// ---- port operations ----

bool CGatewayCanToDrv::CloseInterface(CErrorInfo* errorInfo)
{
    ClearError(errorInfo);
    if (!ChannelCloseInterface()) {
        ReportError(errorInfo, k_Error_ClosingInterface);
        return false;
    }
    return true;
}

bool CGatewayCanToDrv::OpenPort(const std::string& portName, CErrorInfo* errorInfo)
{
    ClearError(errorInfo);
    if (!ChannelOpenPort(portName)) {
        ReportError(errorInfo, k_Error_OpeningPort);
        return false;
    }
    // A handle that takes settings only on an open channel refused the defaults offered at
    // construction; without them its channel would run with no bit rate and a zero timeout.
    uint32_t heldBitRate = 0;
    uint32_t heldTimeout = 0;
    if (!ChannelGetPortSettings(&heldBitRate, &heldTimeout) || heldBitRate == 0) {
        (void)ChannelSetPortSettings(GetCurrentBaudrate(), GetCurrentTimeout());
    }
    return true;
}

bool CGatewayCanToDrv::ClosePort(CErrorInfo* errorInfo)
{
    ClearError(errorInfo);
    if (!ChannelClosePort()) {
        ReportError(errorInfo, m_traits.closePortError);
        return false;
    }
    return true;
}

bool CGatewayCanToDrv::ResetPort(CErrorInfo* errorInfo)
{
    return ResetPortOf(*this, errorInfo);
}

bool CGatewayCanToDrv::SetPortSettings(uint32_t bitRate, uint32_t timeoutMs, bool /*changeOnly*/, CErrorInfo* errorInfo)
{
    ClearError(errorInfo);
    if (!ChannelSetPortSettings(bitRate, timeoutMs)) {
        ReportError(errorInfo, k_Error_ConfiguringPortSettings);
        return false;
    }
    return true;
}

bool CGatewayCanToDrv::GetPortSettings(uint32_t* bitRate, uint32_t* timeoutMs, CErrorInfo* errorInfo)
{
    ClearError(errorInfo);
    uint32_t heldBitRate = 0;
    uint32_t heldTimeout = 0;
    if (!ChannelGetPortSettings(&heldBitRate, &heldTimeout)) {
        ReportError(errorInfo, k_Error_GettingPortModeConfiguration);
        return false;
    }
    if (bitRate != nullptr) {
        *bitRate = heldBitRate;
    }
    if (timeoutMs != nullptr) {
        *timeoutMs = heldTimeout;
    }
    return true;
}

bool CGatewayCanToDrv::SetPortMode(uint16_t /*mode*/, CErrorInfo* errorInfo)
{
    ReportError(errorInfo, k_Error_Internal);
    return false;
}

bool CGatewayCanToDrv::GetPortMode(uint16_t* /*mode*/, CErrorInfo* errorInfo)
{
    ReportError(errorInfo, k_Error_Internal);
    return false;
}

bool CGatewayCanToDrv::AcceptsPortName(const std::string& portName) const
{
    return ListsPortNameIgnoringCase(portName.starts_with("CAN") ? portName : "CAN" + portName);
}

bool CGatewayCanToDrv::ListsPortNameIgnoringCase(const std::string& wanted) const
{
    std::vector<std::string> names;
    (void)GetPortNames(&names, nullptr);
    for (const std::string& name : names) {
        if (EqualIgnoringCase(name, wanted)) {
            return true;
        }
    }
    return false;
}

// ---- frame commands ----

bool CGatewayCanToDrv::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t /*lowerHandle*/,
                                      uint64_t /*transactionHandle*/)
{
    return ProcessFrameCommand(*this, command, lowerManager);
}

void CGatewayCanToDrv::SetFailedStatus(CCommandRoot& command, uint32_t failureCode) const
{
    CErrorInfo errorInfo;
    ReportError(&errorInfo, failureCode);
    command.SetStatus(false, &errorInfo);
}

}  // namespace arvo
