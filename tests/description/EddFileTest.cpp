// tests/description/EddFileTest.cpp
#include "DescriptionFixtures.h"
#include "description/ApplicationProcess.h"
#include "description/DeviceHardware.h"
#include "description/DeviceIdentity.h"
#include "description/DeviceManager.h"
#include "description/EdsDevice.h"
#include "description/EsiDevice.h"
#include "support/XmlLint.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

using Message = EddProgressMessage;

// The four targets a whole read fills.
struct Targets {
    // Each target is handed to the reader by address on its own, so a test can pass nullptr for
    // one of them and leave that part out of the read.
    CDeviceIdentity identity;
    CDeviceManager manager;
    CDeviceHardware hardware;
    CApplicationProcess process;
};

TEST(EddFileFixtures, AreWellFormed)
{
    // Without the external xmllint there is nothing to check the fixtures with, so the test is
    // skipped and not failed.
    if (!arvo::testing::IsXmllintAvailable()) {
        GTEST_SKIP() << "xmllint missing";
    }
    for (const char* name : {"Full.xdd", "NoProfile.xdd", "BareProfile.xdd"}) {
        // The shell prints the exit status after everything xmllint wrote, with its error stream
        // merged in. The text is therefore exactly "0" only when xmllint succeeded and printed
        // nothing; a mere warning already fails the row.
        EXPECT_EQ(CommandOutput("xmllint --noout '" + FixturePath(name) + "' 2>&1; echo $?"), "0") << name;
    }
}

struct BeginCase {
    const char* name;
    std::string text;
    // What BeginRead must return for this text; parsing itself must succeed in every row.
    bool begun;
};

TEST(EddFileFrame, BeginReadNeedsAProfileUnderTheRoot)
{
    // The rows separate two conditions. "Profile" must be a direct child of the root, so one level
    // deeper is refused although the element exists. "ProfileBody" is not needed to begin: its
    // absence shows up later, when the single parts are read.
    const BeginCase cases[] = {
        {"no Profile", ReadFixture("NoProfile.xdd"), false},
        {"declaration, comment, no header", ReadFixture("BareProfile.xdd"), true},
        {"whole description", ReadFixture("Full.xdd"), true},
        {"Profile not under the root", "<a><b><Profile/></b></a>", false},
        {"no ProfileBody", "<ProfileContainer><Profile/></ProfileContainer>", true},
    };
    for (const BeginCase& c : cases) {
        CEddFile reader;
        // An ASSERT leaves the whole test and not just this row, so a text that does not parse
        // hides the rows after it.
        ASSERT_TRUE(reader.Parse(c.text)) << c.name;
        CRecordingProgressWindow window;
        Targets targets;
        // A marker value that shows whether BeginRead touches its targets. It must survive both
        // outcomes, because filling the identity is the work of ReadDeviceIdentity.
        targets.identity.m_vendorName = "kept";
        EXPECT_EQ(reader.BeginRead("en", &window, &targets.identity, &targets.manager, nullptr, nullptr), c.begun)
            << c.name;
        // The reader is new in each row, so a refused begin has to leave the language at its empty
        // start value.
        EXPECT_EQ(reader.GetLanguage(), c.begun ? "en" : "") << c.name;
        EXPECT_EQ(targets.identity.m_vendorName, "kept") << c.name;
    }
}

TEST(EddFileFrame, WithoutDocumentNothingBegins)
{
    CEddFile reader;
    // A null text of length zero is refused and leaves the reader without a document, the state
    // the next two calls depend on. Both have to return false, with a target and without one.
    EXPECT_FALSE(reader.ParseText(nullptr, 0));
    EXPECT_FALSE(reader.BeginRead("en", nullptr, nullptr, nullptr, nullptr, nullptr));
    CDeviceIdentity identity;
    EXPECT_FALSE(reader.ReadDeviceIdentity(&identity));
}

TEST(EddFileFrame, WithoutProfileBodyEveryPartReadFails)
{
    CEddFile reader;
    CDeviceIdentity identity;
    CDeviceManager manager;
    // The names looked for do occur in this document, but in the wrong places: "DeviceIdentity"
    // under "ProfileHeader" and "DeviceManager" beside "Profile". A reader that searched the tree
    // by name alone would find them and wrongly succeed. Beginning works all the same, since
    // "Profile" is under the root.
    ASSERT_TRUE(BeginOn(reader,
                        "<ProfileContainer><Profile><ProfileHeader><DeviceIdentity/></ProfileHeader></Profile>"
                        "<DeviceManager/></ProfileContainer>"));
    EXPECT_FALSE(reader.ReadDeviceIdentity(&identity));
    EXPECT_FALSE(reader.ReadDeviceManagerEsi(&manager));
}

