// tests/gateways/ProfileBindingTest.cpp
//
// The CiA 402 profile's handlers bound into a family's dispatch when the program is built: the
// handler a family row names by id is the one the profile's lookup finds, and a drive level's
// table is the family's rows (which win over the profile's of the same id) and the profile's rows
// of every id the family leaves, one row per id.
#include "core/ApplicationCommandIds.h"
#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"

#include <gtest/gtest.h>

#include <iterator>

namespace arvo::test {
namespace {

// A drive of a family, only as the type of its handlers: none is run here.
class CBindingDrive : public CCia402Drive {};

constexpr uint32_t kIdOfTheFamilysOwn = 0x7FFF0001;

bool FamilyPosition(CBindingDrive& /*drive*/, CCommandRoot& /*command*/, const DeviceLayerPath& /*path*/)
{
    return true;
}
bool FamilyOwn(CBindingDrive& /*drive*/, CCommandRoot& /*command*/, const DeviceLayerPath& /*path*/)
{
    return true;
}

constexpr handler_rows::HandlerRow<CBindingDrive> kFamilyRows[] = {
    {k_Vcs_GetPositionIs, &FamilyPosition},
    {kIdOfTheFamilysOwn, &FamilyOwn},
    handler_rows::ProfileRow<CBindingDrive, k_Vcs_GetVelocityIs>,
};

TEST(ProfileBinding, AHandlerBoundByIdIsTheOneTheLookupFinds)
{
    EXPECT_EQ(ProfileHandler<k_Vcs_GetPositionIs>, CCia402Profile::FindHandler(k_Vcs_GetPositionIs));
    EXPECT_EQ(ProfileHandler<k_Vcs_ResetDevice>, CCia402Profile::FindHandler(k_Vcs_ResetDevice));
    EXPECT_EQ(ProfileHandler<k_Vcs_GetObject>, CCia402Profile::FindHandler(k_Vcs_GetObject));
    EXPECT_EQ(ProfileHandler<k_Vcs_SetQuickStopState>, CCia402Profile::FindHandler(k_Vcs_SetQuickStopState));
    EXPECT_EQ(CCia402Profile::FindHandler(kIdOfTheFamilysOwn), nullptr);
}

TEST(ProfileBinding, ADriveLevelHasTheFamilysRowsAndTheProfilesItLeavesOncePerId)
{
    constexpr auto bound = handler_rows::BoundRows<CBindingDrive, kFamilyRows, true>();
    // The family's GetPositionIs and GetVelocityIs stand for the profile's own rows of those ids.
    static_assert(bound.size() == std::size(kFamilyRows) + std::size(cia402_profile::kRows) - 2);
    static constexpr CHandlerTable table(bound);
    static_assert(table.HasUniqueIds());

    ASSERT_NE(table.Find(k_Vcs_GetPositionIs), nullptr);
    EXPECT_EQ(table.Find(k_Vcs_GetPositionIs)->handler, &FamilyPosition);
    ASSERT_NE(table.Find(kIdOfTheFamilysOwn), nullptr);
    EXPECT_EQ(table.Find(kIdOfTheFamilysOwn)->handler, &FamilyOwn);
    for (const cia402_profile::SProfileRow& row : cia402_profile::kRows) {
        EXPECT_NE(table.Find(row.id), nullptr) << std::hex << row.id;
    }
    ASSERT_NE(table.Find(k_Vcs_GetMovementState), nullptr);
    EXPECT_EQ(table.Find(k_Vcs_GetMovementState)->handler,
              (&handler_rows::RunsProfileRow<CBindingDrive, cia402_profile::RowIndexOf(k_Vcs_GetMovementState)>));

    // A level without the profile dispatches over the family's rows alone.
    constexpr auto alone = handler_rows::BoundRows<CBindingDrive, kFamilyRows, false>();
    static_assert(alone.size() == std::size(kFamilyRows));
}

}  // namespace
}  // namespace arvo::test
