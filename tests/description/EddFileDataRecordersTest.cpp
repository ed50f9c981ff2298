// tests/description/EddFileDataRecordersTest.cpp
#include "RecorderTestSupport.h"
#include "description/ApplicationProcess.h"
#include "description/Configuration.h"
#include "description/DeviceHardware.h"
#include "description/DeviceIdentity.h"
#include "description/ParameterConfiguration.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterSelection.h"
#include "description/ParameterValue.h"
#include "description/RecorderChannel.h"
#include "description/RecorderConfiguration.h"
#include "description/Trigger.h"
#include "description/TriggerCondition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

// The language attribute matters: a row of the channel test below expects a channel whose label
// has none to be dropped. The text L is what the template summaries later show for a labelled
// attribute, as in t1(L).
const std::string kLabel = "<label lang=\"en\">L</label>";

// Builds a channel that is complete enough to be kept. The closing reference to S is part of that,
// since a channel without a parameterSelectionIDRef is expected to be dropped. Extra children go
// between the label and that reference.
std::string Channel(const std::string& id, const std::string& children = "")
{
    return "<channel uniqueID=\"" + id + "\">" + kLabel + children +
           "<parameterSelectionIDRef uniqueIDRef=\"S\"/></channel>";
}

std::string Channels(const std::vector<std::string>& ids)
{
    std::string text = "<channels>";
    for (const std::string& id : ids) {
        text += Channel(id);
    }
    return text + "</channels>";
}

// Wraps one reference in its named element, so Ref("paramBuffer", "B1") gives a paramBuffer
// element holding a paramIDRef to B1.
std::string Ref(const std::string& element, const std::string& uniqueID)
{
    return "<" + element + "><paramIDRef uniqueIDRef=\"" + uniqueID + "\"/></" + element + ">";
}

// The order is the contract here. Record numbers the references by position in this list, and
// BufferTexts lists the members in the same order, so paramBuffer pairs with B1 and
// paramStartOffset with B6. Reordering one side alone makes the comparison fail.
const std::vector<std::string> kBufferNames = {
    "paramBuffer",         "paramSamplingPeriod",      "paramPrecedingSamplesRatio",
    "paramMaxNbOfSamples", "paramNbOfRecordedSamples", "paramStartOffset"};
// Same pairing as for the buffer names, here with ParameterTexts: paramSamplingPeriod becomes P1
// and paramRecorderStatusWord P8.
const std::vector<std::string> kParameterNames = {
    "paramSamplingPeriod",  "paramPrecedingSamples", "paramMaxNbOfSamples",      "paramNbOfRecordedSamples",
    "paramBufferTimestamp", "paramRecorderSnapshot", "paramRecorderControlWord", "paramRecorderStatusWord"};

// The record with each child naming <prefix><position>, written in reverse order; one child may
// be left out.
std::string Record(const std::string& element, const std::vector<std::string>& names, const std::string& prefix,
                   const std::string& leftOut = "")
{
    std::string text = "<" + element + ">";
    // The index is unsigned, so it is tested before it is decremented: six names give 5 down to 0,
    // and an empty list gives no pass. The number written is i + 1, the place in the list, so
    // leaving one child out does not shift the numbers of the others. The reversed order makes a
    // reader that relies on document order give the wrong members.
    for (size_t i = names.size(); i-- > 0;) {
        if (names[i] != leftOut) {
            text += Ref(names[i], prefix + std::to_string(i + 1));
        }
    }
    return text + "</" + element + ">";
}

// A condition with high 1, low 2 and mask 3 unless told otherwise. maskDefault is the whole child
// element rather than its text, so a row can pass a malformed or empty defaultValue. The word none
// removes the triggerConditionMask element itself.
std::string EddFileDataRecordersCondition(const std::string& id, const std::string& maskDefault = "<defaultValue>3</defaultValue>")
{
    std::string mask = maskDefault == "none" ? "" : "<triggerConditionMask>" + maskDefault + "</triggerConditionMask>";
    return "<triggerCondition uniqueID=\"" + id +
           "\"><triggerConditionParam/><triggerConditionMode/>"
           "<triggerConditionHigh><defaultValue>1</defaultValue></triggerConditionHigh>"
           "<triggerConditionLow><defaultValue>2</defaultValue></triggerConditionLow>" +
           mask + "</triggerCondition>";
}

std::string Templates(const std::string& children)
{
    return "<recorderTemplateList>" + children + "</recorderTemplateList>";
}

// Joins the channel ids with commas, such as "a,b". A recorder that was kept without channels
// still gives one entry, an empty text, so it differs from a recorder that was dropped.
std::string ChannelIDs(const CDataRecorder& recorder)
{
    std::string ids;
    for (const auto& channel : recorder.m_channels) {
        ids += (ids.empty() ? "" : ",") + channel->m_uniqueID;
    }
    return ids;
}

// One document fragment and what must come out of it. The number of recorders kept and the number
// of steps are separate, because a dropped recorder still counts as a step.
struct FrameCase {
    const char* name;
    std::string managerChildren;
    std::vector<std::string> recorders;  // channel uniqueIDs of each recorder kept
    // Step messages expected while reading, one for each dataRecorder element, kept or not.
    std::size_t steps;
};

