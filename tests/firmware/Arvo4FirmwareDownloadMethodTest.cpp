// tests/firmware/Arvo4FirmwareDownloadMethodTest.cpp
// The ARVO4 download methods through the ARVO4 manager on the real layer stack against the
// simulated controller: which image each one sends for which device version, the retry after
// error 0x1090, the initial download with and without a serial number; and the factory's rule
// for the path, the error codes of the family.

#include "SimulatedArvo4Download.h"

#include "DownloadTestFamily.h"
#include "firmware/download/Arvo2FirmwareDownloadManager.h"
#include "firmware/download/Arvo4FirmwareDownloadErrorHandler.h"
#include "firmware/download/Arvo4FirmwareDownloadMethod.h"
#include "firmware/download/Arvo4FirmwareDownloadMethodFactory.h"
#include "firmware/package/FirmwareFile.h"

#include <gtest/gtest.h>

namespace arvo::test {
namespace {

constexpr uint8_t k_Stop = 0;
constexpr uint8_t k_Start = 1;
constexpr uint8_t k_Reset = 2;
constexpr uint8_t k_Clear = 3;

class Arvo4DownloadMethods : public CSimulatedArvo4DownloadTest {
protected:
    // The manager's download of the package with the method, on the test's key handle.
    bool Download(uint32_t methodId, const std::string& package, uint32_t& code, bool showMessages = false,
                  std::optional<uint64_t> serialNumber = {})
    {
        std::unique_ptr<CArvo4FirmwareDownloadManager> manager = Manager();
        CLayerParameterStack parameters;
        if (!manager->SetCommunicationModel(Model()) || !manager->SetKeyHandle(KeyHandle(), parameters) ||
            !manager->SelectMethod(methodId))
            return false;
        if (serialNumber) {
            CFirmwareDownloadMethod* method = nullptr;
            manager->GetMethodFactory()->GetCurrentMethod(method);
            method->SetSerialNumber(*serialNumber);
        }
        return manager->Download(package, showMessages, &code);
    }
    void ForgetRecords()
    {
        WithDevice([](arvosim::CArvo4Device& device) { device.Program().ForgetRecords(); });
    }

