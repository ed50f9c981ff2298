// src/drivers/QorVciHndl.h
#pragma once

// The IXXAT VCI 4 and VCI 3 driver handles over "vcinpl.dll": list the devices of their own
// driver version with the "CAN%i" names of their bus controllers, open a device, open a bus as
// a message channel with its controller at the stored bit rate, and move standard CAN frames
// through it. The VCI 4 and VCI 3 gateways embed them. Also the bus timing table that every
// IXXAT handle shares.

#include "drivers/CanHandleContract.h"
#include "drivers/QorErrorHndl.h"
#include "drivers/VciLibrary.h"
#include "drivers/deviceinfo/DeviceInfoClassChain.h"

#include <cstdint>
#include <string>
#include <vector>

namespace arvo {

class CIxxatDeviceInfo;
class CVci3DeviceInfo;
class CVci4DeviceInfo;

/// The bus timing register pair (BTR0, BTR1) of a bit rate; false for a rate not in the table.
/// Without the slow rates only 20000 bit/s and up, and not 100000, are known.
bool IxxatBusTiming(uint32_t bitRate, bool withSlowRates, uint8_t& btr0, uint8_t& btr1);

/// The bus or CAN number of a port name: "CAN" and a decimal number, or the number alone;
/// false for anything else.
bool IxxatBusNumberOf(const std::string& portName, uint32_t& number);

// The VCI 4 and VCI 3 handles share every operation; they differ in the driver version of the
// devices they list and in the acceptance filter VCI 3 sets on the controller.
template <class Record>
class CQorVciNplHndl : public CQorErrorHndl {
public:
    /// Unloads the library; device, channel and controller stay as they are.
    ~CQorVciNplHndl() override;

    /// Loads "vcinpl.dll" with its 33 entry points; false (nothing loaded) when one is missing.
    bool LoadDriverLibrary();
    bool IsLoaded() const { return m_library.IsLoaded(); }

    /// The devices of the handle's driver version, then the names of their channels; true only
    /// when the list was walked to its end and a channel name was found.
    bool GetDeviceInfos(DeviceInfoList<CIxxatDeviceInfo>& records);
    /// Opens the device the record stands for (its description and its position among the
    /// devices of this driver version).
    bool OpenInterface(const Record& record);
    bool CloseInterface();
    /// Opens the bus of that "CAN%i" name as a channel, with its controller at the stored bit rate.
    bool OpenPort(std::string portName);
    bool ClosePort();
    /// Restarts the controller after an overrun, an error limit or bus off, then drops waiting messages.
    bool ResetPort();
    bool RecoverBus();
    bool GetPortSettings(uint32_t* bitRate, uint32_t* timeoutMs);
    /// Stores both values, then sets the bit rate on the open controller.
    bool SetPortSettings(uint32_t bitRate, uint32_t timeoutMs);
    /// Sends one frame of at most 8 data bytes; a frame without data (remote request) too.
    bool WriteFrame(uint32_t identifier, bool remote, uint8_t dataLengthCode, const uint8_t* data, uint32_t dataLength);
    bool ReadFrame(uint32_t timeoutMs, uint32_t* identifier, bool* remote, uint8_t* dataLengthCode,
                   std::vector<uint8_t>* data, uint32_t* dataLength);
    bool ReadFilteredFrame(uint32_t wantedIdentifier, bool wantedRemote, uint32_t timeoutMs, uint32_t* identifier,
                           bool* remote, uint8_t* dataLengthCode, std::vector<uint8_t>* data, uint32_t* dataLength);
    /// Drops up to 20 waiting messages.
    bool PurgeReceiveQueue();

    /// Takes over the other's open device, channel and controller.
    void ShareOpenStateOf(const CQorVciNplHndl& other);

private:
    template <class Fn>
    Fn Entry(vci::EEntry entry) const
    {
        return m_library.Get<Fn>(entry);
    }
    static bool IsOwnVersion(const uint8_t* deviceInfo);
    bool ListDevices(DeviceInfoList<CIxxatDeviceInfo>& records);
    bool AddChannelNames(Record& record);
    void ClosePortObjects();
    bool StartController(uint32_t bitRate);
    bool RestartAfterLineErrors(bool& restarted);
    bool ReadMessages(bool filtered, uint32_t wantedIdentifier, bool wantedRemote, uint32_t timeoutMs,
                      const SCanReadOutputs& outputs);

    CCanVendorLibrary<vci::k_EntryCount> m_library;
    uint32_t m_bitRate = 0;
    uint32_t m_timeoutMs = 0;  // also the send time-out
    vci::Handle m_channel = 0;
    vci::Handle m_device = 0;
    vci::Handle m_control = 0;
};

class CQorVci4Hndl : public CQorVciNplHndl<CVci4DeviceInfo> {
public:
    ~CQorVci4Hndl() override;
};

class CQorVci3Hndl : public CQorVciNplHndl<CVci3DeviceInfo> {
public:
    ~CQorVci3Hndl() override;
};

extern template class CQorVciNplHndl<CVci4DeviceInfo>;
extern template class CQorVciNplHndl<CVci3DeviceInfo>;

}  // namespace arvo
