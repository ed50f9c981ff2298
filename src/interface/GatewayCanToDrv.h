// src/interface/GatewayCanToDrv.h
#pragma once

// Base of the CAN driver gateways (IXXAT, Vector, Kvaser): the bit rates and default settings
// they share, the port operations of their common form, the CAN port-name test, and the three
// frame commands of a CAN port (transmit, receive, filtered receive), each carried by one call
// of the driver handle. The concrete gateways reach their handle through the channel hooks and
// add what differs: device-info handler, interface open and the enumeration of their boards.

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
        bool carriesExtendedFrames;   // also the "Ex" commands (0x10004 to 0x10006), 29-bit identifiers
    };

    ~CGatewayCanToDrv() override;

    /// "Transmit CAN-Frame" (0x10001), "Receive CAN-Frame" (0x10002) and its filtered form
    /// (0x10003), and their "Ex" forms where the traits carry them; false, command untouched,
    /// for any other id or a command of other layers.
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
    static void ClearError(CErrorInfo* errorInfo);
    /// The command's timeout, or the gateway's current one for a command that has none.
    uint32_t ReceiveTimeout(const CCommandRoot& command) const;
    const SCanGatewayTraits& GetTraits() const { return m_traits; }
    /// True when the port-name list holds the name without regard to letter case.
    bool ListsPortNameIgnoringCase(const std::string& wanted) const;

private:
    /// ProcessCommand with its log entries (or without command), out of line: the call without
    /// them then needs no frame.
    [[gnu::noinline]] bool ProcessCommandTraced(CCommandRoot* command, const CLayerManagerBase* lowerManager);
    bool RunCommand(CCommandRoot& command);
    bool RunTransmit(CCommandRoot& command, bool extended);
    bool RunReceive(CCommandRoot& command, bool extended);
    bool RunFilteredReceive(CCommandRoot& command, bool extended);
    /// Successful without error, or failed with the gateway's error of that code.
    void SetFrameStatus(CCommandRoot& command, bool done, uint32_t failureCode) const;
    void SetFailedStatus(CCommandRoot& command, uint32_t failureCode) const;
    /// Status and return values of a receive, written also after a failure.
    void CompleteReceive(CCommandRoot& command, bool received, uint32_t identifier, bool remote, uint8_t dataLengthCode,
                         const SFrameData& data);

    SCanGatewayTraits m_traits;
};

}  // namespace arvo