    const SImageSizes m_container = ContainerSizes("package_crc16.qsd");
};

TEST_F(Arvo4DownloadMethods, StandardAndRecoverySendTheImageTheDeviceVersionTakes)
{
    const std::string containerPackage = Arvo4Package(m_folder, "container.bin", "package_crc16.qsd");
    const std::string plainPackage = Arvo4Package(m_folder, "plain.bin", "stream_f2.qsd");
    const size_t plainSize = ReadFixtureBytes("stream_f2.qsd").size();
    ASSERT_NE(m_container.programCode, 0u);
    enum Sent { Code, Whole, Plain };
    const struct {
        const char* name;
        uint32_t method;
        bool container;
        uint32_t software;      // 0x1018 sub 3
        uint32_t versionWords;  // 0x2EC0 sub 3
        uint16_t errorAfterFirst;
        std::vector<Sent> sent;
        std::vector<uint8_t> controls;
    } cases[] = {
        {"standard 0x11F: program code",
         1,
         true,
         0x011F0000,
         0x01400003,
         0,
         {Code},
         {k_Stop, k_Clear, k_Start, k_Reset}},
        {"standard 0x120: whole", 1, true, 0x01200000, 0x01400003, 0, {Whole}, {k_Stop, k_Clear, k_Start, k_Reset}},
        {"standard 0x1090: again whole without reset",
         1,
         true,
         0x011F0000,
         0x01400003,
         0x1090,
         {Code, Whole},
         {k_Stop, k_Clear, k_Start, k_Reset, k_Stop, k_Clear, k_Start}},
        {"standard, not a container", 1, false, 0x011F0000, 0x01400003, 0, {Plain}, {k_Stop, k_Clear, k_Start}},
        {"recovery 0x110/0x7F: program code",
         2,
         true,
         0x01230000,
         0x0110007F,
         0,
         {Code},
         {k_Stop, k_Clear, k_Start, k_Reset}},
        {"recovery 0x110/0x80: whole",
         2,
         true,
         0x01230000,
         0x01100080,
         0,
         {Whole},
         {k_Stop, k_Clear, k_Start, k_Reset}},
        {"recovery 0x111: whole", 2, true, 0x01230000, 0x01110000, 0, {Whole}, {k_Stop, k_Clear, k_Start, k_Reset}},
        {"recovery 0x1090: no second download",
         2,
         true,
         0x01230000,
         0x01110000,
         0x1090,
         {Whole},
         {k_Stop, k_Clear, k_Start, k_Reset}},
        {"recovery, not a container", 2, false, 0x01230000, 0x01110000, 0, {Plain}, {k_Stop, k_Clear, k_Start}},
    };
    for (const auto& c : cases) {
        SetObject(0x1018, 3, c.software);
        WithDevice([&](arvosim::CArvo4Device& device) {
            device.Program().SetVersionWords(c.versionWords, 0x00020001, 0x0150);
            device.Program().RaiseErrorAfterNextImage(c.errorAfterFirst);
        });
        ForgetRecords();
        uint32_t code = 1;
        EXPECT_TRUE(Download(c.method, c.container ? containerPackage : plainPackage, code)) << c.name;
        EXPECT_EQ(code, 0u) << c.name;
        std::vector<size_t> expected;
        for (Sent sent : c.sent)
            expected.push_back(sent == Code ? m_container.programCode : sent == Whole ? m_container.whole : plainSize);
        EXPECT_EQ(ImageSizes(), expected) << c.name;
        EXPECT_EQ(ControlWrites(), c.controls) << c.name;
        // The error history of one case stays out of the next.
        SetObject(0x1003, 0, 0);
    }
}

TEST_F(Arvo4DownloadMethods, InitialDownloadTakesAnyHardwareAndProgramsOnlyAKeptSerialNumber)
{
    const std::string package = Arvo4Package(m_folder, "other-hardware.bin", "stream_f2.qsd", "0x6010");
    const uint64_t deviceSerial =
        WithDevice([](arvosim::CArvo4Device& device) { return device.Program().SerialNumber(); });
    const struct {
        const char* name;
        std::optional<uint64_t> serialNumber;
        uint64_t expected;
    } cases[] = {
        {"none set: the device keeps its own", std::nullopt, deviceSerial},
        {"set: programmed", 0x0123456789ABCDEFull, 0x0123456789ABCDEFull},
    };
    for (const auto& c : cases) {
        ForgetRecords();
        uint32_t code = 1;
        EXPECT_TRUE(Download(3, package, code, false, c.serialNumber)) << c.name;
        EXPECT_EQ(code, 0u) << c.name;
        EXPECT_EQ(ControlWrites(), (std::vector<uint8_t>{k_Stop, k_Clear, k_Start})) << c.name;
        EXPECT_EQ(WithDevice([](arvosim::CArvo4Device& device) { return device.Program().SerialNumber(); }), c.expected)
            << c.name;
    }
    // Asked with messages, it says that nothing is checked.
    CMessageBoxes boxes;
    CArvo4InitialFirmwareDownloadMethod initial;
    EXPECT_TRUE(initial.CheckHardwareVersion(package, true));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].kind, 3);
    EXPECT_EQ(
        boxes.Boxes()[0].main,
        "There's no firmware on the Device! No Compatibility Check!\nBe sure you select the right firmware version!");
    // The standard method refuses that package.
    uint32_t code = 0;
    EXPECT_FALSE(Download(1, package, code));
    EXPECT_EQ(code, 0x1000002Au);
}

TEST_F(Arvo4DownloadMethods, APackageWithoutCodeOrADeviceThatStopsAnsweringFailsWithItsCode)
{
    uint32_t code = 0;
    EXPECT_FALSE(Download(1, m_folder.MakeFile("not-a-package.bin", "plain bytes"), code));
    EXPECT_EQ(code, 0x1000002Bu);

    const std::string package = Arvo4Package(m_folder, "plain.bin", "stream_f2.qsd");
    // A device that confirms a segment with nothing: the transfer, and with it the run, fails.
    WithDevice([](arvosim::CArvo4Device& device) { device.Program().ScriptConfirmedCounts({0}); });
    EXPECT_FALSE(Download(1, package, code));
    EXPECT_EQ(code, 0x1000000Au);
}

// Opens the package the way a second host's download does (exclusively) when the download starts
// its run, and keeps it until it is destroyed.
class CHoldPackageWhenRunStarts : public CFirmwareDownloadCallback {
public:
    explicit CHoldPackageWhenRunStarts(std::string package) : m_package(std::move(package)) {}
    ~CHoldPackageWhenRunStarts() override { m_holder.ClosePackage(); }
    bool DownloadStarted() override
    {
        m_held = m_holder.OpenPackage(m_package);
        return true;
    }
    bool DownloadFinished(uint32_t) override { return true; }
    bool StartBlinking() override { return true; }
    bool StopBlinking() override { return true; }
    bool StepText(uint32_t) override { return true; }
    bool Progress(uint32_t) override { return true; }
    bool StepResult(uint32_t) override { return true; }

