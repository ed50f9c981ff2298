// src/drivers/QorTwinCatHndl.h
#pragma once

// The TwinCAT ADS driver handle: opens one ADS port and sends synchronous write and read
// requests (index group 0xF302) through a table of sixteen entry points of the ADS client
// library. This build has no ADS client library and nothing fills the table, so every operation
// ends at the loaded test: opening fails with last error 1, transfers fail without one.

#include "drivers/QorErrorHndl.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace arvo {

// An AMS address: the Net Id and the AMS port, as the entry points take it.
struct SAmsAddress {
    std::array<uint8_t, 6> netId{};
    uint16_t port = 0;
};

class CQorTwinCatHndlDef : public CQorErrorHndl {
public:
    virtual bool ClosePort() = 0;
    /// Has no caller; false.
    virtual bool ReleaseRoutes() = 0;
    /// The port name is not used.
    virtual bool OpenPort(const std::string& portName) = 0;
    virtual bool ResetPort() = 0;
    /// Has no caller: hands the value to the open ADS port.
    virtual bool SetPortValue(const void* unused, uint32_t value) = 0;
    /// Has no caller; an empty list.
    virtual std::vector<std::string> GetRouteNames() = 0;
    virtual bool Write(uint16_t targetPort, uint32_t indexOffset, const void* data, uint32_t length) = 0;
    virtual bool Read(uint16_t targetPort, uint32_t indexOffset, void* buffer, uint32_t length, uint32_t* bytesRead) = 0;
};

class CQorTwinCatHndlBase : public CQorTwinCatHndlDef {
public:
    static constexpr uint32_t k_IndexGroup = 0xF302;
    static constexpr uint16_t k_DefaultTargetPort = 1001;
    static constexpr size_t k_EntryCount = 16;
    static constexpr int32_t k_ErrorOpenFailed = 2;
    static constexpr int32_t k_ErrorReadFailed = 5;
    static constexpr int32_t k_ErrorWriteFailed = 6;

    CQorTwinCatHndlBase();
    CQorTwinCatHndlBase(const CQorTwinCatHndlBase&) = delete;
    CQorTwinCatHndlBase& operator=(const CQorTwinCatHndlBase&) = delete;
    /// Unloads a library that is held.
    ~CQorTwinCatHndlBase() override;

    bool ClosePort() override;
    bool ReleaseRoutes() override;
    bool OpenPort(const std::string& portName) override;
    bool ResetPort() override;
    bool SetPortValue(const void* unused, uint32_t value) override;
    std::vector<std::string> GetRouteNames() override;
    bool Write(uint16_t targetPort, uint32_t indexOffset, const void* data, uint32_t length) override;
    bool Read(uint16_t targetPort, uint32_t indexOffset, void* buffer, uint32_t length, uint32_t* bytesRead) override;

    /// True only when the library and all sixteen entries are there.
    bool IsLibraryLoaded() const;
    /// Frees a held library and clears the table; false when none was held.
    bool UnloadDriverLibrary();
    /// The Net Id the requests go to (all zero unless set).
    void SetTargetNetId(const std::array<uint8_t, 6>& netId) { m_targetAddress.netId = netId; }
    uint32_t GetAdsPort() const { return m_adsPort; }

private:
    /// The target address with the caller's AMS port.
    SAmsAddress TargetWithPort(uint16_t port) const;
    template <class Entry>
    Entry EntryAt(size_t index) const
    {
        return reinterpret_cast<Entry>(m_entries[index]);
    }

    std::string m_portName = "ETH0";  // no operation reads it
    void* m_module = nullptr;         // the loaded library; nothing loads one
    uint32_t m_adsPort = 0;           // 0: no port open
    SAmsAddress m_localAddress;
    SAmsAddress m_targetAddress;
    std::array<void*, k_EntryCount> m_entries{};
};

class CQorTwinCatHndl : public CQorTwinCatHndlBase {};

}  // namespace arvo
