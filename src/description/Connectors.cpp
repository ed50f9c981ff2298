// src/description/Connectors.cpp
#include "description/Connectors.h"

namespace arvo {

std::unique_ptr<CConnector> CConnector::Clone() const
{
    auto copy = std::make_unique<CConnector>();
    copy->Copy(*this);
    return copy;
}

void CConnector::Copy(const CConnector& other)
{
    if (&other == this) {
        return;
    }
    m_uniqueID = other.m_uniqueID;
    m_id = other.m_id;
    m_type = other.m_type;
    m_index = other.m_index;
    m_labels.Copy(other.m_labels);
    m_functionalitySelection.Copy(other.m_functionalitySelection);
}

bool CConnector::SetData(const std::string& uniqueID, const std::string& id, const std::string& typeText, int32_t index,
                         const CLabels& labels, const CParameterReference& functionalitySelection)
{
    m_uniqueID = uniqueID;
    m_id = id;
    m_index = index;
    m_labels.Copy(labels);
    m_functionalitySelection.Copy(functionalitySelection);
    m_type = typeText == "General" ? kTypeGeneral : typeText == "Sensor" ? kTypeSensor : kTypeNone;
    return m_type != kTypeNone;
}

void CConnectors::Copy(const CConnectors& other)
{
    if (&other == this) {
        return;
    }
    m_connectors.clear();
    m_uniqueID = other.m_uniqueID;
    m_kindOfAccess = other.m_kindOfAccess;
    for (const auto& connector : other.m_connectors) {
        m_connectors.push_back(connector->Clone());
    }
}

}  // namespace arvo
