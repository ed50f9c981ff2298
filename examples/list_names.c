/*
 * list_names - lists the communication paths libArvoCmd64.so offers and a few error texts.
 *
 * For every device name it lists the protocol stacks, for each of those the interfaces, and for
 * each interface the ports, walking the four name selections the way every host does: a first
 * call with StartOfSelection set, then further calls until the end-of-selection flag is set.
 *
 * Build against the installed library:
 *     cc list_names.c $(pkg-config --cflags --libs arvocmd) -o list_names
 */
#include <ArvoCmd.h>

#include <stdio.h>
#include <string.h>

#define NAME_SIZE 256
#define MAX_NAMES 64

typedef struct {
    char names[MAX_NAMES][NAME_SIZE];
    int count;
} NameList;

/* One selection step: the three name arguments, start flag, buffer, its size, end flag, code. */
typedef ArvoBool (*SelectionStep)(const char* device, const char* stack, const char* interfaceName, ArvoBool start,
                                  char* name, uint16_t size, ArvoBool* end, unsigned int* errorCode);

static ArvoBool DeviceStep(const char* device, const char* stack, const char* interfaceName, ArvoBool start, char* name,
                           uint16_t size, ArvoBool* end, unsigned int* errorCode)
{
    (void)device;
    (void)stack;
    (void)interfaceName;
    return VCS_GetDeviceNameSelection(start, name, size, end, errorCode);
}

static ArvoBool StackStep(const char* device, const char* stack, const char* interfaceName, ArvoBool start, char* name,
                          uint16_t size, ArvoBool* end, unsigned int* errorCode)
{
    (void)stack;
    (void)interfaceName;
    return VCS_GetProtocolStackNameSelection(device, start, name, size, end, errorCode);
}

static ArvoBool InterfaceStep(const char* device, const char* stack, const char* interfaceName, ArvoBool start,
                              char* name, uint16_t size, ArvoBool* end, unsigned int* errorCode)
{
    (void)interfaceName;
    return VCS_GetInterfaceNameSelection(device, stack, start, name, size, end, errorCode);
}

static ArvoBool PortStep(const char* device, const char* stack, const char* interfaceName, ArvoBool start, char* name,
                         uint16_t size, ArvoBool* end, unsigned int* errorCode)
{
    return VCS_GetPortNameSelection(device, stack, interfaceName, start, name, size, end, errorCode);
}

static void PrintError(const char* what, unsigned int errorCode)
{
    char text[NAME_SIZE];
    if (!VCS_GetErrorInfo(errorCode, text, sizeof text)) {
        strcpy(text, "?");
    }
    printf("%s: 0x%08X %s\n", what, errorCode, text);
}

/* Collects a whole selection; an empty selection is not an error (no port plugged in, say). */
static void Collect(SelectionStep step, const char* device, const char* stack, const char* interfaceName,
                    NameList* list)
{
    ArvoBool start = 1;
    ArvoBool end = 0;
    unsigned int errorCode = 0;
    list->count = 0;
    while (!end && list->count < MAX_NAMES) {
        if (!step(device, stack, interfaceName, start, list->names[list->count], NAME_SIZE, &end, &errorCode)) {
            if (errorCode != ARVO_E_BAD_PARAMETER || !start) {
                PrintError("    selection ended", errorCode);
            }
            return;
        }
        start = 0;
        ++list->count;
    }
}

int main(void)
{
    static NameList devices, stacks, interfaces, ports;
    static const unsigned int codes[] = {ARVO_E_INTERNAL, ARVO_E_HANDLE_NOT_VALID, ARVO_E_BAD_PARAMETER,
                                         ARVO_E_FUNCTION_NOT_SUPPORTED, 0x12345678u};
    char libraryName[NAME_SIZE];
    char libraryVersion[NAME_SIZE];
    unsigned int errorCode = 0;
    size_t c;
    int d, s, i, p;

    if (VCS_GetDriverInfo(libraryName, sizeof libraryName, libraryVersion, sizeof libraryVersion, &errorCode)) {
        printf("library: %s %s\n", libraryName, libraryVersion);
    } else {
        PrintError("library information", errorCode);
    }

    Collect(DeviceStep, NULL, NULL, NULL, &devices);
    for (d = 0; d < devices.count; ++d) {
        printf("device: %s\n", devices.names[d]);
        Collect(StackStep, devices.names[d], NULL, NULL, &stacks);
        for (s = 0; s < stacks.count; ++s) {
            printf("  protocol stack: %s\n", stacks.names[s]);
            Collect(InterfaceStep, devices.names[d], stacks.names[s], NULL, &interfaces);
            for (i = 0; i < interfaces.count; ++i) {
                printf("    interface: %s\n", interfaces.names[i]);
                Collect(PortStep, devices.names[d], stacks.names[s], interfaces.names[i], &ports);
                for (p = 0; p < ports.count; ++p) {
                    printf("      port: %s\n", ports.names[p]);
                }
            }
        }
    }
    printf("devices listed: %d\n", devices.count);

    for (c = 0; c < sizeof codes / sizeof codes[0]; ++c) {
        char text[NAME_SIZE];
        const ArvoBool known = VCS_GetErrorInfo(codes[c], text, sizeof text);
        printf("error 0x%08X: %s%s\n", codes[c], text, known ? "" : " (no text)");
    }
    VCS_CloseAllDevices(&errorCode);
    return 0;
}
