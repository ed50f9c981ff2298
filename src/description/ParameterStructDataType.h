// src/description/ParameterStructDataType.h
#pragma once

#include "description/Labels.h"
#include "description/ParameterDataType.h"

#include <list>
#include <memory>
#include <string>

namespace arvo {

class CParameterDependencies;
class CParameterEntry;
class CParameterObserver;
class CParameterSpinnerMode;

// One member of a structure type: its name, labels, text format and data type, plus the records
// that depend on it and the observers that watch it (neither owned nor copied).
class CParameterStructVariable {
public:
    CParameterStructVariable();
    CParameterStructVariable(const CParameterStructVariable&) = delete;
    CParameterStructVariable& operator=(const CParameterStructVariable&) = delete;
    virtual ~CParameterStructVariable();

    bool SetDefinition(const std::string& uniqueID, const CParameterDataType* dataType,
                       const std::string& dataTypeIDRef, const CLabels& labels, const std::string& displayFormat);
    // Keeps a clone of a type with a code other than 0 and derives a text format still 0 from it.
    bool SetDataType(const CParameterDataType* dataType);
    bool GetLabel(std::string& text) const;
    void Reset();
    void Copy(const CParameterStructVariable& other);
    std::unique_ptr<CParameterStructVariable> Clone() const;
    void Serialize(CArchive& archive);

    bool EvaluateDependencies();
    // Tells every observer that watches the entry that this member changed.
    bool NotifyObservers(CParameterEntry& entry);
    bool AddObserver(CParameterObserver& observer);
    bool RemoveObserver(CParameterObserver& observer);

    std::string m_uniqueID;
    CLabels m_labels;
    int32_t m_textFormat = 0;
    std::unique_ptr<CParameterDataType> m_dataType;
    std::string m_dataTypeIDRef;
    std::unique_ptr<CParameterSpinnerMode> m_spinnerMode;
    std::list<CParameterDependencies*> m_dependencies;  // not owned
    std::list<CParameterObserver*> m_observers;         // not owned
};

// Where a member's bits lie inside a structure value.
struct MemberPosition {
    uint32_t byteOffset = 0;  // from the first byte of the value
    uint32_t bitOffset = 0;   // 0..7 within that byte
    uint32_t bitLength = 0;
};

// Named members packed into one raw value. Members are packed in declaration order into storage
// units as wide as the member's storage width; a member that does not fit the rest of the current
// unit, or has another storage width, starts a new unit.
class CParameterStructDataType : public CParameterDataType {
public:
    CParameterStructDataType();
    CParameterStructDataType(const CParameterStructDataType& other);
    CParameterStructDataType& operator=(const CParameterStructDataType& other);

    void Serialize(CArchive& archive) override;
    std::unique_ptr<CParameterDataType> Clone() const override;
    void InitClassName() override;
    uint32_t GetSize(int32_t unit) const override { return CalculateSize(unit, false); }
    uint32_t GetTypeSize(int32_t unit) const override { return CalculateSize(unit, true); }

    bool AddVariable(const std::string& uniqueID, const CParameterDataType* dataType, const std::string& dataTypeIDRef,
                     const CLabels& labels, const std::string& displayFormat);
    CParameterStructVariable* FindVariable(const std::string& uniqueID) const;
    // Packed size; with includeRest the empty rest of the last unit counts too.
    uint32_t CalculateSize(int32_t unit, bool includeRest) const;
    // The member's place by the same packing as CalculateSize, nested structures searched too.
    bool GetMemberPosition(const std::string& uniqueID, MemberPosition& position) const;
    void RemoveAllVariables() { m_members.clear(); }
    void Copy(const CParameterStructDataType& other);

    std::string m_uniqueID;
    std::list<std::unique_ptr<CParameterStructVariable>> m_members;

private:
    bool FindMemberBit(const std::string& uniqueID, uint64_t startBit, uint64_t& bit, uint32_t& length) const;
};

}  // namespace arvo
