// src/description/ParameterValue.h
#pragma once

#include "description/ValueBytesBudget.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CArchive;
class CParameterConditionalSupport;
class CParameterDataType;
class CParameterMathFunction;
class CParameterReference;
class CUserMessage;

// Text formats of values, structure members and enumeration entries.
enum ValueTextFormat : int32_t {
    kTextFormatNone = 0,
    kTextFormatOwn = 1,
    kTextFormatDecimal = 2,
    kTextFormatHex = 3,
    kTextFormatDecimalPlaces = 4,
    kTextFormatString = 5,
    kTextFormatSymbolic = 6,
    kTextFormatBase64 = 7,
};

// The encoding text that says the bytes already hold the scaled number.
inline constexpr const char* kScaledValueEncoding = "scaledValue";

// A typed value of a device description: raw bytes in the layout of its data type, its own
// scaling (scaled = raw × multiplier + offset), its text form and the optional parts that make it
// stand for another parameter or a computed number. Reads and writes fail rather than touch a
// byte past the data, also when the data are shorter than the type says.
class CParameterValue {
public:
    CParameterValue();
    CParameterValue(const CParameterValue& other);
    CParameterValue& operator=(const CParameterValue& other);
    virtual ~CParameterValue();

    // --- life cycle, storage, comparison ---
    bool Reset();
    void Copy(const CParameterValue& other);
    static std::unique_ptr<CParameterValue> Clone(const CParameterValue& source);
    void Serialize(CArchive& archive);
    bool Equals(const CParameterValue& other) const;
    bool EqualsData(const CParameterValue& other) const;

    // --- set-up from description texts ---
    bool SetValueEntry(const std::string& valueText, const std::string& encodingText,
                       const CParameterReference* reference, const CParameterMathFunction* mathFunction,
                       const std::string& multiplierText, const std::string& offsetText);
    bool SetValueText(const std::string& valueText, const std::string& encodingText);
    bool SetFormatText(const std::string& text);
    bool SelectTextFormat(const CParameterDataType* dataType, const std::string& valueText,
                          const std::string& encodingText);
    bool SetDataType(const CParameterDataType* dataType);
    bool ApplyValueText(const CParameterValue& other);
    // Gives the value the data type again (fresh bytes from its own text), then the other's data or,
    // failing that, its text; a failure leaves the value as it was.
    bool RetypeAndTake(const CParameterDataType* dataType, const CParameterValue& other);
    bool ParseValueText(const std::string& valueText, const std::string& encodingText);
    bool SetEnumEntry(const std::string& uniqueID);
    void SetEnumEntryRef(const std::string& uniqueID) { m_enumEntryRef = uniqueID; }

    // --- bytes ---
    bool AllocateData(size_t length);
    // The bytes of the value the references lead to (not a copy).
    bool GetData(const uint8_t*& bytes, size_t& length) const;
    bool SetData(const uint8_t* bytes, size_t length);
    bool SetDataFromValue(const CParameterValue& other);
    const CParameterDataType* GetMemberDataType(const std::string& memberName) const;
    bool DeleteReference();
    bool DeleteUserMessage();
    // Takes the message (none removes it).
    void SetUserMessage(std::unique_ptr<CUserMessage> message);
    bool DeleteConditionalSupport();
    void SetConditionalSupport(std::unique_ptr<CParameterConditionalSupport> support);
    bool GetUserMessageText(std::string& text) const;

    // --- links ---
    void CollectReferences(std::list<CParameterReference*>& references);
    bool EvaluateReferencedUnits();
    bool HasReference() const;
    bool HasActiveMathFunction() const;

    // --- numbers ---
    bool GetScaledValue(double& value) const;
    bool GetScaledValueInt64(int64_t& value) const;
    bool GetScaledValueUInt64(uint64_t& value) const;
    bool GetScaledValueWith(double multiplier, double offset, double& value) const;
    bool GetScaledValueWithInt64(double multiplier, double offset, int64_t& value) const;
    bool GetScaledValueWithUInt64(double multiplier, double offset, uint64_t& value) const;
    bool GetMemberValue(const std::string& memberName, double& value) const;
    bool GetMemberValueInt64(const std::string& memberName, int64_t& value) const;
    bool GetMemberValueUInt64(const std::string& memberName, uint64_t& value) const;
    bool SetScaledValueWith(double multiplier, double offset, double value);
    bool SetScaledValueWithInt64(double multiplier, double offset, int64_t value);
    bool SetScaledValueWithUInt64(double multiplier, double offset, uint64_t value);
    bool SetMemberValue(const std::string& memberName, double value);
    bool SetMemberValueInt64(const std::string& memberName, int64_t value);
    bool SetMemberValueUInt64(const std::string& memberName, uint64_t value);
    bool AddScaledValueToList(double multiplier, double offset, std::list<double>& values) const;
    bool AddScaledValueToListInt64(double multiplier, double offset, std::list<int64_t>& values) const;
    bool AddScaledValueToListUInt64(double multiplier, double offset, std::list<uint64_t>& values) const;

    // Field conversions: bitOffset 0..7 from bytes, bitLength bits of the type.
    static bool DecodeRawValue(const CParameterDataType* type, const uint8_t* bytes, uint32_t bitOffset,
                               uint32_t bitLength, double multiplier, double offset, double& value);
    static bool DecodeRawValueInt64(const CParameterDataType* type, const uint8_t* bytes, uint32_t bitOffset,
                                    uint32_t bitLength, double multiplier, double offset, int64_t& value);
    static bool DecodeRawValueUInt64(const CParameterDataType* type, const uint8_t* bytes, uint32_t bitOffset,
                                     uint32_t bitLength, double multiplier, double offset, uint64_t& value);
    static bool EncodeRawValue(const CParameterDataType* type, uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength,
                               double c, double d, double value);
    static bool EncodeRawValueInt64(const CParameterDataType* type, uint8_t* bytes, uint32_t bitOffset,
                                    uint32_t bitLength, double c, double d, int64_t value);
    static bool EncodeRawValueUInt64(const CParameterDataType* type, uint8_t* bytes, uint32_t bitOffset,
                                     uint32_t bitLength, double c, double d, uint64_t value);

