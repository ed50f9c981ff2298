#include "description/TriggerCondition.h"

#include "description/DataRecorderParts.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterSimpleDataType.h"
#include "description/ParameterValue.h"
#include "description/RecorderChannel.h"
#include "dictionary/ParameterEntry.h"

#include <algorithm>

namespace arvo {

namespace {

std::unique_ptr<CParameterEntry> CloneEntry(const CParameterEntry& entry)
{
    auto copy = std::make_unique<CParameterEntry>();
    copy->Copy(entry);
    return copy;
}

}  // namespace

// --- CTriggerConditionValue ---

CTriggerConditionValue::CTriggerConditionValue() : m_data(std::make_unique<CParameterValue>()) {}

CTriggerConditionValue::~CTriggerConditionValue() = default;

void CTriggerConditionValue::Reset()
{
    m_value.clear();
    m_triggerAttributeIDRef.clear();
    m_data.reset();
    m_reference.Reset();
    m_attribute = nullptr;
}

std::unique_ptr<CTriggerConditionValue> CTriggerConditionValue::Clone() const
{
    auto copy = std::make_unique<CTriggerConditionValue>();
    copy->m_value = m_value;
    copy->m_triggerAttributeIDRef = m_triggerAttributeIDRef;
    copy->m_reference.Copy(m_reference);
    copy->m_data = m_data ? CParameterValue::Clone(*m_data) : nullptr;
    return copy;
}

bool CTriggerConditionValue::CreateData()
{
    return CreateWhenAbsent(m_data);
}

bool CTriggerConditionValue::StoreValueText(const std::string& valueText, const std::string& encodingText)
{
    if (valueText.empty() || !m_data) {
        return false;
    }
    m_value = valueText;
    CParameterSimpleDataType dword;
    const bool typed = dword.SetTypeName("DWORD");
    const bool textSet = m_data->SetValueText(valueText, encodingText);
    return typed && textSet && m_data->SetDataType(&dword);
}

bool CTriggerConditionValue::SetDefault(const CParameterReference& reference, const std::string& valueText,
                                        const std::string& encodingText)
{
    m_reference.Copy(reference);
    return StoreValueText(valueText, encodingText);
}

bool CTriggerConditionValue::SetValue(const std::string& valueText, const std::string& encodingText,
                                      const std::string& attributeIDRef)
{
    m_value.clear();
    m_data = std::make_unique<CParameterValue>();
    if (!valueText.empty()) {
        return StoreValueText(valueText, encodingText);
    }
    if (attributeIDRef.empty()) {
        return false;
    }
    m_triggerAttributeIDRef = attributeIDRef;
    return true;
}

void CTriggerConditionValue::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteString(m_value);
        archive.WriteString(m_triggerAttributeIDRef);
        m_reference.Serialize(archive);
        SerializeOptional(archive, m_data);
        return;
    }
    Reset();
    m_value = archive.ReadString();
    m_triggerAttributeIDRef = archive.ReadString();
    m_reference.Serialize(archive);
    SerializeOptional(archive, m_data);
}

// --- CTriggerAttribute ---

CTriggerAttribute::CTriggerAttribute()
    : m_parameterReference(std::make_unique<CParameterReference>()),
      m_channelReference(std::make_unique<CRecorderChannelReference>())
{
}

CTriggerAttribute::~CTriggerAttribute() = default;

void CTriggerAttribute::Reset()
{
    m_uniqueID.clear();
    m_type = 0;
    m_parameterReference.reset();
    m_channelReference.reset();
    m_valueEntry.reset();
}

CTriggerAttribute& CTriggerAttribute::Copy(const CTriggerAttribute& source)
{
    if (&source == this) {
        return *this;
    }
    Reset();
    m_uniqueID = source.m_uniqueID;
    m_labels.Copy(source.m_labels);
    m_type = source.m_type;
    if (source.m_parameterReference) {
        m_parameterReference = CParameterReference::Clone(*source.m_parameterReference);
    }
    if (source.m_channelReference) {
        m_channelReference = source.m_channelReference->Clone();
    }
    if (ResolveValueEntry() && source.m_valueEntry) {
        m_valueEntry->Copy(*source.m_valueEntry);
    }
    return *this;
}

bool CTriggerAttribute::CreateParameterReference()
{
    return CreateWhenAbsent(m_parameterReference);
}

bool CTriggerAttribute::CreateChannelReference()
{
    return CreateWhenAbsent(m_channelReference);
}

bool CTriggerAttribute::ResolveValueEntry()
{
    m_valueEntry.reset();
    CParameterEntry* entry = nullptr;
    if (m_channelReference && !m_channelReference->m_channelIDRef.empty()) {
        const CRecorderChannel* channel = m_channelReference->m_channel;
        if (channel == nullptr || !channel->FindCurrentObject(entry)) {
            return false;
        }
    } else if (m_parameterReference && !m_parameterReference->m_paramIDRef.empty()) {
        entry = m_parameterReference->m_target;
    }
    if (entry == nullptr) {
        return false;
    }
    m_valueEntry = CloneEntry(*entry);
    return true;
}

bool CTriggerAttribute::RefreshValueEntry()
{
    // Read and written unscaled, so that the number lands in the new entry unchanged.
    uint64_t number = 0;
    const bool read = !m_valueEntry || m_valueEntry->Value().GetScaledValueWithUInt64(1.0, 0.0, number);
    if (ResolveValueEntry() && m_valueEntry) {
        return m_valueEntry->Value().SetScaledValueWithUInt64(1.0, 0.0, number);
    }
    return read;
}

