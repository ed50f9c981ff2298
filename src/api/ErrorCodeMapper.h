// src/api/ErrorCodeMapper.h
#pragma once

// Rewrites one error code into another on the way out of an export: a device's refusal of an
// operation mode value (an SDO range abort) reaches the host as "Function not supported".

#include <cstdint>

namespace arvo {

class CErrorCodeMapper {
public:
    virtual ~CErrorCodeMapper();

    /// When errorCode is not null and holds `from`, replaces it by `to`.
    static void MapErrorCode(uint32_t* errorCode, uint32_t from, uint32_t to);
};

}  // namespace arvo
