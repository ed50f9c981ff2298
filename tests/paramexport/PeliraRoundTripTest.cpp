// tests/paramexport/PeliraRoundTripTest.cpp
// A simulated PELIRA drive on a pseudo-terminal behind every real layer: its parameter dictionary
// read from the drive, written into a controller configuration file, read back from the file and
// written into the drive again, where the description allows writing. The drive's request journal
// tells what reached it; the values are read back through the library.

#include "api/CommunicationModel.h"
#include "api/LayerWiring.h"
#include "api/VirtualCommandSet_Manager.h"
#include "core/ErrorInfo.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterFilter.h"
#include "paramexport/DxcfParameterExport.h"
#include "paramexport/ExportImportCommunicationWrapper.h"
#include "paramexport/FamilyParameterDevices.h"
#include "paramexport/ParameterDictionaryParameterExport.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "paramexport/XmlParameterImport.h"
#include "paramfiles/XmlParamFileTestSupport.h"
#include "sim/PeliraDevice.h"
#include "sim/SimClock.h"
#include "sim/SimulatedDevice.h"

#include "paramexport/CANopenSimSession.h"
#include "paramexport/ExportImportRunSupport.h"
#include "support/ScopedTempRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace arvo::test {
namespace {

constexpr uint8_t k_WriteObject = arvosim::peliraopcode::kWriteObject;
constexpr uint8_t k_InitiateSegmentedWrite = arvosim::peliraopcode::kInitiateSegmentedWrite;
// 0x1018/3 holds 0x01300004 when the versions match, so its upper half is 0x0130; the last test
// sets 0x01400004, whose upper half 0x0140 no longer matches.
constexpr uint16_t k_SoftwareVersion = 0x0130;  // the simulated drive's revision number, upper half
constexpr uint16_t k_HardwareVersion = 0x5200;  // its product code, upper half

// One parameter of the fixture dictionary with the value the drive holds before the export.
struct SPeliraRoundTripParameter {
    // Ties three places together: the filter entry made in SetUp, the uniqueID attribute looked up
    // in the stored file, and the text of failure messages.
    const char* uniqueID;
    uint16_t index;
    uint8_t subIndex;
    // In bytes: 1, 2 or 4. ReadBack reads into a four-byte buffer, so a larger value here needs a
    // larger buffer there.
    uint32_t size;
    int64_t exported;
    // Must differ from exported in each row, otherwise a write that never happened would look the
    // same as one that did.
    int64_t changed;  // on the drive after the export
};

constexpr SPeliraRoundTripParameter k_Parameters[] = {
    {"P_HomingCurrent", 0x30B2, 0, 2, 750, 11},
    {"P_HomeOffset", 0x30B1, 0, 4, -250, 12},
    {"P_FollowingErrorWindow", 0x6065, 0, 4, 4321, 13},
    {"P_NominalCurrent", 0x3001, 1, 2, 2500, 14},  // read-only in the description
    {"P_InputFunction1", 0x3142, 1, 1, 3, 1},
    {"P_InputFunction2", 0x3142, 2, 1, 4, 2},
    {"P_InputFunction3", 0x3142, 3, 1, 5, 3},  // write-only in the description
    {"P_OutputFunction1", 0x3151, 1, 1, 6, 1},
};
// Selects the one row whose value the import has to leave at changed, 14 on the drive against 2500
// in the file.
constexpr uint16_t k_ReadOnlyIndex = 0x3001;

// Hands out the fixture description for the simulated drive's versions only.
class CVersionedDescription : public IParameterDescriptionProvider {
public:
    bool ProvideDeviceDescription(uint16_t software, uint16_t hardware, uint16_t, uint16_t, CMemFile& file) override
    {
        // A refusal here makes LoadDeviceDescription fail, so Run returns false and the process is
        // never started. That is the first case of the last test.
        if (software != k_SoftwareVersion || hardware != k_HardwareVersion)
            return false;
        // Hands over whatever text holds, well formed or not. A broken description therefore
        // counts as provided, and its failure shows up later, during the run.
        return file.Write(text.data(), text.size());
    }
    bool GetCreatedByText(std::string& created) const override { return created = "Test Engineer", true; }
    bool GetDescriptionText(std::string& description) const override { return description = "Round trip", true; }

