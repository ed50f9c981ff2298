// src/interface/GatewayCanOverHandle.h
#pragma once

// A CAN driver gateway that embeds its driver handle and keeps its interface's device-info
// handler: forwards the channel hooks to the handle one to one and clones itself with the
// handle's open state, so that a port's clone of the interface's gateway works on the channel
// that gateway selected or opened.

#include "interface/GatewayCanToDrv.h"

#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CDeviceInfoHandlingBase;

template <class Self, class Handle, class Handler>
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

    const Handle& GetHandle() const { return m_handle; }

protected:
    /// Builds the handle (loading the vendor library) and the shared settings.
    explicit CGatewayCanOverHandle(const SCanGatewayTraits& traits) : CGatewayCanToDrv(traits)
    {
        (void)m_handle.LoadDriverLibrary();
    }

    bool ChannelOpenPort(const std::string& portName) override { return m_handle.OpenPort(portName); }
    bool ChannelClosePort() override { return m_handle.ClosePort(); }
    bool ChannelCloseInterface() override { return m_handle.CloseInterface(); }
    bool ChannelResetPort() override { return m_handle.ResetPort(); }
    bool ChannelSetPortSettings(uint32_t bitRate, uint32_t timeoutMs) override
    {
        return m_handle.SetPortSettings(bitRate, timeoutMs);
    }
    bool ChannelGetPortSettings(uint32_t* bitRate, uint32_t* timeoutMs) override
    {
        return m_handle.GetPortSettings(bitRate, timeoutMs);
    }
    bool ChannelWriteFrame(uint32_t identifier, bool remote, uint8_t dataLengthCode, const uint8_t* data,
                           uint32_t dataLength) override
    {
        return m_handle.WriteFrame(identifier, remote, dataLengthCode, data, dataLength);
    }
    bool ChannelReadFrame(uint32_t timeoutMs, uint32_t* identifier, bool* remote, uint8_t* dataLengthCode,
                          std::vector<uint8_t>* data, uint32_t* dataLength) override
    {
        return m_handle.ReadFrame(timeoutMs, identifier, remote, dataLengthCode, data, dataLength);
    }
    bool ChannelReadFilteredFrame(uint32_t wantedIdentifier, bool wantedRemote, uint32_t timeoutMs,
                                  uint32_t* identifier, bool* remote, uint8_t* dataLengthCode,
                                  std::vector<uint8_t>* data, uint32_t* dataLength) override
    {
        return m_handle.ReadFilteredFrame(wantedIdentifier, wantedRemote, timeoutMs, identifier, remote,
                                          dataLengthCode, data, dataLength);
    }

    Handle m_handle;
    Handler* m_handler = nullptr;  // the interface manager's, not owned
};

}  // namespace arvo
