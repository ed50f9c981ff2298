// src/description/ParameterArrayDataType.h
#pragma once

#include "description/ParameterDataType.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

// An array of upper − lower + 1 elements of one element type; an upper limit below the lower one
// gives an empty array.
class CParameterArrayDataType : public CParameterDataType {
public:
    CParameterArrayDataType();
    CParameterArrayDataType(const CParameterArrayDataType& other);
    CParameterArrayDataType& operator=(const CParameterArrayDataType& other);

    void Serialize(CArchive& archive) override;
    std::unique_ptr<CParameterDataType> Clone() const override;
    void InitClassName() override;
    uint32_t GetSize(int32_t unit) const override;
    uint32_t GetTypeSize(int32_t unit) const override;

    bool SetDefinition(const std::string& uniqueID, int32_t lowerLimit, int32_t upperLimit,
                       const CParameterDataType* elementType, const std::string& dataTypeIDRef);
    // Keeps a clone of a type with a code other than 0; false (no element type) otherwise.
    bool SetElementType(const CParameterDataType* type);
    void Reset();
    void Copy(const CParameterArrayDataType& other);

    const std::string& GetUniqueID() const { return m_uniqueID; }
    int32_t GetLowerLimit() const { return m_lowerLimit; }
    int32_t GetUpperLimit() const { return m_upperLimit; }
    const CParameterDataType* GetElementType() const { return m_elementType.get(); }
    const std::string& GetDataTypeIDRef() const { return m_dataTypeIDRef; }
    // Number of elements, 0 when the upper limit lies below the lower one.
    uint32_t GetElementCount() const;

private:
    std::string m_uniqueID;
    int32_t m_lowerLimit = 0;
    int32_t m_upperLimit = 0;
    std::unique_ptr<CParameterDataType> m_elementType;  // owned, any kind
    std::string m_dataTypeIDRef;
};

}  // namespace arvo
