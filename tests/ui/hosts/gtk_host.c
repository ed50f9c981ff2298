/*
 * gtk_host - a GTK 3 program with a window of its own that calls the library's dialogs from its
 * main loop (a timer's callback) and from a worker thread while its loop runs, one step after
 * the other.
 *
 *     gtk_host PORT PACKAGE FIRMWARE STEP...
 *
 * A STEP is <dialog>@loop or <dialog>@worker (host_dialogs.h); the first may be <dialog>@outside:
 * called from main() once the window is mapped, before the loop runs; a later one may be
 * <dialog>@during: called from the loop while the step before it is still under way, once the file
 * $HOST_GO names is there.
 *
 * Once its window is mapped it takes the steps in turn and prints "calling <step>", then
 * "returned <step> <success> 0x<error code>", then, once its timer has ticked three times more,
 * "ticking <step>"; "done" at the end, when it quits its loop. A tick of its timer on another
 * thread than its main one (a loop of someone else's running its sources) prints "tick off the
 * main thread"; a click that reaches its window prints "clicked".
 */
#define _POSIX_C_SOURCE 200809L
#include "host_dialogs.h"

#include <gtk/gtk.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdlib.h>
#include <unistd.h>

typedef struct {
    HostSetting setting;
    char** steps;
    int count;
    int next;  /* the step under way; -1 before the first */
    unsigned ticks;
    unsigned ticksAtReturn;
    int returned;  /* the step under way has returned */
    int duringTaken;  /* the @during step after the one under way has been called */
    char answer[128];
    GtkWidget* window;
    pthread_t mainThread;
} Host;

static Host host;

static void Say(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vprintf(format, arguments);
    va_end(arguments);
    printf("\n");
    fflush(stdout);
}

static void CallNamedStep(const char* step, char* answer, size_t size)
{
    char name[64];
    snprintf(name, sizeof name, "%s", step);
    char* at = strchr(name, '@');
    if (at != 0)
        *at = 0;
    CallHostDialog(name, &host.setting, answer, size);
}

static void CallStep(void)
{
    CallNamedStep(host.steps[host.next], host.answer, sizeof host.answer);
}

static int IsDuringStep(int step)
{
    return step < host.count && strstr(host.steps[step], "@during") != 0;
}

/* The @during step after the one under way, from the loop, once it is asked for. */
static void TakeDuringStep(void)
{
    char answer[128];
    const char* go = getenv("HOST_GO");
    if (host.duringTaken || !IsDuringStep(host.next + 1) || go == 0 || access(go, F_OK) != 0)
        return;
    host.duringTaken = 1;
    Say("calling %s", host.steps[host.next + 1]);
    CallNamedStep(host.steps[host.next + 1], answer, sizeof answer);
    Say("returned %s %s", host.steps[host.next + 1], answer);
}

/* On the loop's thread, with the step's answer. */
static gboolean Returned(gpointer unused)
{
    (void)unused;
    Say("returned %s %s", host.steps[host.next], host.answer);
    host.ticksAtReturn = host.ticks;
    host.returned = 1;
    return G_SOURCE_REMOVE;
}

static gboolean CallFromLoop(gpointer unused)
{
    (void)unused;
    CallStep();
    return Returned(0);
}

static void* CallFromWorker(void* unused)
{
    (void)unused;
    CallStep();
    g_idle_add(Returned, 0);
    return 0;
}

static void StartNextStep(void)
{
    ++host.next;
    if (IsDuringStep(host.next))
        ++host.next;  /* taken while the step before it was under way */
    host.returned = 0;
    host.duringTaken = 0;
    if (host.next >= host.count) {
        Say("done");
        gtk_main_quit();
        return;
    }
    Say("calling %s", host.steps[host.next]);
    if (strstr(host.steps[host.next], "@worker") != 0) {
        pthread_t worker;
        pthread_create(&worker, 0, CallFromWorker, 0);
        pthread_detach(worker);
    } else {
        g_timeout_add(10, CallFromLoop, 0);
    }
}

static gboolean Clicked(GtkWidget* window, GdkEvent* event, gpointer unused)
{
    (void)window;
    (void)event;
    (void)unused;
    Say("clicked");
    return FALSE;
}

static gboolean Tick(gpointer unused)
{
    (void)unused;
    if (!pthread_equal(pthread_self(), host.mainThread))
        Say("tick off the main thread");
    ++host.ticks;
    if (host.next < 0 && gtk_widget_get_mapped(host.window)) {
        StartNextStep();
    } else if (host.returned && host.ticks >= host.ticksAtReturn + 3) {
        Say("ticking %s", host.steps[host.next]);
        StartNextStep();
    } else if (host.next >= 0 && !host.returned) {
        TakeDuringStep();
    }
    return G_SOURCE_CONTINUE;
}

int main(int argc, char** argv)
{
    host.next = -1;
    host.mainThread = pthread_self();
    gtk_init(&argc, &argv);
    if (argc < 4) {
        fprintf(stderr, "usage: gtk_host PORT PACKAGE FIRMWARE STEP...\n");
        return 2;
    }
    host.setting.port = argv[1];
    host.setting.package = argv[2];
    host.setting.firmware = argv[3];
    host.steps = argv + 4;
    host.count = argc - 4;
    host.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(host.window), "GTK Host");
    gtk_window_set_default_size(GTK_WINDOW(host.window), 500, 400);
    gtk_container_add(GTK_CONTAINER(host.window), gtk_label_new("A host with a window of its own"));
    g_signal_connect(host.window, "destroy", G_CALLBACK(gtk_main_quit), 0);
    gtk_widget_add_events(host.window, GDK_BUTTON_PRESS_MASK);
    g_signal_connect(host.window, "button-press-event", G_CALLBACK(Clicked), 0);
    gtk_widget_show_all(host.window);
    g_timeout_add(50, Tick, 0);
    if (host.count > 0 && strstr(host.steps[0], "@outside") != 0) {
        while (!gtk_widget_get_mapped(host.window))
            gtk_main_iteration();
        host.next = 0;
        Say("calling %s", host.steps[0]);
        CallStep();
        Returned(0);
    }
    gtk_main();
    return host.next >= host.count ? 0 : 1;
}
