// src/interface/GatewayCanToDrv.h
#pragma once

// Base of the CAN driver gateways (IXXAT, Vector, Kvaser): the bit rates and default settings
// they share, the port operations of their common form, the CAN port-name test, and the three
// frame commands of a CAN port (transmit, receive, filtered receive), each carried by one call
// of the driver handle. The concrete gateways reach their handle through the channel hooks and
// add what differs: device-info handler, interface open and the enumeration of their boards.

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/InterfaceCommandIds.h"
#include "drivers/CanHandleContract.h"
#include "interface/GatewayIToDrv.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace arvo {

class CGatewayCanToDrv : public CGatewayIToDrv {
public:
    /// The bit rates every CAN gateway offers, fastest first.
    static constexpr uint32_t k_BitRates[] = {1000000, 800000, 500000, 250000, 125000, 50000, 20000};
    static constexpr uint32_t k_DefaultBitRate = 1000000;
    static constexpr uint32_t k_DefaultTimeoutMs = 500;

    // What tells the members of the family apart in the shared operations.
    struct SCanGatewayTraits {
        const char* traceName;        // the class name of the log entries
        uint32_t closePortError;      // code of a failed ClosePort
        bool purgesOnReset;           // ResetPort also empties the receive queue
        bool tracesBeforeLayerCheck;  // the IN and OUT entries also for a refused command
        bool carriesExtendedFrames;   // also the "Ex" commands, 29-bit identifiers
    };

    ~CGatewayCanToDrv() override;

    /// "Transmit CAN-Frame", "Receive CAN-Frame" and its filtered form, and their "Ex" forms where
    /// the traits carry them; false, command untouched, for any other id or a command of other layers.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;

    /// A CAN port gateway owns no lower commands, so there is nothing to hand on: true. Final and
    /// inline, so that the lock hold of each frame command calls nothing for it.
    bool InitLayerParameterStack(CCommandRoot* /*command*/) final { return true; }

    bool CloseInterface(CErrorInfo* errorInfo) override;
    bool OpenPort(const std::string& portName, CErrorInfo* errorInfo) override;
    bool ClosePort(CErrorInfo* errorInfo) override;
    bool ResetPort(CErrorInfo* errorInfo) override;
    /// Hands bit rate and timeout to the handle (the gateway's own current settings stay).
    bool SetPortSettings(uint32_t bitRate, uint32_t timeoutMs, bool changeOnly, CErrorInfo* errorInfo) override;
    /// The bit rate and timeout the handle holds.
    bool GetPortSettings(uint32_t* bitRate, uint32_t* timeoutMs, CErrorInfo* errorInfo) override;
    /// CAN ports have no mode: "Internal error".
    bool SetPortMode(uint16_t mode, CErrorInfo* errorInfo) override;
    bool GetPortMode(uint16_t* mode, CErrorInfo* errorInfo) override;
    /// A listed "CAN%i" name in any letter case; a name without the "CAN" head gets it first.
    bool AcceptsPortName(const std::string& portName) const override;

protected:
    /// Sets up bit rates and default settings and offers the defaults to the handle.
    explicit CGatewayCanToDrv(const SCanGatewayTraits& traits);

    // The driver handle's operations, one to one.
    virtual bool ChannelOpenPort(const std::string& portName) = 0;
    virtual bool ChannelClosePort() = 0;
    virtual bool ChannelCloseInterface() = 0;
    virtual bool ChannelResetPort() = 0;
    /// Empties the driver's receive queue; only the gateways whose traits purge on reset need it.
    virtual bool ChannelPurgeReceiveQueue();
    virtual bool ChannelSetPortSettings(uint32_t bitRate, uint32_t timeoutMs) = 0;
    virtual bool ChannelGetPortSettings(uint32_t* bitRate, uint32_t* timeoutMs) = 0;
    /// The data bytes of a received frame: at most the 8 a frame carries, `count` of them valid.
    struct SFrameData {
        std::array<uint8_t, k_CanMaxDataBytes> bytes{};
        uint32_t count = 0;
    };
    // The frame hooks are told whether the identifiers are 29-bit ("Ex" commands). A read hands
    // the frame's data over in `data`, made empty by the caller, which holds none after a read
    // that brought nothing.
    virtual bool ChannelWriteFrame(bool extended, uint32_t identifier, bool remote, uint8_t dataLengthCode,
                                   const uint8_t* data, uint32_t dataLength) = 0;
    virtual bool ChannelReadFrame(bool extended, uint32_t timeoutMs, uint32_t* identifier, bool* remote,
                                  uint8_t* dataLengthCode, SFrameData& data) = 0;
    virtual bool ChannelReadFilteredFrame(bool extended, uint32_t wantedIdentifier, bool wantedRemote,
                                          uint32_t timeoutMs, uint32_t* identifier, bool* remote,
                                          uint8_t* dataLengthCode, SFrameData& data) = 0;

