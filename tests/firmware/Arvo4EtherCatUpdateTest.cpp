// tests/firmware/Arvo4EtherCatUpdateTest.cpp
// The ARVO4 standard and recovery downloads over "EtherCAT-CoE" and "Socket", run by the ARVO4
// manager through the library's layers against a simulated slave on loopback UDP: the slave goes
// to Bootstrap, the image travels as the file "ARVO4" in the bootstrap mailbox, and the download
// rides out the reboot and brings the slave to PreOperational again. Also what is left to do when
// a step on the way fails.

#include "SimulatedArvo4Download.h"

#include "api/VirtualCommandSet_Manager.h"
#include "catalogue/Command_DCS_Arvo4.h"
#include "core/Layer.h"
#include "firmware/download/Arvo4FirmwareDownloadCommunication.h"
#include "firmware/download/FirmwareDownloadMethod.h"
#include "firmware/download/FirmwareDownloadMethodFactory.h"
#include "sim/EtherCatCoeServer.h"
#include "sim/EtherCatFoeServer.h"
#include "sim/EtherCatUdpServer.h"
#include "support/EtherCatUdpPort.h"
#include "support/EtherCatMailboxSlave.h"

#include <gtest/gtest.h>

namespace arvo::test {
namespace {

constexpr uint16_t k_Station = 0x1001;
constexpr uint16_t k_StatePreOperational = 2;
constexpr uint16_t k_StateBootstrap = 3;
constexpr unsigned k_RebootSilentFrames = 3;
constexpr uint32_t k_RunFailed = 0x1000000A;

// The slave information the download hands the state machine again after the reboot: 1 KiB
// mailboxes and the bootstrap mailbox of 244 bytes at 0x1000 and 0x10F4.
const std::string k_Description =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><ProfileContainer><Profile><ProfileHeader/><ProfileBody>"
    "<DeviceIdentity><productFamily>ARVO4</productFamily><productName>ARVO4 50/5</productName></DeviceIdentity>"
    "<DeviceManager><ethercatSlaveInformation><esiDevice>"
    "<Type ProductCode=\"#x61500000\" RevisionNo=\"#x01400000\"/>"
    "<Sm DefaultSize=\"1024\" StartAddress=\"#x1000\" ControlByte=\"#x26\" Enable=\"1\">MBoxOut</Sm>"
    "<Sm DefaultSize=\"1024\" StartAddress=\"#x1400\" ControlByte=\"#x22\" Enable=\"1\">MBoxIn</Sm>"
    "<Sm StartAddress=\"#x1800\" ControlByte=\"#x64\" Enable=\"1\">Outputs</Sm>"
    "<Sm StartAddress=\"#x1880\" ControlByte=\"#x20\" Enable=\"1\">Inputs</Sm>"
    "<Eeprom><BootStrap>0010F400F410F400</BootStrap></Eeprom>"
    "</esiDevice></ethercatSlaveInformation></DeviceManager></ProfileBody></Profile></ProfileContainer>";

std::string EtherCatPackage(const CTempPackageFolder& folder, const std::string& name, const std::string& codeFixture)
{
    const std::vector<uint8_t> code = ReadFixtureBytes(codeFixture);
    const std::string summary = ValidSummary("0x0150", "0x6600",
                                             {{"BinaryFiles", {"BinaryFile0=Arvo4Code.qsd"}},
                                              {"ParameterFiles", {"ParameterFile0=DeviceDescription.xdd"}},
                                              {"DocFiles", {"DocFile0=ReadMe.txt"}}});
    return folder.MakePackage(name, {{"Arvo4Firmware1/Summary.txt", summary},
                                     {"Arvo4Firmware1/Parameter/DeviceDescription.xdd", k_Description},
                                     {"Arvo4Firmware1/BinaryFiles/Arvo4Code.qsd", std::string(code.begin(), code.end())}});
}

// The program code sub-file of a container fixture as the download extracts it.
std::vector<uint8_t> ProgramCode(const std::string& fixture)
{
    const std::vector<uint8_t> bytes = ReadFixtureBytes(fixture);
    CMemFile source(bytes.data(), bytes.size());
    CFlashFile container;
    CFlashFile* code = nullptr;
    CMemFile stored;
    if (!container.Load(&source, false) || !container.FindQsdImage(0x10101, code) || code == nullptr ||
        !code->Store(&stored))
        return {};
    return {stored.GetBytes().begin(), stored.GetBytes().end()};
}

class Arvo4EtherCatUpdate : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.WithSegment([this](arvosim::CEtherCatSegment& segment) {
            auto& slave = arvo::testing::AddArvo4Slave(segment);
            slave.SetRebootSilence(k_RebootSilentFrames);
            files = std::make_unique<arvosim::CEtherCatFoeServer>(slave);
            files->RequireBootstrapFor("ARVO4");  // the program goes in the boot loader only
            slave.SetMailboxHandler([this](const std::vector<uint8_t>& message) {
                std::vector<uint8_t> answer = files->Handle(message);
                return answer.empty() ? objects.Handle(message) : answer;
            });
            return 0;
        });
        ASSERT_TRUE(server.Start());
        CVirtualDeviceCommunicationModelBase* model = Model();
        ASSERT_NE(model, nullptr);
        CVirtualCommandSet_Manager* manager = model->GetVirtualCommandSetManager();
        ASSERT_NE(manager, nullptr);
        CErrorInfo error;
        ASSERT_TRUE(manager->InitVirtualDeviceInterface("VAVAD 2", "ARVO4", "EtherCAT-CoE", "Socket", &error));
        key = manager->OpenDevice("VAVAD 2", "ARVO4", "EtherCAT-CoE", "Socket", std::to_string(server.Port()), &error);
        ASSERT_NE(key, 0u) << std::hex << error.GetErrorCode();
        ASSERT_TRUE(manager->SetParameterData(k_Layer_Device, key, "StationId", &k_Station, sizeof(k_Station), &error));
        unsigned int code = 0;
        ASSERT_TRUE(VCS_SetProtocolStackSettings(reinterpret_cast<ArvoHandle>(key), 100000000, 200, &code))
            << std::hex << code;
        // The host brought the slave up from its slave information, as it does when it opens it.
        InitializeEsm();
        ChangeState(k_StatePreOperational);
        // A controller whose firmware may be updated over EtherCAT.
        Device().Program().SetVersionWords(0x01400003, 0x00020001, 0x0120);
        SetObject(0x1018, 3, 0x01500000);
    }
    void TearDown() override
    {
        // The export, not the model: with the last device closed the library's factories go, and
        // with them the stand-in ports they were built on, which the next test must not meet.
        VCS_CloseAllDevices(nullptr);
        server.Stop();
    }

