// tests/support/UsbSimLink.h
#pragma once

// A simulated controller on the USB port "USB0": a USB tree with one bridge device of the given
// ids (the library's tree for the object's life), the stand-in D2XX with the same device, and
// the device's byte stream linked to the simulator over a socket pair, so that every real layer
// down to the USB driver reaches the simulator. The rates the library sets on the port reach the
// simulator as the line's rate. Open the device on "DRAVO SERIAL V2" / "USB" / "USB0".

#include "drivers/UsbTree.h"
#include "platform/UniqueFd.h"
#include "sim/SimulatedDevice.h"
#include "support/FakeD2xx.h"
#include "support/FakeUsbSysfs.h"

#include <sys/socket.h>

#include <cstdint>
#include <utility>

namespace arvo::test {

class CUsbSimLink {
public:
    static constexpr const char* k_SerialNumber = "DRV2SIM01";
    static constexpr const char* k_PortName = "USB0";
    // The bridge of the ARVO2 and ARVO2 P.
    static constexpr uint16_t k_VendorId = 0x0403;
    static constexpr uint16_t k_ProductId = 0xA8B2;

    explicit CUsbSimLink(uint16_t vendorId = k_VendorId, uint16_t productId = k_ProductId)
    {
        m_sysfs.AddRootHub(1, 4);
        m_sysfs.AddDevice("1-1", vendorId, productId, k_SerialNumber);
        m_d2xx.AddDevice(k_SerialNumber, vendorId, productId);
        // The bridge's id is the one the ARVO2's default path hands the USB driver, which lists
        // only devices of registered ids.
        m_previousTree = SetGlobalUsbTree(&m_tree);
    }
    CUsbSimLink(const CUsbSimLink&) = delete;
    CUsbSimLink& operator=(const CUsbSimLink&) = delete;
    // Close the devices opened on the port first; the simulator may go before or after.
    ~CUsbSimLink() { SetGlobalUsbTree(m_previousTree); }

    // Starts `sim` (set up with its model and protocol, not started) on the device's byte stream.
    // The simulator must outlive the port's use: the rates set on the port go to it.
    [[nodiscard]] bool Serve(arvosim::CSimulatedDevice& sim)
    {
        int ends[2] = {-1, -1};
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return false;
        CUniqueFd simulatorEnd(ends[0]);
        m_d2xx.SetPeer(k_SerialNumber, ends[1], &HandBaudRate, &sim);
        return sim.StartOnDescriptor(std::move(simulatorEnd));
    }

    CFakeD2xx& D2xx() { return m_d2xx; }

private:
    static void HandBaudRate(void* sim, uint32_t baudrate)
    {
        static_cast<arvosim::CSimulatedDevice*>(sim)->SetLinkBaudRate(baudrate);
    }

    CFakeUsbSysfs m_sysfs;
    CFakeD2xx m_d2xx;
    CUsbTree m_tree{m_sysfs.Root()};
    CUsbTree* m_previousTree = nullptr;
};

}  // namespace arvo::test
