// src/ui/model/FileContentDlgBase.h
#pragma once

// What the text and HTML viewers share: the title after the file, the view that shows the
// content, and the headless answer (OK at once, one log line with the title, never the content).

#include <functional>
#include <string>
#include <vector>

namespace arvo {

inline constexpr const char* k_ContentOfTitle = "Content of %s";  // text 1140
inline constexpr const char* k_UnknownFileName = "Unknown File";  // text 1141

// What a viewer hands its view: the text viewer's size and tab stops in dialog units (the view
// turns them into pixels of its font), the HTML viewer's size in pixels.
struct SFileContentView {
    std::string title;
    std::string text;  // shown up to its first zero byte
    bool html = false;
    int width = 0;
    int height = 0;
    std::vector<int> tabStops;
};

class CFileContentDlgBase {
public:
    virtual ~CFileContentDlgBase();

    /// Loads the content and shows it until the user leaves; 1 (OK).
    int DoModal();
    /// The caption when one is set, else "Content of" the file name.
    std::string GetTitle() const;
    /// What the viewer shows, read by its load.
    virtual SFileContentView GetView() const = 0;

    // Shows the content modally; without a view the view library's, or none on a headless host.
    using View = std::function<void(const SFileContentView& view)>;
    static View SetView(View view);

protected:
    CFileContentDlgBase() = default;
    virtual bool LoadContent() = 0;

    std::string m_fileName = k_UnknownFileName;
    std::string m_caption;
};

}  // namespace arvo
