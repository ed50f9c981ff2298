// src/ui/model/ShowFileContentDlg.h
#pragma once

// The text viewer: a file's text read-only under the file's name (a firmware package's read-me,
// the text form of the parameter export report).

#include "ui/model/FileContentDlgBase.h"

#include <string>

namespace arvo {

class CFile;

class CShowFileContentDlg : public CFileContentDlgBase {
public:
    static constexpr int k_TemplateId = 1048;
    static constexpr int k_Width = 360;  // dialog units
    static constexpr int k_Height = 300;

    /// The file is the caller's and must outlive the viewer.
    void SetContent(const std::string& fileName, CFile* file, const std::string& caption);
    /// The file read when no file is given by SetContent.
    void SetContentFile(const std::string& fileName, CFile* file);

    /// Every byte read from the file, zero bytes included.
    const std::string& GetContent() const { return m_content; }
    SFileContentView GetView() const override;

protected:
    bool LoadContent() override;

private:
    std::string m_content;
    CFile* m_primaryFile = nullptr;    // not owned
    CFile* m_secondaryFile = nullptr;  // not owned
};

/// Shows the text in the text viewer under the file name (the library's text viewer handler).
void ShowTextInViewer(const std::string& fileName, const std::string& text);

}  // namespace arvo
