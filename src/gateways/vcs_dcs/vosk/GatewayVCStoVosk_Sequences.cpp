// src/gateways/vcs_dcs/vosk/GatewayVCStoVosk_Sequences.cpp
//
// The device sequences of the VOSK family base: the frame timeout of the serial link, restore,
// reset and the wait for the reboot, the numbered parameter sets, and the family's values of the
// CiA 402 profile.
#include "gateways/vcs_dcs/vosk/GatewayVCStoVosk.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "gateways/vcs_dcs/common/Cia402Profile.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"

#include <optional>
#include <string>

namespace arvo {

namespace {

constexpr uint16_t kRs232FrameTimeout = 0x2005;
constexpr uint16_t kUsbFrameTimeout = 0x2006;
constexpr uint16_t kParameterSets = 0x2110;  // 1 store as, 2 load, 3 set number
constexpr uint32_t kProgramControlReset = 2;
constexpr uint32_t kLongStackTimeoutMs = 5000;
constexpr uint32_t kResetStackTimeoutMs = 100;
constexpr uint32_t kResetPauseMs = 100;
constexpr uint32_t kStateWaitMs = 5000;
constexpr uint32_t kRebootWaitMs = 8000;
constexpr uint32_t kRebootPollMs = 10;
constexpr int kNmtFramesPerPoll = 10;

}  // namespace

// The protocol-stack timeout and the drive's frame timeout changed for the span of one sequence
// and put back after it, the stack first. A setting that could not be read is neither changed
// nor written back: a guessed value would break the path.
class CVoskTimeoutBracket {
public:
    CVoskTimeoutBracket(CGatewayVCStoVosk& gateway, const DeviceLayerPath& path, uint32_t timeoutMs)
        : m_gateway(gateway), m_path(path)
    {
        m_stack.emplace(path, timeoutMs);
        m_frameSaved = gateway.ReadFrameTimeout(path, m_frameTimeoutMs);
        if (m_frameSaved) {
            (void)gateway.WriteFrameTimeout(path, timeoutMs);
        }
    }
    ~CVoskTimeoutBracket()
    {
        m_stack.reset();
        if (m_frameSaved) {
            (void)m_gateway.WriteFrameTimeout(m_path, m_frameTimeoutMs);
        }
    }
    CVoskTimeoutBracket(const CVoskTimeoutBracket&) = delete;
    CVoskTimeoutBracket& operator=(const CVoskTimeoutBracket&) = delete;

private:
    CGatewayVCStoVosk& m_gateway;
    DeviceLayerPath m_path;
    std::optional<CScopedStackTimeout> m_stack;
    uint32_t m_frameTimeoutMs = 0;
    bool m_frameSaved = false;
};

// ---- frame timeout ----

bool CGatewayVCStoVosk::FrameTimeoutObject(const DeviceLayerPath& path, uint16_t& index, bool& overUsb) const
{
    CDeviceCommandSetManagerBase* manager = DeviceManagerOf(path);
    std::string stack;
    std::string interfaceName;
    if (manager == nullptr || !manager->GetProtocolStackName(path.handle, stack, nullptr) ||
        !manager->GetInterfaceName(path.handle, interfaceName, nullptr) || !IsSerialStack(stack)) {
        return false;
    }
    overUsb = interfaceName == "USB";
    if (interfaceName == "RS232") {
        index = kRs232FrameTimeout;
        return true;
    }
    if (overUsb) {
        index = kUsbFrameTimeout;
        return true;
    }
    return false;
}

bool CGatewayVCStoVosk::ReadFrameTimeout(const DeviceLayerPath& path, uint32_t& timeoutMs)
{
    uint16_t index = 0;
    bool overUsb = false;
    if (!FrameTimeoutObject(path, index, overUsb)) {
        return false;
    }
    uint16_t value = 0;
    uint32_t count = 0;
    CErrorInfo dropped;
    if (!ReadObjectBytes(path, k_DeviceObjects, index, 0, &value, sizeof value, count, dropped)) {
        return false;
    }
    timeoutMs = value;
    return true;
}

bool CGatewayVCStoVosk::WriteFrameTimeout(const DeviceLayerPath& path, uint32_t timeoutMs)
{
    uint16_t index = 0;
    bool overUsb = false;
    if (!FrameTimeoutObject(path, index, overUsb)) {
        return false;
    }
    const auto value = static_cast<uint16_t>(timeoutMs);
    return overUsb ? WriteObjectUInt16(path, index, 0, value, nullptr)
                   : WriteObjectExpedited(path, index, 0, &value, sizeof value, nullptr);
}

// ---- restore, reset, reboot ----

bool CGatewayVCStoVosk::RestoreDefaultParameters(const DeviceLayerPath& path, bool factory, CErrorInfo* errorInfo)
{
    if (path.manager == nullptr) {
        return false;
    }
    CVoskTimeoutBracket bracket(*this, path, kLongStackTimeoutMs);
    return WriteObjectUInt32(path, k_Cia301_RestoreDefaultParameters, factory ? 4 : 1, k_Cia301_LoadSignature,
                             errorInfo);
}

bool CGatewayVCStoVosk::ResetDevice(const DeviceLayerPath& path, bool waitForReboot, CErrorInfo* errorInfo)
{
    if (path.manager == nullptr) {
        return false;
    }
    CErrorInfo local;
    bool result = false;
    {
        // The drive restarts before it answers: a short timeout keeps the lost answer short.
        CVoskTimeoutBracket bracket(*this, path, kResetStackTimeoutMs);
        const uint32_t reset = kProgramControlReset;
        result = WriteObjectExpedited(path, k_Cia301_ProgramControl, 1, &reset, sizeof reset, &local);
        GetWaitClock().Sleep(kResetPauseMs);
        if (!result && IsNoAnswerError(local.GetErrorCode())) {
            local.Reset();
            result = true;
        }
        if (result && waitForReboot) {
            (void)WaitForReboot(DeviceLayerPath{path.manager, path.handle, 0}, nullptr);
        }
    }
    if (errorInfo != nullptr) {
        errorInfo->Assign(local);
    }
    return result;
}

bool CGatewayVCStoVosk::WaitForReboot(const DeviceLayerPath& path, CErrorInfo* errorInfo)
{
    const uint32_t start = GetWaitClock().GetTickCount();
    for (;;) {
        if (errorInfo != nullptr) {
            errorInfo->Reset();
        }
        uint8_t errorRegister = 0;
        if (m_objectCommands.readObject != nullptr &&
            ReadObjectExpedited(path, k_Cia301_ErrorRegister, 0, &errorRegister, sizeof errorRegister, errorInfo)) {
            return true;
        }
        for (int i = 0; i < kNmtFramesPerPoll; ++i) {
            (void)SendNmtEnterPreOperational(path);
        }
        const uint32_t elapsed = GetWaitClock().GetTickCount() - start;
        GetWaitClock().Sleep(kRebootPollMs);
        if (elapsed >= kRebootWaitMs) {
            return false;
        }
    }
}

// ---- parameter sets ----

bool CGatewayVCStoVosk::WriteParameterSetNumber(const DeviceLayerPath& path, const CCommandRoot& command,
                                                CErrorInfo* errorInfo)
{
    uint8_t setNumber = 0;
    CErrorInfo lookup;
    if (!command.GetLayerParameter(k_Layer_Device, "ParameterSetId", &setNumber, sizeof setNumber, &lookup)) {
        // Without a set number the sequence would load or overwrite set 0 behind the caller's back.
        ReportError(errorInfo, k_Error_BadParameter);
        return false;
    }
    return WriteObjectUInt8(path, kParameterSets, 3, setNumber, errorInfo);
}

bool CGatewayVCStoVosk::LoadParameterSet(const DeviceLayerPath& path, const CCommandRoot& command,
                                         CErrorInfo* errorInfo)
{
    if (path.manager == nullptr) {
        return false;
    }
    CVoskTimeoutBracket bracket(*this, path, kLongStackTimeoutMs);
    return WriteParameterSetNumber(path, command, errorInfo) &&
           WriteObjectUInt32(path, kParameterSets, 2, k_Cia301_LoadSignature, errorInfo);
}

bool CGatewayVCStoVosk::StoreParameterSetAs(const DeviceLayerPath& path, const CCommandRoot& command,
                                            CErrorInfo* errorInfo)
{
    if (path.manager == nullptr) {
        return false;
    }
    // Only the stack waits longer here; the drive's frame timeout stays.
    CScopedStackTimeout timeout(path, kLongStackTimeoutMs);
    return WriteParameterSetNumber(path, command, errorInfo) &&
           WriteObjectUInt32(path, kParameterSets, 1, k_Cia301_SaveSignature, errorInfo);
}

// ---- the values of the CiA 402 profile ----

const SCia402Values& CGatewayVCStoVosk::Cia402Values() const
{
    static constexpr SCia402Values kValues = {
        .storeIndex = k_Cia301_StoreParameters,
        .storeSubIndex = 1,
        .storeSignature = k_Cia301_SaveSignature,
        .storeStackTimeoutMs = kLongStackTimeoutMs,
        .storeIdleWithoutPath = true,
        .stateWaitMs = kStateWaitMs,
    };
    return kValues;
}

CGatewayWaitClock& CGatewayVCStoVosk::Cia402Clock() const
{
    return GetWaitClock();
}

bool CGatewayVCStoVosk::Cia402Reset(const CCommandRoot& /*command*/, const DeviceLayerPath& path,
                                    const SObjectAddress& /*address*/, bool waitForReboot, CErrorInfo* errorInfo)
{
    return ResetDevice(path, waitForReboot, errorInfo);
}

bool CGatewayVCStoVosk::Cia402WaitForReboot(const CCommandRoot& /*command*/, const DeviceLayerPath& path,
                                            const SObjectAddress& /*address*/, CErrorInfo* errorInfo)
{
    return WaitForReboot(path, errorInfo);
}

bool CGatewayVCStoVosk::WaitForDeviceState(const DeviceLayerPath& path, uint8_t target, CErrorInfo* errorInfo)
{
    CErrorInfo local;
    const bool result = CCia402Profile::WaitForDeviceState(*this, path, SObjectAddress{}, target, local);
    if (errorInfo != nullptr) {
        errorInfo->Assign(local);
    }
    return result;
}

}  // namespace arvo
