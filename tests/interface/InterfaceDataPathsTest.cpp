// tests/interface/InterfaceDataPathsTest.cpp
//
// Every data path of every interface driver gateway, in one table: the read and write commands of
// the byte-stream gateways and the frame commands of the CAN gateways. Each holds the gateway's
// lock for its whole run, so that it waits while another thread holds it; and each gives its own
// error code (or none, where it fails without one) on a port that was never opened.

#include "catalogue/Command_I_CAN.h"
#include "catalogue/Command_I_IPC.h"
#include "catalogue/Command_I_RS232.h"
#include "catalogue/Command_I_Socket.h"
#include "catalogue/Command_I_TwinCAT.h"
#include "catalogue/Command_I_USB.h"
#include "core/ErrorCodes.h"
#include "interface/GatewayIPCToNamedPipe.h"
#include "interface/GatewayIXXATtoVCIV2.h"
#include "interface/GatewayIXXATtoVCIV4.h"
#include "interface/GatewayKvaserToKvaserCanLib.h"
#include "interface/GatewayNItoNiCanLib.h"
#include "interface/GatewayNItoNiXnetLib.h"
#include "interface/GatewayRS232ToWin32.h"
#include "interface/GatewaySocketToSocketLib.h"
#include "interface/GatewayTwinCATToTwinCatAdsLib.h"
#include "interface/GatewayUSBToFtd2xxDrv.h"
#include "interface/GatewayUSBToHidDrv.h"
#include "interface/GatewayUSBToMcpDrv.h"
#include "interface/GatewayVectorToXLDrvLib.h"
#include "support/CommandValues.h"
#include "support/ScopedTempRegistry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace arvo {
namespace {

using namespace std::chrono_literals;
using testing::ErrorCode;

using GatewayMaker = std::function<std::unique_ptr<CGatewayIToDrv>()>;
using CommandMaker = std::function<std::unique_ptr<CCommandRoot>()>;

// Gives a factory and not a gateway, so that every row of every test starts with a new, unlocked
// gateway whose port was never opened.
template <class Gateway>
GatewayMaker Make()
{
    return [] { return std::make_unique<Gateway>(); };
}

// A write of three bytes: "data" alone, or "length" and "data" (TwinCAT: address, index and
// subindex first).
template <class Command>
CommandMaker WriteOf(uint32_t id, int32_t dataIndex)
{
    // Captures by value, because the returned function is stored in the table and runs long after
    // this call has ended.
    return [id, dataIndex] {
        auto command = std::make_unique<Command>(id);
        const std::vector<uint8_t> data{1, 2, 3};
        // Index 0 means the data stands alone. Otherwise the length goes just before it: Socket
        // passes 1, so length 3 lands at argument 0 and the bytes at 1; TwinCAT passes 4, so they
        // land at 3 and 4, and arguments 0 to 2 keep their initial values.
        if (dataIndex > 0) {
            testing::Set(*command, dataIndex - 1, uint32_t{3});
        }
        testing::SetBytes(*command, dataIndex, data);
        command->SetTimeout(20);
        return std::unique_ptr<CCommandRoot>(std::move(command));
    };
}

// A read of three bytes, its count at argument `countIndex`.
template <class Command>
CommandMaker ReadOf(uint32_t id, int32_t countIndex)
{
    return [id, countIndex] {
        auto command = std::make_unique<Command>(id);
        // The count is argument 0 for the plain byte streams and argument 3 for TwinCAT, behind
        // address, index and subindex.
        testing::Set(*command, countIndex, uint32_t{3});
        command->SetTimeout(20);
        return std::unique_ptr<CCommandRoot>(std::move(command));
    };
}

// A command of the port's own beside its data, with the arguments' initial values.
CommandMaker PortCommand(uint32_t id)
{
    // The type is fixed to the USB command, so this suits rows of the USB gateways only.
    return [id] {
        auto command = std::make_unique<CCommand_I_USB>(id);
        command->SetTimeout(20);
        return std::unique_ptr<CCommandRoot>(std::move(command));
    };
}

// Builds any of the six frame commands from its id. Argument 0 is filled for all of them,
// arguments 2 and 3 for the transmits only, and argument 1 keeps the value from
// InitParameterValues.
CommandMaker CanFrame(uint32_t id)
{
    return [id] {
        auto command = std::make_unique<CCommand_I_CAN>(id);
        command->InitParameterValues();
        const uint32_t cobId = 0x601;
        // Must match the number of bytes in `data`.
        const uint8_t dlc = 2;
        const std::vector<uint8_t> data{0x40, 0x00};
        command->SetParameterData(0, &cobId, sizeof cobId);
        // The ids of "transmit" and "transmit Ex" in CanDataPaths. A further transmit id has to be
        // added here as well, or its command goes out without length and data.
        if (id == 0x10001 || id == 0x10004) {
            command->SetParameterData(2, &dlc, sizeof dlc);
            command->SetParameterData(3, data.data(), static_cast<uint32_t>(data.size()));
        }
        command->SetTimeout(20);
        return std::unique_ptr<CCommandRoot>(std::move(command));
    };
}

// One row of expectations. `handled` and `closedCode` are separate because a code of 0 has two
// meanings: "HID write" is carried and fails with its status set but no code, while "transmit Ex"
// on Kvaser is not carried and leaves the command idle.
struct SDataPath {
    const char* name;
    GatewayMaker gateway;
    CommandMaker command;
    bool handled;        // false: the gateway does not carry the command (false, status untouched)
    uint32_t closedCode;  // the error code on a port never opened; 0: it fails without one
};

// Building this table at program start creates only the factories; gateways and commands come into
// being inside the tests, after the fixture has set up its registry.
const SDataPath k_DataPaths[] = {
    {"RS232 write", Make<CGatewayRS232ToWin32>(), WriteOf<CCommand_I_RS232>(1, 0), true, k_Error_Rs232WriteData},
    {"RS232 read", Make<CGatewayRS232ToWin32>(), ReadOf<CCommand_I_RS232>(2, 0), true, k_Error_Rs232ReadData},
    {"FTD2xx write", Make<CGatewayUSBToFtd2xxDrv>(), WriteOf<CCommand_I_USB>(0x20001, 0), true, k_Error_UsbWriteData},
    {"FTD2xx read", Make<CGatewayUSBToFtd2xxDrv>(), ReadOf<CCommand_I_USB>(0x20002, 0), true, k_Error_UsbReadData},
    {"HID write", Make<CGatewayUSBToHidDrv>(), WriteOf<CCommand_I_USB>(0x20001, 0), true, 0},
    {"HID read", Make<CGatewayUSBToHidDrv>(), ReadOf<CCommand_I_USB>(0x20002, 0), true, 0},
    {"MCP write", Make<CGatewayUSBToMcpDrv>(), WriteOf<CCommand_I_USB>(0x20001, 0), true, 0},
    {"MCP read", Make<CGatewayUSBToMcpDrv>(), ReadOf<CCommand_I_USB>(0x20002, 0), true, 0},
    {"FTD2xx rescan", Make<CGatewayUSBToFtd2xxDrv>(), PortCommand(0x20010), true,
     k_Error_UsbRescanningDevices},
    {"FTD2xx reload", Make<CGatewayUSBToFtd2xxDrv>(), PortCommand(0x20011), true,
     k_Error_UsbReloadingDevices},
    {"FTD2xx EEPROM read", Make<CGatewayUSBToFtd2xxDrv>(), PortCommand(0x21001), true, 0},
    {"FTD2xx EEPROM program", Make<CGatewayUSBToFtd2xxDrv>(), PortCommand(0x21002), true, 0},
    {"MCP password", Make<CGatewayUSBToMcpDrv>(), PortCommand(0x23001), true, 0},
    {"MCP NVRAM write", Make<CGatewayUSBToMcpDrv>(), PortCommand(0x23002), true, 0},
    {"MCP NVRAM read", Make<CGatewayUSBToMcpDrv>(), PortCommand(0x23003), true, 0},
    {"MCP SPI settings write", Make<CGatewayUSBToMcpDrv>(), PortCommand(0x23004), true, 0},
    {"MCP SPI settings read", Make<CGatewayUSBToMcpDrv>(), PortCommand(0x23005), true, 0},
    {"MCP chip settings write", Make<CGatewayUSBToMcpDrv>(), PortCommand(0x23006), true, 0},
    {"MCP chip settings read", Make<CGatewayUSBToMcpDrv>(), PortCommand(0x23007), true, 0},
    {"MCP GPIO directions write", Make<CGatewayUSBToMcpDrv>(), PortCommand(0x23008), true, 0},
    {"MCP GPIO directions read", Make<CGatewayUSBToMcpDrv>(), PortCommand(0x23009), true, 0},
    {"MCP GPIO values write", Make<CGatewayUSBToMcpDrv>(), PortCommand(0x2300A), true, 0},
    {"MCP GPIO values read", Make<CGatewayUSBToMcpDrv>(), PortCommand(0x2300B), true, 0},
    {"MCP SPI transfer", Make<CGatewayUSBToMcpDrv>(), PortCommand(0x2300C), true, 0},
    {"Socket write", Make<CGatewaySocketToSocketLib>(), WriteOf<CCommand_I_Socket>(0x40001, 1), true,
     k_Error_EtherCatWriteFrame},
    {"Socket read", Make<CGatewaySocketToSocketLib>(), ReadOf<CCommand_I_Socket>(0x40002, 0), true, 0},
    {"TwinCAT write", Make<CGatewayTwinCATToTwinCatAdsLib>(), WriteOf<CCommand_I_TwinCAT>(0x50001, 4), true,
     k_Error_AdsWriteFrame},
    {"TwinCAT read", Make<CGatewayTwinCATToTwinCatAdsLib>(), ReadOf<CCommand_I_TwinCAT>(0x50002, 3), true,
     k_Error_AdsReadFrame},
    {"IPC write", Make<CGatewayIPCToNamedPipe>(), WriteOf<CCommand_I_IPC>(0x60001, 0), true, k_Error_NamedPipeWrite},
    {"IPC read", Make<CGatewayIPCToNamedPipe>(), ReadOf<CCommand_I_IPC>(0x60002, 0), true, k_Error_NamedPipeRead},
};

// One CAN gateway and whether it takes the "Ex" frame commands; CanDataPaths multiplies these with
// the frame commands.
struct SCanVendor {
    const char* name;
    GatewayMaker gateway;
    bool carriesExFrames;
};

const SCanVendor k_CanVendors[] = {
    {"Kvaser", Make<CGatewayKvaserToKvaserCanLib>(), false}, {"Vector", Make<CGatewayVectorToXLDrvLib>(), false},
    {"NiXnet", Make<CGatewayNItoNiXnetLib>(), true},         {"NiCan", Make<CGatewayNItoNiCanLib>(), true},
    {"Vci4", Make<CGatewayIXXATtoVCIV4>(), false},           {"Vci3", Make<CGatewayIXXATtoVCIV3>(), false},
    {"Vci2", Make<CGatewayIXXATtoVCIV2>(), false},
};

// The frame commands of every CAN vendor: transmit fails with the transmit code, each receive
// with the receive code; the "Ex" forms only where the vendor carries them.
std::vector<SDataPath> CanDataPaths()
{
    struct SFrameCommand {
        const char* name;
        uint32_t id;
        bool ex;
        uint32_t code;
    };
    const SFrameCommand frames[] = {
        {"transmit", 0x10001, false, k_Error_CanTransmitFrame},
        {"receive", 0x10002, false, k_Error_CanReceiveFrame},
        {"filtered receive", 0x10003, false, k_Error_CanReceiveFrame},
        {"transmit Ex", 0x10004, true, k_Error_CanTransmitFrame},
        {"receive Ex", 0x10005, true, k_Error_CanReceiveFrame},
        {"filtered receive Ex", 0x10006, true, k_Error_CanReceiveFrame},
    };
    std::vector<SDataPath> paths;
    for (const SCanVendor& vendor : k_CanVendors) {
        for (const SFrameCommand& frame : frames) {
            // Seven vendors times six frames give 42 rows. The plain forms are handled by all, the
            // "Ex" forms by NiXnet and NiCan alone, which makes 27 handled rows and 15 that are
            // not.
            const bool handled = !frame.ex || vendor.carriesExFrames;
            // A command that is not carried stays untouched, so its expected code is 0 and not the
            // frame's.
            paths.push_back({frame.name, vendor.gateway, CanFrame(frame.id), handled, handled ? frame.code : 0});
        }
    }
    return paths;
}

// Keeps the fixed table first and appends the CAN rows, so rows 0 to 29 are k_DataPaths and the
// CAN rows start at 30. PathName's row numbers refer to this order.
std::vector<SDataPath> AllDataPaths()
{
    std::vector<SDataPath> paths(std::begin(k_DataPaths), std::end(k_DataPaths));
    // Kept in a variable because begin() and end() below must belong to the same vector; two calls
    // would give iterators of two different ones.
    const std::vector<SDataPath> can = CanDataPaths();
    paths.insert(paths.end(), can.begin(), can.end());
    return paths;
}

// The CAN names repeat for each vendor, so only the row number tells them apart: row 42 is (42 -
// 30) / 6 = 2, the third vendor, NiXnet, with remainder 0, its "transmit".
std::string PathName(const SDataPath& path, size_t index)
{
    return std::string(path.name) + " (row " + std::to_string(index) + ")";
}

class InterfaceDataPaths : public ::testing::Test {
protected:
    // Outlives the gateways, which are locals of the test bodies and are destroyed before the
    // fixture.
    test::CScopedTempRegistry m_registry;
};

TEST_F(InterfaceDataPaths, OnAPortNeverOpenedEachFailsWithItsOwnCode)
{
    const std::vector<SDataPath> paths = AllDataPaths();
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(PathName(paths[i], i));
        std::unique_ptr<CGatewayIToDrv> gateway = paths[i].gateway();
        std::unique_ptr<CCommandRoot> command = paths[i].command();
        EXPECT_FALSE(gateway->ProcessCommand(command.get(), nullptr, 0, 0));
        EXPECT_EQ(ErrorCode(*command), paths[i].closedCode);
        // Checks both directions at once: a carried command must have left the idle state even
        // though it failed, and one that is not carried must still be in it.
        EXPECT_EQ(command->GetStatus() != k_CommandStatus_Idle, paths[i].handled) << "status set";
        // The failing way out must free the lock too, or the next command from another thread
        // would wait forever.
        EXPECT_FALSE(gateway->IsLocked()) << "the lock is left";
    }
}

