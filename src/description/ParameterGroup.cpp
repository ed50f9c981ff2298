// src/description/ParameterGroup.cpp
#include "description/ParameterGroup.h"

#include "dictionary/EntryIterator.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"
#include "dictionary/StructuredParameterEntry.h"

#include <algorithm>
#include <array>
#include <utility>

namespace arvo {

namespace {

// The lookup is case-sensitive, and a kind without a row here cannot be parsed from text.
// kKindNone has no row because it is the result when nothing matches.
constexpr std::array<std::pair<const char*, int32_t>, 5> kGroupKinds{{
    {"Filter", CParameterGroup::kKindFilter},
    {"Controller", CParameterGroup::kKindController},
    {"Axis", CParameterGroup::kKindAxis},
    {"AxisStartup", CParameterGroup::kKindAxisStartup},
    {"AxisTuning", CParameterGroup::kKindAxisTuning},
}};

}  // namespace

CParameterGroupRange::~CParameterGroupRange() = default;

bool CParameterGroupRange::Set(const std::string& uniqueID, uint16_t firstIndex, uint8_t firstSubIndex,
                               uint16_t lastIndex, uint8_t lastSubIndex)
{
    m_uniqueID = uniqueID;
    m_firstIndex = firstIndex;
    m_firstSubIndex = firstSubIndex;
    m_lastIndex = lastIndex;
    m_lastSubIndex = lastSubIndex;
    return true;
}

void CParameterGroupRange::Copy(const CParameterGroupRange& other)
{
    if (&other != this) {
        (void)Set(other.m_uniqueID, other.m_firstIndex, other.m_firstSubIndex, other.m_lastIndex, other.m_lastSubIndex);
    }
}

CParameterGroup::CParameterGroup()
{
    Clear();
}

CParameterGroup::~CParameterGroup()
{
    Clear();
}

// m_members is left alone, so a cleared group still lists the entries of the last BuildMemberList
// until that runs again.
void CParameterGroup::Clear()
{
    m_uniqueID.clear();
    m_kind = kKindNone;
    m_fixedOrder = 0;
    m_labels.Clear();
    DeleteRanges();
    m_parameterReferences.clear();
}

bool CParameterGroup::ParseGroupKind(const std::string& kindText)
{
    const auto found =
        std::find_if(kGroupKinds.begin(), kGroupKinds.end(), [&](const auto& kind) { return kindText == kind.first; });
    // An unknown text also overwrites a kind set earlier: after "Axis" and then "axis" the kind is
    // 0, not 3.
    m_kind = found == kGroupKinds.end() ? kKindNone : found->second;
    return found != kGroupKinds.end();
}

bool CParameterGroup::AddParameterReference(const std::string& uniqueID, int32_t position)
{
    // The map holds one position for each uniqueID: adding the same one at 2 and then at 7 leaves
    // a single reference at 7.
    m_parameterReferences[uniqueID] = position;
    return true;
}

bool CParameterGroup::AddRange(const CParameterGroupRange& range, int32_t position)
{
    auto copy = std::make_unique<CParameterGroupRange>();
    copy->Copy(range);
    // upper_bound finds the first range with a greater position, which keeps the list sorted and
    // puts a newcomer behind its equals. With ranges at 1, 3 and 5, a new one at 3 goes in just
    // before the 5.
    const auto after =
        std::upper_bound(m_ranges.begin(), m_ranges.end(), position,
                         [](int32_t value, const PositionedRange& held) { return value < held.position; });
    m_ranges.insert(after, PositionedRange{position, std::move(copy)});
    return true;
}

CParameterGroup& CParameterGroup::Copy(const CParameterGroup& other)
{
    // Needed for more than speed: on a self copy, DeleteRanges would empty the very list that the
    // loop below reads.
    if (&other == this) {
        return *this;
    }
    m_uniqueID = other.m_uniqueID;
    m_kind = other.m_kind;
    m_fixedOrder = other.m_fixedOrder;
    m_labels.Copy(other.m_labels);
    DeleteRanges();
    for (const PositionedRange& held : other.m_ranges) {
        (void)AddRange(*held.range, held.position);
    }
    m_parameterReferences = other.m_parameterReferences;
    return *this;
}

void CParameterGroup::DeleteRanges()
{
    m_ranges.clear();
}

bool CParameterGroup::HasParameterReference(const CParameterEntryBase* entry) const
{
    // Only the uniqueID counts here; the stored position plays no part in membership.
    return entry != nullptr && m_parameterReferences.find(entry->m_uniqueID) != m_parameterReferences.end();
}

bool CParameterGroup::ContainsEntry(const CParameterEntryBase* entry) const
{
    if (entry == nullptr) {
        return false;
    }
    // A reference by uniqueID is enough on its own, so an entry can belong to the group although
    // its index lies outside every range.
    if (HasParameterReference(entry)) {
        return true;
    }
    // Index and sub-index together, so that a range from sub-index 1 leaves sub-index 0 out.
    const auto* parameter = dynamic_cast<const CParameterEntry*>(entry);
    // Index 0x6040 with sub-index 2 gives the key 0x60400002. An entry that is not a
    // CParameterEntry counts as sub-index 0, so a structured entry at 0x2000 lies outside a range
    // that starts at 0x2000 sub-index 1, while its member at sub-index 1 lies inside.
    const uint32_t key = (static_cast<uint32_t>(entry->m_index) << 16) | (parameter != nullptr ? parameter->m_subIndex : 0u);
    for (const PositionedRange& positioned : m_ranges) {
        const CParameterGroupRange& range = *positioned.range;
        const uint32_t first = (static_cast<uint32_t>(range.m_firstIndex) << 16) | range.m_firstSubIndex;
        const uint32_t last = (static_cast<uint32_t>(range.m_lastIndex) << 16) | range.m_lastSubIndex;
        // A range over several indexes takes the ones between whole: from 0x2000 sub-index 3 to
        // 0x2002 sub-index 1, every sub-index of 0x2001 is inside. A range whose end lies before
        // its start contains nothing.
        if (first <= key && key <= last) {
            return true;
        }
    }
    return false;
}

// The list holds plain pointers to entries the dictionary owns, so it is usable only while those
// entries exist and has to be built again after they, the references or the ranges change.
bool CParameterGroup::BuildMemberList(const CParameterDictionary& dictionary)
{
    m_members.clear();
    for (const auto& entry : dictionary.GetEntries()) {
        if (entry == nullptr) {
            continue;
        }
        // Plain parameters are settled here; the continue keeps them away from the structured
        // handling below.
        if (entry->IsClass("CParameterEntry")) {
            if (entry->IsAvailable() && ContainsEntry(entry.get())) {
                m_members.push_back(entry.get());
            }
            continue;
        }
        auto* structured = dynamic_cast<CStructuredParameterEntry*>(entry.get());
        if (structured == nullptr) {
            continue;
        }
        const std::unique_ptr<CEntryIterator> members = structured->CreateMemberIterator();
        bool more = members->FirstParameterEntry();
        if (!more) {
            continue;  // no available member
        }
        // The structured entry and its members are tested separately, so either can be listed
        // without the other. This stands after the search for a first member, because an entry
        // without an available one is left out even when it is referenced by uniqueID.
        if (ContainsEntry(structured)) {
            m_members.push_back(structured);
        }
        // The variable still holds the result of FirstParameterEntry, so the first pass handles
        // the first member before NextParameterEntry moves on.
        for (; more; more = members->NextParameterEntry()) {
            CParameterEntry* member = members->GetCurrentParameterEntry();
            if (member != nullptr && ContainsEntry(member)) {
                m_members.push_back(member);
            }
        }
    }
    return true;
}

}  // namespace arvo
