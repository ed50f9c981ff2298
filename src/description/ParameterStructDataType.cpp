#include "description/ParameterStructDataType.h"

#include "description/DescriptionArchive.h"
#include "description/ParameterDependencies.h"
#include "description/ParameterSpinnerMode.h"
#include "dictionary/ParameterEntry.h"
#include "dictionary/ParameterObserver.h"
#include "platform/Archive.h"

#include <algorithm>

namespace arvo {

namespace {

constexpr size_t kMinMemberBytes = 22;  // texts, labels, format and the two flags

int32_t FormatOfTypeCode(int32_t code)
{
    if (code >= kTypeSint && code <= kTypeFloat) {
        return 4;
    }
    switch (code) {
    case kTypeString:
        return 5;
    case kTypeArray:
        return 2;
    case kTypeEnum:
    case kTypeBoolean:
        return 6;
    default:
        return 3;
    }
}

// The packing walk shared by the size and the position of members.
class CUnitPacker {
public:
    // Places a member of size s and storage width t; returns its first bit.
    uint64_t Place(uint32_t s, uint32_t t)
    {
        if (t != m_unitWidth || m_freeBits < s) {
            m_total += m_freeBits;
            m_unitWidth = t;
            m_freeBits = t;
        }
        const uint64_t first = m_total;
        m_total += s;
        m_freeBits = m_freeBits >= s ? m_freeBits - s : 0;
        return first;
    }
    uint64_t Total(bool includeRest) const { return includeRest ? m_total + m_freeBits : m_total; }

private:
    uint64_t m_total = 0;
    uint32_t m_unitWidth = 0;
    uint32_t m_freeBits = 0;
};

}  // namespace

CParameterStructVariable::CParameterStructVariable() = default;

CParameterStructVariable::~CParameterStructVariable()
{
    for (CParameterDependencies* dependency : m_dependencies) {
        dependency->UnlinkMember(*this);
    }
    for (CParameterObserver* observer : m_observers) {
        observer->OnMemberDetached(*this);
    }
}

bool CParameterStructVariable::SetDefinition(const std::string& uniqueID, const CParameterDataType* dataType,
                                             const std::string& dataTypeIDRef, const CLabels& labels,
                                             const std::string& displayFormat)
{
    m_uniqueID = uniqueID;
    m_labels.Copy(labels);
    if (m_textFormat == 0) {
        if (displayFormat == "hex") {
            m_textFormat = 3;
        } else if (displayFormat == "dec") {
            m_textFormat = 2;
        }
    }
    SetDataType(dataType);
    m_dataTypeIDRef = dataTypeIDRef;
    return true;
}

bool CParameterStructVariable::SetDataType(const CParameterDataType* dataType)
{
    m_dataType.reset();
    if (dataType == nullptr || dataType->GetTypeCode() == kTypeNone) {
        return false;
    }
    m_dataType = dataType->Clone();
    if (m_textFormat == 0) {
        m_textFormat = FormatOfTypeCode(m_dataType->GetTypeCode());
    }
    return true;
}

bool CParameterStructVariable::GetLabel(std::string& text) const
{
    text = m_labels.GetLabel();
    return true;
}

void CParameterStructVariable::Reset()
{
    m_uniqueID.clear();
    m_dataTypeIDRef.clear();
    m_labels.Clear();
    m_textFormat = 0;
    m_dataType.reset();
    m_spinnerMode.reset();
}

void CParameterStructVariable::Copy(const CParameterStructVariable& other)
{
    if (&other == this) {
        return;
    }
    Reset();
    m_uniqueID = other.m_uniqueID;
    m_labels.Copy(other.m_labels);
    m_textFormat = other.m_textFormat;
    if (other.m_dataType) {
        m_dataType = other.m_dataType->Clone();
    }
    m_dataTypeIDRef = other.m_dataTypeIDRef;
    if (other.m_spinnerMode) {
        m_spinnerMode = other.m_spinnerMode->Clone();
    }
}

std::unique_ptr<CParameterStructVariable> CParameterStructVariable::Clone() const
{
    auto copy = std::make_unique<CParameterStructVariable>();
    copy->Copy(*this);
    return copy;
}

void CParameterStructVariable::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteString(m_uniqueID);
        m_labels.Serialize(archive);
        archive.WriteValue<int32_t>(m_textFormat);
        WriteFlag(archive, m_dataType != nullptr);
        if (m_dataType) {
            StoreParameterDataType(archive, *m_dataType);
        }
        archive.WriteString(m_dataTypeIDRef);
        WriteFlag(archive, m_spinnerMode != nullptr);
        if (m_spinnerMode) {
            m_spinnerMode->Serialize(archive);
        }
        return;
    }
    Reset();
    m_uniqueID = archive.ReadString();
    m_labels.Serialize(archive);
    m_textFormat = archive.ReadValue<int32_t>();
    if (ReadFlag(archive)) {
        m_dataType = LoadParameterDataType(archive);
    }
    m_dataTypeIDRef = archive.ReadString();
    if (ReadFlag(archive)) {
        m_spinnerMode = std::make_unique<CParameterSpinnerMode>();
        m_spinnerMode->Serialize(archive);
    }
}

