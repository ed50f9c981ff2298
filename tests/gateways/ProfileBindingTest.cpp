// tests/gateways/ProfileBindingTest.cpp
//
// The CiA 402 profile's handlers in a family's dispatch: a family row that names a profile
// command by its id runs the handler the profile's lookup finds, and a level that dispatches over
// its own rows and then another table (the profile's, for a family that takes it whole) runs its
// own row of an id first, the other table's for an id it leaves, and nothing for an id neither has.
#include "Arvo4GatewayFixture.h"

#include "core/ApplicationCommandIds.h"
#include "gateways/vcs_dcs/common/Cia402Profile.h"
#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"

#include <gtest/gtest.h>

#include <string>

namespace arvo::test {
namespace {

// A gateway level, only as the type of its handlers: each handler notes which table ran it.
struct SBindingLevel {
    std::string ran;
};

bool OwnPosition(SBindingLevel& level, CCommandRoot& /*command*/, const DeviceLayerPath& /*path*/)
{
    level.ran = "own position";
    return true;
}
bool BelowPosition(SBindingLevel& level, CCommandRoot& /*command*/, const DeviceLayerPath& /*path*/)
{
    level.ran = "below position";
    return true;
}
bool BelowVelocity(SBindingLevel& level, CCommandRoot& /*command*/, const DeviceLayerPath& /*path*/)
{
    level.ran = "below velocity";
    return true;
}

constexpr handler_rows::HandlerRow<SBindingLevel> kOwnRows[] = {{k_Vcs_GetPositionIs, &OwnPosition}};
constexpr handler_rows::HandlerRow<SBindingLevel> kBelowRows[] = {{k_Vcs_GetVelocityIs, &BelowVelocity},
                                                                  {k_Vcs_GetPositionIs, &BelowPosition}};

TEST(ProfileBinding, AHandlerBoundByIdIsTheOneTheLookupFinds)
{
    EXPECT_EQ(ProfileHandler<k_Vcs_GetPositionIs>, CCia402Profile::FindHandler(k_Vcs_GetPositionIs));
    EXPECT_EQ(ProfileHandler<k_Vcs_ResetDevice>, CCia402Profile::FindHandler(k_Vcs_ResetDevice));
    EXPECT_EQ(ProfileHandler<k_Vcs_GetObject>, CCia402Profile::FindHandler(k_Vcs_GetObject));
    EXPECT_EQ(ProfileHandler<k_Vcs_SetQuickStopState>, CCia402Profile::FindHandler(k_Vcs_SetQuickStopState));
    EXPECT_EQ(CCia402Profile::FindHandler(k_Vcs_ReadEscRegister), nullptr);
}

TEST(ProfileBinding, ALevelRunsItsOwnRowFirstThenTheNextTablesAndNothingForAnIdNeitherHas)
{
    const struct {
        uint32_t id;
        bool result;
        const char* ran;
    } cases[] = {
        {k_Vcs_GetPositionIs, true, "own position"},    // its own row wins over the one below
        {k_Vcs_GetVelocityIs, true, "below velocity"},  // an id it leaves runs the next table's
        {k_Vcs_GetMovementState, false, ""},            // no table has it: Idle, false
    };
    for (const auto& c : cases) {
        SBindingLevel level;
        auto command = MakeVcsCommand(c.id);
        EXPECT_EQ((handler_rows::RunRowOf<kOwnRows, kBelowRows>(level, *command, DeviceLayerPath{})), c.result)
            << std::hex << c.id;
        EXPECT_EQ(level.ran, c.ran) << std::hex << c.id;
        if (!c.result) {
            EXPECT_EQ(command->GetStatus(), k_CommandStatus_Idle);
        }
    }
    SBindingLevel alone;
    auto velocity = MakeVcsCommand(k_Vcs_GetVelocityIs);
    EXPECT_FALSE(handler_rows::RunRowOf<kOwnRows>(alone, *velocity, DeviceLayerPath{}));
    EXPECT_EQ(alone.ran, "");
}

}  // namespace
}  // namespace arvo::test
