// src/description/ParameterCondition.h
#pragma once

#include "description/ParameterReference.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace arvo {

class CArchive;
class CParameterEnumEntry;
class CParameterValue;

// Comparison operators of a condition.
enum ConditionOperator : int32_t {
    kOperatorNone = 0,
    kOperatorEqual = 1,
    kOperatorGreater = 2,
    kOperatorGreaterEqual = 3,
    kOperatorLess = 4,
    kOperatorLessEqual = 5,
    kOperatorUnequal = 6,
};

// Compares the current value of one parameter (or of one member of it) with a list of values and
// enumeration entries, each with its own operator; holds when any one comparison holds. Used the
// other way round for the tested parameter itself, it selects which of its own enumeration
// entries are admissible (the value-collecting operations).
class CParameterCondition {
public:
    CParameterCondition() = default;
    CParameterCondition(const CParameterCondition&) = delete;
    CParameterCondition& operator=(const CParameterCondition&) = delete;
    virtual ~CParameterCondition();

    void Reset();
    void Copy(const CParameterCondition& source);
    void Serialize(CArchive& archive);

    // "equal" 1 … "unequal" 6 (exact, with case); any other text 0.
    static int32_t ParseOperator(const std::string& text);
    // The operator's relation between a current value c and a comparison value v.
    static bool Compare(double current, int32_t op, double comparison);

    // Each appends (a copy of) its operand and the operator; an unknown operator adds nothing (false).
    bool AddValue(const std::string& operatorText, const CParameterValue& value);
    bool AddEnumEntryRef(const std::string& operatorText, const std::string& uniqueIDRef);
    bool AddEnumEntry(int32_t op, const CParameterEnumEntry& entry);

    // True when the tested value stands in the relation of some pair. A pair whose comparison
    // value gives no number holds nothing.
    bool IsTrue() const;
    // The entries of the tested enumeration type (the member's, else the target's), or none.
    const std::list<std::unique_ptr<CParameterEnumEntry>>* GetEnumEntries() const;

    // The tested type's own entries that some pair selects, without repeats, in the order the
    // pairs find them; false when a selected entry does not convert.
    bool GetValueList(double multiplier, double offset, std::list<double>& values) const;
    bool GetValueListInt64(double multiplier, double offset, std::list<int64_t>& values) const;
    bool GetValueListUInt64(double multiplier, double offset, std::list<uint64_t>& values) const;
    bool GetValueTexts(double multiplier, double offset, uint32_t decimalPlaces, std::list<std::string>& texts,
                       int32_t format) const;

    CParameterReference m_reference;
    std::list<std::unique_ptr<CParameterValue>> m_values;
    std::list<int32_t> m_valueOperators;
    std::list<std::unique_ptr<CParameterEnumEntry>> m_enumEntries;
    std::list<int32_t> m_enumEntryOperators;
    std::list<std::string> m_enumEntryRefs;
    std::list<int32_t> m_textOperators;

private:
    template <typename List, typename Collect>
    bool CollectSelected(List& out, Collect collect) const;
};

// One "supportCase": every condition must hold; a case without conditions holds.
class CParameterConditionalSupportCase {
public:
    CParameterConditionalSupportCase() = default;
    CParameterConditionalSupportCase(const CParameterConditionalSupportCase&) = delete;
    CParameterConditionalSupportCase& operator=(const CParameterConditionalSupportCase&) = delete;
    virtual ~CParameterConditionalSupportCase() = default;

    void Copy(const CParameterConditionalSupportCase& other);
    bool Holds() const;
    void Serialize(CArchive& archive);

    std::list<std::unique_ptr<CParameterCondition>> m_conditions;
};

}  // namespace arvo
