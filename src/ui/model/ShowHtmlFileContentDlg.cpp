// src/ui/model/ShowHtmlFileContentDlg.cpp
#include "ui/model/ShowHtmlFileContentDlg.h"

#include "platform/File.h"
#include "platform/MemFile.h"

namespace arvo {

namespace {

constexpr uint64_t k_MaxPageBytes = 64u << 20;

}  // namespace

void CShowHtmlFileContentDlg::SetContent(const std::string& fileName, CFile* stream, const std::string& caption)
{
    m_fileName = fileName;
    m_stream = stream;
    m_caption = caption;
}

void CShowHtmlFileContentDlg::SetWindowSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

bool CShowHtmlFileContentDlg::LoadContent()
{
    if (!m_browser.HasWindow() && !m_browser.Create(GetTitle(), true))
        return false;
    if (m_stream == nullptr)
        return !m_filePath.empty() && m_browser.Navigate(m_filePath);
    // A stream that ends before its length shows the page it delivered.
    const std::optional<std::string> page = m_stream->ReadFromStart(k_MaxPageBytes);
    return page && m_browser.LoadHtml(*page);
}

SFileContentView CShowHtmlFileContentDlg::GetView() const
{
    SFileContentView view;
    view.title = GetTitle();
    view.text = m_browser.GetHtml();
    view.html = true;
    view.width = m_width;
    view.height = m_height;
    return view;
}

void ShowHtmlInViewer(const std::string& fileName, const std::string& html, int width, int height)
{
    CMemFile stream(reinterpret_cast<const uint8_t*>(html.data()), html.size());
    CShowHtmlFileContentDlg viewer;
    viewer.SetContent(fileName, &stream, "");
    viewer.SetWindowSize(width, height);
    (void)viewer.DoModal();
}

}  // namespace arvo
