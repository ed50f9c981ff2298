// tests/paramexport/ParameterExportImportReportTest.cpp
// The export/import report: its records' order and merging, the text form users see (golden
// texts), the XML form and its HTML page through the compiled-in style sheet.

#include "paramexport/ParameterExportImportNetwork.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "paramexport/ReportStyleSheet.h"
#include "platform/UiHook.h"
#include "support/TimeZoneScope.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

namespace arvo::test {
namespace {

// The same 117-character line opens the text report, closes its header and frames a network's
// name, so a change of its width touches all the golden texts.
const std::string k_Rule(117, '*');

// Each entry gets its own line end, the last one too, so an empty string stands for a blank line.
// JoinedLines({"a", ""}) gives "a", a line end and one more line end.
std::string JoinedLines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

// A report at a fixed time in UTC with the header every case shares.
class ReportText : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Golden texts can hold a literal date only because the clock is fixed here and the zone
        // is fixed by m_zone; with the real time, each comparison of the header would fail.
        m_report.SetClock([] { return std::time_t{1797415200}; });  // 16.12.2026 10:00
        m_report.SetHeader("export.dcf", "ARVO4", "Parameter Export Report");
    }
    // The check is an EXPECT because a fatal assertion cannot be used in a function that returns a
    // value. After a failed build the caller still gets the string and compares it.
    std::string Text()
    {
        std::string text;
        EXPECT_TRUE(m_report.BuildTextReport(text));
        return text;
    }
    // The first seven lines of each golden text, from the opening rule to the blank line below the
    // closing rule. The values repeat those given in SetUp and must change together with them.
    static std::string Header()
    {
        return JoinedLines({k_Rule, "Parameter Export Report", "Date: 16.12.2026 10:00", "File: export.dcf", "Device: ARVO4",
                      k_Rule, ""});
    }

    // Declared before the report, so it is constructed first and destroyed last, and the report
    // lives entirely inside the UTC scope.
    TimeZoneScope m_zone{"UTC"};
    CParameterExportImportReportHandling m_report;
};

// A report holds one file error and one device error. The first of each stays and a later one
// returns false, so whoever reports first decides what the user reads. The two kinds do not block
// each other.
TEST_F(ReportText, AFileErrorIsOneLineUnderTheHeaderAndASecondOneIsRefused)
{
    ASSERT_TRUE(m_report.AddFileError(2, "/tmp/export.dcf", "Failed Creating File"));
    // Kind, path and text all differ from the first error, which shows that the refusal depends on
    // a record being there and not on the two being equal.
    EXPECT_FALSE(m_report.AddFileError(1, "/tmp/other.dcf", "Failed Parsing File"));
    ASSERT_TRUE(m_report.AddDeviceError(1, "Timeout"));
    EXPECT_FALSE(m_report.AddDeviceError(2, "later"));
    EXPECT_EQ(Text(), Header() + JoinedLines({"Error Storing File: Failed Creating File", "", "",
                                        "Error Saving Parameters: Timeout", "", ""}));
    EXPECT_TRUE(m_report.HoldsRecords());
}

// Rows are ordered by index and then by sub-index, whatever the order of the calls. The name
// starts at column 14 and is 40 wide, so with the value column gone the next one starts at 14 + 40
// = 54.
TEST_F(ReportText, ObjectErrorsAreSortedAndColumnsWithoutCellsAreLeftOut)
{
    // No value and no description anywhere: those columns go, the error code moves up to 54.
    m_report.AddObjectError(2, 0x6081, 0, "Profile Velocity", "", 0x06020000, "");
    // Added second but printed first, because 0x6065 is below 0x6081.
    m_report.AddObjectError(2, 0x6065, 0, "Following Error Window", "", 0x06090011, "");
    m_report.AddObjectError(2, 0x6081, 1, "Profile Velocity 1", "", 0x10000001, "");
    const std::string header = "Index   Sub   Parameter Name                          Error Code";
    EXPECT_EQ(Text(), Header() + JoinedLines({"Error Reading Values from Device", "", header,
                                        "0x6065  0x00  Following Error Window                  0x06090011",
                                        "0x6081  0x00  Profile Velocity                        0x06020000",
                                        "0x6081  0x01  Profile Velocity 1                      0x10000001", "", ""}));
}

