// src/constants/DriverEnumerationLocks.cpp
#include "constants/DriverEnumerationLocks.h"

namespace arvo {

CQorCriticalSection NiEnumerationLock;
CQorCriticalSection IxxatEnumerationLock;
CQorCriticalSection VectorEnumerationLock;
CQorCriticalSection KvaserEnumerationLock;
CQorCriticalSection Rs232EnumerationLock;

}  // namespace arvo
