// src/firmware/ui/SelectFirmwareInfoDlg.cpp
#include "firmware/ui/SelectFirmwareInfoDlg.h"

#include "firmware/package/FirmwareFile.h"
#include "firmware/package/FirmwareMessages.h"
#include "platform/HookSlot.h"
#include "platform/MemFile.h"
#include "platform/UiHook.h"
#include "platform/UiLibrary.h"
#include "ui/UiViewInterface.h"
#include "util/Log.h"

#include <cstdio>
#include <ctime>

namespace arvo {

namespace {

CHookSlot<CSelectFirmwareInfoDlg::View>& SelectFirmwareInfoDlgViewSlot()
{
    static CHookSlot<CSelectFirmwareInfoDlg::View> slot;
    return slot;
}

std::string FormatVersion(uint16_t number)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%.4X", number);
    return text;
}

std::string FormatLocalDate(int64_t time)
{
    const std::time_t value = static_cast<std::time_t>(time);
    std::tm local{};
    char text[64] = {};
    if (::localtime_r(&value, &local) != nullptr)
        std::strftime(text, sizeof text, "%d.%m.%Y %H:%M", &local);
    return text;
}

CSelectFirmwareInfoDlg& SelectFirmwareInfoDlgDialogOf(void* context)
{
    return *static_cast<CSelectFirmwareInfoDlg*>(context);
}

const char* FieldText(void* context, int field)
{
    const CSelectFirmwareInfoDlg& dialog = SelectFirmwareInfoDlgDialogOf(context);
    switch (field) {
    case kArvoUiMeaning:
        return dialog.GetMeaningText().c_str();
    case kArvoUiSoftwareVersion:
        return dialog.GetSoftwareVersionText().c_str();
    case kArvoUiHardwareVersion:
        return dialog.GetHardwareVersionText().c_str();
    case kArvoUiApplicationNumber:
        return dialog.GetApplicationNumberText().c_str();
    case kArvoUiApplicationVersion:
        return dialog.GetApplicationVersionText().c_str();
    case kArvoUiDate:
        return dialog.GetDateText().c_str();
    default:
        return "";
    }
}

// The view of the view library, when a display and the library are there.
CSelectFirmwareInfoDlg::View SelectFirmwareInfoDlgViewLibraryView()
{
    const auto show = reinterpret_cast<ArvoUiSelectFirmwareFunction>(ResolveUiEntryPoint(ARVO_UI_SELECT_FIRMWARE));
    if (show == nullptr)
        return {};
    return [show](CSelectFirmwareInfoDlg& dialog) {
        ArvoUiSelectFirmwareModel model{
            &dialog,
            CSelectFirmwareInfoDlg::k_Caption,
            [](void* context) { return static_cast<int>(SelectFirmwareInfoDlgDialogOf(context).GetListEntries().size()); },
            [](void* context, int position) { return SelectFirmwareInfoDlgDialogOf(context).GetListEntries().at(position).c_str(); },
            [](void* context) { return SelectFirmwareInfoDlgDialogOf(context).GetSelection(); },
            [](void* context, int position) { SelectFirmwareInfoDlgDialogOf(context).SelectEntry(position); },
            FieldText,
            [](void* context) { SelectFirmwareInfoDlgDialogOf(context).OnReadMe(); },
        };
        return show(&model) == 1 ? kButtonOk : kButtonCancel;
    };
}

void ShowReadMeError()
{
    ShowMessageDialog(static_cast<int>(MessageDialogKind::ErrorOk), FirmwareMessageText(kMsgErrorOpeningReadMe));
}

}  // namespace

CSelectFirmwareInfoDlg::View CSelectFirmwareInfoDlg::SetView(View view)
{
    return SelectFirmwareInfoDlgViewSlot().Set(std::move(view));
}

CSelectFirmwareInfoDlg::~CSelectFirmwareInfoDlg() = default;

void CSelectFirmwareInfoDlg::ClearInfos()
{
    m_infos.clear();
}

void CSelectFirmwareInfoDlg::Load(const std::string& packagePath)
{
    ClearInfos();
    m_entryNames.clear();
    m_packagePath = packagePath;
    CFirmwareFile package;
    if (!package.OpenPackage(packagePath))
        return;
    package.ReadFirmwareInfos(m_entryNames);
    for (const std::string& name : m_entryNames) {
        auto info = std::make_unique<CFirmwareInfo>();
        if (package.ReadSummary(name, info.get()))
            m_infos.emplace_back(name, std::move(info));
    }
    package.ClosePackage();
}

int CSelectFirmwareInfoDlg::DoModal()
{
    FillList();
    m_windowOpen = true;
    int answer = kButtonCancel;
    // A selection that was not shown tells its export why: its Cancel is nobody's answer.
    AskInView([&] {
        View view = SelectFirmwareInfoDlgViewSlot().Get();
        if (!view)
            view = SelectFirmwareInfoDlgViewLibraryView();
        if (view)
            answer = view(*this) == kButtonOk ? kButtonOk : kButtonCancel;
        else
            WriteLog(LogMessageType::Warning, CUserDefinedMessageLevel("FirmwareSelection"),
                     "Firmware selection without user interface: answered Cancel");
        return answer == kButtonOk;
    });
    m_windowOpen = false;
    ClearInfos();  // as when the dialog's window is destroyed
    return answer;
}

void CSelectFirmwareInfoDlg::FillList()
{
    m_listEntries.clear();
    for (const auto& entry : m_infos)
        m_listEntries.push_back(entry.first);
    m_selection = 0;
    m_windowOpen = true;
    ShowInfo(0);
}

std::string CSelectFirmwareInfoDlg::CurrentListText() const
{
    if (m_selection < 0 || static_cast<size_t>(m_selection) >= m_listEntries.size())
        return {};
    return m_listEntries[static_cast<size_t>(m_selection)];
}

bool CSelectFirmwareInfoDlg::ShowInfo(int position)
{
    if (position < 0 || static_cast<size_t>(position) >= m_infos.size())
        return false;
    const CFirmwareInfo& info = *m_infos[static_cast<size_t>(position)].second;
    if (m_windowOpen)
        m_selectedEntry = CurrentListText();
    m_meaningText = info.meaning;
    m_softwareVersionText = FormatVersion(info.version.softwareVersion);
    m_hardwareVersionText = FormatVersion(info.version.hardwareVersion);
    m_applicationNumberText = FormatVersion(info.version.applicationNumber);
    m_applicationVersionText = FormatVersion(info.version.applicationVersion);
    m_dateText = FormatLocalDate(info.date);
    return true;
}

void CSelectFirmwareInfoDlg::SelectEntry(int position)
{
    if (position < 0 || static_cast<size_t>(position) >= m_listEntries.size())
        return;
    m_selection = position;
    ShowInfo(m_selection);
}

void CSelectFirmwareInfoDlg::OnReadMe()
{
    const std::string name = CurrentListText();
    CStructuredFile package;
    if (!package.Open(m_packagePath)) {
        ShowReadMeError();
        return;
    }
    CMemFile text;
    if (package.ReadStream(name + "\\DocFiles\\", "ReadMe.txt", text)) {
        const std::vector<uint8_t>& bytes = text.GetBytes();
        ShowTextViewer("ReadMe.txt", std::string(bytes.begin(), bytes.end()));
    } else {
        ShowReadMeError();
    }
    package.Close();
}

}  // namespace arvo
