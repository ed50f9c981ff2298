// tests/interface/InterfacePlugInMonitorTest.cpp
// Which kernel device events count as plug events, and how the monitor turns a burst of them
// into one update once the settle time has passed.
#include "interface/InterfacePlugInEventSource.h"
#include "interface/InterfacePlugInMonitor.h"
#include "support/ScriptedPlugInEvents.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace arvo {
namespace {

using namespace std::chrono_literals;

std::string Uevent(const std::vector<std::string>& fields)
{
    std::string message;
    for (const std::string& field : fields) {
        message += field;
        message.push_back('\0');
    }
    return message;
}

TEST(UeventPlugInEventSource, AddAndRemoveOfUsbDevicesSerialPortsAndHidDevicesArePlugEvents)
{
    const struct {
        std::vector<std::string> fields;
        EPlugEvent event;
    } cases[] = {
        {{"add@/devices/pci0/usb1/1-2", "ACTION=add", "SUBSYSTEM=usb", "DEVTYPE=usb_device"}, EPlugEvent::PlugIn},
        {{"remove@/devices/pci0/usb1/1-2", "ACTION=remove", "SUBSYSTEM=usb", "DEVTYPE=usb_device"},
         EPlugEvent::PlugOut},
        {{"add@/devices/pci0/usb1/1-2/1-2:1.0", "ACTION=add", "SUBSYSTEM=usb", "DEVTYPE=usb_interface"},
         EPlugEvent::Other},
        {{"add@/devices/virtual/tty/ttyUSB0", "ACTION=add", "SUBSYSTEM=tty"}, EPlugEvent::PlugIn},
        {{"remove@/devices/hidraw/hidraw3", "ACTION=remove", "SUBSYSTEM=hidraw"}, EPlugEvent::PlugOut},
        {{"change@/devices/virtual/tty/ttyUSB0", "ACTION=change", "SUBSYSTEM=tty"}, EPlugEvent::Other},
        {{"add@/devices/virtual/net/veth0", "ACTION=add", "SUBSYSTEM=net"}, EPlugEvent::Other},
        {{"ACTION=add"}, EPlugEvent::Other},
        {{"SUBSYSTEM=tty", "ACTION=ad"}, EPlugEvent::Other},
    };
    for (const auto& entry : cases) {
        const std::string message = Uevent(entry.fields);
        EXPECT_EQ(CUeventPlugInEventSource::ParseUevent(message.data(), message.size()), entry.event) << message;
    }
    EXPECT_EQ(CUeventPlugInEventSource::ParseUevent(nullptr, 0), EPlugEvent::Other);
}

TEST(UeventPlugInEventSource, AnInterruptEndsEveryWaitAtOnce)
{
    CUeventPlugInEventSource source;  // without a netlink socket here it only waits
    source.Interrupt();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(source.WaitForEvent(10s), EPlugEvent::None);
    EXPECT_EQ(source.WaitForEvent(10s), EPlugEvent::None);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

// Counts the updates the monitor asks for.
class CCountingUpdater : public CInterfacePlugInUpdater {
public:
    uint32_t GetSettleTime() const override { return 100; }
    bool UpdateAfterPlugEvent(int32_t kind) override
    {
        kinds.push_back(kind);
        return true;
    }
    std::vector<int32_t> kinds;
};

TEST(InterfacePlugInMonitor, KeepsTheFirstEventOfABurstAndUpdatesOnceItHasSettled)
{
    testing::CScriptedPlugInEvents events;
    std::unique_ptr<CInterfacePlugInEventSource> source = events.Maker()();
    CInterfacePlugInMonitor monitor(*source, events.Ticks());
    CCountingUpdater updater;

    EXPECT_FALSE(monitor.MarkPlugIn()) << "nothing to report to yet";
    ASSERT_TRUE(monitor.SetManager(&updater));
    for (EPlugEvent event : {EPlugEvent::PlugOut, EPlugEvent::Other, EPlugEvent::PlugIn}) {
        events.Push(event);
        EXPECT_TRUE(monitor.PumpMessage());
    }
    EXPECT_TRUE(monitor.IsPending());
    events.Advance(100);
    EXPECT_FALSE(monitor.ProcessPendingEvent()) << "exactly the settle time is not past it";
    events.Advance(1);
    EXPECT_TRUE(monitor.ProcessPendingEvent());
    EXPECT_EQ(updater.kinds, std::vector<int32_t>{0}) << "the burst's first event, a plug-out";
    EXPECT_FALSE(monitor.ProcessPendingEvent());

    events.Push(EPlugEvent::Other);
    EXPECT_TRUE(monitor.PumpMessage());
    events.Advance(1000);
    EXPECT_FALSE(monitor.ProcessPendingEvent()) << "another kind of device changes nothing";
    EXPECT_EQ(updater.kinds.size(), 1u);
}

TEST(InterfacePlugInMonitor, SettlesAcrossAWrapOfTheTickCount)
{
    testing::CScriptedPlugInEvents events;
    std::unique_ptr<CInterfacePlugInEventSource> source = events.Maker()();
    CInterfacePlugInMonitor monitor(*source, events.Ticks());
    CCountingUpdater updater;
    monitor.SetManager(&updater);
    events.SetNow(0xFFFFFFF0u);
    EXPECT_TRUE(monitor.MarkPlugIn());
    events.Advance(100);
    EXPECT_FALSE(monitor.ProcessPendingEvent());
    events.Advance(17);
    EXPECT_TRUE(monitor.ProcessPendingEvent());
    EXPECT_EQ(updater.kinds, std::vector<int32_t>{1});
}

}  // namespace
}  // namespace arvo
