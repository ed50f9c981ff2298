// src/description/UserLevels.h
#pragma once

#include "description/Labels.h"
#include "description/SecretText.h"

#include <list>
#include <string>

namespace arvo {

// One "userLevel" of a device description. The password is held as given and never printed.
class CUserLevel {
public:
    CUserLevel() = default;
    // A full copy, password included; nothing is shared with the source.
    CUserLevel(const CUserLevel& other);
    CUserLevel& operator=(const CUserLevel&) = delete;
    ~CUserLevel() = default;

    std::string m_uniqueID;
    CLabels m_labels;
    std::string m_role;
    CSecretText m_password;  // empty when the description has none
};

// The user levels of a device description, in the order they were appended (identifiers may
// repeat). Nothing here looks a level up or checks a password.
class CUserLevels {
public:
    CUserLevels() = default;
    CUserLevels(const CUserLevels&) = delete;
    CUserLevels& operator=(const CUserLevels&) = delete;
    virtual ~CUserLevels() = default;

    void Clear() { m_levels.clear(); }
    // Appends a copy of the record.
    void Add(const CUserLevel& level) { m_levels.push_back(level); }
    // Becomes a copy of the source's records; nothing happens for itself or a null source.
    CUserLevels& Assign(const CUserLevels* source);

    std::list<CUserLevel> m_levels;
};

}  // namespace arvo
