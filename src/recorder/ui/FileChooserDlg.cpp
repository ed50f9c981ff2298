// src/recorder/ui/FileChooserDlg.cpp
#include "recorder/ui/FileChooserDlg.h"

#include "platform/HookSlot.h"
#include "platform/UiHook.h"
#include "platform/UiLibrary.h"
#include "ui/FileChooserViewInterface.h"
#include "util/Log.h"
#include "util/StdStr.h"

#include <filesystem>
#include <system_error>

namespace arvo {

namespace {

// Runs a file choice as an exchange between a dialog model and a view. DoModal clears the last
// result, takes the installed view or else the view library's, and runs it through AskInView; the
// view reports back through Choose, which checks the filter, settles the extension and stores path
// and filter index. The library's view works on a struct of callbacks whose context is the dialog
// itself. After a cancelled run the path is empty and the index 0.
CHookSlot<CFileChooserDlg::View>& FileChooserDlgViewSlot()
{
    static CHookSlot<CFileChooserDlg::View> slot;
    return slot;
}

// The context must be the dialog address that ViewLibraryView put into the model; the cast relies
// on it.
CFileChooserDlg& DialogOf(void* context)
{
    return *static_cast<CFileChooserDlg*>(context);
}

// Positions count from 0 here, while Choose and GetFilterIndex count from 1. The pointer refers
// into the dialog's own list, which does not change after construction.
const CFileChooserDlg::SFilter* FilterAt(void* context, int position)
{
    const auto& filters = DialogOf(context).GetFilters();
    return position >= 0 && position < static_cast<int>(filters.size()) ? &filters[static_cast<size_t>(position)]
                                                                        : nullptr;
}

// The extension of the path's last component without its dot; empty when it has none (a leading
// dot names a hidden file, not an extension).
std::string ExtensionOf(const std::string& path)
{
    // Dots in folder names do not count: in "/a.b/data" the last dot lies before the name, so the
    // result is empty, while "x.tar.gz" gives "gz".
    const size_t nameStart = path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1;
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot <= nameStart)
        return {};
    return path.substr(dot + 1);
}

// The view of the view library, when a display and the library are there.
CFileChooserDlg::View ViewLibraryView()
{
    // Without the entry point the returned view is empty, which DoModal treats as no user
    // interface.
    const auto choose = reinterpret_cast<ArvoUiChooseFileFunction>(ResolveUiEntryPoint(ARVO_UI_CHOOSE_FILE));
    if (choose == nullptr)
        return {};
    // The model lives on the stack of this call and its strings belong to the dialog, so the
    // pointers in it hold no longer than the modal call.
    return [choose](CFileChooserDlg& dialog) {
        ArvoUiFileChooserModel model{};
        model.context = &dialog;
        model.title = dialog.GetTitle();
        model.save = dialog.GetMode() == CFileChooserDlg::Mode::Save ? 1 : 0;
        model.overwritePrompt = dialog.PromptsBeforeOverwriting() ? 1 : 0;
        model.initialFolder = dialog.GetInitialFolder().c_str();
        model.initialName = dialog.GetInitialName().c_str();
        model.filterCount = [](void* context) { return static_cast<int>(DialogOf(context).GetFilters().size()); };
        model.filterText = [](void* context, int position) {
            const auto* filter = FilterAt(context, position);
            return filter != nullptr ? filter->text.c_str() : "";
        };
        model.filterPattern = [](void* context, int position) {
            const auto* filter = FilterAt(context, position);
            return filter != nullptr ? filter->pattern.c_str() : "";
        };
        model.choose = [](void* context, const char* path, int filterIndex) {
            return DialogOf(context).Choose(path != nullptr ? path : "", filterIndex) ? 1 : 0;
        };
        return choose(&model) == 1;
    };
}

}  // namespace

CFileChooserDlg::View CFileChooserDlg::SetView(View view)
{
    return FileChooserDlgViewSlot().Set(std::move(view));
}

CFileChooserDlg::CFileChooserDlg(Mode mode, std::vector<SFilter> filters, std::string defaultExtension)
    : m_mode(mode), m_filters(std::move(filters)), m_defaultExtension(std::move(defaultExtension))
{}

