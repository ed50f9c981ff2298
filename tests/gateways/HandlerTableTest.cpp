#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <iterator>
#include <thread>
#include <vector>

namespace arvo {
namespace {

struct SHandlerTableTestRow {
    uint32_t id;
    int handler;
};

constexpr SHandlerTableTestRow kHandlerTableTestRows[] = {
    {0x10003, 3}, {0x10001, 1}, {0xF0002, 6}, {0x20001, 4}, {0x10002, 2}, {0xD0011, 5},
};
constexpr CHandlerTable kHandlerTableTestById(kHandlerTableTestRows);
static_assert(kHandlerTableTestById.HasUniqueIds());
static_assert(kHandlerTableTestById.Find(0x10002)->handler == 2);

TEST(HandlerTable, FindsEveryRowWhateverItsPlaceAndNothingForAnotherId)
{
    for (const SHandlerTableTestRow& row : kHandlerTableTestRows) {
        const SHandlerTableTestRow* found = kHandlerTableTestById.Find(row.id);
        ASSERT_NE(found, nullptr) << row.id;
        EXPECT_EQ(found->handler, row.handler);
    }
    for (const uint32_t other : {0u, 0x10000u, 0x10004u, 0x20000u, 0xD0012u, 0xF0003u, 0xFFFFFFFFu}) {
        EXPECT_EQ(kHandlerTableTestById.Find(other), nullptr) << other;
    }
    constexpr SHandlerTableTestRow twice[] = {{7, 1}, {3, 2}, {7, 3}};
    EXPECT_FALSE(CHandlerTable(twice).HasUniqueIds());
}

// The handler of the id's row as the table's search gives it; -1 for an id without a row.
int SearchedHandler(uint32_t id)
{
    const SHandlerTableTestRow* row = kHandlerTableTestById.Find(id);
    return row != nullptr ? row->handler : -1;
}

int RememberedHandler(uint32_t id)
{
    const SHandlerTableTestRow* row = handler_rows::FindRow<kHandlerTableTestRows>(id);
    return row != nullptr ? row->handler : -1;
}

// Repeats, ids without a row between them, and switches back, as a host and the levels a command
// passes ask.
constexpr uint32_t kHandlerTableTestAsked[] = {0x10002, 0x10002, 0x10004, 0x10002, 0x10004, 0x10004, 0xD0011,
                                               0x10004, 0x10002, 0,       0xD0011, 0x20000, 0x10001, 0x20000};

TEST(HandlerTable, TheRowsItRemembersAreTheIdsAskedWhateverWasAskedBeforeOnAnyThread)
{
    for (const uint32_t id : kHandlerTableTestAsked) {
        EXPECT_EQ(RememberedHandler(id), SearchedHandler(id)) << std::hex << id;
    }
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (size_t first = 0; first < 4; ++first) {
        threads.emplace_back([&wrong, first] {
            for (size_t i = 0; i < 20000; ++i) {
                const uint32_t id =
                    kHandlerTableTestAsked[(first + i * (first + 1)) % std::size(kHandlerTableTestAsked)];
                if (RememberedHandler(id) != SearchedHandler(id)) {
                    ++wrong;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace arvo
