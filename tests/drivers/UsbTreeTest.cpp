// tests/drivers/UsbTreeTest.cpp
#include "drivers/UsbTree.h"

#include "support/FakeHidDevice.h"
#include "support/FakeUsbSysfs.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

// Bus 1: an FTDI device on port 3 behind a hub, a HID device with a hidraw interface on port 1;
// bus 2: a device on port 4 without serial number.
class UsbTreeFixture : public ::testing::Test {
protected:
    // Filling the fake after tree was constructed works because the folders are read by Refresh,
    // not by the constructor.
    void SetUp() override
    {
        sysfs.AddRootHub(1, 4);
        sysfs.AddHub("1-3", 4);
        sysfs.AddDevice("1-3.2", 0x0403, 0x6001, "FT01");
        sysfs.AddInterface("1-3.2", 0, "ttyUSB0");
        sysfs.AddDevice("1-1", 0x04d8, 0x00de, "HID7");
        sysfs.AddInterface("1-1", 0, "hidraw3");
        sysfs.AddRootHub(2, 4);
        sysfs.AddDevice("2-4", 0x0403, 0x6001, "");
    }

    test::CFakeUsbSysfs sysfs;
    uint32_t tick = 1000;
    // The clock is a function that returns tick, so a test moves time by changing that member. The
    // tree depends on sysfs for its root, so it must be declared after it.
    CUsbTree tree{sysfs.Root(), [this] { return tick; }};
};

TEST_F(UsbTreeFixture, PortChainsFollowBusAndPortNumbers)
{
    ASSERT_TRUE(tree.Refresh());
    std::vector<std::string> chains;
    ASSERT_TRUE(tree.FindPortChains(0x0403, 0x6001, chains));
    // The sysfs name "1-3.2" becomes the chain "1-3-2": bus 1, port 3 of the root hub, port 2 of
    // the hub behind it.
    EXPECT_EQ(chains, (std::vector<std::string>{"1-3-2", "2-4"}));
    // The vector still holds two chains from the first search. That only "1-1" remains shows that
    // a search replaces the list and does not add to it.
    ASSERT_TRUE(tree.FindPortChains(0x04d8, 0x00de, chains));
    EXPECT_EQ(chains, (std::vector<std::string>{"1-1"}));
}

TEST_F(UsbTreeFixture, LookupByChainGivesTheInterfaceNodeAndTheIds)
{
    ASSERT_TRUE(tree.Refresh());
    // A null path marks the device without an interface, whose expected path depends on the
    // temporary root and is put together in the loop. For chains that are not found, only the
    // return value is checked.
    const struct {
        const char* chain;
        bool found;
        const char* path;
        uint16_t vendorId;
        const char* serial;
    } cases[] = {
        {"1-1", true, "/dev/hidraw3", 0x04d8, "HID7"},
        {"1-3-2", true, "/dev/ttyUSB0", 0x0403, "FT01"},
        {"2-4", true, nullptr, 0x0403, ""},  // no interface: the device's own folder
        {"1-3", false, "", 0, ""},           // a hub is no device
        {"1", false, "", 0, ""},             // neither controller nor root hub
    };
    for (const auto& entry : cases) {
        std::string path;
        std::string serial;
        uint16_t vendorId = 0;
        uint16_t productId = 0;
        EXPECT_EQ(tree.FindByPortChain(entry.chain, path, vendorId, productId, serial), entry.found) << entry.chain;
        if (entry.found) {
            EXPECT_EQ(path, entry.path ? std::string(entry.path) : sysfs.Root() + "/2-4") << entry.chain;
            EXPECT_EQ(vendorId, entry.vendorId) << entry.chain;
            EXPECT_EQ(serial, entry.serial) << entry.chain;
        }
    }
}

TEST_F(UsbTreeFixture, ATreeYoungerThan100MsIsReusedAlsoAcrossTheTickWrap)
{
    ASSERT_TRUE(tree.Refresh());
    // The device is gone from the fake at once, so whether the search still finds it tells if
    // Refresh reused the old tree or built a new one.
    sysfs.Remove("1-1");
    std::vector<std::string> chains;
    // An age of exactly k_ReuseMs still counts as young. One more tick makes the tree too old.
    tick += CUsbTree::k_ReuseMs;
    ASSERT_TRUE(tree.Refresh());
    ASSERT_TRUE(tree.FindPortChains(0x04d8, 0x00de, chains));
    EXPECT_EQ(chains.size(), 1u) << "reused";
    tick += 1;
    ASSERT_TRUE(tree.Refresh());
    ASSERT_TRUE(tree.FindPortChains(0x04d8, 0x00de, chains));
    EXPECT_TRUE(chains.empty()) << "rebuilt after 101 ms";

    sysfs.AddDevice("1-1", 0x04d8, 0x00de, "HID7");
    // The jump is far longer than the reuse time, so the next Refresh builds a tree that holds the
    // device again, stamped 16 ticks before the counter wraps.
    tick = 0xFFFFFFF0u;
    ASSERT_TRUE(tree.Refresh());
    sysfs.Remove("1-1");
    // Unsigned subtraction gives the right age: 20 - 0xFFFFFFF0 is 16 + 20 = 36 modulo 2^32.
    // Comparing the two ticks directly would take the tree for one from the future.
    tick = 20;  // 36 ms later, past the wrap
    ASSERT_TRUE(tree.Refresh());
    ASSERT_TRUE(tree.FindPortChains(0x04d8, 0x00de, chains));
    EXPECT_EQ(chains.size(), 1u) << "reused across the wrap";
    // Time does not move here, so only Invalidate can be the cause of the rebuild.
    tree.Invalidate();
    ASSERT_TRUE(tree.Refresh());
    ASSERT_TRUE(tree.FindPortChains(0x04d8, 0x00de, chains));
    EXPECT_TRUE(chains.empty()) << "rebuilt after Invalidate";
}