    /// Offers the default settings to a freshly built handle (its answer does not matter).
    void OfferDefaultsToHandle();
    /// Empties the caller's error info, so that a success leaves it empty.
    static void ClearError(CErrorInfo* errorInfo)
    {
        if (errorInfo != nullptr) {
            errorInfo->Reset();
        }
    }
    /// The command's timeout, or the gateway's current one for a command that has none.
    uint32_t ReceiveTimeout(const CCommandRoot& command) const
    {
        return command.GetTimeout() == k_Timeout_Default ? GetCurrentTimeout() : command.GetTimeout();
    }
    const SCanGatewayTraits& GetTraits() const { return m_traits; }
    /// True when the port-name list holds the name without regard to letter case.
    bool ListsPortNameIgnoringCase(const std::string& wanted) const;

    /// ProcessCommand on the channel hooks of `gateway`, this gateway as the class that calls it
    /// knows it: a class whose frame hooks are final calls it on itself, and its frame commands
    /// then reach its handle without a virtual call. Always inline: every frame command of every
    /// exchange passes here.
    template <class Gateway>
    [[gnu::always_inline]] static bool ProcessFrameCommand(Gateway& gateway, CCommandRoot* command,
                                                           const CLayerManagerBase* lowerManager)
    {
        if (!IsGlobalLogClosed() || command == nullptr) [[unlikely]] {
            return ProcessCommandTracedOf(gateway, command, lowerManager);
        }
        // No entries to write: the frame command is the call's last step, a jump from a frame that
        // keeps nothing around it.
        return gateway.AcceptsLayers(command, lowerManager) && RunCommandOf(gateway, *command);
    }
    /// ResetPort on the channel hooks of `gateway`, as ProcessFrameCommand: every exchange of a
    /// protocol stack resets the port first.
    template <class Gateway>
    [[gnu::always_inline]] static bool ResetPortOf(Gateway& gateway, CErrorInfo* errorInfo)
    {
        ClearError(errorInfo);
        if (!gateway.ChannelResetPort()) [[unlikely]] {
            gateway.ReportError(errorInfo, k_Error_ResettingPort);
            return false;
        }
        if (gateway.m_traits.purgesOnReset && !gateway.ChannelPurgeReceiveQueue()) [[unlikely]] {
            gateway.ReportError(errorInfo, k_Error_LibraryNotLoaded);
            return false;
        }
        return true;
    }

private:
    /// Successful without error, or failed with the gateway's error of that code.
    void SetFrameStatus(CCommandRoot& command, bool done, uint32_t failureCode) const;
    void SetFailedStatus(CCommandRoot& command, uint32_t failureCode) const;
    /// Status and return values of a receive, written also after a failure.
    void CompleteReceive(CCommandRoot& command, bool received, uint32_t identifier, bool remote, uint8_t dataLengthCode,
                         const SFrameData& data);

    // The frame commands on the channel hooks of `gateway` (see ProcessFrameCommand): this
    // gateway's virtual ones for a gateway of this class, a subclass's final ones for itself.
    /// With the command's log entries (or without command), out of line: the call without them
    /// then needs no frame.
    template <class Gateway>
    [[gnu::noinline]] static bool ProcessCommandTracedOf(Gateway& gateway, CCommandRoot* command,
                                                         const CLayerManagerBase* lowerManager)
    {
        return gateway.ProcessTracedCommand(
            command, lowerManager, gateway.m_traits.traceName,
            [&gateway](CCommandRoot& traced) { return RunCommandOf(gateway, traced); },
            gateway.m_traits.tracesBeforeLayerCheck);
    }
    /// Always inline into ProcessFrameCommand, which then jumps to the command's own function.
    template <class Gateway>
    [[gnu::always_inline]] static bool RunCommandOf(Gateway& gateway, CCommandRoot& command);
    template <class Gateway>
    static bool RunTransmitOf(Gateway& gateway, CCommandRoot& command, bool extended);
    template <class Gateway>
    static bool RunReceiveOf(Gateway& gateway, CCommandRoot& command, bool extended);
    template <class Gateway>
    static bool RunFilteredReceiveOf(Gateway& gateway, CCommandRoot& command, bool extended);

    // Positions of the arguments and return values of the frame commands.
    static constexpr int32_t k_Identifier = 0;
    static constexpr int32_t k_Remote = 1;
    static constexpr int32_t k_DataLengthCode = 2;
    static constexpr int32_t k_Data = 3;
    /// The remote flag of a frame command: the first byte of its Bool, read with the whole Bool, as
    /// a value of its own width is copied in one word.
    [[gnu::always_inline]] static bool RemoteArgument(const CCommandRoot& command)
    {
        uint8_t remote[4] = {};
        (void)command.GetParameterData(k_Remote, remote, sizeof remote);
        return remote[0] != 0;
    }
    /// Sets the first byte of a receive's remote flag, the rest of its Bool as it was, by the same
    /// one-word copies; a flag that reads so already (receive after receive of data frames) is left.
    [[gnu::always_inline]] static void SetRemoteReturn(CCommandRoot& command, bool remote)
    {
        uint8_t bytes[4] = {};
        (void)command.GetReturnParameterData(k_Remote, bytes, sizeof bytes);
        const uint8_t first = remote ? 1 : 0;
        if (bytes[0] != first) {
            bytes[0] = first;
            (void)command.SetReturnParameterData(k_Remote, bytes, sizeof bytes);
        }
    }