// The progress range of Full.xdd as xmllint counts its elements.
int ExpectedCount(const std::string& fixture, const std::vector<std::string>& expressions)
{
    // The expressions must not overlap, because an element matched by two of them is added twice.
    // std::stoi throws on text without a number, so callers check that xmllint is available before
    // they come here.
    int total = 0;
    for (const std::string& expression : expressions) {
        total += std::stoi(XPathOf(fixture, "count(" + expression + ")"));
    }
    return total;
}

// An absolute path with its closing slash, so that the count functions can append element names
// directly.
const std::string kBody = "/ProfileContainer/Profile/ProfileBody/";

int DeviceManagerCount()
{
    // A group with entries counts once per entry, and a group without entries counts once itself:
    // a "deviceErrorBitfield" with three "deviceError" children gives 3, an empty one gives 1.
    // "functionalities" follows the same rule. "dataRecorder[1]" matches only the first recorder
    // of the device manager, so further recorders do not raise the total.
    const std::string dm = kBody + "DeviceManager/";
    return ExpectedCount(
        "Full.xdd",
        {dm + "deviceErrors/deviceErrorBitfield[not(deviceError)]", dm + "deviceErrors/deviceErrorBitfield/deviceError",
         dm + "communicationErrors/communicationError",
         dm + "inputsOutputs/*[self::digitalInputOutput or self::digitalInput or self::digitalOutput or "
              "self::analogInput or self::analogOutput]",
         dm + "inputsOutputs/functionalities[not(functionality)]", dm + "inputsOutputs/functionalities/functionality",
         dm + "dataRecorder[1]", dm + "userLevelList/userLevel"});
}

int DeviceHardwareCount()
{
    // Connectors are counted in two layouts, "connectors/connector" and
    // "connectorsList/connectors"; a change to one must not lose the other.
    const std::string hw = kBody + "DeviceHardware/";
    return ExpectedCount("Full.xdd", {hw + "connectors/connector", hw + "connectorsList/connectors",
                                      hw + "potentiometers/potentiometer", hw + "cables/cable"});
}

int ApplicationProcessCount()
{
    // The self:: filters count the listed element names only. Any other child of these lists, such
    // as a label, adds nothing to the range.
    const std::string ap = kBody + "ApplicationProcess/";
    return ExpectedCount("Full.xdd",
                         {ap + "dataTypeList/*[self::array or self::enum or self::struct]", ap + "unitsList/units",
                          ap + "templateList/*[self::allowedValues or self::valueConfigurationSet or "
                               "self::conditionalSupport or self::flags]",
                          ap + "parameterList/*[self::structuredParameter or self::parameter]",
                          ap + "parameterGroupList/parameterGroup"});
}

TEST(EddFileProgress, CountsEqualWhatXmllintCounts)
{
    if (!arvo::testing::IsXmllintAvailable()) {
        GTEST_SKIP() << "xmllint missing";
    }
    CEddFile reader;
    Targets targets;
    ASSERT_TRUE(BeginOn(reader, ReadFixture("Full.xdd")));
    // Each count is compared by itself, so a failure names the part that went wrong; two errors
    // that cancel out in the sum would otherwise stay hidden.
    EXPECT_EQ(reader.CountDeviceManagerElements(&targets.manager), DeviceManagerCount());
    EXPECT_EQ(reader.CountDeviceHardwareElements(&targets.hardware), DeviceHardwareCount());
    EXPECT_EQ(reader.CountApplicationProcessElements(&targets.process), ApplicationProcessCount());
    EXPECT_EQ(reader.CountDeviceManagerElements(nullptr), 0);
    // The counts leave the cursor on "ProfileBody": the identity is still found.
    EXPECT_TRUE(reader.ReadDeviceIdentity(&targets.identity));
}

