// Data recorder description: channel linking, current objects, selections and triggers.

#include "EntryTestSupport.h"
#include "description/DataRecorder.h"
#include "description/ParameterSelection.h"
#include "description/RecorderChannel.h"
#include "description/Trigger.h"
#include "description/TriggerCondition.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace arvo {
namespace {

using test::MakeEntry;
using test::SimpleType;

// A recorder with one channel "ch" whose parameter names an object address, and one selection
// that offers two entries of index 0x3000 (sub-indices 0x11 and 0x22).
struct RecorderFixture {
    RecorderFixture()
        : type(SimpleType("UDINT")),
          selector(MakeEntry("Selector", type, 0x30001122)),
          first(MakeEntry("First", type, 0, 0x3000, 0x11)),
          second(MakeEntry("Second", type, 0, 0x3000, 0x22))
    {
        auto channel = std::make_unique<CRecorderChannel>();
        channel->m_uniqueID = "ch";
        channel->m_parameter->SetReference("Selector", "");
        channel->m_parameter->m_target = selector.get();
        auto selection = std::make_unique<CParameterSelection>();
        for (CParameterEntry* entry : {first.get(), second.get()}) {
            auto reference = std::make_unique<CParameterReference>();
            reference->SetReference(entry->m_uniqueID, "");
            reference->m_target = entry;
            selection->m_parameterReferences.push_back(std::move(reference));
        }
        channel->m_parameterSelections.push_back(std::move(selection));
        recorder.m_channels.push_back(std::move(channel));
    }
    CRecorderChannel& Channel() { return *recorder.m_channels.front(); }

    // A channel trigger on "ch" whose configuration has an attribute following the channel and a
    // condition whose high value takes the attribute's value.
    void AddChannelTrigger(const std::string& channelIDRef)
    {
        auto trigger = std::make_unique<CTriggerChannel>();
        trigger->m_channelReference.m_channelIDRef = channelIDRef;
        (void)trigger->CreateConfiguration();
        auto attribute = std::make_unique<CTriggerAttribute>();
        attribute->m_uniqueID = "level";
        auto condition = std::make_unique<CTriggerCondition>();
        condition->m_selectedChannel = 1;
        condition->m_highValue->m_triggerAttributeIDRef = "level";
        condition->m_lowValue->m_triggerAttributeIDRef = "missing";
        trigger->m_configuration->m_triggerAttributes.push_back(std::move(attribute));
        trigger->m_configuration->m_triggerConditions.push_back(std::move(condition));
        (void)trigger->ResolveReference();
        auto group = std::make_unique<CTriggerGroup>();
        group->m_uniqueID = "group";
        group->m_triggers.push_back(std::move(trigger));
        recorder.m_triggerGroups.push_back(std::move(group));
    }
    CTriggerConfiguration& TriggerConfiguration()
    {
        return *recorder.m_triggerGroups.front()->m_triggers.front()->m_configuration;
    }

