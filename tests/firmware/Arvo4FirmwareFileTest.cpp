// tests/firmware/Arvo4FirmwareFileTest.cpp
// The ARVO4 package reader, its application adjustment and the slave-information reader on
// compound files made by the compound-file tool.

#include "description/EsiDevice.h"
#include "firmware/flash/FlashFile.h"
#include "firmware/package/ApplicationAdjustment.h"
#include "firmware/package/Arvo4FirmwareFile.h"
#include "firmware/package/EtherCatDeviceDescriptionFile.h"
#include "firmware/ui/DirDialog.h"
#include "platform/MemFile.h"
#include "platform/UiHook.h"

#include "FirmwareFixtures.h"
#include "support/FirmwarePackage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace arvo {
namespace {

using test::CTempPackageFolder;
using test::PackageTreeFile;
using test::ValidSummary;

// Records every message box and answers OK.
class CShownMessages {
public:
    CShownMessages()
        : m_previous(SetMessageDialogHandler([this](int kind, const MessageDialogText& text) {
              shown.emplace_back(kind, text.main);
              return kButtonOk;
          }))
    {
    }
    ~CShownMessages() { SetMessageDialogHandler(m_previous); }
    std::vector<std::pair<int, std::string>> shown;

private:
    MessageDialogHandler m_previous;
};

// A device description with the given children of "DeviceIdentity" and an EtherCAT slave part.
std::string Description(const std::string& identity)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><ProfileContainer><Profile><ProfileHeader/><ProfileBody>"
           "<DeviceIdentity>" +
           identity +
           "</DeviceIdentity><DeviceManager><ethercatSlaveInformation><esiDevice>"
           "<Type ProductCode=\"#x61500000\" RevisionNo=\"#x01600000\"/>"
           "<Sm DefaultSize=\"1024\" StartAddress=\"#x1000\" ControlByte=\"#x26\" Enable=\"1\">MBoxOut</Sm>"
           "<Eeprom><BootStrap>0010800080108000</BootStrap></Eeprom>"
           "</esiDevice></ethercatSlaveInformation></DeviceManager></ProfileBody></Profile></ProfileContainer>";
}

const std::string k_Identity = "<productFamily>ARVO4</productFamily><productName>ARVO4 50/5</productName>";

struct SEntry {
    std::string binary = "BinaryFile0=Arvo4Code.qsd";
    std::string doc = "DocFile0=ReadMe.txt";
    std::string identity = k_Identity;
};

std::vector<PackageTreeFile> EntryFiles(const SEntry& entry)
{
    const std::string summary =
        ValidSummary("0x0150", "0x6050",
                     {{"BinaryFiles", {entry.binary}},
                      {"ParameterFiles", {"ParameterFile0=DeviceDescription.xdd", "ParameterFile1=ObjectDictionary.eds"}},
                      {"DocFiles", {entry.doc}}});
    return {{"Arvo4Firmware1/Summary.txt", summary},
            {"Arvo4Firmware1/Parameter/DeviceDescription.xdd", Description(entry.identity)},
            {"Arvo4Firmware1/Parameter/ObjectDictionary.eds", "[FileInfo]\r\nFileName=arvo4.eds\r\n"},
            {"Arvo4Firmware1/Parameter/EthercatSlaveInformation.xml", "<EtherCATInfo/>\r\n"}};
}

