// src/description/Trigger.h
#pragma once

// Triggers of a data recorder: groups of triggers that start a recording on a channel, on a
// parameter or on their own, each with one configuration or a choice of modes.

#include "description/Labels.h"
#include "description/ParameterReference.h"
#include "description/RecorderChannel.h"

#include <list>
#include <memory>
#include <string>

namespace arvo {

class CArchive;
class CParameterConditionalSupport;
class CTriggerAttribute;
class CTriggerCondition;

// The conditions and attributes of one trigger or trigger mode, each its own copy.
class CTriggerConfiguration {
public:
    CTriggerConfiguration();
    CTriggerConfiguration(const CTriggerConfiguration&) = delete;
    CTriggerConfiguration& operator=(const CTriggerConfiguration&) = delete;
    virtual ~CTriggerConfiguration();

    CTriggerConfiguration& Copy(const CTriggerConfiguration& source);
    CTriggerAttribute* FindAttribute(const std::string& uniqueID) const;
    // Hands a channel trigger's channel to the conditions that watch it and to every attribute.
    bool ApplyChannelReference(const CRecorderChannelReference& reference);
    // Hands a parameter trigger's parameter to the conditions that watch it and to every attribute.
    bool ApplyParameterReference(const CParameterReference& reference);
    // The attributes (list), then the conditions (list).
    void Serialize(CArchive& archive);

    std::list<std::unique_ptr<CTriggerCondition>> m_triggerConditions;
    std::list<std::unique_ptr<CTriggerAttribute>> m_triggerAttributes;
};

// One selectable mode of a trigger with its own configuration.
class CTriggerMode {
public:
    CTriggerMode();
    CTriggerMode(const CTriggerMode&) = delete;
    CTriggerMode& operator=(const CTriggerMode&) = delete;
    virtual ~CTriggerMode();

    std::unique_ptr<CTriggerMode> Clone() const;
    bool CreateConfiguration();
    void Serialize(CArchive& archive);

    std::string m_uniqueID;
    CLabels m_labels;
    std::unique_ptr<CTriggerConfiguration> m_configuration;
};

// What starts a recording; the derived classes say on what.
class CTriggerBase {
public:
    CTriggerBase();
    CTriggerBase(const CTriggerBase&) = delete;
    CTriggerBase& operator=(const CTriggerBase&) = delete;
    virtual ~CTriggerBase();

    virtual std::unique_ptr<CTriggerBase> Clone() const;
    virtual void Serialize(CArchive& archive);
    virtual void InitClassName();
    virtual bool ResolveReference() = 0;
    virtual bool HasReference() const = 0;
    virtual bool IsAvailable() const = 0;
    virtual std::string GetName() const;
    virtual std::string GetDescription() const;

    // The class name compared without regard to case.
    bool IsKindOf(const std::string& className) const;
    void Reset();
    CTriggerBase& Copy(const CTriggerBase& source);
    bool CreateConfiguration();

    std::string m_className;
    std::list<std::unique_ptr<CTriggerMode>> m_modes;
    std::unique_ptr<CTriggerConfiguration> m_configuration;
    std::unique_ptr<CParameterConditionalSupport> m_conditionalSupport;
    std::string m_conditionalSupportIDRef;

protected:
    // Every configuration of the modes, then the own one.
    template <typename Apply>
    bool ApplyToConfigurations(const Apply& apply);
};

// A named trigger of its own.
class CTrigger : public CTriggerBase {
public:
    CTrigger();
    std::unique_ptr<CTriggerBase> Clone() const override;
    void Serialize(CArchive& archive) override;
    void InitClassName() override;
    bool ResolveReference() override { return true; }
    bool HasReference() const override { return true; }
    bool IsAvailable() const override { return true; }
    std::string GetName() const override { return m_labels.GetLabel(); }
    std::string GetDescription() const override { return m_labels.GetDescription(); }

    std::string m_uniqueID;
    CLabels m_labels;
};

// A trigger on what a recorder channel records.
class CTriggerChannel : public CTriggerBase {
public:
    CTriggerChannel();
    std::unique_ptr<CTriggerBase> Clone() const override;
    void Serialize(CArchive& archive) override;
    void InitClassName() override;
    bool ResolveReference() override;
    bool HasReference() const override { return m_channelReference.m_channel != nullptr; }
    bool IsAvailable() const override;
    std::string GetName() const override;

    CRecorderChannelReference m_channelReference;
};

// A trigger on a parameter.
class CTriggerParameter : public CTriggerBase {
public:
    CTriggerParameter();
    std::unique_ptr<CTriggerBase> Clone() const override;
    void Serialize(CArchive& archive) override;
    void InitClassName() override;
    bool ResolveReference() override;
    bool HasReference() const override { return m_parameterReference.m_target != nullptr; }
    bool IsAvailable() const override;
    std::string GetName() const override;

    CParameterReference m_parameterReference;
};

// A named set of triggers the recorder offers.
class CTriggerGroup {
public:
    CTriggerGroup();
    CTriggerGroup(const CTriggerGroup&) = delete;
    CTriggerGroup& operator=(const CTriggerGroup&) = delete;
    virtual ~CTriggerGroup();

    void Reset();
    std::unique_ptr<CTriggerGroup> Clone() const;

    std::string m_uniqueID;
    CLabels m_labels;
    std::list<std::unique_ptr<CTriggerBase>> m_triggers;
};

}  // namespace arvo
