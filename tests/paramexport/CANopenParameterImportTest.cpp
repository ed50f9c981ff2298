// tests/paramexport/CANopenParameterImportTest.cpp
// DCF, XDC and Apf imports end to end: files written by the exports (or by hand, or by python's
// struct module) go into a simulated controller whose values were changed meanwhile; what came
// back, whether it was stored and whether the controller was reset is read off the simulator.

#include "paramexport/ApfParameterImport.h"
#include "paramexport/CANopenSimSession.h"
#include "paramexport/DcfParameterExport.h"
#include "paramexport/DcfParameterImport.h"
#include "paramexport/XdcParameterExport.h"
#include "paramexport/XdcParameterImport.h"
#include "paramfiles/Cia311ReferenceFileFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

// Runs DCF, APF and XDC imports against a simulated controller on a pseudo-terminal and judges
// them by its dictionary and reset count as well as by the process state and report. Two fixtures
// extend CANopenOnSim: one opens a single ARVO2 for DCF and APF files, the other an ARVO2 P with
// two further nodes, whose XDC it exports in SetUp for the tests to import or alter. Round trips
// change the values between export and import, so only the file can bring the old ones back. The
// wrapper, parameter device and report belong to the fixture, while each run gets a new process.
constexpr uint32_t k_Store = 0x1010 << 8 | 1;

// A DCF of three manufacturer objects, the middle one unknown to the controller.
std::string DcfWithUnknownObject()
{
    // The object list and the sections must agree: each index under [ManufacturerObjects] needs a
    // section of its own, and a test below removes [2FFF] to break that rule. 0x2FFF sits between
    // two known objects, so 0x2006 shows whether writing goes on after a refusal.
    const char* lines[] = {
        "[Comments]", "Lines=1", "Line1=Software Version:    0x2126", "[MandatoryObjects]", "SupportedObjects=1", "1=0x1000",
        "[1000]", "ParameterName=Device Type", "ObjectType=0x7", "DataType=0x0007", "AccessType=ro",
        "[OptionalObjects]", "SupportedObjects=0", "[ManufacturerObjects]", "SupportedObjects=3", "1=0x2005", "2=0x2FFF", "3=0x2006",
        "[2005]", "ParameterName=RS232 Frame Timeout", "ObjectType=0x7", "DataType=0x0006", "AccessType=rw",
        "ParameterValue=777", "[2FFF]", "ParameterName=Unknown", "ObjectType=0x7", "DataType=0x0006",
        "AccessType=rw", "ParameterValue=1", "[2006]", "ParameterName=USB Frame Timeout", "ObjectType=0x7",
        "DataType=0x0006", "AccessType=rw", "ParameterValue=888"};
    std::string text;
    // Every line, the last included, ends in CR LF; the test that cuts out a section searches for
    // exactly this text.
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

class Arvo2ImportOnSim : public CANopenOnSim {
protected:
    void SetUp() override
    {
        // The base SetUp creates the temporary folder, which the export and the hand-written files
        // need before they can be written.
        CANopenOnSim::SetUp();
        OpenArvo2();
    }
    // Reads sub-index 0 straight from the simulator's dictionary, past the communication layers,
    // so a fault on the link cannot hide in the check.
    int64_t Value(uint16_t index)
    {
        return m_sim->WithArvo2Device([&](arvosim::CArvo2Device& model) { return model.Dictionary().Get(index, 0); });
    }
    // The count runs on for the life of the simulator, so a test with several runs has to compare
    // differences.
    uint32_t Resets()
    {
        return m_sim->WithArvo2Device([](arvosim::CArvo2Device& model) { return model.Resets(); });
    }
    // Exports the controller's parameters through its EDS into the file.
    void ExportTo(const fs::path& file)
    {
        CDcfParameterExport process;
        ASSERT_TRUE(GiveFile<CDcfParameterFile>(process));
        // Only the last path component is passed on, because Prepare puts it under m_folder
        // itself; the file given must therefore lie directly in that folder. Prepare also loads
        // the device description, which PrepareImport leaves to the caller.
        Prepare(process, ReadFixture("Arvo2.eds"), file.filename().string());
        CRunRecorder recorder(process);
        ASSERT_TRUE(RunToEnd(process, recorder));
        ASSERT_EQ(process.GetEffectiveState(), kProcessSucceeded);
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before an import opens it. Binary mode keeps the CR LF pairs as they are.
    void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
};

TEST_F(Arvo2ImportOnSim, AnExportedDcfBringsTheValuesBackStoredAndResets)
{
    SetArvo2Value(0x2005, 0, 321);
    SetArvo2Value(0x6081, 0, 4321);
    ExportTo(m_folder / "arvo2.dcf");
    // Without these two writes the import could do nothing at all and the values would still match
    // the exported 321 and 4321.
    SetArvo2Value(0x2005, 0, 1);
    SetArvo2Value(0x6081, 0, 2);
    CDcfParameterImport process;
    PrepareImport(process, m_folder / "arvo2.dcf");
    ASSERT_TRUE(process.LoadDeviceDescription());
    CRunRecorder recorder(process);
    ASSERT_TRUE(RunToEnd(process, recorder));
    EXPECT_EQ(process.GetEffectiveState(), kProcessSucceeded);
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"started", "result Parameters imported", "finished 1 0"}));
    EXPECT_EQ(Value(0x2005), 321);  // after the reset: stored
    EXPECT_EQ(Value(0x6081), 4321);
    EXPECT_EQ(Resets(), 1u);
}

