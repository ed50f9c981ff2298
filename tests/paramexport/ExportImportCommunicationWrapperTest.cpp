// tests/paramexport/ExportImportCommunicationWrapperTest.cpp
// The device access of export and import against a simulated ARVO4 on serial V2 over a
// pseudo-terminal, through the communication model and every real layer; what went out (or did
// not) is read off the simulator's request journal.

#include "api/CommunicationModel.h"
#include "api/LayerWiring.h"
#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "core/LayerParameterStack.h"
#include "core/ParameterTypes.h"
#include "dictionary/ObjectEntry.h"
#include "paramexport/ExportImportCommunicationWrapper.h"
#include "sim/SimulatedDevice.h"
#include "support/ScopedTempRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

constexpr uint8_t kExportImportCommunicationWrapperNode = 1;
constexpr uint32_t kRefusal = 0x06010000;

CLayerParameterStack StackWithNode(uint8_t nodeId)
{
    CLayerParameterSet set(k_Layer_Device);
    set.AddParameter("NodeId", &nodeId, sizeof nodeId, 0);
    CLayerParameterStack stack;
    stack.PushParameterSet(set);
    return stack;
}

std::unique_ptr<CObjectEntry> Entry(uint16_t index, uint8_t subIndex, uint32_t dataType, uint32_t access = kObjAccessRW)
{
    auto entry = std::make_unique<CObjectEntry>();
    entry->m_index = index;
    entry->m_subIndex = subIndex;
    entry->m_dataType = dataType;
    entry->m_accessType = access;
    return entry;
}

class WrapperOnSimulatedArvo4 : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallLayerWiring();
        m_sim = std::make_unique<arvosim::CSimulatedDevice>(kExportImportCommunicationWrapperNode, 1.0);
        ASSERT_TRUE(m_sim->StartOnPty());
        ASSERT_TRUE(m_model.BuildLayerStack());
        ASSERT_TRUE(m_model.OpenDevice("VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "RS232", m_sim->PtyPath(), &m_keyHandle,
                                       nullptr));
        m_wrapper.SetCommunicationModel(&m_model);
        m_wrapper.SetKeyHandle(m_keyHandle, StackWithNode(kExportImportCommunicationWrapperNode));
    }
    void TearDown() override
    {
        m_model.CloseAllDevices(nullptr);
        m_sim->Stop();
    }
    // The object accesses the device received since the journal was last cleared.
    std::vector<std::pair<uint8_t, uint16_t>> ObjectAccesses()
    {
        std::vector<std::pair<uint8_t, uint16_t>> accesses;
        for (const auto& entry : m_sim->Journal().Entries()) {
            uint16_t index = 0;
            uint8_t subIndex = 0;
            if (arvosim::CRequestJournal::ObjectOf(entry.opCode, entry.data, index, subIndex))
                accesses.emplace_back(entry.opCode, index);
        }
        return accesses;
    }
    int64_t DeviceValue(uint16_t index, uint8_t subIndex)
    {
        return m_sim->WithDevice([&](arvosim::CArvo4Device& d) { return d.Dictionary().Get(index, subIndex); });
    }
    void SetDeviceBytes(uint16_t index, uint8_t subIndex, const std::vector<uint8_t>& bytes)
    {
        m_sim->WithDevice([&](arvosim::CArvo4Device& d) { d.Dictionary().SetBytes(index, subIndex, bytes); });
    }
    std::vector<uint8_t> DeviceBytes(uint16_t index, uint8_t subIndex)
    {
        return m_sim->WithDevice([&](arvosim::CArvo4Device& d) {
            std::vector<uint8_t> bytes;
            d.Dictionary().Read(index, subIndex, bytes);
            return bytes;
        });
    }

    CScopedTempRegistry m_registry;
    std::unique_ptr<arvosim::CSimulatedDevice> m_sim;
    CCommunicationModel m_model;
    uint64_t m_keyHandle = 0;
    CExportImportCommunicationWrapper m_wrapper;
};

