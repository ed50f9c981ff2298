// src/gateways/vcs_dcs/arvo/GatewayDrive2ToArvo.cpp
#include "gateways/vcs_dcs/arvo/GatewayDrive2ToArvo.h"

#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "gateways/vcs_dcs/arvo/ArvoObjectRows.h"
#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"
#include "gateways/vcs_dcs/common/ObjectCommandEngine.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace arvo {

namespace {

// Serves the data recorder commands of an ARVO and hands other commands down to the drive gateway.
// ProcessCommand tests the layers, opens the trace and tries kRecorderHandlers first; a command
// still Idle after that takes the path of CGatewayDriveToArvo. A table entry is either a list of
// object rows or a member handler, and the handlers reach the device's node through
// CObjectCommandEngine. No recorder state is kept here: the trigger word, the channel list and the
// samples live in the device, so the handlers work on its objects afresh with every command.
const std::string kTraceName = "CGatewayDrive2ToArvo";

// Union of the four trigger kinds EnableTrigger accepts: 1 | 2 | 4 | 8 = 0x000F. A further kind
// must be added in both places, or DisableAllTrigger would leave it set.
constexpr uint16_t kTriggerBits = 0x000F;
// A bit number, not a mask: bit 1 is the value 0x0002 that k_Arvo_RecorderForceTrigger writes to
// the same control word.
constexpr uint32_t kForceTriggerBit = 1;
constexpr uint8_t kRunningBit[] = {0};
constexpr uint8_t kTriggeredBit[] = {1};
// Channels count from 1, so the sub-indices 1 to 4 of the two channel objects belong to them.
constexpr uint8_t kChannels = 4;

using Drive2ToArvoG = CGatewayDrive2ToArvo;

template <auto Member>
constexpr auto Drive2ToArvoRuns = &handler_rows::Runs<Drive2ToArvoG, Member>;
// The row list is a template argument taken by reference, so each list yields a function of its
// own whose address can stand in the constexpr table. One list can serve both directions, as
// kRecorderParameter does for its getter and its setter.
template <const auto& Rows>
constexpr auto Drive2ToArvoReads = &ReadsRows<Drive2ToArvoG, Rows>;
template <const auto& Rows>
constexpr auto Drive2ToArvoWrites = &WritesRows<Drive2ToArvoG, Rows>;

// The recorder commands: the engine's rows of ArvoObjectRows.h, or a handler of their own.
constexpr handler_rows::HandlerRow<Drive2ToArvoG> kRecorderHandlers[] = {
    {k_Vcs_SetRecorderParameter, Drive2ToArvoWrites<arvo_rows::kRecorderParameter>},
    {k_Vcs_GetRecorderParameter, Drive2ToArvoReads<arvo_rows::kRecorderParameter>},
    {k_Vcs_EnableTrigger, Drive2ToArvoRuns<&Drive2ToArvoG::EnableTrigger>},
    {k_Vcs_DisableAllTrigger, Drive2ToArvoRuns<&Drive2ToArvoG::DisableAllTrigger>},
    {k_Vcs_ActivateChannel, Drive2ToArvoRuns<&Drive2ToArvoG::ActivateChannel>},
    {k_Vcs_DeactivateAllChannels, Drive2ToArvoRuns<&Drive2ToArvoG::DeactivateAllChannels>},
    {k_Vcs_StartRecorder, Drive2ToArvoWrites<arvo_rows::kStartRecorder>},
    {k_Vcs_StopRecorder, Drive2ToArvoWrites<arvo_rows::kStopRecorder>},
    {k_Vcs_ForceTrigger, Drive2ToArvoWrites<arvo_rows::kForceTrigger>},
    {k_Vcs_IsRecorderRunning, Drive2ToArvoRuns<&Drive2ToArvoG::IsRecorderRunning>},
    {k_Vcs_IsRecorderTriggered, Drive2ToArvoRuns<&Drive2ToArvoG::IsRecorderTriggered>},
    {k_Vcs_ReadChannelVectorSize, Drive2ToArvoReads<arvo_rows::kChannelVectorSize>},
    {k_Vcs_ReadDataBuffer, Drive2ToArvoRuns<&Drive2ToArvoG::ReadDataBuffer>},
};

}  // namespace