    SCanGatewayTraits m_traits;
};

// ---- frame commands ----

template <class Gateway>
inline bool CGatewayCanToDrv::RunCommandOf(Gateway& gateway, CCommandRoot& command)
{
    // The two of every exchange first, each then one compare before its jump.
    const uint32_t id = command.GetCommandId();
    if (id == k_Interface_CanReceiveFrameFiltered) [[likely]] {
        return RunFilteredReceiveOf(gateway, command, false);
    }
    if (id == k_Interface_CanTransmitFrame) [[likely]] {
        return RunTransmitOf(gateway, command, false);
    }
    const bool extended = gateway.m_traits.carriesExtendedFrames;
    switch (id) {
    case k_Interface_CanReceiveFrame:
        return RunReceiveOf(gateway, command, false);
    case k_Interface_CanTransmitFrameEx:
        return extended && RunTransmitOf(gateway, command, true);
    case k_Interface_CanReceiveFrameEx:
        return extended && RunReceiveOf(gateway, command, true);
    case k_Interface_CanReceiveFrameFilteredEx:
        return extended && RunFilteredReceiveOf(gateway, command, true);
    default:
        return false;
    }
}

template <class Gateway>
inline bool CGatewayCanToDrv::RunTransmitOf(Gateway& gateway, CCommandRoot& command, bool extended)
{
    CGatewayLockHold hold(gateway, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const std::span<const uint8_t> data = command.GetParameterBytes(k_Data);
    uint32_t identifier = 0;
    uint8_t dataLengthCode = 0;
    // A value shorter than its variable is zero-filled, which is all that is wanted of it.
    (void)command.GetParameterData(k_Identifier, &identifier, sizeof identifier);
    (void)command.GetParameterData(k_DataLengthCode, &dataLengthCode, sizeof dataLengthCode);
    const bool sent = gateway.ChannelWriteFrame(extended, identifier, RemoteArgument(command), dataLengthCode,
                                                data.empty() ? nullptr : data.data(),
                                                static_cast<uint32_t>(data.size()));
    gateway.SetFrameStatus(command, sent, k_Error_CanTransmitFrame);
    return sent;
}

template <class Gateway>
inline bool CGatewayCanToDrv::RunReceiveOf(Gateway& gateway, CCommandRoot& command, bool extended)
{
    CGatewayLockHold hold(gateway, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    uint32_t identifier = 0;
    bool remote = false;
    uint8_t dataLengthCode = 0;
    SFrameData data;
    const bool received = gateway.ChannelReadFrame(extended, gateway.ReceiveTimeout(command), &identifier, &remote,
                                                   &dataLengthCode, data);
    gateway.CompleteReceive(command, received, identifier, remote, dataLengthCode, data);
    return received;
}

template <class Gateway>
inline bool CGatewayCanToDrv::RunFilteredReceiveOf(Gateway& gateway, CCommandRoot& command, bool extended)
{
    CGatewayLockHold hold(gateway, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    uint32_t wantedIdentifier = 0;
    (void)command.GetParameterData(k_Identifier, &wantedIdentifier, sizeof wantedIdentifier);
    const bool wantedRemote = RemoteArgument(command);
    uint32_t identifier = 0;
    bool remote = false;
    uint8_t dataLengthCode = 0;
    SFrameData data;
    const bool received =
        gateway.ChannelReadFilteredFrame(extended, wantedIdentifier, wantedRemote, gateway.ReceiveTimeout(command),
                                         &identifier, &remote, &dataLengthCode, data);
    // The handle matched the frame to the filter: the values asked for are the frame's.
    gateway.CompleteReceive(command, received, wantedIdentifier, wantedRemote, dataLengthCode, data);
    return received;
}

// Always inline into the frame commands: a success stores the empty error info made once.
[[gnu::always_inline]] inline void CGatewayCanToDrv::SetFrameStatus(CCommandRoot& command, bool done,
                                                                    uint32_t failureCode) const
{
    if (done) {
        command.SetStatus(true, &k_NoErrorInfo);
    } else {
        SetFailedStatus(command, failureCode);
    }
}

// Always inline into the two receives: the filtered one runs on every exchange.
[[gnu::always_inline]] inline void CGatewayCanToDrv::CompleteReceive(CCommandRoot& command, bool received,
                                                                     uint32_t identifier, bool remote,
                                                                     uint8_t dataLengthCode, const SFrameData& data)
{
    SetFrameStatus(command, received, k_Error_CanReceiveFrame);
    (void)command.SetReturnParameterData(k_Identifier, &identifier, sizeof identifier);
    SetRemoteReturn(command, remote);
    (void)command.SetReturnParameterData(k_DataLengthCode, &dataLengthCode, sizeof dataLengthCode);
    (void)command.SetReturnParameterData(k_Data, data.count == 0 ? nullptr : data.bytes.data(), data.count);
}

}  // namespace arvo