// Most rows break a single required part and expect the recorder to vanish without an error for
// its neighbours. Both results are compared, so a reader that skips the step for a dropped
// recorder fails as well.
TEST(EddFileDataRecorders, KeepsEachRecorderThatReadsWholeAndPostsAStepForEveryElement)
{
    const std::string configurationWithoutMode = "<recorderConfigurationList><recorderConfiguration uniqueID=\"c\">" +
                                                 kLabel + "</recorderConfiguration></recorderConfigurationList>";
    // In the row with three recorders the second lacks triggerGroupSelection. The expected channel
    // lists are first and third, yet the steps are 3. The next row places a recorder straight
    // under the manager, without a dataRecorderList, and expects it to be read all the same.
    const FrameCase cases[] = {
        {"list without recorders", "<dataRecorderList/>", {}, 0},
        {"three, the second without triggerGroupSelection",
         "<dataRecorderList>" + Recorder(Channels({"first"})) + "<dataRecorder><recorderTemplateList/>" +
             Channels({"second"}) + "</dataRecorder>" + Recorder(Channels({"third"})) + "</dataRecorderList>",
         {"first", "third"},
         3},
        {"directly under DeviceManager", Recorder(Channels({"only"})), {"only"}, 1},
        {"without recorderTemplateList", "<dataRecorder><triggerGroupSelection/></dataRecorder>", {}, 1},
        {"buffer without paramStartOffset",
         Recorder(Record("buffer", kBufferNames, "B", "paramStartOffset") + Channels({"a"})),
         {},
         1},
        {"parameters without paramRecorderStatusWord",
         Recorder(Record("parameters", kParameterNames, "P", "paramRecorderStatusWord")),
         {},
         1},
        {"recorder configuration without acquisitionMode", Recorder(Channels({"a"}) + configurationWithoutMode), {}, 1},
        // Kept as the format has it: one bad template drops the whole recorder.
        {"trigger attribute of type Edit",
         Recorder("", Templates("<triggerAttribute type=\"Edit\" uniqueID=\"t\">" + kLabel + "</triggerAttribute>")),
         {},
         1},
        {"trigger condition default that is no number",
         Recorder("", Templates(EddFileDataRecordersCondition("c", "<defaultValue>abc</defaultValue>"))),
         {},
         1},
        {"trigger condition default that is empty", Recorder("", Templates(EddFileDataRecordersCondition("c", "<defaultValue/>"))), {}, 1},
        {"trigger condition without mask", Recorder("", Templates(EddFileDataRecordersCondition("c", "none"))), {}, 1},
        {"channel selection without channelIDRef",
         Recorder("", Templates("<channelSelection uniqueID=\"s\"/>")),
         {},
         1},
        {"parameter selection whose paramIDRef lacks uniqueIDRef",
         Recorder("", Templates("<parameterSelection uniqueID=\"p\"><paramIDRef/></parameterSelection>")),
         {},
         1},
        {"parameter selection without uniqueID",
         Recorder("", Templates("<parameterSelection><paramIDRef uniqueIDRef=\"x\"/></parameterSelection>")),
         {},
         1},
    };
    for (const FrameCase& row : cases) {
        SCOPED_TRACE(row.name);
        // A new manager for each row keeps the recorders of one case out of the next.
        CDeviceManager manager;
        const RecordersRead read = ReadRecorders(row.managerChildren, manager);
        std::vector<std::string> recorders;
        for (const CDataRecorder* recorder : read.recorders) {
            // The entry is dereferenced on the next line, so a null one must end the test here.
            ASSERT_NE(recorder, nullptr);
            recorders.push_back(ChannelIDs(*recorder));
        }
        // Comparing whole vectors checks the number of recorders kept and their document order
        // along with the ids.
        EXPECT_EQ(recorders, row.recorders);
        EXPECT_EQ(read.steps, row.steps);
    }
}

// Takes pointers so that one loop serves both the buffer and the parameter records. They must not
// be null; the two callers pass addresses of members.
std::vector<std::string> Texts(const std::vector<const CParameterReference*>& references)
{
    std::vector<std::string> texts;
    for (const CParameterReference* reference : references) {
        texts.push_back(reference->m_paramIDRef);
    }
    return texts;
}

// The sequence must match kBufferNames entry by entry, because the expected lists B1 to B6 are
// built from the positions there.
std::vector<std::string> BufferTexts(const CRecorderBuffer& b)
{
    return Texts({&b.m_paramBuffer, &b.m_paramSamplingPeriod, &b.m_paramPrecedingSamplesRatio, &b.m_paramMaxNbOfSamples,
                  &b.m_paramNbOfRecordedSamples, &b.m_paramStartOffset});
}

// The sequence must match kParameterNames in the same way, giving P1 to P8.
std::vector<std::string> ParameterTexts(const CRecorderParameters& p)
{
    return Texts({&p.m_paramSamplingPeriod, &p.m_paramPrecedingSamples, &p.m_paramMaxNbOfSamples,
                  &p.m_paramNbOfRecordedSamples, &p.m_paramBufferTimestamp, &p.m_paramRecorderSnapshot,
                  &p.m_paramRecorderControlWord, &p.m_paramRecorderStatusWord});
}

