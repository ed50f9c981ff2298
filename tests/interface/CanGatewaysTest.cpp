// tests/interface/CanGatewaysTest.cpp
// The CAN driver gateways against their stand-in libraries on a virtual CAN bus,
// with a plain bus member on the other side: the frame commands, the port operations and the
// device-info operations, and what the CAN family answers without any hardware.
#include "catalogue/Command_I_CAN.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "interface/DeviceInfoHandling.h"
#include "interface/GatewayIXXATtoVCIV2.h"
#include "interface/GatewayIXXATtoVCIV4.h"
#include "interface/GatewayKvaserToKvaserCanLib.h"
#include "interface/GatewayNItoNiCanLib.h"
#include "interface/GatewayNItoNiXnetLib.h"
#include "interface/GatewayVectorToXLDrvLib.h"
#include "sim/CanVirtualBus.h"
#include "support/FakeCanLibrary.h"
#include "support/IxxatBoardRegistry.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTempRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace arvo {
namespace {

using namespace std::chrono_literals;
using arvosim::CCanBusMember;
using arvosim::SCanBusFrame;
using test::CFakeCanLibrary;

constexpr uint32_t k_Transmit = 0x10001;
constexpr uint32_t k_Receive = 0x10002;
constexpr uint32_t k_ReceiveFiltered = 0x10003;
constexpr uint32_t k_TransmitEx = 0x10004;

// A gateway of one vendor with the handler an interface would give it.
struct SVendor {
    const char* name;
    const char* libraryFile;
    SFakeCanChannel channel;  // bus set by the fixture
    const char* interfaceName;
    const char* portName;
    std::function<std::unique_ptr<CGatewayIToDrv>()> makeGateway;
    std::function<std::unique_ptr<CDeviceInfoHandlingBase>()> makeHandler;
    uint32_t closePortError;
    bool listingFailsWithoutHardware;                 // the handle cannot list then, and the names stay
    bool putsCanHeadInFront;                          // a port name "1" stands for "CAN1"
    bool carriesExFrames;                             // 29-bit "Ex" commands too
    bool sendsFramesWithoutData;                      // remote requests and SYNC-like frames reach the bus
    bool closeLeavesCopiesTheChannel;                 // a copy's close does not close the channel others use
    std::vector<test::SIxxatBoardKey> boardRegistry;  // the machine hive's boards, where the driver reads them
    bool resetKeepsReceivedFrames = false;            // the reset restarts only a session in trouble
};

const SVendor k_Vendors[] = {
    {"Kvaser",
     "libcanlib32.so",
     {nullptr, 7001, "Kvaser Bench Board v2", 2, 0, "", 0},
     "Kvaser_Bench Board v2 0",
     "CAN0",
     [] { return std::make_unique<CGatewayKvaserToKvaserCanLib>(); },
     [] { return std::make_unique<CKvaserDeviceInfoHandling>(); },
     k_Error_PortNotOpen,
     true,
     true,
     false,
     false,
     false,
     {}},
    {"Vector",
     "libvxlapi64.so",
     {nullptr, 1, "VX7720 Channel 1", 57, 0, "On board CAN", 0},
     "Vector_VX7720 Channel 1",
     "CAN1",
     [] { return std::make_unique<CGatewayVectorToXLDrvLib>(); },
     [] { return std::make_unique<CVectorDeviceInfoHandling>(); },
     k_Error_PortNotOpen,
     false,
     true,
     false,
     false,
     false,
     {}},
    {"NiXnet",
     "libnixnet.so",
     {nullptr, 0, "NI PCX-4711", 0, 0, "CAN1", 0},
     "NI_PCX-4711 0",
     "CAN1",
     [] { return std::make_unique<CGatewayNItoNiXnetLib>(); },
     [] { return std::make_unique<CNiDeviceInfoHandling>(); },
     k_Error_ClosingPort,
     true,
     true,
     true,
     true,
     true,
     {},
     true},
    {"NiCan",
     "libnican.so",
     {nullptr, 2, "", 1, 3, "", 1},
     "NI_PXI-CAN 0",
     "CAN3",
     [] { return std::make_unique<CGatewayNItoNiCanLib>(); },
     [] { return std::make_unique<CNiDeviceInfoHandling>(); },
     k_Error_ClosingPort,
     true,
     false,
     true,
     true,
     true,
     {}},
    {"Vci4",
     "libvcinpl.so",
     {nullptr, 1, "CANbridge 4", 4, 1, "", 0},
     "IXXAT_CANbridge 4 0",
     "CAN1",
     [] { return std::make_unique<CGatewayIXXATtoVCIV4>(); },
     [] { return std::make_unique<CIxxatDeviceInfoHandling>(); },
     k_Error_ClosingPort,
     true,
     true,
     false,
     true,
     false,
     {}},
    {"Vci3",
     "libvcinpl.so",
     {nullptr, 2, "CANcard 3", 3, 0, "", 0},
     "IXXAT_CANcard 3 0",
     "CAN0",
     [] { return std::make_unique<CGatewayIXXATtoVCIV3>(); },
     [] { return std::make_unique<CIxxatDeviceInfoHandling>(); },
     k_Error_ClosingPort,
     true,
     true,
     false,
     true,
     false,
     {}},
    {"Vci2",
     "libvci11un6.so",
     {nullptr, 1, "CANbridge 2", 0, 0, "", 0},
     "IXXAT_CANbridge 2 0",
     "CAN0",
     [] { return std::make_unique<CGatewayIXXATtoVCIV2>(); },
     [] { return std::make_unique<CIxxatDeviceInfoHandling>(); },
     k_Error_ClosingPort,
     true,
     true,
     false,
     true,
     false,
     {{"0198", "CANbridge 2", true, 1}, {"1", "CANbridge 2", true, 1}}},
};

std::string VendorName(const ::testing::TestParamInfo<SVendor>& info)
{
    return info.param.name;
}

std::unique_ptr<CCommand_I_CAN> Transmit(uint32_t cobId, std::vector<uint8_t> data, uint8_t rtr = 0,
                                         uint32_t commandId = k_Transmit)
{
    auto command = std::make_unique<CCommand_I_CAN>(commandId);
    const auto dlc = static_cast<uint8_t>(data.size());
    command->SetParameterData(0, &cobId, sizeof cobId);
    command->SetParameterData(1, &rtr, sizeof rtr);
    command->SetParameterData(2, &dlc, sizeof dlc);
    command->SetParameterData(3, data.data(), static_cast<uint32_t>(data.size()));
    return command;
}

std::unique_ptr<CCommand_I_CAN> FilteredReceive(uint32_t cobId, uint32_t timeoutMs)
{
    auto command = std::make_unique<CCommand_I_CAN>(k_ReceiveFiltered);
    command->InitParameterValues();
    const uint8_t rtr = 0;
    command->SetParameterData(0, &cobId, sizeof cobId);
    command->SetParameterData(1, &rtr, sizeof rtr);
    command->SetTimeout(timeoutMs);
    return command;
}

uint32_t CanErrorCode(const CCommandRoot& command)
{
    CErrorInfo error;
    command.GetErrorInfo(&error);
    return error.GetErrorCode();
}

uint32_t ReturnedCobId(const CCommandRoot& command)
{
    uint32_t cobId = 0;
    command.GetReturnParameterData(0, &cobId, sizeof cobId);
    return cobId;
}

std::vector<uint8_t> ReturnedData(const CCommandRoot& command)
{
    std::vector<uint8_t> data(command.GetReturnParameterLength(3));
    if (!data.empty()) {
        command.GetReturnParameterData(3, data.data(), static_cast<uint32_t>(data.size()));
    }
    return data;
}

SCanBusFrame Frame(uint32_t identifier, std::vector<uint8_t> data)
{
    SCanBusFrame frame;
    frame.identifier = identifier;
    frame.dataLengthCode = static_cast<uint8_t>(data.size());
    std::copy(data.begin(), data.end(), frame.data);
    return frame;
}

// One vendor's gateway, its interface opened and its port opened on a fresh bus, and a peer.
class CanGateway : public ::testing::TestWithParam<SVendor> {
protected:
    void SetUp() override
    {
        test::WriteIxxatBoardRegistry(m_registry.StoreDir(), GetParam().boardRegistry);
        SFakeCanChannel channel = GetParam().channel;
        channel.bus = m_bus.c_str();
        m_library.SetChannels({channel});
        ASSERT_TRUE(m_peer.Join(m_bus));
        m_gateway = GetParam().makeGateway();
        ASSERT_TRUE(m_gateway->IsDriverLoaded());
        ASSERT_TRUE(m_gateway->SetDeviceInfoHandling(m_handler.get()));
        std::vector<std::string> names;
        ASSERT_TRUE(m_gateway->RefreshInterfaceNames(names));
        ASSERT_EQ(names, std::vector<std::string>{GetParam().interfaceName});
        ASSERT_TRUE(m_gateway->SetPortInterfaceName(GetParam().interfaceName));
        ASSERT_TRUE(m_gateway->InitDeviceInfos());
        CErrorInfo error;
        ASSERT_TRUE(m_gateway->OpenInterface(GetParam().interfaceName, &error)) << std::hex << error.GetErrorCode();
        ASSERT_TRUE(m_gateway->OpenPort(GetParam().portName, &error)) << std::hex << error.GetErrorCode();
    }
    void TearDown() override
    {
        if (m_gateway) {
            (void)m_gateway->ClosePort(nullptr);
        }
    }

