// src/constants/DriverEnumerationLocks.h
#pragma once

// One lock per family of interface-to-driver gateways. Enumerating the vendor's devices and
// merging the result into the interface's device list is one step for all gateway objects of a
// family, whichever thread runs it; families never wait for each other. Re-entrant for the
// holding thread, waited on without limit; hold one through a scoped CQorSingleLock(lock, true)
// from before the enumeration to after the merge, on every path out.

#include "platform/QorCriticalSection.h"

namespace arvo {

extern CQorCriticalSection NiEnumerationLock;      // NI-XNET and NI-CAN gateways
extern CQorCriticalSection IxxatEnumerationLock;   // IXXAT VCI4, VCI3 and VCI2 gateways
extern CQorCriticalSection VectorEnumerationLock;  // Vector XL gateway
extern CQorCriticalSection KvaserEnumerationLock;  // Kvaser CANlib gateway
extern CQorCriticalSection Rs232EnumerationLock;   // RS232 gateway (serial port list)

}  // namespace arvo
