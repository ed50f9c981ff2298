// tests/recorder/RecordedDataTest.cpp
//
// Recorded data: the cut of a raw recorder buffer into channels, the text cells and tables, the
// ".rda" file stored, loaded and refused when damaged, and the extensions an export accepts.

#include "recorder/RecordedData.h"
#include "recorder/RecordedDataFile.h"
#include "recorder/RecordedDataReadOut.h"
#include "recorder/RecorderCmdManager.h"

#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/ErrorText.h"
#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "dictionary/ObjectEntry.h"
#include "platform/RegularFile.h"
#include "platform/UiHook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace arvo {
namespace {

// Answers GetVariable with object 0x6000 + n, sub-index n; one variable number can be refused.
class CVariableModel : public CVirtualDeviceCommunicationModelBase {
public:
    // Only command 0x30008 is answered, with the requested number added to 0x6000, so a test can
    // tell from the object index which variable was asked for. Any other command fails just as the
    // refused variable does, with the error both in the command's status and in the return value.
    bool ExecuteCommand(CCommandRoot* command, uint64_t, uint64_t) override
    {
        uint16_t variable = 0;
        command->GetParameterData(0, &variable, sizeof variable);
        if (command->GetCommandId() != 0x30008 || variable == failing) {
            CErrorInfo error;
            error.SetErrorCode(k_Error_CommandFailed);
            command->SetStatus(false, &error);
            return false;
        }
        const uint16_t index = static_cast<uint16_t>(0x6000 + variable);
        command->SetReturnParameterData(0, &index, sizeof index);
        command->SetReturnParameterData(1, &variable, sizeof variable);
        command->SetStatus(true, nullptr);
        return true;
    }
    // By default no variable is refused, as no test asks for number 0xFFFF.
    uint16_t failing = 0xFFFF;
};

// A stack with one device-layer set that carries just the node number, enough to find a recorder
// configuration without any device.
CLayerParameterStack NodeStack(uint8_t nodeId)
{
    CLayerParameterSet set(k_Layer_Device);
    set.AddParameter("NodeId", &nodeId, sizeof nodeId, 0);
    CLayerParameterStack stack;
    stack.PushParameterSet(set);
    return stack;
}

// Runs the read-out on a buffer built here instead of one read from a device. The channel types
// come from the configuration stored in the manager under the same key and stack that m_readOut
// uses; the model serves only the query for each variable's object.
class RecorderReadOut : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_manager.SetCommunicationModel(&m_model));
        // The address of m_key merely serves as a unique key. The pointer returned is to the
        // manager's own configuration, so what SetTypes changes is what the read-out sees.
        ASSERT_TRUE(m_manager.GetConfigurationMap().FindOrCreate(&m_key, m_stack, &m_configuration));
        for (uint32_t i = 0; i < m_buffer.size(); ++i) {
            // Each word holds its own position, so a sample's value tells which word it was read
            // from.
            m_buffer[i] = static_cast<uint16_t>(i);
        }
    }
    void SetTypes(const std::vector<uint32_t>& types)
    {
        int position = 0;
        for (uint32_t type : types) {
            // 0x1000 is a marker: a read-out that learns the variable's real object replaces it
            // with 0x6000 plus the number.
            m_configuration->SetChannel(position++, 0x1000, 0, type);
        }
    }
    std::vector<double> Values(int position) const
    {
        std::vector<double> values;
        for (const CDataPoint& point : m_data.GetChannel(position)->GetSamples()) {
            // The read-out stores its samples as doubles whatever the raw type, so GetReal serves
            // all channels.
            values.push_back(point.value.GetReal());
        }
        return values;
    }

    CVariableModel m_model;
    CRecorderCmdManager m_manager;
    int m_key = 0;
    CLayerParameterStack m_stack = NodeStack(1);
    CRecorderCmdConfiguration* m_configuration = nullptr;
    std::vector<uint16_t> m_buffer = std::vector<uint16_t>(512);
    CRecordedData m_data;
    // Has to stay below m_manager, m_key and m_stack, since its initializer uses all three and
    // members are built in the order they are declared.
    CRecordedDataReadOut m_readOut{&m_manager, &m_key, m_stack};
};