TEST_F(Arvo2ImportOnSim, FailuresOfADcfImport)
{
    const struct {
        const char* name;
        std::string file;
        const char* stopAt;  // a progress text at which the user stops, or none
        int state;
        uint32_t resets;
        int64_t value2005;  // after the run; a reset brings back the image stored last
        const char* resultText;
    } cases[] = {
        {"unparsable", "[Comments\r\nLine1=x\r\n", nullptr, kProcessFailed, 0, 500,
         "result Failed importing parameters"},
        // The other objects are written; a refused write leaves the device neither stored nor reset.
        {"one refused object", DcfWithUnknownObject(), nullptr, kProcessFailed, 0, 777,
         "result Failed importing parameters"},
        // Stopped as the writes begin: nothing written, the device reset.
        {"stopped while writing", DcfWithUnknownObject(), "Writing ObjectDictionary to Device", kProcessStopped, 1, 500,
         "result Failed importing parameters"},
    };
    // One simulator serves all the cases, so each case counts its resets from the total the
    // previous one left: the expected numbers 0, 0 and 1 are differences.
    uint32_t resetsBefore = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both objects start at 500, which differs from the 777 and 888 in the file. A 500
        // afterwards means no write lasted, and 777 in the second case means the write before the
        // refused object took effect.
        SetArvo2Value(0x2005, 0, 500);
        SetArvo2Value(0x2006, 0, 500);
        // The report is shared by all runs of the fixture, so entries of the previous case would
        // otherwise still be in it.
        m_report.Reset();
        Write(m_folder / "import.dcf", c.file);
        CDcfParameterImport process;
        PrepareImport(process, m_folder / "import.dcf");
        CRunRecorder recorder(process);
        // The stop has to be armed before the run, as the recorder acts when the progress text
        // comes by.
        if (c.stopAt != nullptr)
            recorder.StopAt(c.stopAt);
        ASSERT_TRUE(RunToEnd(process, recorder));
        EXPECT_EQ(process.GetEffectiveState(), c.state);
        EXPECT_EQ(Resets() - resetsBefore, c.resets);
        resetsBefore = Resets();
        EXPECT_EQ(Value(0x2005), c.value2005);
        const auto events = recorder.Events();
        // The result text is the same for a failed and for a stopped run; only the process state
        // tells the two apart.
        EXPECT_NE(std::find(events.begin(), events.end(), c.resultText), events.end());
    }
    // The refused object is in the report; the object after it was still written.
    SetArvo2Value(0x2006, 0, 500);
    m_report.Reset();
    Write(m_folder / "import.dcf", DcfWithUnknownObject());
    CDcfParameterImport process;
    PrepareImport(process, m_folder / "import.dcf");
    CRunRecorder recorder(process);
    ASSERT_TRUE(RunToEnd(process, recorder));
    EXPECT_EQ(Value(0x2006), 888);
    uint32_t code = 0;
    EXPECT_TRUE(m_report.GetFirstObjectErrorCode(code));
    EXPECT_NE(code, 0u);
    // Starts as true so that the false expected below must have been written by GetResult, whose
    // own return value only says whether there is a result to give.
    bool result = true;
    ASSERT_TRUE(process.GetResult(result, code));
    EXPECT_FALSE(result);
}

