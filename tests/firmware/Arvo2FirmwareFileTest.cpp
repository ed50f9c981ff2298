// tests/firmware/Arvo2FirmwareFileTest.cpp
// The ARVO2 firmware package: which storages count as a complete ARVO2 firmware, and the export
// of its object dictionary, on packages made by the compound-file tool.

#include "firmware/package/ApplicationAdjustment.h"
#include "firmware/package/Arvo2FirmwareFile.h"
#include "firmware/ui/DirDialog.h"
#include "platform/MemFile.h"
#include "platform/UiHook.h"
#include "support/FirmwarePackage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace arvo::test {
namespace {

constexpr const char* k_Dictionary = "[FileInfo]\r\nFileName=ObjectDictionary.eds\r\nCreatedBy=test\r\n";

std::string Summary(const std::vector<std::string>& binaries, const std::vector<std::string>& docs)
{
    std::vector<std::string> binaryLines;
    for (size_t i = 0; i < binaries.size(); ++i)
        binaryLines.push_back("BinaryFile" + std::to_string(i) + "=" + binaries[i]);
    std::vector<std::string> docLines;
    for (size_t i = 0; i < docs.size(); ++i)
        docLines.push_back("DocFile" + std::to_string(i) + "=" + docs[i]);
    return ValidSummary("0x2101", "0x1018",
                        {{"BinaryFiles", binaryLines},
                         {"ParameterFiles", {"ParameterFile0=ObjectDictionary.eds"}},
                         {"DocFiles", docLines}});
}

std::string ReadWhole(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class Arvo2FirmwareFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = SetMessageDialogHandler([this](int kind, const MessageDialogText& text) {
            m_shown.emplace_back(kind, text);
            return kButtonOk;
        });
    }
    void TearDown() override { SetMessageDialogHandler(m_previous); }

    std::string Package(const std::string& storage, const std::string& summary)
    {
        return m_folder.MakePackage("p" + std::to_string(++m_count) + ".bin",
                                    {{storage + "/Summary.txt", summary},
                                     {storage + "/Parameter/ObjectDictionary.eds", k_Dictionary}});
    }

    CTempPackageFolder m_folder;
    int m_count = 0;
    MessageDialogHandler m_previous;
    std::vector<std::pair<int, MessageDialogText>> m_shown;
};

TEST_F(Arvo2FirmwareFileTest, ACompleteStorageNeedsTheExactStorageNameAndTheThreeFiles)
{
    const struct {
        const char* name;
        const char* storage;
        std::vector<std::string> binaries;
        std::vector<std::string> docs;
        const char* message;  // empty: accepted
    } cases[] = {
        {"complete", "Arvo2Firmware1", {"Arvo2Code.out"}, {"ReadMe.txt"}, ""},
        {"code file name in another case", "Arvo2Firmware1", {"ARVO2CODE.OUT"}, {"readme.TXT"}, ""},
        {"storage name in another case", "ARVO2firmware1", {"Arvo2Code.out"}, {"ReadMe.txt"},
         "No firmware for this controller in this firmware file!"},
        {"no code file", "Arvo2Firmware1", {"Arvo2BootCode.out"}, {"ReadMe.txt"},
         "The binary file 'Arvo2Code.out' is missing!"},
        {"no read-me", "Arvo2Firmware1", {"Arvo2Code.out"}, {}, "The file 'ReadMe.txt' does not exist."},
    };
    for (const auto& c : cases) {
        m_shown.clear();
        CArvo2FirmwareFile file;
        ASSERT_TRUE(file.OpenPackage(Package(c.storage, Summary(c.binaries, c.docs)))) << c.name;
        const std::string storage = file.FindStorageBySuffix(c.storage);
        EXPECT_EQ(file.LoadFiles(storage, false), *c.message == '\0') << c.name;
        EXPECT_TRUE(m_shown.empty()) << c.name << ": no box unless asked";
        EXPECT_EQ(file.LoadFiles(storage, true), *c.message == '\0') << c.name;
        file.ClosePackage();
        if (*c.message == '\0') {
            EXPECT_TRUE(m_shown.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(m_shown.size(), 1u) << c.name;
        EXPECT_EQ(m_shown[0].first, 0) << c.name;
        EXPECT_EQ(m_shown[0].second.main, c.message) << c.name;
        EXPECT_EQ(m_shown[0].second.lines[3], "Firmware File") << c.name;
    }
}

TEST_F(Arvo2FirmwareFileTest, AStorageWithoutSummaryCannotBeRead)
{
    const std::string path =
        m_folder.MakePackage("nosummary.bin", {{"Arvo2Firmware1/Parameter/ObjectDictionary.eds", k_Dictionary}});
    CArvo2FirmwareFile file;
    ASSERT_TRUE(file.OpenPackage(path));
    EXPECT_FALSE(file.LoadFiles("Arvo2Firmware1", true));
    file.ClosePackage();
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].second.main, "Error reading firmware infos.");
}

