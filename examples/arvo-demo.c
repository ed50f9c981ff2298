/*
 * arvo-demo - opens an ARVO4 on an RS232 port or over CANopen, prints its name, identity and
 * position, enables it, moves it in profile position mode (absolute, then relative) printing the
 * position along the way, disables it and closes it.
 *
 *     arvo-demo PORT [NODE]
 *     arvo-demo --can INTERFACE PORT [NODE]
 *
 * PORT is the serial device the controller is wired to (/dev/ttyUSB0), or the pseudo-terminal
 * that `arvo-sim --pty` prints. With --can the controller is opened over "CANopen" on the CAN
 * interface INTERFACE ("Kvaser_Virtual CAN 0") and its port PORT ("CAN0"). NODE is the
 * controller's node id (default 1).
 *
 * Build against the installed library:
 *     cc -std=c99 arvo-demo.c $(pkg-config --cflags --libs arvocmd) -o arvo-demo
 */
#define _POSIX_C_SOURCE 199309L /* nanosleep */

#include <ArvoCmd.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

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

/* Prints the position every 20 ms until the node reports its target reached (at most 4 s). */
static int FollowMove(ArvoHandle handle, uint16_t node)
{
    const struct timespec step = {0, 20 * 1000 * 1000};
    ArvoBool reached = 0;
    int32_t position = 0;
    unsigned int errorCode = 0;
    int polls;

    for (polls = 0; polls < 200; ++polls) {
        if (!VCS_GetMovementState(handle, node, &reached, &errorCode)) {
            return Fail("reading the movement state", errorCode);
        }
        if (!VCS_GetPositionIs(handle, node, &position, &errorCode)) {
            return Fail("reading the position", errorCode);
        }
        printf("  position: %ld%s\n", (long)position, reached ? " (target reached)" : "");
        if (reached) {
            return 0;
        }
        nanosleep(&step, NULL);
    }
    fprintf(stderr, "arvo-demo: the move did not end within 4 s\n");
    return 1;
}

static int Move(ArvoHandle handle, uint16_t node)
{
    unsigned int errorCode = 0;

    if (!VCS_ClearFault(handle, node, &errorCode)) {
        return Fail("clearing the fault", errorCode);
    }
    if (!VCS_SetEnableState(handle, node, &errorCode)) {
        return Fail("enabling", errorCode);
    }
    printf("enabled\n");
    if (!VCS_ActivateProfilePositionMode(handle, node, &errorCode)) {
        return Fail("activating profile position mode", errorCode);
    }
    if (!VCS_SetPositionProfile(handle, node, 2000, 20000, 20000, &errorCode)) {
        return Fail("setting the position profile", errorCode);
    }
    printf("moving to 20000 (absolute)\n");
    if (!VCS_MoveToPosition(handle, node, 20000, 1, 1, &errorCode)) {
        return Fail("starting the absolute move", errorCode);
    }
    if (FollowMove(handle, node) != 0) {
        return 1;
    }
    printf("moving by -5000 (relative)\n");
    if (!VCS_MoveToPosition(handle, node, -5000, 0, 1, &errorCode)) {
        return Fail("starting the relative move", errorCode);
    }
    if (FollowMove(handle, node) != 0) {
        return 1;
    }
    if (!VCS_SetDisableState(handle, node, &errorCode)) {
        return Fail("disabling", errorCode);
    }
    printf("disabled\n");
    return 0;
}

int main(int argc, char** argv)
{
    ArvoHandle handle;
    unsigned int errorCode = 0;
    const char* stack = "DRAVO SERIAL V2";
    const char* interfaceName = "RS232";
    long node = 1;
    int first = 1; /* the first argument after the options */
    int result;

    if (argc >= 3 && strcmp(argv[1], "--can") == 0) {
        stack = "CANopen";
        interfaceName = argv[2];
        first = 3;
    }
    if (argc - first < 1 || argc - first > 2 ||
        (argc - first == 2 && ((node = strtol(argv[first + 1], NULL, 10)) < 1 || node > 127))) {
        fprintf(stderr, "usage: arvo-demo [--can INTERFACE] PORT [NODE]\n");
        return 2;
    }
    handle = VCS_OpenDevice("ARVO4", stack, interfaceName, argv[first], &errorCode);
    if (handle == NULL) {
        return Fail("opening the device", errorCode);
    }
    printf("opened ARVO4 / %s / %s on %s, node %ld\n", stack, interfaceName, argv[first], node);
    result = ShowDevice(handle, (uint16_t)node);
    if (result == 0) {
        result = Move(handle, (uint16_t)node);
    }
    if (!VCS_CloseDevice(handle, &errorCode)) {
        return Fail("closing the device", errorCode);
    }
    printf("closed\n");
    return result;
}
