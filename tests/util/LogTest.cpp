// tests/util/LogTest.cpp
#include "platform/DebugOutput.h"
#include "platform/ProcessInfo.h"
#include "platform/Registry.h"
#include "support/ScopedTempRegistry.h"
#include "util/Log.h"
#include "util/LogFilter.h"
#include "util/LogFormat.h"
#include "util/LogMessage.h"
#include "util/LogOutput.h"
#include "util/LogTextSpace.h"

#include <time.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <regex>
#include <thread>
#include <utility>

using namespace arvo;

namespace {

// A fresh registry and a logger that reads it again on first use, with its lines captured.
class LogWithTempRegistry : public ::testing::Test {
protected:
    LogWithTempRegistry() { ResetGlobalLogForTesting(); }
    ~LogWithTempRegistry() override { ResetGlobalLogForTesting(); }

    // Writes the filter values and lets the logger read them as a newly loaded library would.
    void ConfigureFilter(const std::string& level, const std::string& processId, const std::string& threadId,
                         const std::string& type)
    {
        CRegistryKey key;
        ASSERT_EQ(CRegistryKey::Create(RegistryHive::CurrentUser, GetLogFilterKeyPath(), key), RegistryStatus::Ok);
        for (const auto& [name, text] : {std::pair{"Level", level}, std::pair{"ProcessId", processId},
                                         std::pair{"ThreadId", threadId}, std::pair{"Type", type}}) {
            ASSERT_EQ(key.SetString(name, text), RegistryStatus::Ok);
        }
        ResetGlobalLogForTesting();
    }

    std::string ReadValue(const std::string& keyPath, const std::string& name)
    {
        CRegistryKey key;
        std::string text;
        EXPECT_EQ(CRegistryKey::Open(RegistryHive::CurrentUser, keyPath, key), RegistryStatus::Ok);
        EXPECT_EQ(key.GetString(name, text), RegistryStatus::Ok) << name;
        return text;
    }

    test::CScopedTempRegistry m_registry;
    CScopedDebugOutputCapture m_capture;
};

const CCommunicationMessageLevel kVcs(0);
const CCommunicationMessageLevel kPs(2);

// The span field of a captured line.
double SpanOf(const std::string& line)
{
    const size_t first = line.find('|', line.find('|') + 1);
    return std::stod(line.substr(first + 1, line.find('|', first + 1) - first - 1));
}

}  // namespace

TEST_F(LogWithTempRegistry, FirstUseWritesTemplateAndDefaultsAndThenLetsNothingThrough)
{
    EXPECT_FALSE(WriteLog(LogMessageType::Info, kVcs, "info"));
    EXPECT_FALSE(WriteLog(LogMessageType::Error, kVcs, "error"));
    EXPECT_FALSE(IsLogEnabled(LogMessageType::Exception, CUserDefinedMessageLevel("UsbEnum")));
    EXPECT_TRUE(m_capture.GetTexts().empty());

    const std::string filter = GetLogFilterKeyPath();
    EXPECT_EQ(ReadValue(filter, "Level"), "-");
    EXPECT_EQ(ReadValue(filter, "ProcessId"), "*");
    EXPECT_EQ(ReadValue(filter, "ThreadId"), "*");
    EXPECT_EQ(ReadValue(filter, "Type"), "+Error, +Exception");
    const std::string templ = GetLogFilterTemplateKeyPath();
    EXPECT_EQ(ReadValue(templ, "ProcessId"), "*");
    EXPECT_EQ(ReadValue(templ, "ThreadId"), "*");
    EXPECT_EQ(ReadValue(templ, "Level"),
              "*, +VCS, +DCS, +PS, +I, -Gateway, -UpdateValue, -UpdateValue_Cache, -ParameterConnection");
    EXPECT_EQ(ReadValue(templ, "Type"), "*, +Info, +Error, +Exception, +Warning, -Debug");
}

TEST_F(LogWithTempRegistry, FilterIsReadOnceUntilTheLibraryIsLoadedAgain)
{
    EXPECT_FALSE(WriteLog(LogMessageType::Error, kVcs, "before"));
    CRegistryKey key;
    ASSERT_EQ(CRegistryKey::Open(RegistryHive::CurrentUser, GetLogFilterKeyPath(), key), RegistryStatus::Ok);
    ASSERT_EQ(key.SetString("Level", "*"), RegistryStatus::Ok);
    EXPECT_FALSE(WriteLog(LogMessageType::Error, kVcs, "still filtered"));
    ResetGlobalLogForTesting();
    EXPECT_TRUE(WriteLog(LogMessageType::Error, kVcs, "now"));
    EXPECT_EQ(m_capture.GetTexts().size(), 1u);
}

