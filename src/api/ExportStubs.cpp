// src/api/ExportStubs.cpp
// A table laid out by hand.
// clang-format off
//
// Every export that no family implements yet: it answers "Function not supported" so that a
// host can load the library, resolve every name and get a clear code back. Each family below
// is one block; when a family is implemented, its block goes and its own source takes over.

#include "ArvoCmd.h"

namespace {

template <typename Result>
Result ReportNotSupported(unsigned int* pErrorCode)
{
    if (pErrorCode != nullptr) {
        *pErrorCode = ARVO_E_FUNCTION_NOT_SUPPORTED;
    }
    return Result{};
}

}  // namespace

// One export that fails with "Function not supported": 0, or no key handle for the open calls.
#define ARVO_UNSUPPORTED(result, name, parameters) \
    result name parameters { return ReportNotSupported<result>(pErrorCode); }

// Communication search
ARVO_UNSUPPORTED(ArvoBool, VCS_FindSubDeviceCommunicationSettings, (ArvoHandle, ArvoHandle*, char*, char*, uint16_t, uint32_t*, uint16_t*, int, unsigned int* pErrorCode))

// Parameter export/import, firmware update
ARVO_UNSUPPORTED(ArvoBool, VCS_ImportParameter, (ArvoHandle, uint16_t, const char*, ArvoBool, ArvoBool, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_ExportParameter, (ArvoHandle, uint16_t, const char*, const char*, const char*, const char*, ArvoBool, ArvoBool, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_UpdateFirmware, (ArvoHandle, uint16_t, const char*, ArvoBool, ArvoBool, ArvoBool, unsigned int* pErrorCode))

