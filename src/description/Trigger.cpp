#include "description/Trigger.h"

#include "description/DataRecorderParts.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterDataType.h"
#include "description/TriggerCondition.h"
#include "dictionary/ParameterEntry.h"

namespace arvo {

namespace {

// The fewest bytes one stored member takes, so that a count read from a file is checked against
// what is left before anything is made for it.
constexpr size_t kMinStoredAttributeBytes = 17;
constexpr size_t kMinStoredConditionBytes = 40;
constexpr size_t kMinStoredModeBytes = 9;

template <typename Member>
void SerializeList(CArchive& archive, std::list<std::unique_ptr<Member>>& members, size_t minBytes)
{
    if (archive.IsStoring()) {
        WriteListCount(archive, members.size());
        for (const auto& member : members) {
            member->Serialize(archive);
        }
        return;
    }
    members.clear();
    const uint32_t count = ReadListCount(archive, minBytes);
    for (uint32_t i = 0; i < count; ++i) {
        auto member = std::make_unique<Member>();
        member->Serialize(archive);
        members.push_back(std::move(member));
    }
}

// A configuration behind its presence flag.
void SerializeConfiguration(CArchive& archive, std::unique_ptr<CTriggerConfiguration>& configuration)
{
    SerializeOptional(archive, configuration);
}

}  // namespace

// --- CTriggerConfiguration ---

CTriggerConfiguration::CTriggerConfiguration() = default;
CTriggerConfiguration::~CTriggerConfiguration() = default;

CTriggerConfiguration& CTriggerConfiguration::Copy(const CTriggerConfiguration& source)
{
    if (&source == this) {
        return *this;
    }
    m_triggerConditions.clear();
    m_triggerAttributes.clear();
    for (const auto& attribute : source.m_triggerAttributes) {
        auto copy = std::make_unique<CTriggerAttribute>();
        copy->Copy(*attribute);
        m_triggerAttributes.push_back(std::move(copy));
    }
    for (const auto& condition : source.m_triggerConditions) {
        auto copy = std::make_unique<CTriggerCondition>();
        copy->Copy(*condition);
        m_triggerConditions.push_back(std::move(copy));
    }
    return *this;
}

CTriggerAttribute* CTriggerConfiguration::FindAttribute(const std::string& uniqueID) const
{
    for (const auto& attribute : m_triggerAttributes) {
        if (attribute->m_uniqueID == uniqueID) {
            return attribute.get();
        }
    }
    return nullptr;
}

bool CTriggerConfiguration::ApplyChannelReference(const CRecorderChannelReference& reference)
{
    bool result = true;
    for (const auto& condition : m_triggerConditions) {
        if (condition->m_selectedChannel != 0) {
            (void)condition->CreateChannelReference();
            condition->m_channelReference->Copy(reference);
        }
    }
    for (const auto& attribute : m_triggerAttributes) {
        if (!attribute->m_channelReference) {
            result = false;
            continue;
        }
        attribute->m_channelReference->Copy(reference);
        (void)attribute->ResolveValueEntry();
    }
    return result;
}

bool CTriggerConfiguration::ApplyParameterReference(const CParameterReference& reference)
{
    bool result = true;
    for (const auto& condition : m_triggerConditions) {
        if (condition->m_selectedParameter != 0) {
            (void)condition->CreateParamValue();
            condition->m_triggerConditionParamValue->Copy(reference);
        }
    }
    for (const auto& attribute : m_triggerAttributes) {
        if (!attribute->m_parameterReference) {
            result = false;
            continue;
        }
        attribute->m_parameterReference->Copy(reference);
        (void)attribute->ResolveValueEntry();
    }
    return result;
}

void CTriggerConfiguration::Serialize(CArchive& archive)
{
    SerializeList(archive, m_triggerAttributes, kMinStoredAttributeBytes);
    SerializeList(archive, m_triggerConditions, kMinStoredConditionBytes);
}

// --- CTriggerMode ---

CTriggerMode::CTriggerMode() = default;
CTriggerMode::~CTriggerMode() = default;

std::unique_ptr<CTriggerMode> CTriggerMode::Clone() const
{
    auto copy = std::make_unique<CTriggerMode>();
    copy->m_uniqueID = m_uniqueID;
    copy->m_labels.Copy(m_labels);
    if (m_configuration) {
        copy->m_configuration = std::make_unique<CTriggerConfiguration>();
        copy->m_configuration->Copy(*m_configuration);
    }
    return copy;
}

bool CTriggerMode::CreateConfiguration()
{
    return CreateWhenAbsent(m_configuration);
}

void CTriggerMode::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteString(m_uniqueID);
    } else {
        m_uniqueID = archive.ReadString();
    }
    SerializeConfiguration(archive, m_configuration);
    m_labels.Serialize(archive);
}

// --- CTriggerBase ---

CTriggerBase::CTriggerBase()
{
    CTriggerBase::InitClassName();
}

CTriggerBase::~CTriggerBase() = default;

std::unique_ptr<CTriggerBase> CTriggerBase::Clone() const
{
    return nullptr;
}

void CTriggerBase::InitClassName()
{
    m_className = "CTriggerBase";
}

std::string CTriggerBase::GetName() const
{
    return {};
}

std::string CTriggerBase::GetDescription() const
{
    return {};
}

bool CTriggerBase::IsKindOf(const std::string& className) const
{
    return EqualsClassName(m_className, className);
}

void CTriggerBase::Reset()
{
    m_modes.clear();
    m_configuration.reset();
    m_conditionalSupport.reset();
    m_conditionalSupportIDRef.clear();
}