TEST_F(LogWithTempRegistry, AMissingThreadIdIsWrittenBackAsStarAndTakenAtOnce)
{
    CRegistryKey key;
    ASSERT_EQ(CRegistryKey::Create(RegistryHive::CurrentUser, GetLogFilterKeyPath(), key), RegistryStatus::Ok);
    ASSERT_EQ(key.SetString("Level", "*"), RegistryStatus::Ok);
    ASSERT_EQ(key.SetString("ProcessId", "*"), RegistryStatus::Ok);
    ASSERT_EQ(key.SetString("Type", "*"), RegistryStatus::Ok);
    EXPECT_TRUE(WriteLog(LogMessageType::Info, kVcs, "passes"));
    EXPECT_EQ(ReadValue(GetLogFilterKeyPath(), "ThreadId"), "*");
}

TEST_F(LogWithTempRegistry, LineHoldsEveryFieldInOrderOnOneLine)
{
    ConfigureFilter("*", "*", "*", "*");
    ASSERT_TRUE(WriteLog(LogMessageType::Warning, kPs, "two\r\nlines"));
    ASSERT_TRUE(WriteLog(LogMessageType::Exception, CUserDefinedMessageLevel("UsbEnum"), ""));
    const std::vector<std::string> lines = m_capture.GetTexts();
    ASSERT_EQ(lines.size(), 2u);
    const std::string ids =
        "P:" + std::to_string(GetCurrentProcessId()) + "\\|T:" + std::to_string(GetCurrentThreadId());
    const std::string head = "^Qor\\|[0-2][0-9]:[0-5][0-9]:[0-5][0-9],[0-9]{1,3}\\|[0-9]{6,}\\.[0-9]{3}\\|";
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(head + "Warning\\|" + ids + "\\|PS \\|twolines\n$"))) << lines[0];
    // An empty message adds nothing, but the field before it keeps its separator.
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(head + "Exception\\|" + ids + "\\|UsbEnum\\|\n$"))) << lines[1];
}

TEST_F(LogWithTempRegistry, EachThreadKeepsItsOwnTimeSpan)
{
    // The main thread's gap is long next to anything a loaded machine adds to a first line, so
    // "short" and "long" stay apart without a tight bound on either.
    constexpr double kGapMs = 100.0;
    ConfigureFilter("*", "*", "*", "*");
    ASSERT_TRUE(WriteLog(LogMessageType::Info, kVcs, "main first"));
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(kGapMs)));  // the span being measured
    std::thread other([] { WriteLog(LogMessageType::Info, kVcs, "other first"); });
    other.join();
    ASSERT_TRUE(WriteLog(LogMessageType::Info, kVcs, "main second"));
    const std::vector<std::string> lines = m_capture.GetTexts();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_LT(SpanOf(lines[0]), kGapMs / 2);
    EXPECT_LT(SpanOf(lines[1]), kGapMs / 2) << "a thread's first line starts its own span";
    EXPECT_GE(SpanOf(lines[2]), kGapMs) << "the main thread's span runs on across the other thread's line";
}

TEST(Log, TypesOutsideTheTablePrintAsUnknown)
{
    CScopedDebugOutputCapture capture;
    CLog log;
    log.SetMessage(CQorLogFactory::CreateDebugViewLogMessage());
    EXPECT_FALSE(log.Write(LogMessageType::Info, kVcs, "no output yet"));
    log.SetOutput(std::make_unique<CLogOutputDebugStringOutput>());
    EXPECT_TRUE(log.Write(static_cast<LogMessageType>(17), kVcs, "odd"));
    ASSERT_EQ(capture.GetTexts().size(), 1u);
    EXPECT_NE(capture.GetTexts()[0].find("|Unknown|"), std::string::npos) << capture.GetTexts()[0];
}

TEST(CommunicationMessageLevel, TagsAreThreeCharactersAndParseWithoutBlanks)
{
    EXPECT_EQ(CCommunicationMessageLevel::GetLayerTag(0), "VCS");
    EXPECT_EQ(CCommunicationMessageLevel::GetLayerTag(1), "DCS");
    EXPECT_EQ(CCommunicationMessageLevel::GetLayerTag(2), "PS ");
    EXPECT_EQ(CCommunicationMessageLevel::GetLayerTag(3), " I ");
    EXPECT_EQ(CCommunicationMessageLevel::GetLayerTag(4), " ? ");
    EXPECT_EQ(CCommunicationMessageLevel::GetLayerTag(-1), " ? ");
    int32_t layer = -1;
    EXPECT_TRUE(CCommunicationMessageLevel::ParseLayerTag("I", layer));
    EXPECT_EQ(layer, 3);
    EXPECT_FALSE(CCommunicationMessageLevel::ParseLayerTag("ps", layer));
    EXPECT_FALSE(CCommunicationMessageLevel::ParseLayerTag("PS ", layer));
    EXPECT_NE(dynamic_cast<CCommunicationMessageLevel*>(CreateMessageLevel("DCS").get()), nullptr);
    EXPECT_EQ(CreateMessageLevel("Gateway")->GetName(), "Gateway");
}

TEST(CommunicationMessageLevel, EachLayerHasOneLevelNamedByItsTag)
{
    for (int32_t layer : {0, 1, 2, 3, 4, -1}) {
        SCOPED_TRACE(layer);
        const CCommunicationMessageLevel& level = CCommunicationMessageLevel::ForLayer(layer);
        EXPECT_EQ(&level, &CCommunicationMessageLevel::ForLayer(layer));
        EXPECT_EQ(level.GetName(), CCommunicationMessageLevel::GetLayerTag(layer));
        EXPECT_EQ(level.GetName(), CCommunicationMessageLevel(layer).GetName());
    }
}

