// src/description/Connectors.h
#pragma once

#include "description/Labels.h"
#include "description/ParameterReference.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace arvo {

// One "connector" of the device hardware and the parameter that selects its function.
class CConnector {
public:
    enum Type : int32_t { kTypeNone = 0, kTypeGeneral = 1, kTypeSensor = 2 };

    CConnector() = default;
    CConnector(const CConnector&) = delete;
    CConnector& operator=(const CConnector&) = delete;
    virtual ~CConnector() = default;
    virtual std::unique_ptr<CConnector> Clone() const;

    void Copy(const CConnector& other);
    // Stores every field; the type is 1 for exactly "General", 2 for exactly "Sensor". Any other
    // type text leaves the type 0 and answers false (the other fields are stored all the same).
    bool SetData(const std::string& uniqueID, const std::string& id, const std::string& typeText, int32_t index,
                 const CLabels& labels, const CParameterReference& functionalitySelection);

    std::string m_uniqueID;
    std::string m_id;
    int32_t m_type = kTypeNone;
    int32_t m_index = 0;
    CLabels m_labels;
    CParameterReference m_functionalitySelection;
};

// The connectors of one kind of access ("connectors" of a "connectorsList").
class CConnectors {
public:
    CConnectors() = default;
    CConnectors(const CConnectors&) = delete;
    CConnectors& operator=(const CConnectors&) = delete;
    virtual ~CConnectors() = default;

    void Copy(const CConnectors& other);

    std::string m_uniqueID;
    int32_t m_kindOfAccess = 0;  // 0 not set, 1 "Controller", 2 "Axis"
    std::list<std::unique_ptr<CConnector>> m_connectors;
};

// The "connectorsList" of the device hardware.
class CConnectorsList {
public:
    CConnectorsList() = default;
    CConnectorsList(const CConnectorsList&) = delete;
    CConnectorsList& operator=(const CConnectorsList&) = delete;
    virtual ~CConnectorsList() = default;

    std::list<std::unique_ptr<CConnectors>> m_connectors;
};

}  // namespace arvo
