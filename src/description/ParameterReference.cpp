/*
 * Forwards reads and writes from a holder to the parameter entry that m_target points at, or to
 * one member of its structure value when m_varDeclarationIDRef is not empty. The typed getters and
 * setters are thin: they hand two lambdas, one for a member and one for the whole value, to Read
 * or Write, which check the target and the chain depth and combine the holder's scaling with the
 * entry's unit. Writes also tell observers when the stored value differs afterwards. The ids can
 * be copied and archived, but until m_target is set again every access returns false.
 */
#include "description/ParameterReference.h"

#include "description/DescriptionArchive.h"
#include "description/LinkDepthGuard.h"
#include "description/ParameterStructDataType.h"
#include "description/ParameterUnit.h"
#include "description/ParameterValue.h"
#include "dictionary/ParameterEntry.h"
#include "platform/Archive.h"

#include <algorithm>

namespace arvo {

CParameterReference::CParameterReference() = default;

CParameterReference::~CParameterReference() = default;

void CParameterReference::Reset()
{
    m_paramIDRef.clear();
    // The entry is not owned, so the pointer is dropped without deleting anything; the member
    // declaration below is owned and is destroyed.
    m_target = nullptr;
    m_varDeclarationIDRef.clear();
    m_memberDeclaration.reset();
}

bool CParameterReference::SetReference(const std::string& paramIDRef, const std::string& varDeclarationIDRef)
{
    // Replaces the two ids and nothing else: m_target and m_memberDeclaration stay as they were,
    // and empty ids are accepted too.
    m_paramIDRef = paramIDRef;
    m_varDeclarationIDRef = varDeclarationIDRef;
    return true;
}

void CParameterReference::Copy(const CParameterReference& source)
{
    // Without this check Reset would clear the very ids that are about to be copied.
    if (&source == this) {
        return;
    }
    Reset();
    m_paramIDRef = source.m_paramIDRef;
    m_varDeclarationIDRef = source.m_varDeclarationIDRef;
    if (source.m_memberDeclaration) {
        // The declaration has a single owner, so the copy gets its own clone; m_target stays null
        // from the Reset above.
        m_memberDeclaration = source.m_memberDeclaration->Clone();
    }
}

std::unique_ptr<CParameterReference> CParameterReference::Clone(const CParameterReference& source)
{
    auto copy = std::make_unique<CParameterReference>();
    copy->Copy(source);
    return copy;
}

void CParameterReference::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        // The load branch must read in this same order: parameter id, member id, presence flag,
        // then the declaration if the flag was set.
        archive.WriteString(m_paramIDRef);
        archive.WriteString(m_varDeclarationIDRef);
        WriteFlag(archive, m_memberDeclaration != nullptr);
        if (m_memberDeclaration) {
            m_memberDeclaration->Serialize(archive);
        }
        return;
    }
    // Loading drops the old target and declaration first, so neither survives next to ids that no
    // longer belong to them.
    Reset();
    m_paramIDRef = archive.ReadString();
    m_varDeclarationIDRef = archive.ReadString();
    if (ReadFlag(archive)) {
        m_memberDeclaration = std::make_unique<CParameterStructVariable>();
        m_memberDeclaration->Serialize(archive);
    }
}

namespace {

// The scaling of an entry's unit.
struct UnitPair {
    double multiplier = 1.0;
    double offset = 0.0;
};

UnitPair UnitOf(CParameterEntry& entry)
{
    // The pair starts as 1 and 0, the identity scaling, which stands if the entry writes nothing
    // into it. The unit text is not needed here and is dropped.
    UnitPair pair;
    std::string unitText;
    entry.GetUnitScaling(pair.multiplier, pair.offset, unitText);
    return pair;
}

}  // namespace