CTriggerBase& CTriggerBase::Copy(const CTriggerBase& source)
{
    if (&source == this) {
        return *this;
    }
    Reset();
    for (const auto& mode : source.m_modes) {
        m_modes.push_back(mode->Clone());
    }
    if (source.m_configuration) {
        m_configuration = std::make_unique<CTriggerConfiguration>();
        m_configuration->Copy(*source.m_configuration);
    }
    if (source.m_conditionalSupport) {
        m_conditionalSupport = source.m_conditionalSupport->Clone();
    }
    m_conditionalSupportIDRef = source.m_conditionalSupportIDRef;
    return *this;
}

bool CTriggerBase::CreateConfiguration()
{
    return CreateWhenAbsent(m_configuration);
}

void CTriggerBase::Serialize(CArchive& archive)
{
    if (!archive.IsStoring()) {
        Reset();
    }
    SerializeConfiguration(archive, m_configuration);
    SerializeOptional(archive, m_conditionalSupport);
    if (archive.IsStoring()) {
        archive.WriteString(m_conditionalSupportIDRef);
    } else {
        m_conditionalSupportIDRef = archive.ReadString();
    }
    SerializeList(archive, m_modes, kMinStoredModeBytes);
}

template <typename Apply>
bool CTriggerBase::ApplyToConfigurations(const Apply& apply)
{
    bool result = true;
    for (const auto& mode : m_modes) {
        if (mode->m_configuration) {
            result = apply(*mode->m_configuration) && result;
        }
    }
    if (m_configuration) {
        result = apply(*m_configuration) && result;
    }
    return result;
}

// --- CTrigger ---

CTrigger::CTrigger()
{
    CTrigger::InitClassName();
}

void CTrigger::InitClassName()
{
    m_className = "CTrigger";
}

std::unique_ptr<CTriggerBase> CTrigger::Clone() const
{
    auto copy = std::make_unique<CTrigger>();
    copy->Copy(*this);
    copy->m_uniqueID = m_uniqueID;
    copy->m_labels.Copy(m_labels);
    return copy;
}

void CTrigger::Serialize(CArchive& archive)
{
    CTriggerBase::Serialize(archive);
    if (archive.IsStoring()) {
        archive.WriteString(m_uniqueID);
    } else {
        m_uniqueID = archive.ReadString();
    }
    m_labels.Serialize(archive);
}

// --- CTriggerChannel ---

CTriggerChannel::CTriggerChannel()
{
    CTriggerChannel::InitClassName();
}

void CTriggerChannel::InitClassName()
{
    m_className = "CTriggerChannel";
}

std::unique_ptr<CTriggerBase> CTriggerChannel::Clone() const
{
    auto copy = std::make_unique<CTriggerChannel>();
    copy->Copy(*this);
    copy->m_channelReference.Copy(m_channelReference);
    (void)copy->ResolveReference();
    return copy;
}

void CTriggerChannel::Serialize(CArchive& archive)
{
    CTriggerBase::Serialize(archive);
    m_channelReference.Serialize(archive);
}

bool CTriggerChannel::ResolveReference()
{
    return ApplyToConfigurations(
        [this](CTriggerConfiguration& configuration) { return configuration.ApplyChannelReference(m_channelReference); });
}

bool CTriggerChannel::IsAvailable() const
{
    CParameterEntry* entry = nullptr;
    return m_channelReference.m_channel != nullptr && m_channelReference.m_channel->FindCurrentObject(entry);
}

std::string CTriggerChannel::GetName() const
{
    return m_channelReference.m_channel != nullptr ? m_channelReference.m_channel->m_labels.GetLabel() : std::string();
}

// --- CTriggerParameter ---

CTriggerParameter::CTriggerParameter()
{
    CTriggerParameter::InitClassName();
}

void CTriggerParameter::InitClassName()
{
    m_className = "CTriggerParameter";
}

std::unique_ptr<CTriggerBase> CTriggerParameter::Clone() const
{
    auto copy = std::make_unique<CTriggerParameter>();
    copy->Copy(*this);
    copy->m_parameterReference.Copy(m_parameterReference);
    (void)copy->ResolveReference();
    return copy;
}

void CTriggerParameter::Serialize(CArchive& archive)
{
    CTriggerBase::Serialize(archive);
    m_parameterReference.Serialize(archive);
}

bool CTriggerParameter::ResolveReference()
{
    return ApplyToConfigurations([this](CTriggerConfiguration& configuration) {
        return configuration.ApplyParameterReference(m_parameterReference);
    });
}

bool CTriggerParameter::IsAvailable() const
{
    return m_parameterReference.m_target != nullptr && m_parameterReference.m_target->IsAvailable();
}

std::string CTriggerParameter::GetName() const
{
    std::string name;
    if (m_parameterReference.m_target == nullptr || !m_parameterReference.m_target->GetName(name)) {
        return {};
    }
    return name;
}

// --- CTriggerGroup ---

CTriggerGroup::CTriggerGroup() = default;
CTriggerGroup::~CTriggerGroup() = default;

void CTriggerGroup::Reset()
{
    m_uniqueID.clear();
    m_labels.Clear();
    m_triggers.clear();
}

std::unique_ptr<CTriggerGroup> CTriggerGroup::Clone() const
{
    auto copy = std::make_unique<CTriggerGroup>();
    copy->m_uniqueID = m_uniqueID;
    copy->m_labels.Copy(m_labels);
    for (const auto& trigger : m_triggers) {
        if (auto clone = trigger->Clone()) {
            copy->m_triggers.push_back(std::move(clone));
        }
    }
    return copy;
}

}  // namespace arvo
