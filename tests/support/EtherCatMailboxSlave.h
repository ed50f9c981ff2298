// tests/support/EtherCatMailboxSlave.h
#pragma once

// A simulated EtherCAT slave with the standard mailbox, as the ARVO4 tests and benchmarks set it up.

#include "sim/EtherCatSlave.h"

namespace arvo::testing {

// SM0 at 0x1000 and SM1 at 0x1080, 16 bytes each, active: the standard mailbox.
inline void SetStandardMailbox(arvosim::CEtherCatSlave& slave)
{
    slave.SetMemory(arvosim::CEtherCatSlave::kSyncManager,
                    {0x00, 0x10, 0x10, 0x00, 0x26, 0x00, 0x01, 0x00, 0x80, 0x10, 0x10, 0x00, 0x22, 0x00, 0x01, 0x00});
}

// A new slave of the segment at station address 0x1001 with the ARVO4's standard mailbox.
inline arvosim::CEtherCatSlave& AddArvo4Slave(arvosim::CEtherCatSegment& segment)
{
    arvosim::CEtherCatSlave& slave = segment.AddSlave();
    slave.SetMemory(arvosim::CEtherCatSlave::kStationAddress, {0x01, 0x10});
    SetStandardMailbox(slave);
    return slave;
}

}  // namespace arvo::testing
