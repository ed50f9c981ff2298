/*
 * arvo-demo - opens an ARVO4 on an RS232 port, prints its name, identity and position, closes it.
 *
 *     arvo-demo PORT [NODE]
 *
 * PORT is the serial device the controller is wired to (/dev/ttyUSB0), or the pseudo-terminal
 * that `arvo-sim --pty` prints. NODE is the controller's node id (default 1).
 *
 * Build against the installed library:
 *     cc -std=c99 arvo-demo.c $(pkg-config --cflags --libs arvocmd) -o arvo-demo
 */
#include <ArvoCmd.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define TEXT_SIZE 256

static const char* const IdentityNames[] = {"vendor id", "product code", "revision number", "serial number"};

static int Fail(const char* what, unsigned int errorCode)
{
    char text[TEXT_SIZE];
    if (!VCS_GetErrorInfo(errorCode, text, sizeof text)) {
        strcpy(text, "(no text)");
    }
    fprintf(stderr, "arvo-demo: %s failed: 0x%08X %s\n", what, errorCode, text);
    return 1;
}

/* Reads an unsigned 32-bit object; the bytes come low byte first. */
static ArvoBool ReadUnsigned32(ArvoHandle handle, uint16_t node, uint16_t index, uint8_t subIndex, uint32_t* value,
                               unsigned int* errorCode)
{
    uint8_t bytes[4] = {0, 0, 0, 0};
    uint32_t count = 0;
    if (!VCS_GetObject(handle, node, index, subIndex, bytes, sizeof bytes, &count, errorCode)) {
        return 0;
    }
    *value = (uint32_t)bytes[0] | ((uint32_t)bytes[1] << 8) | ((uint32_t)bytes[2] << 16) | ((uint32_t)bytes[3] << 24);
    return 1;
}

static int ShowDevice(ArvoHandle handle, uint16_t node)
{
    char name[TEXT_SIZE];
    uint32_t count = 0;
    uint32_t value = 0;
    int32_t position = 0;
    unsigned int errorCode = 0;
    uint8_t subIndex;

    memset(name, 0, sizeof name);
    if (!VCS_GetObject(handle, node, 0x1008, 0, name, sizeof name - 1, &count, &errorCode)) {
        return Fail("reading the device name (0x1008)", errorCode);
    }
    printf("device name: %s\n", name);
    for (subIndex = 1; subIndex <= 4; ++subIndex) {
        if (!ReadUnsigned32(handle, node, 0x1018, subIndex, &value, &errorCode)) {
            return Fail("reading the identity (0x1018)", errorCode);
        }
        printf("identity %s: 0x%08X\n", IdentityNames[subIndex - 1], (unsigned int)value);
    }
    if (!VCS_GetPositionIs(handle, node, &position, &errorCode)) {
        return Fail("reading the position", errorCode);
    }
    printf("position: %ld\n", (long)position);
    return 0;
}

int main(int argc, char** argv)
{
    ArvoHandle handle;
    unsigned int errorCode = 0;
    long node = 1;
    int result;

    if (argc < 2 || argc > 3 || (argc == 3 && ((node = strtol(argv[2], NULL, 10)) < 1 || node > 127))) {
        fprintf(stderr, "usage: arvo-demo PORT [NODE]\n");
        return 2;
    }
    handle = VCS_OpenDevice("ARVO4", "DRAVO SERIAL V2", "RS232", argv[1], &errorCode);
    if (handle == NULL) {
        return Fail("opening the device", errorCode);
    }
    printf("opened ARVO4 / DRAVO SERIAL V2 / RS232 on %s, node %ld\n", argv[1], node);
    result = ShowDevice(handle, (uint16_t)node);
    if (!VCS_CloseDevice(handle, &errorCode)) {
        return Fail("closing the device", errorCode);
    }
    printf("closed\n");
    return result;
}