    static CVirtualDeviceCommunicationModelBase* Model()
    {
        return GetDllApp().GetModuleFactory()->GetCommunicationModel();
    }
    // Device-layer commands on the slave at position 0.
    void ExecuteOnSlave(CCommand_DCS_Arvo4& command)
    {
        const uint16_t position = 0;
        CLayerParameterSet set(k_Layer_Device);
        set.AddParameter("PositionAddr", &position, sizeof position, 0);
        set.AddParameter("StationId", &k_Station, sizeof k_Station, 0);
        command.AddLayerParameterSet(set);
        ASSERT_TRUE(Model()->ExecuteCommand(&command, key, 0)) << std::hex << command.GetCommandId();
    }
    void InitializeEsm()
    {
        CCommand_DCS_Arvo4 init(0x70060);
        const uint32_t identity[3] = {0x000000FB, 0x61500000, 0x01400000};
        for (int32_t which = 0; which < 3; ++which)
            init.SetParameterData(which, &identity[which], 4);
        const uint64_t syncManagers[4] = {0x0001002604001000, 0x0001002204001400, 0x0001006400041800,
                                          0x0001002000041880};
        for (int32_t which = 0; which < 4; ++which)
            init.SetParameterData(3 + which, &syncManagers[which], 8);
        const std::vector<uint8_t> none(16, 0);
        init.SetParameterData(7, none.data(), 16);
        init.SetParameterData(8, none.data(), 16);
        const uint64_t boot = 0x0010F400F410F400;
        init.SetParameterData(9, &boot, 8);
        ExecuteOnSlave(init);
    }
    void ChangeState(uint16_t state)
    {
        CCommand_DCS_Arvo4 change(0x70061);
        change.SetParameterData(0, &state, sizeof state);
        ExecuteOnSlave(change);
    }

