// src/api/ErrorCodeMapper.cpp
#include "api/ErrorCodeMapper.h"

namespace arvo {

// The destructor is defined here, out of line, which gives the class's virtual table one home.
CErrorCodeMapper::~CErrorCodeMapper() = default;

void CErrorCodeMapper::MapErrorCode(uint32_t* errorCode, uint32_t from, uint32_t to)
{
    // The null test comes first, so a null pointer is not dereferenced.
    if (errorCode != nullptr && *errorCode == from) {
        *errorCode = to;
    }
}

}  // namespace arvo
