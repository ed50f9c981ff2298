// src/drivers/QorKvaserHndl.h
#pragma once

// The Kvaser CANlib driver handle: lists the Kvaser devices with the "CAN%i" names of their
// channels, opens a channel by device and channel name, and moves CAN frames through it
// (identifiers passed through unchanged, always as standard frames). The Kvaser gateway embeds it.

#include "drivers/CanHandleContract.h"
#include "drivers/KvaserCanlibLibrary.h"
#include "drivers/QorErrorHndl.h"
#include "drivers/deviceinfo/DeviceInfoClassChain.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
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
    /// Inline, as the reads into a block below: the CAN port gateway's transmit then calls the
    /// library from its own frame.
    bool WriteFrame(uint32_t identifier, bool remote, uint8_t dataLengthCode, const uint8_t* data,
                    uint32_t dataLength) override
    {
        SetLastError(k_HandleError_None);
        if (!CheckChannelOperation()) {
            return false;
        }
        if (data == nullptr) {
            return true;
        }
        // The library reads as many bytes as the code says (up to 8): it gets a full frame's
        // buffer, so that a code larger than the caller's data never reads past them.
        uint8_t payload[k_CanMaxDataBytes] = {};
        if (!remote) {
            std::memcpy(payload, data, CanBytesToSend(dataLengthCode, dataLength));
        }
        const unsigned int flags =
            remote ? (canlib::k_MessageRemote | canlib::k_MessageStandard) : canlib::k_MessageStandard;
        return Entry<canlib::WriteWaitFn>(canlib::WriteWait)(m_channel, static_cast<long>(identifier), payload,
                                                             dataLengthCode, flags, m_timeoutMs) == canlib::k_Ok;
    }
    /// ReadFilteredFrame and ReadFrame with the data bytes into a frame's block of 8, how many of
    /// them came in `dataLength`, instead of a vector: the CAN port gateway's reads, which so
    /// hand each frame on without a vector's copy. Every output is there, so each read reads; the
    /// outputs are left as they are when nothing came. Always inline: the gateway's receive
    /// then calls the library from its own frame, without handing the outputs on twice more.
    [[gnu::always_inline]] bool ReadFilteredFrameInto(uint32_t wantedIdentifier, bool wantedRemote,
                                                      uint32_t timeoutMs, uint32_t& identifier, bool& remote,
                                                      uint8_t& dataLengthCode,
                                                      std::span<uint8_t, k_CanMaxDataBytes> data, uint32_t& dataLength)
    {
        return ReadFrames(true, wantedIdentifier, wantedRemote, timeoutMs,
                          SBlockReadOutputs{identifier, remote, dataLengthCode, data, dataLength});
    }
    [[gnu::always_inline]] bool ReadFrameInto(uint32_t timeoutMs, uint32_t& identifier, bool& remote,
                                              uint8_t& dataLengthCode, std::span<uint8_t, k_CanMaxDataBytes> data,
                                              uint32_t& dataLength)
    {
        return ReadFrames(false, 0, false, timeoutMs,
                          SBlockReadOutputs{identifier, remote, dataLengthCode, data, dataLength});
    }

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
    // The outputs of a read into a frame's block of 8 bytes, handed over as SCanReadOutputs hands
    // them to a vector: the data are at most the 8 a frame carries, the code is reported as received.
    struct SBlockReadOutputs {
        uint32_t& identifier;
        bool& remote;
        uint8_t& dataLengthCode;
        std::span<uint8_t, k_CanMaxDataBytes> data;
        uint32_t& dataLength;

        static constexpr bool IsComplete() { return true; }
        /// `payload` is the read's whole block of 8: copied whole, in one move; `dataLength` says
        /// how many of its bytes came.
        void Take(uint32_t frameIdentifier, bool frameRemote, uint8_t frameCode, const uint8_t* payload,
                  uint32_t payloadLength) const
        {
            identifier = frameIdentifier;
            remote = frameRemote;
            dataLengthCode = frameCode;
            std::memcpy(data.data(), payload, k_CanMaxDataBytes);
            dataLength = payloadLength < k_CanMaxDataBytes ? payloadLength : k_CanMaxDataBytes;
        }
    };
    static constexpr uint32_t k_ReadSliceMs = 100;

    /// The reads of both kinds of outputs: SCanReadOutputs or the block's. Always inline into its
    /// entry points: a receive then runs one call less, without handing its nine arguments on
    /// once more.
    template <class Outputs>
    [[gnu::always_inline]] bool ReadFrames(bool filtered, uint32_t wantedIdentifier, bool wantedRemote,
                                           uint32_t timeoutMs, const Outputs& outputs)
    {
        SetLastError(k_HandleError_None);
        if (!CheckChannelOperation()) {
            return false;
        }
        if (!outputs.IsComplete()) {
            return true;
        }
        const auto readWait = Entry<canlib::ReadWaitFn>(canlib::ReadWait);
        CCanReadDeadline deadline(timeoutMs);
        // Slices of at most 100 ms, and never beyond the read's own time-out; the first one starts
        // with the whole time-out left, so only a read that waits again asks the clock.
        uint32_t slice = std::min(k_ReadSliceMs, timeoutMs);
        for (;;) {
            // Each output as wide as the library writes it.
            long frameIdentifier = 0;
            uint8_t payload[k_CanMaxDataBytes] = {};
            unsigned int length = 0;
            unsigned int flags = 0;
            unsigned long time = 0;
            if (readWait(m_channel, &frameIdentifier, payload, &length, &flags, &time, slice) == canlib::k_Ok) {
                const bool frameRemote = (flags & canlib::k_MessageRemote) != 0;
                // A CAN identifier has at most 29 bits: the library's `long` always fits.
                const auto id = static_cast<uint32_t>(frameIdentifier);
                if (!filtered || (frameRemote == wantedRemote && id == wantedIdentifier)) {
                    // The data length code as received, capped at the 4 bits a code has.
                    outputs.Take(id, frameRemote, static_cast<uint8_t>(length < 15 ? length : 15), payload, length);
                    return true;
                }
            }
            // Nothing left of the time-out once no whole or part millisecond is.
            slice = std::min(k_ReadSliceMs, deadline.RemainingMs());
            if (slice == 0) {
                return false;
            }
        }
    }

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
