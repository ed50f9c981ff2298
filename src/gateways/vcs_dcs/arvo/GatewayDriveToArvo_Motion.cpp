// src/gateways/vcs_dcs/arvo/GatewayDriveToArvo_Motion.cpp
//
// Homing: the ARVO's own start, its homing parameters and the home position. The state walk,
// the movement and homing states and the homing stop are the CiA 402 profile's.
#include "gateways/vcs_dcs/arvo/GatewayDriveToArvo.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "gateways/vcs_dcs/arvo/ArvoObjectRows.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"

#include <array>

namespace arvo {

namespace {

// Mask for bit 12, counted from 0: 1 << 12 is 0x1000.
constexpr uint16_t kControlwordBit12 = 0x1000;

// The homing parameters in argument and return order: the first four must be read and written,
// the current threshold's read may fail, the home position may be missing.
constexpr SObjectRow kHomingRows[] = {
    {k_Cia402_HomingAcceleration, 0, 4, 0}, {k_Cia402_HomingSpeeds, 1, 4, 1},   {k_Cia402_HomingSpeeds, 2, 4, 2},
    {k_Cia402_HomeOffset, 0, 4, 3},         {k_Arvo_CurrentThreshold, 0, 2, 4}, {k_Arvo_HomePosition, 0, 4, 5},
};
// These two are positions in kHomingRows and also argument and return positions. The loops below
// use them as end marks, so the optional rows have to stay behind the four required ones.
constexpr size_t kThreshold = 4;
constexpr size_t kHomePosition = 5;

// Turns "Object does not exist" on the home position into success: a controller without that
// object accepts the homing commands.
bool IgnoreMissingHomePosition(bool result, CErrorInfo& errorInfo)
{
    if (!result && errorInfo.GetErrorCode() == k_Error_DeviceObjectDoesNotExist) {
        errorInfo.Reset();
        return true;
    }
    return result;
}

}  // namespace

bool CGatewayDriveToArvo::FindHome(CCommandRoot& command, const DeviceLayerPath& path)
{
    // The manager is fetched first because the stack settings come from it. Without one, the
    // command ends here before a parameter is read or something is sent to the device.
    CDeviceCommandSetManagerBase* manager = DeviceManagerOf(path);
    if (manager == nullptr) {
        return false;
    }
    int8_t method = 0;
    command.GetParameterData(0, &method, sizeof method);
    uint32_t bitRate = 0;
    uint32_t timeoutMs = 0;
    // The stack's timeout is needed as the limit of the wait below, so its lookup precedes the
    // first write; if it fails, the controller has not been touched.
    if (!manager->GetProtocolStackSettings(path.handle, bitRate, timeoutMs, nullptr)) {
        CErrorInfo errorInfo;
        SetHandledCommandStatus(command, false, errorInfo);
        return false;
    }
    return CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            const uint8_t node = address.node;
            // The homing method may be negative. The cast to uint8_t keeps its bit pattern without
            // spreading the sign over 64 bits, so -3 goes out as the single byte 0xFD, and the
            // signed flag is passed with it.
            bool result =
                WriteValue(path, node, k_Cia402_HomingMethod, 0, static_cast<uint8_t>(method), 1, true, &errorInfo) &&
                WriteUInt16(path, node, k_Cia402_Controlword, 0, k_Controlword_EnableOperation, &errorInfo);
            // Wait, at most the stack timeout, for bit 12 of the controlword to be released.
            const uint32_t start = GetWaitClock().GetTickCount();
            bool released = false;
            uint32_t elapsed = 0;
            // Each round reads the controlword back from the device. A failed read ends the loop
            // and the command, and its error is kept. With a timeout of 0 the body does not run at
            // all.
            while (result && !released && elapsed < timeoutMs) {
                uint16_t controlword = 0;
                result = ReadUInt16(path, node, k_Cia402_Controlword, 0, controlword, &errorInfo);
                released = (controlword & kControlwordBit12) == 0;
                // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to
                // 0x00000010 it gives 32. Comparing against a precomputed end time would break at
                // that point.
                elapsed = GetWaitClock().GetTickCount() - start;
            }
            // The start is written both after a release and after an expired wait; only a failed
            // write or read holds it back.
            if (result) {
                result = WriteUInt16(path, node, k_Cia402_Controlword, 0, k_Controlword_Start, &errorInfo);
            }
            return result;
        });
}

bool CGatewayDriveToArvo::GetHomingParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    // Starts as zeros, because the threshold and the home position may stay unread and are
    // returned nevertheless. After an early failure the remaining values are returned as zero too.
    std::array<uint64_t, std::size(kHomingRows)> values{};
    const bool result = CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            const uint8_t node = address.node;
            bool result = true;
            for (size_t i = 0; result && i < kThreshold; ++i) {
                const SObjectRow& row = kHomingRows[i];
                result = ReadValue(path, node, row.index, row.subIndex, values[i], row.size, &errorInfo);
            }
            if (result) {
                // The current threshold is optional: its failure does not stop the command.
                const SObjectRow& threshold = kHomingRows[kThreshold];
                // The threshold has its own error object, so its failure cannot reach the
                // command's status.
                CErrorInfo thresholdError;
                (void)ReadValue(path, node, threshold.index, threshold.subIndex, values[kThreshold], threshold.size,
                                &thresholdError);
                errorInfo.Reset();
                const SObjectRow& home = kHomingRows[kHomePosition];
                // The read is an argument of the call, so it has finished and filled errorInfo
                // before the helper looks at the error code.
                result = IgnoreMissingHomePosition(
                    ReadValue(path, node, home.index, home.subIndex, values[kHomePosition], home.size, &errorInfo),
                    errorInfo);
            }
            return result;
        });
    for (size_t i = 0; i < values.size(); ++i) {
        // Each value is handed over with its full eight bytes, although the device delivered two
        // or four; the upper bytes are zero from the initialisation.
        command.SetReturnParameterData(static_cast<int32_t>(i), &values[i], sizeof values[i]);
    }
    return result;
}

bool CGatewayDriveToArvo::SetHomingParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    return CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            const uint8_t node = address.node;
            bool result = true;
            // The loop runs up to the home position and so includes the current threshold. Unlike
            // in GetHomingParameter, a failure on the threshold ends the command here, and the
            // parameters written before it stay written.
            for (size_t i = 0; result && i < kHomePosition; ++i) {
                const SObjectRow& row = kHomingRows[i];
                uint64_t value = 0;
                command.GetParameterData(row.parameter, &value, sizeof value);
                result = WriteValue(path, node, row.index, row.subIndex, value, row.size, false, &errorInfo);
            }
            if (result) {
                uint32_t homePosition = 0;
                command.GetParameterData(kHomePosition, &homePosition, sizeof homePosition);
                result = IgnoreMissingHomePosition(
                    WriteUInt32(path, node, k_Arvo_HomePosition, 0, homePosition, &errorInfo), errorInfo);
            }
            return result;
        });
}

bool CGatewayDriveToArvo::DefinePosition(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t homePosition = 0;
    command.GetParameterData(0, &homePosition, sizeof homePosition);
    return CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            const uint8_t node = address.node;
            // This writes the same object as the last step of SetHomingParameter, with the same
            // tolerance: on a controller without the object the command succeeds and nothing is
            // changed.
            return IgnoreMissingHomePosition(WriteUInt32(path, node, k_Arvo_HomePosition, 0, homePosition, &errorInfo),
                                             errorInfo);
        });
}

}  // namespace arvo
