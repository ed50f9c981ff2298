// src/description/ParameterFlags.h
#pragma once

#include "description/ParameterRestriction.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

// Access of a flags template.
enum FlagsAccess : int32_t { kFlagsReadOnly = 0, kFlagsWriteOnly = 1, kFlagsReadWrite = 2 };

// EtherCAT state restrictions of a flags template; 4 to 6 take that direction of access away.
enum StateRestriction : int32_t {
    kStateNone = 0,
    kStatePreOp = 1,
    kStatePreOpSafeOp = 2,
    kStatePreOpOp = 3,
    kStateSafeOp = 4,
    kStateSafeOpOp = 5,
    kStateOp = 6,
};

// PDO mapping codes: 0 none, 1 "t", 2 "r", 3 "tr", 4 "rt".
enum PdoMapping : int32_t { kPdoNone = 0, kPdoTx = 1, kPdoRx = 2, kPdoTxRx = 3, kPdoRxTx = 4 };

// A flags template of a description: access with state restrictions, PDO mapping, backup and
// setting flags and the fieldbus and controller-type restrictions that parameters take over.
class CParameterFlags {
public:
    CParameterFlags() = default;
    CParameterFlags(const CParameterFlags&) = delete;
    CParameterFlags& operator=(const CParameterFlags&) = delete;
    virtual ~CParameterFlags() = default;
    virtual std::unique_ptr<CParameterFlags> Clone() const;

    void Reset();
    void Copy(const CParameterFlags& other);
    bool SetUniqueID(const std::string& uniqueID);
    // "ro", "wo", "rw" (exact; other texts read only) and the two restrictions; true.
    bool SetAccess(const std::string& access, const std::string& readRestriction, const std::string& writeRestriction);
    static int32_t ParseStateRestriction(const std::string& text);
    // "t", "r", "tr", "rt" in any letter case, any other text none; marks the mapping given.
    bool SetPdoMapping(const std::string& text);
    // Only the text "1" sets the flag.
    bool SetBackup(const std::string& text);
    bool SetSetting(const std::string& text);
    // The mapping from the last "_" token of the uniqueID that names a PDO.
    void DerivePdoMapping();

    std::string m_uniqueID;
    int32_t m_access = kFlagsReadOnly;
    int32_t m_readRestriction = kStateNone;
    int32_t m_writeRestriction = kStateNone;
    int32_t m_pdoMapping = kPdoNone;
    int32_t m_pdoMappingGiven = 0;
    int32_t m_backup = 0;
    int32_t m_set = 0;
    int32_t m_setting = 0;
    int32_t m_ctoParameter = 0;
    std::vector<CParameterFieldbus> m_fieldbusRestrictions;
    std::vector<CParameterControllerType> m_controllerTypeRestrictions;
};

}  // namespace arvo
