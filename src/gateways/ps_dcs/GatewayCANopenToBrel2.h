// src/gateways/ps_dcs/GatewayCANopenToBrel2.h
#pragma once

// The reverse gateway of a "CANopen" stack over an ARVO2 P controller: SDO transfers, NMT, CAN
// and LSS frames on one of the CAN networks behind the controller. Device commands name the
// network ("RemoteNetworkId" of the path) and the node; a "Network Indication" sends the one
// transfer that follows on the same thread to another network and node. Device segments carry
// up to 255 bytes with the toggle in bit 0 and the last mark in bit 1 of their control byte.

#include "gateways/ps_dcs/GatewayCANopenToDeviceBase.h"

#include <atomic>
#include <thread>

namespace arvo {

class CGatewayCANopenToBrel2 : public CGatewayCANopenToDeviceBase {
public:
    CGatewayCANopenToBrel2();
    ~CGatewayCANopenToBrel2() override;

    std::unique_ptr<CGateway> Clone() const override;

protected:
    std::unique_ptr<CCommandRoot> MakeCommand(ERole role) const override;
    bool Handles(uint32_t commandId) const override;
    std::optional<uint16_t> FrameTimeoutObject(const std::string& stackName,
                                               const std::string& interfaceName) const override;
    /// The device opened the segmented read itself ("Segmented Transfer Required").
    bool ReadOpenedSegmentedUpload(const CErrorInfo& readError) const override;

    /// The indication's network for this thread's initiates, abort and NMT, else
    /// "RemoteNetworkId"; the frame reads go to network 0 without one.
    bool LookUpRoute(uint32_t commandId, const CCommandRoot& command, SCall& call) override;
    int32_t PutRoute(CCommandRoot& target, const SCall& call) const override;
    /// The indication's node for this thread, else the node of the SDO COB-ID.
    std::optional<uint8_t> TransferNode(uint32_t cobId) const override;
    /// Records the target of the transfer that follows on this thread, which keeps the hold.
    bool NetworkIndication(CCommandRoot& command, SCall& call) override;
    /// The indication ends with this thread's hold.
    void TransferHoldEnds() override;

    bool DeviceWriteObject(SCall& call, CCommandRoot& command, uint16_t index, uint8_t subIndex, uint8_t node,
                           const std::vector<uint8_t>& data) override;
    bool DeviceReadObject(SCall& call, CCommandRoot& command, uint16_t index, uint8_t subIndex, uint8_t node,
                          uint32_t length, std::vector<uint8_t>& data) override;
    bool DeviceInitiateSegmentedWrite(SCall& call, uint16_t index, uint8_t subIndex, uint8_t node,
                                      uint32_t size) override;
    bool DeviceInitiateSegmentedRead(SCall& call, uint16_t index, uint8_t subIndex, uint8_t node,
                                     SSegment& first) override;
    bool DeviceSegmentWrite(SCall& call, uint8_t node, const std::vector<uint8_t>& chunk, bool last,
                            uint32_t& taken) override;
    bool DeviceSegmentRead(SCall& call, uint8_t node, SSegment& segment) override;
    bool DeviceAbortTransfer(SCall& call, CCommandRoot& command, uint8_t node, uint16_t index, uint8_t subIndex,
                             uint32_t abortCode) override;
    bool DeviceNmtService(SCall& call, CCommandRoot& command, uint8_t node, uint8_t commandSpecifier) override;

private:
    /// Whether an indication of the calling thread is in force.
    bool IndicationOfThisThread() const { return m_indicationThread == std::this_thread::get_id(); }

    // The network indication in force; written only by the thread holding the gateway lock, the
    // thread read by any (an abort takes no lock).
    std::atomic<std::thread::id> m_indicationThread;  // none when no indication is in force
    uint16_t m_remoteNetworkId = 0;
    uint8_t m_remoteNodeId = 0;
};

}  // namespace arvo
