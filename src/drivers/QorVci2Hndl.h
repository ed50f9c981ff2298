// src/drivers/QorVci2Hndl.h
#pragma once

// The IXXAT VCI 2 driver handle over "Vci11un6.dll": lists the boards that the machine's
// registry names under "SOFTWARE\IXXAT\HW" with the "CAN%i" names of their controllers,
// prepares a board, starts one of its CAN controllers with a transmit and a receive queue at the
// stored bit rate, and moves standard CAN frames through the queues. The VCI 2 gateway embeds it.

#include "drivers/CanHandleContract.h"
#include "drivers/QorErrorHndl.h"
#include "drivers/Vci2Library.h"
#include "drivers/deviceinfo/DeviceInfoClassChain.h"

#include <cstdint>
#include <string>
#include <vector>

namespace arvo {

class CIxxatDeviceInfo;
class CVci2DeviceInfo;

class CQorVci2Hndl : public CQorErrorHndl {
public:
    /// The registry key that lists the VCI 2 boards, one subkey per board number.
    static constexpr const char* k_BoardsKey = "SOFTWARE\\IXXAT\\HW";

    /// Unloads the library; the board stays prepared.
    ~CQorVci2Hndl() override;

    /// Loads "Vci11un6.dll" with its 16 entry points; false (nothing loaded) when one is missing.
    bool LoadDriverLibrary();
    bool IsLoaded() const { return m_library.IsLoaded(); }

    /// The enabled boards of the registry, then the names of their controllers; true when a
    /// board was listed and the library is loaded.
    bool GetDeviceInfos(DeviceInfoList<CIxxatDeviceInfo>& records);
    /// Prepares the record's board.
    bool OpenInterface(const CVci2DeviceInfo& record);
    bool CloseInterface();
    /// Starts the controller of that "CAN%i" name with its queues at the stored bit rate.
    bool OpenPort(std::string portName);
    /// Resets the controller of an open port; queues and board stay.
    bool ClosePort();
    /// Restarts the controller after an overrun or bus off, then drops the waiting objects.
    bool ResetPort();
    bool RecoverBus();
    bool GetPortSettings(uint32_t* bitRate, uint32_t* timeoutMs);
    /// Stores both values, then restarts the open controller at the bit rate.
    bool SetPortSettings(uint32_t bitRate, uint32_t timeoutMs);
    void SetBoardHandle(int16_t board) { m_board = board; }
    int16_t GetBoardHandle() const { return m_board; }
    bool ReadFilteredFrame(uint32_t wantedIdentifier, bool wantedRemote, uint32_t timeoutMs, uint32_t* identifier,
                           bool* remote, uint8_t* dataLengthCode, std::vector<uint8_t>* data, uint32_t* dataLength);
    bool ReadFrame(uint32_t timeoutMs, uint32_t* identifier, bool* remote, uint8_t* dataLengthCode,
                   std::vector<uint8_t>* data, uint32_t* dataLength);
    /// Sends one frame of at most 8 data bytes, never more than the caller gave; a remote
    /// request carries its length code and no data.
    bool WriteFrame(uint32_t identifier, bool remote, uint8_t dataLengthCode, const uint8_t* data, uint32_t dataLength);

    /// Takes over the other's prepared board and started controller with its queues.
    void ShareOpenStateOf(const CQorVci2Hndl& other);

private:
    template <class Fn>
    Fn Entry(vci2::EEntry entry) const
    {
        return m_library.Get<Fn>(entry);
    }
    bool ReadControllerCount(uint8_t& count) const;
    bool RestartAfterStatusErrors(bool& erroneous);
    bool ReadObjects(bool filtered, uint32_t wantedIdentifier, bool wantedRemote, uint32_t timeoutMs,
                     const SCanReadOutputs& outputs);

    CCanVendorLibrary<vci2::k_EntryCount> m_library;
    int16_t m_board = -1;  // -1: no board prepared
    uint32_t m_bitRate = 0;
    uint32_t m_timeoutMs = 0;
    uint16_t m_receiveQueue = 0;
    uint16_t m_transmitQueue = 0;
    uint8_t m_canNumber = 0;
    bool m_started = false;  // the controller runs between a successful OpenPort and ClosePort
};

/// The VCI 2 boards the registry lists: enabled boards other than "0198", in key order.
bool ReadVci2BoardsFromRegistry(DeviceInfoList<CIxxatDeviceInfo>& records);

}  // namespace arvo
