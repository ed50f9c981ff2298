// tests/integration/LayerStackTest.cpp
//
// The real layer stack called as a host calls it: the exports over the application, virtual
// device, device, protocol-stack and interface layers, with no stand-in for any of them.

#include "api/ARVO_WinDLLApp.h"
#include "api/CommunicationModel.h"
#include "api/LayerStackBuilder.h"
#include "api/LayerWiring.h"
#include "api/VirtualCommandSet_Manager.h"
#include "interface/InterfaceManager.h"
#include "platform/SerialDeviceList.h"
#include "ps/InterfaceManagerCreator.h"
#include "support/FakeInterfaceManager.h"
#include "support/ScopedTempRegistry.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

using Selection = std::vector<std::string>;

// Reads a whole name selection through one of the selection exports; the call gets the start
// flag, the buffer, its size, the end flag and the error code.
template <class Call>
Selection ReadSelection(Call call, unsigned int& code)
{
    Selection names;
    ArvoBool end = 0;
    // The start flag is 1 for the first call and 0 afterwards. The loop ends when the export
    // raises the end flag, when a call fails, or at 100 names, so an export that doesn't raise the
    // flag fails a comparison instead of hanging the test.
    for (ArvoBool start = 1; end == 0 && names.size() < 100; start = 0) {
        char name[128] = {};
        // Cleared before each call, so after the loop the caller sees the code of the last call
        // made, including that of a failed one.
        code = 0;
        if (call(start, name, static_cast<uint16_t>(sizeof name), &end, &code) == 0) {
            break;
        }
        // Appended after a successful call even if the buffer stayed blank. An empty selection
        // therefore means that the very first call returned 0.
        names.emplace_back(name);
    }
    return names;
}

class RealLayerStack : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so a device left open by one test doesn't stay open for the
    // next.
    void TearDown() override
    {
        unsigned int code = 0;
        VCS_CloseAllDevices(&code);
    }

    // Destroyed after TearDown, so the closing above still runs with the temporary registry in
    // place.
    CScopedTempRegistry m_registry;
};

TEST_F(RealLayerStack, BuildsWithTheRealManagersAndRegistersEveryDefaultPath)
{
    InstallLayerWiring();
    CVirtualCommandSet_Manager manager(0x7E57);
    // Comparing with the table's own size shows that no default path was refused. That would also
    // hold for a shortened table, so the next line pins the count.
    EXPECT_EQ(RegisterDefaultPaths(manager), GetDefaultPaths().size());
    EXPECT_EQ(GetDefaultPaths().size(), 26u);

    CCommunicationModel model;
    EXPECT_TRUE(model.BuildLayerStack());
}

// An interface manager handed to a protocol stack by names is found there by its interfaces, and
// is gone after it is removed.
TEST_F(RealLayerStack, AnInterfaceManagerIsAddedToAndRemovedFromAProtocolStackByNames)
{
    InstallLayerWiring();
    CVirtualCommandSet_Manager manager(0x7E58);
    ASSERT_EQ(RegisterDefaultPaths(manager), GetDefaultPaths().size());
    const std::string device = k_DefaultVirtualDeviceName;
    // The stack is handed the address of this local, which is declared after the manager and so
    // destroyed before it. The removal below has to take the pointer out first.
    testing::CFakeInterfaceManager interfaces;
    interfaces.interfaces = {"TESTBUS"};
    CLayerManagerBase* found = nullptr;
    // Establishes that TESTBUS is unknown beforehand, so the later find can succeed only through
    // the added manager.
    EXPECT_FALSE(manager.FindInterfaceManagerByNames(device, "ARVO4", "DRAVO SERIAL V2", "TESTBUS", found));
    EXPECT_FALSE(manager.AddInterfaceManagerByNames(device, "ARVO4", "NO SUCH STACK", &interfaces));
    // The parameter accepts a plain layer manager base, so a wrong kind of manager compiles and
    // has to be refused at run time.
    CLayerManagerBase stranger(0x7E58);
    EXPECT_FALSE(manager.AddInterfaceManagerByNames(device, "ARVO4", "DRAVO SERIAL V2", &stranger))
        << "not an interface manager";
    ASSERT_TRUE(manager.AddInterfaceManagerByNames(device, "ARVO4", "DRAVO SERIAL V2", &interfaces));
    ASSERT_TRUE(manager.FindInterfaceManagerByNames(device, "ARVO4", "DRAVO SERIAL V2", "TESTBUS", found));
    // The same object must come back, not merely one that offers an interface of the same name.
    EXPECT_EQ(found, &interfaces);
    EXPECT_FALSE(manager.FindInterfaceManagerByNames(device, "ARVO4", "CANopen", "TESTBUS", found))
        << "another stack does not hold it";
    EXPECT_TRUE(manager.RemoveInterfaceManagerByNames(device, "ARVO4", "DRAVO SERIAL V2", &interfaces));
    EXPECT_FALSE(manager.FindInterfaceManagerByNames(device, "ARVO4", "DRAVO SERIAL V2", "TESTBUS", found));
    // Removal must take out the one manager passed to it and leave the USB interface registered by
    // the default paths.
    ASSERT_TRUE(manager.FindInterfaceManagerByNames(device, "ARVO4", "DRAVO SERIAL V2", "USB", found))
        << "the stack's own interfaces stay";
}

