// tests/integration/CancelledHostThreadTest.cpp
// A host thread cancelled while it is inside an export: the call runs to its end and answers, the
// process lives on, and the cancel acts at the thread's next cancellation point after the call.

#include "support/PseudoTerminal.h"
#include "support/ScopedTempRegistry.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <cstdlib>
#include <string>

namespace arvo::test {
namespace {

struct SCancelledOpen {
    std::string port;
    ArvoHandle handle = nullptr;
    bool returned = false;
    bool ranOnAfterTheCall = false;
};

// The thread asks for its own cancel first: pending, it would act at the first cancellation point
// the open reaches (the port's and the settings' files are opened on the way down).
void* OpenWithACancelPending(void* argument)
{
    auto* run = static_cast<SCancelledOpen*>(argument);
    ::pthread_cancel(::pthread_self());
    unsigned int code = 0;
    run->handle = VCS_OpenDevice("ARVO4", "DRAVO SERIAL V2", "RS232", run->port.c_str(), &code);
    run->returned = true;
    ::pthread_testcancel();
    run->ranOnAfterTheCall = true;
    return nullptr;
}

// In a child process: a cancel that unwound the thread inside the library would end it.
[[noreturn]] void CancelAnOpenAndExit()
{
    CPseudoTerminal terminal;
    SCancelledOpen run;
    run.port = terminal.SlavePath();
    pthread_t thread;
    if (::pthread_create(&thread, nullptr, OpenWithACancelPending, &run) != 0)
        std::_Exit(2);
    void* result = nullptr;
    if (::pthread_join(thread, &result) != 0)
        std::_Exit(3);
    if (!run.returned || result != PTHREAD_CANCELED || run.ranOnAfterTheCall)
        std::_Exit(4);
    // The open went through: the device closes as any other.
    unsigned int code = 0;
    if (run.handle == nullptr || VCS_CloseDevice(run.handle, &code) == 0)
        std::_Exit(5);
    std::exit(0);
}

TEST(CancelledHostThread, AnExportRunsToItsEndAndTheCancelActsAfterIt)
{
    CScopedTempRegistry registry;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CancelAnOpenAndExit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace arvo::test
