// tests/description/EddFileInputsOutputsTest.cpp
#include "DescriptionFixtures.h"
#include "description/DeviceManager.h"
#include "description/InputsOutputs.h"

#include <gtest/gtest.h>

#include <string>

namespace arvo::test {
namespace {

std::string EddFileInputsOutputsRef(const std::string& element, const std::string& parameter = "p")
{
    return "<" + element + "><paramIDRef uniqueIDRef=\"" + parameter + "\"/></" + element + ">";
}

std::string Element(const std::string& name, const std::string& uniqueID, const std::string& children)
{
    return "<" + name + " uniqueID=\"" + uniqueID + "\" id=\"" + uniqueID + "_id\">" + children + "</" + name + ">";
}

const std::string kDigitalRefs = EddFileInputsOutputsRef("functionalitySelection") + EddFileInputsOutputsRef("functionalityState") + EddFileInputsOutputsRef("polarity");

std::string DigitalInput(const std::string& uniqueID, const std::string& extra = EddFileInputsOutputsRef("state"))
{
    return Element("digitalInput", uniqueID, kDigitalRefs + extra);
}

std::string DigitalOutput(const std::string& uniqueID)
{
    return Element("digitalOutput", uniqueID, kDigitalRefs + EddFileInputsOutputsRef("state"));
}

std::string DigitalInputOutput(const std::string& uniqueID, const std::string& extra = "")
{
    return Element("digitalInputOutput", uniqueID, EddFileInputsOutputsRef("mask") + EddFileInputsOutputsRef("polarity") + extra);
}

std::string AnalogInput(const std::string& uniqueID, const std::string& potentiometers = "",
                        const std::string& states = "")
{
    return Element("analogInput", uniqueID, potentiometers + EddFileInputsOutputsRef("functionalitySelection") + states + EddFileInputsOutputsRef("state"));
}

std::string AnalogOutput(const std::string& uniqueID, const std::string& states = "")
{
    return Element("analogOutput", uniqueID, EddFileInputsOutputsRef("functionalitySelection") + states + EddFileInputsOutputsRef("state"));
}

std::string EddFileInputsOutputsGroup(const std::string& elements)
{
    return "<inputsOutputs>" + elements + "</inputsOutputs>";
}

const std::string kSecondInputWithoutState =
    EddFileInputsOutputsGroup(DigitalInputOutput("io1") + DigitalInput("in1") + DigitalInput("in2", "") + DigitalInput("in3") +
          DigitalOutput("out1") + AnalogInput("ai1") + AnalogOutput("ao1"));

// Each group as its elements' uniqueIDs in kind order, "[...]" per group.
std::string GroupsOf(const CDeviceManager& manager)
{
    std::string text;
    for (const auto& group : manager.m_inputsOutputsList->m_inputsOutputs) {
        std::string ids;
        for (const auto* list : {&group->m_digitalInputOutputs, &group->m_digitalInputs, &group->m_digitalOutputs,
                                 &group->m_analogInputs, &group->m_analogOutputs}) {
            for (const auto& element : *list) {
                ids += (ids.empty() ? "" : " ") + element->m_uniqueID;
            }
        }
        text += "[" + ids + "]";
    }
    return text;
}

struct IoRead {
    bool result = false;    // of ReadInputsOutputs on the same place
    std::string groups;     // what the device manager holds
    std::size_t steps = 0;  // progress steps the device manager read posted
};

IoRead ReadInManager(const std::string& managerChildren, CDeviceManager& manager)
{
    IoRead read;
    const std::string text = InProfileBody("<DeviceManager>" + managerChildren + "</DeviceManager>");
    CEddFile reader;
    CRecordingProgressWindow window;
    if (!BeginOn(reader, text)) {
        return read;
    }
    reader.StartProgress(&window, nullptr, nullptr, nullptr, nullptr);
    window.Forget();
    reader.ReadDeviceManager(&manager);
    read.steps = window.Of(EddProgressMessage::Step).size();
    read.groups = GroupsOf(manager);

    CEddFile direct;
    CInputsOutputsList list;
    if (BeginOn(direct, text) && direct.GotoChild("DeviceManager")) {
        direct.GotoChild("inputsOutputsList");
        read.result = direct.ReadInputsOutputs(list);
    }
    return read;
}

struct IoCase {
    const char* name;
    std::string managerChildren;
    bool result;
    std::string groups;
    std::size_t steps;
};

TEST(EddFileInputsOutputs, KeepsTheGroupsWhoseElementsAllRead)
{
    const IoCase cases[] = {
        {"groups directly under DeviceManager", EddFileInputsOutputsGroup(DigitalInput("a")) + EddFileInputsOutputsGroup(AnalogOutput("b")), true, "[a][b]", 2},
        {"only the first list counts, not the groups beside it",
         EddFileInputsOutputsGroup(DigitalInput("beside")) + "<inputsOutputsList>" + EddFileInputsOutputsGroup(DigitalInput("in")) +
             "</inputsOutputsList><inputsOutputsList>" + EddFileInputsOutputsGroup(DigitalInput("second")) + "</inputsOutputsList>",
         true, "[in]", 1},
        {"an empty group", EddFileInputsOutputsGroup(""), true, "[]", 0},
        {"every kind in one group",
         EddFileInputsOutputsGroup(AnalogOutput("ao") + AnalogInput("ai") + DigitalOutput("do") + DigitalInput("di") +
               DigitalInputOutput("dio")),
         true, "[dio di do ai ao]", 5},
        {"second digital input without state loses its group; the next group stays",
         kSecondInputWithoutState + EddFileInputsOutputsGroup(DigitalOutput("next")), false, "[next]", 4 + 1},
        {"broken label on a digital input",
         EddFileInputsOutputsGroup(Element("digitalInput", "l", "<label>no language</label>" + kDigitalRefs + EddFileInputsOutputsRef("state"))), true, "[l]",
         1},
        {"digital input/output without id",
         EddFileInputsOutputsGroup("<digitalInputOutput uniqueID=\"x\">" + EddFileInputsOutputsRef("mask") + EddFileInputsOutputsRef("polarity") + "</digitalInputOutput>"), false,
         "", 1},
        {"digital input without polarity",
         EddFileInputsOutputsGroup(Element("digitalInput", "np", EddFileInputsOutputsRef("functionalitySelection") + EddFileInputsOutputsRef("functionalityState") + EddFileInputsOutputsRef("state"))),
         false, "", 1},
        {"reference child without uniqueIDRef", EddFileInputsOutputsGroup(DigitalInput("bad", "<state><paramIDRef/></state>")), false, "",
         1},
        {"direction record with neither value nor enumEntryIDRef",
         EddFileInputsOutputsGroup(DigitalInputOutput(
             "d", "<direction><inputDirection>" + EddFileInputsOutputsRef("functionalitySelection") + "</inputDirection></direction>")),
         false, "", 1},
        {"direction record whose label has no language",
         EddFileInputsOutputsGroup(DigitalInputOutput("d", "<direction><outputDirection><label>x</label><value>1</value>" +
                                           EddFileInputsOutputsRef("functionalitySelection") + "</outputDirection></direction>")),
         false, "", 1},
        {"analog output without functionality states", EddFileInputsOutputsGroup(AnalogOutput("ao")), true, "[ao]", 1},
        {"functionality state without selectionValue",
         EddFileInputsOutputsGroup(AnalogOutput("ao",
                            "<functionalityStates><functionalityState><paramIDRef uniqueIDRef=\"p\"/>"
                            "</functionalityState></functionalityStates>")),
         false, "", 1},
        {"second potentiometer reference without uniqueIDRef",
         EddFileInputsOutputsGroup(AnalogInput("ai", "<potentiometerIDRef uniqueIDRef=\"pot1\"/><potentiometerIDRef/>")), false, "", 1},
    };
    for (const IoCase& row : cases) {
        SCOPED_TRACE(row.name);
        CDeviceManager manager;
        const IoRead read = ReadInManager(row.managerChildren, manager);
        EXPECT_EQ(read.result, row.result);
        EXPECT_EQ(read.groups, row.groups);
        EXPECT_EQ(read.steps, row.steps);
    }
}

const CInputsOutputs& OnlyGroup(const CDeviceManager& manager)
{
    return *manager.m_inputsOutputsList->m_inputsOutputs.front();
}

template <typename Element>
const Element& Nth(const CInputsOutputs::List& list, std::size_t index)
{
    auto position = list.begin();
    std::advance(position, index);
    return dynamic_cast<const Element&>(**position);
}

TEST(EddFileInputsOutputs, OptionalPartsStayEmptyWhereTheyAreMissing)
{
    const std::string direction =
        "<direction><paramIDRef uniqueIDRef=\"dir\"/><varDeclarationIDRef uniqueIDRef=\"m\"/>"
        "<inputDirection><label lang=\"en\">In</label><value>0</value><enumEntryIDRef uniqueIDRef=\"e_in\"/>" +
        EddFileInputsOutputsRef("functionalitySelection", "selIn") +
        "</inputDirection><outputDirection><enumEntryIDRef uniqueIDRef=\"e_out\"/>" +
        EddFileInputsOutputsRef("functionalitySelection", "selOut") + "</outputDirection></direction>";
    CDeviceManager manager;
    const IoRead read =
        ReadInManager(EddFileInputsOutputsGroup(DigitalInputOutput("io1", direction) + DigitalInputOutput("io2") +
                            DigitalInput("in1", EddFileInputsOutputsRef("mask", "m1") + EddFileInputsOutputsRef("state")) + DigitalInput("in2")),
                      manager);
    ASSERT_EQ(read.groups, "[io1 io2 in1 in2]");
    const CInputsOutputs& group = OnlyGroup(manager);

    const auto& withDirection = Nth<CDigitalInputOutput>(group.m_digitalInputOutputs, 0);
    EXPECT_EQ(withDirection.m_id, "io1_id");
    EXPECT_EQ(withDirection.m_direction.m_paramIDRef, "dir");
    EXPECT_EQ(withDirection.m_direction.m_varDeclarationIDRef, "m");
    // Both forms written: the value text is taken, the enumeration reference stays empty.
    EXPECT_EQ(withDirection.m_inputDirection.m_value, "0");
    EXPECT_EQ(withDirection.m_inputDirection.m_enumEntryIDRef, "");
    EXPECT_EQ(withDirection.m_inputDirection.m_functionalitySelection.m_paramIDRef, "selIn");
    EXPECT_EQ(withDirection.m_outputDirection.m_value, "");
    EXPECT_EQ(withDirection.m_outputDirection.m_enumEntryIDRef, "e_out");
    EXPECT_EQ(withDirection.m_outputDirection.m_functionalitySelection.m_paramIDRef, "selOut");

    const auto& withoutDirection = Nth<CDigitalInputOutput>(group.m_digitalInputOutputs, 1);
    EXPECT_FALSE(withoutDirection.m_direction.IsPresent());
    EXPECT_EQ(withoutDirection.m_inputDirection.m_value, "");
    EXPECT_FALSE(withoutDirection.m_outputDirection.m_functionalitySelection.IsPresent());

    EXPECT_EQ(Nth<CDigitalInput>(group.m_digitalInputs, 0).m_mask.m_paramIDRef, "m1");
    EXPECT_FALSE(Nth<CDigitalInput>(group.m_digitalInputs, 1).m_mask.IsPresent());
    EXPECT_EQ(Nth<CDigitalInput>(group.m_digitalInputs, 1).m_state.m_paramIDRef, "p");
}

TEST(EddFileInputsOutputs, ReadsPotentiometersAndSelectionValuesInDocumentOrder)
{
    auto state = [](const std::string& value, const std::string& parameter) {
        return "<functionalityState selectionValue=\"" + value + "\"><paramIDRef uniqueIDRef=\"" + parameter +
               "\"/></functionalityState>";
    };
    const std::string states = "<functionalityStates>" + state("0x10", "s16") + state("-1", "sMinus") +
                               state("#x20", "s32") + "</functionalityStates>";
    CDeviceManager manager;
    const IoRead read = ReadInManager(
        EddFileInputsOutputsGroup(AnalogInput("ai", "<potentiometerIDRef uniqueIDRef=\"pot1\"/><potentiometerIDRef uniqueIDRef=\"pot2\"/>",
                          states) +
              AnalogOutput("ao", states)),
        manager);
    ASSERT_EQ(read.groups, "[ai ao]");
    const CInputsOutputs& group = OnlyGroup(manager);
    const auto& input = Nth<CAnalogInput>(group.m_analogInputs, 0);
    std::string potentiometers;
    for (const auto& reference : input.m_potentiometers) {
        potentiometers += reference->m_potentiometerIDRef + ";";
    }
    EXPECT_EQ(potentiometers, "pot1;pot2;");
    auto statesOf = [](const auto& list) {
        std::string text;
        for (const auto& entry : list) {
            text += std::to_string(entry->m_selectionValue) + ":" + entry->m_reference->m_paramIDRef + ";";
        }
        return text;
    };
    EXPECT_EQ(statesOf(input.m_functionalityStates), "16:s16;-1:sMinus;32:s32;");
    EXPECT_EQ(statesOf(Nth<CAnalogOutput>(group.m_analogOutputs, 0).m_functionalityStates), "16:s16;-1:sMinus;32:s32;");
}

}  // namespace
}  // namespace arvo::test