// Two variables with 256 one-word samples each split the 512 words in halves. The ring starts at
// 10, so the first channel reads words 10 to 255 and then wraps to 0 to 9; the second does the
// same from word 256, beginning at 266.
TEST_F(RecorderReadOut, EachVariableIsARingInItsOwnBlock)
{
    SetTypes({kObjInt16, kObjInt16});
    ASSERT_TRUE(m_readOut.ReadOutRecorderBuffer(m_data, m_buffer.data(), 512, 2, 10, 256, 256, 3, 0));
    ASSERT_EQ(m_data.GetChannelCount(), 2);
    const std::vector<double> first = Values(0), second = Values(1);
    ASSERT_EQ(first.size(), 256u);
    for (uint32_t j = 0; j < 256; ++j) {
        ASSERT_EQ(first[j], (10 + j) % 256) << j;
        ASSERT_EQ(second[j], 256 + (10 + j) % 256) << j;
    }
    const CRecordedDataChannel& channel = *m_data.GetChannel(1);
    EXPECT_EQ(channel.GetName(), "Variable 2");
    // Variables are queried from 0 but named from 1: "Variable 2" was asked for as number 1.
    EXPECT_EQ(m_configuration->GetChannel(1)->GetObjectIndex(), 0x6001);  // the variable's object
    EXPECT_EQ(channel.GetTypeCode(), kRecorderValueSigned16);
    EXPECT_EQ(channel.GetTimeUnit(), "\xB5\x73");
    // The sampling argument 3 becomes a step of 300, so sample 2 lies at 2 * 300 = 600.
    EXPECT_EQ(channel.GetTimeStep(), 300);
    EXPECT_EQ(channel.GetSamples()[2].time, 600u);
    EXPECT_EQ(channel.GetSamples()[2].value.GetType(), CVariant::Double);
}

struct ReadOutCase {
    // Becomes part of the test name, so it may hold only letters and digits and must be unique.
    const char* name;
    std::vector<uint32_t> types;
    // samples is the length of each variable's ring and so sets where the next block starts;
    // recorded is how many of them are wanted. The two can differ, and either may be 0.
    uint16_t variables, ringStart, samples, recorded;
    // 0xFFFF stands for a read-out in which no query fails.
    uint16_t failingVariable;
    bool result;
    // Its length is also the expected number of channels. A channel that received nothing still
    // counts, with 0.
    std::vector<size_t> sampleCounts;  // per channel
};

class RecorderReadOutCases : public RecorderReadOut, public ::testing::WithParamInterface<ReadOutCase> {};

TEST_P(RecorderReadOutCases, EndAsTheLayoutAllows)
{
    const ReadOutCase& c = GetParam();
    SetTypes(c.types);
    // Position 1 is configured even for a single variable, because the check at the end reads that
    // channel's object. It adds no channel to the data, as the number of variables decides that.
    m_configuration->SetChannel(1, 0x1000, 0, c.types.size() > 1 ? c.types[1] : kObjInt16);
    m_model.failing = c.failingVariable;
    EXPECT_EQ(m_readOut.ReadOutRecorderBuffer(m_data, m_buffer.data(), 512, c.variables, c.ringStart, c.samples,
                                              c.recorded, 1, 0),
              c.result);
    ASSERT_EQ(static_cast<size_t>(m_data.GetChannelCount()), c.sampleCounts.size());
    for (size_t i = 0; i < c.sampleCounts.size(); ++i) {
        EXPECT_EQ(m_data.GetChannel(static_cast<int>(i))->GetSampleCount(), c.sampleCounts[i]) << i;
    }
    // A refused variable query leaves the configured object alone.
    const uint16_t secondIndex = m_configuration->GetChannel(1)->GetObjectIndex();
    // The object is replaced before the samples are read: a second block refused for its bounds
    // still shows 0x6001. Only a failed query, or no second variable at all, keeps the marker
    // 0x1000.
    EXPECT_EQ(secondIndex, c.failingVariable == 1 || c.variables < 2 ? 0x1000 : 0x6001);
}

