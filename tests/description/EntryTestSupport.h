// tests/description/EntryTestSupport.h
#pragma once

#include "ValueTestSupport.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterMathFunction.h"
#include "description/ParameterReference.h"
#include "dictionary/ParameterEntry.h"
#include "dictionary/ParameterObserver.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace arvo::test {

// An entry of the type with read-write access whose value holds the number (raw, no scaling).
inline std::unique_ptr<CParameterEntry> MakeEntry(const std::string& uniqueID, const CParameterDataType& type,
                                                  double number = 0.0, uint16_t index = 0x2000, uint8_t subIndex = 0)
{
    auto entry = std::make_unique<CParameterEntry>();
    CParameterAccess access;
    access.m_code = 4;
    entry->Initialize(uniqueID, "", "", index, subIndex, CLabels(), &type, "", access, "", nullptr, "", "");
    (void)entry->Value().SetScaledValueWith(1.0, 0.0, number);
    return entry;
}

// Makes the value refer to the target entry (resolved by hand, as the dictionary does); a null
// target leaves the reference unresolved.
inline void ReferTo(CParameterValue& value, CParameterEntry* target, const std::string& member = "",
                    const std::string& multiplier = "1", const std::string& offset = "0")
{
    CParameterReference reference;
    reference.SetReference(target != nullptr ? target->m_uniqueID : "Nobody", member);
    value.SetValueEntry("", "", &reference, nullptr, multiplier, offset);
    value.GetReference()->m_target = target;
}

inline CParameterValue Number(double number)
{
    CParameterValue value = MakeValue(SimpleType("FLOAT"));
    (void)value.SetScaledValueWith(1.0, 0.0, number);
    return value;
}

// An enumeration of UINT entries e<n> with the numbers, labelled L<n>.
inline CParameterEnumDataType EnumOf(std::initializer_list<int> numbers)
{
    CParameterEnumDataType type;
    type.m_baseType.SetTypeName("UINT");
    for (const int number : numbers) {
        CParameterValue value;
        value.SetValueText(std::to_string(number), "");
        CLabels labels;
        labels.AddLabel("en", std::string("L").append(std::to_string(number)), false);
        type.AddEnumEntry(std::string("e").append(std::to_string(number)), value, labels);
    }
    return type;
}

// Counts what it is told; its answers to OnValueChanged and OnDetached can be set.
class RecordingObserver : public CParameterObserver {
public:
    bool OnValueChanged(CParameterEntry&) override { return ++valueChanged, valueAnswer; }
    bool OnMemberChanged(CParameterEntry&, CParameterStructVariable&) override { return ++memberChanged, true; }
    void OnDescriptionChanged(CParameterEntry&) override { ++descriptionChanged; }
    void OnMemberDescriptionChanged(CParameterEntry&, CParameterStructVariable&) override {}
    void OnAttached(CParameterEntry&) override { ++attached; }
    void OnMemberAttached(CParameterStructVariable&) override { ++memberAttached; }
    bool OnDetached(CParameterEntry&) override { return ++detached, detachAnswer; }
    void OnMemberDetached(CParameterStructVariable&) override { ++memberDetached; }

    int valueChanged = 0;
    int memberChanged = 0;
    int descriptionChanged = 0;
    int attached = 0;
    int memberAttached = 0;
    int detached = 0;
    int memberDetached = 0;
    bool valueAnswer = true;
    bool detachAnswer = true;
};

}  // namespace arvo::test