// Bounded on purpose: with the lock in place the command cannot end before the lock is freed,
// and a command that took no lock ends long before the bound.
TEST_F(InterfaceDataPaths, EachWaitsWhileAnotherThreadHoldsTheGatewayLock)
{
    const std::vector<SDataPath> paths = AllDataPaths();
    for (size_t i = 0; i < paths.size(); ++i) {
        // A command the gateway does not carry has no data path to hold the lock for, so it is not
        // required to wait.
        if (!paths[i].handled) {
            continue;
        }
        SCOPED_TRACE(PathName(paths[i], i));
        std::unique_ptr<CGatewayIToDrv> gateway = paths[i].gateway();
        std::unique_ptr<CCommandRoot> command = paths[i].command();
        // Asserted before the thread exists: an early return past a joinable std::thread would end
        // the program.
        ASSERT_TRUE(gateway->Lock());
        // The task refers to this row's gateway and command, which is sound because the thread is
        // joined before either is destroyed.
        std::packaged_task<bool()> task([&] { return gateway->ProcessCommand(command.get(), nullptr, 0, 0); });
        // Has to come before the task is moved into the thread, since the moved-from task no
        // longer has a result to share.
        std::future<bool> done = task.get_future();
        std::thread caller(std::move(task));
        // A passing row uses up the full 200 ms, so the 57 handled rows take at least 11.4
        // seconds. A mismatch must not leave the test here, because the unlock and the join below
        // still have to run.
        EXPECT_EQ(done.wait_for(200ms), std::future_status::timeout) << "ran past the held gateway lock";
        // Still idle means the gateway marks the command only after it has got the lock, not on
        // entry.
        EXPECT_EQ(command->GetStatus(), k_CommandStatus_Idle) << "touched while the lock was held";
        // Must precede the join: the caller is waiting for this lock, so joining first would never
        // return.
        EXPECT_TRUE(gateway->Unlock());
        caller.join();
        // Once let through, the command ends as it does without the wait: it fails with the row's
        // own code.
        EXPECT_FALSE(done.get());
        EXPECT_EQ(ErrorCode(*command), paths[i].closedCode);
    }
}

}  // namespace
}  // namespace arvo
