// src/recorder/ui/FileChooserDlg.h
#pragma once

// The file chooser: the model of the modal dialog in which the user picks a file to open or a
// name to save under, from a list of filters in a fixed order. A view installed by the user
// interface shows it (the view library's file chooser when a display is there); without one the
// dialog counts as cancelled, so a headless host never waits on it.

#include <functional>
#include <string>
#include <vector>

namespace arvo {

class CFileChooserDlg {
public:
    enum class Mode { Open, Save };
    /// One filter: its text ("CSV Files (*.csv)") and its pattern ("*.csv").
    struct SFilter {
        std::string text;
        std::string pattern;
        bool operator==(const SFilter&) const = default;
    };
    /// Runs the chooser modally; true when the user chose a file and Choose accepted it.
    using View = std::function<bool(CFileChooserDlg& dialog)>;
    static View SetView(View view);

    CFileChooserDlg(Mode mode, std::vector<SFilter> filters, std::string defaultExtension);
    CFileChooserDlg(const CFileChooserDlg&) = delete;
    CFileChooserDlg& operator=(const CFileChooserDlg&) = delete;
    virtual ~CFileChooserDlg();

    /// The folder the chooser opens in; empty: the process's working folder.
    void SetInitialFolder(std::string folder) { m_initialFolder = std::move(folder); }
    /// The name proposed in a save chooser.
    void SetInitialName(std::string name) { m_initialName = std::move(name); }

    /// Shows the chooser; true with GetPath and GetFilterIndex set when a file was chosen.
    bool DoModal();

    /// What a view reports: the path chosen with the filter (1-based) selected at that moment.
    /// A name that ends in one filter's extension selects that filter; a name without an extension
    /// gets the default extension, or in a save chooser without one the selected filter's (an
    /// existing file picked in an open chooser is taken as it is). False
    /// (nothing taken) for an empty path or a filter outside the list, and when the user does not
    /// want to replace an existing file that the completed name names.
    bool Choose(const std::string& path, int filterIndex);

    Mode GetMode() const { return m_mode; }
    const std::vector<SFilter>& GetFilters() const { return m_filters; }
    const std::string& GetDefaultExtension() const { return m_defaultExtension; }
    /// The title a view shows: "Open" or "Save As".
    const char* GetTitle() const { return m_mode == Mode::Open ? "Open" : "Save As"; }
    /// Whether a view asks before a chosen file is replaced (save choosers).
    bool PromptsBeforeOverwriting() const { return m_mode == Mode::Save; }
    const std::string& GetInitialFolder() const { return m_initialFolder; }
    const std::string& GetInitialName() const { return m_initialName; }
    const std::string& GetPath() const { return m_path; }
    int GetFilterIndex() const { return m_filterIndex; }

private:
    int FilterOfExtension(const std::string& extension) const;
    std::string ExtensionOfFilter(int filterIndex) const;

    Mode m_mode;
    std::vector<SFilter> m_filters;
    std::string m_defaultExtension;  // without the dot: "rda"
    std::string m_initialFolder;
    std::string m_initialName;
    std::string m_path;
    int m_filterIndex = 0;
};

}  // namespace arvo
