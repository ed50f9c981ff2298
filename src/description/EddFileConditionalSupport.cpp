// src/description/EddFileConditionalSupport.cpp
// Conditional supports (when something applies) and value configurations (which values and
// defaults apply) of a description.
#include "description/EddFile.h"

#include "description/EddProgressWindow.h"
#include "description/ParameterCondition.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterConfiguration.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterReference.h"
#include "description/ParameterTemplates.h"
#include "description/ParameterValue.h"

#include <memory>
#include <string>

namespace arvo {

namespace {

// Counts one value configuration being read for as long as it is held.
class CDepthCount {
public:
    explicit CDepthCount(int& depth) : m_depth(depth) { ++m_depth; }
    ~CDepthCount() { --m_depth; }
    CDepthCount(const CDepthCount&) = delete;
    CDepthCount& operator=(const CDepthCount&) = delete;

private:
    int& m_depth;
};

}  // namespace

bool CEddFile::ReadConditionalSupport(CParameterConditionalSupport& support, bool enter)
{
    support.Reset();
    if (enter && !GotoChild("conditionalSupport")) {
        return false;
    }
    std::string uniqueID;
    std::string communicationErrorRef;
    bool result = GetAttribute("uniqueID", &uniqueID);
    if (result && !GetAttribute("communicationErrorIDRef", &communicationErrorRef)) {
        communicationErrorRef.clear();
    }
    if (GotoChild("supportCase")) {
        do {
            CParameterConditionalSupportCase supportCase;
            if (ReadSupportCase(supportCase)) {
                support.AddCase(supportCase);
            } else {
                result = false;
            }
        } while (GotoNextSibling("supportCase"));
        GotoParent();
    }
    if (result) {
        support.m_uniqueID = uniqueID;
        support.m_communicationErrorRef = communicationErrorRef;
    }
    if (enter) {
        GotoParent();
    }
    return result;
}

bool CEddFile::ReadSupportCase(CParameterConditionalSupportCase& supportCase)
{
    supportCase.m_conditions.clear();
    if (!GotoChild("condition")) {
        return true;
    }
    bool result = true;
    do {
        auto condition = std::make_unique<CParameterCondition>();
        if (ReadCondition(*condition)) {
            supportCase.m_conditions.push_back(std::move(condition));
        } else {
            result = false;
        }
    } while (GotoNextSibling("condition"));
    GotoParent();
    return result;
}

bool CEddFile::ReadCondition(CParameterCondition& condition)
{
    condition.Reset();
    CParameterReference reference;
    if (!ReadReference(std::string(), reference) || !GotoChild("operator")) {
        return false;
    }
    bool result = true;
    do {
        // Once an operator failed, the later ones are not read.
        result = result && ReadOperator(condition);
    } while (GotoNextSibling("operator"));
    GotoParent();
    if (result) {
        condition.m_reference.Copy(reference);
    }
    return result;
}

bool CEddFile::ReadOperator(CParameterCondition& condition)
{
    std::string operatorText;
    if (!GetAttribute("type", &operatorText)) {
        return false;
    }
    bool result = true;
    if (GotoChild("enumEntryIDRef")) {
        do {
            std::string uniqueIDRef;
            if (!GetAttribute("uniqueIDRef", &uniqueIDRef) || !condition.AddEnumEntryRef(operatorText, uniqueIDRef)) {
                result = false;
            }
        } while (GotoNextSibling("enumEntryIDRef"));
        GotoParent();
    }
    if (result && GotoChild("valueEntry")) {
        do {
            CParameterValue value;
            if (!ReadValue(value, false, "valueEntry") || !condition.AddValue(operatorText, value)) {
                result = false;
            }
        } while (GotoNextSibling("valueEntry"));
        GotoParent();
    }
    return result;
}

bool CEddFile::ReadValueConfigurationSet(CParameterConfigurationSet& set)
{
    set.m_uniqueID.clear();
    set.m_configurations.clear();
    std::string uniqueID;
    bool result = GetAttribute("uniqueID", &uniqueID);
    if (GotoChild("valueConfiguration")) {
        do {
            auto configuration = std::make_unique<CParameterConfiguration>();
            if (ReadValueConfiguration(*configuration)) {
                set.m_configurations.push_back(std::move(configuration));
            } else {
                result = false;
            }
        } while (GotoNextSibling("valueConfiguration"));
        GotoParent();
    }
    if (result) {
        set.m_uniqueID = uniqueID;
    }
    return result;
}

bool CEddFile::ReadValueConfiguration(CParameterConfiguration& configuration)
{
    configuration.Reset();
    const CDepthCount depth(m_configurationDepth);
    // The model neither copies nor queries a tree deeper than this; refusing it here keeps a
    // deeper document from reading as a silently shortened tree.
    if (m_configurationDepth > kMaxConfigurationDepth + 1) {
        return false;
    }
    std::string uniqueID;
    bool result = GetAttribute("uniqueID", &uniqueID);
    if (GotoChild("condition")) {
        do {
            auto condition = std::make_unique<CParameterCondition>();
            if (ReadCondition(*condition)) {
                configuration.m_conditions.push_back(std::move(condition));
            } else {
                result = false;
            }
        } while (GotoNextSibling("condition"));
        GotoParent();
    }
    if (GotoChild("valueConfiguration")) {
        do {
            auto nested = std::make_unique<CParameterConfiguration>();
            if (ReadValueConfiguration(*nested)) {
                configuration.m_configurations.push_back(std::move(nested));
            } else {
                result = false;
            }
        } while (GotoNextSibling("valueConfiguration"));
        GotoParent();
    }
    if (result && GotoChild("defaultValueConfiguration")) {
        auto defaultConfiguration = std::make_unique<CParameterDefaultConfiguration>();
        if (ReadDefaultValueConfiguration(*defaultConfiguration)) {
            configuration.m_defaultConfiguration = std::move(defaultConfiguration);
        } else {
            result = false;
        }
        GotoParent();
    }
    if (result) {
        configuration.m_uniqueID = uniqueID;
    }
    return result;
}

bool CEddFile::ReadDefaultValueConfiguration(CParameterDefaultConfiguration& defaultConfiguration)
{
    defaultConfiguration.m_uniqueID.clear();
    defaultConfiguration.m_defaultConditions.clear();
    std::string uniqueID;
    bool result = GetAttribute("uniqueID", &uniqueID);
    if (GotoChild("defaultCondition")) {
        do {
            auto defaultCondition = std::make_unique<CParameterDefaultCondition>();
            if (ReadDefaultCondition(*defaultCondition)) {
                defaultConfiguration.m_defaultConditions.push_back(std::move(defaultCondition));
            } else {
                result = false;
            }
        } while (GotoNextSibling("defaultCondition"));
        GotoParent();
    }
    if (result) {
        defaultConfiguration.m_uniqueID = uniqueID;
    }
    return result;
}

bool CEddFile::ReadDefaultCondition(CParameterDefaultCondition& defaultCondition)
{
    defaultCondition.Reset();
    CParameterReference reference;
    if (!ReadReference(std::string(), reference)) {
        return false;
    }
    defaultCondition.m_reference.Copy(reference);
    // A value decides before an enumeration entry.
    if (GotoChild("valueEntry")) {
        CParameterValue value;
        const bool read = ReadValue(value, false, "valueEntry");
        if (read) {
            defaultCondition.m_value = CParameterValue::Clone(value);
        }
        GotoParent();
        return read;
    }
    if (GotoChild("enumEntryIDRef")) {
        const bool read = GetAttribute("uniqueIDRef", &defaultCondition.m_enumEntryRef);
        GotoParent();
        return read;
    }
    return false;
}

bool CEddFile::ReadValueConfigurationSetList(CParameterTemplates& templates)
{
    if (!GotoChild("valueConfigurationSet")) {
        return true;
    }
    bool result = true;
    do {
        auto set = std::make_unique<CParameterConfigurationSet>();
        if (ReadValueConfigurationSet(*set)) {
            templates.m_configurationSets.push_back(std::move(set));
        } else {
            result = false;
        }
        PostProgressStep();
    } while (GotoNextSibling("valueConfigurationSet"));
    GotoParent();
    return result;
}

}  // namespace arvo
