// src/description/ParameterSimpleDataType.h
#pragma once

#include "description/ParameterDataType.h"

#include <cstdint>
#include <list>
#include <string>

namespace arvo {

// Declared size of a simple type: a unit (0 none, 1 bit, 2 byte) and a count.
class CParameterDataTypeSize {
public:
    virtual ~CParameterDataTypeSize() = default;

    int32_t m_unit = kSizeUnitNone;
    uint32_t m_count = 0;
};

// The largest size a type may declare, in bytes: far above any real object, low enough that a
// description file cannot make one parameter take gigabytes.
inline constexpr uint32_t k_MaxDataTypeBytes = 1024 * 1024;

// A scalar or string type named by its IEC 61131-3 or CANopen name, with an optional size override.
class CParameterSimpleDataType : public CParameterDataType {
public:
    CParameterSimpleDataType();

    void Serialize(CArchive& archive) override;
    std::unique_ptr<CParameterDataType> Clone() const override;
    void InitClassName() override;
    uint32_t GetSize(int32_t unit) const override;
    uint32_t GetTypeSize(int32_t unit) const override;

    // The IEC name, else the CANopen name; false (nothing changed) for a name in neither table.
    bool SetTypeName(const std::string& name);
    bool SetIecTypeName(const std::string& name);
    bool SetCanOpenTypeName(const std::string& name);
    // "bit" or "byte" (true); any other text stores unit 0 (false). The count is stored in every
    // case but one: a size beyond k_MaxDataTypeBytes stores no size at all (unit 0, count 0; false).
    bool SetSize(const std::string& unitText, uint32_t count);

    // Range of the type scaled with multiplier and offset; false for codes other than 1 to 9 and 15.
    bool GetScaledLimits(double multiplier, double offset, double& min, double& max) const;
    bool GetScaledLimitsInt64(double multiplier, double offset, int64_t& min, int64_t& max) const;
    bool GetScaledLimitsUInt64(double multiplier, double offset, uint64_t& min, uint64_t& max) const;

    // The two values of a BOOLEAN type; false (list untouched) for any other code.
    bool GetValueTexts(double multiplier, double offset, std::list<std::string>& texts) const;
    bool GetValueList(double multiplier, double offset, std::list<double>& values) const;
    bool GetValueListInt64(double multiplier, double offset, std::list<int64_t>& values) const;
    bool GetValueListUInt64(double multiplier, double offset, std::list<uint64_t>& values) const;

    const CParameterDataTypeSize& GetSizeRecord() const { return m_size; }
    void SetTypeCode(int32_t code) { m_typeCode = code; }

private:
    bool SetCodeAndSize(int32_t code, const char* unitText, uint32_t count);
    uint32_t DeclaredBytes() const;
    uint32_t WidthModulo64() const;
    bool GetIntegerLimits(double multiplier, double offset, double& min, double& max) const;
    template <typename List, typename Read>
    bool BuildBooleanList(double multiplier, double offset, List& list, Read read) const;

    CParameterDataTypeSize m_size;
};

}  // namespace arvo