TEST(EddFileProgress, StartPostsStartDetailRangeAndFirstStep)
{
    if (!arvo::testing::IsXmllintAvailable()) {
        GTEST_SKIP() << "xmllint missing";
    }
    // Both passes read the same fixture, so one sum serves them; only the share of the identity
    // changes between them.
    const int parts = DeviceManagerCount() + DeviceHardwareCount() + ApplicationProcessCount();
    // The identity adds a fixed 10 to the range, the number of steps ReadDeviceIdentity posts.
    // With nullptr in its place the range is the sum of the other three parts alone.
    for (const bool withIdentity : {true, false}) {
        CEddFile reader;
        CRecordingProgressWindow window;
        Targets targets;
        ASSERT_TRUE(reader.Parse(ReadFixture("Full.xdd")));
        ASSERT_TRUE(reader.BeginRead("en", &window, withIdentity ? &targets.identity : nullptr, &targets.manager,
                                     &targets.hardware, &targets.process));
        const auto posted = window.All();
        // This has to be an ASSERT, since the lines below index up to posted[3].
        ASSERT_EQ(posted.size(), 4u);
        EXPECT_EQ(posted[0].message, Message::Start);
        EXPECT_EQ(posted[1].message, Message::DetailText);
        EXPECT_EQ(posted[1].detailText, "");
        EXPECT_EQ(posted[2].message, Message::Range);
        EXPECT_EQ(posted[2].lParam, parts + (withIdentity ? 10 : 0));
        EXPECT_EQ(posted[3].message, Message::Step);
        EXPECT_EQ(posted[3].wParam, 0u);
        EXPECT_EQ(window.GetMainText(), "Loading Device Description ...");
    }
}

TEST(EddFileProgress, IdentityPostsTenStepsOnlyWhenPresent)
{
    struct Case {
        const char* fixture;
        std::size_t steps;
    };
    for (const Case& c : {Case{"Full.xdd", 10}, Case{"BareProfile.xdd", 0}}) {
        CEddFile reader;
        CRecordingProgressWindow window;
        CDeviceIdentity identity;
        ASSERT_TRUE(BeginOn(reader, ReadFixture(c.fixture), "en", &window));
        // Drops what beginning the read has posted, so that only the messages of
        // ReadDeviceIdentity are examined.
        window.Forget();
        // The result is left unchecked because the two fixtures differ in what they hold; the test
        // looks at the messages alone. The detail text is expected once in both cases, even where
        // no step follows.
        reader.ReadDeviceIdentity(&identity);
        const auto detail = window.Of(Message::DetailText);
        ASSERT_EQ(detail.size(), 1u) << c.fixture;
        EXPECT_EQ(detail[0].detailText, "Reading device identity");
        const auto steps = window.Of(Message::Step);
        ASSERT_EQ(steps.size(), c.steps) << c.fixture;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i].wParam, i + 1);  // the start posted position 0
        }
    }
}

TEST(EddFileProgress, TotalWrapsAt16BitsAndTravelsSignExtended)
{
    std::string parameters;
    // Empty parameters are enough, because the range counts elements and not their contents. 65530
    // of them stay just below 65536, and the 10 steps of the identity carry the total over.
    for (int i = 0; i < 65530; ++i) {
        parameters += "<parameter/>";
    }
    CEddFile reader;
    CRecordingProgressWindow window;
    CDeviceIdentity identity;
    CApplicationProcess process;
    ASSERT_TRUE(reader.Parse(
        InProfileBody("<ApplicationProcess><parameterList>" + parameters + "</parameterList></ApplicationProcess>")));
    ASSERT_TRUE(reader.BeginRead("en", &window, &identity, nullptr, nullptr, &process));
    const auto range = window.Of(Message::Range);
    ASSERT_EQ(range.size(), 1u);
    // 65530 + 10 = 65540 wraps to 4.
    EXPECT_EQ(range[0].lParam, 4);

    CEddFile negative;
    CRecordingProgressWindow negativeWindow;
    // Cutting a multiple of the element's length from the end removes ten whole elements and
    // leaves the markup well formed.
    parameters.resize(parameters.size() - 10 * std::string("<parameter/>").size());  // 65520 + 10 = 0xFFFA
    ASSERT_TRUE(negative.Parse(
        InProfileBody("<ApplicationProcess><parameterList>" + parameters + "</parameterList></ApplicationProcess>")));
    ASSERT_TRUE(negative.BeginRead("en", &negativeWindow, &identity, nullptr, nullptr, &process));
    // 0xFFFA read as a signed 16-bit number is 65530 - 65536 = -6, and that sign must survive the
    // widening to lParam. at(0) throws if no range was posted, where [] would read past the end.
    EXPECT_EQ(negativeWindow.Of(Message::Range).at(0).lParam, -6);
}

