// src/dictionary/ParameterEntry.h
#pragma once

#include "description/ParameterAccess.h"
#include "description/ParameterRestriction.h"
#include "description/ParameterValue.h"
#include "dictionary/ParameterEntryBase.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CParameterAllowedValues;
class CParameterConditionalSupport;
class CParameterDefaultConfiguration;
class CParameterDataType;
class CParameterDependencies;
class CParameterFlags;
class CParameterObserver;
class CParameterSpinnerMode;
class CParameterStructVariable;
class CParameterUnit;

// One parameter of a device's parameter dictionary: identity, data type, access, current value,
// defaults, allowed values, units, flags and the fieldbus and controller-type restrictions that
// decide whether it exists on a device. Writes re-evaluate the records that depend on the value
// and tell the observers when the value changed.
class CParameterEntry : public CParameterEntryBase {
public:
    CParameterEntry();
    ~CParameterEntry() override;

    // --- identity, set-up, copy, archive (ParameterEntry.cpp) ---
    void Serialize(CArchive& archive) override;
    std::unique_ptr<CParameterEntryBase> Clone() const override;
    bool Reset() override;
    void InitClassName() override;
    uint32_t GetDataSize(int32_t unit) const override;
    CParameterEntryBase* FindByUniqueID(const std::string& uniqueID) override;
    CParameterEntryBase* FindByIndex(uint16_t index, uint16_t subIndex) override;
    uint32_t GetNumberOfEntries() const override { return 1; }
    bool IsAvailable() const override;
    bool SetFieldbus(const std::string& fieldbus) override;
    bool SetControllerType(const std::string& controllerType) override;

    CParameterEntry& Copy(const CParameterEntry& other);
    bool Initialize(const std::string& uniqueID, const std::string& persistentText, const std::string& debugOnlyText,
                    uint16_t index, uint8_t subIndex, const CLabels& labels, const CParameterDataType* dataType,
                    const std::string& dataTypeIDRef, const CParameterAccess& access, const std::string& flagsIDRef,
                    const CParameterConditionalSupport* conditionalSupport, const std::string& conditionalSupportIDRef,
                    const std::string& displayFormat);
    bool SetDataType(const CParameterDataType* dataType);
    bool SetFlags(const CParameterFlags& flags);
    bool AddUnit(std::unique_ptr<CParameterUnit> unit);
    bool AddDefaultValue(const CParameterValue& value);
    bool AddAllowedValues(const CParameterAllowedValues& allowedValues);
    uint32_t GetStructMemberCount() const;
    // True when both name the same object of the device.
    bool IsSameObject(const CParameterEntry& other) const
    {
        return m_index == other.m_index && m_subIndex == other.m_subIndex;
    }

    // --- value, units, members, propagation, observers (ParameterEntryValues.cpp) ---
    CParameterValue& Value() { return m_value; }
    const CParameterValue& Value() const { return m_value; }
    const CParameterDataType* GetDataType() const { return m_dataType.get(); }

    bool GetValueBuffer(const uint8_t*& data, size_t& length) const;
    bool GetValue(uint8_t* buffer, size_t length) const;
    bool SetValue(const uint8_t* bytes, size_t length);
    bool SetValueFromValue(const CParameterValue& other);
    bool AssignValue(const CParameterValue& other);
    bool ApplyDefaultValue();
    bool ZeroValue() override;

    CParameterUnit* FindMemberUnit(const std::string& memberName);
    CParameterUnit* FindUnit() { return FindMemberUnit(std::string()); }
    bool EvaluateUnits(const std::string& memberName);
    bool GetMemberUnitScaling(const std::string& memberName, double& multiplier, double& offset, std::string& unitText);
    bool GetUnitScaling(double& multiplier, double& offset, std::string& unitText);
    bool SetScaledValue(double value);
    bool SetScaledValueInt64(int64_t value);

    CParameterStructVariable* FindStructMember(const std::string& memberName) const;
    const CParameterDataType* GetMemberDataType(const std::string& memberName) const;
    bool GetMemberValue(const std::string& memberName, double& value) const;
    bool GetMemberValueInt64(const std::string& memberName, int64_t& value) const;
    bool GetMemberValueUInt64(const std::string& memberName, uint64_t& value) const;
    bool GetMemberValueText(const std::string& memberName, std::string& text, int32_t format) const;
    bool SetMemberValue(const std::string& memberName, double value);

    CParameterAllowedValues* FindMemberAllowedValues(const std::string& memberName);
    CParameterAllowedValues* FindAllowedValues() { return FindMemberAllowedValues(std::string()); }