    CParameterSimpleDataType type;
    std::unique_ptr<CParameterEntry> selector;
    std::unique_ptr<CParameterEntry> first;
    std::unique_ptr<CParameterEntry> second;
    CDataRecorder recorder;
};

TEST(DataRecorder, CurrentObjectTakesTheSubIndexFromTheByteTheRecorderKindUses)
{
    struct Case {
        const char* what;
        bool bufferInUse;
        bool parametersInUse;
        const char* expected;
    } const cases[] = {
        {"parameter recorder: bits 8..15", false, true, "First"},
        {"buffer recorder: bits 0..7", true, false, "Second"},
        {"both in use link to the buffer", true, true, "Second"},
    };
    for (const Case& c : cases) {
        RecorderFixture fixture;
        fixture.recorder.m_buffer->m_inUse = c.bufferInUse ? 1 : 0;
        fixture.recorder.m_parameters->m_inUse = c.parametersInUse ? 1 : 0;
        EXPECT_TRUE(fixture.recorder.LinkChannels()) << c.what;
        CParameterEntry* entry = nullptr;
        ASSERT_TRUE(fixture.Channel().FindCurrentObject(entry)) << c.what;
        EXPECT_EQ(entry->m_uniqueID, c.expected) << c.what;
        EXPECT_EQ(fixture.Channel().m_bufferLink != nullptr, c.bufferInUse) << c.what;
        // The parameter buffer is bound only for a parameter recorder.
        EXPECT_EQ(fixture.Channel().m_channelBuffer->m_inUse, c.bufferInUse ? 0 : 1) << c.what;
    }
}

TEST(DataRecorder, CurrentObjectFailsWithoutTargetOrMatchingEntry)
{
    RecorderFixture fixture;
    fixture.recorder.m_parameters->m_inUse = 1;
    EXPECT_TRUE(fixture.recorder.LinkChannels());
    CParameterEntry* entry = nullptr;
    (void)fixture.selector->Value().SetScaledValueWith(1.0, 0.0, 0x30003300);
    EXPECT_FALSE(fixture.Channel().FindCurrentObject(entry));
    fixture.Channel().m_parameter->m_target = nullptr;
    EXPECT_FALSE(fixture.Channel().FindCurrentObject(entry));
}

TEST(DataRecorder, ParameterRecorderChannelWithoutBufferFailsTheLink)
{
    RecorderFixture fixture;
    fixture.recorder.m_parameters->m_inUse = 1;
    fixture.Channel().m_channelBuffer.reset();
    EXPECT_FALSE(fixture.recorder.LinkChannels());
    EXPECT_EQ(fixture.Channel().m_recorder, &fixture.recorder);
}

TEST(DataRecorder, ChannelReferencesMatchTheUniqueIDExactly)
{
    RecorderFixture fixture;
    CRecorderChannelReference reference;
    reference.m_channelIDRef = "CH";
    EXPECT_FALSE(fixture.recorder.ResolveChannelReference(&reference));
    EXPECT_EQ(reference.m_channel, nullptr);
    EXPECT_FALSE(fixture.recorder.ResolveChannelReference(nullptr));
    reference.m_channelIDRef = "ch";
    ASSERT_TRUE(fixture.recorder.ResolveChannelReference(&reference));
    EXPECT_EQ(reference.m_channel, &fixture.Channel());
    auto copy = reference.Clone();
    EXPECT_EQ(copy->m_channelIDRef, "ch");
    EXPECT_EQ(copy->m_channel, nullptr);
}

TEST(DataRecorder, EmptySelectionNameFindsNothing)
{
    CRecorderTemplates templates;
    templates.m_parameterSelections.push_back(std::make_unique<CParameterSelection>());
    EXPECT_EQ(templates.FindParameterSelection(""), nullptr);
    templates.m_parameterSelections.back()->m_uniqueID = "sel";
    EXPECT_EQ(templates.FindParameterSelection("sel"), templates.m_parameterSelections.back().get());
}

TEST(DataRecorder, ResetKeepsTheInUseFlagsAndCopyRelinks)
{
    RecorderFixture fixture;
    fixture.recorder.m_buffer->m_inUse = 1;
    fixture.AddChannelTrigger("ch");
    CDataRecorder copy;
    copy.Copy(fixture.recorder);
    ASSERT_EQ(copy.m_channels.size(), 1u);
    EXPECT_EQ(copy.m_channels.front()->m_recorder, &copy);
    EXPECT_EQ(copy.m_channels.front()->m_bufferLink, copy.m_buffer.get());
    ASSERT_EQ(copy.m_triggerGroups.size(), 1u);
    EXPECT_TRUE(copy.m_triggerGroups.front()->m_triggers.front()->HasReference());
    copy.Reset();
    EXPECT_EQ(copy.m_buffer->m_inUse, 1);
    EXPECT_TRUE(copy.m_channels.empty());
    EXPECT_TRUE(copy.m_triggerGroups.empty());
}

TEST(ParameterSelection, CopiesAreUnresolvedAndIndependent)
{
    RecorderFixture fixture;
    auto& source = *fixture.Channel().m_parameterSelections.front();
    source.m_uniqueID = "sel";
    source.m_userLevelIDRefs = {"expert", "service"};
    CParameterSelection target;
    for (int i = 0; i < 5; ++i) {
        target.m_parameterReferences.push_back(std::make_unique<CParameterReference>());
    }
    target.Copy(source);
    target.Copy(target);
    fixture.Channel().m_parameterSelections.clear();  // deletes the source
    ASSERT_EQ(target.m_parameterReferences.size(), 2u);
    EXPECT_EQ(target.m_parameterReferences.front()->m_paramIDRef, "First");
    EXPECT_EQ(target.m_parameterReferences.front()->m_target, nullptr);
    EXPECT_EQ(target.m_userLevelIDRefs, (std::list<std::string>{"expert", "service"}));
}

TEST(Trigger, ChannelTriggerResolvesItsConfigurationAndListsBackReferencesOnce)
{
    RecorderFixture fixture;
    fixture.recorder.m_parameters->m_inUse = 1;
    fixture.AddChannelTrigger("ch");
    EXPECT_TRUE(fixture.recorder.LinkChannels());
    EXPECT_TRUE(fixture.recorder.LinkChannels());
    CTriggerConfiguration& configuration = fixture.TriggerConfiguration();
    CTriggerAttribute& attribute = *configuration.m_triggerAttributes.front();
    CTriggerCondition& condition = *configuration.m_triggerConditions.front();
    ASSERT_NE(attribute.m_valueEntry, nullptr);
    EXPECT_EQ(attribute.m_valueEntry->m_uniqueID, "First");
    EXPECT_EQ(fixture.Channel().m_triggerAttributes, (std::list<CTriggerAttribute*>{&attribute}));
    EXPECT_EQ(attribute.m_conditionValues, (std::list<CTriggerConditionValue*>{condition.m_highValue.get()}));
    EXPECT_EQ(condition.m_highValue->m_attribute, &attribute);
    // An attribute the configuration lacks leaves the value unbound without failing.
    EXPECT_EQ(condition.m_lowValue->m_attribute, nullptr);
    EXPECT_EQ(condition.m_recorderKind, 2);
    ASSERT_NE(condition.m_channelReference, nullptr);
    EXPECT_EQ(condition.m_channelReference->m_channel, &fixture.Channel());
}

TEST(Trigger, UnresolvedChannelTriggerFailsAndLeavesItsConfigurationAlone)
{
    RecorderFixture fixture;
    fixture.AddChannelTrigger("nowhere");
    EXPECT_FALSE(fixture.recorder.LinkChannels());
    const CTriggerBase& trigger = *fixture.recorder.m_triggerGroups.front()->m_triggers.front();
    EXPECT_FALSE(trigger.HasReference());
    EXPECT_TRUE(fixture.TriggerConfiguration().m_triggerAttributes.front()->m_conditionValues.empty());
    EXPECT_TRUE(fixture.recorder.ResolveTriggerGroup(fixture.recorder.m_triggerGroups.front().get()) == false);
    EXPECT_FALSE(fixture.recorder.ResolveTriggerGroup(nullptr));
}

TEST(TriggerConditionValue, SetValueAndSetDefaultFollowTheirTexts)
{
    CTriggerConditionValue value;
    EXPECT_TRUE(value.SetValue("0x10", "", "level"));
    EXPECT_EQ(value.m_value, "0x10");
    EXPECT_EQ(value.m_triggerAttributeIDRef, "");
    uint64_t number = 0;
    ASSERT_TRUE(value.m_data->GetScaledValueWithUInt64(1.0, 0.0, number));
    EXPECT_EQ(number, 16u);
    CTriggerConditionValue fromAttribute;
    EXPECT_TRUE(fromAttribute.SetValue("", "", "level"));
    EXPECT_EQ(fromAttribute.m_triggerAttributeIDRef, "level");
    EXPECT_FALSE(fromAttribute.SetValue("", "", ""));
    CParameterReference reference;
    reference.SetReference("Threshold", "");
    CTriggerConditionValue byDefault;
    EXPECT_FALSE(byDefault.SetDefault(reference, "", ""));
    EXPECT_EQ(byDefault.m_reference.m_paramIDRef, "Threshold");
}

TEST(TriggerAttribute, MissingReferenceLeavesNoValueEntry)
{
    CTriggerAttribute attribute;
    EXPECT_FALSE(attribute.ResolveValueEntry());
    attribute.m_parameterReference->SetReference("Unknown", "");
    EXPECT_FALSE(attribute.ResolveValueEntry());
    EXPECT_EQ(attribute.m_valueEntry, nullptr);
    CTriggerConfiguration configuration;
    auto bare = std::make_unique<CTriggerAttribute>();
    bare->m_parameterReference.reset();
    configuration.m_triggerAttributes.push_back(std::move(bare));
    CParameterReference reference;
    EXPECT_FALSE(configuration.ApplyParameterReference(reference));
}

// --- archives ---

std::string DecodeWithPython(const std::vector<uint8_t>& bytes, const std::string& script)
{
    const std::string path = (std::filesystem::temp_directory_path() / ("arvo-rec-" + std::to_string(::getpid()))).string();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return {};
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    const std::string command = "/usr/bin/python3 -c '" + script + "' " + path;
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buffer[256];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        out += buffer;
    }
    if (pipe != nullptr) {
        ::pclose(pipe);
    }
    std::filesystem::remove(path);
    return out;
}

