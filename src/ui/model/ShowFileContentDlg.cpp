// src/ui/model/ShowFileContentDlg.cpp
#include "ui/model/ShowFileContentDlg.h"

#include "platform/File.h"
#include "platform/MemFile.h"

#include <array>

namespace arvo {

namespace {

constexpr std::array<int, 6> k_TabStops = {5, 37, 57, 240, 320, 380};  // dialog units
// A viewer holds the whole file in memory: beyond this it shows nothing rather than exhaust it.
constexpr uint64_t k_MaxContentBytes = 64u << 20;

}  // namespace

void CShowFileContentDlg::SetContent(const std::string& fileName, CFile* file, const std::string& caption)
{
    m_fileName = fileName;
    m_primaryFile = file;
    m_caption = caption;
}

void CShowFileContentDlg::SetContentFile(const std::string& fileName, CFile* file)
{
    m_fileName = fileName;
    m_secondaryFile = file;
}

bool CShowFileContentDlg::LoadContent()
{
    CFile* file = m_primaryFile != nullptr ? m_primaryFile : m_secondaryFile;
    if (file == nullptr)
        return false;
    // A file that ends before its length is a failed read and leaves the shown content as it was.
    std::optional<std::string> content = file->ReadFromStart(k_MaxContentBytes);
    if (!content || content->size() != file->GetLength())
        return false;
    m_content = std::move(*content);
    return true;
}

SFileContentView CShowFileContentDlg::GetView() const
{
    SFileContentView view;
    view.title = GetTitle();
    view.text = m_content.c_str();  // the control ends its text at a zero byte
    view.width = k_Width;
    view.height = k_Height;
    view.tabStops.assign(k_TabStops.begin(), k_TabStops.end());
    return view;
}

void ShowTextInViewer(const std::string& fileName, const std::string& text)
{
    CMemFile file(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    CShowFileContentDlg viewer;
    viewer.SetContent(fileName, &file, "");
    (void)viewer.DoModal();
}

}  // namespace arvo