    arvosim::CArvo4Device& Device() { return static_cast<arvosim::CArvo4Device&>(objects.Device()); }
    void SetObject(uint16_t index, uint8_t subIndex, int64_t value)
    {
        server.WithSegment([&](arvosim::CEtherCatSegment&) {
            Device().Dictionary().Set(index, subIndex, value);
            return 0;
        });
    }
    template <class Action>
    auto Files(Action action)
    {
        return server.WithSegment([&](arvosim::CEtherCatSegment&) { return action(*files); });
    }
    template <class Action>
    auto Slave(Action action)
    {
        return server.WithSegment([&](arvosim::CEtherCatSegment& segment) { return action(segment.Slave(0)); });
    }

    // The manager's download with the method; the step texts and results stay for the test.
    bool Download(uint32_t methodId, const std::string& package, uint32_t& code)
    {
        manager = std::make_unique<CArvo4FirmwareDownloadManager>();
        manager->SetClock(clock);
        CLayerParameterStack parameters;
        CArvo4FirmwareDownloadCommunication::PushNodeIdParameter(parameters, 1);
        if (!manager->SetCommunicationModel(Model()) || !manager->SetKeyHandle(key, parameters) ||
            !manager->SelectMethod(methodId))
            return false;
        return manager->Download(package, false, &code);
    }
    std::vector<std::string> StepTexts() const
    {
        CFirmwareDownloadMethod* method = nullptr;
        std::vector<std::string> texts;
        std::string text;
        if (manager != nullptr && manager->GetMethodFactory()->GetCurrentMethod(method) && method != nullptr)
            for (uint32_t key = 1; method->GetStepText(key, text); ++key)
                texts.push_back(text);
        return texts;
    }
    std::vector<std::pair<std::string, bool>> StepResults() const
    {
        CFirmwareDownloadMethod* method = nullptr;
        std::vector<std::pair<std::string, bool>> results;
        std::string text;
        bool success = false;
        if (manager != nullptr && manager->GetMethodFactory()->GetCurrentMethod(method) && method != nullptr)
            for (uint32_t key = 1; method->GetStepResult(key, text, success); ++key)
                results.emplace_back(text, success);
        return results;
    }
    bool HasResult(const std::string& text, bool success) const
    {
        const auto results = StepResults();
        return std::find(results.begin(), results.end(), std::pair{text, success}) != results.end();
    }

    CScopedTempRegistry registry;
    CTempPackageFolder folder;
    testing::CScopedEtherCatUdpPorts ports;  // "Socket" ports reach the server on loopback
    arvosim::CEtherCatCoeServer objects{16};
    std::unique_ptr<arvosim::CEtherCatFoeServer> files;
    arvosim::CEtherCatUdpServer server;
    uint64_t key = 0;
    // The download's waits (the reboot's 500 ms steps) pass twenty times as fast.
    std::shared_ptr<CScaledDownloadClock> clock = std::make_shared<CScaledDownloadClock>(20.0);
    std::unique_ptr<CArvo4FirmwareDownloadManager> manager;
};

