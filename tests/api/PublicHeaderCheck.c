/* tests/api/PublicHeaderCheck.c - compiled as C99 by PublicHeaderTest: the public header must
 * stand on its own in a plain C translation unit, with the sizes a host relies on. */
#include "ArvoCmd.h"

typedef char ArvoHandleIsPointerSized[sizeof(ArvoHandle) == sizeof(void*) ? 1 : -1];
typedef char ArvoBoolIs32Bits[sizeof(ArvoBool) == 4 ? 1 : -1];
typedef char ErrorCodeIs32Bits[sizeof(unsigned int) == 4 ? 1 : -1];
typedef char ErrorCodesAreUnsigned[ARVO_E_FUNCTION_NOT_SUPPORTED > 0 ? 1 : -1];

int ArvoHeaderCheckUse(void);

int ArvoHeaderCheckUse(void)
{
    unsigned int errorCode = ARVO_E_NO_ERROR;
    ArvoHandle keyHandle = VCS_OpenDevice("ARVO4", "DRAVO SERIAL V2", "USB", "USB0", &errorCode);
    int32_t position = 0;
    char text[64];
    VCS_GetPositionIs(keyHandle, 1, &position, &errorCode);
    VCS_SetOperationMode(keyHandle, 1, ARVO_OMD_PROFILE_POSITION_MODE, &errorCode);
    VCS_GetErrorInfo(errorCode, text, (uint16_t)sizeof text);
    return VCS_CloseDevice(keyHandle, &errorCode);
}