// With two words per sample, 128 samples fill 256 words and the second block ends exactly at word
// 511. With 129 it starts at 258, leaving 254 words or 127 samples, which are kept although the
// result is false. 32768 samples put the second block at 65536, which is 0 in 16 bits. In the case
// with six variables number 4 would fail if asked, so success shows that it never is. A failed
// query leaves its own channel empty and adds no later one.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RecorderReadOutCases,
    ::testing::Values(
        ReadOutCase{"NoRecordedSamples", {kObjInt16, kObjInt32}, 2, 0, 100, 0, 0xFFFF, true, {0, 0}},
        ReadOutCase{"EmptyRingWithRecordedSamples", {kObjInt16}, 1, 0, 0, 50, 0xFFFF, true, {0}},
        ReadOutCase{"SecondBlockEndsAtTheLastWord", {kObjInt32, kObjInt32}, 2, 5, 128, 128, 0xFFFF, true, {128, 128}},
        ReadOutCase{"SecondBlockOverrunsTheBuffer", {kObjInt32, kObjInt32}, 2, 0, 129, 129, 0xFFFF, false, {129, 127}},
        // 16-bit block starts would wrap onto the first variable: the bounds test refuses instead.
        ReadOutCase{"BlockStartBeyond16Bits", {kObjInt32, kObjInt16}, 2, 0, 32768, 1, 0xFFFF, false, {1, 0}},
        ReadOutCase{"SixtyFourBitIsWiderThanTwoWords", {kObjInt64}, 1, 0, 10, 10, 0xFFFF, false, {0}},
        ReadOutCase{"BooleanTakesNoSamples", {kObjBoolean, kObjInt16}, 2, 0, 10, 10, 0xFFFF, true, {0, 10}},
        ReadOutCase{"VariablesPastFourAreSkipped", {kObjInt16, kObjInt16, kObjInt16, kObjInt16}, 6, 0, 16, 16,
                    4, true, {16, 16, 16, 16}},
        ReadOutCase{"FailedVariableEndsTheReadOut", {kObjInt16, kObjInt16, kObjInt16}, 3, 0, 16, 16, 1, false, {16, 0}}),
    [](const ::testing::TestParamInfo<ReadOutCase>& info) { return std::string(info.param.name); });

// The same word 0xFFFF is put in both blocks, which are one sample long and so start at words 0
// and 1. Only the configured type makes it -1 or 65535.
TEST_F(RecorderReadOut, RawValuesConvertByTheirSignedness)
{
    m_buffer[0] = 0xFFFF;
    m_buffer[1] = 0xFFFF;
    SetTypes({kObjInt16, kObjUInt16});
    ASSERT_TRUE(m_readOut.ReadOutRecorderBuffer(m_data, m_buffer.data(), 512, 2, 0, 1, 1, 1, 0));
    EXPECT_EQ(Values(0), std::vector<double>{-1.0});
    EXPECT_EQ(Values(1), std::vector<double>{65535.0});
}

// Times continue from the samples already there: with a step of 200 the second run adds 600, 800
// and 1000 instead of starting again at 0.
TEST_F(RecorderReadOut, ASecondReadOutAppendsToTheChannels)
{
    SetTypes({kObjInt16});
    ASSERT_TRUE(m_readOut.ReadOutRecorderBuffer(m_data, m_buffer.data(), 512, 1, 0, 3, 3, 2, 1));
    m_data.SetChannelVisible(0, 8192);
    ASSERT_TRUE(m_readOut.ReadOutRecorderBuffer(m_data, m_buffer.data(), 512, 1, 0, 3, 3, 2, 0));
    const CRecordedDataChannel& channel = *m_data.GetChannel(0);
    ASSERT_EQ(channel.GetSampleCount(), 6u);
    EXPECT_EQ(channel.GetSamples()[5].time, 1000u);
    // Visibility and display mode belong to the existing channel. The second read-out passes 0 as
    // its last argument, yet the 1 from the first call stays.
    EXPECT_EQ(channel.GetVisible(), 8192);
    EXPECT_EQ(channel.GetDisplayMode(), 1);
}

// ---- text cells and tables ----

struct CellCase {
    CVariant value;
    // Null means that only the length of the cell is checked.
    const char* tab;
    const char* semicolon;
};