// A DCF whose object list names an object it has no section for is refused before the controller
// is touched, and the report names the object and why, as a file error of the file too.
TEST_F(Arvo2ImportOnSim, AFileListingAnObjectWithoutItsSectionIsRefusedByName)
{
    SetArvo2Value(0x2005, 0, 500);
    std::string text = DcfWithUnknownObject();
    const std::string section = "[2FFF]\r\nParameterName=Unknown\r\nObjectType=0x7\r\nDataType=0x0006\r\n"
                                "AccessType=rw\r\nParameterValue=1\r\n";
    // Guards the erase: if the section text drifted from what DcfWithUnknownObject writes, find
    // would give npos and erase would throw instead of failing with a clear message.
    ASSERT_NE(text.find(section), std::string::npos);
    // Only the section goes. The list still says SupportedObjects=3 and 2=0x2FFF, which makes the
    // contradiction under test.
    text.erase(text.find(section), section.size());
    Write(m_folder / "import.dcf", text);
    CDcfParameterImport process;
    PrepareImport(process, m_folder / "import.dcf");
    CRunRecorder recorder(process);
    ASSERT_TRUE(RunToEnd(process, recorder));
    EXPECT_EQ(process.GetEffectiveState(), kProcessFailed);
    // 0x2005 comes before the faulty entry and has a valid section with 777, so 500 shows that the
    // whole file is checked before the first write. An object the controller refuses is different:
    // there the other objects are written.
    EXPECT_EQ(Value(0x2005), 500);
    EXPECT_EQ(Resets(), 0u);
    std::string report;
    ASSERT_TRUE(m_report.BuildTextReport(report));
    EXPECT_NE(report.find("the object list names it, and the file has no section [2FFF]"), std::string::npos) << report;
    EXPECT_NE(report.find("object 0x2FFF: "), std::string::npos) << report;
    bool result = true;
    uint32_t code = 0;
    ASSERT_TRUE(process.GetResult(result, code));
    EXPECT_FALSE(result);
    EXPECT_EQ(code, CParameterProcessBase::k_ErrorBadParameter) << std::hex << code;
}

TEST_F(Arvo2ImportOnSim, AnApfIsMergedIntoTheDefaultDcfAndWritten)
{
    const fs::path apf = m_folder / "arvo2.apf";
    const std::string writer = ApfWriter("(0x2005, 'Timeout', 6, '777'), (0x2006, 'Timeout', 6, '888')");
    // The writer script has to succeed first, or the import would fail for want of a file and not
    // for a reason of its own.
    ASSERT_EQ(RunPython(m_folder, writer, "'" + apf.string() + "'").status, 0);
    CApfParameterImport process;
    PrepareImport(process, apf, ReadFixture("Arvo2.eds"));
    ASSERT_TRUE(process.LoadDeviceDescription());
    CRunRecorder recorder(process);
    ASSERT_TRUE(RunToEnd(process, recorder));
    EXPECT_EQ(process.GetEffectiveState(), kProcessSucceeded);
    EXPECT_EQ(Value(0x2005), 777);
    EXPECT_EQ(Value(0x2006), 888);
    EXPECT_EQ(Resets(), 1u);
    std::string description;
    std::string extension;
    ASSERT_TRUE(process.GetFileKind(description, extension));
    EXPECT_EQ(extension, "apf");

    CApfParameterImport withoutDefaults;  // a version for which no default DCF exists
    PrepareImport(withoutDefaults, apf, "");
    EXPECT_FALSE(withoutDefaults.LoadDeviceDescription());
}

