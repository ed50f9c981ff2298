#include "dictionary/ParameterEntryBase.h"

#include "description/ParameterDataType.h"
#include "platform/Archive.h"

namespace arvo {

CParameterEntryBase::CParameterEntryBase()
{
    m_className = kParameterEntryBaseClass;
}

CParameterEntryBase::~CParameterEntryBase() = default;

void CParameterEntryBase::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteString(m_uniqueID);
        archive.WriteValue<uint16_t>(m_index);
    } else {
        m_uniqueID = archive.ReadString();
        m_index = archive.ReadValue<uint16_t>();
    }
    m_labels.Serialize(archive);
}

void CParameterEntryBase::CopyBase(const CParameterEntryBase& other)
{
    if (&other == this) {
        return;
    }
    m_uniqueID = other.m_uniqueID;
    m_index = other.m_index;
    m_labels.Copy(other.m_labels);
    m_filter = other.m_filter;
    m_filterSet = other.m_filterSet;
}

bool CParameterEntryBase::Reset()
{
    m_uniqueID.clear();
    m_index = 0;
    m_labels.Clear();
    return true;
}

void CParameterEntryBase::InitClassName()
{
    m_className = kParameterEntryBaseClass;
}

bool CParameterEntryBase::SetFilters(const CParameterFilter* filter, const CParameterFilterSet* filterSet)
{
    m_filter = filter;
    m_filterSet = filterSet;
    return true;
}

bool CParameterEntryBase::AddObserver(CParameterObserver&)
{
    return true;
}

bool CParameterEntryBase::RemoveObserver(CParameterObserver&)
{
    return true;
}

bool CParameterEntryBase::RemoveAllObservers()
{
    return true;
}

bool CParameterEntryBase::IsClass(std::string_view className) const
{
    return EqualsClassName(m_className, className);
}

bool CParameterEntryBase::GetName(std::string& name) const
{
    name = m_labels.GetLabel();
    return true;
}

bool CParameterEntryBase::SetIdentity(const std::string& uniqueID, uint16_t index, const CLabels& labels)
{
    m_uniqueID = uniqueID;
    m_index = index;
    m_labels.Copy(labels);
    return true;
}

}  // namespace arvo