// Reads run as one step of a chain: a target that leads back here fails at the depth limit.
template <typename Number, typename ReadMember, typename ReadWhole>
bool CParameterReference::Read(double multiplier, double offset, Number& value, ReadMember readMember,
                               ReadWhole readWhole) const
{
    // The guard has to live until the function returns, because the calls on the target below may
    // follow a further reference and open a guard of their own.
    const CLinkDepthGuard guard;
    if (m_target == nullptr || !guard.Allowed()) {
        return false;
    }
    const UnitPair unit = UnitOf(*m_target);
    const CParameterValue& target = m_target->Value();
    // Member access receives neither the outer pair nor the entry's unit; both apply to the whole
    // value alone.
    if (!m_varDeclarationIDRef.empty()) {
        return readMember(target, value);
    }
    // Folds two scalings into one: outer (2, 3) over unit (0.1, 5) gives the pair (0.2, 13). A raw
    // 10 then reads 0.2 × 10 + 13 = 15, the same as scaling to 6 first and then taking 2 × 6 + 3.
    return readWhole(target, multiplier * unit.multiplier, multiplier * unit.offset + offset, value);
}

bool CParameterReference::GetValue(double multiplier, double offset, double& value) const
{
    return Read(
        multiplier, offset, value,
        [&](const CParameterValue& target, double& number) {
            return target.GetMemberValue(m_varDeclarationIDRef, number);
        },
        [](const CParameterValue& target, double m, double o, double& number) {
            return target.GetScaledValueWith(m, o, number);
        });
}

bool CParameterReference::GetValueInt64(double multiplier, double offset, int64_t& value) const
{
    // Number is int64_t here, so the integer travels from the target value to the caller without
    // passing through a double in this class, which would round numbers beyond 2^53.
    return Read(
        multiplier, offset, value,
        [&](const CParameterValue& target, int64_t& number) {
            return target.GetMemberValueInt64(m_varDeclarationIDRef, number);
        },
        [](const CParameterValue& target, double m, double o, int64_t& number) {
            return target.GetScaledValueWithInt64(m, o, number);
        });
}

bool CParameterReference::GetValueUInt64(double multiplier, double offset, uint64_t& value) const
{
    return Read(
        multiplier, offset, value,
        [&](const CParameterValue& target, uint64_t& number) {
            return target.GetMemberValueUInt64(m_varDeclarationIDRef, number);
        },
        [](const CParameterValue& target, double m, double o, uint64_t& number) {
            return target.GetScaledValueWithUInt64(m, o, number);
        });
}

bool CParameterReference::GetValueText(double multiplier, double offset, uint32_t decimalPlaces, std::string& text,
                                       int32_t format) const
{
    // Does not go through Read because the text also needs the unit's decimal places, which UnitOf
    // does not deliver. An entry without a unit counts as multiplier 1, offset 0 and 0 places.
    const CLinkDepthGuard guard;
    if (m_target == nullptr || !guard.Allowed()) {
        return false;
    }
    const CParameterUnit* unit = m_target->FindUnit();
    const double unitMultiplier = unit != nullptr ? unit->m_multiplier : 1.0;
    const double unitOffset = unit != nullptr ? unit->m_offset : 0.0;
    const uint32_t unitPlaces = unit != nullptr ? unit->m_decimalPlaces : 0;
    const CParameterValue& target = m_target->Value();
    if (!m_varDeclarationIDRef.empty()) {
        return target.GetMemberValueText(m_varDeclarationIDRef, text, format);
    }
    // Same folding as in Read. The larger number of places wins: a holder asking for 1 with a unit
    // of 3 gets 3.
    return target.GetScaledValueText(unitMultiplier * multiplier, unitOffset * multiplier + offset,
                                     std::max(decimalPlaces, unitPlaces), text, format);
}