    // --- text ---
    bool GetScaledValueText(double multiplier, double offset, uint32_t decimalPlaces, std::string& text,
                            int32_t format) const;
    bool GetValueText(std::string& text, int32_t format) const;
    bool GetMemberValueText(const std::string& memberName, std::string& text, int32_t format) const;
    bool AddScaledValueText(double multiplier, double offset, uint32_t decimalPlaces, std::list<std::string>& texts,
                            int32_t format) const;
    int32_t GetMemberTextFormat(const std::string& memberName, int32_t format) const;
    bool ValueToText(const CParameterDataType* type, const uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength,
                     double multiplier, double offset, uint32_t decimalPlaces, std::string& text, int32_t format) const;
    bool SetScaledValueText(double multiplier, double offset, const std::string& text, int32_t format);
    bool SetMemberValueText(const std::string& memberName, const std::string& text, int32_t format);
    bool TextToValue(const CParameterDataType* type, uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength, double c,
                     double d, const std::string& text, int32_t format) const;

    // --- fields ---
    const CParameterDataType* GetDataType() const { return m_dataType.get(); }
    const std::vector<uint8_t>& Data() const { return m_data.Vector(); }
    double GetMultiplier() const { return m_multiplier; }
    double GetOffset() const { return m_offset; }
    uint32_t GetDecimalPlaces() const { return m_decimalPlaces; }
    const std::string& GetValueTextField() const { return m_valueText; }
    const std::string& GetEncodingText() const { return m_encodingText; }
    const std::string& GetEnumEntryRef() const { return m_enumEntryRef; }
    int32_t GetTextFormat() const { return m_textFormat; }
    void SetTextFormat(int32_t format) { m_textFormat = format; }
    void SetScaling(double multiplier, double offset, uint32_t decimalPlaces);
    const CParameterReference* GetReference() const { return m_reference.get(); }
    CParameterReference* GetReference() { return m_reference.get(); }
    const CParameterMathFunction* GetMathFunction() const { return m_mathFunction.get(); }
    const CUserMessage* GetUserMessage() const { return m_userMessage.get(); }
    const CParameterConditionalSupport* GetConditionalSupport() const { return m_conditionalSupport.get(); }
    const std::string& GetConditionalSupportRef() const { return m_conditionalSupportRef; }
    void SetConditionalSupportRef(const std::string& uniqueIDRef) { m_conditionalSupportRef = uniqueIDRef; }

private:
    struct Field {
        const CParameterDataType* type = nullptr;
        uint8_t* bytes = nullptr;
        uint32_t bitOffset = 0;
        uint32_t bitLength = 0;
    };

    // The value the references lead to; none when a reference has no target.
    const CParameterValue* FollowReferences() const;
    bool IsScaledValueEncoding() const;
    // The whole value, or one member of a structure value; false when a field would reach past the bytes.
    bool LocateWhole(Field& field) const;
    bool LocateMember(const std::string& memberName, Field& field) const;
    bool FieldFitsData(const Field& field) const;
    void WritePair(double multiplier, double offset, double& c, double& d) const;

    bool PrintNumber(const CParameterDataType* type, const uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength,
                     double multiplier, double offset, uint32_t decimalPlaces, std::string& text, int32_t format) const;
    bool PrintString(const uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength, std::string& text,
                     int32_t format) const;
    bool PrintByteList(const uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength, std::string& text,
                       int32_t format) const;
    bool PrintArray(const CParameterDataType* type, const uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength,
                    std::string& text, int32_t format) const;
    bool PrintEnum(const CParameterDataType* type, const uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength,
                   std::string& text, int32_t format) const;
    bool PrintStruct(const CParameterDataType* type, const uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength,
                     std::string& text, int32_t format) const;
    bool PrintBoolean(const uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength, double multiplier, double offset,
                      std::string& text, int32_t format) const;

    bool ParseNumber(const CParameterDataType* type, uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength, double c,
                     double d, const std::string& text, int32_t format) const;
    bool ParseString(uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength, const std::string& text,
                     int32_t format) const;
    bool ParseBytes(uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength, const std::string& text,
                    int32_t format) const;
    bool ParseEnum(const CParameterDataType* type, uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength,
                   const std::string& text, int32_t format) const;
    bool ParseStruct(const CParameterDataType* type, uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength,
                     const std::string& text, int32_t format) const;
    bool ParseBoolean(uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength, double c, double d,
                      const std::string& text) const;

    std::unique_ptr<CParameterDataType> m_dataType;
    CValueBytes m_data;  // from the budget lent while a description is read
    std::unique_ptr<CParameterReference> m_reference;
    std::unique_ptr<CParameterMathFunction> m_mathFunction;
    double m_multiplier = 1.0;
    double m_offset = 0.0;
    uint32_t m_decimalPlaces = 0;
    std::unique_ptr<CUserMessage> m_userMessage;
    std::string m_valueText;
    std::string m_encodingText;
    std::string m_enumEntryRef;  // uniqueID of the enumeration entry that gives the value
    int32_t m_textFormat = kTextFormatNone;
    std::unique_ptr<CParameterConditionalSupport> m_conditionalSupport;
    std::string m_conditionalSupportRef;  // uniqueID of the conditional-support template
};

}  // namespace arvo