// Reads the short strings and 32-bit integers of a stored condition value.
constexpr const char* kDecodeConditionValue =
    "import struct,sys\n"
    "b=open(sys.argv[1],\"rb\").read();p=0\n"
    "def s():\n"
    " global p;n=b[p];p+=1;t=b[p:p+n].decode();p+=n;return t\n"
    "def i():\n"
    " global p;v=struct.unpack_from(\"<i\",b,p)[0];p+=4;return v\n"
    "print(s(),s(),s(),s(),i(),i(),sep=\"|\")\n";

TEST(TriggerArchive, ConditionValueBytesDecodeAndLoadBackEqual)
{
    CTriggerConditionValue value;
    CParameterReference reference;
    reference.SetReference("Threshold", "");
    (void)value.SetDefault(reference, "", "");
    value.m_value = "12";
    value.m_triggerAttributeIDRef = "level";
    value.m_data.reset();
    CArchive store;
    value.Serialize(store);
    EXPECT_EQ(DecodeWithPython(store.GetBytes(), kDecodeConditionValue), "12|level|Threshold||0|0\n");
    CArchive load(store.GetBytes());
    CTriggerConditionValue loaded;
    loaded.Serialize(load);
    EXPECT_EQ(loaded.m_value, "12");
    EXPECT_EQ(loaded.m_triggerAttributeIDRef, "level");
    EXPECT_EQ(loaded.m_reference.m_paramIDRef, "Threshold");
    EXPECT_EQ(loaded.m_data, nullptr);
    EXPECT_TRUE(load.IsBufferEmpty());
}