    std::atomic<bool> m_held{false};

private:
    std::string m_package;
    CFirmwareFile m_holder;
};

TEST_F(Arvo4DownloadMethods, APackageAnotherDownloadHoldsFailsWithItsOwnCodeNotTheFilesCode)
{
    const std::string package = Arvo4Package(m_folder, "shared.bin", "stream_f2.qsd");
    {
        // Held before the checks: the first check that opens it says so, and only that.
        CFirmwareFile other;
        ASSERT_TRUE(other.OpenPackage(package));
        CMessageBoxes boxes;
        uint32_t code = 0;
        EXPECT_FALSE(Download(1, package, code, true));
        EXPECT_EQ(code, 0x2000000Bu);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].kind, 0);
        EXPECT_EQ(boxes.Boxes()[0].main, "Firmware file is used by another process!");
        other.ClosePackage();
    }
    EXPECT_TRUE(ImageSizes().empty());
    {
        // Held from the start of the run: the run's own open of the code file meets it.
        std::unique_ptr<CArvo4FirmwareDownloadManager> manager = Manager();
        CLayerParameterStack parameters;
        ASSERT_TRUE(manager->SetCommunicationModel(Model()) && manager->SetKeyHandle(KeyHandle(), parameters) &&
                    manager->SelectMethod(1));
        CHoldPackageWhenRunStarts holder(package);
        manager->GetDownloader()->SetCallback(&holder);
        uint32_t code = 0;
        EXPECT_FALSE(manager->Download(package, false, &code));
        EXPECT_TRUE(holder.m_held.load());
        EXPECT_EQ(code, 0x2000000Bu);
    }
    EXPECT_TRUE(ImageSizes().empty());
    // Released, the same package downloads: it was never the package's fault.
    uint32_t code = 0;
    EXPECT_TRUE(Download(1, package, code)) << std::hex << code;
    EXPECT_EQ(code, 0u);
}

TEST_F(Arvo4DownloadMethods, TheEtherCatCardMethodRunsThroughTheManagerOnRs232)
{
    const std::vector<uint8_t> card = ReadFixtureBytes("card_sii_apart.qsd");
    const std::string package =
        Arvo4Package(m_folder, "card.bin", "stream_f2.qsd", "0x6600",
                     {{"Arvo4Firmware1/BinaryFiles/EcatmCode.qsd", std::string(card.begin(), card.end())}});
    ForgetRecords();
    uint32_t code = 1;
    EXPECT_TRUE(Download(6, package, code));
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(ImageSizes().empty()) << "the controller's own program stays";
}

// ---- the factory's rule for the path ------------------------------------------------------

// A method that reads the versions it is given.
class CVersionedMethod : public CFirmwareDownloadMethod {
public:
    CVersionedMethod(uint32_t id, uint16_t software, uint16_t versionWord, uint16_t word2101)
        : m_software(software), m_versionWord(versionWord), m_word2101(word2101)
    {
        SetIdAndName(id, "versioned");
    }
    bool ReadDeviceVersion(uint16_t& software, uint16_t&, uint16_t&, uint16_t&) override
    {
        software = m_software;
        return true;
    }
    bool ReadDeviceVersionEx(uint16_t& first, uint16_t&, uint16_t&, uint16_t&) override
    {
        first = m_versionWord;
        return true;
    }
    bool ReadVersionValue(uint16_t& value) override
    {
        value = m_word2101;
        return true;
    }

private:
    uint16_t m_software;
    uint16_t m_versionWord;
    uint16_t m_word2101;
};

class CPathCommunication : public CNamedCommunication {
public:
    CPathCommunication(std::string stack, std::string interfaceName)
        : CNamedCommunication(std::move(interfaceName)), m_stack(std::move(stack))
    {}
    bool GetProtocolStackName(std::string& name) override
    {
        name = m_stack;
        return !m_stack.empty();
    }

private:
    std::string m_stack;
};