TEST_F(RealLayerStack, ListsTheRealDeviceNames)
{
    unsigned int code = 0;
    const Selection names =
        ReadSelection([](ArvoBool start, char* name, uint16_t size, ArvoBool* end,
                         unsigned int* error) { return VCS_GetDeviceNameSelection(start, name, size, end, error); },
                      code);
    EXPECT_EQ(code, 0u);
    // Comparing vectors checks the order as well as the names, so a reordered registration fails
    // here.
    EXPECT_EQ(names, (Selection{"ARVO4", "ARVO2", "ARVO"}));
}

TEST_F(RealLayerStack, ListsTheProtocolStacksOfArvo4)
{
    unsigned int code = 0;
    // The lambda fixes the names that lead to the level being listed and passes the iteration
    // arguments through unchanged.
    const Selection names = ReadSelection(
        [](ArvoBool start, char* name, uint16_t size, ArvoBool* end, unsigned int* error) {
            return VCS_GetProtocolStackNameSelection("ARVO4", start, name, size, end, error);
        },
        code);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(names, (Selection{"DRAVO SERIAL V2", "CANopen"}));
}

TEST_F(RealLayerStack, ListsTheInterfacesOfArvo4OnSerialV2)
{
    unsigned int code = 0;
    const Selection names = ReadSelection(
        [](ArvoBool start, char* name, uint16_t size, ArvoBool* end, unsigned int* error) {
            return VCS_GetInterfaceNameSelection("ARVO4", "DRAVO SERIAL V2", start, name, size, end, error);
        },
        code);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(names, (Selection{"USB", "RS232"}));
}

// The tests' driver path holds the stand-in D2XX library, which lists no device here: the USB
// interface has its driver, and no port.
TEST_F(RealLayerStack, UsbPortSelectionThroughTheStandInDriverWithoutDevicesIsEmpty)
{
    unsigned int code = 0;
    const Selection names = ReadSelection(
        [](ArvoBool start, char* name, uint16_t size, ArvoBool* end, unsigned int* error) {
            return VCS_GetPortNameSelection("ARVO4", "DRAVO SERIAL V2", "USB", start, name, size, end, error);
        },
        code);
    // No code is required here, because an empty list ends in a failed call. The next line rules
    // out just the one failure that would mean the driver was missing.
    EXPECT_TRUE(names.empty());
    EXPECT_NE(code, 0x10000009u) << "driver library not loaded: " << std::hex << code;
}

TEST_F(RealLayerStack, SerialPortSelectionListsTheMachinesSerialDevices)
{
    unsigned int code = 0;
    const Selection names = ReadSelection(
        [](ArvoBool start, char* name, uint16_t size, ArvoBool* end, unsigned int* error) {
            return VCS_GetPortNameSelection("ARVO4", "DRAVO SERIAL V2", "RS232", start, name, size, end, error);
        },
        code);
    EXPECT_NE(code, 0x10000009u) << std::hex << code;
    // The expected list comes from the machine running the test. Where it is empty the comparison
    // is skipped, since the selection may then end with an error code.
    const Selection devices = ListSerialDevices();
    if (!devices.empty()) {
        EXPECT_EQ(code, 0u) << std::hex << code;
        EXPECT_EQ(names, devices);
    }
}

TEST_F(RealLayerStack, OpenFailsCleanlyAndCloseAllThenReleasesTheFactories)
{
    unsigned int code = 0;
    EXPECT_EQ(VCS_OpenDevice("ARVO4", "DRAVO SERIAL V2", "USB", "USB0", &code), nullptr);
    EXPECT_NE(code, 0u);
    EXPECT_NE(code, 0x10000001u) << std::hex << code;  // not an internal error
    // The factory must exist after the failed open, otherwise its absence after closing would
    // prove nothing.
    EXPECT_TRUE(GetDllApp().HasModuleFactory());

    // A nonzero start value shows that the 0 expected below was written by the call.
    code = 7;
    EXPECT_EQ(VCS_CloseAllDevices(&code), 1);
    EXPECT_EQ(code, 0u);
    EXPECT_FALSE(GetDllApp().HasModuleFactory());
}

TEST(LayerWiring, LeavesAnInstalledInterfaceManagerStandInInPlace)
{
    int calls = 0;
    const auto standIn = [&calls](int32_t) -> std::unique_ptr<CInterfaceManagerBase> {
        ++calls;
        return nullptr;
    };
    const CInterfaceManagerCreator::Creator previous = CInterfaceManagerCreator::SetCreator(standIn);
    InstallLayerWiring();
    EXPECT_EQ(CInterfaceManagerCreator::Create(1), nullptr);
    EXPECT_EQ(calls, 1);
    CInterfaceManagerCreator::SetCreator(previous);
}

TEST(LayerWiring, MakesTheRealInterfaceManagerWithoutAStandIn)
{
    const CInterfaceManagerCreator::Creator previous = CInterfaceManagerCreator::SetCreator(nullptr);
    InstallLayerWiring();
    const std::unique_ptr<CInterfaceManagerBase> manager = CInterfaceManagerCreator::Create(1);
    ASSERT_NE(manager, nullptr);
    // The creator returns the base type, so the cast is what tells the real manager from another
    // implementation.
    EXPECT_NE(dynamic_cast<CInterfaceManager*>(manager.get()), nullptr);
    std::vector<std::string> names;
    EXPECT_TRUE(manager->GetInterfaceNameSelection(&names, nullptr));
    CInterfaceManagerCreator::SetCreator(previous);
}

}  // namespace
}  // namespace arvo::test
