// src/constants/GlobalLocks.h
#pragma once

// The two process-wide locks built at load, before any exported function can run, and gone at
// unload in the reverse order. Hold them through a scoped CQorSingleLock(lock, true).

#include "platform/QorCriticalSection.h"

namespace arvo {

// Around every driver access of the FTDI, HID and MCP2210 gateways: one such access at a time
// in the process. Where a gateway holds its own lock, this one is taken inside it.
extern CQorCriticalSection UsbDriverLock;

// Around the register commands ("WriteRegister", "ReadRegister") of every ARVO4-family gateway,
// from filling in the arguments to copying out the results; taken inside the gateway's lock.
// Set once at load, never changed.
extern CQorCriticalSection* const RegisterAccessLock;

}  // namespace arvo
