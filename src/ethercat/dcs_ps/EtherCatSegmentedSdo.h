// src/ethercat/dcs_ps/EtherCatSegmentedSdo.h
#pragma once

// The segmented SDO transfers of the EtherCAT gateways, run on the gateway's pre-built SDO commands.

#include "ethercat/dcs_ps/GatewayDCStoEtherCAT.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace arvo {

class CCommandRoot;
class CLayerManagerBase;

// It keeps no state: an open transfer is the gateway lock and the stack's kept lock that its
// thread holds from the initiate to the segment that closes it.
class CEtherCatSegmentedSdo {
public:
    explicit CEtherCatSegmentedSdo(CGatewayDCStoEtherCAT& gateway) : m_gateway(gateway) {}

    // The initiate takes the gateway lock and keeps it (and the stack's kept lock) while data
    // are left; a segment runs only under that held lock and ends the transfer with its last
    // segment or its failure.
    bool InitiateSegmentedRead(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                               uint64_t transactionHandle);
    bool SegmentRead(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle);
    bool InitiateSegmentedWrite(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                uint64_t transactionHandle);
    bool SegmentWrite(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle);

private:
    using Gateway = CGatewayDCStoEtherCAT;
    using EPollOutcome = Gateway::EPollOutcome;
    using EEchoCheck = Gateway::EEchoCheck;
    using SdoHeaderBytes = Gateway::SdoHeaderBytes;
    static constexpr uint16_t k_SdoMessageLength = Gateway::k_SdoMessageLength;
    static constexpr uint8_t k_SegmentLast = Gateway::k_SdoSegmentLast;

    /// Mailbox bytes an SDO message can give its data after `headerBytes`: the smaller of the
    /// two mailboxes (requests go out, answers come in) less its headers; false below zero.
    bool SdoRoom(uint16_t headerBytes, uint32_t& room) const;
    /// The bytes the slave put in a segment: from the mailbox Length, a minimal one by its
    /// unused count (what came back may hold fewer).
    static uint32_t SegmentDataCount(uint16_t mailboxLength, uint8_t commandByte);
    /// The data bytes a segment answer's SDO part holds behind its command byte.
    static uint32_t Received(const std::vector<uint8_t>& answer);

    CGatewayDCStoEtherCAT& m_gateway;
};

}  // namespace arvo
