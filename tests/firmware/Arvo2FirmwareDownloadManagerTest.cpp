// tests/firmware/Arvo2FirmwareDownloadManagerTest.cpp
// ARVO2 firmware updates end to end: the family's manager runs its methods on a package through
// every real layer to a simulated ARVO2 on a pseudo-terminal.

#include "core/ErrorCodes.h"
#include "firmware/download/Arvo2FirmwareDownloadManager.h"
#include "firmware/download/Arvo2FirmwareDownloadMethods.h"
#include "firmware/download/FirmwareDownloadCallback.h"
#include "firmware/download/FirmwareDownloader.h"
#include "firmware/Arvo2FirmwareFixture.h"
#include "platform/UiHook.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

// Flash addresses count 16-bit words, so 200 bytes take 100 words and the code ends at 0x10064,
// the first address past it. FlashChecksum is given it as the end of its range.
constexpr uint32_t k_ProgramEnd = 0x10000 + 100;  // the default program code: 200 bytes

// Asks the method to stop when it announces the step text.
class CStopAtStep : public CFirmwareDownloadCallback {
public:
    // Holds the method by reference, so the method has to outlive this callback.
    CStopAtStep(CFirmwareDownloadMethod& method, std::string step) : m_method(method), m_step(std::move(step)) {}
    bool DownloadStarted() override { return true; }
    bool DownloadFinished(uint32_t) override { return true; }
    bool StartBlinking() override { return true; }
    bool StopBlinking() override { return true; }
    // A key without a text, or with another step's text, passes without effect. A match still
    // returns true, so it is the Stop request and not this answer that ends the run.
    bool StepText(uint32_t key) override
    {
        std::string text;
        if (m_method.GetStepText(key, text) && text == m_step)
            m_method.Stop();  // on the worker: only asks
        return true;
    }
    bool Progress(uint32_t) override { return true; }
    bool StepResult(uint32_t) override { return true; }

private:
    CFirmwareDownloadMethod& m_method;
    std::string m_step;
};

// Puts a real download manager on top of the base fixture's simulated controller and gives the
// tests short ways to run an update and to read back what reached the device.
class Arvo2UpdateOnSim : public CArvo2OnSim {
protected:
    void SetUp() override
    {
        CArvo2OnSim::SetUp();
        // The manager takes ownership of this communication object, while the model is only lent
        // to it by address and stays with the fixture.
        ASSERT_TRUE(m_manager.SetCommunication(std::make_unique<CSimPacedArvo2Communication>(m_sim)));
        ASSERT_TRUE(m_manager.SetCommunicationModel(&m_model));
        ASSERT_TRUE(m_manager.SetKeyHandle(m_keyHandle, m_stack));
        m_package = MakeArvo2Package(m_folder, "firmware.bin", DefaultFirmware());
    }
    // Selects the method and downloads the fixture's package with it. If the selection fails,
    // Download is not called and code keeps its preset value.
    bool Update(uint32_t methodId, uint32_t& code)
    {
        // A value that no test expects, so a run that never sets its code cannot pass for success
        // or for the expected failure.
        code = 0xDEAD;
        return m_manager.SelectMethod(methodId) && m_manager.Download(m_package, false, &code);
    }
    // Gives a pointer that the manager's factory still owns, or null when no method has the id.
    CFirmwareDownloadMethod* Method(uint32_t methodId)
    {
        for (CFirmwareDownloadMethod* method : m_manager.GetMethodFactory()->GetMethods()) {
            if (method->GetMethodId() == methodId)
                return method;
        }
        return nullptr;
    }
    std::vector<uint32_t> BlockAddresses()
    {
        // The test:: qualifier is needed: inside the class the plain name finds this member, which
        // takes no argument and hides the free function.
        return Firmware([](arvosim::CArvo2FirmwareDownload& f) { return test::BlockAddresses(f); });
    }
    // Asks the fixture's own m_communication, not the object handed to the manager, so it shows
    // the value a run leaves behind for others on the path.
    uint32_t Timeout()
    {
        uint32_t timeout = 0;
        EXPECT_TRUE(m_communication.GetTimeout(timeout));
        return timeout;
    }

