// src/drivers/QorVectorHndl.h
#pragma once

// The Vector XL driver handle: lists the CAN channels of the XL driver configuration, opens the
// channel that OpenInterface selected by name, and moves CAN frames with 11-bit identifiers
// through its port. The Vector gateway embeds it.

#include "drivers/CanHandleContract.h"
#include "drivers/QorErrorHndl.h"
#include "drivers/VectorXlLibrary.h"
#include "drivers/deviceinfo/DeviceInfoClassChain.h"

#include <cstdint>
#include <string>
#include <vector>

namespace arvo {

class CVectorDeviceInfo;

class CQorVectorHndlDef : public CQorErrorHndl {
public:
    virtual bool GetDeviceInfos(DeviceInfoList<CVectorDeviceInfo>& records) = 0;
    virtual bool OpenInterface(const CVectorDeviceInfo& record) = 0;
    virtual bool CloseInterface() = 0;
    virtual bool OpenPort(std::string portName) = 0;
    virtual bool ClosePort() = 0;
    virtual bool GetPortSettings(uint32_t* bitRate, uint32_t* timeoutMs) = 0;
    virtual bool SetPortSettings(uint32_t bitRate, uint32_t timeoutMs) = 0;
    virtual bool RecoverBus() = 0;
    virtual bool ResetPort() = 0;
    virtual bool ReadFilteredFrame(uint32_t wantedIdentifier, bool wantedRemote, uint32_t timeoutMs,
                                   uint32_t* identifier, bool* remote, uint8_t* dataLengthCode,
                                   std::vector<uint8_t>* data, uint32_t* dataLength) = 0;
    virtual bool ReadFrame(uint32_t timeoutMs, uint32_t* identifier, bool* remote, uint8_t* dataLengthCode,
                           std::vector<uint8_t>* data, uint32_t* dataLength) = 0;
    virtual bool WriteFrame(uint32_t identifier, bool remote, uint8_t dataLengthCode, const uint8_t* data,
                            uint32_t dataLength) = 0;
};

class CQorVectorHndlBase : public CQorVectorHndlDef {
public:
    /// The bit rates SetPortSettings accepts.
    static constexpr uint32_t k_BitRates[] = {20000, 50000, 125000, 250000, 500000, 800000, 1000000};

    /// Unloads the library; the port stays as it is.
    ~CQorVectorHndlBase() override;

    /// Loads "vxlapi64.dll" with its 35 entry points; false (nothing loaded) when one is missing.
    bool LoadDriverLibrary();

    /// One record per CAN channel with a transceiver; true when the configuration was read.
    bool GetDeviceInfos(DeviceInfoList<CVectorDeviceInfo>& records) override;
    /// Selects the record's channel by its name; no library call.
    bool OpenInterface(const CVectorDeviceInfo& record) override;
    bool CloseInterface() override;
    /// Opens and activates the selected channel (the port name is not used) and takes over its
    /// current bit rate.
    bool OpenPort(std::string portName) override;
    /// Deactivates the channel, closes the port and releases the driver; every step runs, and
    /// the result is true only when all of them succeeded.
    bool ClosePort() override;
    bool GetPortSettings(uint32_t* bitRate, uint32_t* timeoutMs) override;
    /// Stores both values, then applies a bit rate of the table to the open channel.
    bool SetPortSettings(uint32_t bitRate, uint32_t timeoutMs) override;
    /// Asks for the chip state and restarts the channel after bus off or error passive.
    bool RecoverBus() override;
    bool ResetPort() override;
    bool ReadFilteredFrame(uint32_t wantedIdentifier, bool wantedRemote, uint32_t timeoutMs, uint32_t* identifier,
                           bool* remote, uint8_t* dataLengthCode, std::vector<uint8_t>* data,
                           uint32_t* dataLength) override;
    bool ReadFrame(uint32_t timeoutMs, uint32_t* identifier, bool* remote, uint8_t* dataLengthCode,
                   std::vector<uint8_t>* data, uint32_t* dataLength) override;
    bool WriteFrame(uint32_t identifier, bool remote, uint8_t dataLengthCode, const uint8_t* data,
                    uint32_t dataLength) override;

    bool IsLoaded() const { return m_library.IsLoaded(); }
    /// Takes over the other's selected channel and open port (with the access mask the channel
    /// operations pass on), so that a copy works on the same channel without opening it again.
    void ShareOpenStateOf(const CQorVectorHndlBase& other);

private:
    enum class EChipState { Healthy, Recovered, Failed };

    template <class Fn>
    Fn Entry(xl::EEntry entry) const
    {
        return m_library.Get<Fn>(entry);
    }
    bool ReadDriverConfig(xl::SDriverConfig& config) const;
    EChipState CheckChipState();
    bool ReadFrames(bool filtered, uint32_t wantedIdentifier, bool wantedRemote, uint32_t timeoutMs,
                    const SCanReadOutputs& outputs);

    bool m_recoverChipState = true;  // off for hardware types whose chip state is not asked
    std::string m_selectedName;
    CCanVendorLibrary<xl::k_EntryCount> m_library;
    uint32_t m_bitRate = 0;
    uint32_t m_timeoutMs = 0;
    xl::AccessMask m_accessMask = 0;
    xl::AccessMask m_permissionMask = 0;
    xl::PortHandle m_port = -1;
};

class CQorVectorHndl : public CQorVectorHndlBase {
public:
    ~CQorVectorHndl() override;
};

}  // namespace arvo
