// tests/firmware/Arvo4EtherCatModuleInitialFirmwareDownloadMethodTest.cpp
// The EtherCAT card download of an ARVO4 end to end: a firmware package holding the card image,
// the method on its worker, the real layers and a simulated ARVO4 on a pseudo-terminal whose card
// boot loader answers while the library keeps the line at even parity.

#include "api/CommunicationModel.h"
#include "api/LayerWiring.h"
#include "core/LayerParameterStack.h"
#include "firmware/download/Arvo4EtherCatModuleInitialFirmwareDownloadMethod.h"
#include "firmware/download/Arvo4FirmwareDownloadCommunication.h"
#include "firmware/download/FirmwareDownloadMethodFactory.h"
#include "firmware/FirmwareFixtures.h"
#include "firmware/flash/FlashFile.h"
#include "platform/MemFile.h"
#include "sim/SimulatedDevice.h"
#include "support/FirmwarePackage.h"
#include "support/ScopedTempRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

using Bytes = std::vector<uint8_t>;
using Method = CArvo4EtherCatModuleInitialFirmwareDownloadMethod;

// The card's line as a USB path would give it: no RS232, so no port mode for the boot loader.
class CUsbLine : public CArvo4FirmwareDownloadCommunication {
public:
    bool IsRS232() override { return false; }
    bool IsUSB() override { return true; }
    bool WriteData(const void*, uint32_t, uint32_t*) override
    {
        ++writes;
        return false;
    }
    int writes = 0;
};

class Arvo4EtherCatCardDownload : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sim.StartOnPty());
        InstallLayerWiring();
        ASSERT_TRUE(m_model.BuildLayerStack());
        ASSERT_TRUE(
            m_model.OpenDevice("VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "RS232", m_sim.PtyPath(), &m_keyHandle, nullptr));
        CLayerParameterStack stack;
        CArvo4FirmwareDownloadCommunication::PushNodeIdParameter(stack, 1);
        m_communication.SetCommunicationModel(&m_model);
        m_communication.SetKeyHandle(m_keyHandle, stack);
        ASSERT_TRUE(m_communication.SetTimeout(200));
        auto method = std::make_unique<Method>();
        m_method = method.get();
        ASSERT_TRUE(m_factory.AddMethod(std::move(method)));
        ASSERT_TRUE(m_factory.SetCommunication(&m_communication));
        ASSERT_TRUE(m_factory.SelectMethod(Method::k_MethodId));
    }
    void TearDown() override
    {
        m_model.CloseAllDevices(nullptr);
        m_sim.Stop();
    }

    // Runs the method on its worker over a package holding the card image; true on success.
    bool Download(const std::string& cardImage)
    {
        const std::string package = m_folder.MakePackage(
            "card.pkg", {{"Arvo4Firmware1/BinaryFiles/EcatmCode.qsd", ToText(ReadFixtureBytes(cardImage))}});
        m_method->SetFirmwarePath(package);
        if (!m_method->Start())
            return false;
        return m_factory.WaitWhileRunning() == CFirmwareDownloadMethodFactory::k_StateSucceeded;
    }
    std::vector<std::string> StepResults() const
    {
        std::vector<std::string> texts;
        std::string text;
        bool success = false;
        for (uint32_t key = 1; m_method->GetStepResult(key, text, success); ++key)
            texts.push_back(text);
        return texts;
    }
    static std::string ToText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
    Bytes Flash(uint32_t address, uint32_t count)
    {
        return m_sim.WithCardBootLoader([&](arvosim::CStm32BootLoader& loader) { return loader.Read(address, count); });
    }
    // The sections of a sub-file of the fixture as it was stored.
    static std::vector<CFlashSection> SectionsOf(const std::string& cardImage, uint32_t subFile)
    {
        const Bytes bytes = ReadFixtureBytes(cardImage);
        CMemFile file(bytes.data(), bytes.size());
        CFlashFile card;
        CFlashFile* nested = nullptr;
        std::vector<CFlashSection> sections;
        if (!card.Load(&file) || !card.FindQsdImage(subFile, nested))
            return sections;
        for (const auto& section : nested->GetSectionList().GetSections()) {
            sections.emplace_back();
            sections.back().CopyFrom(*section);
        }
        return sections;
    }

    CScopedTempRegistry m_registry;
    CTempPackageFolder m_folder;
    arvosim::CSimulatedDevice m_sim;
    CCommunicationModel m_model;
    uint64_t m_keyHandle = 0;
    CArvo4FirmwareDownloadCommunication m_communication;
    CFirmwareDownloadMethodFactory m_factory;
    Method* m_method = nullptr;
};

