// tests/description/EddFileTriggerGroupsTest.cpp
#include "RecorderTestSupport.h"
#include "description/ParameterReference.h"
#include "description/RecorderChannel.h"
#include "description/Trigger.h"
#include "description/TriggerCondition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arvo::test {
namespace {

// This must stay above the strings that use it: constants of one source file are initialized from
// top to bottom, and one placed earlier would read it before it is constructed.
const std::string kEddFileTriggerGroupsLabel = "<label lang=\"en\">L</label>";

std::string TemplateCondition(const std::string& id)
{
    // The three defaults differ on purpose. In a summary, "5/2/3" shows that the high value came
    // from a setting while low and mask kept the template's 2 and 3.
    return "<triggerCondition uniqueID=\"" + id +
           "\"><triggerConditionParam/><triggerConditionMode/>"
           "<triggerConditionHigh><defaultValue>1</defaultValue></triggerConditionHigh>"
           "<triggerConditionLow><defaultValue>2</defaultValue></triggerConditionLow>"
           "<triggerConditionMask><defaultValue>3</defaultValue></triggerConditionMask></triggerCondition>";
}

// The selections differ in size so that the number of triggers tells which one was used: "SEL3"
// gives three channel triggers, "SEL1" one, and "PSEL" two parameter triggers. The two conditions
// "c1" and "c2" make it visible that a configuration holds every template condition, including one
// that no setting names.
const std::string kTemplates =
    "<recorderTemplateList>"
    "<channelSelection uniqueID=\"SEL3\"><channelIDRef uniqueIDRef=\"A\"/><channelIDRef uniqueIDRef=\"B\"/>"
    "<channelIDRef uniqueIDRef=\"C\"/></channelSelection>"
    "<channelSelection uniqueID=\"SEL1\"><channelIDRef uniqueIDRef=\"A\"/></channelSelection>"
    "<parameterSelection uniqueID=\"PSEL\"><paramIDRef uniqueIDRef=\"P1\"/><paramIDRef uniqueIDRef=\"P2\"/>"
    "</parameterSelection>"
    "<triggerAttribute type=\"edit\" uniqueID=\"att\">" +
    kEddFileTriggerGroupsLabel + "</triggerAttribute>" + TemplateCondition("c1") + TemplateCondition("c2") + "</recorderTemplateList>";

// The identifiers A, B and C are those the channel selections in kTemplates refer to; renaming one
// here breaks the references there.
const std::string kChannels = "<channels><channel uniqueID=\"A\">" + kEddFileTriggerGroupsLabel +
                              "<parameterSelectionIDRef uniqueIDRef=\"PSEL\"/></channel>"
                              "<channel uniqueID=\"B\">" +
                              kEddFileTriggerGroupsLabel +
                              "<parameterSelectionIDRef uniqueIDRef=\"PSEL\"/></channel>"
                              "<channel uniqueID=\"C\">" +
                              kEddFileTriggerGroupsLabel + "<parameterSelectionIDRef uniqueIDRef=\"PSEL\"/></channel></channels>";

// Empty markers that name nothing themselves. In a trigger made from a selection they stand for
// the channel or parameter that the trigger was made for.
const std::string kSelectedChannel = "<selectedChannel/>";
const std::string kSelectedParameter = "<selectedParameter/>";

std::string ParamIDRef(const std::string& uniqueID)
{
    return "<paramIDRef uniqueIDRef=\"" + uniqueID + "\"/>";
}

std::string Value(const std::string& text)
{
    return "<value>" + text + "</value>";
}

// Gives a value by reference to a trigger attribute instead of a number; a summary shows it as
// "@att".
std::string Attribute(const std::string& uniqueID)
{
    return "<triggerAttributeIDRef uniqueIDRef=\"" + uniqueID + "\"/>";
}

// One "triggerConditionIDRef"; an empty low or mask is left out, "none" leaves out the high value.
std::string Setting(const std::string& condition, const std::string& paramValue, const std::string& high = Value("5"),
                    const std::string& low = "", const std::string& mask = "", const std::string& mode = "m")
{
    // The parameter value and the high, low and mask values are inserted as raw markup, so a case
    // can pass a marker, a reference, two elements in a chosen order, or nothing at all.
    std::string text = "<triggerConditionIDRef uniqueIDRef=\"" + condition + "\"><triggerConditionParamValue>" +
                       paramValue + "</triggerConditionParamValue>";
    // Leaving out the mode or the high value is an error the reader must notice, so "none" is
    // needed to build such input. An omitted low or mask is allowed and keeps the default of the
    // template.
    if (mode != "none") {
        text += "<triggerConditionModeValue><enumEntryIDRef uniqueIDRef=\"" + mode + "\"/></triggerConditionModeValue>";
    }
    if (high != "none") {
        text += "<triggerConditionHighValue>" + high + "</triggerConditionHighValue>";
    }
    if (!low.empty()) {
        text += "<triggerConditionLowValue>" + low + "</triggerConditionLowValue>";
    }
    if (!mask.empty()) {
        text += "<triggerConditionMaskValue>" + mask + "</triggerConditionMaskValue>";
    }
    return text + "</triggerConditionIDRef>";
}

std::string Modes(const std::string& modes)
{
    // With an empty argument this is still an element, and that differs from leaving it out. A
    // trigger with an empty mode selection gets no configuration of its own, while a trigger
    // without any selection gets one filled with the template defaults.
    return "<triggerModeSelection>" + modes + "</triggerModeSelection>";
}

std::string Mode(const std::string& id, const std::string& settings)
{
    // Empty settings are valid: the mode then holds all template conditions with their defaults.
    return "<triggerMode uniqueID=\"" + id + "\">" + kEddFileTriggerGroupsLabel + settings + "</triggerMode>";
}

std::string ChannelSelection(const std::string& uniqueIDRef, const std::string& children)
{
    // The children normally carry the mode selection. Passing none builds the faulty selection
    // that one of the cases needs.
    return "<channelSelectionIDRef uniqueIDRef=\"" + uniqueIDRef + "\">" + children + "</channelSelectionIDRef>";
}

std::string ParameterSelection(const std::string& uniqueIDRef, const std::string& children)
{
    return "<parameterSelectionIDRef uniqueIDRef=\"" + uniqueIDRef + "\">" + children + "</parameterSelectionIDRef>";
}

std::string Trigger(const std::string& id, const std::string& children)
{
    return "<trigger uniqueID=\"" + id + "\">" + kEddFileTriggerGroupsLabel + children + "</trigger>";
}

std::string EddFileTriggerGroupsGroup(const std::string& id, const std::string& selection)
{
    // An empty selection still writes "triggerSelection", which makes a valid group without
    // triggers. The case that lacks this element writes its markup by hand.
    return "<triggerGroup uniqueID=\"" + id + "\">" + kEddFileTriggerGroupsLabel + "<triggerSelection>" + selection +
           "</triggerSelection></triggerGroup>";
}

std::string ValueSummary(const CTriggerConditionValue& value)
{
    // A reference takes precedence over the number, and the "@" keeps an attribute called "5"
    // apart from the value 5.
    return value.m_triggerAttributeIDRef.empty() ? value.m_value : "@" + value.m_triggerAttributeIDRef;
}

// "c1(what,mode,high/low/mask)"; what is the configured parameter, or ch:/par: and what the marker got.
std::string ConditionSummary(const CTriggerCondition& condition)
{
    // A condition that no setting has named may have no parameter value, so the pointer is tested
    // and the text stays empty.
    std::string what =
        condition.m_triggerConditionParamValue ? condition.m_triggerConditionParamValue->m_paramIDRef : "";
    // The channel marker is looked at first and replaces the text taken from the parameter. In a
    // plain trigger the marker is set but there is no channel to refer to, which gives "ch:" with
    // nothing behind it.
    if (condition.m_selectedChannel != 0) {
        what = "ch:" + (condition.m_channelReference ? condition.m_channelReference->m_channelIDRef : "");
    } else if (condition.m_selectedParameter != 0) {
        what = "par:" + what;
    }
    return condition.m_uniqueID + "(" + what + "," + condition.m_triggerConditionModeValue + "," +
           ValueSummary(*condition.m_highValue) + "/" + ValueSummary(*condition.m_lowValue) + "/" +
           ValueSummary(*condition.m_maskValue) + ")";
}

std::string ConfigurationSummary(const CTriggerConfiguration& configuration)
{
    std::string text = "{";
    for (const auto& condition : configuration.m_triggerConditions) {
        // A space follows every condition, the last one included, so expected texts end in " }"
        // and kUnset carries its own trailing space.
        text += ConditionSummary(*condition) + " ";
    }
    return text + "}";
}

std::string TriggerSummary(const CTriggerBase& trigger)
{
    std::string text;
    // The dynamic type decides the form of the text, so a trigger built as the wrong class fails
    // the comparison even if its contents are right. A type that matches none of the three leaves
    // this part empty.
    if (const auto* channel = dynamic_cast<const CTriggerChannel*>(&trigger)) {
        text = "ch(" + channel->m_channelReference.m_channelIDRef + ")";
    } else if (const auto* parameter = dynamic_cast<const CTriggerParameter*>(&trigger)) {
        text = "par(" + parameter->m_parameterReference.m_paramIDRef + ")";
    } else if (const auto* plain = dynamic_cast<const CTrigger*>(&trigger)) {
        text = "t(" + plain->m_uniqueID + ")";
    }
    for (const auto& mode : trigger.m_modes) {
        // The configurations of the modes are printed under the identifier of the mode, which
        // keeps them apart from the trigger's own configuration, marked "own".
        text += " " + mode->m_uniqueID + ConfigurationSummary(*mode->m_configuration);
    }
    // The pointer is null when the trigger works through a mode selection, so "own" appears only
    // for triggers that carry their settings directly.
    if (trigger.m_configuration) {
        text += " own" + ConfigurationSummary(*trigger.m_configuration);
    }
    if (!trigger.m_conditionalSupportIDRef.empty()) {
        text += " support=" + trigger.m_conditionalSupportIDRef;
    }
    return text;
}

// Every trigger of every group, "group: trigger; trigger"; "dropped" when the recorder was not kept.
std::vector<std::string> EddFileTriggerGroupsGroupsOf(const std::string& groups)
{
    CDeviceManager manager;
    const RecordersRead read = ReadRecorders(
        Recorder(kChannels, kTemplates, "<triggerGroupSelection>" + groups + "</triggerGroupSelection>"), manager);
    // Returned before front() is used, which needs a recorder. The word also separates a refused
    // recorder from one that was kept without groups, which gives an empty list.
    if (read.recorders.empty()) {
        return {"dropped"};
    }
    std::vector<std::string> summaries;
    for (const auto& group : read.recorders.front()->m_triggerGroups) {
        std::string text = group->m_uniqueID + ":";
        for (const auto& trigger : group->m_triggers) {
            // Triggers are added in the order they are stored, so the summary checks their
            // sequence too.
            text.append(" ").append(TriggerSummary(*trigger)).append(";");
        }
        summaries.push_back(text);
    }
    return summaries;
}

struct GroupCase {
    const char* name;
    std::string groups;
    std::vector<std::string> expected;
};

// The condition "c2" when no setting names it: no parameter, no mode, and the template values 1, 2
// and 3. It follows "c1" in the expected texts, because conditions keep the order of the
// templates.
const std::string kUnset = "c2(,,1/2/3) ";

TEST(EddFileTriggerGroups, BuildsTheTriggersOfEachGroupAsTheSelectionsAndSettingsSay)
{
    // With "SEL3" this one mode is applied to three channels. The trigger for channel B reads
    // "ch(B) m1{c1(ch:B,m,5/2/3) c2(,,1/2/3) }": the marker has become B, the high value comes
    // from the setting and the rest from the templates.
    const std::string mode = Modes(Mode("m1", Setting("c1", kSelectedChannel)));
    // Several rows pin down which of two competing entries counts. Only the first channel
    // selection is used, and a parameter reference beats the channel marker, which in turn beats
    // the parameter marker. For one condition named twice the later setting wins, but a low value
    // of 7 from the first setting remains, giving "8/7/3". Channel triggers come before parameter
    // triggers and plain ones, whatever their order in the document. An unknown condition or an
    // unusable value drops the whole recorder, even beside a good group.
    const GroupCase cases[] = {
        {"no trigger group", "", {}},
        {"a channel selection of three",
         EddFileTriggerGroupsGroup("g", ChannelSelection("SEL3", mode)),
         {"g: ch(A) m1{c1(ch:A,m,5/2/3) " + kUnset + "}; ch(B) m1{c1(ch:B,m,5/2/3) " + kUnset +
          "}; ch(C) m1{c1(ch:C,m,5/2/3) " + kUnset + "};"}},
        {"a channel selection that names none", EddFileTriggerGroupsGroup("g", ChannelSelection("SEL_X", mode)), {"g:"}},
        {"two channel selections: the first counts",
         EddFileTriggerGroupsGroup("g", ChannelSelection("SEL1", mode) + ChannelSelection("SEL3", mode)),
         {"g: ch(A) m1{c1(ch:A,m,5/2/3) " + kUnset + "};"}},
        {"a channel selection without modes stops the selection",
         EddFileTriggerGroupsGroup("g", ChannelSelection("SEL1", "") + Trigger("T", Modes(""))),
         {"dropped"}},
        {"parameter triggers",
         EddFileTriggerGroupsGroup("g", ParameterSelection("PSEL", Modes(Mode("m1", Setting("c2", kSelectedParameter))))),
         {"g: par(P1) m1{c1(,,1/2/3) c2(par:P1,m,5/2/3) }; par(P2) m1{c1(,,1/2/3) c2(par:P2,m,5/2/3) };"}},
        {"channel, then parameter, then plain triggers",
         EddFileTriggerGroupsGroup("g",
               Trigger("T", Modes("")) + ParameterSelection("PSEL", Modes("")) + ChannelSelection("SEL1", Modes(""))),
         {"g: ch(A); par(P1); par(P2); t(T);"}},
        {"a trigger with an empty mode selection", EddFileTriggerGroupsGroup("g", Trigger("T", Modes(""))), {"g: t(T);"}},
        {"a trigger without modes or settings",
         EddFileTriggerGroupsGroup("g", Trigger("T", "")),
         {"g: t(T) own{c1(,,1/2/3) " + kUnset + "};"}},
        {"a trigger with its own settings and a conditional support",
         EddFileTriggerGroupsGroup("g", Trigger("T", Setting("c1", ParamIDRef("w"), Attribute("att"), Value("9"), Attribute("att")) +
                                     "<conditionalSupportIDRef uniqueIDRef=\"cs\"/>")),
         {"g: t(T) own{c1(w,m,@att/9/@att) " + kUnset + "} support=cs;"}},
        {"a mode naming a condition the templates lack",
         EddFileTriggerGroupsGroup("g", Trigger("T", Modes(Mode("m1", Setting("c9", kSelectedChannel))))),
         {"dropped"}},
        {"a plain trigger naming a condition the templates lack",
         EddFileTriggerGroupsGroup("g", Trigger("T", Setting("c9", ParamIDRef("w")))),
         {"dropped"}},
        {"paramIDRef before the selectedChannel marker",
         EddFileTriggerGroupsGroup("g", Trigger("T", Setting("c1", ParamIDRef("w") + kSelectedChannel))),
         {"g: t(T) own{c1(w,m,5/2/3) " + kUnset + "};"}},
        {"selectedChannel before selectedParameter",
         EddFileTriggerGroupsGroup("g", Trigger("T", Setting("c1", kSelectedParameter + kSelectedChannel))),
         {"g: t(T) own{c1(ch:,m,5/2/3) " + kUnset + "};"}},
        {"a paramIDRef without uniqueIDRef", EddFileTriggerGroupsGroup("g", Trigger("T", Setting("c1", "<paramIDRef/>"))), {"dropped"}},
        {"an empty parameter value", EddFileTriggerGroupsGroup("g", Trigger("T", Setting("c1", ""))), {"dropped"}},
        {"a value before a trigger attribute",
         EddFileTriggerGroupsGroup("g", Trigger("T", Setting("c1", ParamIDRef("w"), Value("6") + Attribute("att")))),
         {"g: t(T) own{c1(w,m,6/2/3) " + kUnset + "};"}},
        {"an empty value and no attribute",
         EddFileTriggerGroupsGroup("g", Trigger("T", Setting("c1", ParamIDRef("w"), Value("")))),
         {"dropped"}},
        {"a value that is no number",
         EddFileTriggerGroupsGroup("g", Trigger("T", Setting("c1", ParamIDRef("w"), Value("x")))),
         {"dropped"}},
        {"no high value", EddFileTriggerGroupsGroup("g", Trigger("T", Setting("c1", ParamIDRef("w"), "none"))), {"dropped"}},
        {"no mode value",
         EddFileTriggerGroupsGroup("g", Trigger("T", Setting("c1", ParamIDRef("w"), Value("5"), "", "", "none"))),
         {"dropped"}},
        {"one condition named twice: the later settings win",
         EddFileTriggerGroupsGroup("g", Trigger("T", Setting("c1", ParamIDRef("w"), Value("5"), Value("7")) +
                                     Setting("c1", ParamIDRef("v"), Value("8")))),
         {"g: t(T) own{c1(v,m,8/7/3) " + kUnset + "};"}},
        {"a group without triggerSelection", "<triggerGroup uniqueID=\"g\">" + kEddFileTriggerGroupsLabel + "</triggerGroup>", {"dropped"}},
        {"a good group and a bad one", EddFileTriggerGroupsGroup("g", "") + EddFileTriggerGroupsGroup("h", Trigger("T", Setting("c9", ""))), {"dropped"}},
    };
    for (const GroupCase& row : cases) {
        // The name is attached to every failure inside this pass, which is the way to tell the
        // rows apart.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EddFileTriggerGroupsGroupsOf(row.groups), row.expected);
    }
}

TEST(EddFileTriggerGroups, EveryChannelTriggerHoldsModeCopiesOfItsOwn)
{
    CDeviceManager manager;
    // The second mode has no settings, so the test also covers copies that nothing changes
    // afterwards and that could be shared unnoticed.
    const std::string groups =
        EddFileTriggerGroupsGroup("g", ChannelSelection("SEL3", Modes(Mode("m1", Setting("c1", kSelectedChannel)) + Mode("m2", ""))));
    const RecordersRead read = ReadRecorders(
        Recorder(kChannels, kTemplates, "<triggerGroupSelection>" + groups + "</triggerGroupSelection>"), manager);
    ASSERT_EQ(read.recorders.size(), 1u);
    const auto& triggers = read.recorders.front()->m_triggerGroups.front()->m_triggers;
    // These sizes are asserted because the total further down depends on them.
    ASSERT_EQ(triggers.size(), 3u);
    // Plain addresses without ownership; they stay valid because the recorders in "read" live to
    // the end of the test.
    std::vector<const CTriggerCondition*> conditions;
    for (const auto& trigger : triggers) {
        ASSERT_EQ(trigger->m_modes.size(), 2u);
        for (const auto& mode : trigger->m_modes) {
            for (const auto& condition : mode->m_configuration->m_triggerConditions) {
                conditions.push_back(condition.get());
            }
        }
    }
    // Three triggers with two modes each, and both template conditions in every mode, make 12
    // objects.
    ASSERT_EQ(conditions.size(), 3u * 2u * 2u);
    // All 66 pairs are compared. If two triggers shared a mode, the same address would turn up
    // twice, and setting the channel for one trigger would change it for the other.
    for (size_t i = 0; i < conditions.size(); ++i) {
        for (size_t j = i + 1; j < conditions.size(); ++j) {
            EXPECT_NE(conditions[i], conditions[j]);
        }
    }
}

// A selection multiplies the template conditions; past the bound the recorder is refused before
// anything is copied for it.
TEST(EddFileTriggerGroups, RefusesASelectionWhoseCopiesWouldPassTheBound)
{
    std::string templates = "<recorderTemplateList><channelSelection uniqueID=\"WIDE\">";
    // Every reference names the same channel, because the number of entries matters here and not
    // their variety; a repeated channel counts again each time.
    for (int i = 0; i < 1001; ++i) {
        templates += "<channelIDRef uniqueIDRef=\"A\"/>";
    }
    templates += "</channelSelection>";
    // With one mode the selection asks for 1001 * 1 * 100 = 100100 copies of conditions. The small
    // recorder below needs 3 * 1 * 2 = 6.
    for (int i = 0; i < 100; ++i) {
        templates += TemplateCondition(std::string("c").append(std::to_string(i)));
    }
    templates += "</recorderTemplateList>";
    // The mode is empty on purpose: even without settings it takes a copy of every template
    // condition, so the amount comes from the templates and the selection alone.
    const std::string wide = "<triggerGroupSelection>" + EddFileTriggerGroupsGroup("g", ChannelSelection("WIDE", Modes(Mode("m", "")))) +
                             "</triggerGroupSelection>";
    const std::string bounded = Recorder(kChannels, templates, wide);
    const std::string small =
        Recorder(kChannels, kTemplates,
                 "<triggerGroupSelection>" + EddFileTriggerGroupsGroup("g", ChannelSelection("SEL3", Modes(Mode("m", "")))) +
                     "</triggerGroupSelection>");
    CDeviceManager manager;
    // The recorder to be refused stands first, so the test also shows that the list is read on
    // past it.
    const RecordersRead read = ReadRecorderList(bounded + small, manager);
    // The refused recorder still counts as a step, which keeps the progress in line with the
    // number of recorders in the list.
    EXPECT_EQ(read.steps, 2u);
    ASSERT_EQ(read.recorders.size(), 1u);
    // Three triggers identify the survivor as the small recorder, since the wide selection would
    // have given 1001.
    EXPECT_EQ(read.recorders.front()->m_triggerGroups.front()->m_triggers.size(), 3u);
}

}  // namespace
}  // namespace arvo::test
