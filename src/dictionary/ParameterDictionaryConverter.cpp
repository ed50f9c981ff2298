// src/dictionary/ParameterDictionaryConverter.cpp
#include "dictionary/ParameterDictionaryConverter.h"

#include "constants/CiaObjects.h"
#include "description/ParameterAllowedValues.h"
#include "description/ParameterDataType.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterFlags.h"
#include "description/ParameterTemplates.h"
#include "dictionary/EntryIterator.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"
#include "dictionary/StructuredObjectEntry.h"
#include "dictionary/StructuredParameterEntry.h"

#include <cinttypes>
#include <cstdio>
#include <initializer_list>
#include <string>

namespace arvo {

namespace {

// Turns a parameter dictionary into an object dictionary. ConvertDictionary empties the target,
// sends each top-level entry through ConvertEntry and sorts the result. Plain entries become
// single objects, while structured ones become a record or array whose members pass through the
// same ConvertSimpleEntry. That method fills one object in steps, where data type, limits, access,
// default and flags each have their own rules and fixed index spans override the general case.
// Missing optional data such as a range or default is not an error; the object simply goes without
// it.
constexpr uint8_t kObjectTypeVariable = 7;
constexpr uint8_t kObjectTypeArray = 8;
constexpr uint8_t kObjectTypeRecord = 9;

// Description access codes.
constexpr int32_t kAccessNone = 0;
constexpr int32_t kAccessConst = 1;
constexpr int32_t kAccessRead = 2;
constexpr int32_t kAccessWrite = 3;
constexpr int32_t kAccessReadWrite = 4;

// An inclusive span of indices and of sub-indices.
struct ObjectSpan {
    uint16_t firstIndex;
    uint16_t lastIndex;
    uint8_t firstSubIndex;
    uint8_t lastSubIndex;
};

bool InSpans(std::initializer_list<ObjectSpan> spans, uint16_t index, uint8_t subIndex)
{
    // Index and sub-index must fit the same span, both ends included. With {0x31E6, 0x31E9, 1, 2},
    // object 0x31E7 sub-index 2 matches, while 0x31E7 sub-index 3 and 0x31EA sub-index 1 do not.
    for (const ObjectSpan& span : spans) {
        if (index >= span.firstIndex && index <= span.lastIndex && subIndex >= span.firstSubIndex &&
            subIndex <= span.lastSubIndex) {
            return true;
        }
    }
    return false;
}

bool IsWritable(int32_t access)
{
    return access == kAccessWrite || access == kAccessReadWrite;
}

// DOMAIN objects that hold program or file data are octet strings on the object side.
bool IsOctetStringDomain(uint16_t index)
{
    return index == k_Cia301_ProgramData || index == 0x2EC8 || (index >= 0x31E5 && index <= 0x31E9) ||
           index == 0x324F || index == 0x3260;
}

uint32_t SimpleObjectType(int32_t code, uint16_t index)
{
    // The index matters for kTypeDomain alone; for other codes the result depends on the code
    // only. A code not listed gives kObjUnknown rather than an error, so the conversion goes on.
    switch (code) {
    case kTypeSint: return kObjInt8;
    case kTypeInt: return kObjInt16;
    case kTypeDint: return kObjInt32;
    case kTypeLint: return kObjInt64;
    case kTypeUsint: return kObjUInt8;
    case kTypeUint: return kObjUInt16;
    case kTypeUdint: return kObjUInt32;
    case kTypeStruct: return kObjUInt32;
    case kTypeUlint: return kObjUInt64;
    case kTypeFloat: return kObjFloat;
    case kTypeString: return kObjString;
    case kTypeBoolean: return kObjBoolean;
    case kTypeDomain: return IsOctetStringDomain(index) ? kObjStruct : kObjDomain;
    default: return kObjUnknown;
    }
}

// A structure type stands for the unsigned (or signed) integer of its size.
uint32_t StructObjectType(const CParameterDataType& type)
{
    const bool isSigned = type.IsSignedType();
    // Sizes other than 1, 2, 4, 8 and 16 bytes have no integer to stand for them. Sixteen bytes
    // are told as kObjArray, and only when unsigned.
    switch (type.GetTypeSize(kSizeUnitByte)) {
    case 1: return isSigned ? kObjInt8 : kObjUInt8;
    case 2: return isSigned ? kObjInt16 : kObjUInt16;
    case 4: return isSigned ? kObjInt32 : kObjUInt32;
    case 8: return isSigned ? kObjInt64 : kObjUInt64;
    case 16: return isSigned ? kObjUnknown : kObjArray;
    default: return kObjUnknown;
    }
}

uint32_t ObjectTypeCodeOf(const CParameterDataType* type, uint16_t index)
{
    if (type == nullptr) {
        return kObjUnknown;
    }
    // The class test has to precede the static_cast, which checks nothing itself. An enumeration
    // is told by its base type, with index 0 because no particular object is meant.
    if (type->IsClass(kEnumDataTypeClass)) {
        return SimpleObjectType(static_cast<const CParameterEnumDataType*>(type)->m_baseType.GetTypeCode(), 0);
    }
    if (type->IsClass(kStructDataTypeClass)) {
        return StructObjectType(*type);
    }
    if (type->IsClass(kSimpleDataTypeClass)) {
        return SimpleObjectType(type->GetTypeCode(), index);
    }
    return kObjUnknown;
}

// The description type code a member stands for when its record is told array from record.
int32_t MemberTypeCode(const CParameterDataType* type)
{
    // Follows the same three kinds as ObjectTypeCodeOf but stays with description codes, so that
    // different kinds can be compared. An unsigned structure of 4 bytes gives kTypeUdint and thus
    // counts as equal to a plain kTypeUdint member.
    if (type == nullptr) {
        return kTypeNone;
    }
    if (type->IsClass(kSimpleDataTypeClass)) {
        return type->GetTypeCode();
    }
    if (type->IsClass(kEnumDataTypeClass)) {
        return static_cast<const CParameterEnumDataType*>(type)->m_baseType.GetTypeCode();
    }
    if (type->IsClass(kStructDataTypeClass)) {
        const bool isSigned = type->IsSignedType();
        switch (type->GetTypeSize(kSizeUnitByte)) {
        case 1: return isSigned ? kTypeSint : kTypeUsint;
        case 2: return isSigned ? kTypeInt : kTypeUint;
        case 4: return isSigned ? kTypeDint : kTypeUdint;
        case 8: return isSigned ? kTypeLint : kTypeUlint;
        default: return kTypeNone;
        }
    }
    return kTypeNone;
}

std::string HexText(uint64_t value, uint32_t bytes)
{
    char text[40];
    // Two digits per byte, padded with zeros: value 0x1F with 2 bytes gives "0x001F". The
    // precision is a minimum, so a value wider than the size is printed in full, and snprintf
    // keeps the text within the buffer.
    std::snprintf(text, sizeof text, "0x%.*" PRIX64, static_cast<int>(bytes * 2), value);
    return text;
}

std::string DecimalText(int64_t value)
{
    return std::to_string(value);
}

std::string DecimalText(uint64_t value)
{
    return std::to_string(value);
}

void SetIdentity(const CParameterEntryBase& parameter, CObjectEntryBase& object)
{
    object.m_index = parameter.m_index;
    std::string name;
    (void)parameter.GetName(name);
    object.m_parameterName = name;
}

bool IsRecordIndex(uint16_t index)
{
    // These objects are told as records even when their members share one type;
    // ConvertStructuredEntry asks this before it considers an array.
    return index == k_Cia301_SdoServerParameter ||
           (index >= k_Cia301_RpdoMappingFirst && index <= k_Cia301_RpdoMappingLast) ||
           (index >= k_Cia301_TpdoMappingFirst && index <= k_Cia301_TpdoMappingLast);
}

}  // namespace

bool CParameterDictionaryConverter::ConvertEntry(CParameterEntryBase* entry, CObjectDictionary& dictionary)
{
    if (entry == nullptr) {
        return false;
    }
    // The class name selects the branch and the dynamic_cast confirms it; an entry whose name and
    // actual type disagree makes the conversion fail. Any other class fails as well.
    if (entry->IsClass(kParameterEntryClass)) {
        auto* parameter = dynamic_cast<CParameterEntry*>(entry);
        if (parameter == nullptr) {
            return false;
        }
        // An unavailable parameter is left out but counts as success, otherwise it would end
        // ConvertDictionary's loop.
        if (!parameter->IsAvailable()) {
            return true;
        }
        CObjectEntry object;
        return ConvertSimpleEntry(*parameter, object) && dictionary.AddEntry(&object);
    }
    if (entry->IsClass(kStructuredParameterEntryClass)) {
        auto* record = dynamic_cast<CStructuredParameterEntry*>(entry);
        return record != nullptr && ConvertStructuredEntry(*record, dictionary);
    }
    return false;
}

bool CParameterDictionaryConverter::ConvertStructuredEntry(CStructuredParameterEntry& entry,
                                                           CObjectDictionary& dictionary)
{
    CStructuredObjectEntry record;
    SetIdentity(entry, record);

    // The members are walked twice: first to choose between array and record, then to convert
    // them.
    auto walk = entry.CreateMemberIterator();
    bool hasSubIndices = false;
    bool uniform = true;
    int32_t reference = kTypeNone;
    for (bool more = walk->FirstParameterEntry(); more; more = walk->NextParameterEntry()) {
        const CParameterEntry* member = walk->GetCurrentParameterEntry();
        // Sub-index 0 conventionally holds the number of the highest sub-index, so its type says
        // nothing about the elements.
        if (member == nullptr || member->m_subIndex == 0) {
            continue;
        }
        hasSubIndices = true;
        const int32_t code = MemberTypeCode(member->GetDataType());
        // The first known code becomes the reference for the members after it; kTypeNone means
        // that none has been found yet.
        if (reference == kTypeNone) {
            reference = code;
        } else if (code != reference) {
            uniform = false;
        }
    }
    // The whole && chain is the condition of the choice. Sub-index 0 as kTypeUsint with 1 to 3 as
    // kTypeDint gives an array; if sub-index 2 were kTypeInt, or only sub-index 0 existed, it
    // would be a record.
    record.m_objectType = !IsRecordIndex(entry.m_index) && hasSubIndices && uniform ? kObjectTypeArray
                                                                                     : kObjectTypeRecord;

    for (bool more = walk->FirstParameterEntry(); more; more = walk->NextParameterEntry()) {
        CParameterEntry* member = walk->GetCurrentParameterEntry();
        CObjectEntry object;
        // One member that cannot be converted gives up the whole record; the dictionary has
        // received nothing of it at this point.
        if (member == nullptr || !ConvertSimpleEntry(*member, object) || !record.AddEntry(&object)) {
            return false;
        }
    }
    // A record for which the walk found no member is left out and still counts as success, like an
    // unavailable plain entry.
    return record.m_members.empty() || dictionary.AddEntry(&record);
}

bool CParameterDictionaryConverter::ConvertSimpleEntry(CParameterEntry& parameter, CObjectEntry& object)
{
    // The order matters: the data type is set before the test of m_dataType below, and the node-ID
    // default comes after the ordinary one so that it replaces it. Members of records pass through
    // here too and are each kObjectTypeVariable.
    SetIdentity(parameter, object);
    object.m_objectType = kObjectTypeVariable;
    object.m_subIndex = parameter.m_subIndex;
    (void)object.SetDataType(ObjectTypeCodeOf(parameter.GetDataType(), parameter.m_index));
    if (!SetLimits(parameter, object) || !SetAccess(parameter, object)) {
        return false;
    }
    double multiplier = 1.0;
    double offset = 0.0;
    std::string unitText;
    // Without a scaling the object gets the neutral factor 1 and no unit; whatever the failed call
    // may have left in the variables is discarded.
    if (!parameter.GetUnitScaling(multiplier, offset, unitText)) {
        multiplier = 1.0;
        unitText.clear();
    }
    (void)object.SetMultiplierAndUnit(static_cast<float>(multiplier), unitText);
    // Objects that IsOctetStringDomain turns into kObjStruct carry program or file data and get no
    // default value.
    if (object.m_dataType != kObjStruct) {
        SetDefaultValue(parameter, object);
    }
    SetNodeIdDefault(parameter, object);
    object.m_pdoMapping = static_cast<uint32_t>(parameter.m_pdoMapping);
    SetObjFlags(parameter, object);
    return true;
}

// The integers are printed as they are: a detour through double would lose digits above 2^53.
bool CParameterDictionaryConverter::SetLimits(CParameterEntry& parameter, CObjectEntry& object) const
{
    const CParameterDataType* type = parameter.GetDataType();
    const CParameterAllowedValues* record = parameter.FindAllowedValues();
    // Limits only make sense for a parameter that can be written. A missing type, record or active
    // range leaves the object without limits and is still a success.
    if (!IsWritable(parameter.m_access.m_code) || type == nullptr || record == nullptr) {
        return true;
    }
    const CParameterRange* range = record->GetActiveRange();
    if (range == nullptr) {
        return true;
    }
    const int32_t format = parameter.Value().GetTextFormat();
    // For a text format other than decimal or hexadecimal, both texts stay empty and are handed to
    // the object that way.
    std::string low;
    std::string high;
    if (format == kTextFormatDecimal || format == kTextFormatDecimalPlaces) {
        // Signed and unsigned limits are read separately because neither 64-bit type holds the
        // other's range: 18446744073709551615 does not fit int64_t, nor -1 uint64_t. The factor
        // 1.0 and offset 0.0 leave the limits unscaled.
        if (type->IsSignedType()) {
            int64_t min = 0;
            int64_t max = 0;
            (void)range->GetLimitsInt64(1.0, 0.0, min, max);
            low = DecimalText(min);
            high = DecimalText(max);
        } else {
            uint64_t min = 0;
            uint64_t max = 0;
            (void)range->GetLimitsUInt64(1.0, 0.0, min, max);
            low = DecimalText(min);
            high = DecimalText(max);
        }
    } else if (format == kTextFormatHex) {
        uint64_t min = 0;
        uint64_t max = 0;
        (void)range->GetLimitsUInt64(1.0, 0.0, min, max);
        // Padding follows the parameter's size, so limits 0 and 65535 of a 2-byte parameter become
        // "0x0000" and "0xFFFF".
        const uint32_t bytes = parameter.GetDataSize(kSizeUnitByte);
        low = HexText(min, bytes);
        high = HexText(max, bytes);
    }
    (void)object.SetLowLimit(low);
    (void)object.SetHighLimit(high);
    return true;
}

bool CParameterDictionaryConverter::SetAccess(const CParameterEntry& parameter, CObjectEntry& object) const
{
    // These objects are constant at sub-index 0 whatever their mapping or access code says, so the
    // test comes before both. The span of the additional actual values covers every index from
    // position to velocity.
    if (parameter.m_subIndex == 0 &&
        InSpans({{k_Cia301_CobIdSync, k_Cia301_CobIdSync, 0, 0},
                 {k_Cia402_PositionRangeLimit, k_Cia402_PositionRangeLimit, 0, 0},
                 {k_Cia402_SoftwarePositionLimit, k_Cia402_SoftwarePositionLimit, 0, 0},
                 {k_Cia402_HomingSpeeds, k_Cia402_HomingSpeeds, 0, 0},
                 {k_Cia402_InterpolationTimePeriod, k_Cia402_InterpolationTimePeriod, 0, 0},
                 {k_Cia402_AdditionalPositionActualValue, k_Cia402_AdditionalVelocityActualValue, 0, 0},
                 {k_Cia402_DigitalOutputs, k_Cia402_DigitalOutputs, 0, 0}},
                parameter.m_index, 0)) {
        return object.SetAccessTypeText("const");
    }
    // The mapping outranks the access code: a parameter with kPdoRx is told as "rww" even if its
    // code is kAccessReadWrite.
    if (parameter.m_pdoMapping == kPdoRx) {
        return object.SetAccessTypeText("rww");
    }
    switch (parameter.m_access.m_code) {
    case kAccessConst: return object.SetAccessTypeText("Const");
    case kAccessRead: return object.SetAccessTypeText("RO");
    case kAccessWrite: return object.SetAccessTypeText("WO");
    case kAccessReadWrite: return object.SetAccessTypeText("RW");
    // No access at all and an unknown code stay distinguishable: kAccessNone gives "?", a code
    // outside the five gives "NO".
    case kAccessNone: return object.SetAccessTypeText("?");
    default: return object.SetAccessTypeText("NO");
    }
}

void CParameterDictionaryConverter::SetDefaultValue(CParameterEntry& parameter, CObjectEntry& object) const
{
    const CParameterValue* value = parameter.FindActiveDefaultValue();
    const int32_t access = parameter.m_access.m_code;
    std::string text;
    std::string unitText;
    // Writable parameters get their active default, printed according to its text format. When
    // there is none, or the number cannot be read, the object's default is left untouched.
    if (IsWritable(access)) {
        if (value == nullptr) {
            return;
        }
        const int32_t format = value->GetTextFormat();
        if (format == kTextFormatHex) {
            uint64_t number = 0;
            if (value->GetScaledValueUInt64(number)) {
                (void)object.SetDefaultValue(HexText(number, parameter.GetDataSize(kSizeUnitByte)));
            }
        } else if (format == kTextFormatSymbolic) {
            // A symbolic default is requested in decimal, so the object receives the number behind
            // the name instead of the name.
            if (parameter.GetDefaultValueText(text, unitText, kTextFormatDecimal) && !text.empty()) {
                (void)object.SetDefaultValue(text);
            }
        } else if (const CParameterDataType* type = value->GetDataType()) {
            // Again split by sign, as in SetLimits, so that large unsigned and negative defaults
            // both keep their exact digits.
            if (type->IsSignedType()) {
                int64_t number = 0;
                if (value->GetScaledValueWithInt64(1.0, 0.0, number)) {
                    (void)object.SetDefaultValue(DecimalText(number));
                }
            } else {
                uint64_t number = 0;
                if (value->GetScaledValueWithUInt64(1.0, 0.0, number)) {
                    (void)object.SetDefaultValue(DecimalText(number));
                }
            }
        }
        return;
    }
    // Only readable parameters go on from here; constant ones and those without access get no
    // default.
    if (access != kAccessRead) {
        return;
    }
    std::string name;
    (void)parameter.GetName(name);
    // Among read-only parameters, just the entry with exactly this name gets its default, since it
    // states how many sub-indices the object has. Other read-only values come from the device at
    // run time.
    if (name == "Highest sub-index supported" && parameter.GetDefaultValueText(text, unitText, kTextFormatOwn) &&
        !text.empty()) {
        (void)object.SetDefaultValue(text);
    }
    if (value != nullptr &&
        (value->GetTextFormat() == kTextFormatDecimal || value->GetTextFormat() == kTextFormatSymbolic)) {
        (void)object.DetectValueFormat("0");
    }
}

void CParameterDictionaryConverter::SetNodeIdDefault(CParameterEntry& parameter, CObjectEntry& object) const
{
    // Both ends are inclusive, so First to First + 3 covers the first four PDOs, each at sub-index
    // 1 with its COB-ID. The SDO server has two such identifiers, at sub-indices 1 and 2.
    if (!InSpans({{k_Cia301_CobIdEmergency, k_Cia301_CobIdEmergency, 0, 0},
                  {k_Cia301_SdoServerParameter, k_Cia301_SdoServerParameter, 1, 2},
                  {k_Cia301_RpdoCommunicationFirst, k_Cia301_RpdoCommunicationFirst + 3, 1, 1},
                  {k_Cia301_TpdoCommunicationFirst, k_Cia301_TpdoCommunicationFirst + 3, 1, 1}},
                 parameter.m_index, parameter.m_subIndex)) {
        return;
    }
    std::string text;
    std::string unitText;
    // In the notation of electronic data sheets, $NODEID stands for the node's own number. A
    // default of "0x80" becomes "$NODEID+0x80", which is 0x85 on node 5. An empty text leaves the
    // default that SetDefaultValue stored.
    if (parameter.GetDefaultValueText(text, unitText, kTextFormatOwn) && !text.empty()) {
        (void)object.SetDefaultValue("$NODEID+" + text);
    }
}

void CParameterDictionaryConverter::SetObjFlags(const CParameterEntry& parameter, CObjectEntry& object) const
{
    // These spans get "3" before the templates are consulted, so they receive it even when
    // m_templates is null. Other objects then keep the flags they were created with.
    if (InSpans({{k_Cia301_ProgramData, k_Cia301_ProgramData, 1, 1},
                 {0x2200, 0x2200, 1, 1},
                 {0x2EC8, 0x2EC8, 1, 1},
                 {0x2EC0, 0x2EC0, 1, 6},
                 {0x31E5, 0x31E5, 3, 3},
                 {0x31E6, 0x31E9, 1, 2},
                 {0x3201, 0x3201, 1, 2},
                 {0x3240, 0x3240, 2, 4},
                 {0x324F, 0x324F, 1, 7},
                 {0x3260, 0x3260, 0, 0}},
                parameter.m_index, parameter.m_subIndex)) {
        (void)object.SetObjFlags("3");
        return;
    }
    if (m_templates == nullptr) {
        return;
    }
    // Without a reference no search is made, and the null result leads to "3" below.
    const CParameterFlags* flags = parameter.m_flagsIDRef.empty() ? nullptr : m_templates->FindFlags(parameter.m_flagsIDRef);
    // The tests run in order of precedence. A positive m_ctoParameter gives "1" even for a
    // write-only parameter; otherwise write-only or missing flags give "3". What remains depends
    // on m_backup: 1 gives "0" and 0 gives "1".
    if (flags != nullptr && flags->m_ctoParameter > 0) {
        (void)object.SetObjFlags("1");
    } else if (parameter.m_access.m_code == kAccessWrite || flags == nullptr) {
        (void)object.SetObjFlags("3");
    } else {
        (void)object.SetObjFlags(flags->m_backup != 0 ? "0" : "1");
    }
}

bool CParameterDictionaryConverter::ConvertDictionary(const CParameterDictionary& parameters,
                                                      CObjectDictionary& dictionary)
{
    (void)dictionary.DeleteAllEntries();
    bool result = true;
    for (const auto& entry : parameters.GetEntries()) {
        // The first entry that fails ends the loop, so after false the dictionary holds only the
        // entries converted before it.
        if (!ConvertEntry(entry.get(), dictionary)) {
            result = false;
            break;
        }
    }
    // Entries were added in the order of the parameter list, so sorting waits until the loop is
    // over; it is done after a failure as well.
    dictionary.SortEntries();
    return result;
}

}  // namespace arvo