class Arvo4FirmwareFileTest : public ::testing::Test {
protected:
    std::string Package(const SEntry& entry, std::vector<PackageTreeFile> extra = {})
    {
        std::vector<PackageTreeFile> files = EntryFiles(entry);
        files.insert(files.end(), extra.begin(), extra.end());
        return m_folder.MakePackage("p" + std::to_string(++m_count) + ".bin", files);
    }
    // The summary of the package's entry, read with the product name.
    CFirmwareInfo Info(CArvo4FirmwareFile& reader, const std::string& package)
    {
        CFirmwareInfo info;
        EXPECT_TRUE(reader.OpenPackage(package));
        EXPECT_TRUE(reader.ReadSummary(CArvo4FirmwareFile::k_Entry, &info));
        reader.ClosePackage();
        return info;
    }
    std::string ExportFolder()
    {
        const std::string folder = m_folder.Folder() + "/out" + std::to_string(++m_count);
        std::filesystem::create_directories(folder);
        return folder;
    }
    static std::vector<std::string> FilesIn(const std::string& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    CTempPackageFolder m_folder;
    int m_count = 0;
};

TEST_F(Arvo4FirmwareFileTest, LoadFilesChecksTheListsOfTheEntry)
{
    struct SCase {
        const char* name;
        SEntry entry;
        bool loaded;
        std::pair<int, std::string> message;  // kind and text; kind -1 for none
    };
    SEntry anyCase;
    anyCase.doc = "DocFile0=my_rEaDmE_first.TXT";
    SEntry onlyCiphered;
    onlyCiphered.binary = "BinaryFile0=arvo4code.QSDC";
    SEntry noCode;
    noCode.binary = "BinaryFile0=EcatmCode.qsd";
    SEntry noReadMe;
    noReadMe.doc = "DocFile0=Notes.txt";
    SEntry noProductName;
    noProductName.identity = "<productFamily>ARVO4</productFamily>";
    const SCase cases[] = {
        {"readme in any case", anyCase, true, {-1, ""}},
        {"only the ciphered code", onlyCiphered, true, {-1, ""}},
        {"neither code name", noCode, false, {3, "File 'Arvo4Code.qsd' is missing."}},
        {"no readme", noReadMe, false, {3, "File 'README' is missing."}},
        {"no product name", noProductName, false, {0, "Error reading firmware info!"}},
    };
    for (const SCase& c : cases) {
        const std::string package = Package(c.entry);
        CShownMessages messages;
        CArvo4FirmwareFile reader;
        ASSERT_TRUE(reader.OpenPackage(package)) << c.name;
        EXPECT_EQ(reader.LoadFiles(reader.FindStorageBySuffix(CArvo4FirmwareFile::k_Entry), true), c.loaded) << c.name;
        if (c.message.first < 0)
            EXPECT_TRUE(messages.shown.empty()) << c.name;
        else
            EXPECT_EQ(messages.shown, (std::vector<std::pair<int, std::string>>{c.message})) << c.name;
        reader.ClosePackage();
    }
}

TEST_F(Arvo4FirmwareFileTest, TheSummaryCarriesTheProductName)
{
    CArvo4FirmwareFile reader;
    const CFirmwareInfo info = Info(reader, Package({}));
    EXPECT_EQ(info.productName, "ARVO4 50/5");
    EXPECT_EQ(info.GetSoftwareVersion(), 0x0150);
}

TEST_F(Arvo4FirmwareFileTest, ExportedFilesAreTheStreamsUnderTheirVersionNames)
{
    struct SCase {
        const char* kind;
        const char* identity;
        const char* fileName;  // null: nothing exported
        const char* stream;
        const char* message;
    };
    const SCase cases[] = {
        {"EDS", "<productName>n</productName>", "Dravo_Controller_0150h_6050h_0000h_0000h.eds",
         "Arvo4Firmware1/Parameter/ObjectDictionary.eds", "EDS File successfully exported."},
        {"ESI", "<productFamily>ARVO4</productFamily><productName>n</productName>",
         "Dravo_ARVO4_0150h_6050h_0000h_0000h_ESI.xml", "Arvo4Firmware1/Parameter/EthercatSlaveInformation.xml",
         "ESI File successfully exported."},
        {"EDS", "<productFamily>../x</productFamily><productName>n</productName>",
         "Dravo_Controller_0150h_6050h_0000h_0000h.eds", "Arvo4Firmware1/Parameter/ObjectDictionary.eds",
         "EDS File successfully exported."},
        {"eds", "<productName>n</productName>", nullptr, nullptr, nullptr},
    };
    for (const SCase& c : cases) {
        SEntry entry;
        entry.identity = c.identity;
        const std::string package = Package(entry);
        CArvo4FirmwareFile reader;
        CFirmwareInfo info = Info(reader, package);
        const std::string folder = ExportFolder();
        CShownMessages messages;
        EXPECT_EQ(reader.ExportParameterFile(c.kind, folder, &info, true), c.fileName != nullptr) << c.kind;
        if (c.fileName == nullptr) {
            EXPECT_TRUE(FilesIn(folder).empty()) << c.kind;
            EXPECT_TRUE(messages.shown.empty()) << c.kind;
            continue;
        }
        EXPECT_EQ(FilesIn(folder), std::vector<std::string>{c.fileName}) << c.identity;
        std::ifstream written(folder + "/" + c.fileName, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()};
        EXPECT_EQ(bytes, test::CommandOutput("gsf cat '" + package + "' '" + c.stream + "'")) << c.kind;
        EXPECT_EQ(messages.shown, (std::vector<std::pair<int, std::string>>{{3, c.message}})) << c.kind;
    }
}

TEST_F(Arvo4FirmwareFileTest, AFolderChosenInTheBrowserLosesItsTrailingSlashes)
{
    const std::string package = Package({});
    CArvo4FirmwareFile reader;
    CFirmwareInfo info = Info(reader, package);
    const std::string folder = ExportFolder();
    std::string shownPrompt;
    std::string startFolder;
    const CDirDialog::View previous = CDirDialog::SetView([&](CDirDialog& dialog, void*) {
        shownPrompt = dialog.bannerText;
        startFolder = dialog.initialSelection;
        dialog.resultPath = folder + "//";
        return true;
    });
    const bool exported = reader.ExportParameterFile("ESI", "", &info, false);
    CDirDialog::SetView(previous);
    EXPECT_TRUE(exported);
    EXPECT_EQ(shownPrompt, "Select directory for ESI File Export.");
    EXPECT_EQ(startFolder, m_folder.Folder());  // the package folder (the chooser drops its final slash)
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"Dravo_ARVO4_0150h_6050h_0000h_0000h_ESI.xml"});

    // Without a view (no display) the browser is cancelled and nothing is written.
    CShownMessages messages;
    EXPECT_FALSE(reader.ExportParameterFile("EDS", "", &info, true));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Arvo4FirmwareFileTest, ApplicationFlagsComeFromTheApplicationImage)
{
    const std::vector<uint8_t> image = test::ReadFixtureBytes("package_crc16.qsd");
    const std::string package =
        Package({}, {{"Arvo4Firmware1/BinaryFiles/Arvo4Code.qsd", std::string(image.begin(), image.end())}});
    CFlashFile expected;
    CMemFile bytes(image.data(), image.size());
    ASSERT_TRUE(expected.Load(&bytes));
    CFlashFile* application = nullptr;
    ASSERT_TRUE(expected.FindQsdImage(CArvo4FirmwareFile::k_ApplicationImageId, application));

    CArvo4FirmwareFile reader;
    CArvo4ApplicationAdjustment adjustment;
    adjustment.SetDescriptionKinds(7, 7);
    EXPECT_FALSE(reader.ReadApplicationFlags(1, &adjustment));  // the package is not open
    ASSERT_TRUE(reader.OpenPackage(package));
    EXPECT_FALSE(reader.ReadApplicationFlags(0, &adjustment));  // no image 0: flags unchanged
    EXPECT_EQ(adjustment.GetObjectDictionaryWanted(), 7);
    ASSERT_TRUE(reader.ReadApplicationFlags(1, &adjustment));
    EXPECT_EQ(adjustment.GetObjectDictionaryWanted(), static_cast<int32_t>(application->GetApplicationValue1()));
    EXPECT_EQ(adjustment.GetSlaveInformationWanted(), static_cast<int32_t>(application->GetApplicationValue2()));
    reader.ClosePackage();
}