TEST_F(Arvo4EtherCatCardDownload, WritesEveryListWithTheSerialNumberAndRestartsTheCard)
{
    struct SCase {
        const char* image;
        bool slaveInformationApart;
        uint32_t totalBytes;
    };
    for (const SCase& c : {SCase{"card_sii_apart.qsd", true, 40 + 8 + 300 + 514 + 64},
                           SCase{"card_sii_merged.qsd", false, 40 + 8 + 300 + 514}}) {
        SCOPED_TRACE(c.image);
        ASSERT_TRUE(m_method->SetSerialNumber(0x1122334455667788ull));
        ASSERT_TRUE(Download(c.image));
        std::vector<std::string> expected = {"Connected to Bootloader", "Memory erased",
                                             "Firmware Downloaded - Static Block", "Firmware Downloaded - Boot Block",
                                             "Firmware Downloaded - Program Block"};
        if (c.slaveInformationApart)
            expected.push_back("Firmware Downloaded - SII Data");
        expected.push_back("Disconnected from Bootloader");
        EXPECT_EQ(StepResults(), expected);
        EXPECT_EQ(m_method->GetProgressTotal(), c.totalBytes);

        const std::vector<CFlashSection> slaveInformation = SectionsOf(c.image, Method::k_SlaveInformationSubFile);
        ASSERT_EQ(slaveInformation.size(), 1u);
        const CFlashSection& sii = slaveInformation[0];
        for (const CFlashSection& section : SectionsOf(c.image, Method::k_FirmwareSubFile)) {
            SCOPED_TRACE(section.GetName());
            Bytes expectedBytes(section.GetData(), section.GetData() + section.GetDataLength());
            if (section.GetName() == "S_Serial_Nr")
                expectedBytes = {0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11};
            if (!c.slaveInformationApart && section.GetName() == "P_Program")
                std::copy(sii.GetData(), sii.GetData() + sii.GetDataLength(),
                          expectedBytes.begin() + (sii.GetAddress() - section.GetAddress()));
            EXPECT_EQ(Flash(section.GetAddress(), section.GetDataLength()), expectedBytes);
        }
        const Bytes siiBytes(sii.GetData(), sii.GetData() + sii.GetDataLength());
        EXPECT_EQ(Flash(sii.GetAddress(), sii.GetDataLength()) == siiBytes, true);

        EXPECT_EQ(m_sim.WithCardBootLoader([](arvosim::CStm32BootLoader& loader) { return loader.LastGoAddress(); }),
                  0x20000200u);
        uint16_t mode = 7;
        ASSERT_TRUE(m_communication.GetPortMode(mode));
        EXPECT_EQ(mode, 0u) << "the line is back to serial V2";
        uint8_t deviceType[4] = {};
        EXPECT_TRUE(m_communication.ReadObject(0x1000, 0, deviceType, sizeof deviceType, nullptr));
        EXPECT_EQ(m_method->GetModuleImage()->GetFlashFile(), nullptr) << "released after the run";
    }
}

TEST_F(Arvo4EtherCatCardDownload, FailsBeforeTheBootLoaderWithoutACardImageOrAnRs232Line)
{
    const std::string empty = m_folder.MakePackage("empty.pkg", {{"Arvo4Firmware1/BinaryFiles/Other.qsd", "x"}});
    m_method->SetFirmwarePath(empty);
    ASSERT_TRUE(m_method->Start());
    EXPECT_EQ(m_factory.WaitWhileRunning(), CFirmwareDownloadMethodFactory::k_StateFailed);
    EXPECT_TRUE(StepResults().empty());

    CUsbLine usb;
    usb.SetCommunicationModel(&m_model);
    ASSERT_TRUE(m_factory.SetCommunication(&usb));
    EXPECT_FALSE(Download("card_sii_apart.qsd"));
    EXPECT_TRUE(StepResults().empty()) << "the port is never prepared";
    EXPECT_EQ(usb.writes, 0);
    ASSERT_TRUE(m_factory.SetCommunication(&m_communication));
}

TEST(Arvo4EtherCatCardMethod, AnswersTheDownloadersChecksWithoutTheDevice)
{
    Method method;
    EXPECT_EQ(method.GetMethodId(), 6u);
    EXPECT_EQ(method.GetMethodName(), "EtherCAT Card ST Download");
    EXPECT_FALSE(method.CheckDeviceState());
    EXPECT_TRUE(method.CheckPreconditions());
    EXPECT_TRUE(method.CheckHardwareVersion("any", true));
    EXPECT_TRUE(method.DetermineDownloadMode("any"));
    uint64_t serial = 5;
    EXPECT_TRUE(method.ReadSerialNumber(serial));
    EXPECT_EQ(serial, 0u);
    uint16_t word = 0;
    EXPECT_FALSE(method.ReadVersionValue(word));
    EXPECT_FALSE(method.LoadFirmwareFiles("/nonexistent.pkg", false));
}

}  // namespace
}  // namespace arvo::test
