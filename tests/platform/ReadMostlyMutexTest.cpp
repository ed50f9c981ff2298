// tests/platform/ReadMostlyMutexTest.cpp
#include "platform/ReadMostlyMutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace arvo;
using namespace std::chrono_literals;

TEST(ReadMostlyMutex, AHolderWaitsUntilTheLookupUnderWayHasLeft)
{
    CReadMostlyMutex mutex;
    std::promise<void> entered;
    std::promise<void> mayLeave;
    std::shared_future<void> leave = mayLeave.get_future().share();
    auto lookup = std::async(std::launch::async, [&] {
        return mutex.ReadWithoutLock([&] {
            entered.set_value();
            leave.wait();
            return 7;
        });
    });
    entered.get_future().wait();

    std::atomic<bool> held{false};
    auto holder = std::async(std::launch::async, [&] {
        std::lock_guard<CReadMostlyMutex> hold(mutex);
        held = true;
    });
    EXPECT_EQ(holder.wait_for(100ms), std::future_status::timeout);
    EXPECT_FALSE(held);

    mayLeave.set_value();
    EXPECT_EQ(lookup.get(), 7);
    ASSERT_EQ(holder.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(held);
}

TEST(ReadMostlyMutex, ALookupThatMeetsAHolderWaitsForItAndSeesItsChange)
{
    CReadMostlyMutex mutex;
    int value = 1;
    std::unique_lock<CReadMostlyMutex> hold(mutex);
    auto lookup = std::async(std::launch::async, [&] { return mutex.ReadWithoutLock([&] { return value; }); });
    EXPECT_EQ(lookup.wait_for(100ms), std::future_status::timeout);
    value = 2;
    hold.unlock();
    ASSERT_EQ(lookup.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(lookup.get(), 2);

    // Free again: a lookup runs at once and sees the last holder's value.
    EXPECT_EQ(mutex.ReadWithoutLock([&] { return value; }), 2);
}

// Holders grow, shrink and refill a list of shared entries (moving its storage) while lookups
// copy entries out of it: every lookup sees a whole list, and an entry it copied stays alive
// after the list dropped it (the sanitizers would report a use after free).
TEST(ReadMostlyMutex, LookupsSeeWholeListsWhileHoldersRebuildThem)
{
    CReadMostlyMutex mutex;
    std::vector<std::shared_ptr<int>> list{std::make_shared<int>(1)};
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::atomic<long> lookups{0};

    std::vector<std::thread> readers;
    for (int reader = 0; reader < 3; ++reader) {
        readers.emplace_back([&] {
            while (!stop) {
                std::shared_ptr<int> last = mutex.ReadWithoutLock([&] {
                    // A list is whole when every entry holds the list's length.
                    for (const auto& entry : list) {
                        if (*entry != static_cast<int>(list.size())) {
                            ++torn;
                        }
                    }
                    return list.empty() ? nullptr : list.back();
                });
                if (last && *last < 0) {
                    ++torn;
                }
                ++lookups;
            }
        });
    }
    for (int round = 1; round <= 2000; ++round) {
        std::lock_guard<CReadMostlyMutex> hold(mutex);
        const int size = 1 + round % 17;
        std::vector<std::shared_ptr<int>> rebuilt;
        for (int i = 0; i < size; ++i) {
            rebuilt.push_back(std::make_shared<int>(size));
        }
        list.swap(rebuilt);
    }
    // Lookups must have run while the holders worked, not only after them.
    while (lookups < 1000) {
        std::this_thread::yield();
    }
    stop = true;
    for (std::thread& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(torn, 0);
}
