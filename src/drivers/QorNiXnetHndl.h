// src/drivers/QorNiXnetHndl.h
#pragma once

// The NI-XNET driver handle: lists the system's NI-XNET devices with the names of all its
// interfaces, opens an interface as an input and an output frame stream, and moves CAN frames
// (11- or 29-bit identifiers) through them. The NI-XNET gateway embeds it.

#include "drivers/CanHandleContract.h"
#include "drivers/NiXnetLibrary.h"
#include "drivers/QorErrorHndl.h"
#include "drivers/deviceinfo/DeviceInfoClassChain.h"

#include <cstdint>
#include <string>
#include <vector>

namespace arvo {

class CNiDeviceInfo;

class CQorNiXnetHndlDef : public CQorErrorHndl {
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

class CQorNiXnetHndlBase : public CQorNiXnetHndlDef {
public:
    /// Unloads the library; sessions stay as they are (a copy of the handle may share them).
    ~CQorNiXnetHndlBase() override;

    /// Loads "nixnet.dll" with its 18 entry points; false (nothing loaded) when one is missing.
    bool LoadDriverLibrary();

    /// One record per device; true when a record was made and its interface names all read.
    bool GetDeviceInfos(DeviceInfoList<CNiDeviceInfo>& records) override;
    bool OpenInterface(const CNiDeviceInfo& record) override;
    bool CloseInterface() override;
    /// Creates the input and the output stream session of the interface (at most 9 characters).
    bool OpenPort(std::string portName) override;
    bool ClosePort() override;
    /// Flushes or restarts each open session by its communication state.
    bool ResetPort() override;
    bool GetPortSettings(uint32_t* bitRate, uint32_t* timeoutMs) override;
    /// Applies the bit rate to both open sessions and stores both values; false before OpenPort.
    bool SetPortSettings(uint32_t bitRate, uint32_t timeoutMs) override;
    bool WriteFrame(bool extended, uint32_t identifier, bool remote, uint8_t dataLengthCode, const uint8_t* data,
                    uint32_t dataLength) override;
    bool ReadFrame(bool extended, uint32_t timeoutMs, uint32_t* identifier, bool* remote, uint8_t* dataLengthCode,
                   std::vector<uint8_t>* data, uint32_t* dataLength) override;
    bool ReadFilteredFrame(bool extended, uint32_t wantedIdentifier, bool wantedRemote, uint32_t timeoutMs,
                           uint32_t* identifier, bool* remote, uint8_t* dataLengthCode, std::vector<uint8_t>* data,
                           uint32_t* dataLength) override;

    bool IsLoaded() const { return m_library.IsLoaded(); }
    /// Takes over the other's open sessions, so that a copy works on them without opening them
    /// again; the sessions are cleared by the last copy that closes the port.
    void ShareOpenStateOf(const CQorNiXnetHndlBase& other);

private:
    template <class Fn>
    Fn Entry(nixnet::EEntry entry) const
    {
        return m_library.Get<Fn>(entry);
    }
    bool ReadReferences(nixnet::Ref ref, uint32_t property, std::vector<nixnet::Ref>& references) const;
    bool ReadText(nixnet::Ref ref, uint32_t property, std::string& text) const;
    void CheckSessionState(nixnet::Ref session) const;
    bool ReadFrames(bool filtered, bool extended, uint32_t wantedIdentifier, bool wantedRemote, uint32_t timeoutMs,
                    const SCanReadOutputs& outputs);

    CCanVendorLibrary<nixnet::k_EntryCount> m_library;
    uint32_t m_bitRate = 0;
    uint32_t m_timeoutMs = 0;
    nixnet::Ref m_inputSession = 0;
    nixnet::Ref m_outputSession = 0;
    CSharedChannelToken m_sessionShare;  // held by every copy that works on the sessions
};

class CQorNiXnetHndl : public CQorNiXnetHndlBase {
public:
    ~CQorNiXnetHndl() override;
};

}  // namespace arvo