TEST(EddFileProgress, WithoutWindowStartProgressDoesNothing)
{
    CEddFile reader;
    CDeviceIdentity identity;
    ASSERT_TRUE(BeginOn(reader, ReadFixture("Full.xdd")));
    // False means here only that no progress is shown; the read already begun goes on, as the next
    // line checks.
    EXPECT_FALSE(reader.StartProgress(nullptr, &identity, nullptr, nullptr, nullptr));
    EXPECT_TRUE(reader.ReadDeviceIdentity(&identity));
}

TEST(EddFileProgress, ALaterReadWithoutWindowPostsNothingToTheEarlierOne)
{
    CEddFile reader;
    CDeviceIdentity identity;
    CRecordingProgressWindow window;
    ASSERT_TRUE(BeginOn(reader, ReadFixture("Full.xdd"), "en", &window));
    window.Forget();
    // The second begin passes no window and must replace the one from the first. If the reader
    // kept the old pointer, the identity steps would still reach that window, which may be gone by
    // then in a real program.
    ASSERT_TRUE(BeginOn(reader, ReadFixture("Full.xdd")));
    EXPECT_TRUE(reader.ReadDeviceIdentity(&identity));
    EXPECT_TRUE(window.All().empty());
}

// What one read of Full.xdd gives, for comparing two reads.
struct ReadResult {
    bool identityRead = false;
    bool esiRead = false;
    bool canOpenRead = false;
    std::string vendor;
    std::string family;
    uint32_t software = 0;
    uint32_t productCode = 0;
    std::vector<uint32_t> baudrates;
    // The defaulted comparison covers every member in turn, so a field added here joins the
    // comparison by itself. Baud rates must also agree in their order.
    bool operator==(const ReadResult&) const = default;
};

ReadResult ReadFull(CEddFile& reader)
{
    ReadResult result;
    CDeviceIdentity identity;
    CDeviceManager manager;
    EXPECT_TRUE(reader.BeginRead("en", nullptr, &identity, &manager, nullptr, nullptr));
    result.identityRead = reader.ReadDeviceIdentity(&identity);
    result.esiRead = reader.ReadDeviceManagerEsi(&manager);
    CEdsDevice eds;
    // ReadCanOpenInformation works on the element under the cursor, so the cursor first moves into
    // "DeviceManager". GotoParent runs only when that move succeeded; calling it otherwise would
    // leave the cursor one level too high.
    if (reader.GotoChild("DeviceManager")) {
        result.canOpenRead = reader.ReadCanOpenInformation(eds);
        reader.GotoParent();
    }
    for (const auto& rate : eds.m_baudrates) {
        // The rates are held through pointers, so their numbers are copied out; comparing the
        // pointers of two reads would always find a difference.
        result.baudrates.push_back(rate->Baudrate);
    }
    result.vendor = identity.m_vendorName;
    result.family = identity.m_deviceFamily.GetLabel();
    result.software = identity.m_softwareVersion;
    result.productCode = manager.m_esiDevice->GetProductCode();
    // The result is ignored, because two targets are missing and EndRead reports that as a
    // failure. The call is needed for its effect: it puts the reader back on the root, from where
    // the next ReadFull can begin.
    reader.EndRead(&identity, &manager, nullptr, nullptr);
    return result;
}

TEST(EddFileFrame, OneReaderReadsADocumentTwiceAlike)
{
    CEddFile reader;
    ASSERT_TRUE(reader.Parse(ReadFixture("Full.xdd")));
    const ReadResult first = ReadFull(reader);
    // Without this check two reads that both failed would compare equal and pass.
    EXPECT_TRUE(first.identityRead && first.esiRead && first.canOpenRead);
    EXPECT_EQ(reader.GetLanguage(), "");
    EXPECT_EQ(ReadFull(reader), first);
}

