// src/drivers/QorErrorHndl.h
#pragma once

// Root of every driver handle: the handle's last error. Handles set it before they fail; the
// gateways above choose their own error codes and never pass it on.

#include <cstdint>

namespace arvo {

/// Values of the last error that every handle uses; others belong to single handles.
inline constexpr int32_t k_HandleError_None = 0;
inline constexpr int32_t k_HandleError_LibraryNotLoaded = 1;
inline constexpr int32_t k_HandleError_PortNotOpen = 2;

class CQorErrorHndl {
public:
    virtual ~CQorErrorHndl();

    int32_t GetLastError() const { return m_lastError; }

protected:
    void SetLastError(int32_t error) { m_lastError = error; }

private:
    int32_t m_lastError = k_HandleError_None;
};

}  // namespace arvo