TEST_F(Arvo4FirmwareFileTest, TheAdjustmentHandsOutOnlyTheWantedFiles)
{
    const std::string package = Package({});
    CArvo4ApplicationAdjustment adjustment;
    adjustment.SetDescriptionKinds(1, 0);
    CMemFile file;
    ASSERT_TRUE(adjustment.GetObjectDictionary(package, file));
    EXPECT_EQ(std::string(file.GetBytes().begin(), file.GetBytes().end()), "[FileInfo]\r\nFileName=arvo4.eds\r\n");
    EXPECT_FALSE(adjustment.GetSlaveInformation(package, file));
    EXPECT_FALSE(adjustment.GetObjectDictionary("", file));
    ASSERT_TRUE(adjustment.GetDeviceDescription(package, file));
    EXPECT_EQ(std::string(file.GetBytes().begin(), file.GetBytes().end()), Description(k_Identity));
}

TEST(EtherCatDeviceDescriptionFile, WithOrWithoutAByteOrderMarkTheRecordIsTheSame)
{
    const std::string text = Description(k_Identity);
    std::vector<CEsiDevice> records;
    for (const std::string& bytes : {text, "\xEF\xBB\xBF" + text}) {
        CEtherCatDeviceDescriptionFile reader;
        CMemFile file(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ASSERT_TRUE(reader.LoadFromMemory(file));
        ASSERT_NE(reader.GetEsiDevice(), nullptr);
        records.push_back(*reader.GetEsiDevice());
    }
    for (const CEsiDevice& record : records) {
        EXPECT_EQ(record.GetProductCode(), 0x61500000u);
        EXPECT_EQ(record.GetRevisionNumber(), 0x01600000u);
        EXPECT_EQ(record.GetSyncManager(CEsiDevice::kMBoxOut), 0x1000u | (1024ull << 16) | (0x26ull << 32) | (1ull << 48));
        EXPECT_EQ(record.GetBootStrap(), 0x0010800080108000u);
    }
}

TEST(EtherCatDeviceDescriptionFile, EmptyOrForeignFilesFail)
{
    for (const std::string& bytes : {std::string(), std::string("\xEF\xBB\xBF"), std::string("<a><b/></a>"),
                                     std::string("<ProfileContainer><Profile><ProfileBody/></Profile></ProfileContainer>")}) {
        CEtherCatDeviceDescriptionFile reader;
        CMemFile file(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        EXPECT_FALSE(reader.LoadFromMemory(file)) << bytes;
    }
}

}  // namespace
}  // namespace arvo