CFileChooserDlg::~CFileChooserDlg() = default;

bool CFileChooserDlg::DoModal()
{
    m_path.clear();
    m_filterIndex = 0;
    // The working folder is stored in the member, so later runs start there too. If it cannot be
    // found, the error_code overload gives an empty path instead of throwing.
    if (m_initialFolder.empty()) {
        std::error_code error;
        m_initialFolder = std::filesystem::current_path(error).string();
    }
    // A chooser that was not shown tells its export why: its Cancel is nobody's answer.
    const bool chosen = AskInView([this] {
        View view = FileChooserDlgViewSlot().Get();
        if (!view)
            view = ViewLibraryView();
        if (!view) {
            WriteLog(LogMessageType::Warning, CUserDefinedMessageLevel("FileChooser"),
                     std::string("File chooser \"") + GetTitle() + "\" without user interface: cancelled");
            return false;
        }
        // A view that answers true without an accepted Choose has left the path empty, which
        // counts as a cancel.
        return view(*this) && !m_path.empty();
    });
    // Choose may have stored a path before the view answered false, so the result is cleared
    // again.
    if (!chosen) {
        m_path.clear();
        m_filterIndex = 0;
        return false;
    }
    return true;
}

bool CFileChooserDlg::Choose(const std::string& path, int filterIndex)
{
    // ExtensionOfFilter indexes the list with filterIndex - 1 and does no check of its own, so the
    // range has to be settled here.
    if (path.empty() || filterIndex < 1 || filterIndex > static_cast<int>(m_filters.size()))
        return false;
    // Stored before the extension is looked at, because the early returns below accept the path as
    // typed.
    m_path = path;
    m_filterIndex = filterIndex;
    const std::string extension = ExtensionOf(path);
    if (!extension.empty()) {
        // A typed extension wins over the filter left selected: "data.csv" is a table.
        if (const int typed = FilterOfExtension(extension); typed != 0)
            m_filterIndex = typed;
        return true;
    }
    // An existing file picked in an open chooser is taken as it is.
    std::error_code error;
    if (m_mode == Mode::Open && std::filesystem::exists(path, error))
        return true;
    // In a save chooser without a default, "data" under the filter "*.csv" becomes "data.csv"; an
    // open chooser without a default adds nothing.
    const std::string added = !m_defaultExtension.empty() ? m_defaultExtension
                              : m_mode == Mode::Save     ? ExtensionOfFilter(filterIndex)
                                                         : std::string();
    if (added.empty())
        return true;
    // The chooser asked before replacing the name as typed; the completed name is asked for here.
    const std::string completed = path + "." + added;
    if (PromptsBeforeOverwriting() && std::filesystem::exists(completed, error) &&
        ShowMessageDialog(static_cast<int>(MessageDialogKind::QuestionOkCancel), kButtonNo,
                          completed + " already exists.", "", "", "Do you want to replace it?", GetTitle()) != kButtonYes) {
        m_path.clear();
        m_filterIndex = 0;
        return false;
    }
    m_path = completed;
    return true;
}

// Compares without regard to case, so "CSV" finds "*.csv". The first match wins, counted from 1; 0
// means none.
int CFileChooserDlg::FilterOfExtension(const std::string& extension) const
{
    for (size_t i = 0; i < m_filters.size(); ++i) {
        if (StringCompareNoCase(ExtensionOfFilter(static_cast<int>(i) + 1).c_str(), extension.c_str()) == 0)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

std::string CFileChooserDlg::ExtensionOfFilter(int filterIndex) const
{
    // Only a single "*.ext" pattern names one extension.
    const std::string& pattern = m_filters[static_cast<size_t>(filterIndex - 1)].pattern;
    // "*.rda" gives "rda"; "*", "*.*" and "*.htm;*.html" give an empty string.
    if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0 ||
        pattern.find_first_of("*?;[ ", 2) != std::string::npos)
        return {};
    return pattern.substr(2);
}

}  // namespace arvo
