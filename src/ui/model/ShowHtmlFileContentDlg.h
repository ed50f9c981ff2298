// src/ui/model/ShowHtmlFileContentDlg.h
#pragma once

// The HTML viewer: an HTML page read-only under its file's name (the parameter export report).

#include "ui/model/FileContentDlgBase.h"
#include "ui/model/WebBrowserCtrl.h"

#include <string>

namespace arvo {

class CFile;

class CShowHtmlFileContentDlg : public CFileContentDlgBase {
public:
    static constexpr int k_TemplateId = 1063;

    /// The stream is the caller's and must outlive the viewer.
    void SetContent(const std::string& fileName, CFile* stream, const std::string& caption);
    /// The page's file, read when no stream is given.
    void SetFilePath(const std::string& path) { m_filePath = path; }
    /// The window's size in pixels (750 × 500 unless set).
    void SetWindowSize(int width, int height);

    const CWebBrowserCtrl& GetBrowser() const { return m_browser; }
    SFileContentView GetView() const override;

protected:
    bool LoadContent() override;

private:
    CFile* m_stream = nullptr;  // not owned
    std::string m_filePath;
    CWebBrowserCtrl m_browser;
    int m_width = 750;
    int m_height = 500;
};

/// Shows the page in the HTML viewer under the file name, sized in pixels (the library's HTML
/// viewer handler).
void ShowHtmlInViewer(const std::string& fileName, const std::string& html, int width, int height);

}  // namespace arvo
