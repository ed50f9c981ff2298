// src/description/EddFileDeviceHardware.cpp
// The "DeviceHardware" part of a description: potentiometers and connector groups.
#include "description/Connectors.h"
#include "description/DeviceHardware.h"
#include "description/EddFile.h"
#include "description/EddProgressWindow.h"
#include "description/Labels.h"
#include "description/ParameterReference.h"

#include <string>

namespace arvo {

// Fills a device hardware record by moving the parser's cursor down into a branch, reading
// attributes there and moving it back up. The top reader empties the target, then calls one reader
// for potentiometers and one for connector groups, which in turn reads the connectors of each
// group. Each successful GotoChild is paired with a GotoParent, so the next reader starts from the
// element the last one started from. A bad potentiometer or group is left out and turns the result
// false while its siblings are still read; a bad connector costs its whole group.
bool CEddFile::ReadDeviceHardware(CDeviceHardware* deviceHardware)
{
    if (deviceHardware == nullptr) {
        return false;
    }
    // A named local, so the loan on m_valueBytes lasts until the function returns and spans all
    // the reads below.
    const CValueBytesBudgetLoan loan(m_valueBytes);
    PostDetailText(EddProgressString::ReadingDeviceHardware);
    if (deviceHardware->m_connectorsList != nullptr) {
        deviceHardware->m_connectorsList->m_connectors.clear();
    }
    deviceHardware->m_potentiometers.clear();
    if (!GotoChild("DeviceHardware")) {
        return false;
    }
    const bool potentiometers = ReadPotentiometers(*deviceHardware);
    // Groups are gathered in a local list, so they are read and counted in the result even when
    // the target has no list to take them.
    CConnectorsList connectorsList;
    bool connectors = true;
    if (GotoChild("connectorsList")) {
        connectors = ReadConnectorsList(connectorsList);
        GotoParent();
    }
    // A target without a list makes the result false even if all the XML read well; the
    // potentiometers stored before this point stay.
    const bool listPresent = deviceHardware->m_connectorsList != nullptr;
    if (listPresent) {
        auto& target = deviceHardware->m_connectorsList->m_connectors;
        for (const auto& group : connectorsList.m_connectors) {
            auto copy = std::make_unique<CConnectors>();
            copy->Copy(*group);
            target.push_back(std::move(copy));
        }
    }
    GotoParent();
    return potentiometers && connectors && listPresent;
}

bool CEddFile::ReadPotentiometers(CDeviceHardware& deviceHardware)
{
    if (!GotoChild("potentiometers")) {
        return true;
    }
    bool result = true;
    if (GotoChild("potentiometer")) {
        do {
            auto potentiometer = std::make_unique<CPotentiometer>();
            if (GetAttribute("uniqueID", &potentiometer->m_uniqueID) && GetAttribute("id", &potentiometer->m_id)) {
                deviceHardware.m_potentiometers.push_back(std::move(potentiometer));
            } else {
                result = false;
            }
            PostProgressStep();
        } while (GotoNextSibling("potentiometer"));
        GotoParent();
    }
    GotoParent();
    return result;
}

bool CEddFile::ReadConnectorsList(CConnectorsList& connectorsList)
{
    if (!GotoChild("connectors")) {
        return true;
    }
    bool result = true;
    CConnectors group;
    do {
        // One group object serves all rounds, so it is emptied first; otherwise the connectors of
        // one group would turn up in the next.
        group.m_uniqueID.clear();
        group.m_kindOfAccess = 0;
        group.m_connectors.clear();
        std::string uniqueID;
        std::string kindOfAccess;
        bool accepted = GetAttribute("uniqueID", &uniqueID) && GetAttribute("kindOfAccess", &kindOfAccess) &&
                        ReadConnectors(group);
        if (accepted) {
            group.m_uniqueID = uniqueID;
            // "Controller" gives 1 and "Axis" gives 2. Other text, "axis" included, gives 0, which
            // stands for no valid kind and rejects the group on the next line.
            group.m_kindOfAccess = kindOfAccess == "Controller" ? 1 : kindOfAccess == "Axis" ? 2 : 0;
            accepted = group.m_kindOfAccess != 0;
        }
        if (accepted) {
            auto copy = std::make_unique<CConnectors>();
            copy->Copy(group);
            connectorsList.m_connectors.push_back(std::move(copy));
        } else {
            result = false;
        }
        PostProgressStep();
    } while (GotoNextSibling("connectors"));
    GotoParent();
    return result;
}

bool CEddFile::ReadConnectors(CConnectors& connectors)
{
    if (!GotoChild("connector")) {
        return true;
    }
    bool result = true;
    do {
        std::string uniqueID;
        std::string id;
        std::string type;
        uint32_t index = 0;
        CLabels labels;
        CParameterReference functionalitySelection;
        CConnector connector;
        // The chain stops at the first part that fails. SetData comes last because it takes all
        // the parts read before it, and it can still refuse them.
        const bool read = GetAttribute("uniqueID", &uniqueID) && GetAttribute("id", &id) &&
                          GetAttribute("type", &type) && GetAttributeUInt32("index", &index) && ReadLabels(labels) &&
                          ReadReference("functionalitySelection", functionalitySelection) &&
                          connector.SetData(uniqueID, id, type, static_cast<int32_t>(index), labels,
                                            functionalitySelection);
        if (read) {
            connectors.m_connectors.push_back(connector.Clone());
        } else {
            result = false;
        }
    } while (GotoNextSibling("connector"));
    GotoParent();
    return result;
}

}  // namespace arvo