CGatewayDrive2ToArvo::CGatewayDrive2ToArvo()
{
    // The base constructor has already run its own InitErrorHandling, under the drive gateway's
    // name; this call follows it and passes the name of this class.
    CGatewayDrive2ToArvo::InitErrorHandling();
}

std::unique_ptr<CGateway> CGatewayDrive2ToArvo::Clone() const
{
    // The override is needed because the inherited Clone builds a plain CGatewayDriveToArvo, whose
    // table has no recorder commands.
    auto clone = std::make_unique<CGatewayDrive2ToArvo>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayDrive2ToArvo::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayDrive2ToArvo");
}

bool CGatewayDrive2ToArvo::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                          uint64_t transactionHandle)
{
    const auto own = [&] { return DispatchRecorderCommand(command, lowerManager, lowerHandle, transactionHandle); };
    const auto below = [&] {
        // The qualified name calls the base version directly; an unqualified call would be virtual
        // and end up in this method again, without end. The base repeats the layer test and adds
        // its own trace around its dispatch.
        return CGatewayDriveToArvo::ProcessCommand(command, lowerManager, lowerHandle, transactionHandle);
    };
    // A refused command or manager stops at the first operand, so it is neither traced nor
    // dispatched.
    return AcceptsLayers(command, lowerManager) &&
           RunTracedCommand(command, kTraceName, [&] { return DispatchOrHandDown(command, own, below); });
}

bool CGatewayDrive2ToArvo::DispatchRecorderCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                                   uint64_t lowerHandle, uint64_t transactionHandle)
{
    return handler_rows::DispatchFromTable<kRecorderHandlers>(*this, command,
                                                              DeviceLayerPath{lowerManager, lowerHandle, transactionHandle});
}

// Adds one trigger kind to those already enabled by reading the configuration word, setting the
// bit and writing it back. With 0x0001 on the device and type 2 the word becomes 0x0003.
bool CGatewayDrive2ToArvo::EnableTrigger(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint8_t triggerType = 0;
    command.GetParameterData(0, &triggerType, sizeof triggerType);
    return CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            const uint8_t node = address.node;
            uint16_t word = 0;
            bool result = ReadUInt16(path, node, k_Arvo_TriggerConfiguration, 0, word, &errorInfo);
            if (result) {
                // One bit per trigger kind; another value leaves the word as it was.
                if (triggerType == 1 || triggerType == 2 || triggerType == 4 || triggerType == 8) {
                    word = static_cast<uint16_t>(word | triggerType);
                }
                // The write also happens for an unlisted type such as 3, with the word just read,
                // so such a command succeeds without changing the configuration.
                result = WriteUInt16(path, node, k_Arvo_TriggerConfiguration, 0, word, &errorInfo);
            }
            return result;
        });
}

bool CGatewayDrive2ToArvo::DisableAllTrigger(CCommandRoot& command, const DeviceLayerPath& path)
{
    return CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            const uint8_t node = address.node;
            uint16_t word = 0;
            // Three steps, each run only if the one before succeeded. The mask keeps the bits
            // above the four trigger kinds: 0x0013 becomes 0x0010. Last, the force-trigger bit of
            // the control word is cleared, since a forced trigger is held there and not in the
            // configuration word.
            return ReadUInt16(path, node, k_Arvo_TriggerConfiguration, 0, word, &errorInfo) &&
                   WriteUInt16(path, node, k_Arvo_TriggerConfiguration, 0, static_cast<uint16_t>(word & ~kTriggerBits),
                               &errorInfo) &&
                   ModifyBit(path, node, k_Arvo_RecorderControl, 0, kForceTriggerBit, false, errorInfo);
        });
}

