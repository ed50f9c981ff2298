// tests/firmware/PackageCheckWaitCursorTest.cpp
// The wait cursor of the package checks and exports of the three families, at the door the views
// implement (SetWaitCursorHandler): shown from the start of the check to its end, the previous
// cursor back before any message box, and back on every way out, failures included.

#include "firmware/package/Arvo2FirmwareFile.h"
#include "firmware/package/Arvo4FirmwareFile.h"
#include "firmware/package/ArvoFirmwareFile.h"
#include "firmware/ui/DirDialog.h"
#include "platform/UiHook.h"

#include "support/FirmwarePackage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace arvo {
namespace {

using test::CTempPackageFolder;
using test::ValidSummary;

// What the views are asked to do, in order: "wait", "restore", and "box" for each message box,
// "box while waiting" where one came up under the wait cursor.
class CWaitCursorTrace {
public:
    CWaitCursorTrace()
        : m_previousCursor(SetWaitCursorHandler([this](bool waiting) {
              events.push_back(waiting ? "wait" : "restore");
              m_waiting = waiting;
          })),
          m_previousBox(SetMessageDialogHandler([this](int, const MessageDialogText&) {
              events.push_back(m_waiting ? "box while waiting" : "box");
              return kButtonOk;
          }))
    {
    }
    ~CWaitCursorTrace()
    {
        SetWaitCursorHandler(m_previousCursor);
        SetMessageDialogHandler(m_previousBox);
    }
    std::vector<std::string> events;

private:
    bool m_waiting = false;
    WaitCursorHandler m_previousCursor;
    MessageDialogHandler m_previousBox;
};

// A folder chooser for one scope that answers the folder given (empty: cancelled).
class CWaitCursorFolderChooser {
public:
    explicit CWaitCursorFolderChooser(std::string folder)
        : m_previous(CDirDialog::SetView([folder](CDirDialog& dialog, void*) {
              dialog.resultPath = folder;
              return !folder.empty();
          }))
    {
    }
    ~CWaitCursorFolderChooser() { CDirDialog::SetView(m_previous); }

private:
    CDirDialog::View m_previous;
};

using WaitCursorSections = std::vector<std::pair<std::string, std::vector<std::string>>>;

WaitCursorSections WaitCursorLists(const std::string& binary, const std::string& parameter, const std::string& doc)
{
    return {{"BinaryFiles", {"BinaryFile0=" + binary}},
            {"ParameterFiles", {"ParameterFile0=" + parameter}},
            {"DocFiles", {"DocFile0=" + doc}}};
}

const std::string k_WaitCursorDescription =
    "<?xml version=\"1.0\"?><ProfileContainer><Profile><ProfileHeader/><ProfileBody><DeviceIdentity>"
    "<productFamily>ARVO4</productFamily><productName>ARVO4 50/5</productName>"
    "</DeviceIdentity></ProfileBody></Profile></ProfileContainer>";
const std::string k_WaitCursorDictionary = "[FileInfo]\r\nFileName=ObjectDictionary.eds\r\n";

class PackageCheckWaitCursor : public ::testing::Test {
protected:
    std::string Arvo4Package(const std::string& name, const std::string& entry, const std::string& doc,
                             const std::string& description = k_WaitCursorDescription)
    {
        return m_folder.MakePackage(
            name, {{entry + "/Summary.txt", ValidSummary("0x0150", "0x6600",
                                                         WaitCursorLists("Arvo4Code.qsd", "DeviceDescription.xdd", doc))},
                   {entry + "/Parameter/DeviceDescription.xdd", description},
                   {entry + "/Parameter/ObjectDictionary.eds", k_WaitCursorDictionary}});
    }
    std::string Arvo2Package(const std::string& name, const std::string& entry, const std::string& doc)
    {
        return m_folder.MakePackage(
            name, {{entry + "/Summary.txt",
                    ValidSummary("0x2126", "0x6220", WaitCursorLists("Arvo2Code.out", "ObjectDictionary.eds", doc))},
                   {entry + "/Parameter/ObjectDictionary.eds", k_WaitCursorDictionary}});
    }
    std::string ArvoPackage(const std::string& name, const std::string& entry, const std::string& tiBoot)
    {
        const WaitCursorSections lists = {
            {"BinaryFiles", {"BinaryFile0=ArvoCode.out", "BinaryFile1=F2407Prg.out", "BinaryFile2=" + tiBoot}},
            {"ParameterFiles", {"ParameterFile0=ObjectDictionary.eds"}},
            {"DocFiles", {"DocFile0=ReadMe.txt"}}};
        return m_folder.MakePackage(name, {{entry + "/Summary.txt", ValidSummary("0x2121", "0x6010", lists)},
                                           {entry + "/Parameter/ObjectDictionary.eds", k_WaitCursorDictionary}});
    }