TEST(TriggerArchive, TriggerLoadsBackWithAnyNonzeroFlagAndRejectsHugeCounts)
{
    CTrigger trigger;
    trigger.m_uniqueID = "t";
    (void)trigger.CreateConfiguration();
    trigger.m_configuration->m_triggerAttributes.push_back(std::make_unique<CTriggerAttribute>());
    trigger.m_configuration->m_triggerConditions.push_back(std::make_unique<CTriggerCondition>());
    trigger.m_configuration->m_triggerConditions.front()->m_uniqueID = "cond";
    auto mode = std::make_unique<CTriggerMode>();
    mode->m_uniqueID = "rising";
    trigger.m_modes.push_back(std::move(mode));
    CArchive store;
    trigger.Serialize(store);
    std::vector<uint8_t> bytes = store.GetBytes();
    ASSERT_EQ(bytes[0], 1u);  // the configuration's flag
    bytes[0] = 7;
    CArchive load(bytes);
    CTrigger loaded;
    loaded.Serialize(load);
    EXPECT_TRUE(load.IsBufferEmpty());
    ASSERT_NE(loaded.m_configuration, nullptr);
    EXPECT_EQ(loaded.m_configuration->m_triggerConditions.front()->m_uniqueID, "cond");
    EXPECT_EQ(loaded.m_modes.front()->m_uniqueID, "rising");
    EXPECT_EQ(loaded.m_uniqueID, "t");

    std::vector<uint8_t> huge = {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x0F};
    CArchive hostile(huge);
    CTrigger victim;
    EXPECT_THROW(victim.Serialize(hostile), CArchiveException);
}

TEST(TriggerArchive, UnresolvedAttributeEntryIsReadPastSoTheArchiveStaysInStep)
{
    CTriggerAttribute attribute;
    attribute.m_uniqueID = "level";
    attribute.m_parameterReference->SetReference("First", "");
    CParameterSimpleDataType type = SimpleType("UDINT");
    attribute.m_valueEntry = MakeEntry("First", type, 5);
    CTriggerAttribute after;
    after.m_uniqueID = "next";
    CArchive store;
    attribute.Serialize(store);
    after.Serialize(store);
    CArchive load(store.GetBytes());
    CTriggerAttribute loaded;
    CTriggerAttribute loadedAfter;
    loaded.Serialize(load);
    loadedAfter.Serialize(load);
    EXPECT_EQ(loaded.m_uniqueID, "level");
    EXPECT_EQ(loaded.m_valueEntry, nullptr);
    EXPECT_EQ(loadedAfter.m_uniqueID, "next");
    EXPECT_TRUE(load.IsBufferEmpty());
}

}  // namespace
}  // namespace arvo
