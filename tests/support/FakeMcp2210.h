// tests/support/FakeMcp2210.h
#pragma once

// A USB-to-SPI bridge of the MCP2210 kind on a stand-in HID device: answers its published 64-byte
// command reports (chip and SPI transfer settings, GPIO, NVRAM, access password, SPI transfers)
// and clocks the bytes of each SPI transfer through the device behind it, which answers one byte
// for each byte it receives.

#include "support/FakeHidDevice.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace arvo::test {

class CFakeMcp2210 {
public:
    static constexpr uint16_t k_VendorId = 0x04D8;
    static constexpr uint16_t k_ProductId = 0x00DE;
    /// The SPI device: the bytes it sends back while it receives these.
    using SpiDevice = std::function<HidBytes(const HidBytes& clockedIn)>;

    CFakeMcp2210(CFakeHidRoot& root, const std::string& usbName, const std::string& node)
        : m_device(root, usbName, k_VendorId, k_ProductId, node)
    {
        m_spiSettings[14] = 4;  // the chip's power-up transaction size
        m_device.SetResponder([this](const HidBytes& report) { return std::vector<HidBytes>{Answer(report)}; });
    }

    void SetSpiDevice(SpiDevice device)
    {
        std::lock_guard lock(m_mutex);
        m_spi = std::move(device);
    }
    /// Refuses every SPI transfer with 0xF8 (a transfer of another master runs).
    void SetBusy(bool busy) { m_busy = busy; }
    /// The bytes the SPI device received, in order.
    HidBytes SpiReceived()
    {
        std::lock_guard lock(m_mutex);
        return m_spiReceived;
    }
    /// The SPI transactions: bytes clocked per transaction.
    std::vector<size_t> Transactions()
    {
        std::lock_guard lock(m_mutex);
        return m_transactions;
    }
    uint16_t TransferSize()
    {
        std::lock_guard lock(m_mutex);
        return static_cast<uint16_t>(m_spiSettings[14] | (m_spiSettings[15] << 8));
    }
    uint32_t SpiSettingsWrites() const { return m_spiSettingsWrites; }
    HidBytes Password()
    {
        std::lock_guard lock(m_mutex);
        return m_password;
    }
    std::array<uint8_t, 60> Nvram(uint8_t subCommand)
    {
        std::lock_guard lock(m_mutex);
        return m_nvram[subCommand];
    }
    CFakeHidDevice& Device() { return m_device; }

private:
    HidBytes Answer(const HidBytes& report)
    {
        std::lock_guard lock(m_mutex);
        HidBytes request(report.begin() + 1, report.end());  // the host's id byte off
        request.resize(64, 0);
        HidBytes response(64, 0);
        response[0] = request[0];
        const auto payload = [&](auto& block) { std::copy_n(request.begin() + 4, block.size(), block.begin()); };
        const auto answer = [&](const auto& block) { std::copy(block.begin(), block.end(), response.begin() + 4); };
        switch (request[0]) {
        case 0x11:
            m_clocked = 0;
            m_pending.clear();
            break;
        case 0x20: answer(m_chipSettings); break;
        case 0x21: payload(m_chipSettings); break;
        case 0x30: payload(m_gpioValues); break;
        case 0x31: answer(m_gpioValues); break;
        case 0x32: payload(m_gpioDirections); break;
        case 0x33: answer(m_gpioDirections); break;
        case 0x40:
            payload(m_spiSettings);
            ++m_spiSettingsWrites;
            break;
        case 0x41: answer(m_spiSettings); break;
        case 0x42: Transfer(request, response); break;
        case 0x60:
            payload(m_nvram[request[1]]);
            response[2] = request[1];
            break;
        case 0x61:
            answer(m_nvram[request[1]]);
            response[2] = request[1];
            break;
        case 0x70:
            m_password.assign(request.begin() + 4, request.begin() + 12);
            break;
        default:
            response[1] = 0xFD;
        }
        return response;
    }
    // Clocks the packet's bytes through the SPI device and gives back what it sent, up to 60 bytes.
    void Transfer(const HidBytes& request, HidBytes& response)
    {
        if (m_busy) {
            response[1] = 0xF8;
            return;
        }
        const size_t size = TransferSizeLocked();
        const size_t count = std::min<size_t>({request[1], 60, size - m_clocked});
        if (count > 0) {
            const HidBytes in(request.begin() + 4, request.begin() + 4 + static_cast<std::ptrdiff_t>(count));
            m_spiReceived.insert(m_spiReceived.end(), in.begin(), in.end());
            HidBytes out = m_spi ? m_spi(in) : HidBytes(count, 0);
            out.resize(count, 0);
            m_pending.insert(m_pending.end(), out.begin(), out.end());
            m_clocked += count;
        }
        const size_t given = std::min<size_t>(m_pending.size(), 60);
        std::copy_n(m_pending.begin(), given, response.begin() + 4);
        m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(given));
        response[2] = static_cast<uint8_t>(given);
        const bool done = m_clocked >= size && m_pending.empty();
        response[3] = done ? 0x10 : (given > 0 ? 0x30 : 0x20);
        if (done) {
            m_transactions.push_back(m_clocked);
            m_clocked = 0;
        }
    }
    size_t TransferSizeLocked() const { return static_cast<size_t>(m_spiSettings[14] | (m_spiSettings[15] << 8)); }

    std::mutex m_mutex;
    SpiDevice m_spi;
    std::atomic<bool> m_busy{false};
    std::atomic<uint32_t> m_spiSettingsWrites{0};
    std::array<uint8_t, 60> m_chipSettings{};
    std::array<uint8_t, 20> m_spiSettings{};
    std::array<uint8_t, 60> m_gpioValues{};
    std::array<uint8_t, 60> m_gpioDirections{};
    std::map<uint8_t, std::array<uint8_t, 60>> m_nvram;
    HidBytes m_password;
    HidBytes m_spiReceived;
    HidBytes m_pending;  // received from the SPI device, not yet handed to the host
    size_t m_clocked = 0;
    std::vector<size_t> m_transactions;
    CFakeHidDevice m_device;  // last: its thread stops before the state above goes
};

}  // namespace arvo::test