// Floating values get six decimals, integers none, and 64-bit integers keep all their digits,
// which a detour through double would not. Text is written only in the semicolon form; the tab
// form has NAN for it, and a bool is NAN in both.
TEST(DataPointCells, ValueCellsFollowTheVariantType)
{
    const CellCase cases[] = {
        {CVariant::FromDouble(1.5), "1.500000\t", "1.500000;"},
        {CVariant::FromFloat(0.25f), "0.250000\t", "0.250000;"},
        {CVariant::FromInt8(-1), "-1\t", "-1;"},
        {CVariant::FromUInt16(65535), "65535\t", "65535;"},
        {CVariant::FromInt32(-70000), "-70000\t", "-70000;"},
        {CVariant::FromUInt32(4000000000u), "4000000000\t", "4000000000;"},
        {CVariant::FromInt64(-9000000000000000000), "-9000000000000000000\t", "-9000000000000000000;"},
        {CVariant::FromUInt64(18000000000000000000u), "18000000000000000000\t", "18000000000000000000;"},
        {CVariant::FromText("a\xC2\xB5z"), "NAN\t", "a\xC2\xB5z;"},
        {CVariant::FromBool(true), "NAN\t", "NAN;"},
        {CVariant::FromDouble(1e300), nullptr, nullptr},  // long, not cut
    };
    for (const CellCase& c : cases) {
        const CDataPoint point(0, c.value);
        std::string tab, semicolon;
        point.WriteValueCell(tab, CellSeparator::Tab);
        point.WriteValueCell(semicolon, CellSeparator::Semicolon);
        if (c.tab == nullptr) {
            // 1e300 has 301 digits before the point, then the point, six decimals and the
            // separator: 301 + 1 + 6 + 1 = 309. A short fixed buffer would cut it.
            EXPECT_EQ(tab.size(), 309u);
            continue;
        }
        EXPECT_EQ(tab, c.tab);
        EXPECT_EQ(semicolon, c.semicolon);
    }
}

// Milliseconds are divided by a thousand, so 2500 gives 2.5 s. An empty unit is read like the
// microsecond one, 100 giving 0.0001 s. The largest time must come out as 4294.967 s and not
// negative, which holds only if it stays unsigned.
TEST(DataPointCells, TimeCellsAreSecondsByTheUnit)
{
    const struct {
        uint32_t time;
        const char* unit;
        const char* cell;
    } cases[] = {
        {2500000, "\xB5\x73", "2.500000e+00;"}, {2500, "ms", "2.500000e+00;"}, {1500, "ms", "1.500000e+00;"},
        {100, "", "1.000000e-04;"},           {0xFFFFFFFFu, "\xB5\x73", "4.294967e+03;"},
    };
    for (const auto& c : cases) {
        std::string cell;
        CDataPoint(c.time, CVariant::FromDouble(0)).WriteTimeCell(cell, c.unit, CellSeparator::Semicolon);
        EXPECT_EQ(cell, c.cell) << c.time;
    }
}

// Three samples beside two, so that each table has a row with a missing cell. Sizes are passed in
// bytes and the step is 100, giving the times 0, 100 and 200. The argument is returned to allow a
// call on the result.
CRecordedData& TwoChannels(CRecordedData& data)
{
    const int16_t first[] = {1, -2, 3};
    const uint16_t second[] = {7, 8};
    data.AddChannel("Position", kRecordedInt16, k_MicrosecondsUnit, 1, 1, 0);
    data.AddChannel("Velocity", kRecordedUInt16, k_MicrosecondsUnit, 2, 0, 1);
    data.AddSamples(0, first, sizeof first, 100);
    data.AddSamples(1, second, sizeof second, 100);
    return data;
}

// Every cell, empty or not, ends with its separator, so the third row closes with ";;" and the
// columns stay in line.
TEST(RecordedDataTables, TheLongestChannelSetsTheLinesAndShortOnesLeaveCellsEmpty)
{
    CRecordedData data;
    std::string csv, txt;
    ASSERT_TRUE(TwoChannels(data).WriteCsvExport(csv, true));
    ASSERT_TRUE(data.WriteTextExport(txt, true));
    EXPECT_EQ(csv,
              "Time;Position;Velocity;\r\n"
              "0.000000e+00;1.000000;7.000000;\r\n"
              "1.000000e-04;-2.000000;8.000000;\r\n"
              "2.000000e-04;3.000000;;\r\n");
    EXPECT_EQ(txt.substr(0, 24), "Time\tPosition\tVelocity\t\r");
    std::string none;
    // With false as the last argument the writer refuses and leaves the output string as it was.
    EXPECT_FALSE(data.WriteCsvExport(none, false));
    EXPECT_TRUE(none.empty());

    CRecordedData empty;
    ASSERT_TRUE(empty.WriteTextExport(none, true));
    // Without channels there is only the time column's heading and no row.
    EXPECT_EQ(none, "Time\t\r\n");
}