TEST(Arvo4FirmwareDownloadMethodFactory, AllowsAMethodByProtocolStackInterfaceAndDeviceVersion)
{
    const struct {
        const char* name;
        const char* stack;  // empty: cannot be read
        const char* interfaceName;
        uint32_t method;  // 0: none selected
        uint16_t software;
        uint16_t versionWord;
        uint16_t word2101;
        bool allowed;
        const char* hint;  // third text of the box when refused
    } cases[] = {
        {"initial over EtherCAT", "EtherCAT-CoE", "Socket", 3, 0x150, 0, 0x120, false,
         "Connect the controller to the USB or EtherCAT interface."},
        {"standard over EtherCAT, 0x2101 0x120", "EtherCAT-CoE", "Socket", 1, 0x150, 0, 0x120, true, ""},
        {"standard over EtherCAT, 0x2101 0x11F", "EtherCAT-CoE", "Socket", 1, 0x150, 0, 0x11F, false,
         "Connect the controller to the USB or CAN interface."},
        {"recovery over EtherCAT, no firmware, word 0x140", "EtherCAT-CoE", "Socket", 2, 0, 0x140, 0, true, ""},
        {"EtherCAT card on RS232", "DRAVO SERIAL V2", "RS232", 6, 0x100, 0, 0, true, ""},
        {"EtherCAT card over CAN", "CANopen", "IXXAT", 6, 0x150, 0, 0x120, false,
         "Connect the controller to the USB or EtherCAT interface."},
        {"initial over CAN from 0x140", "CANopen", "IXXAT", 3, 0x140, 0, 0, true, ""},
        {"standard over CAN below 0x140", "CANopen", "IXXAT", 1, 0x13F, 0, 0, false,
         "Connect the controller to the USB interface."},
        {"USB: standard", "DRAVO SERIAL V2", "USB", 1, 0x100, 0, 0, true, ""},
        {"USB: EtherCAT card", "DRAVO SERIAL V2", "USB", 6, 0x100, 0, 0, true, ""},
        {"USB: initial", "DRAVO SERIAL V2", "USB", 3, 0x100, 0, 0, true, ""},
        {"other interface", "DRAVO SERIAL V2", "IPC", 1, 0x100, 0, 0, false,
         "Connect the controller to the USB interface."},
        {"none selected", "DRAVO SERIAL V2", "USB", 0, 0x150, 0, 0x120, false,
         "Connect the controller to the USB interface."},
        {"stack unreadable", "", "USB", 1, 0x150, 0, 0x120, false, "Connect the controller to the USB interface."},
    };
    for (const auto& c : cases) {
        CPathCommunication communication(c.stack, c.interfaceName);
        CArvo4FirmwareDownloadMethodFactory factory;
        factory.DeleteAllMethods();
        factory.SetCommunication(&communication);
        if (c.method != 0) {
            factory.AddMethod(std::make_unique<CVersionedMethod>(c.method, c.software, c.versionWord, c.word2101));
            ASSERT_TRUE(factory.SelectMethod(c.method)) << c.name;
        }
        CMessageBoxes boxes;
        EXPECT_EQ(factory.CheckInterface("", true), c.allowed) << c.name;
        ASSERT_EQ(boxes.Boxes().size(), c.allowed ? 0u : 1u) << c.name;
        if (!c.allowed) {
            EXPECT_EQ(boxes.Boxes()[0].kind, 0) << c.name;
            EXPECT_EQ(boxes.Boxes()[0].main, "Firmware update is not supported!") << c.name;
            EXPECT_EQ(boxes.Boxes()[0].third, c.hint) << c.name;
        }
    }
}

TEST(Arvo4FirmwareDownloadMethodFactory, ListsTheStandardRecoveryInitialAndEtherCatCardMethods)
{
    CArvo4FirmwareDownloadMethodFactory factory;
    std::vector<std::pair<uint32_t, std::string>> listed;
    for (CFirmwareDownloadMethod* method : factory.GetMethods())
        listed.emplace_back(method->GetMethodId(), method->GetMethodName());
    EXPECT_EQ(
        listed,
        (std::vector<std::pair<uint32_t, std::string>>{
            {1, "Standard Download"}, {2, "Recovery Download"}, {3, "TI Download"}, {6, "EtherCAT Card ST Download"}}));
}

TEST(FamilyFirmwareDownloadErrorHandler, GivesEachFailedStepItsCodeInBothFamilies)
{
    CArvo2FirmwareDownloadErrorHandler arvo2;
    CArvo4FirmwareDownloadErrorHandler arvo4;
    const uint32_t expected[] = {0,          0x1000000A, 0x10000001, 0x10000027, 0x10000028,
                                 0x10000029, 0x1000002A, 0x1000002B, 0x1000000F, 0};
    for (CFirmwareDownloadErrorHandler* handler : {static_cast<CFirmwareDownloadErrorHandler*>(&arvo2),
                                                   static_cast<CFirmwareDownloadErrorHandler*>(&arvo4)})
        for (uint32_t step = 0; step < std::size(expected); ++step)
            EXPECT_EQ(handler->GetErrorCode(step), expected[step]) << step;
}

}  // namespace
}  // namespace arvo::test