TEST(LogFilterKeyPath, HostWithoutVersionBlockEndsInNoData)
{
    const std::string expectedHead = "Software\\Dravo\\" + GetHostExeFileName() + " No data\\Log\\";
    EXPECT_EQ(GetLogFilterKeyPath(), expectedHead + "Filter");
    EXPECT_EQ(GetLogFilterTemplateKeyPath(), expectedHead + "FilterTemplate");
}

namespace {

struct FilterCase {
    const char* name;
    std::string level, processId, threadId, type;
    LogMessageType entryType;
    std::string entryLevel;  // a layer tag without blanks or a free name
    bool passes;
};

std::string Plus(uint32_t id)
{
    return std::string("+").append(std::to_string(id));
}

std::vector<FilterCase> FilterCases()
{
    const uint32_t pid = GetCurrentProcessId();
    const uint32_t tid = GetCurrentThreadId();
    return {
        {"default level includes nothing", "-", "*", "*", "+Error, +Exception", LogMessageType::Error, "VCS", false},
        {"star level passes errors", "*", "*", "*", "+Error, +Exception", LogMessageType::Error, "VCS", true},
        {"star level passes exceptions", "*", "*", "*", "+Error, +Exception", LogMessageType::Exception, "UsbEnum",
         true},
        {"info not in types", "*", "*", "*", "+Error, +Exception", LogMessageType::Info, "VCS", false},
        {"warning not in types", "*", "*", "*", "+Error, +Exception", LogMessageType::Warning, "VCS", false},
        {"debug never", "*", "*", "*", "*", LogMessageType::Debug, "VCS", false},
        {"star types pass info", "*", "*", "*", "*", LogMessageType::Info, "VCS", true},
        {"excluded type", "*", "*", "*", "*, -Error", LogMessageType::Error, "VCS", false},
        {"type text inside token includes", "*", "*", "*", "xWarning", LogMessageType::Warning, "VCS", true},
        {"bare process id ignored", "*", std::to_string(pid), "*", "*", LogMessageType::Info, "VCS", false},
        {"plus process id", "*", Plus(pid), "*", "*", LogMessageType::Info, "VCS", true},
        {"other process id", "*", Plus(pid + 1), "*", "*", LogMessageType::Info, "VCS", false},
        {"plus thread id", "*", "*", Plus(tid), "*", LogMessageType::Info, "VCS", true},
        {"other thread id", "*", "*", Plus(tid + 1), "*", LogMessageType::Info, "VCS", false},
        {"empty thread list", "*", "*", "", "*", LogMessageType::Info, "VCS", false},
        {"star minus PS keeps others", "*, -PS", "*", "*", "*", LogMessageType::Info, "DCS", true},
        {"star minus PS drops PS", "*, -PS", "*", "*", "*", LogMessageType::Info, "PS", false},
        {"plus PS matches padded tag", "+PS", "*", "*", "*", LogMessageType::Info, "PS", true},
        {"plus PS only", "+PS; +I", "*", "*", "*", LogMessageType::Info, "VCS", false},
        {"plus I matches", "+PS; +I", "*", "*", "*", LogMessageType::Info, "I", true},
        {"free level by exact name", "UsbEnum", "*", "*", "*", LogMessageType::Info, "UsbEnum", true},
        {"free level with case", "UsbEnum", "*", "*", "*", LogMessageType::Info, "usbenum", false},
        {"star minus I drops the padded tag", "*, -I", "*", "*", "*", LogMessageType::Info, "I", false},
        {"star minus a free level keeps the tags", "*, -UsbEnum", "*", "*", "*", LogMessageType::Info, "I", true},
        {"plus ids of both lists", "*", Plus(pid), Plus(tid), "*", LogMessageType::Warning, "DCS", true},
    };
}

}  // namespace

TEST(LogFilter, TableOfCasesDecidesWhichLinesPass)
{
    for (const FilterCase& entry : FilterCases()) {
        CLogFilter filter;
        filter.ParseLevelMask(entry.level);
        filter.ParseProcessIdMask(entry.processId);
        filter.ParseThreadIdMask(entry.threadId);
        filter.ParseTypeMask(entry.type);
        const std::unique_ptr<CLogMessageLevel> level = CreateMessageLevel(entry.entryLevel);
        const bool passes = filter.PassesType(entry.entryType) && filter.PassesLevel(*level);
        EXPECT_EQ(passes, entry.passes) << entry.name;
    }
}

