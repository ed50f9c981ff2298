// src/description/InputsOutputs.h
#pragma once

#include "description/Labels.h"
#include "description/ParameterReference.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace arvo {

class CParameterEnumEntry;
class CPotentiometer;

// What every input or output of a description has: its identity and labels.
class CInputOutputBase {
public:
    CInputOutputBase() = default;
    CInputOutputBase(const CInputOutputBase&) = delete;
    CInputOutputBase& operator=(const CInputOutputBase&) = delete;
    virtual ~CInputOutputBase() = default;
    // A record of the object's own class; the base's holds only the identity.
    virtual std::unique_ptr<CInputOutputBase> Clone() const;

    // Always true.
    bool SetIdentity(const std::string& uniqueID, const std::string& id, const CLabels& labels);
    void Copy(const CInputOutputBase& other);

    std::string m_uniqueID;
    std::string m_id;
    CLabels m_labels;
};

// A "digitalInput" and the parameters that configure it.
class CDigitalInput : public CInputOutputBase {
public:
    std::unique_ptr<CInputOutputBase> Clone() const override;
    void Copy(const CDigitalInput& other);

    CParameterReference m_functionalitySelection;
    CParameterReference m_functionalityState;
    CParameterReference m_polarity;
    CParameterReference m_mask;
    CParameterReference m_state;
};

// A "digitalOutput" and the parameters that configure it.
class CDigitalOutput : public CInputOutputBase {
public:
    std::unique_ptr<CInputOutputBase> Clone() const override;
    void Copy(const CDigitalOutput& other);

    CParameterReference m_functionalitySelection;
    CParameterReference m_functionalityState;
    CParameterReference m_polarity;
    CParameterReference m_mask;
    CParameterReference m_state;
};

// One setting (input or output) of the direction parameter of a combined digital input/output.
class CDigitalInputOutputDirection {
public:
    CDigitalInputOutputDirection();
    CDigitalInputOutputDirection(const CDigitalInputOutputDirection&) = delete;
    CDigitalInputOutputDirection& operator=(const CDigitalInputOutputDirection&) = delete;
    virtual ~CDigitalInputOutputDirection();
    virtual std::unique_ptr<CDigitalInputOutputDirection> Clone() const;

    void Reset();
    void Copy(const CDigitalInputOutputDirection& other);

    CLabels m_labels;
    std::string m_value;                               // as written in the description, or empty
    std::unique_ptr<CParameterEnumEntry> m_enumEntry;  // own copy of the named entry, once resolved
    std::string m_enumEntryIDRef;
    CParameterReference m_functionalitySelection;
};

// A "digitalInputOutput" whose direction can be switched.
class CDigitalInputOutput : public CInputOutputBase {
public:
    std::unique_ptr<CInputOutputBase> Clone() const override;
    void Copy(const CDigitalInputOutput& other);

    CParameterReference m_mask;
    CParameterReference m_polarity;
    CParameterReference m_direction;  // the parameter of the "direction" element
    CDigitalInputOutputDirection m_inputDirection;
    CDigitalInputOutputDirection m_outputDirection;
};

// A "potentiometerIDRef" of an analog input, with its own copy of the potentiometer once resolved.
class CPotentiometerReference {
public:
    CPotentiometerReference();
    CPotentiometerReference(const CPotentiometerReference&) = delete;
    CPotentiometerReference& operator=(const CPotentiometerReference&) = delete;
    virtual ~CPotentiometerReference();
    virtual std::unique_ptr<CPotentiometerReference> Clone() const;

    void Copy(const CPotentiometerReference& other);

    std::string m_potentiometerIDRef;
    std::unique_ptr<CPotentiometer> m_potentiometer;
};

// Pairs one value of an analog input's functionality selection with a parameter.
class CAnalogInputFunctionalityState {
public:
    CAnalogInputFunctionalityState();
    CAnalogInputFunctionalityState(const CAnalogInputFunctionalityState&) = delete;
    CAnalogInputFunctionalityState& operator=(const CAnalogInputFunctionalityState&) = delete;
    virtual ~CAnalogInputFunctionalityState();

    std::unique_ptr<CParameterReference> m_reference;  // exists from construction on
    int32_t m_selectionValue = -1;                     // -1: not set
};

// Pairs one value of an analog output's functionality selection with a parameter.
class CAnalogOutputFunctionalityState {
public:
    CAnalogOutputFunctionalityState();
    CAnalogOutputFunctionalityState(const CAnalogOutputFunctionalityState&) = delete;
    CAnalogOutputFunctionalityState& operator=(const CAnalogOutputFunctionalityState&) = delete;
    virtual ~CAnalogOutputFunctionalityState();

    int32_t m_selectionValue = -1;                     // -1: not set
    std::unique_ptr<CParameterReference> m_reference;  // exists from construction on
};

// An "analogInput": its potentiometers, parameters and functionality states.
class CAnalogInput : public CInputOutputBase {
public:
    CAnalogInput();
    ~CAnalogInput() override;
    std::unique_ptr<CInputOutputBase> Clone() const override;
    void Copy(const CAnalogInput& other);
    void ClearFunctionalityStates();

    std::list<std::unique_ptr<CPotentiometerReference>> m_potentiometers;
    CParameterReference m_functionalitySelection;
    CParameterReference m_state;
    std::list<std::unique_ptr<CAnalogInputFunctionalityState>> m_functionalityStates;
};

// An "analogOutput": its parameters and functionality states.
class CAnalogOutput : public CInputOutputBase {
public:
    CAnalogOutput();
    ~CAnalogOutput() override;
    std::unique_ptr<CInputOutputBase> Clone() const override;
    void Copy(const CAnalogOutput& other);
    void ClearFunctionalityStates();

    CParameterReference m_functionalitySelection;
    CParameterReference m_state;
    std::list<std::unique_ptr<CAnalogOutputFunctionalityState>> m_functionalityStates;
};

// The inputs and outputs of one description section, by kind.
class CInputsOutputs {
public:
    using List = std::list<std::unique_ptr<CInputOutputBase>>;

    CInputsOutputs() = default;
    CInputsOutputs(const CInputsOutputs&) = delete;
    CInputsOutputs& operator=(const CInputsOutputs&) = delete;
    virtual ~CInputsOutputs() = default;

    // Empties the five lists, then clones every member of the other's, each by its own class.
    void Copy(const CInputsOutputs& other);
    void Clear();

    List m_digitalInputOutputs;
    List m_digitalInputs;
    List m_digitalOutputs;
    List m_analogInputs;
    List m_analogOutputs;
};

// The inputs and outputs descriptions of a device manager.
class CInputsOutputsList {
public:
    CInputsOutputsList() = default;
    CInputsOutputsList(const CInputsOutputsList&) = delete;
    CInputsOutputsList& operator=(const CInputsOutputsList&) = delete;
    virtual ~CInputsOutputsList() = default;

    void Clear() { m_inputsOutputs.clear(); }

    std::list<std::unique_ptr<CInputsOutputs>> m_inputsOutputs;
};

}  // namespace arvo
