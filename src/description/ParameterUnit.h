// src/description/ParameterUnit.h
#pragma once

#include "description/Labels.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterDependencies.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CArchive;
class CConfiguration;
class CParameterEntry;

// One unit of a parameter (or of one member of its structured value): scaling, decimal places and
// label, in effect while its configuration matches the current values of other parameters and its
// conditional support is active. A change of the unit in effect rescales the owner's value.
class CParameterUnit : public CParameterDependencies {
public:
    CParameterUnit();
    ~CParameterUnit() override;
    // Re-evaluates whether the unit is selected; on a change converts the owner's value and tells
    // its observers. A unit whose evaluation is running is not evaluated again from inside it.
    bool Evaluate() override;
    virtual std::unique_ptr<CParameterUnit> Clone() const;

    void Reset();
    bool SetDefinition(const std::string& uniqueID, const std::string& varDeclarationIDRef, const CLabels& labels,
                       const std::string& multiplierText, const std::string& decimalPlacesText,
                       const std::string& offsetText, const std::string& roundingIncrementText,
                       const CParameterConditionalSupport* conditionalSupport,
                       const std::string& conditionalSupportRef);
    bool DeleteConfiguration();
    // Everything but the owner and the changed flag.
    void Copy(const CParameterUnit& other);
    void Serialize(CArchive& archive);

    bool IsSupportActive(const std::string& memberName, bool reevaluate);
    bool IsConfigurationActive(const std::string& memberName, bool reevaluate);
    bool IsSelected(const std::string& memberName, bool reevaluate);
    // The same from the flags as last evaluated.
    bool IsSelected(const std::string& memberName) const;
    // A unit of the whole parameter whose support and configuration hold as last evaluated.
    bool IsInEffect() const { return IsSelected(std::string()); }
    std::string GetLabel() const { return m_labels.GetLabel(); }

    CParameterEntry* m_owner = nullptr;  // not owned
    std::string m_uniqueID;
    std::string m_varDeclarationIDRef;
    CLabels m_labels;
    double m_multiplier = 1.0;
    double m_offset = 0.0;
    uint32_t m_decimalPlaces = 0;
    double m_roundingIncrement = 0.0;
    int32_t m_changed = 0;  // the selection changed in the last evaluation; cleared by the converter
    std::unique_ptr<CConfiguration> m_configuration;
    std::unique_ptr<CParameterConditionalSupport> m_conditionalSupport;
    std::string m_conditionalSupportRef;

private:
    bool MatchesConfiguration();
    void TellObservers();

    bool m_evaluating = false;
};

}  // namespace arvo
