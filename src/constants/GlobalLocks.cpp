// src/constants/GlobalLocks.cpp
#include "constants/GlobalLocks.h"

#include <memory>

namespace arvo {

// Definition order is construction order within this file; destruction runs backwards.
CQorCriticalSection UsbDriverLock;

namespace {
const std::unique_ptr<CQorCriticalSection> registerAccessLockOwner = std::make_unique<CQorCriticalSection>();
}  // namespace

CQorCriticalSection* const RegisterAccessLock = registerAccessLockOwner.get();

}  // namespace arvo