TEST_F(LogWithTempRegistry, TableOfFilterCasesDecidesWhatTheLoggerTestsAndWrites)
{
    // The same cases read from the registry by the global logger: its test and its write agree
    // with the filter, whichever way the logger answers them.
    for (const FilterCase& entry : FilterCases()) {
        ConfigureFilter(entry.level, entry.processId, entry.threadId, entry.type);
        m_capture.Sink().Clear();
        const std::unique_ptr<CLogMessageLevel> level = CreateMessageLevel(entry.entryLevel);
        EXPECT_EQ(IsLogEnabled(entry.entryType, *level), entry.passes) << entry.name;
        EXPECT_EQ(WriteLog(entry.entryType, *level, "entry"), entry.passes) << entry.name;
        EXPECT_EQ(m_capture.GetTexts().size(), entry.passes ? 1u : 0u) << entry.name;
    }
}

TEST_F(LogWithTempRegistry, AFilterNamingOneThreadKeepsTheLinesOfEveryOtherOut)
{
    ConfigureFilter("*", "*", Plus(GetCurrentThreadId()), "*");
    ASSERT_TRUE(IsLogEnabled(LogMessageType::Info, kVcs));
    bool otherEnabled = true;
    bool otherWritten = true;
    std::thread other([&] {
        otherEnabled = IsLogEnabled(LogMessageType::Info, kVcs);
        otherWritten = WriteLog(LogMessageType::Info, kVcs, "other");
    });
    other.join();
    EXPECT_FALSE(otherEnabled);
    EXPECT_FALSE(otherWritten);
    EXPECT_TRUE(m_capture.GetTexts().empty());
}

TEST(LogFilter, TypeMaskSucceedsOnlyWithMoreIncludedThanExcluded)
{
    EXPECT_TRUE(CLogFilter().ParseTypeMask("+Error, +Exception"));
    EXPECT_FALSE(CLogFilter().ParseTypeMask("-Error"));
    EXPECT_FALSE(CLogFilter().ParseTypeMask("+Error -Info"));
    EXPECT_FALSE(CLogFilter().ParseTypeMask("nothing here"));
}

TEST(LogFormatMaskType, PlaceholderNamesAFieldWithoutRegardToCase)
{
    CLogFormatMaskType field;
    EXPECT_TRUE(field.ParsePlaceholder("x $(timespan) y"));
    EXPECT_EQ(field.GetField(), LogFormatField::Timespan);
    EXPECT_EQ(field.GetText(), "$(Timespan)");
    EXPECT_TRUE(field.ParsePlaceholder("$(*)"));
    EXPECT_EQ(field.GetField(), LogFormatField::All);
    EXPECT_FALSE(field.ParsePlaceholder("$(Nope)"));
    EXPECT_FALSE(field.ParsePlaceholder("Time)"));
    EXPECT_FALSE(field.ParsePlaceholder("$(Time"));
}

namespace {

// An output of another kind: sees each line as Write always gave it, without its line feed.
class CRecordingLogOutput : public CLogOutput {
public:
    bool Write(const std::string& line) override
    {
        lines.push_back(line);
        return true;
    }
    std::vector<std::string> lines;
};

}  // namespace

TEST(Log, LinesFormattedIntoTheReusedBufferReachAnOutputOfAnotherKindWithoutTheirLineFeed)
{
    CLog log;
    log.SetMessage(CQorLogFactory::CreateDebugViewLogMessage());
    auto output = std::make_unique<CRecordingLogOutput>();
    CRecordingLogOutput* recorded = output.get();
    log.SetOutput(std::move(output));
    const std::string longText(300, 'x');  // longer than any earlier line in the buffer
    ASSERT_TRUE(log.Write(LogMessageType::Info, kVcs, longText));
    ASSERT_TRUE(log.Write(LogMessageType::Error, kPs, "short\nafter a long one"));
    ASSERT_EQ(recorded->lines.size(), 2u);
    EXPECT_TRUE(recorded->lines[0].ends_with("|Info|P:" + std::to_string(GetCurrentProcessId()) + "|T:" +
                                             std::to_string(GetCurrentThreadId()) + "|VCS|" + longText))
        << recorded->lines[0];
    EXPECT_TRUE(recorded->lines[1].ends_with("|Error|P:" + std::to_string(GetCurrentProcessId()) + "|T:" +
                                             std::to_string(GetCurrentThreadId()) + "|PS |shortafter a long one"))
        << recorded->lines[1];
}