// ---- XDC ----------------------------------------------------------------------------------------

class XdcImportOnSim : public CANopenOnSim {
protected:
    // Leaves each test with arvo2p.xdc holding 111, 222 and 333 and a controller holding 1, 2 and
    // 3. The tests expect absolute reset counts and no store, so nothing done here may reset the
    // main device or write its store object.
    void SetUp() override
    {
        CANopenOnSim::SetUp();
        Open("PLC 2", "ARVO2 P", Arvo2PModel(k_CanSideNode));
        SetValues(111, 222, 333);
        CXdcParameterExport process;
        ASSERT_TRUE(GiveFile<CXdcParameterFile>(process));
        // The document is cut down to the main device and two further devices, to match the node
        // behind and the CAN side node of the model. Arvo2PDocument(2) looks for the third
        // interconnection marker and removes everything from that profile to the end of the
        // container.
        Prepare(process, Arvo2PDocument(2), "arvo2p.xdc");
        CRunRecorder recorder(process);
        ASSERT_TRUE(RunToEnd(process, recorder));
        ASSERT_EQ(process.GetEffectiveState(), kProcessSucceeded);
        SetValues(1, 2, 3);
    }
    // Runs the action on the ARVO2 P model and passes its result back; the plain auto return type
    // drops references, so callers work on a copy.
    template <class F>
    auto WithModel(F&& action)
    {
        return m_sim->WithDevice<arvosim::CArvo2PDevice>(std::forward<F>(action));
    }
    void SetValues(int64_t self, int64_t behind, int64_t canSide)
    {
        WithModel([&](arvosim::CArvo2PDevice& model) {
            model.Self().Dictionary().Set(0x2005, 0, self);
            model.NodeBehind().Dictionary().Set(0x2005, 0, behind);
            // CanSideNode() can be followed here because SetUp built the model with node 3
            // attached; Arvo2PModel(0) would attach none. This node is tracked by 0x6081, the
            // other two by 0x2005.
            model.CanSideNode()->Node().Dictionary().Set(0x6081, 0, canSide);
        });
    }
    // Gives the values in the parameter order of SetValues: main device, node behind, CAN side
    // node.
    std::vector<int64_t> Values()
    {
        return WithModel([](arvosim::CArvo2PDevice& model) {
            return std::vector<int64_t>{model.Self().Dictionary().Get(0x2005, 0),
                                        model.NodeBehind().Dictionary().Get(0x2005, 0),
                                        model.CanSideNode()->Node().Dictionary().Get(0x6081, 0)};
        });
    }
    // Looks for a write to the store object among the writes the main device has recorded; writes
    // to the two other nodes are not looked at.
    bool Stored()
    {
        return WithModel([](arvosim::CArvo2PDevice& model) {
            const auto& writes = model.Self().Writes();
            // Recorded writes are compared as index and sub-index packed into one number: 0x1010
            // shifted left by 8 with sub-index 1 gives 0x101001.
            return std::find(writes.begin(), writes.end(), k_Store) != writes.end();
        });
    }
    uint32_t Resets()
    {
        return WithModel([](arvosim::CArvo2PDevice& model) { return model.Self().Resets(); });
    }
};