TEST_F(WrapperOnSimulatedArvo4, EveryNumericTypeIsReadAndWrittenWithItsWidth)
{
    const struct {
        uint32_t dataType;
        uint16_t index;
        uint8_t subIndex;
        std::vector<uint8_t> device;  // what the device holds
        std::vector<uint8_t> stored;  // what the entry holds after the read
        bool writable = true;
    } cases[] = {
        {kObjInt8, 0x3151, 2, {0xF0}, {0xF0}},
        {kObjUInt8, 0x3151, 2, {0x7F}, {0x7F}},
        {kObjInt16, 0x3158, 1, {0xEF, 0xBE}, {0xEF, 0xBE}},
        {kObjUInt16, 0x3158, 1, {0x34, 0x12}, {0x34, 0x12}},
        {kObjInt32, 0x30B0, 0, {0x78, 0x56, 0x34, 0x12}, {0x78, 0x56, 0x34, 0x12}},
        {kObjUInt32, 0x30B0, 0, {0x01, 0x00, 0x00, 0x80}, {0x01, 0x00, 0x00, 0x80}},
        {kObjFloat, 0x30B0, 0, {0x00, 0x00, 0x80, 0x3F}, {0x00, 0x00, 0x80, 0x3F}},
        // 64 bits: the serial number's 8-byte block, which the device only reads (the 300-byte user
        // block would not fit an 8-byte value: its read is too small, never cut).
        {kObjInt64, 0x2100, 1, {1, 2, 3, 4, 5, 6, 7, 0x88}, {1, 2, 3, 4, 5, 6, 7, 0x88}, false},
        {kObjUInt64, 0x2100, 1, {8, 7, 6, 5, 4, 3, 2, 1}, {8, 7, 6, 5, 4, 3, 2, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataType);
        SetDeviceBytes(c.index, c.subIndex, c.device);
        const auto entry = Entry(c.index, c.subIndex, c.dataType);
        uint32_t code = 1;
        ASSERT_TRUE(m_wrapper.ReadObjectEntry(entry.get(), &code)) << std::hex << code;
        EXPECT_EQ(code, 0u);
        EXPECT_EQ(entry->GetValueBytes(), c.stored);
        if (!c.writable) {
            continue;
        }
        SetDeviceBytes(c.index, c.subIndex, std::vector<uint8_t>(c.device.size(), 0));
        ASSERT_TRUE(m_wrapper.WriteObjectEntry(entry.get(), &code)) << std::hex << code;
        auto written = DeviceBytes(c.index, c.subIndex);
        written.resize(std::min(written.size(), c.device.size()));  // a domain keeps its whole block
        EXPECT_EQ(written, c.device);
    }
}

TEST_F(WrapperOnSimulatedArvo4, ABooleanReadsAsTrueAndGoesBackAsOne)
{
    SetDeviceBytes(0x3151, 1, {0x7F});
    const auto entry = Entry(0x3151, 1, kObjBoolean);
    ASSERT_TRUE(m_wrapper.ReadObjectEntry(entry.get(), nullptr));
    std::string text;
    ASSERT_TRUE(entry->GetValueText(text));
    EXPECT_EQ(text, "TRUE");
    EXPECT_EQ(entry->GetValueBytes().size(), 2u);
    SetDeviceBytes(0x3151, 1, {0x00});
    ASSERT_TRUE(m_wrapper.WriteObjectEntry(entry.get(), nullptr));
    EXPECT_EQ(DeviceValue(0x3151, 1), 1);
}

TEST_F(WrapperOnSimulatedArvo4, AStringFallsBackFrom256To4To3Bytes)
{
    const struct {
        uint32_t refusals;
        bool reads;
        std::vector<uint8_t> opCodes;
        std::string value;  // the bytes stored
    } cases[] = {
        {0, true, {arvosim::opcode::kInitiateSegmentedRead}, "1.0"},
        {1, true, {arvosim::opcode::kInitiateSegmentedRead, arvosim::opcode::kReadObject}, std::string("1.0\0", 4)},
        {2,
         true,
         {arvosim::opcode::kInitiateSegmentedRead, arvosim::opcode::kReadObject, arvosim::opcode::kReadObject},
         "1.0"},
        {3,
         false,
         {arvosim::opcode::kInitiateSegmentedRead, arvosim::opcode::kReadObject, arvosim::opcode::kReadObject},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusals);
        m_sim->Journal().Clear();
        m_sim->Journal().RefuseObject(0x1009, 0, c.refusals, kRefusal);
        const auto entry = Entry(0x1009, 0, kObjString, kObjAccessRO);
        uint32_t code = 0;
        EXPECT_EQ(m_wrapper.ReadObjectEntry(entry.get(), &code), c.reads);
        std::vector<uint8_t> opCodes;
        for (const auto& [opCode, index] : ObjectAccesses())
            if (index == 0x1009)
                opCodes.push_back(opCode);
        EXPECT_EQ(opCodes, c.opCodes);
        EXPECT_EQ(std::string(entry->GetValueBytes().begin(), entry->GetValueBytes().end()), c.value);
        if (!c.reads) {
            EXPECT_EQ(code, kRefusal);
        }
    }
}

TEST_F(WrapperOnSimulatedArvo4, EntriesThatCannotGoOutSendNothing)
{
    const auto text = Entry(0x1009, 0, kObjString);
    ASSERT_TRUE(text->SetValue(reinterpret_cast<const uint8_t*>("abc"), 3));
    const auto domain = Entry(0x2100, 0, kObjDomain);
    const uint8_t bytes[4] = {1, 2, 3, 4};
    ASSERT_TRUE(domain->SetValue(bytes, 4));
    const auto readOnly = Entry(0x3158, 1, kObjUInt16, kObjAccessRO);
    ASSERT_TRUE(readOnly->SetValue(bytes, 2));
    const auto writeOnlyRead = Entry(0x3158, 1, kObjUInt16, kObjAccessWO);
    const auto empty = Entry(0x3158, 1, kObjUInt16);
    const struct {
        const char* name;
        CObjectEntry* entry;
        bool write;
        bool result;
    } cases[] = {{"string", text.get(), true, false},
                 {"domain", domain.get(), true, false},
                 {"read-only", readOnly.get(), true, true},
                 {"no value", empty.get(), true, true},
                 {"write-only read", writeOnlyRead.get(), false, true}};
    for (const auto& c : cases) {
        m_sim->Journal().Clear();
        EXPECT_EQ(c.write ? m_wrapper.WriteObjectEntry(c.entry, nullptr) : m_wrapper.ReadObjectEntry(c.entry, nullptr),
                  c.result)
            << c.name;
        EXPECT_TRUE(m_sim->Journal().Entries().empty()) << c.name;
    }
}

TEST_F(WrapperOnSimulatedArvo4, AValueOfTheWrongLengthIsRefusedNotSentAsZeros)
{
    SetDeviceBytes(0x3158, 1, {0x34, 0x12});
    const auto entry = Entry(0x3158, 1, kObjUInt32);  // holds four bytes
    const uint8_t bytes[4] = {1, 2, 3, 4};
    ASSERT_TRUE(entry->SetValue(bytes, 4));
    entry->m_dataType = kObjUInt16;  // described as two
    m_sim->Journal().Clear();
    EXPECT_FALSE(m_wrapper.WriteObjectEntry(entry.get(), nullptr));
    EXPECT_TRUE(m_sim->Journal().Entries().empty());
    EXPECT_EQ(DeviceValue(0x3158, 1), 0x1234);
}

TEST_F(WrapperOnSimulatedArvo4, VersionsComeSoftwareFirstAndTheSerialNumberFromTheIdentity)
{
    uint16_t software = 0, hardware = 0, number = 0, version = 0;
    uint32_t code = 1;
    ASSERT_TRUE(m_wrapper.GetVersion(&software, &hardware, &number, &version, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(software, 0x0123);
    EXPECT_EQ(hardware, 0x6600);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(version, 5);
    uint16_t onlyFirst = 0;
    ASSERT_TRUE(m_wrapper.GetVersion(&onlyFirst, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(onlyFirst, 0x0123);
    uint16_t hardwareOnly = 0;
    ASSERT_TRUE(m_wrapper.GetHardwareVersion(&hardwareOnly, nullptr));
    EXPECT_EQ(hardwareOnly, 0x6600);
    uint8_t serial[4] = {};
    ASSERT_TRUE(m_wrapper.ReadSerialNumber(serial));
    EXPECT_EQ(serial[0] | serial[1] << 8 | serial[2] << 16 | serial[3] << 24, 0x00C0FFEE);
    EXPECT_TRUE(m_wrapper.SearchCommunication(true));  // answers the probe: no search
}

TEST_F(WrapperOnSimulatedArvo4, BitRateIndicesOutsideTheTableGiveZero)
{
    const struct {
        uint8_t index;
        uint16_t kbit;
    } cases[] = {{0, 1000}, {2, 500}, {5, 0}, {8, 10}, {9, 0}};
    for (const auto& c : cases) {
        m_sim->WithDevice([&](arvosim::CArvo4Device& d) { d.Dictionary().Set(0x200A, 0, c.index); });
        uint16_t kbit = 0xFFFF;
        ASSERT_TRUE(m_wrapper.GetCanBitRate(kbit)) << int(c.index);
        EXPECT_EQ(kbit, c.kbit) << int(c.index);
    }
    m_sim->Journal().RefuseObject(0x200A, 0, 1, kRefusal);
    uint16_t kept = 77;
    EXPECT_FALSE(m_wrapper.GetCanBitRate(kept));
    EXPECT_EQ(kept, 77);
}

TEST_F(WrapperOnSimulatedArvo4, StoreRestoreAndResetReachTheDevice)
{
    m_sim->WithDevice([](arvosim::CArvo4Device& d) { d.Dictionary().Set(0x3001, 3, 9); });
    uint32_t code = 1;
    ASSERT_TRUE(m_wrapper.Store(&code)) << std::hex << code;
    EXPECT_EQ(code, 0u);
    ASSERT_TRUE(m_wrapper.ResetDevice(&code)) << std::hex << code;
    EXPECT_EQ(DeviceValue(0x3001, 3), 9);  // stored values survive the reset
    ASSERT_TRUE(m_wrapper.Restore(&code)) << std::hex << code;
    EXPECT_EQ(DeviceValue(0x3001, 3), 4);  // the default again
    ASSERT_TRUE(m_wrapper.ClearDeviceErrors(&code)) << std::hex << code;
}

TEST_F(WrapperOnSimulatedArvo4, OverrideParametersAddressAnotherNodeUntilCleared)
{
    uint16_t nodeId = 0;
    ASSERT_TRUE(m_wrapper.GetNodeId(nodeId));
    EXPECT_EQ(nodeId, kExportImportCommunicationWrapperNode);
    uint32_t networkId = 9;
    ASSERT_TRUE(m_wrapper.GetRemoteNetworkId(networkId));
    EXPECT_EQ(networkId, 0u);
    std::string name;
    ASSERT_TRUE(m_wrapper.GetNetworkName(name));
    EXPECT_EQ(name, "Network 0");
    ASSERT_TRUE(m_wrapper.GetDeviceName(name));
    EXPECT_EQ(name, "ARVO4");

    ASSERT_TRUE(m_wrapper.SetLayerParameterStack(StackWithNode(5)));
    ASSERT_TRUE(m_wrapper.GetNodeId(nodeId));
    EXPECT_EQ(nodeId, 5);
    uint8_t value = 0;
    m_sim->Journal().Clear();
    EXPECT_FALSE(m_wrapper.ReadObject(0x3151, 1, &value, 1, nullptr));  // node 5 is not there
    const auto entries = m_sim->Journal().Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().data.at(0), 5);

    ASSERT_TRUE(m_wrapper.SetLayerParameterStack(CLayerParameterStack()));
    ASSERT_TRUE(m_wrapper.GetNodeId(nodeId));
    EXPECT_EQ(nodeId, kExportImportCommunicationWrapperNode);  // an empty override leaves the kept node id to name

    ASSERT_TRUE(m_wrapper.ClearLayerParameterStack());
    uint32_t code = 1;
    EXPECT_TRUE(m_wrapper.ReadObject(0x3151, 1, &value, 1, &code)) << std::hex << code;
}

TEST(Wrapper, WithoutACommunicationModelNothingIsExecuted)
{
    CExportImportCommunicationWrapper wrapper;
    uint32_t code = 0xAA;
    uint8_t value = 0;
    EXPECT_FALSE(wrapper.ReadObject(0x1000, 0, &value, 1, &code));
    EXPECT_FALSE(wrapper.Store(&code));
    EXPECT_EQ(code, 0xAAu);
    std::string name;
    EXPECT_FALSE(wrapper.GetDeviceName(name));
    EXPECT_TRUE(wrapper.GetNetworkName(name));
    EXPECT_FALSE(wrapper.SearchCommunication(false));
    EXPECT_FALSE(wrapper.GetErrorText(0x10000001, name));
}

}  // namespace
}  // namespace arvo::test
