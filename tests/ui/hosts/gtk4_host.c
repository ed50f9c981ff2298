/*
 * gtk4_host - a GTK 4 program with a window of its own that calls the library's dialogs from its
 * main loop (a timer's callback), one after the other. The library's views are GTK 3's, which
 * cannot share a process with GTK 4: each call is to answer at once that no dialog can be shown.
 *
 *     gtk4_host PORT PACKAGE FIRMWARE STEP...     a STEP is <dialog>@loop (host_dialogs.h)
 *
 * Once its window is mapped it takes the steps in turn and prints "calling <step>", then
 * "returned <step> <success> 0x<error code>"; "done" at the end, when it quits its loop.
 */
#include "host_dialogs.h"

#include <gtk/gtk.h>

typedef struct {
    HostSetting setting;
    char** steps;
    int count;
    int next;
    GtkWidget* window;
    GMainLoop* loop;
} Host;

static Host host;

static gboolean Tick(gpointer unused)
{
    (void)unused;
    if (!gtk_widget_get_mapped(host.window))
        return G_SOURCE_CONTINUE;
    if (host.next >= host.count) {
        printf("done\n");
        fflush(stdout);
        g_main_loop_quit(host.loop);
        return G_SOURCE_REMOVE;
    }
    char name[64];
    char answer[128];
    snprintf(name, sizeof name, "%s", host.steps[host.next]);
    char* at = strchr(name, '@');
    if (at != 0)
        *at = 0;
    printf("calling %s\n", host.steps[host.next]);
    fflush(stdout);
    CallHostDialog(name, &host.setting, answer, sizeof answer);
    printf("returned %s %s\n", host.steps[host.next], answer);
    fflush(stdout);
    ++host.next;
    return G_SOURCE_CONTINUE;
}

int main(int argc, char** argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: gtk4_host PORT PACKAGE FIRMWARE STEP...\n");
        return 2;
    }
    gtk_init();
    host.setting.port = argv[1];
    host.setting.package = argv[2];
    host.setting.firmware = argv[3];
    host.steps = argv + 4;
    host.count = argc - 4;
    host.window = gtk_window_new();
    gtk_window_set_title(GTK_WINDOW(host.window), "GTK 4 Host");
    gtk_window_set_default_size(GTK_WINDOW(host.window), 500, 400);
    gtk_window_set_child(GTK_WINDOW(host.window), gtk_label_new("A GTK 4 host with a window of its own"));
    gtk_window_present(GTK_WINDOW(host.window));
    host.loop = g_main_loop_new(0, FALSE);
    g_timeout_add(50, Tick, 0);
    g_main_loop_run(host.loop);
    g_main_loop_unref(host.loop);
    return host.next >= host.count ? 0 : 1;
}