    CArvo2FirmwareDownloadManager m_manager;
    std::string m_package;
};

TEST_F(Arvo2UpdateOnSim, StandardDownloadWritesEveryBlockWithItsChecksumsAndSerialNumber)
{
    uint32_t code = 0;
    ASSERT_TRUE(Update(1, code)) << std::hex << code;
    EXPECT_EQ(code, 0u);
    // Boot block (boot code image in address order), program block with the unlettered section, extended block.
    EXPECT_EQ(BlockAddresses(),
              (std::vector<uint32_t>{0x8000, 0x8100, 0x8104, 0x9000, 0xF000, 0xF001, 0x10000, 0x30000, 0x40000}));
    Firmware([](arvosim::CArvo2FirmwareDownload& f) {
        EXPECT_EQ(f.Commands(), (std::vector<uint32_t>{0x674C4E44u})) << "signature, then 0x60 with all three flags";
        // The counter is set once, to the number of sub-sections: nine, one for each address
        // listed above. It stands at 0 once all have arrived.
        EXPECT_EQ(f.CounterWrites(), (std::vector<uint16_t>{9}));
        EXPECT_EQ(f.Counter(), 0);
        EXPECT_EQ(f.FlashWord(0x8104), f.FlashChecksum(0x8000, 0x8020)) << "boot code checksum";
        // Without this check, two words of 0 would satisfy the comparisons with the boot code
        // checksum without proving that one was written.
        EXPECT_NE(f.FlashWord(0x8104), 0);
        EXPECT_EQ(f.FlashWord(0xF000), f.FlashWord(0x8104)) << "boot code version in the program block";
        EXPECT_EQ(f.FlashWord(0xF001), f.FlashChecksum(0x10000, k_ProgramEnd)) << "program checksum";
        // The device's serial number, read before the run, lands in the boot block.
        EXPECT_EQ(f.FlashWord(0x8100), 0x0201);
        // The serial number fills the four words from 0x8100, lowest word first:
        // 0x0807060504030201 puts 0x0201 at 0x8100 and 0x0807 at 0x8103.
        EXPECT_EQ(f.FlashWord(0x8103), 0x0807);
        return 0;
    });
    EXPECT_EQ(Timeout(), k_TimeoutMs);
}

TEST_F(Arvo2UpdateOnSim, ACurrentBootCodeWithTheSameSerialNumberKeepsTheBootBlockBack)
{
    uint32_t code = 0;
    ASSERT_TRUE(Update(1, code));
    // The first update serves to learn the checksum that this package's boot code gets, which is
    // then reported by the device as its current one.
    const uint16_t bootCodeChecksum = Firmware([](auto& f) { return f.FlashWord(0x8104); });
    Device([&](arvosim::CArvo2Device& d) {
        d.Dictionary().Set(0x2003, 5, bootCodeChecksum);
        // Drops the record of the first update, so that the addresses, commands and counter writes
        // below belong to the second one alone.
        d.Firmware().Forget();
        return 0;
    });
    ASSERT_TRUE(Update(1, code));
    EXPECT_EQ(BlockAddresses(), (std::vector<uint32_t>{0xF000, 0xF001, 0x10000, 0x30000, 0x40000}));
    Firmware([](arvosim::CArvo2FirmwareDownload& f) {
        // The top byte is 0x66 here and 0x67 in a full update: the boot block flag is its lowest
        // bit. With the four boot block addresses left out, the counter starts at 5 and not at 9.
        EXPECT_EQ(f.Commands(), (std::vector<uint32_t>{0x664C4E44u})) << "no boot block flag";
        EXPECT_EQ(f.CounterWrites(), (std::vector<uint16_t>{5}));
        return 0;
    });
}

