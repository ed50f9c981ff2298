// tests/interface/InterfaceBaseTest.cpp
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "support/FakeDriverGateway.h"
#include "interface/InterfaceClasses.h"
#include "interface/InterfaceNames.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

using testing::InstallFakeDriver;
using testing::SFakeDriverState;

// No driver is selected, so there are no ports: setting something on all of zero ports succeeds,
// while asking for one port's value fails, without recording an error.
TEST(InterfaceBase, AnInterfaceWithoutPortsAnswersTheFanOutsWithSuccess)
{
    CInterface_USB usb;
    CErrorInfo error;
    EXPECT_TRUE(usb.SetBaudrateSelection({9600}));
    EXPECT_TRUE(usb.InitPortSettings(9600, 100));
    EXPECT_TRUE(usb.UpdateDeviceInfos({}));
    uint32_t baudrate = 0;
    EXPECT_FALSE(usb.GetDefaultPortSettings(&baudrate, nullptr, &error));
    EXPECT_FALSE(error.HasError());
    // The old entry shows that the list is cleared, not appended to.
    std::vector<std::string> names{"stale"};
    EXPECT_TRUE(usb.GetPortNameSelection(&names, &error));
    EXPECT_TRUE(names.empty());
    int16_t index = 0;
    EXPECT_FALSE(usb.GetPortIndex("USB", &index));
    // A failed search overwrites the index with -1, so callers can't mistake the initial 0 for a
    // hit.
    EXPECT_EQ(index, -1);
}

TEST(InterfaceBase, EqualityCountsCaseAndIdWhileFindPortIgnoresCase)
{
    auto state = std::make_shared<SFakeDriverState>();
    state->portNames = {"USB0"};
    auto maker = InstallFakeDriver("FTD2xx", state);
    CInterface_USB usb;
    usb.SetInterfaceName("USB");
    ASSERT_TRUE(usb.SelectDriver("FTD2xx", nullptr));
    CPortBase* port = nullptr;
    EXPECT_TRUE(usb.FindPort("usb", "USB0", &port));
    EXPECT_NE(port, nullptr);

    CInterface_USB lower;
    lower.SetInterfaceName("usb");
    EXPECT_FALSE(usb.IsEqual(&lower));
    std::unique_ptr<CInterfaceBase> clone = usb.Clone();
    EXPECT_TRUE(usb.IsEqual(clone.get()));
    // The clone is equal although it has no ports: ports don't count in the comparison, but the id
    // does.
    EXPECT_TRUE(clone->GetPorts().empty());
    clone->SetId(3);
    EXPECT_FALSE(usb.IsEqual(clone.get()));
    EXPECT_FALSE(usb.IsEqual(nullptr));
}

TEST(InterfaceBase, CloseInterfaceSucceedsOnceThenLacksItsGateway)
{
    auto state = std::make_shared<SFakeDriverState>();
    auto maker = InstallFakeDriver("NAMED PIPE", state);
    CInterface_IPC ipc;
    ipc.SetInterfaceName("IPC");
    ASSERT_TRUE(ipc.SelectDefaultDriver(nullptr));
    EXPECT_TRUE(ipc.CloseInterface(nullptr));
    CErrorInfo error;
    // The first close gave up the gateway, so a second one is an internal error, and the locking
    // mode has nothing left to act on.
    EXPECT_FALSE(ipc.CloseInterface(&error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_Internal);
    EXPECT_EQ(error.GetProducer()->GetProducerName(), "Interface_IPC");
    EXPECT_FALSE(ipc.SetLockingMode(1));
}

TEST(InterfaceBase, DriverNamesAreComparedByteForByte)
{
    auto state = std::make_shared<SFakeDriverState>();
    auto maker = InstallFakeDriver("XL Driver", state);
    CInterface_Vector vector;
    EXPECT_FALSE(vector.SelectDriver("xl driver", nullptr));
    // An unknown driver name is a plain refusal; the missing-library mark is kept for a known
    // driver whose gateway can't be had, as with TwinCAT below.
    EXPECT_FALSE(vector.IsDriverLibraryMissing());
    EXPECT_TRUE(vector.SelectDriver("XL Driver", nullptr));
    EXPECT_EQ(vector.GetPorts().size(), 1u);
}

TEST(InterfaceBase, ADriverWithoutItsLibraryMarksTheInterfaceUnusable)
{
    CInterface_TwinCAT twinCat;  // no TwinCAT ADS gateway is installed
    EXPECT_FALSE(twinCat.SelectDefaultDriver(nullptr));
    EXPECT_TRUE(twinCat.IsDriverLibraryMissing());
}

TEST(InterfaceNames, SortKeepsByteOrder)
{
    std::vector<std::string> names{"COM2", "COM10", "alpha", "Beta"};
    // Bytes decide, not numbers or letters: '1' (0x31) puts COM10 before COM2 (0x32), and capitals
    // come before 'a' (0x61).
    SortNamesByByteValue(names);
    EXPECT_EQ(names, (std::vector<std::string>{"Beta", "COM10", "COM2", "alpha"}));
}

}  // namespace
}  // namespace arvo
