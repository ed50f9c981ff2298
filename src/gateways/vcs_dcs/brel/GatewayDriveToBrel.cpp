// src/gateways/vcs_dcs/brel/GatewayDriveToBrel.cpp
//
// The drive gateway itself: construction, the processing of one command, the dispatch table,
// the object tables of the plain getters and setters, and the handlers of its own.
#include "gateways/vcs_dcs/brel/GatewayDriveToBrel.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "gateways/vcs_dcs/common/HandlerTable.h"
#include "gateways/vcs_dcs/common/LockedDispatch.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"

#include <algorithm>
#include <string>
#include <vector>

namespace arvo {

namespace {

const std::string k_TraceName = "CGatewayDriveToBrel";

using G = CGatewayDriveToBrel;
using Step = CGatewayVCStoBrel::SObjectStep;

constexpr uint16_t k_Controlword = 0x6040;
constexpr uint16_t k_Statusword = 0x6041;
constexpr uint16_t k_HomingMethod = 0x6098;
constexpr uint16_t k_TargetPosition = 0x607A;
constexpr uint16_t k_TargetVelocity = 0x60FF;
constexpr uint16_t k_HomePosition = 0x2081;
constexpr uint16_t k_HomingCurrentThreshold = 0x2080;
constexpr uint16_t k_AnalogInput = 0x207C;
constexpr uint16_t k_ErrorHistory = 0x1003;
constexpr uint16_t k_ControlwordEnableOperation = 0x000F;
constexpr uint16_t k_ControlwordNewSetPoint = 0x001F;
constexpr uint16_t k_ControlwordQuickStop = 0x0002;

struct SHandlerRow {
    uint32_t id;
    G::Handler handler;
};

// Every id the gateway accepts; ids that share a handler appear once each.
constexpr SHandlerRow k_Handlers[] = {
    {0x10001, &G::GetObjectCase},
    {0x10002, &G::SetObjectCase},
    {0x10003, &G::RestoreCase},
    {0x10004, &G::StoreCase},
    {0xB0011, &G::StoreCase},
    {0xB0012, &G::RestoreCase},
    {0x10011, &G::RequestCANFrameCase},
    {0x10012, &G::SendCANFrameCase},
    {0x10013, &G::ReadCANFrameCase},
    {0x10014, &G::SendNMTServiceCase},
    {0x10021, &G::SendLSSFrameCase},
    {0x10022, &G::ReadLSSFrameCase},
    {0x20001, &G::WriteObjectsCase},
    {0x20002, &G::ReadObjectsCase},
    {0x20011, &G::WriteObjectsCase},
    {0x20012, &G::ReadObjectsCase},
    {0x20021, &G::WriteObjectsCase},
    {0x20022, &G::ReadObjectsCase},
    {0x20051, &G::WriteObjectsCase},
    {0x20052, &G::ReadObjectsCase},
    {0x20061, &G::WriteObjectsCase},
    {0x20062, &G::ReadObjectsCase},
    {0x40001, &G::ReadObjectsCase},
    {0x40002, &G::ReadObjectsCase},
    {0x50001, &G::ResetDeviceCase},
    {0x50002, &G::WaitForRebootCase},
    {0x50011, &G::ControlwordCase},
    {0x50012, &G::ReadObjectsCase},
    {0x50013, &G::GetDeviceErrorCode},
    {0x50021, &G::SetDisableStateCase},
    {0x80001, &G::DigitalInputConfiguration},
    {0x80002, &G::DigitalOutputConfiguration},
    {0x80005, &G::ReadObjectsCase},
    {0x80006, &G::ReadObjectsCase},
    {0x80007, &G::GetAnalogInput},
    {0x8000A, &G::WriteObjectsCase},
    {0x90001, &G::StatuswordCase},
    {0x90002, &G::ReadObjectsCase},
    {0x90004, &G::ReadObjectsCase},
    {0x90005, &G::ReadObjectsCase},
    {0xA0001, &G::WriteObjectsCase},
    {0xA0002, &G::ReadObjectsCase},
    {0xA0011, &G::ReadObjectsCase},
    {0xA0012, &G::WriteObjectsCase},
    {0xA0031, &G::ReadObjectsCase},
    {0xA0032, &G::WriteObjectsCase},
    {0xA0051, &G::ReadObjectsCase},
    {0xA0052, &G::WriteObjectsCase},
    {0xA0081, &G::FindHome},
    {0xA0082, &G::GetHomingParameter},
    {0xA0083, &G::SetHomingParameter},
    {0xA0084, &G::ControlwordCase},
    {0xA0091, &G::ReadObjectsCase},
    {0xA0092, &G::ReadObjectsCase},
    {0xA0093, &G::ControlwordCase},
    {0xA0094, &G::MoveToPosition},
    {0xA0095, &G::WriteObjectsCase},
    {0xA00A1, &G::ReadObjectsCase},
    {0xA00A2, &G::ReadObjectsCase},
    {0xA00A3, &G::ControlwordCase},
    {0xA00A4, &G::MoveWithVelocity},
    {0xA00A5, &G::WriteObjectsCase},
    {0xE0001, &G::StatuswordCase},
    {0xE0002, &G::ClearFaultCase},
    {0xE0003, &G::StatuswordCase},
    {0xE0004, &G::SetDisableStateCase},
    {0xE0005, &G::StatuswordCase},
    {0xE0006, &G::SetEnableStateCase},
    {0xE0007, &G::StatuswordCase},
    {0xE0008, &G::SetQuickStopState},
};
constexpr CHandlerTable k_HandlersById(k_Handlers);
static_assert(k_HandlersById.HasUniqueIds());

struct SObjectRow {
    uint32_t id;
    std::vector<Step> steps;
};

// The getters' reads and the setters' writes: return value or argument i is step i.
const SObjectRow k_ObjectRows[] = {
    // Regulator gains, motor and encoder.
    {0x20001, {{0x60FB, 1, 2}, {0x60FB, 2, 2}, {0x60FB, 3, 2}}},
    {0x20002, {{0x60FB, 1, 2}, {0x60FB, 2, 2}, {0x60FB, 3, 2}}},
    {0x20011, {{0x60F9, 1, 2}, {0x60F9, 2, 2}}},
    {0x20012, {{0x60F9, 1, 2}, {0x60F9, 2, 2}}},
    {0x20021, {{0x60F6, 1, 2}, {0x60F6, 2, 2}}},
    {0x20022, {{0x60F6, 1, 2}, {0x60F6, 2, 2}}},
    {0x20051, {{0x6402, 0, 2}, {0x6410, 1, 2}, {0x6410, 2, 2}, {0x6410, 3, 1}, {0x6410, 5, 2}}},
    {0x20052, {{0x6402, 0, 2}, {0x6410, 1, 2}, {0x6410, 2, 2}, {0x6410, 3, 1}, {0x6410, 5, 2}}},
    {0x20061, {{0x2210, 1, 2}, {0x2210, 2, 2}}},
    {0x20062, {{0x2210, 1, 2}, {0x2210, 2, 2}}},
    // Version, device type, device errors.
    {0x40001, {{0x5003, 2, 2}, {0x5003, 1, 2}, {0x5003, 3, 2}, {0x5003, 4, 2}}},
    {0x40002, {{0x1000, 0, 4}}},
    {0x50012, {{0x1003, 0, 1}}},
    // Inputs and outputs.
    {0x80005, {{0x2071, 1, 2}}},
    {0x80006, {{0x2078, 1, 2}}},
    {0x8000A, {{0x2078, 1, 2}}},
    // Motion information.
    {0x90002, {{0x6078, 0, 2}}},
    {0x90004, {{0x6064, 0, 4}}},
    {0x90005, {{0x606C, 0, 4}}},
    // Operation mode and set values.
    {0xA0001, {{0x6060, 0, 1}}},
    {0xA0002, {{0x6061, 0, 1}}},
    {0xA0011, {{0x2030, 0, 2}}},
    {0xA0012, {{0x2030, 0, 2}}},
    {0xA0031, {{0x206B, 0, 4}}},
    {0xA0032, {{0x206B, 0, 4}}},
    {0xA0051, {{0x2062, 0, 4}}},
    {0xA0052, {{0x2062, 0, 4}}},
    // Profiles.
    {0xA0091, {{0x6081, 0, 4}, {0x6083, 0, 4}, {0x6084, 0, 4}}},
    {0xA0092, {{0x607A, 0, 4}}},
    {0xA0095, {{0x6081, 0, 4}, {0x6083, 0, 4}, {0x6084, 0, 4}}},
    {0xA00A1, {{0x60FF, 0, 4}}},
    {0xA00A2, {{0x6083, 0, 4}, {0x6084, 0, 4}}},
    {0xA00A5, {{0x6083, 0, 4}, {0x6084, 0, 4}}},
};

// The homing parameters before the home position, which not every device has.
const Step k_HomingSteps[] = {{0x609A, 0, 4}, {0x6099, 1, 4}, {0x6099, 2, 4}, {0x607C, 0, 4}};

std::span<const Step> StepsOf(uint32_t id)
{
    const auto* end = std::end(k_ObjectRows);
    const auto* row = std::find_if(std::begin(k_ObjectRows), end, [id](const SObjectRow& r) { return r.id == id; });
    return row != end ? std::span<const Step>(row->steps) : std::span<const Step>();
}

G::Handler FindHandler(uint32_t id)
{
    const SHandlerRow* row = k_HandlersById.Find(id);
    return row != nullptr ? row->handler : nullptr;
}

template <class Value>
Value Argument(const CCommandRoot& command, int32_t index)
{
    Value value{};
    command.GetParameterData(index, &value, sizeof value);
    return value;
}

template <class Value>
void SetReturn(CCommandRoot& command, int32_t index, Value value)
{
    command.SetReturnParameterData(index, &value, sizeof value);
}

// Whether an access failed only because the device lacks the object.
bool ObjectMissing(const CErrorInfo& errorInfo)
{
    return errorInfo.GetErrorCode() == k_Error_DeviceObjectDoesNotExist;
}

}  // namespace

CGatewayDriveToBrel::CGatewayDriveToBrel()
{
    CGatewayDriveToBrel::InitErrorHandling();
}

CGatewayDriveToBrel::~CGatewayDriveToBrel() = default;

std::unique_ptr<CGateway> CGatewayDriveToBrel::Clone() const
{
    auto clone = std::make_unique<CGatewayDriveToBrel>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayDriveToBrel::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayDriveToBrel");
}

bool CGatewayDriveToBrel::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                         uint64_t transactionHandle)
{
    if (!AcceptsLayers(command, lowerManager)) {
        return false;
    }
    const bool traceFlag = command != nullptr && command->GetTraceFlag();
    TraceCommandBegin(command, traceFlag, k_TraceName);
    const bool result = DispatchCommand(command, lowerManager, lowerHandle, transactionHandle);
    TraceCommandEnd(command, traceFlag, k_TraceName);
    return result;
}