TEST_F(Arvo4EtherCatUpdate, SendsTheImageTheDeviceVersionTakesAsAFileInBootstrapAndWaitsOutTheReboot)
{
    const std::string container = EtherCatPackage(folder, "container.bin", "package_crc16.qsd");
    const std::string plain = EtherCatPackage(folder, "plain.bin", "stream_f2.qsd");
    const std::vector<uint8_t> whole = ReadFixtureBytes("package_crc16.qsd");
    const std::vector<uint8_t> code = ProgramCode("package_crc16.qsd");
    const std::vector<uint8_t> plainBytes = ReadFixtureBytes("stream_f2.qsd");
    ASSERT_FALSE(code.empty());
    enum Sent { Code, Whole, Plain };
    const struct {
        const char* name;
        uint32_t method;
        uint32_t software;      // 0x1018 sub 3
        uint32_t versionWords;  // 0x2EC0 sub 3
        bool error1090;         // in the error history
        bool container;
        Sent sent;
    } cases[] = {
        {"standard 0x150: whole", 1, 0x01500000, 0x01400003, false, true, Whole},
        {"standard, no software version: program code", 1, 0, 0x01400003, false, true, Code},
        {"standard with 0x1090: no second download", 1, 0x01500000, 0x01400003, true, true, Whole},
        {"standard, not a container: whole", 1, 0x01500000, 0x01400003, false, false, Plain},
        {"recovery 0x110/0x7F: program code", 2, 0x01500000, 0x0110007F, false, true, Code},
        {"recovery 0x110/0x80: whole", 2, 0x01500000, 0x01100080, false, true, Whole},
    };
    for (const auto& c : cases) {
        SetObject(0x1018, 3, c.software);
        server.WithSegment([&](arvosim::CEtherCatSegment&) {
            // The error history of one case stays out of the next.
            EXPECT_EQ(Device().WriteObject(0x1003, 0, std::vector<uint8_t>{0}), arvosim::EAbortCode::None);
            if (c.error1090)
                Device().RaiseDeviceError(0x1090);
            Device().Program().SetVersionWords(c.versionWords, 0x00020001, 0x0120);
            if (c.method == 2) {
                // The recovery method wants a stopped program.
                EXPECT_EQ(Device().WriteObject(0x1F51, 1, std::vector<uint8_t>{0}), arvosim::EAbortCode::None) << c.name;
            }
            return 0;
        });
        Files([](arvosim::CEtherCatFoeServer& files) {
            files.SetFile("ARVO4", {});
            return 0;
        });
        const size_t requestsBefore = Files([](auto& files) { return files.RequestedNames().size(); });
        uint32_t errorCode = 1;
        EXPECT_TRUE(Download(c.method, c.container ? container : plain, errorCode)) << c.name;
        EXPECT_EQ(errorCode, 0u) << c.name;
        const std::vector<uint8_t>& expected = c.sent == Code ? code : c.sent == Whole ? whole : plainBytes;
        EXPECT_EQ(Files([](auto& files) { return files.File("ARVO4"); }), expected) << c.name;
        EXPECT_EQ(Files([](auto& files) { return files.RequestedNames().size(); }), requestsBefore + 1) << c.name;
        EXPECT_EQ(Slave([](auto& slave) { return slave.AlState(); }), k_StatePreOperational) << c.name;
        EXPECT_FALSE(Slave([](auto& slave) { return slave.TakeSilentFrame(); })) << c.name << ": the reboot was waited out";
        const std::vector<std::string> texts = StepTexts();
        for (const char* text : {"Changing to state \"Bootstrap\"", "Downloading ARVO4 program", "Waiting for reboot",
                                 "Initializing ESM"})
            EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << c.name << ": " << text;
        EXPECT_TRUE(HasResult("Reboot done", true)) << c.name;
        server.WithSegment([&](arvosim::CEtherCatSegment&) {
            // Only the test's own stop: the file path leaves the program control object alone.
            EXPECT_EQ(Device().Program().ControlWrites().size(), c.method == 2 ? 1u : 0u) << c.name;
            Device().Program().ForgetRecords();
            return 0;
        });
    }
}

// A step that fails ends the download as failed, but the slave is still taken out of Bootstrap
// and the reboot is waited for, so that the controller is not left in its boot loader.
TEST_F(Arvo4EtherCatUpdate, AFailedStepStillLeavesBootstrapAndWaitsForTheReboot)
{
    const std::string package = EtherCatPackage(folder, "plain.bin", "stream_f2.qsd");
    const struct {
        const char* name;
        bool holdBackBootstrap;
        bool refuseFile;
        const char* failure;
    } cases[] = {
        {"slave stays out of Bootstrap", true, false, "Failed changing to state \"Bootstrap\""},
        {"file refused", false, true, "Failed downloading ARVO4 program"},
    };
    for (const auto& c : cases) {
        Slave([&](arvosim::CEtherCatSlave& slave) {
            slave.HoldBackState(c.holdBackBootstrap ? std::optional<uint16_t>(k_StateBootstrap) : std::nullopt);
            return 0;
        });
        Files([&](arvosim::CEtherCatFoeServer& files) {
            files.SetFile("ARVO4", {});
            if (c.refuseFile)
                files.FailNextRequest(arvosim::CEtherCatFoeServer::kAccessDenied, "access denied");
            return 0;
        });
        uint32_t errorCode = 0;
        EXPECT_FALSE(Download(1, package, errorCode)) << c.name;
        EXPECT_EQ(errorCode, k_RunFailed) << c.name;
        EXPECT_TRUE(HasResult(c.failure, false)) << c.name;
        EXPECT_TRUE(Files([](auto& files) { return files.File("ARVO4"); })->empty()) << c.name;
        EXPECT_TRUE(HasResult("Reboot done", true)) << c.name;
        EXPECT_EQ(Slave([](auto& slave) { return slave.AlState(); }), k_StatePreOperational) << c.name;
    }
}

}  // namespace
}  // namespace arvo::test