// A column is kept as soon as one row has a cell for it. Here only "17" keeps the value column,
// and the other two rows are padded across its 12 characters up to the description at 54 + 12 =
// 66. No row has an error code, so that column goes.
TEST_F(ReportText, ALongNameIsCutToLeaveOneBlankAndEmptyMarkersGiveEmptyCells)
{
    const std::string longName(45, 'N');
    m_report.AddObjectError(1, 0x2000, 1, longName, "", k_ReportNoErrorCode, "Failed Writing");
    m_report.AddObjectError(1, 0x2001, 0, "Short", "17", k_ReportNoErrorCode, "Failed Writing");
    // The markers for index and sub-index leave 14 blanks in this row, while the columns stay
    // because the other two rows fill them.
    m_report.AddObjectError(1, k_ReportNoIndex, k_ReportNoSubIndex, "Whole", "", k_ReportNoErrorCode, "No Object");
    // The name column is 40 wide. Written whole, 45 characters would run five into the value
    // column, so 39 are kept and a blank separates them from what follows.
    const std::string cut = std::string(39, 'N') + " ";
    EXPECT_EQ(
        Text(),
        Header() + JoinedLines({"Error Writing Values to Device", "",
                          "Index   Sub   Parameter Name                          Value       Error Description",
                          "0x2000  0x01  " + cut + "            Failed Writing",
                          "0x2001  0x00  Short                                   17          Failed Writing",
                          "              Whole                                               No Object", "", ""}));
}

// Cutting serves the column that follows. With no index, value, code or description the name is
// the last column, nothing can collide with it, and all 45 characters appear.
TEST_F(ReportText, ANameInTheLastShownColumnIsWrittenWhole)
{
    const std::string longName(45, 'N');
    m_report.AddObjectError(4, k_ReportNoIndex, k_ReportNoSubIndex, longName, "", k_ReportNoErrorCode, "");
    EXPECT_EQ(Text(), Header() + JoinedLines({"Error Reading Values from File", "", "Parameter Name", longName, "", ""}));
}

// Repeated conversions of one object are folded into one record that keeps the first old value and
// version and the last new ones. 0x3001 goes 10 to 20 to 30 and is shown as 10 to 30; 0x3000 goes
// 10 to 20 to 10 and disappears, since nothing has changed in the end.
TEST_F(ReportText, ConversionsMergeCancelAndCarryTheirVersionsAndRemarks)
{
    m_report.SetNetworkName("Master Network");
    m_report.SetVersions(0x2110, 0x2210);
    m_report.AddObjectConversion(0x3001, 1, "Nominal Current", 0x2110, 0x2200, "10", "20");
    m_report.AddObjectConversion(0x3000, 1, "Sensor Type", 0x2110, 0x2200, "10", "20");
    m_report.AddObjectConversion(0x3000, 1, "Sensor Type", 0x2200, 0x2210, "20", "10");  // back: gone
    m_report.AddObjectConversion(0x3001, 1, "Nominal Current", 0x2200, 0x2210, "20", "30");
    // The remark belongs to the network named above. It is printed directly under the conversion
    // rows, with no blank line between.
    m_report.GetCurrentNetwork()->AddRemark("Current limit adapted");
    // This has to be a fatal check, because front() on an empty list below would be undefined.
    ASSERT_EQ(m_report.GetCurrentNetwork()->GetObjectConversions().size(), 1u);
    const auto& kept = *m_report.GetCurrentNetwork()->GetObjectConversions().front();
    EXPECT_EQ(kept.m_oldVersion, 0x2110);
    EXPECT_EQ(kept.m_newVersion, 0x2210);
    EXPECT_EQ(Text(), Header() + JoinedLines({k_Rule, "Master Network", k_Rule, "",
                                        "Parameter Values Converted (Software Version 0x2110 to 0x2210)", "",
                                        "Index   Sub   Parameter Name                          Old Value   New Value",
                                        "0x3001  0x01  Nominal Current                         10          30",
                                        "Remarks:", "Current limit adapted", "", ""}));
}

// Blocks come in a fixed order, conversions, then errors, then direct addresses, although the
// calls mix them. Both object errors share one table although their kinds are 3 and 2. Its title
// is that of kind 2, the kind of the row sorted first, not of the error that arrived first.
TEST_F(ReportText, OneNetworkShowsConversionsErrorsAndAddressesUnderOneTitleEach)
{
    m_report.SetNetworkName("Slave Network");
    m_report.SetVersions(0, 0x2110);  // one version missing: no version ending
    // The only conversion has no index and no sub-index, so the table starts with the name at
    // column 0 and the old value follows at column 40.
    m_report.AddObjectConversion(k_ReportNoIndex, k_ReportNoSubIndex, "Gain", 0, 0x2110, "1", "2");
    // An error code of 0 is a real cell and is printed as 0x00000000. Only k_ReportNoErrorCode
    // leaves the cell empty.
    m_report.AddObjectError(3, 0x2100, 0, "User Data", "0x01", 0, "Failed Writing");
    m_report.AddObjectError(2, 0x1008, 0, "Device Name", "", 0, "Failed Reading");
    // Index and sub-index of both sides are passed in but do not appear in the text, which shows
    // only names and addresses, starting at columns 0, 30, 55 and 85.
    m_report.AddDirectAddressConversion("Input 1", 0x2071, 1, "%IX0.0", "Input 1", 0x3141, 1, "%IX1.0");
    m_report.SetNetworkName("");
    m_report.GetCurrentNetwork();  // an empty network is left out
    EXPECT_EQ(Text(),
              Header() + JoinedLines({k_Rule,
                                "Slave Network",
                                k_Rule,
                                "",
                                "Parameter Values Converted",
                                "",
                                "Parameter Name                          Old Value   New Value",
                                "Gain                                    1           2",
                                "",
                                "",
                                "Error Reading Values from Device",
                                "",
                                "Index   Sub   Parameter Name                          Value       Error Code  "
                                "Error Description",
                                "0x1008  0x00  Device Name                                         0x00000000  "
                                "Failed Reading",
                                "0x2100  0x00  User Data                               0x01        0x00000000  "
                                "Failed Writing",
                                "",
                                "",
                                "Direct Addresses Converted",
                                "",
                                "Old Parameter Name            Old Direct Address       New Parameter Name            "
                                "New Direct Address",
                                "Input 1                       %IX0.0                   Input 1                       "
                                "%IX1.0",
                                "",
                                ""}));
}