bool CGatewayDriveToBrel::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                          uint64_t transactionHandle)
{
    return RunLockedHandler(*this, command, DeviceLayerPath{lowerManager, lowerHandle, transactionHandle},
                            [](uint32_t id) { return FindHandler(id); });
}

// ---- table-driven cases ----

bool CGatewayDriveToBrel::ReadObjectsCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return ReadsCase(command, path, StepsOf(command.GetCommandId()));
}

bool CGatewayDriveToBrel::WriteObjectsCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return WritesCase(command, path, StepsOf(command.GetCommandId()));
}

bool CGatewayDriveToBrel::ControlwordCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    switch (command.GetCommandId()) {
    case 0xA0084:  // StopHoming: the start bit once more, then enable operation without it
        return ControlwordsCase(command, path, {k_ControlwordNewSetPoint, k_ControlwordEnableOperation});
    case 0xA0093:
    case 0xA00A3:
        return ControlwordsCase(command, path, {0x010F});  // enable operation with halt
    default:
        return ClearFaultCase(command, path);
    }
}

bool CGatewayDriveToBrel::StatuswordCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t port = 0;
    uint8_t node = 0;
    uint16_t statusword = 0;
    bool result = LookUpAddress(command, path, port, node, errorInfo);
    if (result && path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        result = false;
    }
    result = result && ReadUInt16(path, port, node, k_Statusword, 0, statusword, &errorInfo);
    const uint8_t state = DeviceStateFromStatusword(statusword);
    uint32_t flag = 0;
    if (result) {
        switch (command.GetCommandId()) {
        case 0x90001:
            flag = (statusword >> 10) & 1U;  // target reached
            break;
        case 0xE0001:
            flag = (state & 0x4F) == k_State_Fault;
            break;
        case 0xE0003:
            flag = (state & 0x4F) == k_State_SwitchOnDisabled;
            break;
        case 0xE0005:
            flag = (state & 0x6F) == k_State_OperationEnabled;
            break;
        default:
            flag = (state & 0x6F) == k_State_QuickStopActive;
            break;
        }
    }
    SetCommandStatus(command, result, errorInfo);
    SetReturn(command, 0, flag);
    return result;
}