TEST_F(Arvo2UpdateOnSim, AStopDuringTheProgramBlockLetsItFinishAndLeavesTheExtendedBlockUnsent)
{
    ASSERT_TRUE(m_manager.SelectMethod(1));
    CFirmwareDownloadMethod* method = Method(1);
    ASSERT_NE(method, nullptr);
    CStopAtStep stopper(*method, "Downloading Program Block");
    // The callback fires as the step is announced, before the program block is sent, so the stop
    // request is already pending while its sections go out.
    m_manager.GetDownloader()->SetCallback(&stopper);
    uint32_t code = 0;
    EXPECT_FALSE(m_manager.Download(m_package, false, &code));
    EXPECT_EQ(code, k_Error_CommandFailed);
    const std::vector<uint32_t> addresses = BlockAddresses();
    ASSERT_FALSE(addresses.empty());
    // 0x30000 is the program block's last section. The extended block at 0x40000 would follow it
    // in a full update.
    EXPECT_EQ(addresses.back(), 0x30000u) << "the program block ends with its last section";
    EXPECT_EQ(Timeout(), k_TimeoutMs);
    // The stopper lives only as long as this test body, while the manager and its downloader last
    // until the fixture is gone, so the pointer is taken back here.
    m_manager.GetDownloader()->SetCallback(nullptr);
}

TEST_F(Arvo2UpdateOnSim, AFailedTransferGivesThePathItsTimeoutBack)
{
    Firmware([](arvosim::CArvo2FirmwareDownload& f) {
        f.RefuseBlocks(true);
        return 0;
    });
    uint32_t code = 0;
    EXPECT_FALSE(Update(1, code));
    EXPECT_EQ(code, k_Error_CommandFailed);
    EXPECT_EQ(Timeout(), k_TimeoutMs);
    // Method returns the base type, and the steps are reached through the ARVO2 type only.
    auto* method = dynamic_cast<CArvo2FirmwareDownloadMethod*>(Method(1));
    ASSERT_NE(method, nullptr);
    // Besides the restored value, no saved timeout may be left over for a later run to put back.
    EXPECT_FALSE(method->GetSteps()->IsTransferTimeoutSaved());
}

TEST_F(Arvo2UpdateOnSim, EachFailedCheckHasItsCode)
{
    // A refusedObject of 0 means that the device refuses nothing and the package's summary alone
    // makes the case fail.
    const struct {
        const char* name;
        std::string summary;
        uint16_t refusedObject;
        uint32_t code;
    } cases[] = {
        {"serial number unreadable", Arvo2Summary(), 0x2004, k_Error_SerialNumberUpdateFailed},
        {"other hardware", Arvo2Summary("0x2126", "0x1111"), 0, k_Error_FirmwareNotMatchingHardware},
        {"no read-me", Arvo2Summary("0x2126", "0x6220", {}), 0, k_Error_FirmwareFileCorrupt},
    };
    for (const auto& c : cases) {
        // Every case has its own package file with the same firmware, so only the summary differs
        // between them.
        m_package = MakeArvo2Package(m_folder, std::string(c.name) + ".bin", DefaultFirmware(), c.summary);
        Firmware([](auto& f) {
            f.Forget();
            return 0;
        });
        // The checks before the serial number fail the later cases first: the refusal may stay.
        if (c.refusedObject != 0)
            Firmware([&](auto& f) {
                f.RefuseObject(c.refusedObject);
                return 0;
            });
        uint32_t code = 0;
        EXPECT_FALSE(Update(1, code)) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
        EXPECT_TRUE(BlockAddresses().empty()) << c.name;
        // The cases share one manager, so all steps are enabled again before the next case runs.
        m_manager.GetDownloader()->EnableAllSteps();
    }
}