namespace {

// The message text first, then the mark: a format the text cannot be written into in place.
class CMessageFirstLogMessage : public CLogMessage {
public:
    void CreateFormats() override
    {
        auto mask = std::make_unique<CLogFormatMask>("/");
        mask->AddField(std::make_unique<CMessageLogFormatMaskType>(*this));
        mask->AddField(std::make_unique<CIdentLogFormatMaskType>());
        AddFormat(std::make_unique<CLogFormat>(std::move(mask)));
    }
};

// A log whose lines a recording output keeps.
struct SRecordedLog {
    explicit SRecordedLog(std::unique_ptr<CLogMessage> message)
    {
        log.SetMessage(std::move(message));
        auto output = std::make_unique<CRecordingLogOutput>();
        recorded = output.get();
        log.SetOutput(std::move(output));
    }
    // The line WriteAppended gives for the text.
    std::string WrittenAppended(const CLogMessageLevel& level, const std::string& text)
    {
        const auto append = [](const void* context, std::string& line) {
            line += *static_cast<const std::string*>(context);
            return true;  // may hold line breaks
        };
        EXPECT_TRUE(log.WriteAppended(LogMessageType::Warning, level, append, &text));
        return recorded->lines.empty() ? std::string() : recorded->lines.back();
    }
    // The line WriteInPlace gives for the text, written a few characters at a time, each piece
    // making its room first.
    std::string WrittenInPlace(const CLogMessageLevel& level, const std::string& text)
    {
        const auto write = [](const void* context, CLogTextSpace& space, char*& out) {
            const std::string& written = *static_cast<const std::string*>(context);
            constexpr size_t kPiece = 7;
            for (size_t done = 0; done < written.size(); done += kPiece) {
                const size_t length = std::min(kPiece, written.size() - done);
                out = space.MakeRoom(out, length);
                out = std::copy_n(written.data() + done, length, out);
            }
            return true;  // may hold line breaks
        };
        EXPECT_TRUE(log.WriteInPlace(LogMessageType::Warning, level, write, &text));
        return recorded->lines.empty() ? std::string() : recorded->lines.back();
    }
    std::string Written(const CLogMessageLevel& level, const std::string& text)
    {
        EXPECT_TRUE(log.Write(LogMessageType::Warning, level, text));
        return recorded->lines.empty() ? std::string() : recorded->lines.back();
    }

    CLog log;
    CRecordingLogOutput* recorded = nullptr;
};

// A debug-output line without its time and span, which change from line to line.
std::string WithoutTimeAndSpan(const std::string& line)
{
    const size_t time = line.find('|');
    const size_t span = line.find('|', time + 1);
    const size_t type = line.find('|', span + 1);
    return type == std::string::npos ? line : line.substr(0, time) + line.substr(type);
}

}  // namespace

TEST(Log, AnAppendedTextGivesTheLineOfTheSameTextWritten)
{
    SRecordedLog debugView(CQorLogFactory::CreateDebugViewLogMessage());
    auto messageFirstFormats = std::make_unique<CMessageFirstLogMessage>();
    messageFirstFormats->CreateFormats();
    SRecordedLog messageFirst(std::move(messageFirstFormats));
    const CUserDefinedMessageLevel longLevel(std::string(300, 'L'));  // longer than the head's stack buffer
    const CLogMessageLevel* const levels[] = {&kPs, &longLevel};
    const std::string texts[] = {"Cmd;IN;Idle;plain", "two\r\nlines", "", "\n", "\r\r", "end\n",
                                 std::string(500, 'x') + "\n" + std::string(20, 'y')};
    for (const std::string& text : texts) {
        for (const CLogMessageLevel* level : levels) {
            const std::string written = debugView.Written(*level, text);
            const std::string appended = debugView.WrittenAppended(*level, text);
            EXPECT_EQ(WithoutTimeAndSpan(appended), WithoutTimeAndSpan(written)) << text;
            EXPECT_EQ(appended.find_first_of("\r\n"), std::string::npos) << text;
            EXPECT_EQ(messageFirst.WrittenAppended(*level, text), messageFirst.Written(*level, text)) << text;
        }
    }
    EXPECT_EQ(messageFirst.WrittenAppended(kPs, "two\r\nlines"), "twolines/Qor");
}

TEST(Log, ATextWrittenInPlaceGivesTheLineOfTheSameTextWrittenAlsoThroughOtherFormats)
{
    // The debug output's own format writes the line in place; the message-first one, and the
    // debug output's once its mask holds a further field, take the text as an appended one.
    SRecordedLog debugView(CQorLogFactory::CreateDebugViewLogMessage());
    auto messageFirstFormats = std::make_unique<CMessageFirstLogMessage>();
    messageFirstFormats->CreateFormats();
    SRecordedLog messageFirst(std::move(messageFirstFormats));
    auto extendedFormats = CQorLogFactory::CreateDebugViewLogMessage();
    CLogFormatMask* extendedMask = extendedFormats->GetInPlaceMask();
    ASSERT_NE(extendedMask, nullptr);
    SRecordedLog extended(std::move(extendedFormats));
    extendedMask->AddField(std::make_unique<CIdentLogFormatMaskType>());
    const CUserDefinedMessageLevel longLevel(std::string(300, 'L'));  // longer than the head's room
    // Names about the length that the head copies whole, and none.
    const CUserDefinedMessageLevel noLevel(""), fifteen(std::string(15, 'F')), sixteen(std::string(16, 'S'));
    const CLogMessageLevel* const levels[] = {&kPs, &longLevel, &noLevel, &fifteen, &sixteen};
    const std::string texts[] = {"Cmd;IN;Idle;plain", "two\r\nlines", "", "\n", "\r\r", "end\n",
                                 std::string(500, 'x') + "\n" + std::string(2000, 'y')};
    for (const std::string& text : texts) {
        for (const CLogMessageLevel* level : levels) {
            const std::string written = debugView.Written(*level, text);
            const std::string inPlace = debugView.WrittenInPlace(*level, text);
            EXPECT_EQ(WithoutTimeAndSpan(inPlace), WithoutTimeAndSpan(written)) << text;
            EXPECT_EQ(inPlace.find_first_of("\r\n"), std::string::npos) << text;
            EXPECT_EQ(messageFirst.WrittenInPlace(*level, text), messageFirst.Written(*level, text)) << text;
            EXPECT_EQ(WithoutTimeAndSpan(extended.WrittenInPlace(*level, text)),
                      WithoutTimeAndSpan(extended.Written(*level, text)))
                << text;
        }
    }
    EXPECT_TRUE(extended.Written(kPs, "last").ends_with("|PS |last|Qor"));
    // Without an output nothing is written, as for any entry.
    CLog silent;
    silent.SetMessage(CQorLogFactory::CreateDebugViewLogMessage());
    const std::string text = "text";
    EXPECT_FALSE(silent.WriteInPlace(
        LogMessageType::Info, kPs, [](const void*, CLogTextSpace&, char*&) { return false; }, &text));
}