// The shape of a recording whose table dwarfs its file: one channel of many samples beside many
// channels without any, each of which still gives every row an empty cell.
CRecordedData& OneLongChannelAmongManyEmpty(CRecordedData& data, size_t samples, int emptyChannels)
{
    std::vector<int16_t> raw(samples);
    for (size_t i = 0; i < samples; ++i) {
        // For the 3000 samples used here the largest value is 2999 * 7 = 20993, which still fits
        // 16 bits.
        raw[i] = static_cast<int16_t>(i * 7);
    }
    data.AddChannel("Long", kRecordedInt16, k_MicrosecondsUnit, 1, 1, 0);
    // Goes to channel 0, so the long channel has to be added before the empty ones.
    data.AddSamples(0, raw.data(), raw.size() * sizeof(int16_t), 100);
    for (int i = 0; i < emptyChannels; ++i) {
        data.AddChannel("Empty " + std::to_string(i), kRecordedInt16, k_MicrosecondsUnit, 1, 1, 0);
    }
    return data;
}

// Counts the line end as well, so "ab\r\n" is 4 long. A last line without an end is measured up to
// the end of the table and finishes the loop.
size_t LongestLine(const std::string& table)
{
    size_t longest = 0;
    for (size_t start = 0; start < table.size();) {
        const size_t end = std::min(table.find("\r\n", start), table.size());
        longest = std::max(longest, end + 2 - start);
        start = end + 2;
    }
    return longest;
}

// An export hands its table to the sink a few rows at a time: no piece is much longer than a row,
// so a table of hundreds of megabytes never stands in memory whole. A refused piece ends it.
TEST(RecordedDataTables, AnExportGoesToItsSinkAFewRowsAtATime)
{
    CRecordedData data;
    // 3000 rows with 400 empty cells each come to at least 1.2 million separators, well over the
    // size asserted below.
    OneLongChannelAmongManyEmpty(data, 3000, 400);
    std::string whole;
    ASSERT_TRUE(data.WriteCsvExport(whole, true));
    ASSERT_GT(whole.size(), 1000000u);
    // Leaves room for a piece that reaches 64 KiB with one more whole row on top; anything longer
    // means that rows are being piled up.
    const size_t bound = 64 * 1024 + LongestLine(whole);

    std::string joined;
    size_t pieces = 0;
    ASSERT_TRUE(data.WriteCsvExport(
        [&](std::string_view piece) {
            EXPECT_LE(piece.size(), bound);
            // The pieces are appended at once, since the view is only relied on during the call.
            joined += piece;
            ++pieces;
            return true;
        },
        true));
    EXPECT_EQ(joined, whole);
    // Guards against a table that arrives in too few pieces, above all in one.
    EXPECT_GT(pieces, whole.size() / bound);

    size_t offered = 0;
    EXPECT_FALSE(data.WriteTextExport(
        [&](std::string_view) {
            ++offered;
            return offered < 2;
        },
        true));
    // The second piece was refused and no third was offered, so the writer stops at the first
    // false.
    EXPECT_EQ(offered, 2u);
    // The flag refuses even when the sink would take everything.
    EXPECT_FALSE(data.WriteTextExport([](std::string_view) { return true; }, false));
}

// ---- files ----

class RecordedDataFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/arvo-rda-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_folder = pattern;
        // Replaces the message dialog, so a test never waits for a user. Each message is kept as
        // its kind, a space and the main text, and the answer is always OK.
        m_previous = SetMessageDialogHandler([this](int kind, const MessageDialogText& text) {
            m_messages.push_back(std::to_string(kind) + " " + text.main);
            return kButtonOk;
        });
        TwoChannels(m_data);
    }
    void TearDown() override
    {
        // The handler captured this fixture, so it has to be taken out before the fixture is
        // destroyed.
        SetMessageDialogHandler(m_previous);
        std::system(("rm -rf '" + m_folder + "'").c_str());
    }
    std::string Path(const std::string& name) const { return m_folder + "/" + name; }
    std::string Read(const std::string& path) const
    {
        std::string contents;
        // The limit is 64 MiB, far above the largest table written here. The status is not passed
        // on, so a failed read shows up as a mismatch in the comparison that follows.
        CRegularFile::Read(path, 1 << 26, contents);
        return contents;
    }

    std::string m_folder;
    MessageDialogHandler m_previous;
    std::vector<std::string> m_messages;
    CRecordedData m_data;
};

