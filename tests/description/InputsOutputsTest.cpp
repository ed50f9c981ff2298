// tests/description/InputsOutputsTest.cpp
#include "description/DeviceHardware.h"
#include "description/InputsOutputs.h"
#include "description/ParameterEnumDataType.h"

#include <gtest/gtest.h>

#include <vector>

namespace arvo {
namespace {

TEST(Connector, SetDataTakesOnlyTheExactTypeTexts)
{
    struct Case {
        const char* typeText;
        int32_t type;
        bool accepted;
    };
    const Case cases[] = {
        {"General", 1, true}, {"Sensor", 2, true}, {"sensor", 0, false}, {"Sensor ", 0, false}, {"", 0, false}};
    for (const Case& c : cases) {
        CLabels labels;
        labels.AddLabel("en", "X3", false);
        CParameterReference selection;
        selection.SetReference("P-select", "");
        CConnector connector;
        EXPECT_EQ(connector.SetData("C1", "X3", c.typeText, 3, labels, selection), c.accepted) << c.typeText;
        EXPECT_EQ(connector.m_type, c.type) << c.typeText;
        // The other fields are stored either way, and survive a copy.
        CConnector copy;
        copy.Copy(connector);
        EXPECT_EQ(copy.m_uniqueID, "C1");
        EXPECT_EQ(copy.m_id, "X3");
        EXPECT_EQ(copy.m_type, c.type);
        EXPECT_EQ(copy.m_index, 3);
        EXPECT_EQ(copy.m_labels.FindLabel("en"), "X3");
        EXPECT_EQ(copy.m_functionalitySelection.m_paramIDRef, "P-select");
    }
}

TEST(Connectors, CopyReplacesTheConnectorsByClones)
{
    CConnectors source;
    source.m_uniqueID = "Axis connectors";
    source.m_kindOfAccess = 2;
    source.m_connectors.push_back(std::make_unique<CConnector>());
    source.m_connectors.back()->m_id = "X1";
    CConnectors target;
    target.m_connectors.push_back(std::make_unique<CConnector>());
    target.m_connectors.push_back(std::make_unique<CConnector>());
    target.Copy(source);
    ASSERT_EQ(target.m_connectors.size(), 1u);
    EXPECT_EQ(target.m_connectors.front()->m_id, "X1");
    EXPECT_EQ(target.m_kindOfAccess, 2);
    EXPECT_NE(target.m_connectors.front().get(), source.m_connectors.front().get());

    CDeviceHardware hardware;  // made with its connectors list
    ASSERT_NE(hardware.m_connectorsList, nullptr);
    hardware.m_connectorsList->m_connectors.push_back(std::make_unique<CConnectors>());
    hardware.m_potentiometers.push_back(std::make_unique<CPotentiometer>());
}

TEST(AnalogInput, CopyGivesEachStateItsOwnReference)
{
    CAnalogInput source;
    source.SetIdentity("AI1", "1", CLabels());
    for (const int32_t value : {-1, 2}) {
        auto state = std::make_unique<CAnalogInputFunctionalityState>();
        state->m_selectionValue = value;
        state->m_reference->SetReference("P" + std::to_string(value), "");
        source.m_functionalityStates.push_back(std::move(state));
    }
    auto potentiometer = std::make_unique<CPotentiometerReference>();
    potentiometer->m_potentiometerIDRef = "POT1";
    source.m_potentiometers.push_back(std::move(potentiometer));
    source.m_state.SetReference("AI1-state", "");

    std::unique_ptr<CInputOutputBase> clone = source.Clone();
    ASSERT_EQ(typeid(*clone), typeid(CAnalogInput));
    const auto& copy = static_cast<const CAnalogInput&>(*clone);
    ASSERT_EQ(copy.m_functionalityStates.size(), 2u);
    EXPECT_EQ(copy.m_functionalityStates.front()->m_selectionValue, -1);
    EXPECT_EQ(copy.m_functionalityStates.back()->m_selectionValue, 2);
    EXPECT_EQ(copy.m_functionalityStates.back()->m_reference->m_paramIDRef, "P2");
    EXPECT_NE(copy.m_functionalityStates.front()->m_reference.get(),
              source.m_functionalityStates.front()->m_reference.get());
    EXPECT_EQ(copy.m_potentiometers.front()->m_potentiometerIDRef, "POT1");
    EXPECT_EQ(copy.m_state.m_paramIDRef, "AI1-state");
    EXPECT_EQ(copy.m_uniqueID, "AI1");

    CAnalogOutputFunctionalityState fresh;
    EXPECT_EQ(fresh.m_selectionValue, -1);
    EXPECT_NE(fresh.m_reference, nullptr);
}

TEST(PotentiometerReference, CopyTakesThePotentiometerOrItsAbsence)
{
    CPotentiometerReference withOne;
    withOne.m_potentiometerIDRef = "POT1";
    withOne.m_potentiometer = std::make_unique<CPotentiometer>();
    withOne.m_potentiometer->m_uniqueID = "POT1";
    withOne.m_potentiometer->m_id = "1";

    CPotentiometerReference target;
    target.Copy(withOne);
    ASSERT_NE(target.m_potentiometer, nullptr);
    EXPECT_NE(target.m_potentiometer.get(), withOne.m_potentiometer.get());
    EXPECT_EQ(target.m_potentiometer->m_id, "1");

    CPotentiometerReference without;
    without.m_potentiometerIDRef = "POT2";
    target.Copy(without);
    EXPECT_EQ(target.m_potentiometer, nullptr);
    EXPECT_EQ(target.m_potentiometerIDRef, "POT2");
}

TEST(InputsOutputs, CopyOfOneAnalogOutputLeavesTheOtherListsEmpty)
{
    CInputsOutputs source;
    auto output = std::make_unique<CAnalogOutput>();
    output->SetIdentity("AO1", "1", CLabels());
    output->m_functionalityStates.push_back(std::make_unique<CAnalogOutputFunctionalityState>());
    source.m_analogOutputs.push_back(std::move(output));
    CInputsOutputs target;
    target.m_digitalInputs.push_back(std::make_unique<CDigitalInput>());
    target.m_analogInputs.push_back(std::make_unique<CAnalogInput>());
    target.m_analogOutputs.push_back(std::make_unique<CAnalogOutput>());

    target.Copy(source);

    EXPECT_TRUE(target.m_digitalInputOutputs.empty());
    EXPECT_TRUE(target.m_digitalInputs.empty());
    EXPECT_TRUE(target.m_digitalOutputs.empty());
    EXPECT_TRUE(target.m_analogInputs.empty());
    ASSERT_EQ(target.m_analogOutputs.size(), 1u);
    ASSERT_EQ(typeid(*target.m_analogOutputs.front()), typeid(CAnalogOutput));
    const auto& copied = static_cast<const CAnalogOutput&>(*target.m_analogOutputs.front());
    EXPECT_EQ(copied.m_uniqueID, "AO1");
    EXPECT_EQ(copied.m_functionalityStates.size(), 1u);
}

TEST(DigitalInputOutput, StartsWithTwoEmptyDirectionsAndClonesThemApart)
{
    CDigitalInputOutput io;
    EXPECT_TRUE(io.m_inputDirection.m_value.empty());
    EXPECT_EQ(io.m_outputDirection.m_enumEntry, nullptr);
    io.m_inputDirection.m_value = "0";
    io.m_outputDirection.m_enumEntryIDRef = "E-out";
    io.m_outputDirection.m_enumEntry = std::make_unique<CParameterEnumEntry>();
    io.m_outputDirection.m_enumEntry->m_uniqueID = "E-out";
    io.m_direction.SetReference("P-direction", "");

    std::unique_ptr<CInputOutputBase> clone = io.Clone();
    ASSERT_EQ(typeid(*clone), typeid(CDigitalInputOutput));
    auto& copy = static_cast<CDigitalInputOutput&>(*clone);
    EXPECT_EQ(copy.m_inputDirection.m_value, "0");
    EXPECT_EQ(copy.m_outputDirection.m_enumEntryIDRef, "E-out");
    ASSERT_NE(copy.m_outputDirection.m_enumEntry, nullptr);
    EXPECT_NE(copy.m_outputDirection.m_enumEntry.get(), io.m_outputDirection.m_enumEntry.get());
    EXPECT_EQ(copy.m_direction.m_paramIDRef, "P-direction");
    copy.m_outputDirection.Reset();
    EXPECT_EQ(copy.m_outputDirection.m_enumEntry, nullptr);
    EXPECT_EQ(io.m_outputDirection.m_enumEntry->m_uniqueID, "E-out");

    CDigitalInput input;
    const std::vector<CParameterReference*> references{&input.m_functionalitySelection, &input.m_functionalityState,
                                                       &input.m_polarity, &input.m_mask, &input.m_state};
    for (size_t i = 0; i < references.size(); ++i) {
        references[i]->SetReference("DI-" + std::to_string(i), "");
    }
    const auto inputClone = input.Clone();
    const auto& inputCopy = static_cast<const CDigitalInput&>(*inputClone);
    EXPECT_EQ(inputCopy.m_functionalitySelection.m_paramIDRef, "DI-0");
    EXPECT_EQ(inputCopy.m_functionalityState.m_paramIDRef, "DI-1");
    EXPECT_EQ(inputCopy.m_polarity.m_paramIDRef, "DI-2");
    EXPECT_EQ(inputCopy.m_mask.m_paramIDRef, "DI-3");
    EXPECT_EQ(inputCopy.m_state.m_paramIDRef, "DI-4");

    // The base class clones only the identity.
    CInputOutputBase base;
    base.SetIdentity("B", "b", CLabels());
    EXPECT_EQ(typeid(*base.Clone()), typeid(CInputOutputBase));
}

}  // namespace
}  // namespace arvo