// ---- object access, services and device errors ----

bool CGatewayDriveToBrel::StoreCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return CGatewayVCStoBrel::StoreCase(command, path, true, true);
}

bool CGatewayDriveToBrel::RestoreCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return CGatewayVCStoBrel::StoreCase(command, path, false, true);
}

bool CGatewayDriveToBrel::SendLSSFrameCase(CCommandRoot& command, const DeviceLayerPath& /*path*/)
{
    // The drive gateway sends no LSS frames; it says so instead of failing without a reason.
    CErrorInfo errorInfo;
    SetCommandStatus(command, false, errorInfo);
    SetReturn(command, 0, uint32_t{0});
    return false;
}

bool CGatewayDriveToBrel::GetDeviceErrorCode(CCommandRoot& command, const DeviceLayerPath& path)
{
    return IndexedReadCase(command, path, k_ErrorHistory, 4, 0);
}

bool CGatewayDriveToBrel::GetAnalogInput(CCommandRoot& command, const DeviceLayerPath& path)
{
    return IndexedReadCase(command, path, k_AnalogInput, 2, 0);
}

// ---- homing ----

bool CGatewayDriveToBrel::FindHome(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto method = Argument<uint8_t>(command, 0);
    CErrorInfo errorInfo;
    uint8_t port = 0;
    uint8_t node = 0;
    bool result = LookUpAddress(command, path, port, node, errorInfo);
    if (result && path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        result = false;
    }
    result = result && WriteObject(path, port, node, k_HomingMethod, 0, &method, sizeof method, &errorInfo) &&
             WriteUInt16(path, port, node, k_Controlword, 0, k_ControlwordEnableOperation, &errorInfo) &&
             WriteUInt16(path, port, node, k_Controlword, 0, k_ControlwordNewSetPoint, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToBrel::GetHomingParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint32_t values[4] = {};
    uint16_t currentThreshold = 0;
    uint32_t homePosition = 0;
    uint8_t port = 0;
    uint8_t node = 0;
    bool result = LookUpAddress(command, path, port, node, errorInfo);
    if (result && path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        result = false;
    }
    for (size_t i = 0; result && i < std::size(k_HomingSteps); ++i) {
        result = ReadUInt32(path, port, node, k_HomingSteps[i].index, k_HomingSteps[i].subIndex, values[i], &errorInfo);
    }
    if (result) {
        // The threshold is read, but a device may lack it: its outcome decides nothing.
        CErrorInfo thresholdError;
        static_cast<void>(ReadUInt16(path, port, node, k_HomingCurrentThreshold, 0, currentThreshold, &thresholdError));
        result = ReadUInt32(path, port, node, k_HomePosition, 0, homePosition, &errorInfo);
        if (!result && ObjectMissing(errorInfo)) {
            errorInfo.Reset();
            homePosition = 0;
            result = true;
        }
    }
    SetCommandStatus(command, result, errorInfo);
    for (int32_t i = 0; i < 4; ++i) {
        SetReturn(command, i, values[i]);
    }
    SetReturn(command, 4, currentThreshold);
    SetReturn(command, 5, homePosition);
    return result;
}

bool CGatewayDriveToBrel::SetHomingParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    command.ResetStatus();
    uint32_t values[4] = {};
    for (int32_t i = 0; i < 4; ++i) {
        values[i] = Argument<uint32_t>(command, i);
    }
    const auto currentThreshold = Argument<uint16_t>(command, 4);
    const auto homePosition = Argument<uint32_t>(command, 5);
    CErrorInfo errorInfo;
    uint8_t port = 0;
    uint8_t node = 0;
    bool result = LookUpAddress(command, path, port, node, errorInfo);
    if (result && path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        result = false;
    }
    for (size_t i = 0; result && i < std::size(k_HomingSteps); ++i) {
        result =
            WriteUInt32(path, port, node, k_HomingSteps[i].index, k_HomingSteps[i].subIndex, values[i], &errorInfo);
    }
    result = result && WriteUInt16(path, port, node, k_HomingCurrentThreshold, 0, currentThreshold, &errorInfo);
    if (result) {
        result = WriteUInt32(path, port, node, k_HomePosition, 0, homePosition, &errorInfo);
        if (!result && ObjectMissing(errorInfo)) {
            errorInfo.Reset();
            result = true;
        }
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// ---- profile motion ----

bool CGatewayDriveToBrel::MoveToPosition(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto target = Argument<uint32_t>(command, 0);
    const bool absolute = Argument<uint32_t>(command, 1) != 0;
    const bool immediately = Argument<uint32_t>(command, 2) != 0;
    const uint16_t controlword =
        absolute ? (immediately ? 0x003F : 0x001F) : (immediately ? 0x007F : 0x005F);
    CErrorInfo errorInfo;
    uint8_t port = 0;
    uint8_t node = 0;
    bool result = LookUpAddress(command, path, port, node, errorInfo);
    if (result && path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        result = false;
    }
    result = result && WriteUInt32(path, port, node, k_TargetPosition, 0, target, &errorInfo) &&
             WriteUInt16(path, port, node, k_Controlword, 0, controlword, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToBrel::MoveWithVelocity(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto target = Argument<uint32_t>(command, 0);
    CErrorInfo errorInfo;
    uint8_t port = 0;
    uint8_t node = 0;
    bool result = LookUpAddress(command, path, port, node, errorInfo);
    if (result && path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        result = false;
    }
    result = result && WriteUInt32(path, port, node, k_TargetVelocity, 0, target, &errorInfo) &&
             WriteUInt16(path, port, node, k_Controlword, 0, k_ControlwordEnableOperation, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// ---- inputs and outputs ----

bool CGatewayDriveToBrel::DigitalConfiguration(CCommandRoot& command, const DeviceLayerPath& path,
                                               uint16_t configurationIndex, uint16_t wordsIndex, uint8_t firstWord)
{
    const auto number = Argument<uint16_t>(command, 0);
    const auto configuration = Argument<uint16_t>(command, 1);
    int32_t flags[3] = {};
    for (int32_t i = 0; i < 3; ++i) {
        flags[i] = Argument<int32_t>(command, 2 + i);
    }
    CErrorInfo errorInfo;
    uint8_t port = 0;
    uint8_t node = 0;
    bool result = LookUpAddress(command, path, port, node, errorInfo);
    if (result && path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        result = false;
    }
    result = result && AddressesEntry(*this, command, 0, 0, errorInfo) &&
             WriteUInt16(path, port, node, configurationIndex, static_cast<uint8_t>(number), configuration, &errorInfo);
    for (uint8_t i = 0; result && i < 3; ++i) {
        const auto subIndex = static_cast<uint8_t>(firstWord + i);
        uint16_t word = 0;
        result = ReadUInt16(path, port, node, wordsIndex, subIndex, word, &errorInfo) &&
                 WriteUInt16(path, port, node, wordsIndex, subIndex, SetBitInWord(configuration, word, flags[i]),
                             &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToBrel::DigitalInputConfiguration(CCommandRoot& command, const DeviceLayerPath& path)
{
    return DigitalConfiguration(command, path, 0x2070, 0x2071, 2);
}

bool CGatewayDriveToBrel::DigitalOutputConfiguration(CCommandRoot& command, const DeviceLayerPath& path)
{
    return DigitalConfiguration(command, path, 0x2079, 0x2078, 1);
}

// ---- state machine ----

bool CGatewayDriveToBrel::SetQuickStopState(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t port = 0;
    uint8_t node = 0;
    uint8_t state = 0;
    bool result = LookUpAddress(command, path, port, node, errorInfo);
    if (result && path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        result = false;
    }
    result = result && ReadDeviceState(path, port, node, state, &errorInfo);
    if (result && (state & k_State_OperationEnabled) == k_State_OperationEnabled) {
        result = WriteUInt16(path, port, node, k_Controlword, 0, k_ControlwordQuickStop, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
