// src/description/ParameterReference.h
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CArchive;
class CParameterEntry;
class CParameterStructVariable;

// Names another parameter (and optionally one member of its structure value) by uniqueID. The
// parameter dictionary sets the target; a copy never carries it, so a copied reference reads and
// writes nothing until it is resolved again.
class CParameterReference {
public:
    CParameterReference();
    CParameterReference(const CParameterReference&) = delete;
    CParameterReference& operator=(const CParameterReference&) = delete;
    virtual ~CParameterReference();

    void Reset();
    bool SetReference(const std::string& paramIDRef, const std::string& varDeclarationIDRef);
    void Copy(const CParameterReference& source);
    static std::unique_ptr<CParameterReference> Clone(const CParameterReference& source);
    void Serialize(CArchive& archive);

    // Present when paramIDRef is not empty, resolved or not.
    bool IsPresent() const { return !m_paramIDRef.empty(); }

    // The target's number scaled with the outer pair; false without target.
    bool GetValue(double multiplier, double offset, double& value) const;
    bool GetValueInt64(double multiplier, double offset, int64_t& value) const;
    bool GetValueUInt64(double multiplier, double offset, uint64_t& value) const;
    bool GetValueText(double multiplier, double offset, uint32_t decimalPlaces, std::string& text,
                      int32_t format) const;
    // Writes through the target entry's unit and tells its observers when the value changed;
    // false without target.
    bool SetValue(double c, double d, double value);
    bool SetValueInt64(double c, double d, int64_t value);
    bool SetValueUInt64(double c, double d, uint64_t value);
    bool SetValueText(double c, double d, const std::string& text, int32_t format);
    bool SetMemberValueText(const std::string& memberName, const std::string& text, int32_t format);

    std::string m_paramIDRef;
    CParameterEntry* m_target = nullptr;  // set by the dictionary, not owned
    std::string m_varDeclarationIDRef;
    std::unique_ptr<CParameterStructVariable> m_memberDeclaration;  // copy of the referenced member

private:
    template <typename Number, typename ReadMember, typename ReadWhole>
    bool Read(double multiplier, double offset, Number& value, ReadMember readMember, ReadWhole readWhole) const;
    template <typename WriteMember, typename WriteWhole>
    bool Write(double c, double d, WriteMember writeMember, WriteWhole writeWhole);
};

}  // namespace arvo