TEST_F(Arvo2UpdateOnSim, TheDeviceStateChoosesTheMethodAndRecoveryIsRefusedOnRS232)
{
    uint32_t methodId = 0;
    ASSERT_TRUE(m_manager.DetectMethod(methodId));
    EXPECT_EQ(methodId, 1u) << "a running firmware answers its statusword";

    Device([](arvosim::CArvo2Device& d) {
        d.Firmware().SetBootFirmwareOnly(true);
        d.Dictionary().Set(0x1018, 2, 0x62200000);  // hardware version, application number
        d.Dictionary().Set(0x1018, 3, 0x21260000);  // software version, application version
        return 0;
    });
    // Lets Download pick the method from the device's state, which is why no method is selected
    // here.
    m_manager.GetDownloader()->SetAutomaticDetection(true);
    std::vector<MessageDialogText> shown;
    // The handler is process-wide and captures shown by reference. It answers each dialog at once,
    // and the former handler must be back before shown goes out of scope.
    const MessageDialogHandler previous = SetMessageDialogHandler([&](int, const MessageDialogText& text) {
        shown.push_back(text);
        return kButtonOk;
    });
    uint32_t code = 0;
    EXPECT_FALSE(m_manager.Download(m_package, true, &code));
    SetMessageDialogHandler(previous);
    uint32_t chosen = 0;
    ASSERT_TRUE(m_manager.GetMethodFactory()->GetCurrentMethodId(chosen));
    EXPECT_EQ(chosen, 2u) << "the download object answers: recovery";
    EXPECT_EQ(code, k_Error_InterfaceNotSupported);
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().main, "Firmware update is not supported!");
    EXPECT_EQ(shown.back().lines[1], "Connect the controller to the USB interface.");
    EXPECT_TRUE(BlockAddresses().empty());
    EXPECT_EQ(Firmware([](auto& f) { return f.Commands(); }), (std::vector<uint32_t>{0}))
        << "the recovery check told the device that no download runs";
}

// A path of the given interface name, for the interface rule alone.
class CNamedPath : public CArvo2FirmwareDownloadCommunication {
public:
    explicit CNamedPath(std::string name) : m_name(std::move(name)) {}
    // Only the name is overridden, since it is what the interface rule goes by. No connection is
    // opened.
    bool GetInterfaceName(std::string& name) override
    {
        name = m_name;
        return true;
    }

private:
    std::string m_name;
};

TEST(Arvo2MethodFactory, EveryMethodRunsOverUsbStandardAndTiOverRS232OnlyStandardElsewhere)
{
    const struct {
        const char* interfaceName;
        bool standard;
        bool recovery;
        bool ti;
    } cases[] = {
        {"USB", true, true, true},
        {"RS232", true, false, true},
        {"CAN", true, false, false},
    };
    for (const auto& c : cases) {
        CArvo2FirmwareDownloadMethodFactory factory;
        CNamedPath path(c.interfaceName);
        factory.SetCommunication(&path);
        // Method ids start at 1 and the array at 0: id 1 is standard, 2 recovery and 3 the boot
        // loader method, hence expected[id - 1].
        const bool expected[] = {c.standard, c.recovery, c.ti};
        for (uint32_t id = 1; id <= 3; ++id) {
            ASSERT_TRUE(factory.SelectMethod(id));
            EXPECT_EQ(factory.CheckInterface("", false), expected[id - 1]) << c.interfaceName << " " << id;
        }
    }
    // The boot loader is reached over RS232 and USB only: nothing is sent on another path.
    CArvo2TiFirmwareDownloadMethod ti;
    CNamedPath can("CAN");
    ti.SetCommunication(&can);
    EXPECT_FALSE(ti.CheckDeviceState());

    CArvo2FirmwareDownloadMethodFactory factory;
    std::vector<uint32_t> order;
    for (CFirmwareDownloadMethod* method : factory.GetMethods())
        order.push_back(method->GetMethodId());
    // The list's order matters, not just its content, since detection asks the methods in this
    // order.
    EXPECT_EQ(order, (std::vector<uint32_t>{3, 1, 2})) << "the boot loader is asked first";
}

}  // namespace
}  // namespace arvo::test