TEST_F(Arvo2FirmwareFileTest, TheDictionaryIsExportedUnderItsVersionNamesWhereverTheFolderComesFrom)
{
    const std::string path = Package("Arvo2Firmware1", Summary({"Arvo2Code.out"}, {"ReadMe.txt"}));
    const std::string expected = CommandOutput("gsf cat '" + path + "' Arvo2Firmware1/Parameter/ObjectDictionary.eds");
    ASSERT_EQ(expected, k_Dictionary);
    const std::string name = "Dravo_ARVO2_2101h_1018h_0000h_0000h.eds";
    const std::string chosen = m_folder.Folder() + "/chosen";
    std::filesystem::create_directories(chosen);

    std::string startedIn;
    const struct {
        const char* name;
        std::string target;
        bool confirm;
        std::string written;
    } cases[] = {
        {"given folder", chosen, false, chosen + "/" + name},
        {"chosen folder, trailing slash dropped", "", true, chosen + "/" + name},
        {"cancelled: the package's folder", "", false, m_folder.Folder() + "/" + name},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(c.written);
        const CDirDialog::View previous = CDirDialog::SetView([&](CDirDialog& dialog, void*) {
            startedIn = dialog.initialSelection;
            dialog.resultPath = chosen + "/";
            return c.confirm;
        });
        CArvo2FirmwareFile file;
        ASSERT_TRUE(file.OpenPackage(path));
        CFirmwareInfo info;
        ASSERT_TRUE(file.ReadSummary("Arvo2Firmware1", &info));
        file.ClosePackage();
        m_shown.clear();
        EXPECT_TRUE(file.SelectParameterFile(c.target, &info, true)) << c.name;
        CDirDialog::SetView(previous);
        EXPECT_EQ(ReadWhole(c.written), expected) << c.name;
        ASSERT_EQ(m_shown.size(), 1u) << c.name;
        EXPECT_EQ(m_shown[0].first, 3) << c.name;
        EXPECT_EQ(m_shown[0].second.main, "EDS file successfully exported.") << c.name;
        if (c.target.empty()) {
            EXPECT_TRUE(std::filesystem::equivalent(startedIn, m_folder.Folder())) << c.name << ": " << startedIn;
        }
    }
    CArvo2FirmwareFile file;
    EXPECT_FALSE(file.SelectParameterFile(chosen, nullptr, true));
}

TEST_F(Arvo2FirmwareFileTest, TheAdjustmentHandsOutTheDictionaryOfThePackage)
{
    const std::string path = Package("Arvo2Firmware1", Summary({"Arvo2Code.out"}, {"ReadMe.txt"}));
    const auto adjustment = CreateApplicationAdjustment("ARVO2");
    ASSERT_TRUE(adjustment);
    CMemFile file;
    file.Write("stale", 5);
    ASSERT_TRUE(adjustment->GetObjectDictionary(path, file));
    const std::vector<uint8_t>& bytes = file.GetBytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), k_Dictionary);
    EXPECT_FALSE(adjustment->GetObjectDictionary("", file));
    EXPECT_FALSE(adjustment->GetObjectDictionary(m_folder.Folder() + "/missing.bin", file));
}

}  // namespace
}  // namespace arvo::test