TEST(LogFormatMask, JoinIntoAppendsWhatJoinGivesAndSkipsTheSeparatorOfAnEmptyField)
{
    const std::unique_ptr<CLogMessage> noEntry = CQorLogFactory::CreateDebugViewLogMessage();  // no level yet
    CLogFormatMask mask(";");
    mask.AddField(std::make_unique<CIdentLogFormatMaskType>());
    mask.AddField(std::make_unique<CLevelLogFormatMaskType>(*noEntry));
    mask.AddField(std::make_unique<CLogFormatMaskType>(LogFormatField::Pid));
    mask.AddField(std::make_unique<CProcessIdLogFormatMaskType>());
    std::string line = "kept:";
    mask.JoinInto(line);
    EXPECT_EQ(line, "kept:" + mask.Join());
    EXPECT_EQ(mask.Join(), "Qor;$(Pid);P:" + std::to_string(GetCurrentProcessId()));
    // Each field's own text is the text it appends.
    CThreadIdLogFormatMaskType thread;
    std::string appended;
    thread.AppendText(appended);
    EXPECT_EQ(thread.GetText(), appended);
    EXPECT_EQ(appended, "T:" + std::to_string(GetCurrentThreadId()));
}

TEST(LogFormatMask, FieldsTooLongForTheStackAndLongSeparatorsKeepTheirOrder)
{
    const std::unique_ptr<CLogMessage> message = CQorLogFactory::CreateDebugViewLogMessage();
    const std::string longName(1000, 'L');
    const CUserDefinedMessageLevel level(longName);
    message->SetEntry(LogMessageType::Warning, level);
    CLogFormatMask mask("::");
    mask.AddField(std::make_unique<CIdentLogFormatMaskType>());
    mask.AddField(std::make_unique<CTypeLogFormatMaskType>(*message));
    mask.AddField(std::make_unique<CLevelLogFormatMaskType>(*message));
    mask.AddField(std::make_unique<CThreadIdLogFormatMaskType>());
    for (int line = 0; line < 2; ++line) {  // the second line from the fields' kept texts
        EXPECT_EQ(mask.Join(), "Qor::Warning::" + longName + "::T:" + std::to_string(GetCurrentThreadId()));
    }
}

TEST(LogFormatMask, DebugViewMaskJoinsLikeTheGeneralOneAlsoWithALongLevelAndFurtherFields)
{
    const std::unique_ptr<CLogMessage> message = CQorLogFactory::CreateDebugViewLogMessage();
    const std::string longName(1000, 'L');  // longer than the stack buffer: appended
    const CUserDefinedMessageLevel level(longName);
    message->SetEntry(LogMessageType::Warning, level);
    CDebugViewLogFormatMask mask(*message);
    const std::regex head(R"(^Qor\|[0-2][0-9]:[0-5][0-9]:[0-5][0-9],[0-9]{1,3}\|[0-9]{6,}\.[0-9]{3}$)");
    // Outside an entry the message's text is empty: the level keeps its separator.
    const std::string tail = "|Warning|P:" + std::to_string(GetCurrentProcessId()) +
                             "|T:" + std::to_string(GetCurrentThreadId()) + "|" + longName + "|";
    for (int line = 0; line < 2; ++line) {  // the second line from the fields' kept texts
        const std::string joined = mask.Join();
        ASSERT_TRUE(joined.ends_with(tail)) << joined;
        EXPECT_TRUE(std::regex_match(joined.substr(0, joined.size() - tail.size()), head)) << joined;
    }
    // A field added to the mask is joined behind its own ones.
    mask.AddField(std::make_unique<CIdentLogFormatMaskType>());
    std::string line = "kept:";
    mask.JoinInto(line);
    ASSERT_TRUE(line.starts_with("kept:") && line.ends_with(tail + "Qor")) << line;
    EXPECT_TRUE(std::regex_match(line.substr(5, line.size() - 5 - tail.size() - 3), head)) << line;
}

namespace {

// The span's digits and rounding are printf's "%.3f", the padding the field's own.
std::string PrintedSpan(double milliseconds)
{
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%.3f", milliseconds);
    std::string padded(length > 0 && length < 10 ? static_cast<size_t>(10 - length) : 0, '0');
    return padded + text;
}

}  // namespace

