// src/drivers/QorNiCanHndl.h
#pragma once

// The NI-CAN driver handle: lists the NI-CAN cards with the "CAN%i" names of their ports, opens
// a port as a network object at the stored bit rate, and moves CAN frames (11- or 29-bit
// identifiers) through it. The NI-CAN gateway embeds it.

#include "drivers/CanHandleContract.h"
#include "drivers/NiCanLibrary.h"
#include "drivers/QorErrorHndl.h"
#include "drivers/deviceinfo/DeviceInfoClassChain.h"

#include <cstdint>
#include <string>
#include <vector>

namespace arvo {

class CNiDeviceInfo;

class CQorNiCanHndlDef : public CQorErrorHndl {
public:
    virtual bool GetDeviceInfos(DeviceInfoList<CNiDeviceInfo>& records) = 0;
    virtual bool OpenInterface(const CNiDeviceInfo& record) = 0;
    virtual bool CloseInterface() = 0;
    virtual bool OpenPort(std::string portName) = 0;
    virtual bool ClosePort() = 0;
    virtual bool ResetPort() = 0;
    virtual bool GetPortSettings(uint32_t* bitRate, uint32_t* timeoutMs) = 0;
    virtual bool SetPortSettings(uint32_t bitRate, uint32_t timeoutMs) = 0;
    virtual bool WriteFrame(bool extended, uint32_t identifier, bool remote, uint8_t dataLengthCode,
                            const uint8_t* data, uint32_t dataLength) = 0;
    virtual bool ReadFrame(bool extended, uint32_t timeoutMs, uint32_t* identifier, bool* remote,
                           uint8_t* dataLengthCode, std::vector<uint8_t>* data, uint32_t* dataLength) = 0;
    virtual bool ReadFilteredFrame(bool extended, uint32_t wantedIdentifier, bool wantedRemote, uint32_t timeoutMs,
                                   uint32_t* identifier, bool* remote, uint8_t* dataLengthCode,
                                   std::vector<uint8_t>* data, uint32_t* dataLength) = 0;
};

class CQorNiCanHndlBase : public CQorNiCanHndlDef {
public:
    /// Unloads the library; the network object stays as it is.
    ~CQorNiCanHndlBase() override;

    /// Loads "NiCan.dll" with its 13 entry points; false (nothing loaded) when one is missing.
    bool LoadDriverLibrary();

    /// One record per listed card; true when the last card was listed.
    bool GetDeviceInfos(DeviceInfoList<CNiDeviceInfo>& records) override;
    bool OpenInterface(const CNiDeviceInfo& record) override;
    bool CloseInterface() override;
    /// Configures the port at the stored bit rate and opens it.
    bool OpenPort(std::string portName) override;
    bool ClosePort() override;
    /// Restarts the port after bus errors and empties its receive queue (for at most 100 ms).
    bool ResetPort() override;
    bool GetPortSettings(uint32_t* bitRate, uint32_t* timeoutMs) override;
    /// Stores both values, then applies the bit rate to the open port.
    bool SetPortSettings(uint32_t bitRate, uint32_t timeoutMs) override;
    bool WriteFrame(bool extended, uint32_t identifier, bool remote, uint8_t dataLengthCode, const uint8_t* data,
                    uint32_t dataLength) override;
    bool ReadFrame(bool extended, uint32_t timeoutMs, uint32_t* identifier, bool* remote, uint8_t* dataLengthCode,
                   std::vector<uint8_t>* data, uint32_t* dataLength) override;
    bool ReadFilteredFrame(bool extended, uint32_t wantedIdentifier, bool wantedRemote, uint32_t timeoutMs,
                           uint32_t* identifier, bool* remote, uint8_t* dataLengthCode, std::vector<uint8_t>* data,
                           uint32_t* dataLength) override;

    bool IsLoaded() const { return m_library.IsLoaded(); }
    /// Takes over the other's open network object, so that a copy works on it without opening
    /// it again; the object is closed by the last copy that closes the port.
    void ShareOpenStateOf(const CQorNiCanHndlBase& other);

private:
    template <class Fn>
    Fn Entry(nican::EEntry entry) const
    {
        return m_library.Get<Fn>(entry);
    }
    bool ReadHardwareInfo(uint32_t card, uint32_t port, uint32_t attribute, uint32_t& value) const;
    bool HasSwitchableTransceiver(uint32_t card) const;
    bool ReadFrames(bool filtered, bool extended, uint32_t wantedIdentifier, bool wantedRemote, uint32_t timeoutMs,
                    const SCanReadOutputs& outputs);

    CCanVendorLibrary<nican::k_EntryCount> m_library;
    nican::ObjectHandle m_object = 0;
    CSharedChannelToken m_objectShare;  // held by every copy that works on the object
    uint32_t m_bitRate = 0;
    uint32_t m_timeoutMs = 0;
};

class CQorNiCanHndl : public CQorNiCanHndlBase {
public:
    ~CQorNiCanHndl() override;
};

}  // namespace arvo
