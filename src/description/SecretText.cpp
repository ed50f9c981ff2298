// src/description/SecretText.cpp
#include "description/SecretText.h"

#include <string.h>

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
