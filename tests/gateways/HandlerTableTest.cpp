#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"

#include <gtest/gtest.h>

#include <cstdint>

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

}  // namespace
}  // namespace arvo
