// src/description/TriggerCondition.h
#pragma once

// The records a trigger configuration holds: conditions (what is watched, in which mode, with
// which low, high and mask values) and attributes (editable values standing for a parameter).

#include "description/Labels.h"
#include "description/ParameterReference.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace arvo {

class CArchive;
class CParameterEntry;
class CParameterEnumEntry;
class CParameterValue;
class CRecorderChannelReference;
class CTriggerAttribute;

// One low, high or mask value of a trigger condition: a fixed value held as "DWORD", or the
// value of a trigger attribute of the same configuration.
class CTriggerConditionValue {
public:
    CTriggerConditionValue();
    CTriggerConditionValue(const CTriggerConditionValue&) = delete;
    CTriggerConditionValue& operator=(const CTriggerConditionValue&) = delete;
    virtual ~CTriggerConditionValue();

    void Reset();
    // The attribute link is not carried.
    std::unique_ptr<CTriggerConditionValue> Clone() const;
    bool CreateData();
    // The template's parameter and default value; false for an empty value text.
    bool SetDefault(const CParameterReference& reference, const std::string& valueText,
                    const std::string& encodingText);
    // A fixed value, else an attribute's uniqueID (a value text wins); false when both are empty.
    bool SetValue(const std::string& valueText, const std::string& encodingText,
                  const std::string& attributeIDRef);
    void Serialize(CArchive& archive);

    std::string m_value;
    std::unique_ptr<CParameterValue> m_data;
    CParameterReference m_reference;
    std::string m_triggerAttributeIDRef;
    CTriggerAttribute* m_attribute = nullptr;  // not owned

private:
    bool StoreValueText(const std::string& valueText, const std::string& encodingText);
};

// An editable value of a trigger configuration, standing for a parameter or for what a channel
// records; its value entry is a clone of that parameter's entry.
class CTriggerAttribute {
public:
    CTriggerAttribute();
    CTriggerAttribute(const CTriggerAttribute&) = delete;
    CTriggerAttribute& operator=(const CTriggerAttribute&) = delete;
    virtual ~CTriggerAttribute();

    // Labels and the condition values that follow the attribute stay.
    void Reset();
    CTriggerAttribute& Copy(const CTriggerAttribute& source);
    bool CreateParameterReference();
    bool CreateChannelReference();
    // The value entry becomes a clone of the channel's current object or the parameter's target.
    bool ResolveValueEntry();
    // Resolves again and carries the current value over to the new value entry.
    bool RefreshValueEntry();
    // Lists the condition value once.
    void AddConditionValue(CTriggerConditionValue& value);
    void Serialize(CArchive& archive);

    std::string m_uniqueID;
    CLabels m_labels;
    int32_t m_type = 0;  // 0 "edit"
    std::unique_ptr<CParameterReference> m_parameterReference;
    std::unique_ptr<CRecorderChannelReference> m_channelReference;
    std::unique_ptr<CParameterEntry> m_valueEntry;
    std::list<CTriggerConditionValue*> m_conditionValues;  // not owned
};

// What a trigger watches, in which mode, and the low, high and mask values it compares with.
class CTriggerCondition {
public:
    enum class ValueSlot { Low, High, Mask };

    CTriggerCondition();
    CTriggerCondition(const CTriggerCondition&) = delete;
    CTriggerCondition& operator=(const CTriggerCondition&) = delete;
    virtual ~CTriggerCondition();

    void Reset();
    CTriggerCondition& Copy(const CTriggerCondition& source);
    bool CreateParamValue();
    bool CreateChannelReference();
    bool CreateModeEntry();
    bool CreateValue(ValueSlot slot);
    std::unique_ptr<CTriggerConditionValue>& Value(ValueSlot slot);
    void Serialize(CArchive& archive);

    std::string m_uniqueID;
    std::unique_ptr<CParameterReference> m_triggerConditionParamValue;
    std::unique_ptr<CRecorderChannelReference> m_channelReference;
    int32_t m_selectedChannel = 0;
    int32_t m_selectedParameter = 0;
    CParameterReference m_triggerConditionParam;
    std::string m_triggerConditionModeValue;
    std::unique_ptr<CParameterEnumEntry> m_modeEntry;
    CParameterReference m_triggerConditionMode;
    std::unique_ptr<CTriggerConditionValue> m_lowValue;
    std::unique_ptr<CTriggerConditionValue> m_highValue;
    std::unique_ptr<CTriggerConditionValue> m_maskValue;
    int32_t m_recorderKind = 1;  // 1 buffer recorder, 2 parameter recorder
};

}  // namespace arvo
