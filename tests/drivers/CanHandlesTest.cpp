// The four CAN handles against their stand-in libraries, with a plain member of the virtual bus
// on the other side: what every handle shares, then what each one does its own way.
#include "drivers/QorKvaserHndl.h"
#include "drivers/QorNiCanHndl.h"
#include "drivers/QorNiXnetHndl.h"
#include "drivers/QorVci2Hndl.h"
#include "drivers/QorVciHndl.h"
#include "drivers/QorVectorHndl.h"
#include "interface/DeviceInfoHandling.h"
#include "sim/CanVirtualBus.h"
#include "support/FakeCanLibrary.h"
#include "support/IxxatBoardRegistry.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTempRegistry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace arvo {
namespace {

using namespace std::chrono_literals;
using arvosim::CCanBusMember;
using arvosim::SCanBusFrame;
using test::CFakeCanLibrary;

struct SRead {
    uint32_t identifier = 0xDEAD;
    bool remote = false;
    uint8_t dataLengthCode = 0xEE;
    std::vector<uint8_t> data;
    uint32_t dataLength = 0xEEEE;
};

// One handle kind as the shared tests drive it: set up on one channel of a bus, then opened.
class CHandleUnderTest {
public:
    virtual ~CHandleUnderTest() = default;
    virtual std::vector<SFakeCanChannel> Hardware(const char* bus) const = 0;
    virtual bool Open() = 0;
    virtual bool Write(uint32_t id, bool remote, uint8_t code, const uint8_t* data, uint32_t length) = 0;
    virtual bool Read(uint32_t timeoutMs, SRead* out) = 0;
    virtual bool ReadFiltered(uint32_t id, bool remote, uint32_t timeoutMs, SRead& out) = 0;
    virtual bool Load() = 0;
    virtual bool ChangeSettings() = 0;  // an operation that needs the library
    virtual int32_t LastError() const = 0;
    // Kvaser hands a remote frame's length on as its data length; the others report none.
    virtual bool RemoteHasData() const { return false; }
    // A write without data still sends its frame (remote request, SYNC).
    virtual bool SendsFramesWithoutData() const { return false; }
};

class CKvaserUnderTest : public CHandleUnderTest {
public:
    std::vector<SFakeCanChannel> Hardware(const char* bus) const override
    {
        return {{bus, 7001, "Kvaser Bench Board v2", 2, 0, "", 0}};
    }
    bool Open() override
    {
        DeviceInfoList<CKvaserDeviceInfo> records;
        if (!m_handle.LoadDriverLibrary() || !m_handle.GetDeviceInfos(records) ||
            !m_handler.UpdateDeviceInfos(records)) {
            return false;
        }
        return m_handle.OpenInterface(*m_handler.FindDeviceInfo("Kvaser_Bench Board v2 0")) &&
               m_handle.OpenPort("CAN0") && m_handle.SetPortSettings(500000, 500);
    }
    bool Write(uint32_t id, bool remote, uint8_t code, const uint8_t* data, uint32_t length) override
    {
        return m_handle.WriteFrame(id, remote, code, data, length);
    }
    bool Read(uint32_t timeoutMs, SRead* out) override
    {
        return out ? m_handle.ReadFrame(timeoutMs, &out->identifier, &out->remote, &out->dataLengthCode, &out->data,
                                        &out->dataLength)
                   : m_handle.ReadFrame(timeoutMs, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    bool ReadFiltered(uint32_t id, bool remote, uint32_t timeoutMs, SRead& out) override
    {
        return m_handle.ReadFilteredFrame(id, remote, timeoutMs, &out.identifier, &out.remote, &out.dataLengthCode,
                                          &out.data, &out.dataLength);
    }
    bool Load() override { return m_handle.LoadDriverLibrary(); }
    bool ChangeSettings() override { return m_handle.SetPortSettings(500000, 500); }
    int32_t LastError() const override { return m_handle.GetLastError(); }
    bool RemoteHasData() const override { return true; }

private:
    CQorKvaserHndl m_handle;
    CKvaserDeviceInfoHandling m_handler;
};

class CVectorUnderTest : public CHandleUnderTest {
public:
    std::vector<SFakeCanChannel> Hardware(const char* bus) const override
    {
        return {{bus, 1, "VX7720 Channel 1", 57, 0, "On board CAN", 0}};
    }
    bool Open() override
    {
        DeviceInfoList<CVectorDeviceInfo> records;
        return m_handle.LoadDriverLibrary() && m_handle.GetDeviceInfos(records) && records.size() == 1 &&
               m_handle.OpenInterface(*records[0]) && m_handle.OpenPort("CAN1");
    }
    bool Write(uint32_t id, bool remote, uint8_t code, const uint8_t* data, uint32_t length) override
    {
        return m_handle.WriteFrame(id, remote, code, data, length);
    }
    bool Read(uint32_t timeoutMs, SRead* out) override
    {
        return out ? m_handle.ReadFrame(timeoutMs, &out->identifier, &out->remote, &out->dataLengthCode, &out->data,
                                        &out->dataLength)
                   : m_handle.ReadFrame(timeoutMs, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    bool ReadFiltered(uint32_t id, bool remote, uint32_t timeoutMs, SRead& out) override
    {
        return m_handle.ReadFilteredFrame(id, remote, timeoutMs, &out.identifier, &out.remote, &out.dataLengthCode,
                                          &out.data, &out.dataLength);
    }
    bool Load() override { return m_handle.LoadDriverLibrary(); }
    bool ChangeSettings() override { return m_handle.SetPortSettings(500000, 500); }
    int32_t LastError() const override { return m_handle.GetLastError(); }

    CQorVectorHndl m_handle;
};

template <class Handle>
class CNiUnderTest : public CHandleUnderTest {
public:
    bool Write(uint32_t id, bool remote, uint8_t code, const uint8_t* data, uint32_t length) override
    {
        return m_handle.WriteFrame(false, id, remote, code, data, length);
    }
    bool Read(uint32_t timeoutMs, SRead* out) override
    {
        return out ? m_handle.ReadFrame(false, timeoutMs, &out->identifier, &out->remote, &out->dataLengthCode,
                                        &out->data, &out->dataLength)
                   : m_handle.ReadFrame(false, timeoutMs, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    bool ReadFiltered(uint32_t id, bool remote, uint32_t timeoutMs, SRead& out) override
    {
        return m_handle.ReadFilteredFrame(false, id, remote, timeoutMs, &out.identifier, &out.remote,
                                          &out.dataLengthCode, &out.data, &out.dataLength);
    }
    bool Load() override { return m_handle.LoadDriverLibrary(); }
    bool ChangeSettings() override { return m_handle.SetPortSettings(500000, 500); }
    int32_t LastError() const override { return m_handle.GetLastError(); }
    bool SendsFramesWithoutData() const override { return true; }

    Handle m_handle;
};

class CNiXnetUnderTest : public CNiUnderTest<CQorNiXnetHndl> {
public:
    std::vector<SFakeCanChannel> Hardware(const char* bus) const override
    {
        return {{bus, 0, "NI PCX-4711", 0, 0, "CAN1", 0}};
    }
    bool Open() override
    {
        return m_handle.LoadDriverLibrary() && m_handle.OpenPort("CAN1") && m_handle.SetPortSettings(500000, 500);
    }
};

class CNiCanUnderTest : public CNiUnderTest<CQorNiCanHndl> {
public:
    std::vector<SFakeCanChannel> Hardware(const char* bus) const override { return {{bus, 1, "", 0, 0, "", 0}}; }
    bool Open() override
    {
        return m_handle.LoadDriverLibrary() && !m_handle.SetPortSettings(500000, 500) && m_handle.OpenPort("CAN0");
    }
};

class CVci4UnderTest : public CHandleUnderTest {
public:
    std::vector<SFakeCanChannel> Hardware(const char* bus) const override
    {
        return {{bus, 1, "CANbridge 4", 4, 0, "", 0}};
    }
    bool Open() override
    {
        DeviceInfoList<CIxxatDeviceInfo> records;
        if (!m_handle.LoadDriverLibrary() || !m_handle.GetDeviceInfos(records) ||
            !m_handler.UpdateDeviceInfos(CVci4DeviceInfo(), records)) {
            return false;
        }
        const auto* record =
            dynamic_cast<const CVci4DeviceInfo*>(m_handler.FindDeviceInfo(CVci4DeviceInfo(), "IXXAT_CANbridge 4 0"));
        // Settings given before the port opens are kept for its open.
        (void)m_handle.SetPortSettings(500000, 500);
        return record != nullptr && m_handle.OpenInterface(*record) && m_handle.OpenPort("CAN0");
    }
    bool Write(uint32_t id, bool remote, uint8_t code, const uint8_t* data, uint32_t length) override
    {
        return m_handle.WriteFrame(id, remote, code, data, length);
    }
    bool Read(uint32_t timeoutMs, SRead* out) override
    {
        return out ? m_handle.ReadFrame(timeoutMs, &out->identifier, &out->remote, &out->dataLengthCode, &out->data,
                                        &out->dataLength)
                   : m_handle.ReadFrame(timeoutMs, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    bool ReadFiltered(uint32_t id, bool remote, uint32_t timeoutMs, SRead& out) override
    {
        return m_handle.ReadFilteredFrame(id, remote, timeoutMs, &out.identifier, &out.remote, &out.dataLengthCode,
                                          &out.data, &out.dataLength);
    }
    bool Load() override { return m_handle.LoadDriverLibrary(); }
    bool ChangeSettings() override { return m_handle.SetPortSettings(500000, 500); }
    int32_t LastError() const override { return m_handle.GetLastError(); }
    bool RemoteHasData() const override { return true; }
    bool SendsFramesWithoutData() const override { return true; }

    CQorVci4Hndl m_handle;
    CIxxatDeviceInfoHandling m_handler;
};

struct SHandleKind {
    const char* name;
    const char* libraryFile;
    std::function<std::unique_ptr<CHandleUnderTest>()> make;
};

const SHandleKind k_Kinds[] = {
    {"Kvaser", "libcanlib32.so", [] { return std::make_unique<CKvaserUnderTest>(); }},
    {"Vector", "libvxlapi64.so", [] { return std::make_unique<CVectorUnderTest>(); }},
    {"NiXnet", "libnixnet.so", [] { return std::make_unique<CNiXnetUnderTest>(); }},
    {"NiCan", "libnican.so", [] { return std::make_unique<CNiCanUnderTest>(); }},
    {"Vci4", "libvcinpl.so", [] { return std::make_unique<CVci4UnderTest>(); }},
};

SCanBusFrame BusFrame(uint32_t id, bool remote, uint8_t code, std::vector<uint8_t> data = {})
{
    SCanBusFrame frame;
    frame.identifier = id;
    frame.remote = remote;
    frame.dataLengthCode = code;
    std::copy(data.begin(), data.end(), frame.data);
    return frame;
}

// One handle opened on a fresh bus, with a plain member of that bus as its peer.
class CanHandle : public ::testing::TestWithParam<SHandleKind> {
protected:
    void SetUp() override
    {
        m_library = std::make_unique<CFakeCanLibrary>(GetParam().libraryFile);
        m_handle = GetParam().make();
        m_library->SetChannels(m_handle->Hardware(m_bus.c_str()));
        ASSERT_TRUE(m_peer.Join(m_bus));
        ASSERT_TRUE(m_handle->Open());
    }
    void TearDown() override { m_handle.reset(); }

    const std::string m_bus = test::UniqueBusName();
    std::unique_ptr<CFakeCanLibrary> m_library;  // outlives the handle
    std::unique_ptr<CHandleUnderTest> m_handle;
    CCanBusMember m_peer;
};

TEST_P(CanHandle, WrittenFrameReachesAnotherBusMember)
{
    const uint8_t data[] = {0x40, 0x00, 0x10, 0x00, 0, 0, 0, 0};
    ASSERT_TRUE(m_handle->Write(0x601, false, 8, data, 8));
    SCanBusFrame frame;
    ASSERT_TRUE(m_peer.Receive(frame, 2s));
    EXPECT_EQ(frame.identifier, 0x601u);
    EXPECT_FALSE(frame.remote);
    EXPECT_EQ(frame.dataLengthCode, 8);
    EXPECT_TRUE(std::equal(data, data + 8, frame.data));
}

TEST_P(CanHandle, WriteOfNoDataSendsAnEmptyFrameOrNothingAndAWriteNeverReadsPastTheCallersData)
{
    ASSERT_TRUE(m_handle->Write(0x111, false, 2, nullptr, 2));
    ASSERT_TRUE(m_handle->Write(0x222, true, 3, nullptr, 0));
    const uint8_t three[] = {1, 2, 3};
    ASSERT_TRUE(m_handle->Write(0x333, false, 3, three, 3));
    SCanBusFrame frame;
    if (m_handle->SendsFramesWithoutData()) {
        ASSERT_TRUE(m_peer.Receive(frame, 2s));
        EXPECT_EQ(frame.identifier, 0x111u);
        EXPECT_EQ(frame.dataLengthCode, 0);  // no bytes given, none made up
        ASSERT_TRUE(m_peer.Receive(frame, 2s));
        EXPECT_EQ(frame.identifier, 0x222u);
        EXPECT_TRUE(frame.remote);
        EXPECT_EQ(frame.dataLengthCode, 3);
    }
    ASSERT_TRUE(m_peer.Receive(frame, 2s));
    EXPECT_EQ(frame.identifier, 0x333u);
    EXPECT_EQ(frame.data[2], 3);
    EXPECT_EQ(frame.data[3], 0);
}

TEST_P(CanHandle, ReadReportsTheCodeAsReceivedAndAtMostEightDataBytesAndAPlainRemoteFlag)
{
    const struct {
        bool remote;
        uint8_t code;
        uint32_t dataLength;  // remote frames: for the handles that report no data
    } cases[] = {{false, 3, 3}, {false, 8, 8}, {false, 12, 8}, {false, 15, 8}, {true, 0, 0}, {true, 5, 0}};
    for (const auto& entry : cases) {
        ASSERT_TRUE(m_peer.Send(BusFrame(0x181, entry.remote, entry.code, {1, 2, 3, 4, 5, 6, 7, 8})));
        SRead read;
        ASSERT_TRUE(m_handle->Read(2000, &read)) << int(entry.code);
        const uint32_t expected =
            entry.remote && m_handle->RemoteHasData() ? std::min<uint32_t>(entry.code, 8) : entry.dataLength;
        EXPECT_EQ(read.identifier, 0x181u);
        EXPECT_EQ(read.remote, entry.remote);
        EXPECT_EQ(read.dataLengthCode, entry.code);
        EXPECT_EQ(read.dataLength, expected) << int(entry.code);
        EXPECT_EQ(read.data.size(), expected);
    }
}

TEST_P(CanHandle, FilteredReadTakesOnlyItsIdentifierAndRemoteFlag)
{
    ASSERT_TRUE(m_peer.Send(BusFrame(0x181, false, 2, {9, 9})));
    ASSERT_TRUE(m_peer.Send(BusFrame(0x581, true, 0)));
    ASSERT_TRUE(m_peer.Send(BusFrame(0x581, false, 4, {0x4B, 0x00, 0x10, 0x00})));
    SRead read;
    ASSERT_TRUE(m_handle->ReadFiltered(0x581, false, 2000, read));
    EXPECT_EQ(read.identifier, 0x581u);
    EXPECT_FALSE(read.remote);
    EXPECT_EQ(read.data, (std::vector<uint8_t>{0x4B, 0x00, 0x10, 0x00}));

    ASSERT_TRUE(m_peer.Send(BusFrame(0x701, false, 1, {5})));
    ASSERT_TRUE(m_peer.Send(BusFrame(0x701, true, 1)));
    ASSERT_TRUE(m_handle->ReadFiltered(0x701, true, 2000, read));
    EXPECT_TRUE(read.remote);
    EXPECT_FALSE(m_handle->Read(0, &read));  // the frames passed over were dropped
}

TEST_P(CanHandle, ReadWithoutAFrameEndsAtItsTimeout)
{
    const auto start = std::chrono::steady_clock::now();
    SRead read;
    EXPECT_FALSE(m_handle->Read(60, &read));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, 60ms);
    EXPECT_LT(elapsed, 1000ms);
    EXPECT_EQ(m_handle->LastError(), k_HandleError_None);
}

TEST_P(CanHandle, ReadWithANullOutputSucceedsAtOnceAndLeavesTheFrameWaiting)
{
    ASSERT_TRUE(m_peer.Send(BusFrame(0x281, false, 1, {7})));
    EXPECT_TRUE(m_handle->Read(2000, nullptr));
    SRead read;
    ASSERT_TRUE(m_handle->Read(2000, &read));
    EXPECT_EQ(read.identifier, 0x281u);
}

INSTANTIATE_TEST_SUITE_P(Stand_ins, CanHandle, ::testing::ValuesIn(k_Kinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanHandleLoading, AStandInWithoutARequiredEntryPointLeavesTheHandleNotLoaded)
{
    const std::string complete = std::getenv("ARVO_DRIVER_PATH");
    for (const SHandleKind& kind : k_Kinds) {
        test::CScopedEnvironment incomplete("ARVO_DRIVER_PATH", complete + "/incomplete");
        std::unique_ptr<CHandleUnderTest> handle = kind.make();
        EXPECT_FALSE(handle->Load()) << kind.name;
        incomplete.Restore();
        EXPECT_FALSE(handle->ChangeSettings()) << kind.name;  // never a null entry point called
        EXPECT_EQ(handle->LastError(), k_HandleError_LibraryNotLoaded) << kind.name;
        EXPECT_FALSE(handle->Write(0x601, false, 0, reinterpret_cast<const uint8_t*>(""), 0)) << kind.name;
    }
}

// ---- Vector

class VectorHandle : public ::testing::Test {
protected:
    CFakeCanLibrary m_library{"libvxlapi64.so"};
    const std::string m_bus = test::UniqueBusName();
    CQorVectorHndl m_handle;

    int DriverOpenCount() const { return m_library.Symbol<int (*)()>("arvoFakeVectorDriverOpenCount")(); }
    void OpenOneChannel()
    {
        m_library.SetChannels({{m_bus.c_str(), 1, "VX7720 Channel 1", 57, 0, "On board CAN", 0}});
        DeviceInfoList<CVectorDeviceInfo> records;
        ASSERT_TRUE(m_handle.LoadDriverLibrary());
        ASSERT_TRUE(m_handle.GetDeviceInfos(records));
        ASSERT_TRUE(m_handle.OpenInterface(*records[0]));
        ASSERT_TRUE(m_handle.OpenPort("ignored"));
    }
};

TEST_F(VectorHandle, ListsChannelsWithATransceiverThatAreNotVirtualOneRecordEach)
{
    const char* bus = m_bus.c_str();
    m_library.SetChannels({{bus, 0, "Virtual Channel 1", 1, 0, "Virtual", 0},
                           {bus, 2, "VX7720 Channel 1", 57, 0, "CAN A", 0},
                           {bus, 2, "VX7720 Channel 2", 57, 1, "CAN B", 0},
                           {bus, 3, "VN1640 Channel 1", 57, 0, "", 0}});
    ASSERT_TRUE(m_handle.LoadDriverLibrary());
    DeviceInfoList<CVectorDeviceInfo> records;
    ASSERT_TRUE(m_handle.GetDeviceInfos(records));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->m_name, "Vector_VX7720 Channel 1");
    EXPECT_EQ(records[1]->m_channelName, "VX7720 Channel 2");
    for (const auto& record : records) {
        EXPECT_EQ(record->m_channelNames, std::vector<std::string>{"CAN2"});
    }
    EXPECT_EQ(DriverOpenCount(), 0);
}

TEST_F(VectorHandle, ClosePortRunsEveryStepAfterAFailedDeactivateAndReportsTheFailure)
{
    OpenOneChannel();
    EXPECT_EQ(DriverOpenCount(), 1);
    m_library.Fail("xlDeactivateChannel");
    EXPECT_FALSE(m_handle.ClosePort());
    EXPECT_EQ(m_library.Calls("xlClosePort"), 1u);
    EXPECT_EQ(DriverOpenCount(), 0);
    const uint8_t byte = 0;
    EXPECT_FALSE(m_handle.WriteFrame(0x601, false, 1, &byte, 1));
    EXPECT_EQ(m_handle.GetLastError(), k_HandleError_PortNotOpen);
}

TEST_F(VectorHandle, TakesTheChannelsBitRateAndAppliesOnlyRatesOfItsTable)
{
    OpenOneChannel();
    uint32_t bitRate = 0;
    ASSERT_TRUE(m_handle.GetPortSettings(&bitRate, nullptr));
    EXPECT_EQ(bitRate, 500000u);
    EXPECT_TRUE(m_handle.SetPortSettings(125000, 300));
    EXPECT_EQ(m_library.LastArguments("xlCanSetChannelBitrate"), "125000");
    EXPECT_FALSE(m_handle.SetPortSettings(62500, 300));
    EXPECT_EQ(m_library.Calls("xlCanSetChannelBitrate"), 1u);
}

TEST_F(VectorHandle, ResetAndRecoveryRestartTheChannelAfterBusOff)
{
    OpenOneChannel();
    m_library.Symbol<void (*)(uint8_t)>("arvoFakeVectorSetBusStatus")(1);
    const uint32_t activations = m_library.Calls("xlActivateChannel");
    EXPECT_TRUE(m_handle.RecoverBus());
    EXPECT_EQ(m_library.Calls("xlActivateChannel"), activations + 1);
    EXPECT_TRUE(m_handle.ResetPort());
    EXPECT_EQ(m_library.Calls("xlFlushReceiveQueue"), 1u);
    m_library.Fail("xlFlushReceiveQueue");
    EXPECT_FALSE(m_handle.ResetPort());
    EXPECT_EQ(m_handle.GetLastError(), k_HandleError_BusResetFailed);
}

// ---- Kvaser

class KvaserHandle : public ::testing::Test {
protected:
    CFakeCanLibrary m_library{"libcanlib32.so"};
    const std::string m_bus = test::UniqueBusName();
    CQorKvaserHndl m_handle;
    CKvaserDeviceInfoHandling m_handler;

    // Card 0 (serial 5) with two channels, then card 1 (serial 6) with one.
    void SetUpTwoCards()
    {
        const char* bus = m_bus.c_str();
        m_library.SetChannels({{bus, 5, "Kvaser Bench Board Pro", 2, 0, "", 0},
                               {bus, 5, "Kvaser Bench Board Pro", 2, 1, "", 0},
                               {bus, 9, "Kvaser Virtual", 1, 0, "", 0},
                               {bus, 6, "Kvaser Bench Stick", 3, 0, "", 0}});
        DeviceInfoList<CKvaserDeviceInfo> records;
        ASSERT_TRUE(m_handle.LoadDriverLibrary());
        ASSERT_TRUE(m_handle.GetDeviceInfos(records));
        ASSERT_TRUE(m_handler.UpdateDeviceInfos(records));
    }
};

TEST_F(KvaserHandle, ChannelsOfOneCardFormOneRecordAndOtherCardsTheirOwn)
{
    SetUpTwoCards();
    const auto& records = m_handler.GetDeviceInfos();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->GetDeviceName(), "Kvaser_Bench Board Pro 0");
    EXPECT_EQ(records[0]->m_channelNames, (std::vector<std::string>{"CAN0", "CAN1"}));
    EXPECT_EQ(records[0]->m_deviceKey, 5);
    EXPECT_EQ(records[1]->GetDeviceName(), "Kvaser_Bench Stick 1");
}

TEST_F(KvaserHandle, OpensTheChannelAtItsWalkIndexAndNotTwiceWhileOpen)
{
    SetUpTwoCards();
    ASSERT_TRUE(m_handle.OpenInterface(*m_handler.FindDeviceInfo("Kvaser_Bench Stick 1")));
    ASSERT_TRUE(m_handle.OpenPort("CAN0"));
    EXPECT_EQ(m_library.LastArguments("canOpenChannel"), "3,8");
    EXPECT_FALSE(m_handle.OpenPort("CAN0"));
    EXPECT_EQ(m_library.Calls("canOpenChannel"), 1u);
    EXPECT_TRUE(m_handle.ClosePort());
    EXPECT_FALSE(m_handle.ClosePort());
    EXPECT_EQ(m_handle.GetLastError(), k_HandleError_PortNotOpen);
}

TEST_F(KvaserHandle, BitRatesUseThePredefinedCodesOrTheRegisterPairs)
{
    SetUpTwoCards();
    ASSERT_TRUE(m_handle.OpenInterface(*m_handler.FindDeviceInfo("Kvaser_Bench Board Pro 0")));
    ASSERT_TRUE(m_handle.OpenPort("CAN1"));
    EXPECT_EQ(m_library.LastArguments("canOpenChannel"), "1,8");
    const struct {
        uint32_t bitRate;
        const char* entryPoint;
        const char* arguments;
    } cases[] = {{1000000, "canSetBusParams", "-1"},
                 {500000, "canSetBusParams", "-2"},
                 {10000, "canSetBusParams", "-9"},
                 {20000, "canSetBusParamsC200", "58,67"},
                 {800000, "canSetBusParamsC200", "40,16"}};
    for (const auto& entry : cases) {
        EXPECT_TRUE(m_handle.SetPortSettings(entry.bitRate, 250)) << entry.bitRate;
        EXPECT_EQ(m_library.LastArguments(entry.entryPoint), entry.arguments) << entry.bitRate;
    }
    EXPECT_FALSE(m_handle.SetPortSettings(62500, 900));
    uint32_t bitRate = 0;
    uint32_t timeout = 0;
    ASSERT_TRUE(m_handle.GetPortSettings(&bitRate, &timeout));
    EXPECT_EQ(bitRate, 800000u);
    EXPECT_EQ(timeout, 250u);
}

// ---- NI-XNET and NI-CAN

TEST(NiXnetHandle, ListsOneRecordPerDeviceWithEveryInterfaceName)
{
    CFakeCanLibrary library("libnixnet.so");
    const std::string bus = test::UniqueBusName();
    CQorNiXnetHndl handle;
    ASSERT_TRUE(handle.LoadDriverLibrary());
    DeviceInfoList<CNiDeviceInfo> records;
    library.SetChannels({});
    EXPECT_FALSE(handle.GetDeviceInfos(records));
    EXPECT_TRUE(records.empty());

    library.SetChannels(
        {{bus.c_str(), 0, "NI PCX-4711", 0, 0, "CAN1", 0}, {bus.c_str(), 0, "NI PCX-4711", 0, 1, "CAN2", 0}});
    ASSERT_TRUE(handle.GetDeviceInfos(records));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->GetName(), "NI_PCX-4711");
    EXPECT_EQ(records[0]->GetChannelNames(), (std::vector<std::string>{"CAN1", "CAN2"}));
    EXPECT_TRUE(records[0]->DeviceInfoIsKindOf("CNiXnetDeviceInfo"));
}

TEST(NiXnetHandle, SettingsAndCloseNeedTheSessions)
{
    CFakeCanLibrary library("libnixnet.so");
    const std::string bus = test::UniqueBusName();
    library.SetChannels({{bus.c_str(), 0, "NI PCX-4711", 0, 0, "CAN1", 0}});
    CQorNiXnetHndl handle;
    ASSERT_TRUE(handle.LoadDriverLibrary());
    EXPECT_FALSE(handle.SetPortSettings(250000, 300));
    uint32_t bitRate = 1;
    ASSERT_TRUE(handle.GetPortSettings(&bitRate, nullptr));
    EXPECT_EQ(bitRate, 0u);
    EXPECT_FALSE(handle.ClosePort());
    EXPECT_EQ(handle.GetLastError(), k_HandleError_PortNotOpen);
    EXPECT_FALSE(handle.OpenPort("CAN1-too-long"));

    ASSERT_TRUE(handle.OpenPort("CAN1"));
    EXPECT_TRUE(handle.SetPortSettings(250000, 300));
    EXPECT_EQ(library.LastArguments("nxSetProperty"), std::to_string(nixnet::k_SessionBaudRate) + ",250000");
    uint32_t id = 0;
    bool remote = false;
    uint8_t code = 0;
    std::vector<uint8_t> data;
    uint32_t length = 0;
    EXPECT_FALSE(handle.ReadFrame(false, 0, &id, &remote, &code, &data, &length));
    EXPECT_EQ(library.Calls("nxReadFrame"), 1u);  // a time-out of 0 polls once
    EXPECT_TRUE(handle.ClosePort());
    EXPECT_EQ(library.Calls("nxClear"), 2u);
}

TEST(NiCanHandle, SkipsCardsThatAreNotListedAndNamesTheOthersByFormFactor)
{
    CFakeCanLibrary library("libnican.so");
    const std::string bus = test::UniqueBusName();
    library.SetChannels(
        {{bus.c_str(), 1, "", 0, 0, "", 5}, {bus.c_str(), 2, "", 1, 3, "", 1}, {bus.c_str(), 2, "", 1, 4, "", 1}});
    CQorNiCanHndl handle;
    ASSERT_TRUE(handle.LoadDriverLibrary());
    DeviceInfoList<CNiDeviceInfo> records;
    ASSERT_TRUE(handle.GetDeviceInfos(records));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->GetName(), "NI_PXI-CAN");
    EXPECT_EQ(records[0]->GetBoardType(), "PXI-CAN");
    EXPECT_EQ(records[0]->GetTransceiver(), "XS");  // the stand-in's transceiver can be switched
    EXPECT_EQ(records[0]->GetChannelNames(), (std::vector<std::string>{"CAN3", "CAN4"}));

    library.SetChannels({{bus.c_str(), 2, "", 0, 3, "", 1}});
    library.Fail("ncSetAttribute");
    library.Fail("ncCloseObject");
    records.clear();
    ASSERT_TRUE(handle.GetDeviceInfos(records));
    EXPECT_EQ(records[0]->GetTransceiver(), "LS");
}

TEST(NiCanHandle, StoredBitRateIsConfiguredAtOpenAndWritesSendOnlyTheDataGiven)
{
    CFakeCanLibrary library("libnican.so");
    const std::string bus = test::UniqueBusName();
    library.SetChannels({{bus.c_str(), 1, "", 0, 0, "", 0}});
    CCanBusMember peer;
    ASSERT_TRUE(peer.Join(bus));
    CQorNiCanHndl handle;
    ASSERT_TRUE(handle.LoadDriverLibrary());
    EXPECT_FALSE(handle.SetPortSettings(250000, 300));
    ASSERT_TRUE(handle.OpenPort("CAN0"));
    EXPECT_EQ(library.Symbol<uint32_t (*)(const char*)>("arvoFakeNiCanConfiguredBitRate")("CAN0"), 250000u);

    const uint8_t three[] = {1, 2, 3};
    ASSERT_TRUE(handle.WriteFrame(false, 0x601, false, 12, three, 3));
    SCanBusFrame frame;
    ASSERT_TRUE(peer.Receive(frame, 2s));
    EXPECT_EQ(frame.dataLengthCode, 3);
    EXPECT_EQ(frame.data[2], 3);

    uint32_t id = 0;
    bool remote = false;
    uint8_t code = 0;
    std::vector<uint8_t> data;
    uint32_t length = 0;
    EXPECT_FALSE(handle.ReadFrame(false, 0, &id, &remote, &code, &data, &length));
    EXPECT_EQ(library.Calls("ncWaitForState"), 1u);
    EXPECT_TRUE(handle.ResetPort());
    EXPECT_TRUE(handle.ClosePort());
    EXPECT_FALSE(handle.ClosePort());
}

// ---- IXXAT VCI 4/3

TEST(Vci4Handle, CountsOnlyItsOwnDriversDevicesAndOpensTheBusOfThePortName)
{
    CFakeCanLibrary library("libvcinpl.so");
    const std::string bus = test::UniqueBusName();
    // A VCI 3 device of the same description comes first; the VCI 4 one is the second board.
    library.SetChannels({{bus.c_str(), 7, "CANbridge", 3, 0, "", 0},
                         {bus.c_str(), 8, "CANbridge", 4, 0, "", 0},
                         {bus.c_str(), 8, "CANbridge", 4, 1, "", 0}});
    CQorVci4Hndl handle;
    ASSERT_TRUE(handle.LoadDriverLibrary());
    DeviceInfoList<CIxxatDeviceInfo> records;
    ASSERT_TRUE(handle.GetDeviceInfos(records));
    ASSERT_EQ(records.size(), 1u);
    const auto& record = dynamic_cast<const CVci4DeviceInfo&>(*records[0]);
    EXPECT_EQ(record.GetName(), "IXXAT_CANbridge");
    EXPECT_EQ(record.m_deviceIndex, 0u);
    EXPECT_EQ(record.GetChannelNames(), (std::vector<std::string>{"CAN0", "CAN1"}));
    ASSERT_TRUE(handle.OpenInterface(record));
    EXPECT_EQ(library.LastArguments("vciDeviceOpen"), "8");
    (void)handle.SetPortSettings(1000000, 500);

    const struct {
        const char* portName;
        const char* bus;
    } ports[] = {{"CAN1", "1"}, {"0", "0"}};
    for (const auto& port : ports) {
        ASSERT_TRUE(handle.OpenPort(port.portName)) << port.portName;
        EXPECT_EQ(library.LastArguments("canChannelOpen"), port.bus);
        EXPECT_EQ(library.LastArguments("canControlInitialize"), "1,00,14");  // 1 Mbit/s
        ASSERT_TRUE(handle.ClosePort());
    }
    EXPECT_FALSE(handle.ClosePort());
}

TEST(Vci4Handle, AnUnknownBitRateFailsTheOpenAndLeavesNothingOpen)
{
    CFakeCanLibrary library("libvcinpl.so");
    const std::string bus = test::UniqueBusName();
    library.SetChannels({{bus.c_str(), 1, "CANbridge 4", 4, 0, "", 0}});
    CQorVci4Hndl handle;
    ASSERT_TRUE(handle.LoadDriverLibrary());
    DeviceInfoList<CIxxatDeviceInfo> records;
    ASSERT_TRUE(handle.GetDeviceInfos(records));
    ASSERT_TRUE(handle.OpenInterface(dynamic_cast<const CVci4DeviceInfo&>(*records[0])));
    EXPECT_FALSE(handle.SetPortSettings(33333, 100));  // kept for the next open
    const uint32_t channelsClosed = library.Calls("canChannelClose");
    EXPECT_FALSE(handle.OpenPort("CAN0"));
    EXPECT_EQ(library.Calls("canChannelClose"), channelsClosed + 1);
    EXPECT_EQ(library.Calls("canControlClose"), 1u);
    EXPECT_FALSE(handle.ClosePort());  // nothing left open
    SRead read;
    EXPECT_FALSE(
        handle.ReadFrame(0, &read.identifier, &read.remote, &read.dataLengthCode, &read.data, &read.dataLength));
    EXPECT_EQ(library.Calls("canChannelReadMessage"), 0u);  // a time-out of 0 reads nothing
}

// ---- IXXAT VCI 2

TEST(Vci2Handle, ListsTheEnabledBoardsOfTheRegistryButNever0198)
{
    test::CScopedTempRegistry registry;
    test::WriteIxxatBoardRegistry(registry.StoreDir(), {{"0198", "CANbridge 2", true, 1},
                                                        {"1", "CANbridge 2 \t ", true, 1},
                                                        {"2", "CANcard 3", false, 0},
                                                        {"3", "", true, 1},
                                                        {"5", "CANcard 3", false, 10}});
    CFakeCanLibrary library("libvci11un6.so");
    const std::string bus = test::UniqueBusName();
    library.SetChannels({{bus.c_str(), 1, "CANbridge 2", 0, 0, "", 0}, {bus.c_str(), 1, "CANbridge 2", 0, 1, "", 0}});
    CQorVci2Hndl handle;
    ASSERT_TRUE(handle.LoadDriverLibrary());
    DeviceInfoList<CIxxatDeviceInfo> records;
    ASSERT_TRUE(handle.GetDeviceInfos(records));
    ASSERT_EQ(records.size(), 2u);
    const auto& first = dynamic_cast<const CVci2DeviceInfo&>(*records[0]);
    EXPECT_EQ(first.GetName(), "IXXAT_CANbridge 2");
    EXPECT_EQ(first.m_boardNumber, 1u);
    EXPECT_EQ(first.GetChannelNames(), (std::vector<std::string>{"CAN0", "CAN1"}));
    const auto& second = dynamic_cast<const CVci2DeviceInfo&>(*records[1]);
    EXPECT_EQ(second.m_boardNumber, 5u);            // "ENABLED" is read as hexadecimal text
    EXPECT_TRUE(second.GetChannelNames().empty());  // not preparable: listed without channels
}

TEST(Vci2Handle, ABadCanNumberFailsTheOpenAndKeepsTheLibraryAndSlowRatesOnlyOpen)
{
    test::CScopedTempRegistry registry;
    test::WriteIxxatBoardRegistry(registry.StoreDir(), {{"1", "CANbridge 2", true, 1}});
    CFakeCanLibrary library("libvci11un6.so");
    const std::string bus = test::UniqueBusName();
    library.SetChannels({{bus.c_str(), 1, "CANbridge 2", 0, 0, "", 0}});
    CQorVci2Hndl handle;
    ASSERT_TRUE(handle.LoadDriverLibrary());
    DeviceInfoList<CIxxatDeviceInfo> records;
    ASSERT_TRUE(handle.GetDeviceInfos(records));
    ASSERT_TRUE(handle.OpenInterface(dynamic_cast<const CVci2DeviceInfo&>(*records[0])));
    EXPECT_FALSE(handle.SetPortSettings(100000, 100));  // kept, but unknown to a running controller
    EXPECT_FALSE(handle.OpenPort("CAN1"));
    EXPECT_TRUE(handle.IsLoaded());
    ASSERT_TRUE(handle.OpenPort("CAN0"));
    EXPECT_EQ(library.LastArguments("VCI_InitCan"), "0,04,1C,0");
    EXPECT_FALSE(handle.SetPortSettings(100000, 100));
    EXPECT_TRUE(handle.SetPortSettings(250000, 100));
    EXPECT_TRUE(handle.ClosePort());
    EXPECT_FALSE(handle.ClosePort());
    EXPECT_TRUE(handle.CloseInterface());
    EXPECT_EQ(handle.GetBoardHandle(), -1);
}

}  // namespace
}  // namespace arvo
