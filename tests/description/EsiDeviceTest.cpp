// tests/description/EsiDeviceTest.cpp
#include "DescriptionFixtures.h"
#include "description/DeviceManager.h"
#include "description/EdsDevice.h"
#include "description/EsiDevice.h"
#include "description/ParameterCommError.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

template <typename Bytes>
std::string HexOf(const Bytes& bytes)
{
    std::string text;
    for (const uint8_t byte : bytes) {
        char pair[3];
        std::snprintf(pair, sizeof(pair), "%02x", byte);
        text += pair;
    }
    return text;
}

// The fields python3's struct reads from the image, blank-separated.
template <typename Bytes>
std::string Unpacked(const char* format, const Bytes& bytes)
{
    return PythonOutput(std::string("import struct; print(*struct.unpack('") + format + "', bytes.fromhex('" +
                        HexOf(bytes) + "')))");
}

CEsiDevice ReadFullEsi()
{
    CEddFile reader;
    CDeviceManager manager;
    EXPECT_TRUE(BeginOn(reader, ReadFixture("Full.xdd")));
    EXPECT_TRUE(reader.ReadDeviceManagerEsi(&manager));
    return *manager.GetEsiDevice();
}

struct SyncManagerCase {
    CEsiDevice::SyncManager which;
    const char* fields;  // start, length, control, status, enable, PDI control
};

TEST(EddFileEsi, SyncManagerImagesHaveTheRegisterLayout)
{
    const CEsiDevice esi = ReadFullEsi();
    const SyncManagerCase cases[] = {
        {CEsiDevice::kMBoxOut, "4096 1024 38 0 1 0"},
        {CEsiDevice::kMBoxIn, "5120 1024 34 0 1 0"},
        {CEsiDevice::kOutputs, "4352 6 100 0 1 0"},
        {CEsiDevice::kInputs, "7424 10 32 0 1 0"},
    };
    for (const SyncManagerCase& c : cases) {
        EXPECT_EQ(Unpacked("<HHBBBB", esi.GetSyncManagerBytes(c.which)), c.fields) << c.which;
    }
    EXPECT_EQ(HexOf(esi.GetSyncManagerBytes(CEsiDevice::kOutputs)), "0011060064000100");
}

TEST(EddFileEsi, DefaultFmmuImagesHaveTheRegisterLayout)
{
    const CEsiDevice esi = ReadFullEsi();
    // logical start, length, start bit, stop bit, physical start, physical start bit, type, activate
    EXPECT_EQ(Unpacked("<IHBBHBBB3x", esi.GetFmmu(CEsiDevice::kFmmuOutputs)), "65536 20 0 7 6144 0 2 1");
    EXPECT_EQ(Unpacked("<IHBBHBBB3x", esi.GetFmmu(CEsiDevice::kFmmuInputs)), "65536 20 0 7 7168 0 1 1");
}

TEST(EddFileEsi, IdentityAndBootStrapOfTheFixture)
{
    const CEsiDevice esi = ReadFullEsi();
    EXPECT_EQ(esi.GetProductCode(), 0x61500000u);
    EXPECT_EQ(esi.GetRevisionNumber(), 0x01230000u);
    EXPECT_EQ(esi.GetBootStrap(), 0x0010800080108000u);
}

TEST(EddFileEsi, BootStrapDigitsAreReadAsPythonReadsThem)
{
    for (const char* text : {"0010800080108000", "12", "ABCD", "#x0A0B", "0x00ff", "ffffffffffffffff", "123", ""}) {
        CEddFile reader;
        ASSERT_TRUE(BeginOn(reader, InProfileBody(std::string("<DeviceManager><ethercatSlaveInformation><esiDevice>"
                                                              "<Eeprom><BootStrap>") +
                                                  text +
                                                  "</BootStrap></Eeprom></esiDevice>"
                                                  "</ethercatSlaveInformation></DeviceManager>")));
        ASSERT_TRUE(reader.GotoChild("DeviceManager"));
        CEsiDevice esi;
        esi.m_bootStrap = 7;
        EXPECT_TRUE(reader.ReadEthercatSlaveInformation(esi));
        std::string digits = text;
        if (digits.rfind("#x", 0) == 0 || digits.rfind("0x", 0) == 0) {
            digits.erase(0, 2);
        }
        EXPECT_EQ(std::to_string(esi.GetBootStrap()), PythonOutput("print(int('0' + '" + digits + "', 16))")) << text;
    }
}

struct EsiCase {
    const char* name;
    std::string esiDevice;  // children of "esiDevice"; null-like "-" leaves out the whole element
    bool result;
    uint32_t productCode;
    uint32_t revision;
    uint64_t outputs;
};