void CTriggerAttribute::AddConditionValue(CTriggerConditionValue& value)
{
    if (std::find(m_conditionValues.begin(), m_conditionValues.end(), &value) == m_conditionValues.end()) {
        m_conditionValues.push_back(&value);
    }
}

void CTriggerAttribute::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteString(m_uniqueID);
        m_labels.Serialize(archive);
        archive.WriteValue<int32_t>(m_type);
        SerializeOptional(archive, m_channelReference);
        SerializeOptional(archive, m_parameterReference);
        SerializeOptional(archive, m_valueEntry);
        return;
    }
    Reset();
    m_uniqueID = archive.ReadString();
    m_labels.Serialize(archive);
    m_type = archive.ReadValue<int32_t>();
    SerializeOptional(archive, m_channelReference);
    SerializeOptional(archive, m_parameterReference);
    if (ReadFlag(archive)) {
        // The stored entry is read into the resolved clone, else into a stand-in that is dropped,
        // so that what follows in the archive is read in step.
        if (ResolveValueEntry() && m_valueEntry) {
            m_valueEntry->Serialize(archive);
        } else {
            CParameterEntry discarded;
            discarded.Serialize(archive);
        }
    }
}

// --- CTriggerCondition ---

CTriggerCondition::CTriggerCondition()
    : m_modeEntry(std::make_unique<CParameterEnumEntry>()),
      m_lowValue(std::make_unique<CTriggerConditionValue>()),
      m_highValue(std::make_unique<CTriggerConditionValue>()),
      m_maskValue(std::make_unique<CTriggerConditionValue>())
{
}

CTriggerCondition::~CTriggerCondition() = default;

void CTriggerCondition::Reset()
{
    m_uniqueID.clear();
    m_triggerConditionModeValue.clear();
    m_triggerConditionParamValue.reset();
    m_channelReference.reset();
    m_modeEntry.reset();
    m_lowValue.reset();
    m_highValue.reset();
    m_maskValue.reset();
    m_selectedChannel = 0;
    m_selectedParameter = 0;
    m_triggerConditionParam.Reset();
    m_triggerConditionMode.Reset();
    m_recorderKind = 1;
}

CTriggerCondition& CTriggerCondition::Copy(const CTriggerCondition& source)
{
    if (&source == this) {
        return *this;
    }
    Reset();
    m_uniqueID = source.m_uniqueID;
    if (source.m_triggerConditionParamValue) {
        m_triggerConditionParamValue = CParameterReference::Clone(*source.m_triggerConditionParamValue);
    }
    m_triggerConditionParam.Copy(source.m_triggerConditionParam);
    if (source.m_channelReference) {
        m_channelReference = source.m_channelReference->Clone();
    }
    m_selectedChannel = source.m_selectedChannel;
    m_selectedParameter = source.m_selectedParameter;
    if (source.m_modeEntry) {
        m_modeEntry = source.m_modeEntry->Clone();
    }
    m_triggerConditionModeValue = source.m_triggerConditionModeValue;
    m_triggerConditionMode.Copy(source.m_triggerConditionMode);
    for (ValueSlot slot : {ValueSlot::Low, ValueSlot::High, ValueSlot::Mask}) {
        const auto& from = const_cast<CTriggerCondition&>(source).Value(slot);
        if (from) {
            Value(slot) = from->Clone();
        }
    }
    m_recorderKind = source.m_recorderKind;
    return *this;
}

bool CTriggerCondition::CreateParamValue()
{
    return CreateWhenAbsent(m_triggerConditionParamValue);
}

bool CTriggerCondition::CreateChannelReference()
{
    return CreateWhenAbsent(m_channelReference);
}

bool CTriggerCondition::CreateModeEntry()
{
    return CreateWhenAbsent(m_modeEntry);
}

bool CTriggerCondition::CreateValue(ValueSlot slot)
{
    return CreateWhenAbsent(Value(slot));
}

std::unique_ptr<CTriggerConditionValue>& CTriggerCondition::Value(ValueSlot slot)
{
    switch (slot) {
    case ValueSlot::Low:
        return m_lowValue;
    case ValueSlot::High:
        return m_highValue;
    case ValueSlot::Mask:
        break;
    }
    return m_maskValue;
}

void CTriggerCondition::Serialize(CArchive& archive)
{
    const bool storing = archive.IsStoring();
    if (storing) {
        archive.WriteString(m_uniqueID);
    } else {
        Reset();
        m_uniqueID = archive.ReadString();
    }
    SerializeOptional(archive, m_triggerConditionParamValue);
    m_triggerConditionParam.Serialize(archive);
    SerializeOptional(archive, m_channelReference);
    if (storing) {
        archive.WriteValue<int32_t>(m_selectedChannel);
        archive.WriteValue<int32_t>(m_selectedParameter);
    } else {
        m_selectedChannel = archive.ReadValue<int32_t>();
        m_selectedParameter = archive.ReadValue<int32_t>();
    }
    SerializeOptional(archive, m_modeEntry);
    if (storing) {
        archive.WriteString(m_triggerConditionModeValue);
    } else {
        m_triggerConditionModeValue = archive.ReadString();
    }
    m_triggerConditionMode.Serialize(archive);
    SerializeOptional(archive, m_lowValue);
    SerializeOptional(archive, m_highValue);
    SerializeOptional(archive, m_maskValue);
    if (storing) {
        archive.WriteValue<int32_t>(m_recorderKind);
    } else {
        m_recorderKind = archive.ReadValue<int32_t>();
    }
}

}  // namespace arvo
