/* own-host PORT: reads the position of the ARVO4 (node 1) on the RS232 port PORT. */
#include <ArvoCmd.h>
#include <stdio.h>

int main(int argc, char** argv)
{
    unsigned int code = 0;
    int32_t position = 0;
    char text[256] = "";
    if (argc != 2) { fprintf(stderr, "usage: own-host PORT\n"); return 2; }
    ArvoHandle handle = VCS_OpenDevice("ARVO4", "DRAVO SERIAL V2", "RS232", argv[1], &code);
    ArvoBool read = handle != NULL && VCS_GetPositionIs(handle, 1, &position, &code);
    if (read) printf("position: %ld\n", (long)position);
    else fprintf(stderr, "own-host: error 0x%08X: %s\n", code, VCS_GetErrorInfo(code, text, sizeof text) ? text : "");
    if (handle != NULL) VCS_CloseDevice(handle, &code);
    return read ? 0 : 1;
}