// The holder's write pair (c, d) asks for the holder number x / c − d; the target's unit turns that
// into the target's own scaled number, which the target value's pair (c × U.m, c × (d + U.o))
// gives from x directly. With outer pair (1, 0) this inverts the reading path exactly.
template <typename WriteMember, typename WriteWhole>
bool CParameterReference::Write(double c, double d, WriteMember writeMember, WriteWhole writeWhole)
{
    const CLinkDepthGuard guard;
    if (m_target == nullptr || !guard.Allowed()) {
        return false;
    }
    CParameterValue& target = m_target->Value();
    // Must be taken before the write, since it is what decides below whether observers hear about
    // a change.
    const CParameterValue before(target);
    const UnitPair unit = UnitOf(*m_target);
    // Example with c = 2, d = 1 and unit (0.1, 5): writing x = 14 means holder number 14 / 2 − 1 =
    // 6 and raw (6 − 5) / 0.1 = 10. The combined pair (0.2, 12) gives the same in one step: (14 −
    // 12) / 0.2 = 10.
    const bool written = m_varDeclarationIDRef.empty() ? writeWhole(target, c * unit.multiplier, c * (d + unit.offset))
                                                       : writeMember(target);
    if (!written) {
        return false;
    }
    if (target.HasReference()) {
        return true;  // the entry at the end of the chain has told its observers
    }
    // Writing the value already held succeeds silently. On a change, observers of the referenced
    // member are told before those of the entry.
    if (!target.Equals(before)) {
        if (!m_varDeclarationIDRef.empty()) {
            if (CParameterStructVariable* member = m_target->FindStructMember(m_varDeclarationIDRef)) {
                member->NotifyObservers(*m_target);
            }
        }
        m_target->NotifyObservers();
    }
    return true;
}

bool CParameterReference::SetValue(double c, double d, double value)
{
    // The lambdas capture by reference, which is fine because Write calls them before it returns.
    return Write(
        c, d, [&](CParameterValue& target) { return target.SetMemberValue(m_varDeclarationIDRef, value); },
        [&](CParameterValue& target, double m, double o) { return target.SetScaledValueWith(m, o, value); });
}

bool CParameterReference::SetValueInt64(double c, double d, int64_t value)
{
    return Write(
        c, d, [&](CParameterValue& target) { return target.SetMemberValueInt64(m_varDeclarationIDRef, value); },
        [&](CParameterValue& target, double m, double o) { return target.SetScaledValueWithInt64(m, o, value); });
}

bool CParameterReference::SetValueUInt64(double c, double d, uint64_t value)
{
    return Write(
        c, d, [&](CParameterValue& target) { return target.SetMemberValueUInt64(m_varDeclarationIDRef, value); },
        [&](CParameterValue& target, double m, double o) { return target.SetScaledValueWithUInt64(m, o, value); });
}

bool CParameterReference::SetValueText(double c, double d, const std::string& text, int32_t format)
{
    return Write(
        c, d, [&](CParameterValue& target) { return target.SetMemberValueText(m_varDeclarationIDRef, text, format); },
        [&](CParameterValue& target, double m, double o) { return target.SetScaledValueText(m, o, text, format); });
}

bool CParameterReference::SetMemberValueText(const std::string& memberName, const std::string& text, int32_t format)
{
    const CLinkDepthGuard guard;
    // Takes the member by name from the caller and ignores m_varDeclarationIDRef. The text is
    // checked before anything is touched, so a rejected text leaves the target as it was.
    if (m_target == nullptr || !guard.Allowed() || !m_target->CheckMemberValueText(memberName, text, format)) {
        return false;
    }
    CParameterStructVariable* member = m_target->FindStructMember(memberName);
    if (member == nullptr) {
        return false;
    }
    CParameterValue& target = m_target->Value();
    const CParameterValue before(target);
    if (!target.SetMemberValueText(memberName, text, format)) {
        return false;
    }
    // Runs after each successful write, changed or not, and before the notifications, so observers
    // are called with the dependencies already evaluated. Here the entry's observers come before
    // the member's, the reverse of Write.
    member->EvaluateDependencies();
    if (!target.Equals(before)) {
        m_target->NotifyObservers();
        member->NotifyObservers(*m_target);
    }
    return true;
}

}  // namespace arvo
