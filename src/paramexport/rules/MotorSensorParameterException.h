// src/paramexport/rules/MotorSensorParameterException.h
#pragma once

// The motor, sensor and regulation rules: one per family takes the motor, sensor, axis and
// regulation objects out of the write pass and writes them afterwards in the family's fixed
// order; several families first give the axis configuration (0x3000) fixed preparatory values
// and write the file's values later in the order.

#include "paramexport/rules/ParameterException.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace arvo {

class CImportWritePlan;

// An object address of a rule's list.
struct SRuleObjectAddress {
    uint16_t index;
    uint8_t subIndex;
    bool operator==(const SRuleObjectAddress&) const = default;
};

// The entries a rule holds, one per address of its list; a later entry for an address replaces
// the earlier one.
template <typename Entry>
class CHeldRuleEntries {
public:
    explicit CHeldRuleEntries(std::vector<SRuleObjectAddress> addresses)
        : m_addresses(std::move(addresses)), m_entries(m_addresses.size(), nullptr)
    {}
    bool Hold(SRuleObjectAddress address, Entry* entry)
    {
        for (size_t i = 0; i < m_addresses.size(); ++i) {
            if (m_addresses[i] == address)
                return m_entries[i] = entry, true;
        }
        return false;
    }
    Entry* Find(SRuleObjectAddress address) const
    {
        for (size_t i = 0; i < m_addresses.size(); ++i) {
            if (m_addresses[i] == address)
                return m_entries[i];
        }
        return nullptr;
    }
    void Clear() { std::fill(m_entries.begin(), m_entries.end(), nullptr); }

private:
    std::vector<SRuleObjectAddress> m_addresses;
    std::vector<Entry*> m_entries;  // not owned; null where not held
};

// The rules on object entries share taking, the ordered writes and forgetting.
class CObjectOrderParameterException : public CParameterException {
public:
    ~CObjectOrderParameterException() override;
    bool Reset() override;
    bool TakeObject(CObjectEntry* entry) override;

protected:
    explicit CObjectOrderParameterException(std::vector<SRuleObjectAddress> addresses);
    CObjectEntry* Held(uint16_t index, uint8_t subIndex = 0) const { return m_held.Find({index, subIndex}); }
    // Writes each held entry of the order while running, posting the position after each.
    bool WriteInOrder(const std::vector<SRuleObjectAddress>& order, CParameterProcessBase* process, int32_t& position,
                      const RunningFlag* running) const;
    // Gives a held entry a four-byte value and writes it while running, without progress.
    bool WriteFourBytes(CObjectEntry& entry, uint32_t value, const RunningFlag* running, bool report,
                        uint32_t* errorCode = nullptr) const;

private:
    CHeldRuleEntries<CObjectEntry> m_held;
};

// ARVO: the block commutation sensor; the controller's hardware version selects the order.
class CBlockCommutationParameterException : public CObjectOrderParameterException {
public:
    CBlockCommutationParameterException();
    bool WriteHeld(CParameterProcessBase* process, int32_t& progress, const RunningFlag* running) override;
};

// ARVO2 and ARVO3: regulation and sensor configuration in one fixed order.
class CArvo2RegAndSensorConfigurationException : public CObjectOrderParameterException {
public:
    CArvo2RegAndSensorConfigurationException();
    bool WriteHeld(CParameterProcessBase* process, int32_t& progress, const RunningFlag* running) override;
};

// ARVO4: the axis configuration prepared as 0, 1, 0 before the motor and sensor objects; a
// refused preparation of 0x3000 sub 2 may be accepted or replaced by the description's default.
class CArvo4MotorSensorParameterException : public CObjectOrderParameterException {
public:
    CArvo4MotorSensorParameterException();
    bool Reset() override;
    bool WriteHeld(CParameterProcessBase* process, int32_t& progress, const RunningFlag* running) override;
    /// True when the controller's type (0x2011) reads 0, servo; read once per pass.
    bool IsServoController();
    /// The default value of the held 0x3000 sub 2 in its description; 0 when none parses.
    uint32_t GetDefaultValue() const;

private:
    // One byte of the controller, cached from its first successful read.
    bool ReadCached(uint16_t index, uint8_t subIndex, uint8_t& cache, uint8_t& value, uint32_t* errorCode = nullptr);
    bool PrepareSensorConfiguration(CObjectEntry& entry, uint32_t fileValue, const RunningFlag* running);
    // While a plan is made: reads now what a refusal of the neutral sensor type calls for, and
    // notes the preparation's write with it; false, with the problem in the plan, when the
    // controller does not answer.
    bool PlanSensorPreparation(CImportWritePlan& plan, CObjectEntry& entry, uint32_t fileValue,
                               const RunningFlag* running);
    // A byte the preparation reads; an object the controller lacks answers `absent`.
    bool ReadForPlan(CImportWritePlan& plan, uint16_t index, uint8_t subIndex, uint8_t& cache, uint8_t absent,
                     uint8_t& value);

    static constexpr uint8_t k_NotRead = 255;
    uint8_t m_controllerType = k_NotRead;     // 0x2011 sub 0
    uint8_t m_sensorTypeDefault = k_NotRead;  // 0x2EC9 sub 0x0A
};

// VOSK: the axis configuration prepared with the drive's fixed values.
class CVoskMotorSensorParameterException : public CObjectOrderParameterException {
public:
    CVoskMotorSensorParameterException();
    bool WriteHeld(CParameterProcessBase* process, int32_t& progress, const RunningFlag* running) override;
};

// YELVO: the axis configuration written with its file values before and after the motor data.
class CYelvoMotorSensorParameterException : public CObjectOrderParameterException {
public:
    CYelvoMotorSensorParameterException();
    bool WriteHeld(CParameterProcessBase* process, int32_t& progress, const RunningFlag* running) override;
};

// PELIRA: the ARVO4 order on parameter entries, without the fallback of a refused preparation.
class CPeliraMotorSensorParameterException : public CParameterException {
public:
    CPeliraMotorSensorParameterException();
    ~CPeliraMotorSensorParameterException() override;
    bool Reset() override;
    bool TakeParameter(CParameterEntry* entry) override;
    bool WriteHeld(CParameterProcessBase* process, int32_t& progress, const RunningFlag* running) override;

private:
    CHeldRuleEntries<CParameterEntry> m_held;
};

}  // namespace arvo