// A recorder that answers LinkChannels as it is told and counts the calls.
class CLinkCountingRecorder : public CDataRecorderBase {
public:
    CLinkCountingRecorder(bool links, int& calls) : m_links(links), m_calls(calls) {}
    bool LinkChannels() override
    {
        // The counter belongs to the test and is held by reference, since the recorder itself is
        // owned by the manager and reached there only through its base class.
        ++m_calls;
        return m_links;
    }

private:
    bool m_links;
    int& m_calls;
};

struct LinkCase {
    bool firstLinks;
    bool secondLinks;
    bool ended;
};

TEST(EddFileEndRead, LinksEveryRecorderAndFailsWhenOneFails)
{
    // The row with a failing first recorder matters most: the second must still be linked, so
    // EndRead may not stop at the first failure. One failure in either place makes the whole
    // result false.
    const LinkCase cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const LinkCase& c : cases) {
        CEddFile reader;
        Targets targets;
        int firstCalls = 0;
        int secondCalls = 0;
        // The recorders are put in by hand and the device manager is never read here, so those in
        // the fixture do not join the list.
        targets.manager.m_dataRecorders.push_back(std::make_unique<CLinkCountingRecorder>(c.firstLinks, firstCalls));
        targets.manager.m_dataRecorders.push_back(std::make_unique<CLinkCountingRecorder>(c.secondLinks, secondCalls));
        ASSERT_TRUE(BeginOn(reader, ReadFixture("Full.xdd")));
        // All four targets are given, because a missing one would make the result false whatever
        // the recorders answer.
        EXPECT_EQ(reader.EndRead(&targets.identity, &targets.manager, &targets.hardware, &targets.process), c.ended);
        EXPECT_EQ(firstCalls, 1);
        EXPECT_EQ(secondCalls, 1);
    }
}

TEST(EddFileEndRead, AMissingTargetFailsButStillEndsTheRead)
{
    CEddFile reader;
    Targets targets;
    ASSERT_TRUE(BeginOn(reader, ReadFixture("Full.xdd")));
    // Only the hardware is missing, so the false result can come from nothing else.
    EXPECT_FALSE(reader.EndRead(&targets.identity, &targets.manager, nullptr, &targets.process));
    EXPECT_EQ(reader.GetLanguage(), "");
    // Back on the root: the next read begins again.
    EXPECT_TRUE(reader.BeginRead("en-TT", nullptr, nullptr, nullptr, nullptr, nullptr));
    // Finding the identity proves that the new read stands on the right element, and not merely
    // that BeginRead returned true.
    EXPECT_TRUE(reader.ReadDeviceIdentity(&targets.identity));
}

TEST(EddFileUntrustedInput, DocumentTypeEntitiesAreNeverExpanded)
{
    // One entity points to a file outside the document and the other holds its text inside. Both
    // must come back as the literal reference, "&outside;" and "&inside;", while the read itself
    // still succeeds.
    const std::string text =
        "<?xml version=\"1.0\"?><!DOCTYPE ProfileContainer [<!ENTITY outside SYSTEM \"file:///etc/hostname\">"
        "<!ENTITY inside \"expanded\">]><ProfileContainer><Profile><ProfileBody><DeviceIdentity>"
        "<vendorName>&outside;</vendorName><productName>&inside;</productName></DeviceIdentity>"
        "</ProfileBody></Profile></ProfileContainer>";
    CEddFile reader;
    CDeviceIdentity identity;
    ASSERT_TRUE(BeginOn(reader, text));
    EXPECT_TRUE(reader.ReadDeviceIdentity(&identity));
    EXPECT_EQ(identity.m_vendorName, "&outside;");
    EXPECT_EQ(identity.m_productName, "&inside;");
}

TEST(EddFileUntrustedInput, NestingBeyondTheParserLimitIsRefused)
{
    std::string deep;
    // The opening and closing tags balance, so the depth is the only reason to refuse this text.
    // The elements around it in the profile body add a few levels more.
    for (int i = 0; i < kXmlMaxNestingDepth + 10; ++i) {
        deep += "<n>";
    }
    for (int i = 0; i < kXmlMaxNestingDepth + 10; ++i) {
        deep += "</n>";
    }
    CEddFile reader;
    EXPECT_FALSE(reader.Parse(InProfileBody(deep)));
    // A refused parse must leave no document behind, so nothing can begin on a partly built tree.
    EXPECT_FALSE(reader.BeginRead("en", nullptr, nullptr, nullptr, nullptr, nullptr));
}

}  // namespace
}  // namespace arvo::test