// The kind of file is chosen by extension alone, in any case of letters. A path without one is
// refused with the same code as an unknown one, while a good extension in a missing folder gets
// the code for the path.
TEST_F(RecordedDataFiles, TheExtensionPicksTheKindIgnoringCase)
{
    const struct {
        const char* name;
        bool written;
        uint32_t code;
        const char* begins;
    } cases[] = {
        {"a.CSV", true, 0, "Time;"},       {"b.Rda", true, 0, "\x13rdaFileVersion_1.00"},
        {"c.txt", true, 0, "Time\t"},      {"d.bin", false, k_Error_FileFormatNotSupported, nullptr},
        {"a", false, k_Error_FileFormatNotSupported, nullptr},
        {"missing/e.csv", false, k_Error_PathDoesNotExist, nullptr},
    };
    for (const auto& c : cases) {
        uint32_t code = 0;
        // Passed without the folder, so that the path holds neither a slash nor a dot.
        const std::string path = c.name[0] == 'a' && c.name[1] == '\0' ? std::string("a") : Path(c.name);
        EXPECT_EQ(CRecordedDataFile::ExportToFile(m_data, path.c_str(), false, &code), c.written) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
        if (c.begins != nullptr) {
            EXPECT_EQ(Read(path).rfind(c.begins, 0), 0u) << c.name;
        }
    }
    uint32_t code = 0;
    EXPECT_FALSE(CRecordedDataFile::ExportToFile(m_data, nullptr, false, &code));
    // A null path counts as one without a usable extension.
    EXPECT_EQ(code, k_Error_FileFormatNotSupported);
    // With false as the third argument neither success nor refusal shows a message; with true the
    // next export shows exactly one.
    EXPECT_TRUE(m_messages.empty());
    EXPECT_TRUE(CRecordedDataFile::ExportToFile(m_data, Path("f.csv").c_str(), true, &code));
    EXPECT_EQ(m_messages, std::vector<std::string>{"3 Recorded data successfully saved."});
}

// The text and CSV files of a large table hold the same bytes as the table written whole.
TEST_F(RecordedDataFiles, ALargeTableIsStoredAsItsWholeTable)
{
    CRecordedData data;
    OneLongChannelAmongManyEmpty(data, 3000, 400);
    for (const bool csv : {true, false}) {
        std::string whole;
        // The whole table is built through the string form of the writers, giving the file
        // something independent of how its pieces were cut.
        ASSERT_TRUE(csv ? data.WriteCsvExport(whole, true) : data.WriteTextExport(whole, true));
        const std::string path = Path(csv ? "large.csv" : "large.txt");
        uint32_t code = 0;
        ASSERT_TRUE(CRecordedDataFile::ExportToFile(data, path.c_str(), false, &code)) << path;
        EXPECT_EQ(Read(path), whole) << path;
    }
}

// What is at the path and is not a regular file is neither written into nor replaced, and the
// export names why: a FIFO stays a FIFO (and is never opened), a socket a socket, a folder a
// folder, a symbolic link a link to its untouched file. None is loaded either.
TEST_F(RecordedDataFiles, WhatIsNotARegularFileIsRefusedAndStaysAsItWas)
{
    const std::string victim = Path("victim");
    // The link's target is a valid ".rda" file, so a refused load can only be due to the link and
    // not to the contents.
    ASSERT_TRUE(CRecordedDataFile::WriteRdaFile(m_data, victim));
    const std::string victimBytes = Read(victim);
    // All four names carry extensions that an export accepts; otherwise they would be refused for
    // their format before their kind mattered.
    const std::string fifo = Path("fifo.csv"), folder = Path("folder.txt"), link = Path("link.rda");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
    const std::string socketPath = Path("socket.csv");
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    // copy adds no terminator. The address was zeroed and the assertion above leaves at least one
    // byte over, which ends the path.
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const struct {
        std::string path;
        mode_t type;
    } cases[] = {{fifo, S_IFIFO}, {folder, S_IFDIR}, {link, S_IFLNK}, {socketPath, S_IFSOCK}};
    for (const auto& c : cases) {
        uint32_t code = 0;
        EXPECT_FALSE(CRecordedDataFile::ExportToFile(m_data, c.path.c_str(), false, &code)) << c.path;
        EXPECT_EQ(code, k_Error_BadParameter) << c.path;
        struct stat info {};
        // lstat looks at the link itself; stat would follow it and report the regular file behind
        // it.
        ASSERT_EQ(::lstat(c.path.c_str(), &info), 0) << c.path;
        EXPECT_EQ(info.st_mode & S_IFMT, c.type) << c.path << " was replaced";
        CRecordedData loaded;
        EXPECT_EQ(CRecordedDataFile::LoadRdaFile(loaded, c.path), CRecordedDataFile::LoadResult::NotOpened) << c.path;
    }
    ::close(listening);
    // Writing through the link would have changed these bytes.
    EXPECT_EQ(Read(victim), victimBytes);
}