// A tree of the device root follows the root: one built below another root a moment ago (as the
// previous test's fixture left it) is rebuilt at once, however young.
TEST(UsbTree, ATreeOfTheDeviceRootIsRebuiltAtOnceBelowAnotherRoot)
{
    // The empty root makes the tree follow the device root. The clock stands still, so by age
    // alone the first tree would be reused for ever.
    CUsbTree tree({}, [] { return 1000u; });
    std::vector<std::string> chains;
    {
        test::CFakeHidRoot first;
        first.Sysfs().AddRootHub(1, 4);
        first.Sysfs().AddDevice("1-2", 0x04d8, 0x00de, "FIRST");
        ASSERT_TRUE(tree.Refresh());
        ASSERT_TRUE(tree.FindPortChains(0x04d8, 0x00de, chains));
        EXPECT_EQ(chains, std::vector<std::string>{"1-2"});
    }
    // Replaces the root after the first one has gone out of scope. The tree must notice the new
    // path, or it would still report "1-2".
    test::CFakeHidRoot second;
    second.Sysfs().AddRootHub(1, 4);
    second.Sysfs().AddDevice("1-3", 0x04d8, 0x00de, "SECOND");
    ASSERT_TRUE(tree.Refresh());
    ASSERT_TRUE(tree.FindPortChains(0x04d8, 0x00de, chains));
    EXPECT_EQ(chains, std::vector<std::string>{"1-3"});
}

TEST(UsbTree, WithoutBusesTheSearchFindsNothing)
{
    test::CFakeUsbSysfs empty;
    CUsbTree tree(empty.Root());
    EXPECT_TRUE(tree.Refresh());
    // The old entry shows that a search without a match empties the list.
    std::vector<std::string> chains{"stale"};
    EXPECT_TRUE(tree.FindPortChains(0, 0, chains));
    EXPECT_TRUE(chains.empty());

    // A root that does not exist makes Refresh fail, whereas an empty one is a valid tree without
    // buses. The search itself succeeds in both cases and finds nothing.
    CUsbTree missing(empty.Root() + "/none");
    EXPECT_FALSE(missing.Refresh());
    EXPECT_TRUE(missing.FindPortChains(0, 0, chains));
}

// The node rules that the sysfs fixture does not reach.
TEST(UsbTreeNodes, RootHubAddsNoLevelAndClonesKeepChildOrderAndParent)
{
    // Numbers passed in count from 0 and those in a chain from 1, so controller 0 is "1",
    // connection 2 is port 3, and the children 0 and 1 are ports 1 and 2.
    CUsbHostController controller(0);
    auto rootHub = std::make_unique<CUsbHub>(true);
    auto device = std::make_unique<CUsbDevice>();
    device->SetConnectionInfo(2, "/dev/own", 1, 2, 0, {});
    for (int c = 0; c < 2; ++c) {
        auto child = std::make_unique<CUsbDevice>();
        child->SetConnectionInfo(c, c == 0 ? "" : "/dev/second", 0, 0, 0, {});
        device->AddChild(std::move(child));
    }
    // The raw pointers are taken before ownership moves into the parent. The nodes themselves stay
    // where they are, so the pointers hold as long as controller lives.
    CUsbDevice* devicePtr = device.get();
    rootHub->AddChild(std::move(device));
    CUsbHub* hubPtr = rootHub.get();
    controller.AddChild(std::move(rootHub));
    EXPECT_EQ(controller.GetPortChain(), "1");
    // The root hub is the controller's own hub, so it repeats the controller's chain and does not
    // add a part to it.
    EXPECT_EQ(hubPtr->GetPortChain(), "1");
    EXPECT_EQ(devicePtr->GetPortChain(), "1-3");
    EXPECT_EQ(devicePtr->GetChildren()[1]->GetPortChain(), "1-3-2");

    std::string path;
    std::string serial;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    // Only the first child is asked for a path. Its path is empty, so the device's own is used,
    // and "/dev/second" of the other child is not considered.
    ASSERT_TRUE(devicePtr->GetDeviceInfo(path, vendorId, productId, serial));
    EXPECT_EQ(path, "/dev/own") << "the first child has no path";

    std::vector<std::string> chains;
    ASSERT_TRUE(controller.FindPortChainsByIds(0, 0, chains));
    // The device itself has ids 1 and 2 and does not match. The controller and the root hub are
    // not reported either.
    EXPECT_EQ(chains, (std::vector<std::string>{"1-3-1", "1-3-2"})) << "child nodes carry ids 0";

    std::unique_ptr<CUsbDeviceBase> clone = devicePtr->Clone();
    ASSERT_EQ(clone->GetChildren().size(), 2u);
    EXPECT_EQ(clone->GetChildren()[1]->GetDevicePath(), "/dev/second");
    // The clone is a deep copy: its children point to the clone and not to the original device.
    // The clone itself has no parent until it is added to one.
    EXPECT_EQ(clone->GetChildren()[0]->GetParent(), clone.get());
    EXPECT_EQ(clone->GetParent(), nullptr);
}

}  // namespace
}  // namespace arvo
