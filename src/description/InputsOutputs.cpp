// src/description/InputsOutputs.cpp
#include "description/InputsOutputs.h"

#include "description/DeviceHardware.h"
#include "description/ParameterEnumDataType.h"

namespace arvo {

namespace {

template <typename Record>
std::unique_ptr<CInputOutputBase> CloneOf(const Record& source)
{
    auto copy = std::make_unique<Record>();
    copy->Copy(source);
    return copy;
}

// New states with the source's selection values, each with its own copy of the reference.
template <typename State>
void CopyStates(const std::list<std::unique_ptr<State>>& source, std::list<std::unique_ptr<State>>& target)
{
    for (const auto& state : source) {
        auto copy = std::make_unique<State>();
        copy->m_selectionValue = state->m_selectionValue;
        copy->m_reference->Copy(*state->m_reference);
        target.push_back(std::move(copy));
    }
}

// Digital inputs and outputs: the identity, then their five references position by position.
template <typename Digital>
void CopyDigital(Digital& target, const Digital& source)
{
    if (&source == &target) {
        return;
    }
    target.CInputOutputBase::Copy(source);
    target.m_functionalitySelection.Copy(source.m_functionalitySelection);
    target.m_functionalityState.Copy(source.m_functionalityState);
    target.m_polarity.Copy(source.m_polarity);
    target.m_mask.Copy(source.m_mask);
    target.m_state.Copy(source.m_state);
}

void CloneList(const CInputsOutputs::List& source, CInputsOutputs::List& target)
{
    for (const auto& member : source) {
        target.push_back(member->Clone());
    }
}

}  // namespace

std::unique_ptr<CInputOutputBase> CInputOutputBase::Clone() const
{
    auto copy = std::make_unique<CInputOutputBase>();
    copy->Copy(*this);
    return copy;
}

bool CInputOutputBase::SetIdentity(const std::string& uniqueID, const std::string& id, const CLabels& labels)
{
    m_uniqueID = uniqueID;
    m_id = id;
    m_labels.Copy(labels);
    return true;
}

void CInputOutputBase::Copy(const CInputOutputBase& other)
{
    if (&other == this) {
        return;
    }
    m_uniqueID = other.m_uniqueID;
    m_id = other.m_id;
    m_labels.Copy(other.m_labels);
}

std::unique_ptr<CInputOutputBase> CDigitalInput::Clone() const
{
    return CloneOf(*this);
}

void CDigitalInput::Copy(const CDigitalInput& other)
{
    CopyDigital(*this, other);
}

std::unique_ptr<CInputOutputBase> CDigitalOutput::Clone() const
{
    return CloneOf(*this);
}

void CDigitalOutput::Copy(const CDigitalOutput& other)
{
    CopyDigital(*this, other);
}

CDigitalInputOutputDirection::CDigitalInputOutputDirection()
{
    Reset();
}

CDigitalInputOutputDirection::~CDigitalInputOutputDirection() = default;

std::unique_ptr<CDigitalInputOutputDirection> CDigitalInputOutputDirection::Clone() const
{
    auto copy = std::make_unique<CDigitalInputOutputDirection>();
    copy->Copy(*this);
    return copy;
}

void CDigitalInputOutputDirection::Reset()
{
    m_labels.Clear();
    m_value.clear();
    m_enumEntryIDRef.clear();
    m_enumEntry.reset();
    m_functionalitySelection.Reset();
}

void CDigitalInputOutputDirection::Copy(const CDigitalInputOutputDirection& other)
{
    if (&other == this) {
        return;
    }
    m_labels.Copy(other.m_labels);
    m_value = other.m_value;
    m_enumEntryIDRef = other.m_enumEntryIDRef;
    m_functionalitySelection.Copy(other.m_functionalitySelection);
    m_enumEntry = other.m_enumEntry ? other.m_enumEntry->Clone() : nullptr;
}

std::unique_ptr<CInputOutputBase> CDigitalInputOutput::Clone() const
{
    return CloneOf(*this);
}

void CDigitalInputOutput::Copy(const CDigitalInputOutput& other)
{
    if (&other == this) {
        return;
    }
    CInputOutputBase::Copy(other);
    m_mask.Copy(other.m_mask);
    m_polarity.Copy(other.m_polarity);
    m_direction.Copy(other.m_direction);
    m_inputDirection.Copy(other.m_inputDirection);
    m_outputDirection.Copy(other.m_outputDirection);
}

CPotentiometerReference::CPotentiometerReference() = default;
CPotentiometerReference::~CPotentiometerReference() = default;

std::unique_ptr<CPotentiometerReference> CPotentiometerReference::Clone() const
{
    auto copy = std::make_unique<CPotentiometerReference>();
    copy->Copy(*this);
    return copy;
}

void CPotentiometerReference::Copy(const CPotentiometerReference& other)
{
    if (&other == this) {
        return;
    }
    m_potentiometerIDRef.clear();
    m_potentiometer.reset();
    m_potentiometerIDRef = other.m_potentiometerIDRef;
    if (other.m_potentiometer) {
        m_potentiometer = other.m_potentiometer->Clone();
    }
}

CAnalogInputFunctionalityState::CAnalogInputFunctionalityState() : m_reference(std::make_unique<CParameterReference>())
{}

CAnalogInputFunctionalityState::~CAnalogInputFunctionalityState() = default;

CAnalogOutputFunctionalityState::CAnalogOutputFunctionalityState()
    : m_reference(std::make_unique<CParameterReference>())
{}

CAnalogOutputFunctionalityState::~CAnalogOutputFunctionalityState() = default;

CAnalogInput::CAnalogInput()
{
    ClearFunctionalityStates();
}

CAnalogInput::~CAnalogInput()
{
    ClearFunctionalityStates();
}

std::unique_ptr<CInputOutputBase> CAnalogInput::Clone() const
{
    return CloneOf(*this);
}

void CAnalogInput::Copy(const CAnalogInput& other)
{
    if (&other == this) {
        return;
    }
    CInputOutputBase::Copy(other);
    m_potentiometers.clear();
    for (const auto& potentiometer : other.m_potentiometers) {
        m_potentiometers.push_back(potentiometer->Clone());
    }
    m_functionalitySelection.Copy(other.m_functionalitySelection);
    m_state.Copy(other.m_state);
    ClearFunctionalityStates();
    CopyStates(other.m_functionalityStates, m_functionalityStates);
}

void CAnalogInput::ClearFunctionalityStates()
{
    m_functionalityStates.clear();
}

CAnalogOutput::CAnalogOutput()
{
    ClearFunctionalityStates();
}

CAnalogOutput::~CAnalogOutput()
{
    ClearFunctionalityStates();
}

std::unique_ptr<CInputOutputBase> CAnalogOutput::Clone() const
{
    return CloneOf(*this);
}

void CAnalogOutput::Copy(const CAnalogOutput& other)
{
    if (&other == this) {
        return;
    }
    CInputOutputBase::Copy(other);
    m_functionalitySelection.Copy(other.m_functionalitySelection);
    m_state.Copy(other.m_state);
    ClearFunctionalityStates();
    CopyStates(other.m_functionalityStates, m_functionalityStates);
}

void CAnalogOutput::ClearFunctionalityStates()
{
    m_functionalityStates.clear();
}

void CInputsOutputs::Copy(const CInputsOutputs& other)
{
    if (&other == this) {
        return;
    }
    Clear();
    CloneList(other.m_digitalInputOutputs, m_digitalInputOutputs);
    CloneList(other.m_digitalInputs, m_digitalInputs);
    CloneList(other.m_digitalOutputs, m_digitalOutputs);
    CloneList(other.m_analogInputs, m_analogInputs);
    CloneList(other.m_analogOutputs, m_analogOutputs);
}

void CInputsOutputs::Clear()
{
    m_digitalInputOutputs.clear();
    m_digitalInputs.clear();
    m_digitalOutputs.clear();
    m_analogInputs.clear();
    m_analogOutputs.clear();
}

}  // namespace arvo
