// src/description/SecretText.cpp
#include "description/SecretText.h"

#include <string.h>

#include <functional>

namespace arvo {

void CSecretText::WipeString(std::string& text)
{
    // The whole capacity: a shorter text may sit in a buffer that held a longer one.
    ::explicit_bzero(text.data(), text.capacity());
    text.clear();
}

void CSecretText::Wipe()
{
    WipeString(m_text);
}

void CSecretText::Set(std::string_view text)
{
    const std::less<const char*> before;
    const char* begin = m_text.data();
    if (!text.empty() && !before(text.data(), begin) && before(text.data(), begin + m_text.size())) {
        // A part of the own text: copy it aside first, since the wipe would clear it.
        CSecretText part;
        part.Set(text);
        m_text.swap(part.m_text);  // the old bytes leave with the part, which wipes them
        return;
    }
    Wipe();
    if (text.size() > m_text.capacity()) {
        // Grow once, from empty, so that no reallocation leaves an unwiped copy behind.
        std::string().swap(m_text);
        m_text.reserve(text.size());
    }
    m_text.assign(text.data(), text.size());
}

void CSecretText::Assign(const CSecretText& other)
{
    if (&other != this) {
        Set(other.m_text);
    }
}

}  // namespace arvo