TEST_F(XdcImportOnSim, TheMainDeviceAndBothNodesGetTheirValuesBackThenStoreAndReset)
{
    CXdcParameterImport process;
    PrepareImport(process, m_folder / "arvo2p.xdc");
    ASSERT_TRUE(process.LoadDeviceDescription());
    CRunRecorder recorder(process);
    ASSERT_TRUE(RunToEnd(process, recorder));
    EXPECT_EQ(process.GetEffectiveState(), kProcessSucceeded);
    EXPECT_EQ(Values(), (std::vector<int64_t>{111, 222, 333}));
    EXPECT_TRUE(Stored());
    EXPECT_EQ(Resets(), 1u);
    const auto texts = recorder.ProgressTexts();
    // Counts the texts that start with "Network " and announce the writing; rfind with position 0
    // matches at the start only. Three means one write phase for each of the three devices.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) {
                                return t.rfind("Network ", 0) == 0 &&
                                       t.find(": Writing ObjectDictionary to Device") != std::string::npos;
                            }),
              3);
}

TEST_F(XdcImportOnSim, ADeviceThatCannotBeSelectedEndsTheLoopWithAResetWithoutStore)
{
    // A third node the controller does not list behind it.
    std::ifstream in(m_folder / "arvo2p.xdc");
    std::string document((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The search text has no closing bracket, so a profile tag with attributes matches too. The
    // container's opening tag also begins this way, but rfind finds the last profile, which comes
    // after it.
    const size_t last = document.rfind("<ISO15745Profile");
    const size_t end = document.find("</ISO15745ProfileContainer>");
    // Copies the last profile, up to the container's end tag, and puts the copy right behind it.
    // The document then describes three further devices, while the controller has only two.
    document.insert(end, document.substr(last, end - last));
    std::ofstream(m_folder / "three.xdc", std::ios::binary) << document;

    CXdcParameterImport process;
    PrepareImport(process, m_folder / "three.xdc");
    CRunRecorder recorder(process);
    ASSERT_TRUE(RunToEnd(process, recorder));
    EXPECT_EQ(process.GetEffectiveState(), kProcessFailed);
    // The values written before the loop ended are still read after the reset, so they cannot show
    // that the store was left out; the recorded writes checked next do.
    EXPECT_EQ(Values(), (std::vector<int64_t>{111, 222, 333}));  // the main device and devices 0 and 1
    EXPECT_FALSE(Stored());
    EXPECT_EQ(Resets(), 1u);
}

// A write the controller refuses leaves the document unstored: the controller is reset, so that it
// goes back to what it had stored, and the import fails.
TEST_F(XdcImportOnSim, AWriteTheControllerRefusesIsNotStored)
{
    std::ifstream in(m_folder / "arvo2p.xdc");
    std::string document((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Searches backwards from the first index 2005 to the start of its element. The space after
    // the name keeps CANopenObjectList from matching.
    const size_t object = document.rfind("<CANopenObject ", document.find("index=\"2005\""));
    ASSERT_NE(object, std::string::npos);
    const size_t objectEnd = document.find('>', object);
    // Copies the text up to and including the closing bracket. The copy is a complete element only
    // as long as this object closes itself within the one tag.
    std::string missing = document.substr(object, objectEnd + 1 - object);
    // The 12 is the length of index="2005" with its quotes; the new index is as long, so the rest
    // of the tag stays as it was.
    missing.replace(missing.find("index=\"2005\""), 12, "index=\"2FFE\"");
    document.insert(objectEnd + 1, missing);
    std::ofstream(m_folder / "refused.xdc", std::ios::binary) << document;

    CXdcParameterImport process;
    PrepareImport(process, m_folder / "refused.xdc");
    CRunRecorder recorder(process);
    ASSERT_TRUE(RunToEnd(process, recorder));
    std::string report;
    m_report.BuildTextReport(report);
    EXPECT_EQ(process.GetEffectiveState(), kProcessFailed) << report;
    EXPECT_NE(report.find("2FFE"), std::string::npos) << report;
    EXPECT_FALSE(Stored());
    // Here the XDC import differs from the DCF import, which leaves the controller without a reset
    // after a refused write.
    EXPECT_EQ(Resets(), 1u);
}

// A CiA 311 file as other tools write it, the namespace on a prefix or the default one, or its
// objects leaving their data types to the parameters they name, as CANopen editors write them: the
// value it gives reaches the controller, which is then stored and reset.
TEST_F(XdcImportOnSim, ACia311FileOfAnotherToolBringsItsValue)
{
    const fs::path path = m_folder / "other-tool.xdc";
    const struct {
        const char* form;
        int64_t value;
        // Writing is deferred to the loop because all three forms use the same path; done up
        // front, the last form would overwrite the others. The lambdas refer to the local path,
        // which outlives the table.
        std::function<bool()> write;
    } forms[] = {
        {"default namespace", 616, [&] { return WriteCia311File(m_folder, path, false, "616", true); }},
        {"namespace on a prefix", 617, [&] { return WriteCia311File(m_folder, path, true, "617", true); }},
        {"types given by the parameters", 618,
         [&] { return WriteCia311ReferenceFiles(m_folder, path, "-", "618", "import"); }},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.form);
        // Puts the values back before each form, and each form brings a different number, so a
        // value left by the previous import cannot pass for this one.
        SetValues(1, 2, 3);
        ASSERT_TRUE(form.write());
        CXdcParameterImport process;
        PrepareImport(process, path);
        CRunRecorder recorder(process);
        ASSERT_TRUE(RunToEnd(process, recorder));
        std::string report;
        m_report.BuildTextReport(report);
        EXPECT_EQ(process.GetEffectiveState(), kProcessSucceeded) << report;
        // The file gives a value for the main device alone, so the two nodes must keep their 2 and
        // 3.
        EXPECT_EQ(Values(), (std::vector<int64_t>{form.value, 2, 3}));
        EXPECT_TRUE(Stored());
    }
}

// A document without a slave profile is refused, the controller untouched, and the report says why.
TEST_F(XdcImportOnSim, ADocumentWithoutASlaveProfileIsRefusedWithTheReason)
{
    // The document is well formed, so reading it succeeds and the refusal comes from its content:
    // the one profile it has is for a master.
    std::ofstream(m_folder / "master.xdc") << "<ISO15745ProfileContainer><ISO15745Profile><ProfileHeader>"
                                              "<ProfileClassID>CommunicationNetwork</ProfileClassID></ProfileHeader>"
                                              "<ProfileBody><ApplicationLayers communicationEntityType='master'>"
                                              "<CANopenObjectList/></ApplicationLayers></ProfileBody></ISO15745Profile>"
                                              "</ISO15745ProfileContainer>";
    CXdcParameterImport process;
    PrepareImport(process, m_folder / "master.xdc");
    CRunRecorder recorder(process);
    ASSERT_TRUE(RunToEnd(process, recorder));
    EXPECT_EQ(process.GetEffectiveState(), kProcessFailed);
    EXPECT_EQ(Values(), (std::vector<int64_t>{1, 2, 3}));
    // No reset, because the refusal comes before any write; the runs above that failed once
    // writing had begun end with one.
    EXPECT_EQ(Resets(), 0u);
    std::string report;
    ASSERT_TRUE(m_report.BuildTextReport(report));
    EXPECT_NE(report.find("\"communicationEntityType\" \"master\" names no slave"), std::string::npos) << report;
}

TEST_F(XdcImportOnSim, ADocumentThatCannotBeReadLeavesTheControllerUntouched)
{
    // Neither element is closed, so the import already fails at parsing the text.
    std::ofstream(m_folder / "broken.xdc") << "<ISO15745ProfileContainer><ISO15745Profile>";
    CXdcParameterImport process;
    PrepareImport(process, m_folder / "broken.xdc");
    CRunRecorder recorder(process);
    ASSERT_TRUE(RunToEnd(process, recorder));
    EXPECT_EQ(process.GetEffectiveState(), kProcessFailed);
    EXPECT_EQ(Values(), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_FALSE(Stored());
    EXPECT_EQ(Resets(), 0u);
}

}  // namespace
}  // namespace arvo::test
