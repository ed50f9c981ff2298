// src/firmware/ui/DirDialog.h
#pragma once

// The folder chooser: the model of a dialog in which the user picks a folder of the file system.
// A view installed by the user interface shows it; without one (a host without display) browsing
// answers that nothing was chosen.

#include <functional>
#include <string>

namespace arvo {

class CDirDialog {
public:
    // Runs the chooser modally: starts at the initial selection, asks SelChanged at every change
    // whether OK may be pressed, and on OK answers true with the chosen folder in result path.
    using View = std::function<bool(CDirDialog& dialog, void* ownerWindow)>;
    static View SetView(View view);

    static constexpr const char* k_DefaultBanner = "Open";

    CDirDialog() = default;
    virtual ~CDirDialog() = default;

    /// Whether OK may be pressed with the path selected; the base allows every folder.
    virtual bool SelChanged(const std::string& selectedPath, std::string& statusText);
    /// 1 when a folder was chosen (its path in resultPath), 0 otherwise.
    int DoBrowse(void* ownerWindow = nullptr);
    /// The banner shown above the tree: the banner text, "Open" when empty.
    std::string GetBanner() const { return bannerText.empty() ? k_DefaultBanner : bannerText; }

    int32_t statusFlag = 0;
    std::string rootFolder;
    std::string resultPath;
    std::string initialSelection;
    std::string bannerText;
    std::string windowTitle;
    int32_t imageIndex = 0;
};

}  // namespace arvo