// An empty buffer or parameters list has a double role: it says the record must be marked as not
// in use, and it turns off the comparison of its references.
struct RecordCase {
    const char* name;
    std::string recorders;                // the last one is looked at
    std::vector<std::string> buffer;      // empty: not in use
    std::vector<std::string> parameters;  // empty: not in use
    const char* channelLink;              // "buffer", "parameters" or "none"
};

// The children arrive in reverse order, so the expected texts come out right only if each
// reference lands in the member its element name calls for. The second half checks which of the
// two records the channel is linked to.
TEST(EddFileDataRecorders, TakesTheBufferAndParameterReferencesByPositionAndLinksTheChannelsToThem)
{
    const std::vector<std::string> b = {"B1", "B2", "B3", "B4", "B5", "B6"};
    const std::vector<std::string> p = {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8"};
    const std::string buffer = Record("buffer", kBufferNames, "B");
    const std::string parameters = Record("parameters", kParameterNames, "P");
    const std::string channel = Channels({"c"});
    std::vector<std::string> emptyFirst = b;
    emptyFirst[0].clear();
    // Leaves paramBuffer out and then puts a bare one back right behind the opening buffer tag.
    // The child is thus present but names nothing, which must give an empty first text with B2 to
    // B6 unchanged. A child that is absent altogether drops the recorder, as the frame cases show.
    std::string bufferWithEmptyFirst = Record("buffer", kBufferNames, "B", "paramBuffer");
    bufferWithEmptyFirst.insert(std::string("<buffer>").size(), "<paramBuffer/>");
    // With both records present both must be in use, but the channel goes to the buffer. The last
    // row puts a buffer recorder first and looks at the second, which must show no buffer in use:
    // nothing may carry over from the recorder read before it.
    const RecordCase cases[] = {
        {"buffer only", Recorder(buffer + channel), b, {}, "buffer"},
        {"parameters only", Recorder(parameters + channel), {}, p, "parameters"},
        {"both: the buffer wins", Recorder(buffer + parameters + channel), b, p, "buffer"},
        {"neither", Recorder(channel), {}, {}, "none"},
        {"paramBuffer without paramIDRef", Recorder(bufferWithEmptyFirst + channel), emptyFirst, {}, "buffer"},
        {"a buffer recorder before one without buffer",
         Recorder(buffer + channel) + Recorder(parameters + channel),
         {},
         p,
         "parameters"},
    };
    for (const RecordCase& row : cases) {
        SCOPED_TRACE(row.name);
        CDeviceManager manager;
        const RecordersRead read = ReadRecorderList(row.recorders, manager);
        // back() on an empty list is undefined, so a recorder that was dropped has to stop the
        // test before the next line.
        ASSERT_FALSE(read.recorders.empty());
        const CDataRecorder& recorder = *read.recorders.back();
        // Both record objects are dereferenced whether or not the document had them. Presence is
        // told by m_inUse, not by a null pointer.
        EXPECT_EQ(recorder.m_buffer->m_inUse != 0, !row.buffer.empty());
        EXPECT_EQ(recorder.m_parameters->m_inUse != 0, !row.parameters.empty());
        if (!row.buffer.empty()) {
            EXPECT_EQ(BufferTexts(*recorder.m_buffer), row.buffer);
        }
        if (!row.parameters.empty()) {
            EXPECT_EQ(ParameterTexts(*recorder.m_parameters), row.parameters);
        }
        // Stops the row unless there is exactly one channel, since front() is taken next.
        ASSERT_EQ(recorder.m_channels.size(), 1u);
        const CRecorderChannel& linked = *recorder.m_channels.front();
        EXPECT_EQ(linked.m_recorder, &recorder);
        // The buffer is compared first, so a channel that carried both links would be reported as
        // "buffer". Comparing with this recorder's own objects also catches a link into another
        // recorder.
        const std::string link = linked.m_bufferLink == recorder.m_buffer.get()           ? "buffer"
                                 : linked.m_parametersLink == recorder.m_parameters.get() ? "parameters"
                                                                                          : "none";
        EXPECT_EQ(link, row.channelLink);
    }
}

// "id#number param=... buffer=...(channel buffer) subs=a|b selections=x|y"
std::string ChannelSummary(const CRecorderChannel& channel)
{
    // The number is printed beside the id so that the rows can tell a position among the kept
    // channels from a position in the document.
    std::string text = channel.m_uniqueID + "#" + std::to_string(channel.m_number);
    // A dash stands for a null pointer and nothing at all for a reference object whose text is
    // empty. The rows rely on the difference: "param= buffer=-" means a parameter reference
    // without text and no buffer reference.
    text += " param=" + (channel.m_parameter ? channel.m_parameter->m_paramIDRef : std::string("-"));
    text += " buffer=" + (channel.m_bufferParameter ? channel.m_bufferParameter->m_paramIDRef : std::string("-"));
    // The bracket appears only when the channel owns a buffer object. It repeats the reference
    // held there, so X(X) shows that both places agree.
    if (channel.m_channelBuffer) {
        text += "(" + channel.m_channelBuffer->m_reference.m_paramIDRef + ")";
    }
    text += " subs=";
    // Every entry ends with a bar, so two sub-buffers read "s1|s2|" and none leaves "subs=" bare.
    for (const auto& subBuffer : channel.m_channelSubBuffers) {
        text += subBuffer->m_reference.m_paramIDRef + "|";
    }
    text += " selections=";
    for (const std::string& selection : channel.m_parameterSelectionIDRefs) {
        text += selection + "|";
    }
    return text;
}

// An empty buffer name leaves the paramBuffer child out entirely, instead of writing one that
// refers to nothing. The sub-buffers are inserted as given.
std::string ChannelBuffer(const std::string& buffer, const std::string& subBuffers)
{
    return "<channelBuffer>" + (buffer.empty() ? "" : Ref("paramBuffer", buffer)) + subBuffers + "</channelBuffer>";
}

std::string SubBuffers(const std::string& uniqueIDRef)
{
    return "<channelSubBuffers><paramIDRef uniqueIDRef=\"" + uniqueIDRef + "\"/></channelSubBuffers>";
}

// kept holds the ChannelSummary of each surviving channel in order. An empty list means the
// channel is dropped while its recorder stays.
struct ChannelCase {
    const char* name;
    std::string channels;
    std::vector<std::string> kept;
};

// Covers three rules: dropped channels leave no gap in the numbering, a later channelBuffer
// replaces the reference of an earlier one, and sub-buffers of repeated elements add up.
TEST(EddFileDataRecorders, NumbersTheChannelsItKeepsAndTakesTheLastChannelBuffer)
{
    const std::string selection = "<parameterSelectionIDRef uniqueIDRef=\"S\"/>";
    // B is dropped, so C gets number 1 and not 2. Buffers X with s1 and Y with s2 end as Y(Y) with
    // s1 and s2. Where the first element, X, has no sub-buffers, X stays as the reference although
    // Y follows, and s2 is still collected. One selection reference without uniqueIDRef is enough
    // to drop the channel, even beside a good one.
    const ChannelCase cases[] = {
        {"A, B without parameterSelectionIDRef, C",
         Channel("A") + "<channel uniqueID=\"B\">" + kLabel + "</channel>" + Channel("C"),
         {"A#0 param= buffer=- subs= selections=S|", "C#1 param= buffer=- subs= selections=S|"}},
        {"the only selection reference is empty",
         "<channel uniqueID=\"E\">" + kLabel + "<parameterSelectionIDRef uniqueIDRef=\"\"/></channel>",
         {}},
        {"two selections, one without uniqueIDRef",
         "<channel uniqueID=\"E\">" + kLabel + selection + "<parameterSelectionIDRef/></channel>",
         {}},
        // The identity decides whatever the buffers gave.
        {"no uniqueID and no channelBuffer", "<channel>" + kLabel + selection + "</channel>", {}},
        {"no uniqueID with complete buffers",
         "<channel>" + kLabel + ChannelBuffer("X", SubBuffers("s")) + selection + "</channel>",
         {}},
        {"a label without language", "<channel uniqueID=\"L\"><label>x</label>" + selection + "</channel>", {}},
        {"own reference and a buffer",
         Channel("P", "<paramIDRef uniqueIDRef=\"Y\"/>" + ChannelBuffer("X", SubBuffers("s"))),
         {"P#0 param=Y buffer=X(X) subs=s| selections=S|"}},
        {"two channelBuffer elements",
         Channel("T", ChannelBuffer("X", SubBuffers("s1")) + ChannelBuffer("Y", SubBuffers("s2"))),
         {"T#0 param= buffer=Y(Y) subs=s1|s2| selections=S|"}},
        {"the second channelBuffer without paramBuffer",
         Channel("T", ChannelBuffer("X", SubBuffers("s1")) + ChannelBuffer("", SubBuffers("s2"))),
         {"T#0 param= buffer=X(X) subs=s1|s2| selections=S|"}},
        {"after a failing channelBuffer the last reference read stays",
         Channel("T", ChannelBuffer("X", "") + ChannelBuffer("Y", SubBuffers("s2"))),
         {"T#0 param= buffer=X(X) subs=s2| selections=S|"}},
        {"a sub-buffer reference without uniqueIDRef beside a valid one",
         Channel("V", ChannelBuffer("X",
                                    "<channelSubBuffers><paramIDRef/><paramIDRef uniqueIDRef=\"ok\"/>"
                                    "</channelSubBuffers>")),
         {"V#0 param= buffer=X(X) subs=ok| selections=S|"}},
    };
    for (const ChannelCase& row : cases) {
        SCOPED_TRACE(row.name);
        CDeviceManager manager;
        const RecordersRead read = ReadRecorders(Recorder("<channels>" + row.channels + "</channels>"), manager);
        // A bad channel costs only itself: the recorder must be kept even in rows that lose their
        // sole channel. A bad template behaves differently and takes the recorder with it.
        ASSERT_EQ(read.recorders.size(), 1u);
        std::vector<std::string> kept;
        for (const auto& channel : read.recorders.front()->m_channels) {
            kept.push_back(ChannelSummary(*channel));
        }
        EXPECT_EQ(kept, row.kept);
    }
}

struct TemplatesCase {
    const char* name;
    std::string templates;
    std::string summary;
};

// "channel selections; parameter selections; attributes; conditions(high/low/mask value texts)"
std::string TemplatesSummary(const CRecorderTemplates& templates)
{
    // The three semicolons are written whether or not a section has entries, so each section keeps
    // its place and ";;;" means that all four are empty.
    std::string text;
    for (const auto& selection : templates.m_channelSelections) {
        text += selection->m_uniqueID + ":";
        for (const auto& channel : selection->m_channels) {
            text += channel->m_channelIDRef + ",";
        }
        text += " ";
    }
    text += ";";
    for (const auto& selection : templates.m_parameterSelections) {
        text += selection->m_uniqueID + ":";
        for (const auto& reference : selection->m_parameterReferences) {
            text += reference->m_paramIDRef + ",";
        }
        // User levels share the list with the parameter references and are set apart by the word
        // level, as in "P2:y,level u,".
        for (const std::string& level : selection->m_userLevelIDRefs) {
            text += "level " + level + ",";
        }
        text += " ";
    }
    text += ";";
    for (const auto& attribute : templates.m_triggerAttributes) {
        text += attribute->m_uniqueID + "(" + attribute->m_labels.GetLabel() + ") ";
    }
    text += ";";
    for (const auto& condition : templates.m_triggerConditions) {
        // These are the stored texts and not parsed numbers, so a default written as 0x10 must
        // come back as 0x10. The numeric side has its own test below.
        text += condition->m_uniqueID + "[" + condition->m_triggerConditionParam.m_paramIDRef + "](" +
                condition->m_highValue->m_value + "/" + condition->m_lowValue->m_value + "/" +
                condition->m_maskValue->m_value + ") ";
    }
    return text;
}

// Compares one text per row, so order, grouping and content are checked together. Channels a and b
// under S1 and c under S2 must give "S1:a,b, S2:c, ;;;". An attribute without a label is accepted
// and shows as t2().
TEST(EddFileRecorderTemplates, ReadsEachKindOfTemplateInDocumentOrder)
{
    const TemplatesCase cases[] = {
        {"no templates", "", ";;;"},
        {"two channel selections",
         "<channelSelection uniqueID=\"S1\"><channelIDRef uniqueIDRef=\"a\"/><channelIDRef uniqueIDRef=\"b\"/>"
         "</channelSelection><channelSelection uniqueID=\"S2\"><channelIDRef uniqueIDRef=\"c\"/></channelSelection>",
         "S1:a,b, S2:c, ;;;"},
        {"parameter selections with and without user levels",
         "<parameterSelection uniqueID=\"P1\"><paramIDRef uniqueIDRef=\"x\"/></parameterSelection>"
         "<parameterSelection uniqueID=\"P2\"><paramIDRef uniqueIDRef=\"y\"/><userLevels>"
         "<userLevelIDRef uniqueIDRef=\"u\"/></userLevels></parameterSelection>",
         ";P1:x, P2:y,level u, ;;"},
        {"attributes",
         "<triggerAttribute type=\"edit\" uniqueID=\"t1\">" + kLabel +
             "</triggerAttribute><triggerAttribute type=\"edit\" uniqueID=\"t2\"/>",
         ";;t1(L) t2() ;"},
        {"a condition parameter without paramIDRef", EddFileDataRecordersCondition("c"), ";;;c[](1/2/3) "},
        {"a condition with a hexadecimal default",
         "<triggerCondition uniqueID=\"h\"><triggerConditionParam><paramIDRef uniqueIDRef=\"w\"/>"
         "</triggerConditionParam><triggerConditionMode/>"
         "<triggerConditionHigh><defaultValue>0x10</defaultValue></triggerConditionHigh>"
         "<triggerConditionLow><defaultValue>0x20</defaultValue></triggerConditionLow>"
         "<triggerConditionMask><defaultValue>4294967295</defaultValue></triggerConditionMask></triggerCondition>",
         ";;;h[w](0x10/0x20/4294967295) "},
    };
    for (const TemplatesCase& row : cases) {
        SCOPED_TRACE(row.name);
        CDeviceManager manager;
        const RecordersRead read = ReadRecorders(Recorder("", Templates(row.templates)), manager);
        // A template that fails to read drops the recorder, so this line is where such a failure
        // shows, before front() is used.
        ASSERT_EQ(read.recorders.size(), 1u);
        EXPECT_EQ(TemplatesSummary(*read.recorders.front()->m_templates), row.summary);
    }
}

// The mask 4294967295 is 0xFFFFFFFF, the largest unsigned 32-bit number. Held as signed it would
// be -1 and would widen to 64 bits with all upper bits set, so comparing as uint64_t exposes the
// mistake. High and low check that hexadecimal texts are parsed as such: 0x10 is 16.
TEST(EddFileRecorderTemplates, HoldsTheDefaultsAsUnsigned32BitNumbers)
{
    CDeviceManager manager;
    const RecordersRead read = ReadRecorders(
        Recorder("", Templates("<triggerCondition uniqueID=\"h\"><triggerConditionParam/><triggerConditionMode/>"
                               "<triggerConditionHigh><defaultValue>0x10</defaultValue></triggerConditionHigh>"
                               "<triggerConditionLow><defaultValue>0x20</defaultValue></triggerConditionLow>"
                               "<triggerConditionMask><defaultValue>4294967295</defaultValue></triggerConditionMask>"
                               "</triggerCondition>")),
        manager);
    ASSERT_EQ(read.recorders.size(), 1u);
    const CTriggerCondition& condition = *read.recorders.front()->m_templates->m_triggerConditions.front();
    const std::pair<const CTriggerConditionValue*, uint64_t> expected[] = {{condition.m_highValue.get(), 0x10},
                                                                           {condition.m_lowValue.get(), 0x20},
                                                                           {condition.m_maskValue.get(), 0xFFFFFFFF}};
    for (const auto& [value, number] : expected) {
        SCOPED_TRACE(value->m_value);
        // Hides the outer read within the loop. No expected number is 0, so a getter that reports
        // success without writing a result still fails.
        uint64_t read = 0;
        ASSERT_TRUE(value->m_data->GetScaledValueUInt64(read));
        EXPECT_EQ(read, number);
    }
}

// position must be less than the number of recorders, since advancing past the end is undefined;
// the caller checks the size first. The cast to a reference throws std::bad_cast if the entry is
// of another type.
const CDataRecorder& RecorderAt(const CDeviceManager& manager, size_t position)
{
    auto recorder = manager.m_dataRecorders.begin();
    std::advance(recorder, position);
    return dynamic_cast<const CDataRecorder&>(**recorder);
}

// The full fixture read as a caller reads it: parse, begin, the four part reads, end.
struct FixtureRead {
    CDeviceIdentity identity;
    CDeviceManager manager;
    CDeviceHardware hardware;
    CApplicationProcess process;
    // The flags start as false because a failed ASSERT inside ReadFixtureWhole returns from that
    // function only, not from the test calling it. The callers therefore assert managerRead and,
    // where needed, processRead before they look at the objects.
    bool managerRead = false;
    bool processRead = false;
    bool ended = false;
    std::size_t managerSteps = 0;
};

// Fills a structure passed in and returns void, as the ASSERT macros require of the function that
// contains them. The reader and the window end with this call, so the tests examine the objects
// after the reader is gone.
void ReadFixtureWhole(FixtureRead& read)
{
    CEddFile reader;
    CRecordingProgressWindow window;
    ASSERT_TRUE(reader.Parse(ReadFixture("Recorders.xdd")));
    ASSERT_TRUE(reader.BeginRead("en", &window, &read.identity, &read.manager, &read.hardware, &read.process));
    reader.ReadDeviceIdentity(&read.identity);
    // Discards the messages of the parse, begin and identity steps, so that the count below
    // belongs to the manager read alone.
    window.Forget();
    read.managerRead = reader.ReadDeviceManager(&read.manager);
    // Has to be taken before the hardware and process reads, which could add steps of their own.
    read.managerSteps = window.Of(EddProgressMessage::Step).size();
    reader.ReadDeviceHardware(&read.hardware);
    read.processRead = reader.ReadApplicationProcess(&read.process);
    // Comes last and gets the same four objects as BeginRead. The links between recorders,
    // templates and parameters are checked after this call.
    read.ended = reader.EndRead(&read.identity, &read.manager, &read.hardware, &read.process);
}

// The expected numbers are counted in the fixture by XPath instead of being fixed here, so the
// fixture can grow without a change to this test. User levels count too, because the manager read
// posts a step for them as well.
TEST(EddFileDataRecorders, PostsOneStepPerRecorderAndUserLevelOfTheFixture)
{
    FixtureRead read;
    ReadFixtureWhole(read);
    ASSERT_TRUE(read.managerRead);
    const std::string recorders = XPathOf("Recorders.xdd", "count(//dataRecorder)");
    const std::string levels = XPathOf("Recorders.xdd", "count(//userLevel)");
    // std::stoul throws on an empty text, so a query that gave nothing is reported here as a plain
    // failure.
    ASSERT_FALSE(recorders.empty());
    EXPECT_EQ(read.managerSteps, std::stoul(recorders) + std::stoul(levels));
    EXPECT_EQ(read.manager.m_dataRecorders.size(), std::stoul(recorders));
}

// Lists the resolved selection objects, not the reference texts in m_parameterSelectionIDRefs. A
// text that matched no selection therefore leaves no entry.
std::vector<std::string> SelectionIDs(const CRecorderChannel& channel)
{
    std::vector<std::string> ids;
    for (const auto& selection : channel.m_parameterSelections) {
        ids.push_back(selection->m_uniqueID);
    }
    return ids;
}

// Follows pointers across the finished object graph. Most checks compare addresses and not ids,
// because equal ids would not show whether an object belongs to the right recorder or is a copy
// held elsewhere.
TEST(EddFileDataRecorders, AfterEndReadEveryRecorderIsResolvedAndLinkedOnItsOwn)
{
    FixtureRead read;
    ReadFixtureWhole(read);
    ASSERT_TRUE(read.managerRead);
    ASSERT_TRUE(read.processRead);
    EXPECT_TRUE(read.ended);
    ASSERT_EQ(read.manager.m_dataRecorders.size(), 2u);
    const CDataRecorder& first = RecorderAt(read.manager, 0);
    const CDataRecorder& second = RecorderAt(read.manager, 1);

    // Channels: bound to the recorder's buffer, or to its parameters without one.
    ASSERT_EQ(first.m_channels.size(), 2u);
    const CRecorderChannel& channel1 = *first.m_channels.front();
    const CRecorderChannel& channel2 = *first.m_channels.back();
    for (const CRecorderChannel* channel : {&channel1, &channel2}) {
        EXPECT_EQ(channel->m_recorder, &first);
        EXPECT_EQ(channel->m_bufferLink, first.m_buffer.get());
    }
    ASSERT_EQ(second.m_channels.size(), 1u);
    const CRecorderChannel& parameterChannel = *second.m_channels.front();
    // The second recorder's channel follows the parameters, and so does the channel's own buffer
    // object, which needs a link of its own.
    EXPECT_EQ(parameterChannel.m_parametersLink, second.m_parameters.get());
    ASSERT_NE(parameterChannel.m_channelBuffer, nullptr);
    EXPECT_EQ(parameterChannel.m_channelBuffer->m_parametersLink, second.m_parameters.get());

    // Parameter selections: one copy per text that names one, none for a text naming nothing.
    EXPECT_EQ(SelectionIDs(channel1), (std::vector<std::string>{"PSEL_Motion", "PSEL_Status"}));
    EXPECT_EQ(channel1.m_parameterSelections.front()->m_parameterReferences.size(), 2u);
    EXPECT_EQ(SelectionIDs(channel2), (std::vector<std::string>{"PSEL_Motion"}));
    EXPECT_TRUE(parameterChannel.m_parameterSelections.empty());

    // The first recorder's channel triggers: each mode configuration holds its own attribute
    // copies, one per uniqueID, and its values and channel are bound to them.
    ASSERT_EQ(first.m_triggerGroups.size(), 1u);
    const auto& triggers = first.m_triggerGroups.front()->m_triggers;
    ASSERT_EQ(triggers.size(), 2u);
    std::vector<const CTriggerConfiguration*> configurations;
    // The trigger at position i is expected to follow channel i, so index walks this array in step
    // with the loop below.
    const CRecorderChannel* expectedChannels[] = {&channel1, &channel2};
    size_t index = 0;
    for (const auto& trigger : triggers) {
        SCOPED_TRACE(index);
        ASSERT_EQ(trigger->m_modes.size(), 1u);
        // These triggers keep their configuration inside the mode, while the plain trigger of the
        // second recorder holds it directly.
        const CTriggerConfiguration& configuration = *trigger->m_modes.front()->m_configuration;
        configurations.push_back(&configuration);
        // Three condition values give two attribute copies, since high and low share ATT_Level and
        // the mask uses ATT_Mask. A copy made per value would give 3.
        ASSERT_EQ(configuration.m_triggerAttributes.size(), 2u);
        const CTriggerAttribute* level = configuration.FindAttribute("ATT_Level");
        const CTriggerAttribute* mask = configuration.FindAttribute("ATT_Mask");
        ASSERT_NE(level, nullptr);
        ASSERT_NE(mask, nullptr);
        EXPECT_EQ(level->m_labels.GetLabel(), "Level one");
        const CTriggerCondition& condition = *configuration.m_triggerConditions.front();
        EXPECT_EQ(condition.m_highValue->m_attribute, level);
        EXPECT_EQ(condition.m_lowValue->m_attribute, level);
        EXPECT_EQ(condition.m_maskValue->m_attribute, mask);
        ASSERT_NE(condition.m_modeEntry, nullptr);
        EXPECT_EQ(condition.m_modeEntry->m_uniqueID, "ENUM_Rising");
        ASSERT_NE(condition.m_channelReference, nullptr);
        EXPECT_EQ(condition.m_channelReference->m_channel, expectedChannels[index]);
        EXPECT_EQ(level->m_channelReference->m_channel, expectedChannels[index]);
        // The link runs both ways: the attribute refers to its channel, and the channel must list
        // that very attribute. The search compares pointers, so another copy with the same id does
        // not count.
        const auto& followers = expectedChannels[index]->m_triggerAttributes;
        EXPECT_NE(std::find(followers.begin(), followers.end(), level), followers.end());
        ++index;
    }
    // Two triggers must not share one configuration object, or binding the second to its channel
    // would change the first as well.
    EXPECT_NE(configurations[0], configurations[1]);

    // The second recorder's plain trigger: its value follows the second recorder's own attribute.
    ASSERT_EQ(second.m_triggerGroups.size(), 1u);
    const CTriggerBase& plain = *second.m_triggerGroups.front()->m_triggers.front();
    ASSERT_NE(plain.m_configuration, nullptr);
    ASSERT_EQ(plain.m_configuration->m_triggerAttributes.size(), 1u);
    const CTriggerAttribute* own = plain.m_configuration->m_triggerAttributes.front().get();
    // The label tells the recorders apart: "Level one" was expected for the first. Picking up the
    // first recorder's attribute here would show at once.
    EXPECT_EQ(own->m_labels.GetLabel(), "Level two");
    const CTriggerCondition& condition = *plain.m_configuration->m_triggerConditions.front();
    EXPECT_EQ(condition.m_highValue->m_attribute, own);
    EXPECT_EQ(condition.m_modeEntry->m_uniqueID, "ENUM_Falling");
    EXPECT_EQ(condition.m_lowValue->m_value, "3");  // kept from the template
    EXPECT_EQ(condition.m_recorderKind, 2);

    // Recorder configurations: the value is typed by the parameter it names.
    ASSERT_EQ(first.m_recorderConfigurations.size(), 1u);
    const CRecorderConfiguration& fast = *first.m_recorderConfigurations.front();
    EXPECT_EQ(fast.m_acquisitionMode, 0);
    ASSERT_EQ(fast.m_configuration->m_values.size(), 1u);
    const CConfigurationValue& value = *fast.m_configuration->m_values.front();
    ASSERT_NE(value.m_value, nullptr);
    // A data type is present only if the value was tied to the parameter it names, which is why
    // this is checked after the whole read.
    EXPECT_NE(value.m_value->GetDataType(), nullptr);
}

// Describes a recorder built by hand and the outcome of resolving it. result is the overall
// answer, while selections and modeInstalled show how far the work got even when the answer is
// false.
struct ResolutionCase {
    const char* name;
    bool templates;
    std::string modeText;           // of the trigger's one condition
    std::string configurationEnum;  // enumeration entry of the recorder configuration's value
    bool result;
    std::size_t selections;  // copies the channel got
    bool modeInstalled;
};

// Without templates, channels and triggers are passed over, but a recorder configuration with an
// unknown entry still makes the result false. With templates, a mode text that names no entry does
// the same.
TEST(EddFileRecorderResolution, ResolvesChannelsAndTriggersOnlyWithTemplatesAndConfigurationsAlways)
{
    // E_ok is the one enumeration entry in the process, so E_missing cannot be found. In the row
    // "with templates" the result is true although the channel also names a selection that does
    // not exist: that text yields no copy and is not an error.
    const ResolutionCase cases[] = {
        {"without templates nothing of channels and triggers", false, "", "", true, 0, false},
        {"without templates the configurations still count", false, "", "E_missing", false, 0, false},
        {"with templates", true, "E_ok", "E_ok", true, 1, true},
        {"an unconfigured condition names no mode", true, "", "", false, 1, false},
        {"a mode that names no entry", true, "E_missing", "", false, 1, false},
    };
    for (const ResolutionCase& row : cases) {
        SCOPED_TRACE(row.name);
        CEddFile reader;
        CDeviceIdentity identity;
        CDeviceManager manager;
        CDeviceHardware hardware;
        CApplicationProcess process;
        ASSERT_TRUE(
            BeginOn(reader, InProfileBody("<ApplicationProcess><dataTypeList><enum uniqueID=\"T\">"
                                          "<dataType><type>UINT</type></dataType><enumEntry uniqueID=\"E_ok\">" +
                                          kLabel +
                                          "<value>1</value></enumEntry></enum></dataTypeList>"
                                          "</ApplicationProcess>")));
        // Must precede ResolveReferences, because the enumeration entries that the mode and the
        // configuration value name are defined in the application process.
        ASSERT_TRUE(reader.ReadApplicationProcess(&process));

        auto recorder = std::make_unique<CDataRecorder>();
        if (row.templates) {
            auto selection = std::make_unique<CParameterSelection>();
            selection->m_uniqueID = "S";
            recorder->m_templates->m_parameterSelections.push_back(std::move(selection));
        } else {
            // A new recorder comes with a templates object, as the other branch uses it without
            // creating one, so the case without templates has to remove it.
            recorder->m_templates.reset();
        }
        auto channel = std::make_unique<CRecorderChannel>();
        // One text matches the template added above and one matches nothing, so with templates the
        // channel gets 1 copy and not 2.
        channel->m_parameterSelectionIDRefs = {"S", "missing"};
        recorder->m_channels.push_back(std::move(channel));
        auto trigger = std::make_unique<CTrigger>();
        // Has to run before m_configuration is used a few lines below. The recorder configuration
        // needs the same call.
        trigger->CreateConfiguration();
        auto condition = std::make_unique<CTriggerCondition>();
        // Clears the entry up front, so that a non-null pointer at the end can come only from
        // resolving.
        condition->m_modeEntry.reset();
        condition->m_triggerConditionModeValue = row.modeText;
        trigger->m_configuration->m_triggerConditions.push_back(std::move(condition));
        auto group = std::make_unique<CTriggerGroup>();
        group->m_triggers.push_back(std::move(trigger));
        recorder->m_triggerGroups.push_back(std::move(group));
        auto configuration = std::make_unique<CRecorderConfiguration>();
        configuration->CreateConfiguration();
        CConfigurationValue value;
        value.SetEnumEntryIDRef(row.configurationEnum);
        configuration->m_configuration->AddConfigurationValue(value);
        recorder->m_recorderConfigurations.push_back(std::move(configuration));
        // Taken before the move. Handing over the owning pointer does not move the recorder
        // itself, so this reference stays valid while the manager holds it, whereas the local
        // pointer is null afterwards.
        const CDataRecorder& kept = *recorder;
        manager.m_dataRecorders.push_back(std::move(recorder));

        EXPECT_EQ(reader.ResolveReferences(&identity, &manager, &hardware, &process), row.result);
        EXPECT_EQ(kept.m_channels.front()->m_parameterSelections.size(), row.selections);
        const CTriggerCondition& resolved =
            *kept.m_triggerGroups.front()->m_triggers.front()->m_configuration->m_triggerConditions.front();
        // Checked in every row, including those with a false result: a mode that could not be
        // found must leave the entry null.
        EXPECT_EQ(resolved.m_modeEntry != nullptr, row.modeInstalled);
    }
}

}  // namespace
}  // namespace arvo::test