// The causes of a failed write that a user can mend are told apart by their codes' texts; a full
// file system, as any other failure to write, is "Failed saving data".
TEST(RecordedDataFileCodes, EachCauseOfAFailedWriteHasItsOwnCodeAndText)
{
    // Tested on the mapping itself, because a full file system or an I/O error is hard to bring
    // about in a test. A symbolic link shares its code with other things that are not regular
    // files.
    const struct {
        FileStatus status;
        uint32_t code;
        const char* text;
    } cases[] = {
        {FileStatus::NotFound, k_Error_PathDoesNotExist, "Path does not exist"},
        {FileStatus::NotRegularFile, k_Error_BadParameter, "Bad parameter"},
        {FileStatus::SymbolicLink, k_Error_BadParameter, "Bad parameter"},
        {FileStatus::AccessDenied, k_Error_AccessDenied, "Access denied"},
        {FileStatus::NoSpace, k_Error_FailedSavingData, "Failed saving data"},
        {FileStatus::TooLarge, k_Error_FailedSavingData, "Failed saving data"},
        {FileStatus::IoError, k_Error_FailedSavingData, "Failed saving data"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CRecordedDataFile::StoreErrorCode(c.status), c.code) << GetFileStatusText(c.status);
        std::string text;
        EXPECT_TRUE(GetErrorText(c.code, &text));
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(RecordedDataFiles, AFileHeldElsewhereIsNeitherWrittenNorLoaded)
{
    const std::string path = Path("held.rda");
    ASSERT_TRUE(CRecordedDataFile::WriteRdaFile(m_data, path));
    // A flock belongs to the open file and not to the process, so this separate descriptor
    // conflicts with the one the library opens, just as another program's would.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    uint32_t code = 0;
    // Has to return at once. An export that waited for the lock would hang here, since the same
    // thread holds it.
    EXPECT_FALSE(CRecordedDataFile::ExportToFile(m_data, path.c_str(), false, &code));
    EXPECT_EQ(code, k_Error_FailedSavingData);
    CRecordedData loaded;
    EXPECT_EQ(CRecordedDataFile::LoadRdaFile(loaded, path), CRecordedDataFile::LoadResult::NotOpened);
    ::close(fd);
    // Closing the only descriptor released the lock, and the file loads, so the refused export did
    // not damage it.
    EXPECT_EQ(CRecordedDataFile::LoadRdaFile(loaded, path), CRecordedDataFile::LoadResult::Loaded);
}

// Equality of the channels covers what the class compares; equality of the bytes covers everything
// the file stores.
TEST_F(RecordedDataFiles, StoredAndLoadedAgainGivesTheSameChannelsAndBytes)
{
    const std::string path = Path("r.rda");
    ASSERT_TRUE(CRecordedDataFile::WriteRdaFile(m_data, path));
    CRecordedData loaded;
    ASSERT_EQ(CRecordedDataFile::LoadRdaFile(loaded, path), CRecordedDataFile::LoadResult::Loaded);
    ASSERT_EQ(loaded.GetChannelCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(*loaded.GetChannel(i), *m_data.GetChannel(i)) << i;
    }
    EXPECT_EQ(CRecordedDataFile::RdaBytes(loaded), Read(path));
}

// A stored file cut or altered; each must be refused and leave the loaded data as it was.
struct DamageCase {
    const char* name;
    // Takes the bytes by value, so each damage starts from an intact copy. A plain function
    // pointer is enough because the lambdas capture nothing.
    std::string (*damage)(std::string bytes);
    CRecordedDataFile::LoadResult result;
};

// One length byte, 0x13, and the 19 characters it counts.
constexpr size_t k_ChannelCountAt = 20;              // after the version text
// Comes to 53: the channel count takes 4 bytes, the name its length byte and 8 characters, the
// unit its length byte and 2. Renaming the first channel in TwoChannels moves this offset and the
// next.
constexpr size_t k_FirstSampleCountAt = 20 + 4 + 9 + 4 + 3 + 1 + 12;  // "Position", type, unit, axis, three
// Behind the sample count and the first sample's time, 4 bytes each, so at 61.
constexpr size_t k_FirstVariantTypeAt = k_FirstSampleCountAt + 4 + 4;

// Writes the lowest byte first, as the file does: 0x7FFFFFFF becomes FF FF FF 7F.
std::string Put32(std::string bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>(value >> (8 * i));
    }
    return bytes;
}

// The counts cover values far beyond what the file can hold and values with the sign bit set. Byte
// 19 is the last character of the version, which turns 1.00 into 1.01; byte 0 is its length. An
// empty file has no version to match and so counts as another version, not as damaged.
const DamageCase k_Damages[] = {
    {"CutMidSample", [](std::string b) { return b.substr(0, k_FirstVariantTypeAt + 5); },
     CRecordedDataFile::LoadResult::Damaged},
    {"HugeSampleCount", [](std::string b) { return Put32(b, k_FirstSampleCountAt, 0x7FFFFFFF); },
     CRecordedDataFile::LoadResult::Damaged},
    {"NegativeSampleCount", [](std::string b) { return Put32(b, k_FirstSampleCountAt, 0xFFFFFFFF); },
     CRecordedDataFile::LoadResult::Damaged},
    {"HugeChannelCount", [](std::string b) { return Put32(b, k_ChannelCountAt, 0x7FFFFFFF); },
     CRecordedDataFile::LoadResult::Damaged},
    {"NegativeChannelCount", [](std::string b) { return Put32(b, k_ChannelCountAt, 0x80000000); },
     CRecordedDataFile::LoadResult::Damaged},
    {"UnknownVariantType", [](std::string b) { b[k_FirstVariantTypeAt] = 8; return b; },
     CRecordedDataFile::LoadResult::Damaged},
    {"OtherVersion", [](std::string b) { b[19] = '1'; return b; }, CRecordedDataFile::LoadResult::OtherVersion},
    {"LongerVersion", [](std::string b) { b[0] = 20; return b; }, CRecordedDataFile::LoadResult::OtherVersion},
    {"Empty", [](std::string) { return std::string(); }, CRecordedDataFile::LoadResult::OtherVersion},
};

TEST_F(RecordedDataFiles, DamagedFilesChangeNothing)
{
    const std::string good = CRecordedDataFile::RdaBytes(m_data);
    // Checks that the computed offsets hit their fields, three samples and variant type 5, before
    // anything is altered there. The explicit lengths are needed because the expected bytes
    // contain zeros.
    ASSERT_EQ(good.substr(k_FirstSampleCountAt, 4), std::string("\x03\0\0\0", 4));
    ASSERT_EQ(good.substr(k_FirstVariantTypeAt, 2), std::string("\x05\0", 2));
    for (const DamageCase& c : k_Damages) {
        // Cleared for each case, so that the count below shows one message per refused file.
        m_messages.clear();
        const std::string path = Path(std::string(c.name) + ".rda");
        ASSERT_EQ(CRegularFile::Store(path, c.damage(good)), FileStatus::Ok);
        CRecordedData kept;
        // One known channel that a failed load must neither replace nor add to.
        kept.AddChannel("kept", kRecordedInt16, "ms", 1, 1, 0);
        EXPECT_EQ(CRecordedDataFile::LoadRdaFile(kept, path), c.result) << c.name;
        ASSERT_EQ(kept.GetChannelCount(), 1) << c.name;
        EXPECT_EQ(kept.GetChannel(0)->GetName(), "kept");
        ASSERT_EQ(m_messages.size(), 1u) << c.name;
        // The message is of kind 0, whereas a successful save reports with kind 3.
        EXPECT_EQ(m_messages[0].substr(0, 2), "0 ") << c.name;
    }
    CRecordedData kept;
    // A file that does not exist is reported as not opened, apart from the two results for
    // contents that cannot be used.
    EXPECT_EQ(CRecordedDataFile::LoadRdaFile(kept, Path("none.rda")), CRecordedDataFile::LoadResult::NotOpened);
}

}  // namespace
}  // namespace arvo
