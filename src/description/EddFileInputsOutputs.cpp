// src/description/EddFileInputsOutputs.cpp
// The "inputsOutputs" groups of "DeviceManager": combined digital inputs/outputs, digital inputs
// and outputs, analog inputs and outputs, each tied to its parameters by references that are
// resolved once the whole description is read.
#include "description/EddFile.h"
#include "description/DeviceHardware.h"
#include "description/InputsOutputs.h"
#include "description/Labels.h"
#include "description/ParameterReference.h"
#include "util/XmlChildWalk.h"

#include <string>

namespace arvo {

namespace {

// The five kinds in the order a group reads them; the first that fails ends the group.
constexpr bool (CEddFile::*kGroupReaders[])(CInputsOutputs&) = {
    &CEddFile::ReadDigitalInputOutputs, &CEddFile::ReadDigitalInputs, &CEddFile::ReadDigitalOutputs,
    &CEddFile::ReadAnalogInputs,        &CEddFile::ReadAnalogOutputs,
};

}  // namespace

// Runs each group through the five kind readers and keeps it only if all of them succeed. One bad
// digital input therefore costs its group the analog inputs as well, while the groups that follow
// are still tried. Kept groups are appended and the list is not cleared here, so it is up to the
// caller to pass an empty one.
bool CEddFile::ReadInputsOutputs(CInputsOutputsList& inputsOutputs)
{
    bool result = true;
    CInputsOutputs group;
    ForEachChild(*this, "inputsOutputs", [&] {
        // The same object is used for each group. Clearing it drops what a group that failed
        // halfway has left behind.
        group.Clear();
        bool accepted = true;
        for (auto reader : kGroupReaders) {
            if (!(this->*reader)(group)) {
                accepted = false;
                break;
            }
        }
        if (!accepted) {
            result = false;
            // This leaves the callback for the current group, not ReadInputsOutputs.
            return;
        }
        auto copy = std::make_unique<CInputsOutputs>();
        copy->Copy(group);
        inputsOutputs.m_inputsOutputs.push_back(std::move(copy));
    });
    return result;
}

// First step for all five kinds. The two attributes are required; the callers hold on to the texts
// and pass them to SetIdentity after the rest of the element has read.
bool CEddFile::ReadInputOutputIdentity(std::string& uniqueID, std::string& id, CLabels& labels)
{
    if (!GetAttribute("uniqueID", &uniqueID) || !GetAttribute("id", &id)) {
        return false;
    }
    // Labels that do not read never cost an input or output its place.
    ReadLabels(labels);
    return true;
}

// Gathers the parts in locals and builds the element only after all of them have read, so a
// rejected one leaves nothing in the group. The walk goes on after a failure and each element
// posts its progress step, but the false result then makes ReadInputsOutputs drop the whole group.
bool CEddFile::ReadDigitalInputOutputs(CInputsOutputs& group)
{
    bool result = true;
    ForEachChild(*this, "digitalInputOutput", [&] {
        std::string uniqueID;
        std::string id;
        CLabels labels;
        CParameterReference mask;
        CParameterReference polarity;
        CParameterReference direction;
        CDigitalInputOutputDirection inputDirection;
        CDigitalInputOutputDirection outputDirection;
        bool accepted = ReadInputOutputIdentity(uniqueID, id, labels) && ReadReference("mask", mask) &&
                        ReadReference("polarity", polarity);
        // "direction" may be missing; the element is then stored with the three direction parts as
        // they were constructed. If it is there, a failure in one of its parts rejects the
        // element.
        if (accepted && GotoChild("direction")) {
            accepted = ReadReference(std::string(), direction) &&
                       ReadDigitalInputOutputDirection("inputDirection", inputDirection) &&
                       ReadDigitalInputOutputDirection("outputDirection", outputDirection);
            // Runs after a failed read too, so the cursor is back on the "digitalInputOutput"
            // element before the callback ends.
            GotoParent();
        }
        if (accepted) {
            auto element = std::make_unique<CDigitalInputOutput>();
            element->SetIdentity(uniqueID, id, labels);
            element->m_mask.Copy(mask);
            element->m_polarity.Copy(polarity);
            element->m_direction.Copy(direction);
            element->m_inputDirection.Copy(inputDirection);
            element->m_outputDirection.Copy(outputDirection);
            group.m_digitalInputOutputs.push_back(std::move(element));
        } else {
            result = false;
        }
        PostProgressStep();
    });
    return result;
}

// True means that the element is absent or that it was read in full. When it is absent, the record
// stays as the caller made it. When it is there, the record is reset at once but filled only after
// all parts have read, so a failure leaves it reset and not half filled.
bool CEddFile::ReadDigitalInputOutputDirection(const std::string& elementName, CDigitalInputOutputDirection& record)
{
    if (!GotoChild(elementName)) {
        return true;
    }
    record.Reset();
    CLabels labels;
    std::string value;
    std::string enumEntryIDRef;
    CParameterReference functionalitySelection;
    bool read = ReadLabels(labels);
    // A "value" decides before an "enumEntryIDRef"; one of the two must be there.
    if (read && !GetChildText("value", 0, &value)) {
        // With a "value" of 1 and an "enumEntryIDRef" side by side, the record gets "1" and an
        // empty reference text, as this branch is skipped. With neither, GotoChild fails here and
        // the direction is rejected.
        read = GotoChild("enumEntryIDRef");
        if (read) {
            read = GetAttribute("uniqueIDRef", &enumEntryIDRef);
            GotoParent();
        }
    }
    read = read && ReadReference("functionalitySelection", functionalitySelection);
    if (read) {
        record.m_labels.Copy(labels);
        record.m_value = value;
        record.m_enumEntryIDRef = enumEntryIDRef;
        record.m_functionalitySelection.Copy(functionalitySelection);
    }
    GotoParent();
    return read;
}

// Common body of the digital input and digital output readers, which differ in element name and
// type. Digital has to derive from CInputOutputBase and own the references used below. These are
// read straight into the new element; when one fails, the element is destroyed with the callback
// and does not reach the list.
template <typename Digital>
bool CEddFile::ReadDigitalElements(const char* elementName, std::list<std::unique_ptr<CInputOutputBase>>& list)
{
    bool result = true;
    ForEachChild(*this, elementName, [&] {
        std::string uniqueID;
        std::string id;
        CLabels labels;
        auto element = std::make_unique<Digital>();
        bool accepted = ReadInputOutputIdentity(uniqueID, id, labels) &&
                        ReadReference("functionalitySelection", element->m_functionalitySelection) &&
                        ReadReference("functionalityState", element->m_functionalityState) &&
                        ReadReference("polarity", element->m_polarity);
        // Without "mask" the mask reference stays empty; one that is there must read.
        if (accepted && HasChild("mask")) {
            accepted = ReadReference("mask", element->m_mask);
        }
        accepted = accepted && ReadReference("state", element->m_state);
        if (accepted) {
            element->SetIdentity(uniqueID, id, labels);
            list.push_back(std::move(element));
        } else {
            result = false;
        }
        PostProgressStep();
    });
    return result;
}

bool CEddFile::ReadDigitalInputs(CInputsOutputs& group)
{
    return ReadDigitalElements<CDigitalInput>("digitalInput", group.m_digitalInputs);
}

bool CEddFile::ReadDigitalOutputs(CInputsOutputs& group)
{
    return ReadDigitalElements<CDigitalOutput>("digitalOutput", group.m_digitalOutputs);
}

// Reads the text of the reference only. The pointer is emptied along with it, so that no earlier
// target stays beside the new text until references are resolved.
bool CEddFile::ReadPotentiometerReference(CPotentiometerReference& reference)
{
    reference.m_potentiometerIDRef.clear();
    reference.m_potentiometer.reset();
    return GetAttribute("uniqueIDRef", &reference.m_potentiometerIDRef);
}

// An input may name several potentiometers or none. Its references are read directly into the new
// object, which is given its identity and moved into the group once everything has succeeded.
bool CEddFile::ReadAnalogInputs(CInputsOutputs& group)
{
    bool result = true;
    ForEachChild(*this, "analogInput", [&] {
        std::string uniqueID;
        std::string id;
        CLabels labels;
        auto input = std::make_unique<CAnalogInput>();
        bool accepted = ReadInputOutputIdentity(uniqueID, id, labels);
        if (accepted && GotoChild("potentiometerIDRef")) {
            // The first reference that does not read rejects the input; the rest are not looked at.
            do {
                auto reference = std::make_unique<CPotentiometerReference>();
                accepted = ReadPotentiometerReference(*reference);
                if (accepted) {
                    input->m_potentiometers.push_back(std::move(reference));
                }
            } while (accepted && GotoNextSibling("potentiometerIDRef"));
            // The cursor stands on the last "potentiometerIDRef" looked at, good or bad. It must
            // return to the input before "functionalitySelection" and the other children are
            // looked up.
            GotoParent();
        }
        // The raw pointer is lent for the call; the input stays owned here until it is moved into
        // the group.
        accepted = accepted && ReadReference("functionalitySelection", input->m_functionalitySelection) &&
                   ReadAnalogInputFunctionalityStates(input.get()) && ReadReference("state", input->m_state);
        if (accepted) {
            input->SetIdentity(uniqueID, id, labels);
            group.m_analogInputs.push_back(std::move(input));
        } else {
            result = false;
        }
        PostProgressStep();
    });
    return result;
}

// Follows the analog input path without the potentiometers. As the chain stops at the first
// failure, an output whose states are bad does not get its "state" reference read.
bool CEddFile::ReadAnalogOutputs(CInputsOutputs& group)
{
    bool result = true;
    ForEachChild(*this, "analogOutput", [&] {
        std::string uniqueID;
        std::string id;
        CLabels labels;
        auto output = std::make_unique<CAnalogOutput>();
        const bool accepted = ReadInputOutputIdentity(uniqueID, id, labels) &&
                              ReadReference("functionalitySelection", output->m_functionalitySelection) &&
                              ReadAnalogOutputFunctionalityStates(output.get()) &&
                              ReadReference("state", output->m_state);
        if (accepted) {
            output->SetIdentity(uniqueID, id, labels);
            group.m_analogOutputs.push_back(std::move(output));
        } else {
            result = false;
        }
        PostProgressStep();
    });
    return result;
}

// State must come with m_reference already pointing to an object, because it is dereferenced below
// without a check. A missing "functionalityStates" element is a success with no states. A bad
// state is skipped and the others are still read, but the false result makes the caller reject the
// whole input or output, good states included.
template <typename State>
bool CEddFile::ReadFunctionalityStates(std::list<std::unique_ptr<State>>& states)
{
    if (!GotoChild("functionalityStates")) {
        return true;
    }
    bool result = true;
    ForEachChild(*this, "functionalityState", [&] {
        auto state = std::make_unique<State>();
        // Read with 64 bits and cut to 32 further down: 4294967295 becomes -1, and 4294967298
        // becomes 2 because the upper half is dropped.
        uint64_t selectionValue = 0;
        if (GetAttributeUInt64("selectionValue", &selectionValue) &&
            ReadReference(std::string(), *state->m_reference)) {
            // The low 32 bits as a signed number, so that "-1" stays -1.
            state->m_selectionValue = static_cast<int32_t>(static_cast<uint32_t>(selectionValue));
            states.push_back(std::move(state));
        } else {
            result = false;
        }
    });
    GotoParent();
    return result;
}

bool CEddFile::ReadAnalogInputFunctionalityStates(CAnalogInput* analogInput)
{
    // A null input counts as having nothing to read and gives true, without moving the cursor.
    return analogInput == nullptr || ReadFunctionalityStates(analogInput->m_functionalityStates);
}

bool CEddFile::ReadAnalogOutputFunctionalityStates(CAnalogOutput* analogOutput)
{
    return analogOutput == nullptr || ReadFunctionalityStates(analogOutput->m_functionalityStates);
}

}  // namespace arvo