bool CGatewayDrive2ToArvo::ActivateChannel(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint8_t channel = 0;
    uint16_t objectIndex = 0;
    uint8_t objectSubIndex = 0;  // argument 3, "objectSize", is not used
    command.GetParameterData(0, &channel, sizeof channel);
    command.GetParameterData(1, &objectIndex, sizeof objectIndex);
    command.GetParameterData(2, &objectSubIndex, sizeof objectSubIndex);
    return CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            const uint8_t node = address.node;
            // The channel is described before 0x2014 is written, so a failed description leaves
            // the sampling variables as they were. Channel 3 writes the object index to 0x2015
            // sub-index 3, the sub-index to 0x2016 sub-index 3 and then the value 3 to 0x2014; the
            // last activation therefore decides what 0x2014 holds.
            return WriteUInt16(path, node, k_Arvo_ChannelObjects, channel, objectIndex, &errorInfo) &&
                   WriteUInt16(path, node, k_Arvo_ChannelSubIndices, channel, objectSubIndex, &errorInfo) &&
                   WriteUInt16(path, node, k_Arvo_SamplingVariables, 0, channel, &errorInfo);
        });
}

bool CGatewayDrive2ToArvo::DeactivateAllChannels(CCommandRoot& command, const DeviceLayerPath& path)
{
    return CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            const uint8_t node = address.node;
            // The reverse order of ActivateChannel: the sampling variables go to 0 first, so no
            // channel is in use while its description is being cleared.
            bool result = WriteUInt16(path, node, k_Arvo_SamplingVariables, 0, 0, &errorInfo);
            // The first failed write ends the loop, which leaves the later channels with their old
            // object and sub-index; 0x2014 is already 0 by then.
            for (uint8_t channel = 1; result && channel <= kChannels; ++channel) {
                result = WriteUInt16(path, node, k_Arvo_ChannelObjects, channel, 0, &errorInfo) &&
                         WriteUInt16(path, node, k_Arvo_ChannelSubIndices, channel, 0, &errorInfo);
            }
            return result;
        });
}

bool CGatewayDrive2ToArvo::IsRecorderRunning(CCommandRoot& command, const DeviceLayerPath& path)
{
    return CObjectCommandEngine::ReadBits(*this, command, path, k_Arvo_RecorderStatus, 0, kRunningBit);
}

bool CGatewayDrive2ToArvo::IsRecorderTriggered(CCommandRoot& command, const DeviceLayerPath& path)
{
    return CObjectCommandEngine::ReadBits(*this, command, path, k_Arvo_RecorderStatus, 0, kTriggeredBit);
}

// Fetches the recorded bytes and then the three counts that describe them. The returns are 0 the
// data, 1 the bytes read, 2 the start offset, 3 the vector size and 4 the recorded samples.
bool CGatewayDrive2ToArvo::ReadDataBuffer(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t toRead = 0;
    command.GetParameterData(0, &toRead, sizeof toRead);
    uint32_t bytesRead = 0;
    std::array<uint16_t, 3> counts{};  // start offset, maximum and recorded samples
    std::vector<uint8_t> buffer;
    const bool result = CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            // The caller chooses the size, so a buffer that cannot be allocated ends the command
            // with an internal error before the device is asked.
            if (!AllocateZeroed(buffer, toRead)) {
                ReportError(&errorInfo, k_Error_Internal);
                return false;
            }
            bool read =
                ReadObjectBytes(path, address, k_Arvo_RecordedData, 0, buffer.data(), toRead, bytesRead, errorInfo);
            // The order must match the returns: entry i fills counts[i], which goes out as return
            // i + 2.
            constexpr uint16_t kCountObjects[] = {k_Arvo_VectorStartOffset, k_Arvo_VectorSize, k_Arvo_RecordedSamples};
            for (size_t i = 0; read && i < counts.size(); ++i) {
                read = ReadUInt16(path, address.node, kCountObjects[i], 0, counts[i], &errorInfo);
            }
            return read;
        });
    // The returns are set on failure too. The buffer keeps its full requested length after a short
    // or failed read, so bytesRead tells how much of it came from the device; counts that were not
    // reached stay 0.
    command.SetReturnParameterData(0, buffer.data(), static_cast<uint32_t>(buffer.size()));
    command.SetReturnParameterData(1, &bytesRead, sizeof bytesRead);
    for (size_t i = 0; i < counts.size(); ++i) {
        command.SetReturnParameterData(static_cast<int32_t>(i + 2), &counts[i], sizeof counts[i]);
    }
    return result;
}

}  // namespace arvo
