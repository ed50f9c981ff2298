// src/dictionary/ObjectFilter.cpp
#include "dictionary/ObjectFilter.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace arvo {

namespace {

// Answers whether an entry may be shown, by its name and by its numbers. PassesName hides names
// with this prefix until a show flag is set, and IsObjectAllowed applies it before m_passAll, so
// passing everything by number still hides internal names. IsIndexAllowed looks at numbers only,
// so its callers test the name themselves.
constexpr std::string_view kInternalPrefix = "Internal";

bool BeginsWithInternal(const std::string& name)
{
    if (name.size() < kInternalPrefix.size()) {
        return false;
    }
    for (size_t i = 0; i < kInternalPrefix.size(); ++i) {
        // The cast keeps characters above 127 from reaching tolower as negative values, for which
        // its behaviour is undefined.
        if (std::tolower(static_cast<unsigned char>(name[i])) !=
            std::tolower(static_cast<unsigned char>(kInternalPrefix[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool CObjectFilter::PassesName(const std::string& name) const
{
    return m_showFlags[0] != 0 || m_showFlags[1] != 0 || !BeginsWithInternal(name);
}

bool CObjectFilter::IsObjectAllowed(const std::string& name, uint16_t index, uint8_t subIndex) const
{
    if (!PassesName(name)) {
        return false;
    }
    if (m_passAll != 0) {
        return true;
    }
    const auto found = m_allowedObjects.find(index);
    return found != m_allowedObjects.end() &&
           std::find(found->second.begin(), found->second.end(), subIndex) != found->second.end();
}

bool CObjectFilter::IsIndexAllowed(uint16_t index) const
{
    return m_passAll != 0 ||
           std::find(m_allowedIndices.begin(), m_allowedIndices.end(), index) != m_allowedIndices.end();
}

}  // namespace arvo