// The two entries with key 0x1000/5 must stay in the order b, d, because a user reads them as a
// sequence of events. Sorted by index and sub-index the tags give b, d, then c (0x2000/1), then a
// (0x2000/2).
TEST(ReportRecords, EqualKeysKeepTheirArrivalOrder)
{
    CParameterExportImportNetwork network;
    const struct {
        uint16_t index;
        uint8_t subIndex;
        const char* tag;
    } arrivals[] = {{0x2000, 2, "a"}, {0x1000, 5, "b"}, {0x2000, 1, "c"}, {0x1000, 5, "d"}};
    for (const auto& a : arrivals)
        network.AddObjectError(1, a.index, a.subIndex, "", "", 0, a.tag);
    std::string order;
    for (const auto& error : network.GetObjectErrors())
        order += error->m_description;
    EXPECT_EQ(order, "bdca");
}

// Each record type has its own range of kinds, so the numbers tried are 3 for a device, 0 for a
// file and 5 for an object. A refusal must leave the caller's string alone, hence the preset text.
TEST(ReportRecords, TitlesOfKindsOutsideTheTablesAreRefused)
{
    std::string title = "kept";
    CParameterExportImportDeviceError device;
    device.m_kind = 3;
    EXPECT_FALSE(device.GetTitle(title));
    CParameterExportImportFileError file;
    file.m_kind = 0;
    EXPECT_FALSE(file.GetTitle(title));
    CParameterExportImportObjectError object;
    object.Set(5, 0, 0, "", "", 0, "");
    EXPECT_FALSE(object.GetTitle(title));
    EXPECT_EQ(title, "kept");
}

// A line shorter than the column is padded up to it. One that reaches or passes it is cut to
// column - 1 characters plus a blank: "abcd" at 4 becomes "abc " before the text is added. The cut
// happens even for an empty text ("ab" at 2 gives "a "), and column 0 adds no blank.
TEST(ReportAppendAtColumn, PadsOrCutsToLeaveOneBlank)
{
    const struct {
        const char* line;
        const char* text;
        size_t column;
        const char* result;
    } cases[] = {{"", "A", 0, "A"},           {"", "A", 3, "   A"},      {"ab", "C", 4, "ab  C"},
                 {"abcdef", "C", 4, "abc C"}, {"abcd", "C", 4, "abc C"}, {"ab", "", 2, "a "}};
    for (const auto& c : cases) {
        std::string line = c.line;
        AppendAtColumn(line, c.text, c.column);
        EXPECT_EQ(line, c.result) << c.line << " " << c.column;
    }
}

