// src/description/EddProgressWindow.cpp
#include "description/EddProgressWindow.h"

namespace arvo {

namespace {

struct ProgressString {
    EddProgressString id;
    const char* text;
};

constexpr ProgressString kProgressStrings[] = {
    {EddProgressString::ReadingDeviceIdentity, "Reading device identity"},
    {EddProgressString::LoadingDeviceDescription, "Loading Device Description ..."},
    {EddProgressString::ReadingDeviceManager, "Reading device manager"},
    {EddProgressString::ReadingDeviceHardware, "Reading device hardware"},
    {EddProgressString::ReadingApplicationProcess, "Reading application process"},
};

}  // namespace

const char* LoadEddProgressString(EddProgressString id)
{
    for (const ProgressString& entry : kProgressStrings) {
        if (entry.id == id) {
            return entry.text;
        }
    }
    return "";
}

std::string CEddProgressWindow::GetMainText() const
{
    std::lock_guard lock(m_textMutex);
    return m_mainText;
}

bool CEddProgressWindow::SetMainText(const std::string& text)
{
    std::lock_guard lock(m_textMutex);
    if (m_mainText == text) {
        return false;
    }
    m_mainText = text;
    return true;
}

std::string CEddProgressWindow::GetProgressDetailText() const
{
    std::lock_guard lock(m_textMutex);
    return m_detailText;
}

void CEddProgressWindow::SetProgressDetailText(const std::string& text)
{
    std::lock_guard lock(m_textMutex);
    m_detailText = text;
}

}  // namespace arvo
