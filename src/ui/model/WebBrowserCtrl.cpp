// src/ui/model/WebBrowserCtrl.cpp
#include "ui/model/WebBrowserCtrl.h"

#include "platform/RegularFile.h"

namespace arvo {

namespace {

constexpr size_t k_WebBrowserCtrlMaxPageBytes = 64u << 20;

}  // namespace

bool CWebBrowserCtrl::Create(const std::string& parentWindowText, bool parentExists)
{
    m_created = parentExists;
    m_windowText = parentWindowText;
    return m_created;
}

bool CWebBrowserCtrl::Navigate(const std::string& address)
{
    if (!m_created)
        return false;
    std::string text;
    if (CRegularFile::Read(address, k_WebBrowserCtrlMaxPageBytes, text) != FileStatus::Ok)
        return false;
    return LoadHtml(text);
}

bool CWebBrowserCtrl::LoadHtml(const std::string& text)
{
    if (!m_created)
        return false;
    m_html = text.c_str();
    return true;
}

}  // namespace arvo
