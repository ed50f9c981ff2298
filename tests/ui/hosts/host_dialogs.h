/*
 * host_dialogs.h - the library's dialogs as the test hosts with a main loop of their own call
 * them, by name, each against the simulated controller whose terminal the host was given. Shared
 * by the GTK host (C) and the Qt host (C++); the host prints what each call answered.
 */
#ifndef ARVO_TEST_HOST_DIALOGS_H
#define ARVO_TEST_HOST_DIALOGS_H

#include <ArvoCmd.h>

#include <stdio.h>
#include <string.h>

/*
 * What a host needs beside the dialog's name: the simulator's terminal, a firmware package that
 * holds the device's description (the parameter export writes its file beside it) and one that
 * holds its program code (for the download).
 */
typedef struct {
    const char* port;
    const char* package;
    const char* firmware;
} HostSetting;

/* The controller on the terminal, for the dialogs that work on an open device; 0 when it did not open. */
static ArvoHandle OpenHostGateway(const HostSetting* setting, unsigned int* code)
{
    ArvoHandle gateway = VCS_OpenDevice("ARVO4", "DRAVO SERIAL V2", "RS232", setting->port, code);
    if (gateway != 0 && !VCS_SetProtocolStackSettings(gateway, 115200, 500, code)) {
        VCS_CloseAllDevices(code);
        return 0;
    }
    return gateway;
}

/* Records the target position and the statusword on the controller, triggered at once. */
static int RecordOnHostGateway(ArvoHandle gateway, unsigned int* code)
{
    ArvoBool running = 1;
    if (!VCS_DeactivateAllChannels(gateway, 1, code) || !VCS_ActivateChannel(gateway, 1, 1, 0x607A, 0, 4, code) ||
        !VCS_ActivateChannel(gateway, 1, 2, 0x6041, 0, 2, code) || !VCS_SetRecorderParameter(gateway, 1, 1, 10, code) ||
        !VCS_DisableAllTriggers(gateway, 1, code) || !VCS_StartRecorder(gateway, 1, code) ||
        !VCS_ForceTrigger(gateway, 1, code))
        return 0;
    while (running)
        if (!VCS_IsRecorderRunning(gateway, 1, &running, code))
            return 0;
    return 1;
}

/*
 * Calls the dialog export `name` and writes "<success 0|1> 0x<error code>" into `answer`; "unknown"
 * for a name it does not know. Every device it opened is closed again.
 */
static void CallHostDialog(const char* name, const HostSetting* setting, char* answer, size_t size)
{
    unsigned int code = 0;
    int success = 0;
    char names[4][64];
    uint32_t baudrate = 0, timeout = 0;
    uint16_t node = 0;
    ArvoHandle found = 0;
    ArvoHandle gateway = 0;
    if (strcmp(name, "open-device") == 0) {
        found = VCS_OpenDeviceDlg(&code);
        success = found != 0;
    } else if (strcmp(name, "search") == 0) {
        /*
         * The controller on the virtual CAN bus of the stand-in CAN library ($ARVO_CAN_BUS); the
         * search ends in its result box (mode 1).
         */
        snprintf(names[0], sizeof names[0], "ARVO4");
        snprintf(names[1], sizeof names[1], "CANopen");
        snprintf(names[2], sizeof names[2], "Kvaser_Virtual CAN 0");
        snprintf(names[3], sizeof names[3], "CAN0");
        success = VCS_FindDeviceCommunicationSettings(&found, names[0], names[1], names[2], names[3],
                                                      sizeof names[0], &baudrate, &timeout, &node, 1, &code) != 0;
    } else {
        gateway = OpenHostGateway(setting, &code);
        if (gateway == 0) {
            snprintf(answer, size, "0 0x%08X no gateway", code);
            return;
        }
        if (strcmp(name, "open-subdevice") == 0) {
            success = VCS_OpenSubDeviceDlg(gateway, &code) != 0;
        } else if (strcmp(name, "sub-search") == 0) {
            success = VCS_FindSubDeviceCommunicationSettings(gateway, &found, names[0], names[1], sizeof names[0],
                                                             &baudrate, &node, 1, &code) != 0;
        } else if (strcmp(name, "display-data") == 0) {
            success = RecordOnHostGateway(gateway, &code) && VCS_ShowChannelDataDlg(gateway, 1, &code) != 0;
        } else if (strcmp(name, "export") == 0) {
            char file[512];
            snprintf(file, sizeof file, "%s.dcf", setting->package);
            success = VCS_ExportParameter(gateway, 1, file, setting->package, "Host User", "from a host", 1, 0, &code) != 0;
        } else if (strcmp(name, "export-over") == 0) {
            /* Onto a file that exists, messages on: the export asks whether to overwrite it. */
            char file[512];
            snprintf(file, sizeof file, "%s.over.dcf", setting->package);
            FILE* existing = fopen(file, "w");
            if (existing != 0)
                fclose(existing);
            success = VCS_ExportParameter(gateway, 1, file, setting->package, "Host User", "from a host", 0, 1, &code) != 0;
        } else if (strcmp(name, "firmware") == 0) {
            success = VCS_UpdateFirmware(gateway, 1, setting->firmware, 1, 0, 0, &code) != 0;
        } else {
            snprintf(answer, size, "unknown");
            VCS_CloseAllDevices(&code);
            return;
        }
    }
    snprintf(answer, size, "%d 0x%08X", success, code);
    VCS_CloseAllDevices(&code);
}

#endif
