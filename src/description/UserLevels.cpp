// src/description/UserLevels.cpp
#include "description/UserLevels.h"

namespace arvo {

CUserLevel::CUserLevel(const CUserLevel& other)
    : m_uniqueID(other.m_uniqueID), m_labels(other.m_labels), m_role(other.m_role)
{
    m_password.Assign(other.m_password);
}

CUserLevels& CUserLevels::Assign(const CUserLevels* source)
{
    if (source == nullptr || source == this) {
        return *this;
    }
    Clear();
    for (const CUserLevel& level : source->m_levels) {
        m_levels.push_back(level);
    }
    return *this;
}

}  // namespace arvo
