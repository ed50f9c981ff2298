// src/ui/GtkUiThread.cpp
#include "ui/GtkUiThread.h"

#include "ui/UiViewInterface.h"

#include <gtk/gtk.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>

namespace arvo::ui {

namespace {

// How long GTK's start on the library's thread, and a thread that holds the main context taking a
// view handed to it, are waited for: either can block for good (a display or a session bus that
// never answers, a host's GUI thread that waits for the very thread that asks).
constexpr std::chrono::seconds k_TakeBound{20};
// How often a caller whose view waits to be taken looks whether the context is still held.
constexpr std::chrono::milliseconds k_RecheckPeriod{50};

// The library's handler for a view not shown within the bound, called on the thread that asked.
std::atomic<ArvoUiNotShownHandler> g_notShownHandler{nullptr};

void TellNotShownInTime()
{
    if (const ArvoUiNotShownHandler handler = g_notShownHandler.load())
        handler();
}

// One call of work, waited for by its caller.
struct SUiCall {
    enum class State { Queued, Running, Done, Withdrawn };

    explicit SUiCall(const std::function<int()>& toRun) : work(&toRun) {}

    const std::function<int()>* work;
    std::mutex lock;
    std::condition_variable changed;
    State state = State::Queued;
    int result = 0;
};

// Takes the call unless its caller withdrew it; whether it did.
bool Take(SUiCall& call)
{
    std::lock_guard<std::mutex> guard(call.lock);
    if (call.state != SUiCall::State::Queued)
        return false;
    call.state = SUiCall::State::Running;
    return true;
}

void Finish(SUiCall& call, int result)
{
    std::lock_guard<std::mutex> guard(call.lock);
    call.result = result;
    call.state = SUiCall::State::Done;
    call.changed.notify_all();
}

int WaitForResult(SUiCall& call)
{
    std::unique_lock<std::mutex> guard(call.lock);
    call.changed.wait(guard, [&call] { return call.state == SUiCall::State::Done; });
    return call.result;
}

// A call as a GLib queue or source holds it.
using CallHold = std::shared_ptr<SUiCall>;

// The library's own thread, for hosts that drive no GLib loop: it starts GTK, then runs the calls
// queued for it, holding the main context for each one only, so that a loop the host starts later
// is not shut out.
struct SOwnThread {
    std::mutex lock;
    std::condition_variable changed;  // the start
    bool created = false;
    bool started = false;  // GTK's start has ended
    bool ready = false;    // and opened the display
    bool gaveUp = false;   // its start took longer than the bound
    std::thread::id id;
    // Of CallHold; never freed: the thread still waits on it when the process exits.
    GAsyncQueue* calls = g_async_queue_new();
};

SOwnThread& OwnThread()
{
    static SOwnThread thread;
    return thread;
}

bool IsMainThread()
{
    return ::gettid() == ::getpid();
}

// Where the work runs when the calling thread has just taken the default context, which nobody
// else held.
enum class Route {
    Here,       // on the calling thread, holding the context
    OwnThread,  // on the library's own thread
    Holder,     // on the thread that drives the context, once it does
};

// Decided while the caller holds the context.
Route RouteOfFreeContext()
{
    {
        SOwnThread& own = OwnThread();
        std::lock_guard<std::mutex> guard(own.lock);
        if (own.created)  // GTK is the library's: its thread runs the views, a view it opens in place
            return own.started && own.id == std::this_thread::get_id() ? Route::Here : Route::OwnThread;
    }
    // Neither GTK nor a loop of the host's: nothing drives GLib.
    if (gdk_display_get_default() == nullptr)
        return Route::OwnThread;
    // The host started GTK: its GUI thread, the process's main thread, runs the views, in a nested
    // loop also where its own loop is not running yet; any other thread waits for that loop.
    return IsMainThread() ? Route::Here : Route::Holder;
}

// The work on a thread that holds the default context, GTK started there first where nobody has.
int RunHolding(const std::function<int()>& work)
{
    return EnsureGtk() ? work() : 0;
}

gboolean RunHandedCall(gpointer data)
{
    SUiCall& call = **static_cast<CallHold*>(data);
    if (Take(call))
        Finish(call, RunHolding(*call.work));
    return G_SOURCE_REMOVE;
}

// Whether the context is free and its work would now go elsewhere than to the thread that held it.
bool HolderLeft(GMainContext* context)
{
    if (!g_main_context_acquire(context))
        return false;
    const bool elsewhere = RouteOfFreeContext() != Route::Holder;
    g_main_context_release(context);
    return elsewhere;
}

// Hands the work to the thread that drives the context, as an idle source of its loop, and waits
// for it: its result; none when the context was left by its driver before the work was taken (it
// is then routed again); 0 when nobody took it by the deadline.
std::optional<int> HandToHolder(GMainContext* context, const std::function<int()>& work,
                                std::chrono::steady_clock::time_point deadline)
{
    auto call = std::make_shared<SUiCall>(work);
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(source, RunHandedCall, new CallHold(call),
                          [](gpointer data) { delete static_cast<CallHold*>(data); });
    g_source_attach(source, context);
    std::unique_lock<std::mutex> guard(call->lock);
    // A context found free twice in a row, not between two of its driver's rounds, was left.
    int leftChecks = 0;
    while (!call->changed.wait_for(guard, k_RecheckPeriod, [&call] { return call->state != SUiCall::State::Queued; })) {
        guard.unlock();
        leftChecks = HolderLeft(context) ? leftChecks + 1 : 0;
        guard.lock();
        const bool late = std::chrono::steady_clock::now() >= deadline;
        if (call->state != SUiCall::State::Queued || (leftChecks < 2 && !late))
            continue;
        call->state = SUiCall::State::Withdrawn;
        guard.unlock();
        g_source_destroy(source);
        g_source_unref(source);
        if (!late)
            return std::nullopt;
        g_warning("The thread that runs the main loop did not take the dialog within %lld s: it is not shown",
                  static_cast<long long>(k_TakeBound.count()));
        TellNotShownInTime();
        return 0;
    }
    guard.unlock();
    g_source_unref(source);
    return WaitForResult(*call);
}

// Starts GTK, then runs the calls queued for it. Lives as long as the process: the view library
// is never unloaded.
void RunOwnThread(SOwnThread& own)
{
    // Not holding the main context: a start that blocks for good would shut out a loop the host
    // starts later. Nothing else uses GTK before it is up.
    const bool ready = gtk_init_check(nullptr, nullptr) != FALSE;
    {
        std::lock_guard<std::mutex> guard(own.lock);
        own.ready = ready;
        own.started = true;
        own.id = std::this_thread::get_id();
    }
    own.changed.notify_all();
    for (;;) {
        const std::unique_ptr<CallHold> call(static_cast<CallHold*>(g_async_queue_pop(own.calls)));
        if (Take(**call))
            Finish(**call, RunOnUiThread(*(*call)->work));
    }
}

int RunOnOwnThread(const std::function<int()>& work)
{
    SOwnThread& own = OwnThread();
    std::unique_lock<std::mutex> guard(own.lock);
    if (!own.created) {
        own.created = true;
        std::thread([&own] { RunOwnThread(own); }).detach();
    }
    // GTK's start is waited for once, at most a bound, and a start given up on makes the views
    // answer that they could not show anything, at once, until it has come after all.
    if (!own.gaveUp && !own.changed.wait_for(guard, k_TakeBound, [&own] { return own.started; })) {
        own.gaveUp = true;
        g_warning("GTK did not start within %lld s: dialogs are not shown", static_cast<long long>(k_TakeBound.count()));
    }
    if (!own.started)
        TellNotShownInTime();
    if (!own.started || !own.ready)
        return 0;
    guard.unlock();
    auto call = std::make_shared<SUiCall>(work);
    g_async_queue_push(own.calls, new CallHold(call));
    return WaitForResult(*call);
}

}  // namespace

bool EnsureGtk()
{
    {
        SOwnThread& own = OwnThread();
        std::lock_guard<std::mutex> guard(own.lock);
        if (own.created)
            return own.started && own.ready;  // the library's thread starts GTK, or did
    }
    return gdk_display_get_default() != nullptr || gtk_init_check(nullptr, nullptr) != FALSE;
}

int RunOnUiThread(const std::function<int()>& work)
{
    GMainContext* context = g_main_context_default();
    const auto deadline = std::chrono::steady_clock::now() + k_TakeBound;
    for (;;) {
        // A host's GUI thread inside its loop's dispatch, or a view that shows another one.
        if (g_main_context_is_owner(context))
            return RunHolding(work);
        Route route = Route::Holder;
        if (g_main_context_acquire(context)) {
            route = RouteOfFreeContext();
            if (route == Route::Here) {
                const int result = RunHolding(work);
                g_main_context_release(context);
                return result;
            }
            g_main_context_release(context);
        }
        if (route == Route::OwnThread)
            return RunOnOwnThread(work);
        if (const std::optional<int> result = HandToHolder(context, work, deadline))
            return *result;
    }
}

}  // namespace arvo::ui

extern "C" __attribute__((visibility("default"))) int ArvoUi_RunsViewsHere()
{
    using namespace arvo::ui;
    GMainContext* context = g_main_context_default();
    if (g_main_context_is_owner(context))
        return 1;
    if (!g_main_context_acquire(context))
        return 0;  // another thread drives it: views run there
    const bool here = RouteOfFreeContext() == Route::Here;
    g_main_context_release(context);
    return here ? 1 : 0;
}

extern "C" __attribute__((visibility("default"))) void ArvoUi_SetNotShownHandler(ArvoUiNotShownHandler handler)
{
    arvo::ui::g_notShownHandler.store(handler);
}