bool CParameterStructVariable::EvaluateDependencies()
{
    bool all = true;
    for (CParameterDependencies* dependency : m_dependencies) {
        all = dependency->Evaluate() && all;
    }
    return all;
}

bool CParameterStructVariable::NotifyObservers(CParameterEntry& entry)
{
    bool all = true;
    for (CParameterObserver* observer : m_observers) {
        if (observer->Watches(entry)) {
            all = observer->OnMemberChanged(entry, *this) && all;
        }
    }
    return all;
}

bool CParameterStructVariable::AddObserver(CParameterObserver& observer)
{
    if (std::find(m_observers.begin(), m_observers.end(), &observer) == m_observers.end()) {
        m_observers.push_back(&observer);
    }
    return true;
}

bool CParameterStructVariable::RemoveObserver(CParameterObserver& observer)
{
    m_observers.remove(&observer);
    return true;
}

CParameterStructDataType::CParameterStructDataType()
{
    InitClassName();
    m_typeCode = kTypeStruct;
}

CParameterStructDataType::CParameterStructDataType(const CParameterStructDataType& other) : CParameterStructDataType()
{
    Copy(other);
}

CParameterStructDataType& CParameterStructDataType::operator=(const CParameterStructDataType& other)
{
    Copy(other);
    return *this;
}

void CParameterStructDataType::InitClassName()
{
    m_className = std::string(kStructDataTypeClass);
}

std::unique_ptr<CParameterDataType> CParameterStructDataType::Clone() const
{
    return std::make_unique<CParameterStructDataType>(*this);
}

void CParameterStructDataType::Copy(const CParameterStructDataType& other)
{
    if (&other == this) {
        return;
    }
    m_typeCode = other.m_typeCode;
    m_uniqueID = other.m_uniqueID;
    m_members.clear();
    for (const auto& member : other.m_members) {
        m_members.push_back(member->Clone());
    }
}

bool CParameterStructDataType::AddVariable(const std::string& uniqueID, const CParameterDataType* dataType,
                                           const std::string& dataTypeIDRef, const CLabels& labels,
                                           const std::string& displayFormat)
{
    auto member = std::make_unique<CParameterStructVariable>();
    member->SetDefinition(uniqueID, dataType, dataTypeIDRef, labels, displayFormat);
    m_members.push_back(std::move(member));
    return true;
}

CParameterStructVariable* CParameterStructDataType::FindVariable(const std::string& uniqueID) const
{
    if (uniqueID.empty()) {
        return nullptr;
    }
    for (const auto& member : m_members) {
        if (member->m_uniqueID == uniqueID) {
            return member.get();
        }
    }
    return nullptr;
}

uint32_t CParameterStructDataType::CalculateSize(int32_t unit, bool includeRest) const
{
    CUnitPacker packer;
    for (const auto& member : m_members) {
        if (member->m_dataType) {
            packer.Place(member->m_dataType->GetSize(kSizeUnitBit), member->m_dataType->GetTypeSize(kSizeUnitBit));
        }
    }
    const auto result = static_cast<uint32_t>(packer.Total(includeRest));
    if (result == 0) {
        return 0;
    }
    if (unit == kSizeUnitBit) {
        return result;
    }
    return unit == kSizeUnitByte ? BitsToBytes(result) : 0;
}

bool CParameterStructDataType::FindMemberBit(const std::string& uniqueID, uint64_t startBit, uint64_t& bit,
                                             uint32_t& length) const
{
    CUnitPacker packer;
    for (const auto& member : m_members) {
        if (!member->m_dataType) {
            return false;
        }
        const CParameterDataType& type = *member->m_dataType;
        const uint32_t size = type.GetSize(kSizeUnitBit);
        const uint64_t first = startBit + packer.Place(size, type.GetTypeSize(kSizeUnitBit));
        if (member->m_uniqueID == uniqueID) {
            bit = first;
            length = size;
            return true;
        }
        const auto* nested = dynamic_cast<const CParameterStructDataType*>(&type);
        if (nested != nullptr && nested->FindMemberBit(uniqueID, first, bit, length)) {
            return true;
        }
    }
    return false;
}

bool CParameterStructDataType::GetMemberPosition(const std::string& uniqueID, MemberPosition& position) const
{
    uint64_t bit = 0;
    uint32_t length = 0;
    if (uniqueID.empty() || !FindMemberBit(uniqueID, 0, bit, length)) {
        return false;
    }
    position.byteOffset = static_cast<uint32_t>(bit / 8);
    position.bitOffset = static_cast<uint32_t>(bit % 8);
    position.bitLength = length;
    return true;
}

void CParameterStructDataType::Serialize(CArchive& archive)
{
    CParameterDataType::Serialize(archive);
    if (archive.IsStoring()) {
        archive.WriteString(m_uniqueID);
        WriteListCount(archive, m_members.size());
        for (const auto& member : m_members) {
            member->Serialize(archive);
        }
        return;
    }
    m_members.clear();
    m_uniqueID = archive.ReadString();
    const uint32_t count = ReadListCount(archive, kMinMemberBytes);
    for (uint32_t i = 0; i < count; ++i) {
        auto member = std::make_unique<CParameterStructVariable>();
        member->Serialize(archive);
        m_members.push_back(std::move(member));
    }
}

}  // namespace arvo
