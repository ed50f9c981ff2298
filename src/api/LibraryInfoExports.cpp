// src/api/LibraryInfoExports.cpp
//
// The exports that describe the library itself and its error codes. They use no library object:
// a host may call them before opening anything, and they never build the layer stack.

#include "api/ErrorCodeOut.h"
#include "api/ExportFrame.h"
#include "core/ErrorCodes.h"
#include "core/ErrorText.h"
#include "platform/ProcessInfo.h"
#include "util/VersionInfo.h"

#include "ArvoCmd.h"

#include <string>

using namespace arvo;

namespace {

// An empty text counts as missing: the host gets "Bad parameter" as for a buffer too short.
bool CopyLibraryTextOut(const std::string& text, char* buffer, uint16_t bufferSize)
{
    return !text.empty() && CopyTextOut(text, buffer, bufferSize);
}

}  // namespace

ArvoBool VCS_GetDriverInfo(char* pLibraryName, uint16_t MaxStrNameSize, char* pLibraryVersion,
                           uint16_t MaxStrVersionSize, unsigned int* pErrorCode)
{
    return GuardedExport(pErrorCode, [&]() -> ArvoBool {
        if (pLibraryName == nullptr || pLibraryVersion == nullptr) {
            SetErrorCodeOut(pErrorCode, k_Error_NullPointer);
            return 0;
        }
        SetErrorCodeOut(pErrorCode, k_Error_NoError);
        const std::string libraryFile = GetLibraryModulePath();
        ArvoBool result = 1;
        if (!CopyLibraryTextOut(GetProductNameOfFile(libraryFile), pLibraryName, MaxStrNameSize)) {
            SetErrorCodeOut(pErrorCode, k_Error_BadParameter);
            result = 0;
        }
        if (!CopyLibraryTextOut(GetProductVersionText(libraryFile), pLibraryVersion, MaxStrVersionSize)) {
            SetErrorCodeOut(pErrorCode, k_Error_BadParameter);
            result = 0;
        }
        return result;
    });
}

ArvoBool VCS_GetErrorInfo(unsigned int ErrorCodeValue, char* pErrorInfo, uint16_t MaxStrSize)
{
    return GuardedExport(nullptr, [&]() -> ArvoBool {
        std::string text;
        bool known = GetErrorText(ErrorCodeValue, &text);
        if (!known) {
            known = GetDeviceErrorText(ErrorCodeValue & 0xFFFF, &text);
        }
        return CopyTextOut(text, pErrorInfo, MaxStrSize) && known ? 1 : 0;
    });
}