// The XML and HTML forms of one report holding every kind of record and texts that look like markup.
class ReportDocuments : public ReportText {
protected:
    // The base goes first because it sets the clock and the header. The order afterwards matters
    // as well: each record lands in the network whose name was set last.
    void SetUp() override
    {
        ReportText::SetUp();
        m_report.AddFileError(1, "in.dcf", "Failed Parsing File");
        m_report.AddDeviceError(2, "");
        // The name holds the characters that XML must escape, so a writer that copied it raw would
        // produce a file xmllint rejects.
        m_report.SetNetworkName("Master <Network> & \"more\"");
        m_report.AddObjectError(2, 0x6065, 0, "<script>alert(1)</script>", "", 0x06020000, "a & b");
        m_report.AddObjectConversion(0x3000, 1, "Sensor", 0x2110, 0x2210, "1", "2");
        m_report.GetCurrentNetwork()->AddRemark("moved");
        m_report.AddDirectAddressConversion("In", 1, 1, "%IX0.0", "In", 2, 1, "%IX1.0");
        // The empty name switches to another network, so the write error that follows is kept
        // apart from the read error above.
        m_report.SetNetworkName("");
        m_report.AddObjectError(1, 0x1000, 0, "Device Type", "5", 0, "refused");
        // The process id keeps test programs running at the same time apart. Tests of one process
        // share the folder name, so TearDown has to remove it before the next one starts.
        m_folder = std::filesystem::temp_directory_path() / ("arvo-report-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(m_folder);
        ReportText::TearDown();
    }
    // The stream is a temporary that is closed at the end of its statement, so the file is
    // complete on disk before an external tool gets the path. Binary mode keeps the bytes as they
    // were built.
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = (m_folder / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // A file that cannot be opened reads as an empty string, so callers must make sure by other
    // means that it was written.
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path m_folder;
};

// Well-formedness is judged by xmllint, which must be on the path. The search afterwards proves
// only that each part occurs, not where or how often.
TEST_F(ReportDocuments, TheXmlFormIsWellFormedAndCarriesEveryRecord)
{
    std::string xml;
    ASSERT_TRUE(m_report.BuildXmlReport(xml));
    const std::string path = Write("report.xml", xml);
    EXPECT_EQ(std::system(("xmllint --noout " + path).c_str()), 0) << xml;
    for (const char* part : {"<ParameterExportImportReport>", "<FileErrorReport>", "<Title>Error Loading File</Title>",
                             "<DeviceErrorReport>", "<ReadObjectErrorReport>", "<WriteObjectErrorReport>",
                             "<Label element=\"SubIndex\">Sub</Label>", "<OldVersion>0x2110</OldVersion>",
                             "<OldVersion>0x0000</OldVersion>", "<RemarkTitle>Remarks:</RemarkTitle>",
                             "<DirectAddressConversionReport>", "&lt;script&gt;"})
        EXPECT_NE(xml.find(part), std::string::npos) << part;
}

// Both sides use the same style sheet and the same report, and the fixed clock gives them the same
// date, so the two pages can be compared byte for byte.
TEST_F(ReportDocuments, OurHtmlEqualsTheReferenceProcessorsAndEscapesTexts)
{
    std::string xml;
    std::string html;
    ASSERT_TRUE(m_report.BuildXmlReport(xml));
    ASSERT_TRUE(m_report.BuildHtmlReport(html));
    const std::string sheet = Write("report.xsl", GetParameterReportStyleSheet());
    const std::string document = Write("report.xml", xml);
    const std::string output = (m_folder / "reference.html").string();
    // Fatal, because without an output file the comparison below would run against an empty
    // string.
    ASSERT_EQ(std::system(("xsltproc -o " + output + " " + sheet + " " + document).c_str()), 0);
    EXPECT_EQ(html, Read(output));
    // The object's name contains a script element. It may appear only in its escaped form, which
    // the next check looks for.
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(html.find("<title>Parameter Export Report</title>"), std::string::npos);
}

// The text form is shown until SetHtmlView(true) is called. Both handlers write to the same
// string, so the second call replaces what the first one showed.
TEST_F(ReportDocuments, ShowingHandsTheChosenFormToItsViewer)
{
    std::string shown;
    std::string shownName;
    const auto oldText = SetTextViewerHandler([&](const std::string& name, const std::string& text) {
        shownName = name;
        shown = text;
    });
    int htmlWidth = 0;
    const auto oldHtml = SetHtmlViewerHandler([&](const std::string&, const std::string& html, int width, int) {
        shown = html;
        htmlWidth = width;
    });
    m_report.ShowReport();
    EXPECT_EQ(shownName, "Report");
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the rule.
    EXPECT_EQ(shown.rfind(k_Rule, 0), 0u);
    m_report.SetHtmlView(true);
    m_report.ShowReport();
    EXPECT_EQ(htmlWidth, 800);
    EXPECT_NE(shown.find("<html>"), std::string::npos);
    // The handlers hold references to locals of this test, so the previous ones must be back in
    // place before it returns.
    SetTextViewerHandler(oldText);
    SetHtmlViewerHandler(oldHtml);
}

TEST_F(ReportDocuments, AReportThatCannotBeBuiltShowsAnErrorInstead)
{
    // Needed before the next line: the report from SetUp already holds a file error and would
    // refuse a second one. Kind 7 has no title, which makes building the text fail.
    m_report.Reset();
    m_report.AddFileError(7, "x", "unknown kind");
    std::string message;
    const auto old = SetMessageDialogHandler([&](int, const MessageDialogText& text) {
        message = text.main;
        return 1;
    });
    m_report.ShowTextReport();
    EXPECT_EQ(message, "Failed Creating Report");
    SetMessageDialogHandler(old);
}

}  // namespace
}  // namespace arvo::test