TEST(EddFileEsi, TypeSmAndFmmuTable)
{
    // Every record starts as product 1, revision 2, outputs image 3.
    const EsiCase cases[] = {
        {"Type without RevisionNo", R"(<Type ProductCode="5"/><Sm StartAddress="#x1100">Outputs</Sm>)", false, 5, 2,
         0x1100},
        {"Type without ProductCode", R"(<Type RevisionNo="9"/>)", false, 1, 2, 3},
        {"no Type", R"(<Sm DefaultSize="6">Outputs</Sm>)", true, 1, 2, 6ull << 16},
        {"unknown Sm ignored, attributes absent give 0", R"(<Sm StartAddress="1">outputs</Sm><Sm>Outputs</Sm>)", true,
         1, 2, 0},
        {"later Sm of a name wins", R"(<Sm StartAddress="1">Outputs</Sm><Sm StartAddress="2">Outputs</Sm>)", true, 1, 2,
         2},
        {"numbers beyond their width are cut",
         R"(<Type ProductCode="#x123456789" RevisionNo="-1"/>)"
         R"(<Sm StartAddress="70000" ControlByte="#x164">Outputs</Sm>)",
         true, 0xFFFFFFFFu, 0xFFFFFFFFu, (70000u & 0xFFFF) | (0x64ull << 32)},
    };
    for (const EsiCase& c : cases) {
        CEddFile reader;
        ASSERT_TRUE(BeginOn(reader, InProfileBody("<DeviceManager><ethercatSlaveInformation><esiDevice>" + c.esiDevice +
                                                  "</esiDevice></ethercatSlaveInformation><mark/></DeviceManager>")))
            << c.name;
        ASSERT_TRUE(reader.GotoChild("DeviceManager"));
        CEsiDevice esi;
        esi.m_productCode = 1;
        esi.m_revisionNumber = 2;
        esi.m_syncManagers[CEsiDevice::kOutputs] = 3;
        EXPECT_EQ(reader.ReadEthercatSlaveInformation(esi), c.result) << c.name;
        EXPECT_EQ(esi.GetProductCode(), c.productCode) << c.name;
        EXPECT_EQ(esi.GetRevisionNumber(), c.revision) << c.name;
        EXPECT_EQ(esi.GetSyncManager(CEsiDevice::kOutputs), c.outputs) << c.name;
        EXPECT_TRUE(reader.HasChild("mark")) << c.name;
    }
}

TEST(EddFileEsi, WithoutSlaveInformationTheRecordStays)
{
    for (const char* inner : {"", "<ethercatSlaveInformation/>"}) {
        CEddFile reader;
        ASSERT_TRUE(BeginOn(reader, InProfileBody(std::string("<DeviceManager>") + inner + "<mark/></DeviceManager>")));
        ASSERT_TRUE(reader.GotoChild("DeviceManager"));
        CEsiDevice esi;
        esi.m_productCode = 1;
        esi.m_bootStrap = 2;
        EXPECT_TRUE(reader.ReadEthercatSlaveInformation(esi)) << inner;
        EXPECT_EQ(esi.GetProductCode(), 1u);
        EXPECT_EQ(esi.GetBootStrap(), 2u);
        EXPECT_TRUE(reader.HasChild("mark")) << inner;
    }
}

struct ManagerEsiCase {
    const char* name;
    std::string text;
    bool result;
    uint32_t productCode;  // the manager's record held 77 before
};

TEST(EddFileEsi, ReadDeviceManagerEsiTable)
{
    const ManagerEsiCase cases[] = {
        {"whole fixture", ReadFixture("Full.xdd"), true, 0x61500000u},
        {"no DeviceManager", InProfileBody("<DeviceIdentity/>"), false, 77},
        {"DeviceManager without slave information", ReadFixture("BareProfile.xdd"), true, 0},
        {"failing Type still stored",
         InProfileBody(R"(<DeviceManager><ethercatSlaveInformation><esiDevice>)"
                       R"(<Type ProductCode="5"/></esiDevice></ethercatSlaveInformation>)"
                       "</DeviceManager>"),
         false, 5},
    };
    for (const ManagerEsiCase& c : cases) {
        CEddFile reader;
        CRecordingProgressWindow window;
        CDeviceManager manager;
        manager.m_esiDevice->m_productCode = 77;
        manager.m_edsDevice->AddBaudrate(125);
        manager.m_commErrors.push_back(std::make_unique<CParameterCommError>());
        ASSERT_TRUE(reader.Parse(c.text)) << c.name;
        ASSERT_TRUE(reader.BeginRead("en", &window, nullptr, &manager, nullptr, nullptr)) << c.name;
        window.Forget();
        EXPECT_EQ(reader.ReadDeviceManagerEsi(&manager), c.result) << c.name;
        EXPECT_EQ(manager.GetEsiDevice()->GetProductCode(), c.productCode) << c.name;
        EXPECT_TRUE(manager.m_commErrors.empty()) << c.name;
        EXPECT_TRUE(manager.GetEdsDevice()->m_baudrates.empty()) << c.name;
        const auto detail = window.Of(EddProgressMessage::DetailText);
        ASSERT_EQ(detail.size(), 1u) << c.name;
        EXPECT_EQ(detail[0].detailText, "Reading device manager");
        EXPECT_TRUE(reader.HasChild("DeviceManager") || !c.result) << c.name;  // back on "ProfileBody"
    }
    CEddFile reader;
    EXPECT_FALSE(reader.ReadDeviceManagerEsi(nullptr));
}

TEST(EddFileEsi, ReadDeviceManagerEsiWithoutRecordFails)
{
    CEddFile reader;
    CDeviceManager manager;
    manager.m_esiDevice.reset();
    ASSERT_TRUE(BeginOn(reader, ReadFixture("Full.xdd")));
    EXPECT_FALSE(reader.ReadDeviceManagerEsi(&manager));
}

}  // namespace
}  // namespace arvo::test