    // The check of the entry, with messages, as a download runs it: package open, check, closed.
    template <class File>
    static bool Check(const std::string& package, const std::string& entry)
    {
        File file;
        if (!file.OpenPackage(package))
            return false;
        const bool checked = file.LoadFiles(entry, true);
        file.ClosePackage();
        return checked;
    }
    template <class File>
    static CFirmwareInfo InfoOf(const std::string& package, const std::string& entry)
    {
        File file;
        CFirmwareInfo info;
        EXPECT_TRUE(file.OpenPackage(package));
        EXPECT_TRUE(file.ReadSummary(entry, &info)) << package;
        file.ClosePackage();
        return info;
    }

    CTempPackageFolder m_folder;
};

TEST_F(PackageCheckWaitCursor, ChecksAndExportsShowItUntilTheyEndAndRestoreItBeforeEveryBox)
{
    const std::vector<std::string> waited = {"wait", "restore"};
    const std::vector<std::string> waitedThenBox = {"wait", "restore", "box"};
    const std::vector<std::string> boxOnly = {"box"};
    const std::vector<std::string> nothing = {};

    const std::string arvo4 = Arvo4Package("arvo4.bin", "Arvo4Firmware1", "ReadMe.txt");
    const std::string arvo4NoReadMe = Arvo4Package("arvo4-no-readme.bin", "Arvo4Firmware1", "Notes.txt");
    const std::string arvo4NoName =
        Arvo4Package("arvo4-no-name.bin", "Arvo4Firmware1", "ReadMe.txt",
                     "<ProfileContainer><Profile><ProfileBody><DeviceIdentity/></ProfileBody></Profile></ProfileContainer>");
    const std::string arvo4Other = Arvo4Package("arvo4-other.bin", "Arvo4Firmware2", "ReadMe.txt");
    const std::string arvo2 = Arvo2Package("arvo2.bin", "Arvo2Firmware1", "ReadMe.txt");
    const std::string arvo2NoReadMe = Arvo2Package("arvo2-no-readme.bin", "Arvo2Firmware1", "Notes.txt");
    const std::string arvo2Case = Arvo2Package("arvo2-case.bin", "ARVO2Firmware1", "ReadMe.txt");
    const std::string arvo = ArvoPackage("arvo.bin", "ArvoFirmware1", "TiBoot.out");
    const std::string arvoNoBoot = ArvoPackage("arvo-no-boot.bin", "ArvoFirmware1", "Other.out");
    const std::string folder = m_folder.Folder();
    const std::string missingFolder = folder + "/no/such/folder";

    struct SCase {
        const char* name;
        std::function<bool()> run;
        bool result;
        std::vector<std::string> events;
    };
    const SCase cases[] = {
        {"ARVO4 check passes", [&] { return Check<CArvo4FirmwareFile>(arvo4, "Arvo4Firmware1"); }, true, waited},
        {"ARVO4 check misses a file",
         [&] { return Check<CArvo4FirmwareFile>(arvo4NoReadMe, "Arvo4Firmware1"); }, false, waitedThenBox},
        {"ARVO4 summary unreadable: before the check",
         [&] { return Check<CArvo4FirmwareFile>(arvo4NoName, "Arvo4Firmware1"); }, false, boxOnly},
        {"ARVO4 entry of another name", [&] { return Check<CArvo4FirmwareFile>(arvo4Other, "Arvo4Firmware2"); },
         false, waited},
        {"ARVO2 check passes", [&] { return Check<CArvo2FirmwareFile>(arvo2, "Arvo2Firmware1"); }, true, waited},
        {"ARVO2 check misses a file",
         [&] { return Check<CArvo2FirmwareFile>(arvo2NoReadMe, "Arvo2Firmware1"); }, false, waitedThenBox},
        {"ARVO2 storage in another case", [&] { return Check<CArvo2FirmwareFile>(arvo2Case, "ARVO2Firmware1"); },
         false, waitedThenBox},
        {"ARVO check passes", [&] { return Check<CARVOFirmwareFile>(arvo, "ArvoFirmware1"); }, true, waited},
        {"ARVO check misses a file", [&] { return Check<CARVOFirmwareFile>(arvoNoBoot, "ArvoFirmware1"); }, false,
         waitedThenBox},
        {"ARVO4 EDS export",
         [&] {
             CFirmwareInfo info = InfoOf<CArvo4FirmwareFile>(arvo4, "Arvo4Firmware1");
             return CArvo4FirmwareFile().ExportParameterFile("EDS", folder, &info, true);
         },
         true, waitedThenBox},
        {"ARVO4 EDS export into a missing folder",
         [&] {
             CFirmwareInfo info = InfoOf<CArvo4FirmwareFile>(arvo4, "Arvo4Firmware1");
             return CArvo4FirmwareFile().ExportParameterFile("EDS", missingFolder, &info, true);
         },
         false, waitedThenBox},
        {"ARVO4 export of a package gone",
         [&] {
             CFirmwareInfo info = InfoOf<CArvo4FirmwareFile>(arvo4, "Arvo4Firmware1");
             info.packagePath = folder + "/gone.bin";
             return CArvo4FirmwareFile().ExportParameterFile("EDS", folder, &info, true);
         },
         false, waited},
        {"ARVO4 export, chooser cancelled",
         [&] {
             CFirmwareInfo info = InfoOf<CArvo4FirmwareFile>(arvo4, "Arvo4Firmware1");
             CWaitCursorFolderChooser cancelled("");
             return CArvo4FirmwareFile().ExportParameterFile("ESI", "", &info, true);
         },
         false, nothing},
        {"ARVO2 dictionary export",
         [&] {
             CFirmwareInfo info = InfoOf<CArvo2FirmwareFile>(arvo2, "Arvo2Firmware1");
             return CArvo2FirmwareFile().SelectParameterFile(folder, &info, true);
         },
         true, waitedThenBox},
        {"ARVO dictionary export into a missing folder",
         [&] {
             CFirmwareInfo info = InfoOf<CARVOFirmwareFile>(arvo, "ArvoFirmware1");
             CWaitCursorFolderChooser chooser(missingFolder);
             return CARVOFirmwareFile().SelectParameterFile("", &info, true);
         },
         false, waitedThenBox},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CWaitCursorTrace trace;
        EXPECT_EQ(c.run(), c.result);
        EXPECT_EQ(trace.events, c.events);
    }
}

TEST(WaitCursor, OnlyTheOutermostOfNestedOnesShowsAndRestoresIt)
{
    std::vector<bool> calls;
    const WaitCursorHandler previous = SetWaitCursorHandler([&calls](bool waiting) { calls.push_back(waiting); });
    {
        CWaitCursor outer;
        {
            CWaitCursor inner;
            inner.Restore();
            inner.Restore();
        }
        EXPECT_EQ(calls, std::vector<bool>{true});
    }
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    SetWaitCursorHandler(previous);
}

}  // namespace
}  // namespace arvo