    // Public and writable so that a test can replace it between runs. Each test gets a new fixture
    // object, so a replacement does not reach the next test.
    std::string text = ReadFixture("pelira-dictionary.xdd");
};

// What python's xml.etree finds in a stored file: "uniqueID=actualValue" per parameter, then the
// file name its header gives.
constexpr char k_ReadValues[] = R"PY(
import sys
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
for p in root.iter('parameter'):
    print('%s=%s' % (p.get('uniqueID'), p.findtext('actualValue')))
print('fileName=%s' % root.find('Profile/ProfileBody').get('fileName'))
)PY";

class PeliraRoundTrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(m_folder);
        InstallLayerWiring();
        ASSERT_TRUE(m_sim.StartOnPty());
        ASSERT_TRUE(m_model.BuildLayerStack());
        CErrorInfo error;
        ASSERT_TRUE(m_model.GetVirtualCommandSetManager()->InitVirtualDeviceInterface(
            "DRIVE 3", "PELIRA", "DRAVO SERIAL V2", "RS232", &error));
        ASSERT_TRUE(
            m_model.OpenDevice("DRIVE 3", "PELIRA", "DRAVO SERIAL V2", "RS232", m_sim.PtyPath(), &m_keyHandle, &error))
            << std::hex << error.GetErrorCode();
        m_wrapper.SetCommunicationModel(&m_model);
        m_wrapper.SetKeyHandle(m_keyHandle, StackWithNode(k_Node));
        m_device.SetCommunication(&m_wrapper);
        m_device.SetReportHandling(&m_report);
        m_device.SetPause({});
        // The filter comes from the same table as the expected values, so a row added to
        // k_Parameters is exported and checked without a change here.
        for (const SPeliraRoundTripParameter& parameter : k_Parameters)
            m_filter.AddObject(parameter.uniqueID, parameter.index, parameter.subIndex);
    }
    void TearDown() override
    {
        // The library closes its end while the simulated drive is still running; the drive is
        // stopped after that.
        m_model.CloseAllDevices(nullptr);
        m_sim.Stop();
        // With an error code passed in, remove_all reports a failure there instead of throwing out
        // of TearDown.
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    template <class F>
    auto WithDrive(F&& action)
    {
        // Passes the action's result through, which lets the tests fetch a number such as Stores()
        // as well as change the drive.
        return m_sim.WithDevice<arvosim::CPeliraDevice>(std::forward<F>(action));
    }
    void SetOnDrive(bool exported)
    {
        // Sets the values in the simulated dictionary itself, not through the library, so the
        // read-only parameter can be given a value as well.
        WithDrive([exported](arvosim::CPeliraDevice& drive) {
            for (const SPeliraRoundTripParameter& p : k_Parameters)
                drive.AxisDictionary(1).Set(p.index, p.subIndex, exported ? p.exported : p.changed);
        });
    }
    // The value as the library reads it from the drive now.
    int64_t ReadBack(const SPeliraRoundTripParameter& parameter)
    {
        uint8_t bytes[4] = {};
        uint32_t code = 0;
        EXPECT_TRUE(m_wrapper.ReadObject(parameter.index, parameter.subIndex, bytes, parameter.size, &code))
            << parameter.uniqueID << std::hex << " 0x" << code;
        // The bytes arrive lowest first. P_HomeOffset at -250 comes as 06 FF FF FF, is put
        // together as 0xFFFFFF06 and turns into -250 through int32_t; P_HomingCurrent at 750 comes
        // as EE 02 and stays 0x02EE.
        uint32_t value = 0;
        for (uint32_t i = 0; i < parameter.size; ++i)
            value |= uint32_t(bytes[i]) << (8 * i);
        // The fixture's four-byte parameters are signed or hold small values.
        return parameter.size == 4 ? int64_t(int32_t(value)) : int64_t(value);
    }
    // The writes that reached the drive, "index.sub=value", first first.
    std::vector<std::string> Writes()
    {
        std::vector<std::string> writes;
        for (const arvosim::SJournalEntry& entry : m_sim.Journal().Entries()) {
            // Recorded as a bare word without index or value, so that a check for an empty
            // Writes() also covers segmented writes.
            if (entry.opCode == k_InitiateSegmentedWrite) {
                writes.push_back("segmented");
                continue;
            }
            // Reads are skipped here, which is why ReadBack may run before the writes are checked.
            // The length test keeps the accesses up to data[7] within the entry.
            if (entry.opCode != k_WriteObject || entry.data.size() < 8)
                continue;
            // The index lies low byte first in bytes 1 and 2: 42 31 gives 0x3142. Byte 3 is the
            // subindex, and bytes 4 to 7 hold the value in the same byte order.
            const uint16_t index = uint16_t(entry.data[1] | entry.data[2] << 8);
            const uint32_t value = uint32_t(entry.data[4]) | uint32_t(entry.data[5]) << 8 |
                                   uint32_t(entry.data[6]) << 16 | uint32_t(entry.data[7]) << 24;
            char text[40];
            // The index is printed as four upper-case hex digits, subindex and value as unsigned
            // decimals, as in "3142.1=255". A negative value appears as its unsigned counterpart:
            // -250 would read 4294967046.
            std::snprintf(text, sizeof text, "%04X.%u=%u", index, entry.data[3], value);
            writes.emplace_back(text);
        }
        return writes;
    }
    std::vector<std::string> WritesTo(uint16_t index)
    {
        char prefix[8];
        std::snprintf(prefix, sizeof prefix, "%04X.", index);
        std::vector<std::string> writes = Writes();
        // rfind with position 0 matches at the start of the text only, so the index cannot be
        // found inside a value. The remaining writes keep their order, which the pin checks depend
        // on.
        std::erase_if(writes, [&](const std::string& write) { return write.rfind(prefix, 0) != 0; });
        return writes;
    }

    // True means that the process was started and ran to its end, not that it succeeded: a run can
    // return true and end in kProcessFailed. Callers have to check GetEffectiveState as well.
    bool Run(CParameterProcessBase& process)
    {
        process.SetReportHandling(&m_report);
        process.SetDescriptionProvider(&m_description);
        // The provider must be set before this call, since loading asks it for the text that fits
        // the drive's versions.
        if (!process.LoadDeviceDescription())
            return false;
        CRunRecorder recorder(process);
        return RunToEnd(process, recorder);
    }
    // The drive's dictionary, read by the dictionary export.
    bool ExportDictionary(CParameterDictionary& dictionary)
    {
        CParameterDictionaryParameterExport exporter;
        exporter.SetFilterSet(m_filter);
        // The order matters: the device is set before Run, and the state is looked at only after
        // Run has returned true.
        if (!exporter.SetParameterDevice(&m_device) || !Run(exporter) ||
            exporter.GetEffectiveState() != kProcessSucceeded)
            return false;
        CParameterDictionary* out = &dictionary;
        return exporter.GetParameterDictionary(out);
    }
    // Into a controller configuration file, or an axis configuration file for a ".dxaf" path.
    bool ExportConfiguration(CParameterDictionary& dictionary, const fs::path& file)
    {
        // Both branches must convert to one pointer type, which requires one of the two classes to
        // derive from the other. The calls below are then the same for both file kinds.
        auto exporter =
            IsAxisFile(file) ? std::make_unique<CDxafParameterExport>() : std::make_unique<CDxcfParameterExport>();
        exporter->SetFilterSet(m_filter);
        exporter->SetParameterDictionary(&dictionary);
        exporter->SetTargetFileName(file.string());
        return exporter->SetParameterDevice(&m_device) && Run(*exporter) &&
               exporter->GetEffectiveState() == kProcessSucceeded;
    }
    // The file's dictionary; false when the import failed.
    bool ImportConfiguration(const fs::path& file, CParameterDictionary& dictionary)
    {
        auto import =
            IsAxisFile(file) ? std::make_unique<CDxafParameterImport>() : std::make_unique<CDxcfParameterImport>();
        import->SetSourceFileName(file.string());
        // These checks do not stop the function, and they hold for an unusable file too: the run
        // must still reach its end and a dictionary must still be handed out. Only the final state
        // tells a failed import.
        EXPECT_TRUE(import->SetParameterDevice(&m_device));
        EXPECT_TRUE(Run(*import));
        CParameterDictionary* out = &dictionary;
        EXPECT_TRUE(import->GetParameterDictionary(out));
        // The state decides the return value, and the result text must agree with it in both
        // directions. Tests that expect a failure thereby check the failure text as well.
        const bool imported = import->GetEffectiveState() == kProcessSucceeded;
        EXPECT_EQ(LastResultText(*import), imported ? "Parameters imported" : "Failed importing parameters");
        return imported;
    }
    // The comparison includes the dot and is case-sensitive; any other extension is treated as a
    // controller configuration.
    static bool IsAxisFile(const fs::path& file) { return file.extension() == ".dxaf"; }
    // Exports the drive's values into the file.
    fs::path ExportedFile(const std::string& name = "pelira.dxcf")
    {
        // Leaves the drive holding the exported values. A test that wants to see an import take
        // effect must call SetOnDrive(false) afterwards.
        SetOnDrive(true);
        CParameterDictionary dictionary;
        EXPECT_TRUE(ExportDictionary(dictionary));
        const fs::path file = m_folder / name;
        EXPECT_TRUE(ExportConfiguration(dictionary, file));
        return file;
    }

    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path m_folder = fs::path(::testing::TempDir()) / ("pelira-round-trip-" + std::to_string(::getpid()));
    // Declared ahead of the model, so it is constructed before the model and destroyed after it.
    CScopedTempRegistry m_registry;
    arvosim::CSimulatedDevice m_sim{std::make_unique<arvosim::CScaledClock>(20.0), k_Node,
                                    [](const arvosim::CSimClock& clock, uint8_t node) {
                                        return std::make_unique<arvosim::CPeliraDevice>(clock, node);
                                    }};
    CCommunicationModel m_model;
    uint64_t m_keyHandle = 0;
    // Keeps to the order of use: SetUp gives the wrapper the address of m_model, and the device
    // those of the wrapper and the report. Members are destroyed in reverse, so the objects
    // pointed to outlive their users.
    CExportImportCommunicationWrapper m_wrapper;
    CParameterExportImportReportHandling m_report;
    CPeliraParameterDevice m_device;
    CVersionedDescription m_description;
    CParameterFilter m_filter;
};

