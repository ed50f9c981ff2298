// tests/api/LibraryGlobalsTest.cpp
//
// Unloading: the library globals close every device still open before their locks go, and the
// two export locks never exclude each other.

#include "api/FakeCommunicationModel.h"

#include "api/LibraryGlobals.h"
#include "platform/QorSingleLock.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>

namespace arvo::test {
namespace {

// Runs the library's global state against a fake communication model whose script counts models
// created, destroyed and told to close all devices. CFakeModelScope is made before the globals, so
// its counters can still be read after they are gone. The two lock tests hold one CQorSingleLock
// while taking a second, from another thread to show independence and from the same thread to show
// reentry.
TEST(LibraryGlobals, UnloadingWithADeviceOpenClosesItBeforeTheLibraryGoes)
{
    CFakeModelScope fake;
    auto globals = std::make_unique<CLibraryGlobals>();
    {
        // The inner block drops this shared_ptr before the reset below, so the test itself no
        // longer keeps the factory alive when the globals go.
        std::shared_ptr<CModuleFactory> factory = globals->App().GetModuleFactory();
        uint64_t keyHandle = 0;
        ASSERT_TRUE(factory->GetCommunicationModel()->OpenDevice("VAVAD 2", "ARVO4", "CANopen", "USB", "USB0",
                                                                 &keyHandle, nullptr));
        EXPECT_FALSE(factory->GetCommunicationModel()->AreAllDevicesClosed());
    }
    globals.reset();
    EXPECT_EQ(fake.script.closeAllCalls, 1);
    EXPECT_EQ(fake.script.destroyed, 1);
}

TEST(LibraryGlobals, UnloadingWithoutAnyCallBuildsNothing)
{
    CFakeModelScope fake;
    {
        CLibraryGlobals globals;
    }
    EXPECT_EQ(fake.script.created, 0);
}

TEST(LibraryGlobals, TheOpenCloseAndDialogLocksDoNotExcludeEachOther)
{
    CQorSingleLock openClose(&OpenCloseLock(), true);
    // std::launch::async forces a second thread; a deferred call would run on the thread that
    // already holds openClose and prove nothing.
    auto other = std::async(std::launch::async, [] {
        CQorSingleLock dialog(&DialogLock(), true);
        return dialog.IsLocked();
    });
    EXPECT_TRUE(other.get());
}

TEST(LibraryGlobals, TheOpenCloseLockIsReentrantForItsHolder)
{
    CQorSingleLock outer(&OpenCloseLock(), true);
    CQorSingleLock inner(&OpenCloseLock(), true);
    EXPECT_TRUE(inner.IsLocked());
}

}  // namespace
}  // namespace arvo::test