    test::CScopedTempRegistry m_registry;
    CFakeCanLibrary m_library{GetParam().libraryFile};
    const std::string m_bus = test::UniqueBusName();
    CCanBusMember m_peer;
    std::unique_ptr<CDeviceInfoHandlingBase> m_handler = GetParam().makeHandler();
    std::unique_ptr<CGatewayIToDrv> m_gateway;
};

TEST_P(CanGateway, TransmittedFrameReachesAnotherBusMember)
{
    auto command = Transmit(0x601, {0x40, 0x00});
    ASSERT_TRUE(m_gateway->ProcessCommand(command.get(), nullptr, 0, 0));
    EXPECT_EQ(command->GetStatusText(), "Successful");
    SCanBusFrame frame;
    ASSERT_TRUE(m_peer.Receive(frame, 1s));
    EXPECT_EQ(frame.identifier, 0x601u);
    EXPECT_FALSE(frame.remote);
    EXPECT_EQ(frame.dataLengthCode, 2);
    EXPECT_EQ(frame.data[0], 0x40);
}

TEST_P(CanGateway, FilteredReceiveTakesOnlyItsCobId)
{
    ASSERT_TRUE(m_peer.Send(Frame(0x182, {9, 9, 9})));
    ASSERT_TRUE(m_peer.Send(Frame(0x581, {0x43, 0x00, 0x10})));
    auto command = FilteredReceive(0x581, 1000);
    ASSERT_TRUE(m_gateway->ProcessCommand(command.get(), nullptr, 0, 0)) << std::hex << CanErrorCode(*command);
    EXPECT_EQ(ReturnedCobId(*command), 0x581u);
    EXPECT_EQ(ReturnedData(*command), (std::vector<uint8_t>{0x43, 0x00, 0x10}));
}

// What every protocol stack's exchange does before its request: the reset succeeds without
// error, and (where the driver's reset empties the receive queue) the frames that came before it
// are gone, so none is taken for the answer.
TEST_P(CanGateway, ResetPortDropsTheFramesThatCameBefore)
{
    ASSERT_TRUE(m_peer.Send(Frame(0x581, {0x43, 0x00, 0x10})));
    std::this_thread::sleep_for(100ms);  // in the channel's receive queue by now, also where a thread fills it
    CErrorInfo error;
    error.SetErrorCode(k_Error_Internal);
    ASSERT_TRUE(m_gateway->ResetPort(&error));
    EXPECT_EQ(error.GetErrorCode(), 0u);
    if (!GetParam().resetKeepsReceivedFrames) {
        auto stale = FilteredReceive(0x581, 20);
        EXPECT_FALSE(m_gateway->ProcessCommand(stale.get(), nullptr, 0, 0));
        EXPECT_EQ(CanErrorCode(*stale), k_Error_CanReceiveFrame);
    } else {
        auto kept = FilteredReceive(0x581, 1000);
        EXPECT_TRUE(m_gateway->ProcessCommand(kept.get(), nullptr, 0, 0));
    }

    ASSERT_TRUE(m_peer.Send(Frame(0x581, {0x60})));
    auto fresh = FilteredReceive(0x581, 1000);
    ASSERT_TRUE(m_gateway->ProcessCommand(fresh.get(), nullptr, 0, 0)) << std::hex << CanErrorCode(*fresh);
    EXPECT_EQ(ReturnedData(*fresh), (std::vector<uint8_t>{0x60}));
}

TEST_P(CanGateway, ReceiveWithoutFrameFailsWithReceiveErrorAndKeepsTheFilterValues)
{
    auto filtered = FilteredReceive(0x581, 20);
    EXPECT_FALSE(m_gateway->ProcessCommand(filtered.get(), nullptr, 0, 0));
    EXPECT_EQ(CanErrorCode(*filtered), k_Error_CanReceiveFrame);
    EXPECT_EQ(ReturnedCobId(*filtered), 0x581u);
    EXPECT_TRUE(ReturnedData(*filtered).empty());

    auto any = std::make_unique<CCommand_I_CAN>(k_Receive);
    any->SetTimeout(0);
    EXPECT_FALSE(m_gateway->ProcessCommand(any.get(), nullptr, 0, 0));
    EXPECT_EQ(CanErrorCode(*any), k_Error_CanReceiveFrame);
}

TEST_P(CanGateway, FrameWithoutDataReachesTheBusOnlyWhereTheHandleSendsIt)
{
    auto request = Transmit(0x701, {}, 1);
    const uint8_t asked = 1;
    request->SetParameterData(2, &asked, sizeof asked);
    ASSERT_TRUE(m_gateway->ProcessCommand(request.get(), nullptr, 0, 0)) << std::hex << CanErrorCode(*request);
    auto sync = Transmit(0x080, {});
    ASSERT_TRUE(m_gateway->ProcessCommand(sync.get(), nullptr, 0, 0)) << std::hex << CanErrorCode(*sync);
    SCanBusFrame frame;
    if (!GetParam().sendsFramesWithoutData) {
        EXPECT_FALSE(m_peer.Receive(frame, 50ms));
        return;
    }
    ASSERT_TRUE(m_peer.Receive(frame, 1s));
    EXPECT_EQ(frame.identifier, 0x701u);
    EXPECT_TRUE(frame.remote);
    EXPECT_EQ(frame.dataLengthCode, 1);
    ASSERT_TRUE(m_peer.Receive(frame, 1s));
    EXPECT_EQ(frame.identifier, 0x080u);
    EXPECT_FALSE(frame.remote);
    EXPECT_EQ(frame.dataLengthCode, 0);
}

TEST_P(CanGateway, ExFormsRunOnlyWhereTheGatewayCarriesThem)
{
    auto ex = Transmit(0x1234567, {1, 2}, 0, k_TransmitEx);
    const bool sent = m_gateway->ProcessCommand(ex.get(), nullptr, 0, 0);
    EXPECT_EQ(sent, GetParam().carriesExFrames);
    SCanBusFrame frame;
    if (!GetParam().carriesExFrames) {
        EXPECT_EQ(ex->GetStatusText(), "Idle");
        return;
    }
    ASSERT_TRUE(m_peer.Receive(frame, 1s));
    EXPECT_TRUE(frame.extended);
    EXPECT_EQ(frame.identifier, 0x1234567u);
}

TEST_P(CanGateway, RefusesCommandsOfOtherLayers)
{
    auto command = Transmit(0x601, {1});
    command->SetLayer(2);
    EXPECT_FALSE(m_gateway->ProcessCommand(command.get(), nullptr, 0, 0));
    EXPECT_EQ(command->GetStatusText(), "Idle");
    EXPECT_FALSE(m_gateway->ProcessCommand(nullptr, nullptr, 0, 0));
}

TEST_P(CanGateway, UnofferedBitRateFailsAndTheHandleKeepsItsSettings)
{
    CErrorInfo error;
    EXPECT_FALSE(m_gateway->SetPortSettings(33333, 100, false, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_ConfiguringPortSettings);
    ASSERT_TRUE(m_gateway->SetPortSettings(250000, 100, false, &error));
    EXPECT_EQ(error.GetErrorCode(), 0u);
    uint32_t bitRate = 0;
    uint32_t timeoutMs = 0;
    ASSERT_TRUE(m_gateway->GetPortSettings(&bitRate, &timeoutMs, &error));
    EXPECT_EQ(bitRate, 250000u);
    EXPECT_EQ(timeoutMs, 100u);
    // The gateway's own current settings are not the handle's.
    uint32_t defaultBitRate = 0;
    ASSERT_TRUE(m_gateway->GetDefaultPortSettings(&defaultBitRate, nullptr));
    EXPECT_EQ(defaultBitRate, 1000000u);
}

TEST_P(CanGateway, SecondClosePortFailsWithTheGatewaysCode)
{
    CErrorInfo error;
    ASSERT_TRUE(m_gateway->ClosePort(&error));
    EXPECT_FALSE(m_gateway->ClosePort(&error));
    EXPECT_EQ(error.GetErrorCode(), GetParam().closePortError);
    auto command = Transmit(0x601, {1});
    EXPECT_FALSE(m_gateway->ProcessCommand(command.get(), nullptr, 0, 0));
    EXPECT_EQ(CanErrorCode(*command), k_Error_CanTransmitFrame);
}

TEST_P(CanGateway, CloneWorksOnTheOpenChannel)
{
    const std::unique_ptr<CGatewayIToDrv> clone = m_gateway->CloneDriverGateway();
    auto command = Transmit(0x602, {5});
    ASSERT_TRUE(clone->ProcessCommand(command.get(), nullptr, 0, 0)) << std::hex << CanErrorCode(*command);
    SCanBusFrame frame;
    ASSERT_TRUE(m_peer.Receive(frame, 1s));
    EXPECT_EQ(frame.identifier, 0x602u);
}

TEST_P(CanGateway, CloseThroughACopyClosesTheChannelOnlyWhenNoOtherCopyUsesIt)
{
    const std::unique_ptr<CGatewayIToDrv> clone = m_gateway->CloneDriverGateway();
    ASSERT_TRUE(clone->ClosePort(nullptr));
    auto command = Transmit(0x603, {6});
    EXPECT_EQ(m_gateway->ProcessCommand(command.get(), nullptr, 0, 0), GetParam().closeLeavesCopiesTheChannel);
    if (GetParam().closeLeavesCopiesTheChannel) {
        SCanBusFrame frame;
        ASSERT_TRUE(m_peer.Receive(frame, 1s));
        EXPECT_EQ(frame.identifier, 0x603u);
        // The last holder closes it for good.
        ASSERT_TRUE(m_gateway->ClosePort(nullptr));
        EXPECT_FALSE(m_gateway->ProcessCommand(command.get(), nullptr, 0, 0));
    }
}

TEST_P(CanGateway, OpenInterfaceOfAnUnknownNameIsABadInterfaceName)
{
    CErrorInfo error;
    EXPECT_FALSE(m_gateway->OpenInterface("no such board", &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_BadInterfaceName);
    const std::unique_ptr<CGatewayIToDrv> unattached = GetParam().makeGateway();
    EXPECT_FALSE(unattached->OpenInterface(GetParam().interfaceName, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_NullPointer);
    EXPECT_FALSE(unattached->InitDeviceInfos());
}

TEST_P(CanGateway, RefreshWithNoHardwareEmptiesTheNames)
{
    m_library.SetChannels({});
    test::WriteIxxatBoardRegistry(m_registry.StoreDir(), {});
    std::vector<std::string> names{"stale"};
    const std::unique_ptr<CGatewayIToDrv> gateway = GetParam().makeGateway();
    ASSERT_TRUE(gateway->SetDeviceInfoHandling(m_handler.get()));
    ASSERT_TRUE(gateway->RefreshInterfaceNames(names));
    // A listing that fails leaves the names as they were; an empty one drops the records held.
    if (GetParam().listingFailsWithoutHardware) {
        EXPECT_EQ(names, std::vector<std::string>{"stale"});
    } else {
        EXPECT_TRUE(names.empty());
    }
}

TEST_P(CanGateway, AcceptsListedCanNamesInAnyCaseWithOrWithoutTheHead)
{
    const std::string listed = GetParam().portName;  // "CAN" and a digit
    const std::string number = listed.substr(3);
    const struct {
        std::string name;
        bool accepted;
    } cases[] = {{listed, true},
                 {number, GetParam().putsCanHeadInFront},
                 {"can" + number, !GetParam().putsCanHeadInFront},
                 {"CAN9", false},
                 {"", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(m_gateway->AcceptsPortName(c.name), c.accepted) << c.name;
    }
    EXPECT_FALSE(GetParam().makeGateway()->AcceptsPortName(listed));  // no names listed yet
}

// The library entry points of a vendor's frame write and read, where its stand-in can refuse
// them (null: the vendor moves frames through a queue the stand-in does not refuse).
struct SFrameEntryPoints {
    const char* vendor;
    const char* write;
    const char* read;
};
const SFrameEntryPoints k_FrameEntryPoints[] = {
    {"Kvaser", "canWriteWait", "canReadWait"}, {"Vector", "xlCanTransmit", "xlReceive"},
    {"NiXnet", "nxWriteFrame", "nxReadFrame"}, {"NiCan", "ncWrite", "ncRead"},
    {"Vci4", nullptr, nullptr},                {"Vci3", nullptr, nullptr},
    {"Vci2", nullptr, "VCI_ReadQueObj"},
};

// Each frame command's code on each failure: nothing comes within the time-out, the library
// refuses the call, the port was closed (in this order: what a refused read leaves queued meets
// only failures after it). A transmit fails with the transmit code, every receive with
// the receive code, and no failure reaches the bus.
TEST_P(CanGateway, EachFrameCommandFailsWithItsOwnCodeOnEachFailure)
{
    const SFrameEntryPoints* entryPoints = nullptr;
    for (const SFrameEntryPoints& candidate : k_FrameEntryPoints) {
        if (std::string(candidate.vendor) == GetParam().name) {
            entryPoints = &candidate;
        }
    }
    ASSERT_NE(entryPoints, nullptr);
    enum class EFailure { LibraryRefuses, TimeOut, PortClosed };
    struct SCase {
        const char* what;
        EFailure failure;
        uint32_t commandId;
        uint32_t code;
    };
    const SCase cases[] = {
        {"receive in vain", EFailure::TimeOut, k_Receive, k_Error_CanReceiveFrame},
        {"filtered receive in vain", EFailure::TimeOut, k_ReceiveFiltered, k_Error_CanReceiveFrame},
        {"refused transmit", EFailure::LibraryRefuses, k_Transmit, k_Error_CanTransmitFrame},
        {"refused receive", EFailure::LibraryRefuses, k_Receive, k_Error_CanReceiveFrame},
        {"refused filtered receive", EFailure::LibraryRefuses, k_ReceiveFiltered, k_Error_CanReceiveFrame},
        {"transmit on the closed port", EFailure::PortClosed, k_Transmit, k_Error_CanTransmitFrame},
        {"receive on the closed port", EFailure::PortClosed, k_Receive, k_Error_CanReceiveFrame},
        {"filtered receive on the closed port", EFailure::PortClosed, k_ReceiveFiltered, k_Error_CanReceiveFrame},
    };
    bool closed = false;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const bool transmit = c.commandId == k_Transmit;
        const char* refused = transmit ? entryPoints->write : entryPoints->read;
        if (c.failure == EFailure::LibraryRefuses) {
            if (refused == nullptr) {
                continue;
            }
            m_library.Fail(refused);
        }
        if (c.failure == EFailure::PortClosed && !closed) {
            ASSERT_TRUE(m_gateway->ClosePort(nullptr));
            closed = true;
        }
        if (!transmit && c.failure != EFailure::TimeOut) {
            ASSERT_TRUE(m_peer.Send(Frame(0x581, {0x43})));  // a frame waits: only the failure stops it
        }
        std::unique_ptr<CCommand_I_CAN> command;
        if (transmit) {
            command = Transmit(0x601, {0x40, 0x00});
        } else {
            command = FilteredReceive(0x581, 30);
            if (c.commandId == k_Receive) {
                command = std::make_unique<CCommand_I_CAN>(k_Receive);
                command->SetTimeout(30);
            }
        }
        EXPECT_FALSE(m_gateway->ProcessCommand(command.get(), nullptr, 0, 0));
        EXPECT_EQ(CanErrorCode(*command), c.code);
        EXPECT_FALSE(m_gateway->IsLocked());
        m_library.Fail(nullptr);
    }
    SCanBusFrame reached;
    EXPECT_FALSE(m_peer.Receive(reached, 0ms)) << "a failed transmit reached the bus";
}

INSTANTIATE_TEST_SUITE_P(Vendors, CanGateway, ::testing::ValuesIn(k_Vendors), VendorName);

// The Kvaser gateway's writes as its library recorded them: length, flags and time-out.
class KvaserGateway : public CanGateway {};

TEST_P(KvaserGateway, EachWriteHandsTheLibraryTheFramesLengthItsFlagsAndThePortsTimeout)
{
    const struct {
        std::vector<uint8_t> data;
        uint8_t rtr;
        uint32_t bitRate;
        uint32_t timeoutMs;
        const char* arguments;
    } cases[] = {{{0x40, 0x00, 0x10, 0x00}, 0, 1000000, 500, "4,2,500"},
                 {{1, 2}, 1, 1000000, 500, "2,3,500"},
                 {{1, 2, 3, 4, 5, 6, 7, 8}, 0, 250000, 4294967295u, "8,2,4294967295"},
                 {{7}, 0, 125000, 0, "1,2,0"}};
    uint32_t writes = m_library.Calls("canWriteWait");
    for (const auto& c : cases) {
        CErrorInfo error;
        ASSERT_TRUE(m_gateway->SetPortSettings(c.bitRate, c.timeoutMs, false, &error)) << c.arguments;
        auto command = Transmit(0x601, c.data, c.rtr);
        ASSERT_TRUE(m_gateway->ProcessCommand(command.get(), nullptr, 0, 0)) << c.arguments;
        EXPECT_EQ(m_library.Calls("canWriteWait"), ++writes) << c.arguments;
        EXPECT_EQ(m_library.LastArguments("canWriteWait"), c.arguments);
    }
    // A failing write is counted and recorded too.
    m_library.Fail("canWriteWait");
    auto refused = Transmit(0x602, {9}, 0);
    EXPECT_FALSE(m_gateway->ProcessCommand(refused.get(), nullptr, 0, 0));
    EXPECT_EQ(CanErrorCode(*refused), k_Error_CanTransmitFrame);
    EXPECT_EQ(m_library.Calls("canWriteWait"), ++writes);
    EXPECT_EQ(m_library.LastArguments("canWriteWait"), "1,2,0");
}

TEST_P(KvaserGateway, AWriteIsARemoteRequestByTheFirstByteOfItsRtrBool)
{
    const struct {
        uint32_t rtr;  // the whole Bool as the command holds it
        const char* arguments;
    } cases[] = {{0, "1,2,500"}, {1, "1,3,500"}, {0x100, "1,2,500"}, {0xFF000001u, "1,3,500"}};
    CErrorInfo error;
    ASSERT_TRUE(m_gateway->SetPortSettings(1000000, 500, false, &error));
    for (const auto& c : cases) {
        auto command = Transmit(0x701, {0});
        command->SetParameterData(1, &c.rtr, sizeof c.rtr);
        ASSERT_TRUE(m_gateway->ProcessCommand(command.get(), nullptr, 0, 0)) << c.rtr;
        EXPECT_EQ(m_library.LastArguments("canWriteWait"), c.arguments) << c.rtr;
    }
}

TEST_P(KvaserGateway, AReceiveSetsOnlyTheFirstByteOfItsRtrBool)
{
    const struct {
        uint32_t before;  // the rtr return value the command held
        bool remote;      // the frame asked for and sent
        uint32_t after;
    } cases[] = {{0, false, 0}, {0x101, false, 0x100}, {0, true, 1}, {0xFF00, true, 0xFF01}};
    for (const auto& c : cases) {
        SCanBusFrame frame = Frame(0x581, {0x43});
        frame.remote = c.remote;
        ASSERT_TRUE(m_peer.Send(frame));
        auto command = FilteredReceive(0x581, 1000);
        const uint32_t wanted = c.remote ? 1 : 0;
        command->SetParameterData(1, &wanted, sizeof wanted);
        command->SetReturnParameterData(1, &c.before, sizeof c.before);
        ASSERT_TRUE(m_gateway->ProcessCommand(command.get(), nullptr, 0, 0)) << std::hex << c.before;
        uint32_t after = 0;
        command->GetReturnParameterData(1, &after, sizeof after);
        EXPECT_EQ(after, c.after) << std::hex << c.before;
    }
}

INSTANTIATE_TEST_SUITE_P(Kvaser, KvaserGateway, ::testing::Values(k_Vendors[0]), VendorName);

// ---- without hardware

TEST(CanGatewayFamily, OffersSevenBitRatesAndNoPortMode)
{
    CGatewayKvaserToKvaserCanLib gateway;
    std::vector<uint32_t> rates;
    ASSERT_TRUE(gateway.GetBaudrateSelection(&rates, nullptr));
    EXPECT_EQ(rates, (std::vector<uint32_t>{1000000, 800000, 500000, 250000, 125000, 50000, 20000}));
    uint32_t bitRate = 0;
    uint32_t timeoutMs = 0;
    ASSERT_TRUE(gateway.GetDefaultPortSettings(&bitRate, &timeoutMs));
    EXPECT_EQ(bitRate, 1000000u);
    EXPECT_EQ(timeoutMs, 500u);
    CErrorInfo error;
    uint16_t mode = 0;
    EXPECT_FALSE(gateway.SetPortMode(0, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_Internal);
    EXPECT_FALSE(gateway.GetPortMode(&mode, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_Internal);
}

TEST(NiGateway, TheBoardsTransceiverDecidesTheBitRatesAndUnofferedRatesNeverReachTheHandle)
{
    const struct {
        const char* transceiver;
        std::vector<uint32_t> rates;
    } cases[] = {{"", {1000000, 800000, 500000, 250000, 125000, 50000}},
                 {"LS", {125000, 50000, 20000}},
                 {"SW", {50000, 20000}},
                 {"XS", {1000000, 800000, 500000, 250000, 125000, 50000}}};
    for (const auto& c : cases) {
        CNiDeviceInfoHandling handler;
        DeviceInfoList<CNiDeviceInfo> fresh;
        auto record = std::make_unique<CNiCanDeviceInfo>();
        (void)record->SetTexts("NI_PCI-CAN", "PCI-CAN", c.transceiver);
        (void)record->AddChannelName("CAN0");
        fresh.push_back(std::move(record));
        ASSERT_TRUE(handler.UpdateDeviceInfos(CNiCanDeviceInfo(), fresh));
        CGatewayNItoNiCanLib gateway;
        ASSERT_TRUE(gateway.SetDeviceInfoHandling(&handler));
        ASSERT_TRUE(gateway.SetPortInterfaceName("NI_PCI-CAN 0"));
        ASSERT_TRUE(gateway.InitDeviceInfos()) << c.transceiver;
        std::vector<uint32_t> rates;
        ASSERT_TRUE(gateway.GetBaudrateSelection(&rates, nullptr));
        EXPECT_EQ(rates, c.rates) << c.transceiver;
        // 20000 is offered on the slow transceivers only; elsewhere the handle is never asked.
        CErrorInfo error;
        EXPECT_FALSE(gateway.SetPortSettings(20000, 100, false, &error));  // no port open in any case
        EXPECT_EQ(error.GetErrorCode(), k_Error_ConfiguringPortSettings);
        uint32_t heldRate = 0;
        ASSERT_TRUE(gateway.GetPortSettings(&heldRate, nullptr, nullptr));
        const bool offered = std::find(c.rates.begin(), c.rates.end(), 20000u) != c.rates.end();
        EXPECT_EQ(heldRate == 20000u, offered) << c.transceiver;  // the handle stores what it is given
    }
}

TEST(CanGatewayFamily, WithoutTheLibraryNothingIsLoadedAndTheNamesStay)
{
    const std::string complete = std::getenv("ARVO_DRIVER_PATH");
    test::CScopedEnvironment incomplete("ARVO_DRIVER_PATH", complete + "/incomplete");
    CGatewayVectorToXLDrvLib vector;
    CGatewayKvaserToKvaserCanLib kvaser;
    incomplete.Restore();
    CVectorDeviceInfoHandling vectorHandler;
    CKvaserDeviceInfoHandling kvaserHandler;
    EXPECT_FALSE(vector.IsDriverLoaded());
    EXPECT_FALSE(kvaser.IsDriverLoaded());
    ASSERT_TRUE(vector.SetDeviceInfoHandling(&vectorHandler));
    ASSERT_TRUE(kvaser.SetDeviceInfoHandling(&kvaserHandler));
    std::vector<std::string> names{"kept"};
    EXPECT_TRUE(vector.RefreshInterfaceNames(names));
    EXPECT_TRUE(kvaser.RefreshInterfaceNames(names));
    EXPECT_EQ(names, std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace arvo
