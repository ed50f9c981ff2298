// src/description/ParameterUnit.h
#pragma once

// The unit of a parameter as far as parameter entries use it: its scaling, decimal places and
// label, the member it applies to and an optional conditional support. Configurations of units
// and their archive form are not held yet (archiving a unit raises CArchiveException).

#include "description/Labels.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterDependencies.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CArchive;
class CParameterEntry;

// One unit record of a parameter.
class CParameterUnit : public CParameterDependencies {
public:
    CParameterUnit() = default;
    ~CParameterUnit() override = default;
    // Evaluates the conditional support again; true.
    bool Evaluate() override;
    virtual std::unique_ptr<CParameterUnit> Clone() const;

    void Copy(const CParameterUnit& other);
    void Serialize(CArchive& archive);
    // Applies to the member (empty: the parameter) and its support, if any, is active.
    bool IsSelected(const std::string& memberName) const;
    std::string GetLabel() const { return m_labels.GetLabel(); }

    CParameterEntry* m_owner = nullptr;  // not owned
    std::string m_varDeclarationIDRef;
    double m_multiplier = 1.0;
    double m_offset = 0.0;
    uint32_t m_decimalPlaces = 0;
    CLabels m_labels;
    std::unique_ptr<CParameterConditionalSupport> m_conditionalSupport;
};

}  // namespace arvo