TEST_F(PeliraRoundTrip, TheDrivesValuesGoThroughTheConfigurationFileAndBackIntoItsWritableParameters)
{
    for (const char* name : {"pelira.dxcf", "pelira.dxaf"}) {
        SCOPED_TRACE(name);
        const fs::path file = ExportedFile(name);
        ASSERT_TRUE(XmllintAccepts(file));
        const auto lines = Lines(RunPython(m_folder, k_ReadValues, "'" + file.string() + "'").text);
        for (const SPeliraRoundTripParameter& p : k_Parameters) {
            // The equals sign ends the name, so an ID that merely begins with another one cannot
            // match.
            const std::string prefix = std::string(p.uniqueID) + "=";
            const auto found = std::find_if(lines.begin(), lines.end(),
                                            [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
            // Must stop the test, because the next check dereferences found.
            ASSERT_NE(found, lines.end()) << p.uniqueID;
            // Applies to the write-only P_InputFunction3 too: its value 5 has to be in the file.
            EXPECT_EQ(NumberOf(found->substr(prefix.size())), p.exported) << *found;
        }
        EXPECT_EQ(lines.back(), "fileName=" + std::string(name));

        // The file read back touches nothing on the drive.
        SetOnDrive(false);
        // The export has just talked to the drive; without clearing, its requests would count
        // against the file import.
        m_sim.Journal().Clear();
        CParameterDictionary fromFile;
        ASSERT_TRUE(ImportConfiguration(file, fromFile));
        EXPECT_TRUE(m_sim.Journal().Entries().empty());

        CParameterDictionaryParameterImport import;
        import.SetFilterSet(m_filter);
        ASSERT_TRUE(import.SetParameterDictionary(&fromFile));
        ASSERT_TRUE(import.SetParameterDevice(&m_device));
        // Taken right before the import, since the second file name runs on the same drive and the
        // count goes on from the first.
        const uint32_t storesBefore = WithDrive([](arvosim::CPeliraDevice& drive) { return drive.Stores(); });
        ASSERT_TRUE(Run(import));
        EXPECT_EQ(import.GetEffectiveState(), kProcessSucceeded);
        EXPECT_EQ(LastResultText(import), "Parameters imported");
        for (const SPeliraRoundTripParameter& p : k_Parameters)
            EXPECT_EQ(ReadBack(p), p.index == k_ReadOnlyIndex ? p.changed : p.exported) << p.uniqueID;
        EXPECT_TRUE(WritesTo(k_ReadOnlyIndex).empty());
        EXPECT_EQ(WithDrive([](arvosim::CPeliraDevice& drive) { return drive.Stores(); }), storesBefore + 1);
        // Each configuration pin is freed first, then given the file's function.
        EXPECT_EQ(WritesTo(0x3142), (std::vector<std::string>{"3142.1=255", "3142.2=255", "3142.3=255", "3142.1=3",
                                                              "3142.2=4", "3142.3=5"}));
        EXPECT_EQ(WritesTo(0x3151), (std::vector<std::string>{"3151.1=255", "3151.1=6"}));
    }
}

TEST_F(PeliraRoundTrip, AConfigurationFileThatDoesNotLoadReachesNothingOnTheDrive)
{
    const struct {
        const char* name;
        const char* text;  // null: no file
    } cases[] = {
        {"missing", nullptr},
        {"not XML", "<ProfileContainer><Profile>"},
        {"another document", "<?xml version=\"1.0\"?><Other/>\n"},
    };
    for (const auto& c : cases) {
        for (const char* name : {"broken.dxcf", "broken.dxaf"}) {
            SCOPED_TRACE(std::string(c.name) + " " + name);
            const fs::path file = m_folder / name;
            // The file names are reused from case to case, so the case without a text needs any
            // earlier file gone.
            fs::remove(file);
            // The temporary stream is closed at the end of this statement, so the text is on disk
            // before the import opens the file.
            if (c.text != nullptr)
                std::ofstream(file, std::ios::binary) << c.text;
            m_sim.Journal().Clear();
            CParameterDictionary fromFile;
            EXPECT_FALSE(ImportConfiguration(file, fromFile));
            EXPECT_TRUE(m_sim.Journal().Entries().empty());
        }
    }
}

TEST_F(PeliraRoundTrip, ADictionaryImportWithoutADescriptionForTheDrivesVersionsWritesNothing)
{
    const fs::path file = ExportedFile();
    CParameterDictionary fromFile;
    // Done while description and versions still fit, because the file import loads the description
    // as well. The cases below then differ in the dictionary import alone.
    ASSERT_TRUE(ImportConfiguration(file, fromFile));
    const struct {
        const char* name;
        int64_t revisionNumber;   // the drive's 0x1018/3
        const char* description;  // null: the fixture
        // False where the provider refuses the versions and Run returns before starting; true
        // where a text is provided and the run itself has to fail.
        bool starts;
    } cases[] = {
        {"another firmware version", 0x01400004, nullptr, false},
        {"a description that does not load", 0x01300004, "<ProfileContainer><Profile>", true},
        {"a description without a dictionary", 0x01300004, "<?xml version=\"1.0\"?><ProfileContainer/>\n", true},
    };
    // Copied before the loop, which overwrites the provider's text.
    const std::string fixture = m_description.text;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetOnDrive(false);
        WithDrive([&c](arvosim::CPeliraDevice& drive) { drive.Dictionary().Set(0x1018, 3, c.revisionNumber); });
        m_description.text = c.description != nullptr ? std::string(c.description) : fixture;
        m_sim.Journal().Clear();
        CParameterDictionaryParameterImport import;
        ASSERT_TRUE(import.SetParameterDictionary(&fromFile));
        ASSERT_TRUE(import.SetParameterDevice(&m_device));
        EXPECT_EQ(Run(import), c.starts);
        if (c.starts) {
            EXPECT_EQ(import.GetEffectiveState(), kProcessFailed);
            EXPECT_EQ(LastResultText(import), "Failed importing parameters");
        }
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(Writes().empty()) << Writes().front();
        for (const SPeliraRoundTripParameter& p : k_Parameters)
            EXPECT_EQ(ReadBack(p), p.changed) << p.uniqueID;
    }
}

}  // namespace
}  // namespace arvo::test
