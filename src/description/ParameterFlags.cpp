#include "description/ParameterFlags.h"

#include "util/StdStr.h"

#include <array>
#include <utility>

namespace arvo {

namespace {

std::string AsciiUpperCase(std::string text)
{
    for (char& character : text) {
        if (character >= 'a' && character <= 'z') {
            character = static_cast<char>(character - 'a' + 'A');
        }
    }
    return text;
}

std::string AsciiLowerCase(std::string text)
{
    for (char& character : text) {
        if (character >= 'A' && character <= 'Z') {
            character = static_cast<char>(character - 'A' + 'a');
        }
    }
    return text;
}

}  // namespace

std::unique_ptr<CParameterFlags> CParameterFlags::Clone() const
{
    auto copy = std::make_unique<CParameterFlags>();
    copy->Copy(*this);
    return copy;
}

void CParameterFlags::Reset()
{
    m_uniqueID.clear();
    m_access = kFlagsReadOnly;
    m_readRestriction = kStateNone;
    m_writeRestriction = kStateNone;
    m_pdoMapping = kPdoNone;
    m_pdoMappingGiven = 0;
    m_backup = 0;
    m_set = 0;
    m_setting = 0;
    m_ctoParameter = 0;
    m_fieldbusRestrictions.clear();
    m_controllerTypeRestrictions.clear();
}

void CParameterFlags::Copy(const CParameterFlags& other)
{
    if (&other == this) {
        return;
    }
    m_uniqueID = other.m_uniqueID;
    m_access = other.m_access;
    m_readRestriction = other.m_readRestriction;
    m_writeRestriction = other.m_writeRestriction;
    m_pdoMapping = other.m_pdoMapping;
    m_pdoMappingGiven = other.m_pdoMappingGiven;
    m_backup = other.m_backup;
    m_set = other.m_set;
    m_setting = other.m_setting;
    m_ctoParameter = other.m_ctoParameter;
    m_fieldbusRestrictions = other.m_fieldbusRestrictions;
    m_controllerTypeRestrictions = other.m_controllerTypeRestrictions;
}

bool CParameterFlags::SetUniqueID(const std::string& uniqueID)
{
    m_uniqueID = uniqueID;
    return true;
}

bool CParameterFlags::SetAccess(const std::string& access, const std::string& readRestriction,
                                const std::string& writeRestriction)
{
    if (access == "wo") {
        m_access = kFlagsWriteOnly;
    } else if (access == "rw") {
        m_access = kFlagsReadWrite;
    } else {
        m_access = kFlagsReadOnly;
    }
    m_readRestriction = ParseStateRestriction(readRestriction);
    m_writeRestriction = ParseStateRestriction(writeRestriction);
    return true;
}

int32_t CParameterFlags::ParseStateRestriction(const std::string& text)
{
    static const std::array<std::pair<const char*, int32_t>, 7> kStates{{
        {"PreOP", kStatePreOp},
        {"PreOp", kStatePreOp},
        {"PreOP_SafeOP", kStatePreOpSafeOp},
        {"PreOP_OP", kStatePreOpOp},
        {"SafeOP", kStateSafeOp},
        {"SafeOP_OP", kStateSafeOpOp},
        {"OP", kStateOp},
    }};
    for (const auto& [name, code] : kStates) {
        if (text == name) {
            return code;
        }
    }
    return kStateNone;
}

bool CParameterFlags::SetPdoMapping(const std::string& text)
{
    static const std::array<std::pair<const char*, int32_t>, 4> kMappings{{
        {"r", kPdoRx},
        {"t", kPdoTx},
        {"rt", kPdoRxTx},
        {"tr", kPdoTxRx},
    }};
    const std::string lower = AsciiLowerCase(text);
    m_pdoMapping = kPdoNone;
    for (const auto& [name, code] : kMappings) {
        if (lower == name) {
            m_pdoMapping = code;
        }
    }
    m_pdoMappingGiven = 1;
    return true;
}

bool CParameterFlags::SetBackup(const std::string& text)
{
    m_backup = text == "1" ? 1 : 0;
    return true;
}

bool CParameterFlags::SetSetting(const std::string& text)
{
    m_setting = text == "1" ? 1 : 0;
    return true;
}

// The "PDO" test runs on the uniqueID as written; the tokens are then read upper-cased. A token
// before the last "_" is taken from the character after its "_" with as many characters as the
// later "_" stands from the front less one, so it always reaches past that "_".
void CParameterFlags::DerivePdoMapping()
{
    if (m_uniqueID.find("PDO") == std::string::npos) {
        SetPdoMapping(std::string());
        return;
    }
    const std::string upper = AsciiUpperCase(m_uniqueID);
    size_t underscore = upper.rfind('_');
    size_t length = std::string::npos;
    while (underscore != std::string::npos) {
        std::string token = upper.substr(underscore + 1, length);
        if (token.find("PDO") != std::string::npos) {
            StringReplaceAll(token, "XPDO", "");
            SetPdoMapping(token);
            return;
        }
        if (underscore == 0) {
            return;
        }
        length = underscore - 1;
        underscore = upper.rfind('_', underscore - 1);
    }
}

}  // namespace arvo
