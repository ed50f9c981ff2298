// src/drivers/QorKvaserHndl.h
#pragma once

// The Kvaser CANlib driver handle: lists the Kvaser devices with the "CAN%i" names of their
// channels, opens a channel by device and channel name, and moves CAN frames through it
// (identifiers passed through unchanged, always as standard frames). The Kvaser gateway embeds it.

#include "drivers/CanHandleContract.h"
#include "drivers/KvaserCanlibLibrary.h"
#include "drivers/QorErrorHndl.h"
#include "drivers/deviceinfo/DeviceInfoClassChain.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace arvo {

class CKvaserDeviceInfo;

class CQorKvaserHndlDef : public CQorErrorHndl {
public:
    virtual bool GetDeviceInfos(DeviceInfoList<CKvaserDeviceInfo>& records) = 0;
    virtual bool OpenInterface(const CKvaserDeviceInfo& record) = 0;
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

class CQorKvaserHndlBase : public CQorKvaserHndlDef {
public:
    /// Unloads the library; the channel stays as it is.
    ~CQorKvaserHndlBase() override;

    /// Loads "canlib32.dll" (on Linux libcanlib.so.1 first) with its 18 entry points and
    /// initialises it (an initialisation that reports nothing); nothing stays loaded when an
    /// entry point is missing. True when loaded.
    bool LoadDriverLibrary();

    /// One record per card (channels grouped by serial number); true when a channel was listed.
    bool GetDeviceInfos(DeviceInfoList<CKvaserDeviceInfo>& records) override;
    /// Selects the record's device by its numbered device name; no library call.
    bool OpenInterface(const CKvaserDeviceInfo& record) override;
    /// Forgets the selection and the channel (which it does not close).
    bool CloseInterface() override;
    /// Opens the channel of that "CAN%i" name on the selected card and goes on bus.
    bool OpenPort(std::string portName) override;
    bool ClosePort() override;
    bool GetPortSettings(uint32_t* bitRate, uint32_t* timeoutMs) override;
    /// Applies a bit rate of the table to the channel; both values are stored only then.
    bool SetPortSettings(uint32_t bitRate, uint32_t timeoutMs) override;
    bool RecoverBus() override;
    /// Inline: the CAN port gateway resets its channel before every exchange.
    bool ResetPort() override
    {
        if (!CheckChannelOperation()) {
            return false;
        }
        if (Entry<canlib::ResetBusFn>(canlib::ResetBus)(m_channel) != canlib::k_Ok) {
            SetLastError(k_HandleError_BusResetFailed);
            return false;
        }
        return true;
    }
    bool ReadFilteredFrame(uint32_t wantedIdentifier, bool wantedRemote, uint32_t timeoutMs, uint32_t* identifier,
                           bool* remote, uint8_t* dataLengthCode, std::vector<uint8_t>* data,
                           uint32_t* dataLength) override;
    bool ReadFrame(uint32_t timeoutMs, uint32_t* identifier, bool* remote, uint8_t* dataLengthCode,
                   std::vector<uint8_t>* data, uint32_t* dataLength) override;
    bool WriteFrame(uint32_t identifier, bool remote, uint8_t dataLengthCode, const uint8_t* data,
                    uint32_t dataLength) override;
    /// ReadFilteredFrame and ReadFrame with the data bytes into a frame's block of 8, how many of
    /// them came in `dataLength`, instead of a vector: the CAN port gateway's reads, which so
    /// hand each frame on without a vector's copy. Every output is there, so each read reads; the
    /// outputs are left as they are when nothing came.
    bool ReadFilteredFrameInto(uint32_t wantedIdentifier, bool wantedRemote, uint32_t timeoutMs, uint32_t& identifier,
                               bool& remote, uint8_t& dataLengthCode, std::span<uint8_t, k_CanMaxDataBytes> data,
                               uint32_t& dataLength);
    bool ReadFrameInto(uint32_t timeoutMs, uint32_t& identifier, bool& remote, uint8_t& dataLengthCode,
                       std::span<uint8_t, k_CanMaxDataBytes> data, uint32_t& dataLength);

    bool IsLoaded() const { return m_library.IsLoaded(); }
    /// Takes over the other's selected device and open channel, so that a copy works on the
    /// same channel without opening it again.
    void ShareOpenStateOf(const CQorKvaserHndlBase& other);

private:
    template <class Fn>
    Fn Entry(canlib::EEntry entry) const
    {
        return m_library.Get<Fn>(entry);
    }
    bool ReadChannelData(int index, int item, void* buffer, size_t size) const;
    /// False, with the handle's error, without library or open channel. Inline: every frame
    /// operation asks it first.
    bool CheckChannelOperation()
    {
        if (!IsLoaded()) [[unlikely]] {
            SetLastError(k_HandleError_LibraryNotLoaded);
            return false;
        }
        if (m_channel < 0) [[unlikely]] {
            SetLastError(k_HandleError_PortNotOpen);
            return false;
        }
        return true;
    }
    /// The reads of both kinds of outputs: SCanReadOutputs or the block's.
    template <class Outputs>
    bool ReadFrames(bool filtered, uint32_t wantedIdentifier, bool wantedRemote, uint32_t timeoutMs,
                    const Outputs& outputs);

    uint32_t m_bitRate = 0;
    uint32_t m_timeoutMs = 0;
    std::string m_selectedName;
    canlib::Handle m_channel = -1;
    CCanVendorLibrary<canlib::k_EntryCount> m_library;
};

class CQorKvaserHndl : public CQorKvaserHndlBase {
public:
    ~CQorKvaserHndl() override;
};

}  // namespace arvo