TEST(LogSpanText, PrintsTheSpanAsPrintfRoundsItPaddedToTenPlaces)
{
    // Exact halves round to even; the others by their exact binary value.
    const double cases[] = {0.0,     0.0625,  0.1875,   0.0005,     0.0004999, 0.0015, 1.0005,  2.5,
                            999.9995, 12.3456, 100000.0, 123456.789, 1e-300,    5e-324, 1e9,     1.5e12,
                            -0.0,    -1.25,   -0.0004,  std::ldexp(1.0, 41),
                            // products with 1000 that land on a half, and the ends of the short path
                            0.0125,  0.0135,  1.0625,   524287.9995, 1048575.9995, 1048576.0, 1048576.0005};
    for (const double milliseconds : cases) {
        std::string line = "span:";
        AppendSpanText(line, milliseconds);
        EXPECT_EQ(line, "span:" + PrintedSpan(milliseconds)) << milliseconds;
    }
    // A sweep over the spans a trace sees, each at the limit of its double.
    for (double milliseconds = 0.0001; milliseconds < 5e6; milliseconds = milliseconds * 1.37 + 0.000123) {
        for (const double near : {milliseconds, std::nextafter(milliseconds, 0.0), std::nextafter(milliseconds, 1e9)}) {
            std::string line;
            AppendSpanText(line, near);
            ASSERT_EQ(line, PrintedSpan(near)) << near;
        }
    }
}

// The spans a trace sees fill the ten places, six digits, the point and three decimals: any
// thousandth below a million milliseconds, any half between two, and the doubles next to each,
// print as printf prints them, and so do the ends of that width.
TEST(LogSpanText, SpansBelowAMillionMillisecondsPrintAsPrintfDoes)
{
    uint64_t state = 0x9E3779B97F4A7C15;
    for (int i = 0; i < 50000; ++i) {
        state = state * 6364136223846793005 + 1442695040888963407;
        const uint64_t thousandths = (state >> 24) % 1000000000;
        const double whole = static_cast<double>(thousandths);
        for (const double base : {whole / 1000.0, (whole + 0.5) / 1000.0}) {
            for (const double near : {base, std::nextafter(base, 0.0), std::nextafter(base, 1e9)}) {
                std::string line;
                AppendSpanText(line, near);
                ASSERT_EQ(line, PrintedSpan(near)) << near;
            }
        }
    }
    for (const double milliseconds : {999999.999, 999999.9994999, 999999.9995, 999999.9995001, 1000000.0, 0.0, 0.0005,
                                      0.0004999999, 0.0015, 99999.9995, 9.9995}) {
        std::string line;
        AppendSpanText(line, milliseconds);
        EXPECT_EQ(line, PrintedSpan(milliseconds)) << milliseconds;
    }
}

// The field reads the clock in whole nanoseconds: a count prints as printf prints its exact
// milliseconds, an exact half of a thousandth rounded to even.
TEST(LogSpanText, SpansOfNanosecondsPrintTheirExactMilliseconds)
{
    const auto printed = [](int64_t nanoseconds) {
        char text[kMaxSpanTextLength];
        return std::string(text, WriteSpanTextOfNanoseconds(text, nanoseconds));
    };
    const std::pair<int64_t, const char*> cases[] = {
        {0, "000000.000"},           {499, "000000.000"},          {500, "000000.000"},
        {501, "000000.001"},         {1500, "000000.002"},         {2500, "000000.002"},
        {12345678, "000012.346"},    {999999998500, "999999.998"}, {999999999499, "999999.999"},
        {999999999500, "1000000.000"}, {1234567890123456, "1234567890.123"}};
    for (const auto& [nanoseconds, text] : cases) {
        EXPECT_EQ(printed(nanoseconds), text) << nanoseconds;
    }
    // Away from the halves the nearest double of the milliseconds rounds the same.
    uint64_t state = 0x9E3779B97F4A7C15;
    for (int i = 0; i < 50000; ++i) {
        state = state * 6364136223846793005 + 1442695040888963407;
        const auto nanoseconds = static_cast<int64_t>((state >> 20) % 2000000000000);
        if (nanoseconds % 1000 != 500) {
            ASSERT_EQ(printed(nanoseconds), PrintedSpan(static_cast<double>(nanoseconds) / 1e6)) << nanoseconds;
        }
    }
}

