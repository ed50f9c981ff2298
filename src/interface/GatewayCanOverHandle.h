// src/interface/GatewayCanOverHandle.h
#pragma once

// A CAN driver gateway that embeds its driver handle and keeps its interface's device-info
// handler (of one driver, or merging several drivers' records): forwards the channel hooks to
// the handle one to one (a read's data bytes through a vector of its own for a handle that
// reads only into one), clones itself with the handle's open state, so that a port's clone of
// the interface's gateway works on the channel that gateway selected or opened, and lists,
// selects and enumerates the handler's records under the family's enumeration lock.

#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "drivers/deviceinfo/DeviceInfoClassChain.h"
#include "interface/GatewayCanToDrv.h"
#include "platform/QorCriticalSection.h"
#include "platform/QorSingleLock.h"

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace arvo {

class CDeviceInfoHandlingBase;

template <class Self, class Handle, class Handler, class Record>
class CGatewayCanOverHandle : public CGatewayCanToDrv {
public:
    /// A gateway with this one's configuration and handler, sharing its handle's open state.
    std::unique_ptr<CGatewayIToDrv> CloneDriverGateway() const override
    {
        auto clone = std::make_unique<Self>();
        clone->CopyFrom(*this);
        clone->m_handler = m_handler;
        clone->m_handle.ShareOpenStateOf(m_handle);
        return clone;
    }
    /// Keeps the handler when it is of the gateway's handler class, none otherwise; true.
    bool SetDeviceInfoHandling(CDeviceInfoHandlingBase* handler) override
    {
        m_handler = dynamic_cast<Handler*>(handler);
        return true;
    }
    bool IsDriverLoaded() const override { return m_handle.IsLoaded(); }
    /// The frame commands and the port's reset on the handle, reached by the final channel hooks
    /// below without a virtual call: a protocol stack's exchange runs the three.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t /*lowerHandle*/,
                        uint64_t /*transactionHandle*/) override
    {
        return ProcessFrameCommand(*this, command, lowerManager);
    }
    bool ResetPort(CErrorInfo* errorInfo) override { return ResetPortOf(*this, errorInfo); }

    /// The port names ("CAN%i") of the record of the port's interface name; false without
    /// handler or record.
    bool InitDeviceInfos() override
    {
        if (m_handler == nullptr) {
            return false;
        }
        std::vector<std::string> channelNames;
        {
            CQorSingleLock enumeration(&m_enumerationLock, true);
            const Record* record = FindRecord(GetPortInterfaceName());
            if (record == nullptr) {
                return false;
            }
            channelNames = ChannelNamesOf(*record);
            AdoptRecordSettings(*record);
        }
        for (const std::string& name : channelNames) {
            InsertPortName(name);
        }
        return true;
    }
    /// Selects the record of that interface name; "Null pointer" without handler, "Bad
    /// interface name" without record, "Opening interface error" when the handle refuses it.
    bool OpenInterface(const std::string& interfaceName, CErrorInfo* errorInfo) override
    {
        ClearError(errorInfo);
        if (m_handler == nullptr) {
            ReportError(errorInfo, k_Error_NullPointer);
            return false;
        }
        CQorSingleLock enumeration(&m_enumerationLock, true);
        const Record* record = FindRecord(interfaceName);
        if (record == nullptr) {
            ReportError(errorInfo, k_Error_BadInterfaceName);
            return false;
        }
        if (!m_handle.OpenInterface(*record)) {
            ReportError(errorInfo, k_Error_OpeningInterface);
            return false;
        }
        return true;
    }
    /// Enumerates the driver's devices anew into the handler and lists their names; a driver
    /// that cannot enumerate leaves the names as they were.
    bool RefreshInterfaceNames(std::vector<std::string>& interfaceNames) override
    {
        CQorSingleLock enumeration(&m_enumerationLock, true);
        if (m_handler == nullptr) {
            return false;
        }
        DeviceInfoList<HeldRecord> fresh;
        if (!m_handle.GetDeviceInfos(fresh)) {
            // No driver to ask is no failure of the listing.
            return true;
        }
        if constexpr (k_MergesDrivers) {
            // The handler takes over the records it adds; what stays in fresh goes with it.
            const Record driverTemplate;
            return m_handler->UpdateDeviceInfos(driverTemplate, fresh) &&
                   m_handler->GetDeviceNames(driverTemplate, interfaceNames);
        } else {
            // The handler holds clones; the fresh records stay this list's and go with it.
            if (!m_handler->UpdateDeviceInfos(fresh)) {
                return false;
            }
            interfaceNames.clear();
            for (const std::unique_ptr<Record>& record : m_handler->GetDeviceInfos()) {
                interfaceNames.push_back(Self::InterfaceNameOf(*record));
            }
            return true;
        }
    }

    const Handle& GetHandle() const { return m_handle; }

protected:
    /// The records the handler keeps: the handler's own record class (several drivers' records
    /// for a merging handler, whose look-ups take a template record of the driver's class).
    using HeldRecord = typename std::remove_cvref_t<
        decltype(std::declval<const Handler&>().GetDeviceInfos())>::value_type::element_type;
    static constexpr bool k_MergesDrivers = !std::is_same_v<HeldRecord, Record>;
    /// The handle's frame operations take the identifier kind first (11- or 29-bit).
    static constexpr bool k_HandleTakesIdentifierKind = requires(Handle & handle)
    {
        handle.WriteFrame(true, 0u, false, uint8_t{}, nullptr, 0u);
    };
    /// The handle reads a frame's data bytes into a block of 8 as well (of standard frames only),
    /// so that a receive needs no vector.
    static constexpr bool k_HandleReadsIntoBlock =
        requires(Handle & handle, uint32_t & identifier, bool& remote, uint8_t& code, SFrameData& data)
    {
        handle.ReadFrameInto(0u, identifier, remote, code, data.bytes, data.count);
        handle.ReadFilteredFrameInto(0u, false, 0u, identifier, remote, code, data.bytes, data.count);
    };

    /// What the gateway takes from the record of its port besides the port names; nothing here.
    virtual void AdoptRecordSettings(const Record& /*record*/) {}

    /// The handler's record of that device name of the gateway's driver, or null; call under
    /// the enumeration lock.
    const Record* FindRecord(const std::string& deviceName) const
    {
        if constexpr (k_MergesDrivers) {
            const Record driverTemplate;
            return dynamic_cast<const Record*>(m_handler->FindDeviceInfo(driverTemplate, deviceName));
        } else {
            return m_handler->FindDeviceInfo(deviceName);
        }
    }
    static std::vector<std::string> ChannelNamesOf(const Record& record)
    {
        if constexpr (k_MergesDrivers) {
            return record.GetChannelNames();
        } else {
            return record.m_channelNames;
        }
    }

    /// Builds the handle (loading the vendor library) and the shared settings; the lock is
    /// the one of the gateway's family, held over every look-up and merge of its records.
    CGatewayCanOverHandle(const SCanGatewayTraits& traits, CQorCriticalSection& enumerationLock)
        : CGatewayCanToDrv(traits), m_enumerationLock(enumerationLock)
    {
        (void)m_handle.LoadDriverLibrary();
    }

    bool ChannelOpenPort(const std::string& portName) override { return m_handle.OpenPort(portName); }
    bool ChannelClosePort() override { return m_handle.ClosePort(); }
    bool ChannelCloseInterface() override { return m_handle.CloseInterface(); }
    bool ChannelResetPort() final { return m_handle.ResetPort(); }
    bool ChannelSetPortSettings(uint32_t bitRate, uint32_t timeoutMs) override
    {
        return m_handle.SetPortSettings(bitRate, timeoutMs);
    }
    bool ChannelGetPortSettings(uint32_t* bitRate, uint32_t* timeoutMs) override
    {
        return m_handle.GetPortSettings(bitRate, timeoutMs);
    }
    bool ChannelWriteFrame(bool extended, uint32_t identifier, bool remote, uint8_t dataLengthCode, const uint8_t* data,
                           uint32_t dataLength) final
    {
        if constexpr (k_HandleTakesIdentifierKind) {
            return m_handle.WriteFrame(extended, identifier, remote, dataLengthCode, data, dataLength);
        } else {
            return m_handle.WriteFrame(identifier, remote, dataLengthCode, data, dataLength);
        }
    }
    bool ChannelReadFrame(bool extended, uint32_t timeoutMs, uint32_t* identifier, bool* remote,
                          uint8_t* dataLengthCode, SFrameData& data) final
    {
        if constexpr (k_HandleReadsIntoBlock) {
            (void)extended;
            // The frame commands' outputs are always there (the receives' own).
            return m_handle.ReadFrameInto(timeoutMs, *identifier, *remote, *dataLengthCode, data.bytes, data.count);
        } else {
            return ReadThroughBytes(data, [&](std::vector<uint8_t>* bytes, uint32_t* dataLength) {
                if constexpr (k_HandleTakesIdentifierKind) {
                    return m_handle.ReadFrame(extended, timeoutMs, identifier, remote, dataLengthCode, bytes,
                                              dataLength);
                } else {
                    return m_handle.ReadFrame(timeoutMs, identifier, remote, dataLengthCode, bytes, dataLength);
                }
            });
        }
    }
    bool ChannelReadFilteredFrame(bool extended, uint32_t wantedIdentifier, bool wantedRemote, uint32_t timeoutMs,
                                  uint32_t* identifier, bool* remote, uint8_t* dataLengthCode,
                                  SFrameData& data) final
    {
        if constexpr (k_HandleReadsIntoBlock) {
            (void)extended;
            return m_handle.ReadFilteredFrameInto(wantedIdentifier, wantedRemote, timeoutMs, *identifier, *remote,
                                                  *dataLengthCode, data.bytes, data.count);
        } else {
            return ReadThroughBytes(data, [&](std::vector<uint8_t>* bytes, uint32_t* dataLength) {
                if constexpr (k_HandleTakesIdentifierKind) {
                    return m_handle.ReadFilteredFrame(extended, wantedIdentifier, wantedRemote, timeoutMs, identifier,
                                                      remote, dataLengthCode, bytes, dataLength);
                } else {
                    return m_handle.ReadFilteredFrame(wantedIdentifier, wantedRemote, timeoutMs, identifier, remote,
                                                      dataLengthCode, bytes, dataLength);
                }
            });
        }
    }

    Handle m_handle;
    Handler* m_handler = nullptr;  // the interface manager's, not owned

private:
    friend class CGatewayCanToDrv;  // runs the frame commands on the final hooks

    /// A read of a handle that reads only into a vector: `read` fills the kept vector, emptied
    /// first (only a receive under the gateway lock uses it, and it keeps its storage from one to
    /// the next), and the bytes it read (at most a frame's 8, as every handle hands them over)
    /// become the frame's data; nothing when none came.
    template <class Read>
    bool ReadThroughBytes(SFrameData& data, Read&& read)
    {
        m_readBytes.clear();
        uint32_t dataLength = 0;
        const bool received = read(&m_readBytes, &dataLength);
        data.count = static_cast<uint32_t>(std::min(m_readBytes.size(), data.bytes.size()));
        std::copy_n(m_readBytes.begin(), data.count, data.bytes.begin());
        return received;
    }

    CQorCriticalSection& m_enumerationLock;  // process-wide, outlives every gateway
    std::vector<uint8_t> m_readBytes;
};

}  // namespace arvo
