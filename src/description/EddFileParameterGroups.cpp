// src/description/EddFileParameterGroups.cpp
// The "parameterGroupList" of a description: groups with their parameter references and index
// ranges, numbered by their position among the group's members.
#include "description/EddFile.h"

#include "description/Labels.h"
#include "description/ParameterGroup.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace arvo {

// Reads the parameter groups under the current element into a list. Each group is built in one
// reused object: attributes and labels first, then its kind, then its members, each step running
// only if the one before succeeded. Members are taken in document order and given a running
// position, which references and ranges share. A group goes into the list as a copy, and only when
// it has read completely; a failed one makes the result false but does not stop the groups after
// it.
bool CEddFile::ReadParameterGroups(CParameterGroups& groups)
{
    if (!GotoChild("parameterGroup")) {
        return true;
    }
    bool result = true;
    CParameterGroup group;
    do {
        group.Clear();
        std::string uniqueID;
        std::string kindText;
        std::string orderText;
        CLabels labels;
        bool good = GetAttribute("uniqueID", &uniqueID) && GetAttribute("kindOfAccess", &kindText);
        if (good) {
            // The order is optional: any text but "Fixed", or none at all, gives a group without
            // fixed order.
            GetAttribute("order", &orderText);
            good = ReadLabels(labels);
        }
        if (good) {
            group.m_uniqueID = uniqueID;
            group.m_labels.Copy(labels);
            good = group.ParseGroupKind(kindText);
        }
        if (good) {
            group.m_fixedOrder = orderText == "Fixed" ? 1 : 0;
            good = ReadGroupMembers(group);
        }
        if (good) {
            auto copy = std::make_unique<CParameterGroup>();
            copy->Copy(group);
            groups.m_groups.push_back(std::move(copy));
        }
        PostProgressStep();
        result = result && good;
    } while (GotoNextSibling("parameterGroup"));
    GotoParent();
    return result;
}

// Works on the node under the parser's cursor and moves that cursor itself. Without a parser or a
// node there is nothing to read, which counts as success.
bool CEddFile::ReadGroupMembers(CParameterGroup& group)
{
    XML_PARSER* const parser = GetParser();
    XmlNode* const groupNode = parser != nullptr ? parser->GetCursor() : nullptr;
    if (groupNode == nullptr) {
        return true;
    }
    // One walk over the children: each member is read where it stands, which is the k-th (r-th)
    // child of its name that a lookup by number would find.
    bool result = true;
    // Counts references and ranges together and skips other elements: paramIDRef, labels,
    // parameterRange, paramIDRef get the positions 0, none, 1 and 2. A member that fails still
    // uses up its number.
    int32_t position = 0;
    for (XmlNode* child = groupNode->first_node(); child != nullptr; child = child->next_sibling()) {
        if (child->type() != rapidxml::node_element) {
            continue;
        }
        const std::string name(child->name(), child->name_size());
        bool read = true;
        if (name == "paramIDRef") {
            parser->SetCursor(child);
            std::string uniqueIDRef;
            read = GetAttribute("uniqueIDRef", &uniqueIDRef);
            if (read) {
                group.AddParameterReference(uniqueIDRef, position);
            }
        } else if (name == "parameterRange") {
            parser->SetCursor(child);
            read = ReadGroupRangeHere(group, position);
        } else {
            continue;
        }
        // GetAttribute reads at the cursor, so it was set to the child; the caller needs it back
        // on the group to find the next "parameterGroup".
        parser->SetCursor(groupNode);
        ++position;
        result = result && read;
    }
    return result;
}

// referenceNumber picks the element among the "paramIDRef" children, while position is the number
// stored with it; the two differ as soon as ranges stand in between.
bool CEddFile::ReadGroupParameterReference(CParameterGroup& group, int referenceNumber, int32_t position)
{
    if (!GotoChild("paramIDRef", referenceNumber)) {
        return false;
    }
    std::string uniqueIDRef;
    const bool read = GetAttribute("uniqueIDRef", &uniqueIDRef);
    if (read) {
        group.AddParameterReference(uniqueIDRef, position);
    }
    GotoParent();
    return read;
}

bool CEddFile::ReadGroupRange(CParameterGroup& group, int rangeNumber, int32_t position)
{
    if (!GotoChild("parameterRange", rangeNumber)) {
        return false;
    }
    const bool read = ReadGroupRangeHere(group, position);
    GotoParent();
    return read;
}

// Expects the cursor on the "parameterRange" element and leaves it there. AddRange has the last
// word and can still refuse the range.
bool CEddFile::ReadGroupRangeHere(CParameterGroup& group, int32_t position)
{
    std::string uniqueID;
    uint16_t firstIndex = 0;
    uint8_t firstSubIndex = 0;
    uint16_t lastIndex = 0;
    // The sub-indices are optional. A range from index 100 to 102 without them runs from 100,
    // sub-index 0, to 102, sub-index 255.
    uint8_t lastSubIndex = 255;
    if (!GetAttribute("uniqueID", &uniqueID) || !GetAttributeUInt16("startIndex", &firstIndex)) {
        return false;
    }
    GetAttributeUInt8("startSubIndex", &firstSubIndex);
    if (!GetAttributeUInt16("lastIndex", &lastIndex)) {
        return false;
    }
    GetAttributeUInt8("lastSubIndex", &lastSubIndex);
    CParameterGroupRange range;
    range.Set(uniqueID, firstIndex, firstSubIndex, lastIndex, lastSubIndex);
    return group.AddRange(range, position);
}

}  // namespace arvo