    bool EvaluateDependents();
    bool DetachFromDependents();
    bool NotifyObservers();
    bool AddObserver(CParameterObserver& observer) override;
    bool RemoveObserver(CParameterObserver& observer) override;
    bool RemoveAllObservers() override;
    bool DetachAllObservers();
    bool DetachObserverFromMembers(CParameterObserver& observer);
    const std::list<CParameterObserver*>& GetObservers() const { return m_observers; }
    // The dictionary's half of a dependency link (each record once).
    void AddDependent(CParameterDependencies& dependent);
    void RemoveDependent(CParameterDependencies& dependent) { m_dependents.remove(&dependent); }
    const std::list<CParameterDependencies*>& GetDependents() const { return m_dependents; }

    // --- ranges, lists, checks, limits, defaults, texts (ParameterEntryLimits.cpp) ---
    bool GetValueRange(double& min, double& max);
    bool GetValueRangeInt64(int64_t& min, int64_t& max);
    bool GetMemberValueRange(const std::string& memberName, double& min, double& max);
    bool GetMemberValueRangeInt64(const std::string& memberName, int64_t& min, int64_t& max);
    bool GetMemberValueRangeUInt64(const std::string& memberName, uint64_t& min, uint64_t& max);
    bool GetValueList(std::list<double>& values);
    bool GetValueListInt64(std::list<int64_t>& values);
    bool GetMemberValueList(const std::string& memberName, std::list<double>& values);
    bool GetMemberValueListInt64(const std::string& memberName, std::list<int64_t>& values);
    bool GetMemberValueListUInt64(const std::string& memberName, std::list<uint64_t>& values);
    bool IsValueAllowed(double value);
    bool IsValueAllowedInt64(int64_t value);
    bool CheckMemberValue(const std::string& memberName, double value);
    bool CheckMemberValueInt64(const std::string& memberName, int64_t value);
    bool CheckMemberValueUInt64(const std::string& memberName, uint64_t value);
    bool CheckMemberValueText(const std::string& memberName, const std::string& text, int32_t format);
    bool LimitValueToRange() override;
    bool LimitValue();
    bool LimitMemberValue(const std::string& memberName);
    const CParameterValue* FindActiveDefaultValue() const;
    bool GetScaledValueOf(const CParameterValue* value, double& number, std::string& unitText);
    bool GetDefaultScaledValue(double& number, std::string& unitText);
    bool GetMemberDefaultValue(const std::string& memberName, double& number);
    bool RestoreDefaultValue();
    bool ApplyConfiguration(const std::string& memberName, const CParameterDefaultConfiguration& configuration);
    bool FormatValue(const CParameterValue* value, std::string& text, std::string& unitText, int32_t format);
    bool GetValueTexts(std::list<std::string>& texts, int32_t format);
    bool GetMemberValueTexts(const std::string& memberName, std::list<std::string>& texts, int32_t format);
    bool GetDefaultValueText(std::string& text, std::string& unitText, int32_t format);

    int32_t m_persistent = 0;
    int32_t m_set = 0;
    int32_t m_debugOnly = 0;
    int32_t m_ctoParameter = 0;
    uint8_t m_subIndex = 0;
    std::unique_ptr<CParameterDataType> m_dataType;
    std::string m_dataTypeIDRef;
    CParameterAccess m_access;
    std::string m_flagsIDRef;
    int32_t m_pdoMapping = 0;
    std::list<std::unique_ptr<CParameterUnit>> m_units;
    std::vector<std::string> m_unitIDRefs;
    std::vector<std::string> m_unitPhysicalQuantityIDRefs;
    int32_t m_unitsEvaluated = 0;
    std::list<std::unique_ptr<CParameterAllowedValues>> m_allowedValues;
    std::vector<std::string> m_allowedValuesIDRefs;
    std::list<std::unique_ptr<CParameterValue>> m_defaultValues;
    std::vector<std::string> m_userLevelIDRefs;
    std::unique_ptr<CParameterSpinnerMode> m_spinnerMode;
    std::unique_ptr<CParameterConditionalSupport> m_conditionalSupport;
    std::string m_conditionalSupportIDRef;
    std::string m_fieldbus;
    std::vector<CParameterFieldbus> m_fieldbusRestrictions;
    std::string m_controllerType;
    std::vector<CParameterControllerType> m_controllerTypeRestrictions;

private:
    // What a writer compares the value with afterwards: a copy of it, or for a value that refers
    // to another parameter a value holding the bytes the reference leads to.
    CParameterValue Snapshot() const;
    // After a successful write: dependents evaluated, observers told when the value differs.
    void Propagate(const CParameterValue& before);
    // The value given the data type again and then the other's data or text, built aside and
    // taken over only when it succeeds.
    bool TakeDataOrText(const CParameterValue& other);
    void TellMemberObservers(CParameterStructVariable& member);
    const CParameterDataType* StructDataType() const;

    CParameterValue m_value;
    std::list<CParameterDependencies*> m_dependents;  // not owned
    std::list<CParameterObserver*> m_observers;       // not owned
    bool m_evaluatingUnits = false;                    // EvaluateUnits is running
};

}  // namespace arvo
