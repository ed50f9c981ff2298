// tests/firmware/FirmwareFileTest.cpp
#include "firmware/package/ApplicationAdjustment.h"
#include "firmware/package/ArvoFirmwareFile.h"
#include "firmware/package/FirmwareFile.h"
#include "firmware/package/FirmwareMessages.h"
#include "firmware/ui/DirDialog.h"
#include "firmware/ui/SelectFirmwareInfoDlg.h"
#include "platform/MemFile.h"
#include "platform/UiHook.h"

#include "support/FirmwarePackage.h"
#include "support/TimeZoneScope.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

namespace arvo {
namespace {

using test::CTempPackageFolder;
using test::SummaryText;
using test::ValidSummary;

// Records every message box and answers OK.
class CMessageRecorder {
public:
    CMessageRecorder()
    {
        m_previous = SetMessageDialogHandler([this](int kind, const MessageDialogText& text) {
            shown.emplace_back(kind, text.main);
            return kButtonOk;
        });
    }
    ~CMessageRecorder() { SetMessageDialogHandler(m_previous); }
    std::vector<std::pair<int, std::string>> shown;

private:
    MessageDialogHandler m_previous;
};

// Installs a selection view for one scope.
class CScopedSelectionView {
public:
    explicit CScopedSelectionView(CSelectFirmwareInfoDlg::View view) : m_previous(CSelectFirmwareInfoDlg::SetView(view)) {}
    ~CScopedSelectionView() { CSelectFirmwareInfoDlg::SetView(m_previous); }

private:
    CSelectFirmwareInfoDlg::View m_previous;
};

class FirmwareFileTest : public ::testing::Test {
protected:
    std::string TwoEntryPackage()
    {
        return m_folder.MakePackage("two.bin", {{"B/Summary.txt", ValidSummary("0x0021", "0x0001")},
                                                {"A1/Summary.txt", ValidSummary("0x2121", "0x6010")},
                                                {"A1/DocFiles/ReadMe.txt", "read me"}});
    }
    CTempPackageFolder m_folder;
    CMessageRecorder m_messages;
};

TEST_F(FirmwareFileTest, OneEntryIsChosenWithoutDialogAndOnlyItIsOfferedAgain)
{
    const std::string path = m_folder.MakePackage("one.bin", {{"Arvo4Firmware1/Summary.txt", ValidSummary()}});
    CFirmwareFile file;
    std::string entry;
    EXPECT_FALSE(file.Open(entry, true));  // not open yet
    ASSERT_TRUE(file.OpenPackage(path));
    ASSERT_TRUE(file.Open(entry, true));
    EXPECT_EQ(entry, "Arvo4Firmware1");
    std::list<std::string> names;
    ASSERT_TRUE(file.ReadFirmwareInfos(names));
    EXPECT_EQ(names, std::list<std::string>{"Arvo4Firmware1"});
    file.ClosePackage();

    const std::string bare = m_folder.MakePackage("bare.bin", {{"OnlyAStream", "x"}});
    ASSERT_TRUE(file.OpenPackage(bare));
    EXPECT_FALSE(file.Open(entry, true));
    file.ClosePackage();
    const std::vector<std::pair<int, std::string>> expected = {
        {0, FirmwareMessageText(kMsgErrorOpeningFirmwareFile)}, {0, FirmwareMessageText(kMsgNoFirmwareForController)}};
    EXPECT_EQ(m_messages.shown, expected);
}

TEST_F(FirmwareFileTest, SeveralEntriesAreChosenInTheDialog)
{
    const std::string path = TwoEntryPackage();
    struct {
        int answer;
        int pick;
        bool opens;
    } const cases[] = {{kButtonOk, 1, true}, {kButtonCancel, 1, false}, {kButtonOk, -1, true}};
    for (const auto& c : cases) {
        CScopedSelectionView view([&](CSelectFirmwareInfoDlg& dialog) {
            EXPECT_EQ(dialog.GetListEntries(), (std::vector<std::string>{"B", "A1"}));
            EXPECT_EQ(dialog.GetSelectedEntry(), "B");
            dialog.SelectEntry(c.pick);
            return c.answer;
        });
        CFirmwareFile file;
        ASSERT_TRUE(file.OpenPackage(path));
        std::string entry;
        EXPECT_EQ(file.Open(entry, false), c.opens);
        EXPECT_EQ(entry, c.opens ? (c.pick == 1 ? "A1" : "B") : "");
        EXPECT_EQ(file.IsPackageOpen(), c.opens);  // open again behind the dialog
        file.ClosePackage();
    }
    // Without a user interface the dialog answers Cancel.
    CFirmwareFile headless;
    ASSERT_TRUE(headless.OpenPackage(path));
    std::string entry;
    EXPECT_FALSE(headless.Open(entry, false));
}

// OK on a dialog that could read no entry, and OK when another reader takes the package behind
// the dialog, both fail and leave nothing open.
TEST_F(FirmwareFileTest, AnOkThatCannotBeHonouredFails)
{
    const std::string unreadable = m_folder.MakePackage("unreadable.bin", {{"B/x", "1"}, {"A1/y", "2"}});
    const std::string path = TwoEntryPackage();
    CFirmwareFile holder;
    struct {
        const std::string& package;
        bool takenBehindDialog;
    } const cases[] = {{unreadable, false}, {path, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.package);
        CScopedSelectionView view([&](CSelectFirmwareInfoDlg& dialog) {
            EXPECT_EQ(dialog.GetListEntries().empty(), !c.takenBehindDialog);
            if (c.takenBehindDialog) {
                EXPECT_TRUE(holder.OpenPackage(c.package));
            }
            return kButtonOk;
        });
        CFirmwareFile file;
        ASSERT_TRUE(file.OpenPackage(c.package));
        std::string entry;
        EXPECT_FALSE(file.Open(entry, false));
        EXPECT_FALSE(file.IsPackageOpen());
        EXPECT_EQ(entry, "");
        holder.ClosePackage();
    }
}

TEST_F(FirmwareFileTest, SummariesFillTheInfoInTableOrder)
{
    const std::string lists = "[BinaryFiles]\r\nBinaryFile0=a.out\r\nBinaryFile1=b.out\r\nBinaryFile3=d.out\r\n"
                              "[DocFiles]\r\nDocFile1=late.txt\r\n";
    const std::string path = m_folder.MakePackage(
        "summaries.bin",
        {{"Full/SUMMARY.TXT", ValidSummary("0x2121", "0x6010") + lists},
         {"NoOptional/Summary.txt", SummaryText({{"Header", {"Date=05.03.2019 14.07", "Visum=v", "Meaning=m"}},
                                                 {"Version",
                                                  {"SoftwareVersion=1", "HardwareVersion=2", "ApplicationNumber=3",
                                                   "ApplicationVersion=4", "SampleNumber=s"}}})},
         {"NoSample/Summary.txt",
          SummaryText({{"Header", {"Date=05.03.2019 14.07", "Visum=v", "Meaning=m"}},
                       {"Version",
                        {"SoftwareVersion=1", "HardwareVersion=2", "ApplicationNumber=3", "ApplicationVersion=4"}}})},
         {"NoSummary/Other", "x"}});
    CFirmwareFile file;
    ASSERT_TRUE(file.OpenPackage(path));

    CFirmwareInfo full;
    ASSERT_TRUE(file.ReadSummary("Full", &full));
    EXPECT_EQ(full.GetSoftwareVersion(), 0x2121);
    EXPECT_EQ(full.version.minGuiCompatibilityVersion, 3);
    EXPECT_EQ(full.binaryFiles, (std::list<std::string>{"a.out", "b.out"}));
    EXPECT_TRUE(full.docFiles.empty());
    EXPECT_EQ(full.meaning, "Release firmware");
    EXPECT_EQ(full.GetPackagePath(), path);
    EXPECT_EQ(full.entryStoragePath, "Full");
    EXPECT_GT(full.packageFileStatus.size, 0u);

    CFirmwareInfo noOptional;
    ASSERT_TRUE(file.ReadSummary("NoOptional", &noOptional));
    EXPECT_EQ(noOptional.version.baseVersion, 0);
    EXPECT_EQ(noOptional.version.minGuiCompatibilityVersion, 0);

    CFirmwareInfo noSample;
    EXPECT_FALSE(file.ReadSummary("NoSample", &noSample));
    EXPECT_EQ(noSample.GetApplicationVersion(), 4);  // read before the missing key

    CFirmwareInfo none;
    EXPECT_FALSE(file.ReadSummary("NoSummary", &none));
    EXPECT_FALSE(file.ReadSummary("Full", nullptr));
    file.ClosePackage();
}

TEST_F(FirmwareFileTest, StoragesAreFoundByTheEndOfTheirPath)
{
    const std::string path = m_folder.MakePackage("nested.bin", {{"X/Arvo2Firmware1/s", "1"},
                                                                 {"Arvo2Firmware1/Arvo2Firmware1/t", "2"}});
    CFirmwareFile file;
    EXPECT_EQ(file.FindStorageBySuffix("Arvo2Firmware1"), "");
    ASSERT_TRUE(file.OpenPackage(path));
    EXPECT_EQ(file.FindStorageBySuffix("Arvo2Firmware1"), "X\\Arvo2Firmware1");
    EXPECT_EQ(file.FindStorageBySuffix("Nothing"), "");
    file.ClosePackage();

    CFirmwareInfo info;
    info.entryStoragePath = "E";
    EXPECT_EQ(info.GetFamilyStoragePath(4, 4), "E");
    EXPECT_EQ(info.GetFamilyStoragePath(2, 7), "E\\BrelFirmware1");
    EXPECT_EQ(info.GetFamilyStoragePath(4, 2), "E\\ArvoFirmware1");
    EXPECT_EQ(info.GetFamilyStoragePath(5, 3), "E\\Arvo2Firmware1");
    EXPECT_EQ(info.GetFamilyStoragePath(5, 4), "E");
}

TEST_F(FirmwareFileTest, TheSelectionShowsTheChosenEntry)
{
    const test::TimeZoneScope zone(test::kCentralEuropeanTz);
    const std::string path = TwoEntryPackage();
    CSelectFirmwareInfoDlg dialog;
    dialog.Load(path);
    dialog.FillList();
    EXPECT_EQ(dialog.GetSoftwareVersionText(), "0x0021");
    EXPECT_EQ(dialog.GetDateText(), "05.03.2019 14:07");
    dialog.SelectEntry(1);
    EXPECT_EQ(dialog.GetSelectedEntry(), "A1");
    EXPECT_EQ(dialog.GetSoftwareVersionText(), "0x2121");
    EXPECT_EQ(dialog.GetHardwareVersionText(), "0x6010");
    EXPECT_FALSE(dialog.ShowInfo(2));

    std::string shownText;
    const TextViewerHandler before = SetTextViewerHandler([&](const std::string& name, const std::string& text) {
        shownText = name + ":" + text;
    });
    dialog.OnReadMe();
    EXPECT_EQ(shownText, "ReadMe.txt:read me");
    dialog.SelectEntry(0);  // B has no ReadMe
    dialog.OnReadMe();
    SetTextViewerHandler(before);
    EXPECT_EQ(m_messages.shown, (std::vector<std::pair<int, std::string>>{{0, "Error opening ReadMe file."}}));
}

// The first-generation requirement table.
TEST_F(FirmwareFileTest, FirstGenerationEntriesMustListTheirFiles)
{
    auto lists = [](std::vector<std::string> binaries, std::vector<std::string> parameters) {
        std::vector<std::string> b, p;
        for (size_t i = 0; i < binaries.size(); ++i)
            b.push_back("BinaryFile" + std::to_string(i) + "=" + binaries[i]);
        for (size_t i = 0; i < parameters.size(); ++i)
            p.push_back("ParameterFile" + std::to_string(i) + "=" + parameters[i]);
        return std::vector<std::pair<std::string, std::vector<std::string>>>{
            {"BinaryFiles", b}, {"ParameterFiles", p}, {"DocFiles", {"DocFile0=ReadMe.txt"}}};
    };
    struct {
        const char* entry;
        std::vector<std::string> binaries;
        std::vector<std::string> parameters;
        const char* missing;  // null: passes; "" fails silently
    } const cases[] = {
        {"ArvoFirmware1", {"Binary\\ARVOCODE.OUT", "Binary\\f2407prg.out", "Binary\\TIBOOT.OUT"},
         {"Parameter\\ObjectDictionary.eds"}, nullptr},
        {"ArvoFirmware1", {"Binary\\ArvoCode.out", "Binary\\xF2407PRG.OUTx"}, {"ObjectDictionary.eds"}, "TiBoot.out"},
        {"VubFirmware1", {"VubCode.out", "FlshCtrl.out", "TiBoot.out"}, {"SystemParameter.ini", "StatusParameter.ini"},
         nullptr},
        {"VubFirmware1", {"VubCode.out", "TiBoot.out"}, {"SystemParameter.ini"}, "FlshCtrl.out"},
        {"arvofirmware1", {}, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const std::string path = m_folder.MakePackage(
            std::string(c.entry) + std::to_string(c.binaries.size()) + ".bin",
            {{std::string(c.entry) + "/Summary.txt", ValidSummary("0x2121", "0x6010", lists(c.binaries, c.parameters))}});
        m_messages.shown.clear();
        CARVOFirmwareFile file;
        ASSERT_TRUE(file.OpenPackage(path));
        EXPECT_EQ(file.LoadFiles(c.entry, false), c.missing == nullptr);
        file.ClosePackage();
        if (c.missing == nullptr || *c.missing == 0) {
            EXPECT_TRUE(m_messages.shown.empty());
        } else {
            ASSERT_EQ(m_messages.shown.size(), 1u);  // shown although messages were not asked for
            EXPECT_EQ(m_messages.shown[0], std::make_pair(3, FirmwareMessageText(kMsgFirmwareFileMissing, c.missing)));
        }
    }
}

// Installs a folder chooser for one scope that answers the folder given.
class CScopedFolderChooser {
public:
    explicit CScopedFolderChooser(std::string folder, std::string* seenSelection = nullptr)
        : m_previous(CDirDialog::SetView([folder, seenSelection](CDirDialog& dialog, void*) {
              if (seenSelection)
                  *seenSelection = dialog.initialSelection;
              dialog.resultPath = folder;
              return !folder.empty();
          }))
    {
    }
    ~CScopedFolderChooser() { CDirDialog::SetView(m_previous); }

private:
    CDirDialog::View m_previous;
};

TEST_F(FirmwareFileTest, TheObjectDictionaryGoesWhereTheUserChooses)
{
    const std::string eds = "[FileInfo]\r\nFileName=ObjectDictionary.eds\r\n";
    const std::string path = m_folder.MakePackage(
        "arvo.bin", {{"ArvoFirmware1/Summary.txt", ValidSummary()}, {"ArvoFirmware1/Parameter/ObjectDictionary.eds", eds}});
    CARVOFirmwareFile file;
    ASSERT_TRUE(file.OpenPackage(path));
    CFirmwareInfo info;
    ASSERT_TRUE(file.ReadSummary("ArvoFirmware1", &info));
    file.ClosePackage();

    std::string seen;
    {
        CScopedFolderChooser chooser(m_folder.Folder() + "/", &seen);
        EXPECT_TRUE(file.SelectParameterFile("", &info, true));
    }
    EXPECT_EQ(seen, m_folder.Folder());  // start folder of …/arvo.bin, its last '/' dropped
    const std::string written = m_folder.Folder() + "/ObjectDictionary_2121h_6010h_0000h_0000h.eds";
    EXPECT_EQ(test::CommandOutput("cat '" + written + "'"), test::CommandOutput("gsf cat '" + path +
                                                                                "' ArvoFirmware1/Parameter/ObjectDictionary.eds"));
    EXPECT_EQ(m_messages.shown.back(), std::make_pair(3, FirmwareMessageText(kMsgDictionaryWritten)));

    EXPECT_EQ(CARVOFirmwareFile::StartFolderOf("/data/pkg.bin"), "/data/");
    EXPECT_EQ(CARVOFirmwareFile::StartFolderOf("pkg.bin"), "");
    EXPECT_EQ(CARVOFirmwareFile::StartFolderOf("/data/folder"), "/data/folder");

    {
        CScopedFolderChooser cancelled("");
        m_messages.shown.clear();
        EXPECT_FALSE(file.SelectParameterFile("", &info, true));
        EXPECT_TRUE(m_messages.shown.empty());  // cancelling is silent
    }
    {
        CScopedFolderChooser missingFolder(m_folder.Folder() + "/no/such/folder");
        EXPECT_FALSE(file.SelectParameterFile("", &info, true));
        EXPECT_EQ(m_messages.shown.back(), std::make_pair(0, FirmwareMessageText(kMsgDictionaryNotWritten)));
    }
    EXPECT_FALSE(file.SelectParameterFile("", nullptr, true));
}

TEST_F(FirmwareFileTest, AdjustmentsTakeTheDictionaryOutOfThePackage)
{
    const std::string path = m_folder.MakePackage(
        "adjust.bin", {{"ArvoFirmware1/Summary.txt", ValidSummary()}, {"ArvoFirmware1/Parameter/ObjectDictionary.eds", "eds"}});
    const auto arvo = CreateApplicationAdjustment("ARVO");
    ASSERT_NE(arvo, nullptr);
    CMemFile file;
    ASSERT_TRUE(file.Write("old contents", 12));
    ASSERT_TRUE(arvo->GetObjectDictionary(path, file));
    EXPECT_EQ(std::string(file.GetBytes().begin(), file.GetBytes().end()), "eds");
    EXPECT_EQ(file.GetPosition(), 0u);

    CMemFile untouched;
    ASSERT_TRUE(untouched.Write("keep", 4));
    EXPECT_FALSE(arvo->GetObjectDictionary("", untouched));
    EXPECT_EQ(untouched.GetLength(), 4u);
    EXPECT_FALSE(arvo->GetSlaveInformation(path, untouched));

    EXPECT_EQ(CreateApplicationAdjustment("ZELTA"), nullptr);
    ASSERT_NE(CreateApplicationAdjustment("ARVO2"), nullptr);
    CArvo4ApplicationAdjustment arvo4;
    EXPECT_EQ(std::make_pair(arvo4.GetObjectDictionaryWanted(), arvo4.GetSlaveInformationWanted()), std::make_pair(1, 1));
    arvo4.SetDescriptionKinds(0, 1);
    EXPECT_EQ(std::make_pair(arvo4.GetObjectDictionaryWanted(), arvo4.GetSlaveInformationWanted()), std::make_pair(0, 1));
}

}  // namespace
}  // namespace arvo
