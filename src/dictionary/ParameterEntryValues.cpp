// Values of CParameterEntry: raw and scaled access, units, structure members, and telling the
// dependent records and the observers about a change.
#include "description/LinkDepthGuard.h"
#include "description/ParameterAllowedValues.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterDependencies.h"
#include "description/ParameterMathFunction.h"
#include "description/ParameterReference.h"
#include "description/ParameterStructDataType.h"
#include "description/ParameterUnit.h"
#include "dictionary/ParameterEntry.h"
#include "dictionary/ParameterObserver.h"

#include <algorithm>
#include <cstring>

namespace arvo {

namespace {

bool AccessAllowsReading(int32_t code)
{
    return code == 1 || code == 2 || code == 4;
}

// The members of a structure type, or none.
const std::list<std::unique_ptr<CParameterStructVariable>>* MembersOf(const CParameterDataType* type)
{
    const auto* structType = dynamic_cast<const CParameterStructDataType*>(type);
    return structType != nullptr && structType->GetTypeCode() == kTypeStruct ? &structType->m_members : nullptr;
}

}  // namespace

bool CParameterEntry::GetValueBuffer(const uint8_t*& data, size_t& length) const
{
    const CParameterEntry* entry = this;
    for (int hop = 0; entry->m_value.HasReference(); ++hop) {
        entry = entry->m_value.GetReference()->m_target;
        if (entry == nullptr || hop >= kMaxLinkDepth) {
            return false;
        }
    }
    const std::vector<uint8_t>& bytes = entry->m_value.Data();
    if (bytes.empty()) {
        return false;
    }
    data = bytes.data();
    length = bytes.size();
    return true;
}

bool CParameterEntry::GetValue(uint8_t* buffer, size_t length) const
{
    if (!AccessAllowsReading(m_access.m_code)) {
        return false;
    }
    if (m_value.HasReference()) {
        const CLinkDepthGuard guard;
        const CParameterEntry* target = m_value.GetReference()->m_target;
        return guard.Allowed() && target != nullptr && target->GetValue(buffer, length);
    }
    if (m_value.HasActiveMathFunction()) {
        return false;
    }
    const std::vector<uint8_t>& bytes = m_value.Data();
    if (buffer == nullptr || length == 0 || bytes.empty() || bytes.size() != length) {
        return false;
    }
    std::memcpy(buffer, bytes.data(), length);
    return true;
}

CParameterValue CParameterEntry::Snapshot() const
{
    if (!m_value.HasReference()) {
        return m_value;
    }
    CParameterValue snapshot;
    const CParameterDataType* type = m_dataType ? m_dataType.get() : m_value.GetDataType();
    if (type != nullptr) {
        (void)snapshot.SetDataType(type);  // an empty value text leaves zero bytes
    }
    const uint8_t* bytes = nullptr;
    size_t length = 0;
    if (m_value.GetData(bytes, length) && snapshot.Data().size() == length) {
        (void)snapshot.SetData(bytes, length);
    }
    return snapshot;
}

void CParameterEntry::Propagate(const CParameterValue& before)
{
    EvaluateDependents();
    if (!m_value.Equals(before)) {
        NotifyObservers();
    }
}

bool CParameterEntry::SetValue(const uint8_t* bytes, size_t length)
{
    const CLinkDepthGuard guard;
    if (!guard.Allowed()) {
        return false;
    }
    const CParameterValue before = Snapshot();
    if (!m_value.SetData(bytes, length)) {
        return false;
    }
    Propagate(before);
    return true;
}

bool CParameterEntry::SetValueFromValue(const CParameterValue& other)
{
    const CParameterValue before = Snapshot();
    if (m_dataType) {
        if (!m_value.RetypeAndTake(m_dataType.get(), other)) {
            return false;
        }
    } else {
        m_value.Copy(other);
    }
    Propagate(before);
    return true;
}

bool CParameterEntry::AssignValue(const CParameterValue& other)
{
    if (m_dataType) {
        return m_value.RetypeAndTake(m_dataType.get(), other);
    }
    const int32_t format = m_value.GetTextFormat();
    m_value.Copy(other);
    m_value.SetTextFormat(format);
    return true;
}

bool CParameterEntry::ApplyDefaultValue()
{
    const CParameterValue* value = FindActiveDefaultValue();
    return value != nullptr && AssignValue(*value);
}

bool CParameterEntry::ZeroValue()
{
    return m_value.AllocateData(m_value.Data().size());
}

namespace {

// Unit evaluations running on this thread.
thread_local int t_unitEvaluations = 0;

class CUnitEvaluationScope {
public:
    CUnitEvaluationScope() { ++t_unitEvaluations; }
    ~CUnitEvaluationScope() { --t_unitEvaluations; }
    CUnitEvaluationScope(const CUnitEvaluationScope&) = delete;
    CUnitEvaluationScope& operator=(const CUnitEvaluationScope&) = delete;
};

}  // namespace

// Units whose configurations test each other's parameters would evaluate each other without end,
// and long chains of them would nest as deep as the chain: an evaluation of this entry's units that
// is running is not started again from inside it, and past the link depth limit the units keep
// their last evaluated state.
bool CParameterEntry::EvaluateUnits(const std::string& memberName)
{
    const CLinkDepthGuard depth;
    if (m_evaluatingUnits || !depth.Allowed()) {
        return false;
    }
    const CUnitEvaluationScope scope;
    m_evaluatingUnits = true;
    bool matched = false;
    for (const auto& unit : m_units) {
        if (unit->m_varDeclarationIDRef == memberName) {
            unit->Evaluate();
            matched = true;
        }
    }
    m_evaluatingUnits = false;
    return matched;
}

CParameterUnit* CParameterEntry::FindMemberUnit(const std::string& memberName)
{
    // Reads made while units are being evaluated take the last evaluated state: evaluating again
    // from there would repeat the same work once for every read along a chain.
    if (m_unitsEvaluated == 0 && t_unitEvaluations == 0) {
        EvaluateUnits(memberName);
    }
    const auto found =
        std::find_if(m_units.begin(), m_units.end(), [&](const auto& unit) { return unit->IsSelected(memberName); });
    return found == m_units.end() ? nullptr : found->get();
}

bool CParameterEntry::GetMemberUnitScaling(const std::string& memberName, double& multiplier, double& offset,
                                           std::string& unitText)
{
    const CParameterUnit* unit = FindMemberUnit(memberName);
    multiplier = unit != nullptr ? unit->m_multiplier : 1.0;
    offset = unit != nullptr ? unit->m_offset : 0.0;
    unitText = unit != nullptr ? unit->GetLabel() : std::string();
    return true;
}

bool CParameterEntry::GetUnitScaling(double& multiplier, double& offset, std::string& unitText)
{
    return GetMemberUnitScaling(std::string(), multiplier, offset, unitText);
}

bool CParameterEntry::SetScaledValue(double value)
{
    double multiplier = 1.0;
    double offset = 0.0;
    std::string unitText;
    GetUnitScaling(multiplier, offset, unitText);
    const CParameterValue before = Snapshot();
    if (!m_value.SetScaledValueWith(multiplier, offset, value)) {
        return false;
    }
    Propagate(before);
    return true;
}

bool CParameterEntry::SetScaledValueInt64(int64_t value)
{
    double multiplier = 1.0;
    double offset = 0.0;
    std::string unitText;
    GetUnitScaling(multiplier, offset, unitText);
    const CParameterValue before = Snapshot();
    if (!m_value.SetScaledValueWithInt64(multiplier, offset, value)) {
        return false;
    }
    Propagate(before);
    return true;
}

CParameterStructVariable* CParameterEntry::FindStructMember(const std::string& memberName) const
{
    const auto* type = dynamic_cast<const CParameterStructDataType*>(StructDataType());
    return type != nullptr ? type->FindVariable(memberName) : nullptr;
}

const CParameterDataType* CParameterEntry::GetMemberDataType(const std::string& memberName) const
{
    const CParameterStructVariable* member = FindStructMember(memberName);
    return member != nullptr ? member->m_dataType.get() : nullptr;
}

bool CParameterEntry::GetMemberValue(const std::string& memberName, double& value) const
{
    return m_value.GetMemberValue(memberName, value);
}

bool CParameterEntry::GetMemberValueInt64(const std::string& memberName, int64_t& value) const
{
    return m_value.GetMemberValueInt64(memberName, value);
}

bool CParameterEntry::GetMemberValueUInt64(const std::string& memberName, uint64_t& value) const
{
    return m_value.GetMemberValueUInt64(memberName, value);
}

bool CParameterEntry::GetMemberValueText(const std::string& memberName, std::string& text, int32_t format) const
{
    return m_value.GetMemberValueText(memberName, text, format);
}

bool CParameterEntry::SetMemberValue(const std::string& memberName, double value)
{
    const CLinkDepthGuard guard;
    if (!guard.Allowed() || !CheckMemberValue(memberName, value)) {
        return false;
    }
    CParameterStructVariable* member = FindStructMember(memberName);
    if (member == nullptr) {
        return false;
    }
    const CParameterValue before = Snapshot();
    if (!m_value.SetMemberValue(memberName, value)) {
        return false;
    }
    member->EvaluateDependencies();
    if (!m_value.Equals(before)) {
        NotifyObservers();
        member->NotifyObservers(*this);
    }
    return true;
}

CParameterAllowedValues* CParameterEntry::FindMemberAllowedValues(const std::string& memberName)
{
    for (const auto& record : m_allowedValues) {
        if (!record->m_conditionalSupport) {
            continue;
        }
        record->m_conditionalSupport->Evaluate();
        if (record->m_conditionalSupport->GetActive()) {
            for (const auto& range : record->m_ranges) {
                if (range->m_conditionalSupport) {
                    range->m_conditionalSupport->Evaluate();
                }
            }
        }
    }
    const auto found = std::find_if(m_allowedValues.begin(), m_allowedValues.end(), [&](const auto& record) {
        return record->m_varDeclarationIDRef == memberName && record->IsActive();
    });
    return found == m_allowedValues.end() ? nullptr : found->get();
}

bool CParameterEntry::EvaluateDependents()
{
    // Records may limit other entries, whose writes evaluate their own dependents in turn.
    const CLinkDepthGuard guard;
    if (!guard.Allowed()) {
        return false;
    }
    bool all = true;
    const std::list<CParameterDependencies*> dependents = m_dependents;
    for (CParameterDependencies* dependent : dependents) {
        all = dependent->Evaluate() && all;
    }
    if (const auto* members = MembersOf(StructDataType())) {
        for (const auto& member : *members) {
            all = member->EvaluateDependencies() && all;
        }
    }
    return all;
}

bool CParameterEntry::DetachFromDependents()
{
    for (CParameterDependencies* dependent : m_dependents) {
        dependent->UnlinkEntry(*this);
    }
    // Both halves of every link go together: a record destroyed later must find nothing here.
    m_dependents.clear();
    return true;
}

void CParameterEntry::AddDependent(CParameterDependencies& dependent)
{
    if (std::find(m_dependents.begin(), m_dependents.end(), &dependent) == m_dependents.end()) {
        m_dependents.push_back(&dependent);
    }
}

bool CParameterEntry::NotifyObservers()
{
    bool all = true;
    const std::list<CParameterObserver*> observers = m_observers;
    for (CParameterObserver* observer : observers) {
        if (observer->Watches(*this)) {
            all = observer->OnValueChanged(*this) && all;
        }
    }
    return all;
}

bool CParameterEntry::AddObserver(CParameterObserver& observer)
{
    if (std::find(m_observers.begin(), m_observers.end(), &observer) != m_observers.end()) {
        return true;
    }
    observer.OnAttached(*this);
    if (const auto* members = MembersOf(StructDataType())) {
        for (const auto& member : *members) {
            auto& list = member->m_observers;
            if (std::find(list.begin(), list.end(), &observer) == list.end()) {
                observer.OnMemberAttached(*member);
                list.push_back(&observer);
            }
        }
    }
    m_observers.push_back(&observer);
    return true;
}

bool CParameterEntry::RemoveObserver(CParameterObserver& observer)
{
    if (std::find(m_observers.begin(), m_observers.end(), &observer) == m_observers.end()) {
        return true;
    }
    if (GetStructMemberCount() != 0) {
        DetachObserverFromMembers(observer);
    }
    m_observers.remove(&observer);
    return true;
}

bool CParameterEntry::DetachObserverFromMembers(CParameterObserver& observer)
{
    for (const CParameterDataType* type : {StructDataType(), m_value.GetDataType()}) {
        if (const auto* members = MembersOf(type)) {
            for (const auto& member : *members) {
                member->RemoveObserver(observer);
            }
        }
    }
    return true;
}

bool CParameterEntry::RemoveAllObservers()
{
    bool result = true;
    const bool hasMembers = GetStructMemberCount() != 0;
    const std::list<CParameterObserver*> observers = m_observers;  // an observer may leave while told
    for (CParameterObserver* observer : observers) {
        if (hasMembers) {
            DetachObserverFromMembers(*observer);
        }
        if (!observer->OnDetached(*this)) {
            result = false;
            break;
        }
    }
    m_observers.clear();
    return result;
}

bool CParameterEntry::DetachAllObservers()
{
    bool result = true;
    const std::list<CParameterObserver*> observers = m_observers;
    for (CParameterObserver* observer : observers) {
        if (!observer->OnDetached(*this)) {
            result = false;
            break;
        }
    }
    m_observers.clear();
    return result;
}

}  // namespace arvo