TEST(LogTimeField, PrintsTheTimeOfDayInUtcWithUnpaddedMilliseconds)
{
    CTimeLogFormatMaskType field;
    // The field reads the system clock itself; std::time reads a coarser one, which can still
    // show the second before for a few milliseconds into the next.
    const auto secondNow = [] {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        return static_cast<std::time_t>(now.tv_sec);
    };
    const std::time_t before = secondNow();
    const std::string text = field.GetText();
    const std::time_t after = secondNow();
    std::smatch match;
    ASSERT_TRUE(std::regex_match(text, match, std::regex(R"(^(\d\d):(\d\d):(\d\d),(\d{1,3})$)"))) << text;
    EXPECT_TRUE(match[4].str() == "0" || match[4].str()[0] != '0') << text;
    const int second = std::stoi(match[1]) * 3600 + std::stoi(match[2]) * 60 + std::stoi(match[3]);
    std::tm parts{};
    bool matchesOne = false;
    for (std::time_t at = before; at <= after; ++at) {
        ::gmtime_r(&at, &parts);
        matchesOne = matchesOne || second == parts.tm_hour * 3600 + parts.tm_min * 60 + parts.tm_sec;
    }
    EXPECT_TRUE(matchesOne) << text;
}


// The break test looks at many characters a step: a break at any place of a text of any length
// (shorter than a step, a step and a part, several steps) must be found and closed up, and only
// the text behind the start is touched.
TEST(LogLineBreaks, ABreakAnywhereInATextOfAnyLengthIsRemoved)
{
    const std::string head = "|\n|";  // before the start: kept as it is
    for (size_t length = 0; length <= 100; ++length) {
        std::string plain;
        for (size_t i = 0; i < length; ++i)
            plain += static_cast<char>('a' + i % 26);
        std::string line = head + plain;
        RemoveLineBreaks(line, head.size());
        EXPECT_EQ(line, head + plain) << length;
        for (size_t at = 0; at < length; ++at) {
            for (const char lineBreak : {'\n', '\r'}) {
                std::string broken = plain;
                broken[at] = lineBreak;
                std::string expected = plain;
                expected.erase(at, 1);
                line = head + broken;
                RemoveLineBreaks(line, head.size());
                EXPECT_EQ(line, head + expected) << length << " " << at;
            }
            // Other characters below the blank are no breaks: they stay where they are.
            for (const char other : {'\t', '\x01', '\x0B', '\x0C'}) {
                std::string kept = plain;
                kept[at] = other;
                line = head + kept;
                RemoveLineBreaks(line, head.size());
                EXPECT_EQ(line, head + kept) << length << " " << at;
            }
        }
    }
}

// The head of a debug view line for levels of every kind: an empty name adds neither text nor
// separator, a short one is written with the bounded fields, a long one appended on its own.
namespace {

// The debug output's kind with a write of its own: the log must call it.
class CCountingDebugStringOutput : public CLogOutputDebugStringOutput {
public:
    bool WriteTerminated(std::string_view terminatedLine) override
    {
        ++calls;
        return CLogOutputDebugStringOutput::WriteTerminated(terminatedLine);
    }
    int calls = 0;
};

}  // namespace

TEST(Log, ALineWrittenInPlaceReachesTheDebugOutputWholeAlsoThroughADerivedOutput)
{
    CScopedDebugOutputCapture capture;
    CLog log;
    log.SetMessage(CQorLogFactory::CreateDebugViewLogMessage());
    const auto write = [](const void* context, CLogTextSpace& space, char*& out) {
        const std::string& text = *static_cast<const std::string*>(context);
        out = space.MakeRoom(out, text.size());
        out = std::copy_n(text.data(), text.size(), out);
        return false;
    };
    const std::string text = "Cmd;IN;Idle;in place";
    log.SetOutput(std::make_unique<CLogOutputDebugStringOutput>());
    EXPECT_TRUE(log.WriteInPlace(LogMessageType::Info, kVcs, write, &text));
    auto counting = std::make_unique<CCountingDebugStringOutput>();
    const CCountingDebugStringOutput* const counted = counting.get();
    log.SetOutput(std::move(counting));
    EXPECT_TRUE(log.WriteInPlace(LogMessageType::Info, kVcs, write, &text));
    EXPECT_EQ(counted->calls, 1);
    const std::vector<std::string> lines = capture.GetTexts();
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) {
        EXPECT_TRUE(line.starts_with("Qor|")) << line;
        EXPECT_TRUE(line.ends_with("|VCS|" + text + "\n")) << line;
    }
}

TEST(LogFormatMask, DebugViewHeadGivesEachLevelItsTextAndSeparator)
{
    const std::unique_ptr<CLogMessage> message = CQorLogFactory::CreateDebugViewLogMessage();
    const std::regex head(R"(^Qor\|[0-2][0-9]:[0-5][0-9]:[0-5][0-9],[0-9]{1,3}\|[0-9]{6,}\.[0-9]{3}$)");
    const std::string ids = "|P:" + std::to_string(GetCurrentProcessId()) + "|T:" + std::to_string(GetCurrentThreadId());
    for (const std::string& name : {std::string(), std::string("PS "), std::string(300, 'L')}) {
        const CUserDefinedMessageLevel level(name);
        message->SetEntry(LogMessageType::Error, level);
        CDebugViewLogFormatMask mask(*message);
        const std::string tail = "|Error" + ids + "|" + (name.empty() ? "" : name + "|");
        const std::string joined = mask.Join();
        ASSERT_TRUE(joined.ends_with(tail)) << joined;
        EXPECT_TRUE(std::regex_match(joined.substr(0, joined.size() - tail.size()), head)) << joined;
    }
}
