// Identity, set-up, copying and the archive form of CParameterEntry.
#include "dictionary/ParameterEntry.h"

#include "description/DescriptionArchive.h"
#include "description/ParameterAllowedValues.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterDataType.h"
#include "description/ParameterDependencies.h"
#include "description/ParameterFlags.h"
#include "description/ParameterSpinnerMode.h"
#include "description/ParameterStructDataType.h"
#include "description/ParameterUnit.h"
#include "dictionary/ParameterFilter.h"
#include "platform/Archive.h"

#include <algorithm>

namespace arvo {

namespace {

// Smallest archived forms, for the count checks.
constexpr size_t kMinRestrictionBytes = 5;  // flag and an empty text
constexpr size_t kMinRecordBytes = 4;
constexpr size_t kMinValueBytes = 40;

bool IsStateRestricted(int32_t state)
{
    return state == kStateSafeOp || state == kStateSafeOpOp || state == kStateOp;
}

// The access text a flags template gives: a restricted direction is lost.
const char* AccessTextOf(const CParameterFlags& flags)
{
    const bool readRestricted = IsStateRestricted(flags.m_readRestriction);
    const bool writeRestricted = IsStateRestricted(flags.m_writeRestriction);
    switch (flags.m_access) {
    case kFlagsReadOnly:
        return readRestricted ? "noAccess" : "read";
    case kFlagsWriteOnly:
        return writeRestricted ? "noAccess" : "write";
    case kFlagsReadWrite:
        if (readRestricted && writeRestricted) {
            return "noAccess";
        }
        return readRestricted ? "write" : (writeRestricted ? "read" : "readWrite");
    default:
        return "noAccess";
    }
}

template <typename Restriction>
bool Hides(const std::string& current, const std::vector<Restriction>& restrictions)
{
    return !current.empty() && std::any_of(restrictions.begin(), restrictions.end(), [&](const Restriction& r) {
        return r.m_type == current && r.m_notAvailable == 1;
    });
}

template <typename Restriction>
void SerializeRestrictions(CArchive& archive, std::vector<Restriction>& restrictions)
{
    if (archive.IsStoring()) {
        WriteListCount64(archive, restrictions.size());
        for (Restriction& restriction : restrictions) {
            restriction.Serialize(archive);
        }
        return;
    }
    restrictions.clear();
    const uint64_t count = ReadListCount64(archive, kMinRestrictionBytes);
    for (uint64_t i = 0; i < count; ++i) {
        restrictions.emplace_back().Serialize(archive);
    }
}

// A list of owned records that archive themselves; loading replaces the list.
template <typename Record>
void SerializeRecords(CArchive& archive, std::list<std::unique_ptr<Record>>& records, size_t minBytes)
{
    if (archive.IsStoring()) {
        WriteListCount(archive, records.size());
        for (const auto& record : records) {
            record->Serialize(archive);
        }
        return;
    }
    records.clear();
    const uint32_t count = ReadListCount(archive, minBytes);
    for (uint32_t i = 0; i < count; ++i) {
        CArchiveNestingGuard guard;
        auto record = std::make_unique<Record>();
        record->Serialize(archive);
        records.push_back(std::move(record));
    }
}

// An optional owned part behind its presence flag.
template <typename Part>
void SerializeOptional(CArchive& archive, std::unique_ptr<Part>& part)
{
    if (archive.IsStoring()) {
        WriteFlag(archive, part != nullptr);
        if (part) {
            part->Serialize(archive);
        }
        return;
    }
    part.reset();
    if (ReadFlag(archive)) {
        CArchiveNestingGuard guard;
        part = std::make_unique<Part>();
        part->Serialize(archive);
    }
}

}  // namespace

CParameterEntry::CParameterEntry()
{
    InitClassName();
    CParameterEntry::Reset();
}

CParameterEntry::~CParameterEntry()
{
    DetachFromDependents();
    DetachAllObservers();
}

void CParameterEntry::InitClassName()
{
    m_className = kParameterEntryClass;
}

bool CParameterEntry::Reset()
{
    CParameterEntryBase::Reset();
    DetachFromDependents();
    DetachAllObservers();
    m_persistent = 0;
    m_set = 0;
    m_debugOnly = 0;
    m_ctoParameter = 0;
    m_subIndex = 0;
    m_dataType.reset();
    m_dataTypeIDRef.clear();
    m_access.m_code = 0;
    m_flagsIDRef.clear();
    m_pdoMapping = kPdoNone;
    m_fieldbus.clear();
    m_fieldbusRestrictions.clear();
    m_controllerType.clear();
    m_controllerTypeRestrictions.clear();
    m_value.Reset();
    m_unitIDRefs.clear();
    m_unitPhysicalQuantityIDRefs.clear();
    m_units.clear();
    m_unitsEvaluated = 0;
    m_allowedValues.clear();
    m_allowedValuesIDRefs.clear();
    m_defaultValues.clear();
    m_userLevelIDRefs.clear();
    m_spinnerMode.reset();
    m_conditionalSupport.reset();
    m_conditionalSupportIDRef.clear();
    return true;
}

CParameterEntry& CParameterEntry::Copy(const CParameterEntry& other)
{
    if (&other == this) {
        return *this;
    }
    Reset();
    CopyBase(other);
    m_persistent = other.m_persistent;
    m_ctoParameter = other.m_ctoParameter;
    m_set = other.m_set;
    m_debugOnly = other.m_debugOnly;
    m_subIndex = other.m_subIndex;
    if (other.m_dataType) {
        m_dataType = other.m_dataType->Clone();
    }
    m_dataTypeIDRef = other.m_dataTypeIDRef;
    m_flagsIDRef = other.m_flagsIDRef;
    m_pdoMapping = other.m_pdoMapping;
    m_fieldbus = other.m_fieldbus;
    m_fieldbusRestrictions = other.m_fieldbusRestrictions;
    m_controllerType = other.m_controllerType;
    m_controllerTypeRestrictions = other.m_controllerTypeRestrictions;
    m_access.m_code = other.m_access.m_code;
    m_value.Copy(other.m_value);
    for (const auto& unit : other.m_units) {
        auto copy = unit->Clone();
        copy->m_owner = this;
        m_units.push_back(std::move(copy));
    }
    m_unitIDRefs = other.m_unitIDRefs;
    m_unitPhysicalQuantityIDRefs = other.m_unitPhysicalQuantityIDRefs;
    m_unitsEvaluated = other.m_unitsEvaluated;
    for (const auto& record : other.m_allowedValues) {
        auto copy = std::make_unique<CParameterAllowedValues>();
        copy->Copy(*record);
        copy->m_owner = this;
        m_allowedValues.push_back(std::move(copy));
    }
    m_allowedValuesIDRefs = other.m_allowedValuesIDRefs;
    for (const auto& value : other.m_defaultValues) {
        m_defaultValues.push_back(CParameterValue::Clone(*value));
    }
    m_userLevelIDRefs = other.m_userLevelIDRefs;
    if (other.m_spinnerMode) {
        m_spinnerMode = other.m_spinnerMode->Clone();
    }
    if (other.m_conditionalSupport) {
        m_conditionalSupport = other.m_conditionalSupport->Clone();
    }
    m_conditionalSupportIDRef = other.m_conditionalSupportIDRef;
    return *this;
}

std::unique_ptr<CParameterEntryBase> CParameterEntry::Clone() const
{
    auto copy = std::make_unique<CParameterEntry>();
    copy->Copy(*this);
    return copy;
}

bool CParameterEntry::Initialize(const std::string& uniqueID, const std::string& persistentText,
                                 const std::string& debugOnlyText, uint16_t index, uint8_t subIndex,
                                 const CLabels& labels, const CParameterDataType* dataType,
                                 const std::string& dataTypeIDRef, const CParameterAccess& access,
                                 const std::string& flagsIDRef, const CParameterConditionalSupport* conditionalSupport,
                                 const std::string& conditionalSupportIDRef, const std::string& displayFormat)
{
    SetIdentity(uniqueID, index, labels);
    m_persistent = persistentText == "true" ? 1 : 0;
    m_debugOnly = debugOnlyText == "true" ? 1 : 0;
    m_subIndex = subIndex;
    m_dataType.reset();
    if (dataType != nullptr && dataType->GetTypeCode() != kTypeNone) {
        m_dataType = dataType->Clone();
    }
    m_dataTypeIDRef = dataTypeIDRef;
    m_access.m_code = access.m_code;
    m_flagsIDRef = flagsIDRef;
    m_value.SetFormatText(displayFormat);
    for (const auto& value : m_defaultValues) {
        value->SetFormatText(displayFormat);
        value->SetDataType(m_dataType.get());
    }
    m_value.SetDataType(m_dataType.get());
    m_conditionalSupport.reset();
    if (conditionalSupport != nullptr && !conditionalSupport->m_uniqueID.empty()) {
        m_conditionalSupport = conditionalSupport->Clone();
    }
    m_conditionalSupportIDRef = conditionalSupportIDRef;
    return true;
}

bool CParameterEntry::SetDataType(const CParameterDataType* dataType)
{
    m_dataType.reset();
    if (dataType == nullptr || dataType->GetTypeCode() == kTypeNone) {
        return false;
    }
    m_dataType = dataType->Clone();
    m_value.SetDataType(dataType);
    for (const auto& record : m_allowedValues) {
        record->SetDataType(dataType);
    }
    for (const auto& value : m_defaultValues) {
        value->SetDataType(dataType);
    }
    return true;
}

bool CParameterEntry::SetFlags(const CParameterFlags& flags)
{
    m_persistent = flags.m_backup;
    m_set = flags.m_set;
    const bool accepted = m_access.SetAccessText(AccessTextOf(flags));
    if (flags.m_pdoMappingGiven != 0) {
        m_pdoMapping = flags.m_pdoMapping;
    } else {
        // The template itself is left as it is; the mapping it would derive is taken.
        CParameterFlags derived;
        derived.Copy(flags);
        derived.DerivePdoMapping();
        m_pdoMapping = derived.m_pdoMapping;
    }
    m_fieldbusRestrictions = flags.m_fieldbusRestrictions;
    m_controllerTypeRestrictions = flags.m_controllerTypeRestrictions;
    m_ctoParameter = flags.m_ctoParameter > 0 ? 1 : 0;
    return accepted;
}

bool CParameterEntry::AddUnit(std::unique_ptr<CParameterUnit> unit)
{
    if (!unit) {
        return false;
    }
    unit->m_owner = this;
    m_units.push_back(std::move(unit));
    return true;
}

bool CParameterEntry::AddDefaultValue(const CParameterValue& value)
{
    auto copy = CParameterValue::Clone(value);
    if (m_dataType) {
        copy->SetDataType(m_dataType.get());
    }
    m_defaultValues.push_back(std::move(copy));
    return true;
}

bool CParameterEntry::AddAllowedValues(const CParameterAllowedValues& allowedValues)
{
    auto copy = std::make_unique<CParameterAllowedValues>();
    copy->Copy(allowedValues);
    copy->m_owner = this;
    copy->SetDataType(m_dataType.get());
    m_allowedValues.push_back(std::move(copy));
    return true;
}

CParameterEntryBase* CParameterEntry::FindByUniqueID(const std::string& uniqueID)
{
    return m_uniqueID == uniqueID ? this : nullptr;
}

CParameterEntryBase* CParameterEntry::FindByIndex(uint16_t index, uint16_t subIndex)
{
    return m_index == index && m_subIndex == subIndex ? this : nullptr;
}

uint32_t CParameterEntry::GetDataSize(int32_t unit) const
{
    return m_dataType ? m_dataType->GetSize(unit) : 0;
}

bool CParameterEntry::SetFieldbus(const std::string& fieldbus)
{
    m_fieldbus = fieldbus;
    return true;
}

bool CParameterEntry::SetControllerType(const std::string& controllerType)
{
    m_controllerType = controllerType;
    return true;
}

bool CParameterEntry::IsAvailable() const
{
    if (Hides(m_fieldbus, m_fieldbusRestrictions)) {
        return false;
    }
    if (m_filter != nullptr && !m_filter->IsIndexAllowed(m_index, m_subIndex)) {
        return false;
    }
    if (m_filterSet != nullptr) {
        for (const auto& [key, filter] : m_filterSet->m_filters) {
            if (filter != nullptr && !filter->IsIndexAllowed(m_index, m_subIndex)) {
                return false;
            }
        }
    }
    return !Hides(m_controllerType, m_controllerTypeRestrictions);
}

uint32_t CParameterEntry::GetStructMemberCount() const
{
    const auto* type = dynamic_cast<const CParameterStructDataType*>(StructDataType());
    return type != nullptr ? static_cast<uint32_t>(type->m_members.size()) : 0;
}

const CParameterDataType* CParameterEntry::StructDataType() const
{
    return m_dataType && m_dataType->GetTypeCode() == kTypeStruct ? m_dataType.get() : nullptr;
}

void CParameterEntry::Serialize(CArchive& archive)
{
    const bool storing = archive.IsStoring();
    if (!storing) {
        Reset();
    }
    CParameterEntryBase::Serialize(archive);
    int32_t* flags[] = {&m_persistent, &m_ctoParameter, &m_set, &m_debugOnly};
    for (int32_t* flag : flags) {
        if (storing) {
            archive.WriteValue<int32_t>(*flag);
        } else {
            *flag = archive.ReadValue<int32_t>();
        }
    }
    if (storing) {
        archive.WriteValue<uint8_t>(m_subIndex);
        WriteFlag(archive, m_dataType != nullptr);
        if (m_dataType) {
            StoreParameterDataType(archive, *m_dataType);
        }
        archive.WriteString(m_dataTypeIDRef);
    } else {
        m_subIndex = archive.ReadValue<uint8_t>();
        if (ReadFlag(archive)) {
            m_dataType = LoadParameterDataType(archive);
        }
        m_dataTypeIDRef = archive.ReadString();
    }
    m_access.Serialize(archive);
    m_value.Serialize(archive);
    if (storing) {
        archive.WriteString(m_flagsIDRef);
        archive.WriteValue<int32_t>(m_pdoMapping);
        archive.WriteString(m_fieldbus);
    } else {
        m_flagsIDRef = archive.ReadString();
        m_pdoMapping = archive.ReadValue<int32_t>();
        m_fieldbus = archive.ReadString();
    }
    SerializeRestrictions(archive, m_fieldbusRestrictions);
    if (storing) {
        archive.WriteString(m_controllerType);
    } else {
        m_controllerType = archive.ReadString();
    }
    SerializeRestrictions(archive, m_controllerTypeRestrictions);
    SerializeRecords(archive, m_units, kMinRecordBytes);
    for (const auto& unit : m_units) {
        unit->m_owner = this;
    }
    if (storing) {
        WriteTextList(archive, m_unitIDRefs);
        WriteTextList(archive, m_unitPhysicalQuantityIDRefs);
        archive.WriteValue<int32_t>(m_unitsEvaluated);
    } else {
        ReadTextList(archive, m_unitIDRefs);
        ReadTextList(archive, m_unitPhysicalQuantityIDRefs);
        m_unitsEvaluated = archive.ReadValue<int32_t>();
    }
    SerializeRecords(archive, m_allowedValues, kMinRecordBytes);
    for (const auto& record : m_allowedValues) {
        record->m_owner = this;
    }
    if (storing) {
        WriteTextList(archive, m_allowedValuesIDRefs);
    } else {
        ReadTextList(archive, m_allowedValuesIDRefs);
    }
    SerializeRecords(archive, m_defaultValues, kMinValueBytes);
    if (storing) {
        WriteTextList(archive, m_userLevelIDRefs);
    } else {
        ReadTextList(archive, m_userLevelIDRefs);
    }
    SerializeOptional(archive, m_spinnerMode);
    SerializeOptional(archive, m_conditionalSupport);
    if (storing) {
        archive.WriteString(m_conditionalSupportIDRef);
    } else {
        m_conditionalSupportIDRef = archive.ReadString();
    }
}

}  // namespace arvo
