#include "ui/model/DialogModel.h"

#include "platform/HookSlot.h"
#include "platform/UiLibrary.h"
#include "ui/UiViewInterface.h"
#include "util/Log.h"

#include <utility>

namespace arvo {

namespace {

CHookSlot<CDialogModel::View>& ViewSlot()
{
    static CHookSlot<CDialogModel::View> slot;
    return slot;
}

CDialogModel& DialogOf(void* context)
{
    return *static_cast<CDialogModel*>(context);
}

// The view of the view library, when a display and the library are there.
CDialogModel::View ViewLibraryView()
{
    const auto show = reinterpret_cast<ArvoUiDialogFunction>(ResolveUiEntryPoint(ARVO_UI_DIALOG));
    if (show == nullptr)
        return {};
    return [show](CDialogModel& dialog) {
        ArvoUiDialogModel model{};
        model.context = &dialog;
        model.caption = dialog.GetCaption().c_str();
        model.width = dialog.GetWidth();
        model.height = dialog.GetHeight();
        model.itemCount = [](void* context) { return static_cast<int>(DialogOf(context).GetControls().size()); };
        model.item = [](void* context, int position, ArvoUiItem* item) {
            const SDialogControl& control = DialogOf(context).GetControls().at(static_cast<size_t>(position));
            *item = {static_cast<int>(control.kind), control.id, control.x, control.y, control.width, control.height,
                     control.text.c_str(), 1, control.isDefault ? 1 : 0};
        };
        model.entryCount = [](void* context, int id) { return DialogOf(context).GetCount(id); };
        model.entryText = [](void* context, int id, int position) {
            const SDialogControl* control = DialogOf(context).FindControl(id);
            return control != nullptr && position >= 0 && position < static_cast<int>(control->entries.size())
                       ? control->entries[static_cast<size_t>(position)].text.c_str()
                       : "";
        };
        model.selection = [](void* context, int id) { return DialogOf(context).GetCurSel(id); };
        model.select = [](void* context, int id, int position) { DialogOf(context).Select(id, position); };
        model.editChanged = [](void* context, int id, const char* text) {
            DialogOf(context).SetEditText(id, text != nullptr ? text : "");
        };
        model.killFocus = [](void* context, int id) { DialogOf(context).KillFocus(id); };
        model.command = [](void* context, int id) { DialogOf(context).Command(id); };
        model.done = [](void* context) { return DialogOf(context).IsDone() ? 1 : 0; };
        if (show(&model) == 0 && !dialog.IsDone())
            dialog.Command(k_IdCancel);
    };
}

}  // namespace

CDialogModel::View CDialogModel::SetView(View view)
{
    return ViewSlot().Set(std::move(view));
}

CDialogModel::CDialogModel(int templateId, std::string caption, int width, int height)
    : m_templateId(templateId), m_caption(std::move(caption)), m_width(width), m_height(height)
{}

CDialogModel::~CDialogModel() = default;

int CDialogModel::RunModal()
{
    m_done = false;
    m_result = k_IdCancel;
    m_windowOpen = true;
    OnInitDialog();
    View view = ViewSlot().Get();
    if (!view)
        view = ViewLibraryView();
    if (view) {
        view(*this);
    } else {
        WriteLog(LogMessageType::Warning, CUserDefinedMessageLevel("Dialog"),
                 "Dialog \"" + m_caption + "\" without user interface: answered Cancel");
    }
    if (!m_done)
        EndDialog(k_IdCancel);  // a view that ends without an answer cancels
    return m_result;
}

void CDialogModel::EndDialog(int result)
{
    if (m_done)
        return;
    m_result = result;
    m_done = true;
    OnDestroy();
    m_windowOpen = false;
}

void CDialogModel::Select(int id, int position)
{
    SDialogControl* control = Find(id);
    if (m_done || control == nullptr || control->kind != SDialogControl::Kind::ComboBox)
        return;
    control->selection = position >= 0 && position < static_cast<int>(control->entries.size()) ? position : -1;
    OnSelEndOk(id);
}

void CDialogModel::SetEditText(int id, const std::string& text)
{
    SetWindowText(id, text);
}

void CDialogModel::KillFocus(int id)
{
    if (!m_done)
        OnKillFocus(id);
}

void CDialogModel::Command(int id)
{
    if (m_done)
        return;
    if (id == k_IdOk)
        OnOK();
    else if (id == k_IdCancel)
        OnCancel();
}

SDialogControl* CDialogModel::Find(int id)
{
    for (SDialogControl& control : m_controls) {
        if (control.id == id && id != 0)
            return &control;
    }
    return nullptr;
}

const SDialogControl* CDialogModel::FindControl(int id) const
{
    return const_cast<CDialogModel*>(this)->Find(id);
}

void CDialogModel::AddLabel(const std::string& text, int x, int y, int width, int height)
{
    m_controls.push_back({SDialogControl::Kind::Label, 0, x, y, width, height, text, false, {}, -1});
}

void CDialogModel::AddComboBox(int id, int x, int y, int width, int height)
{
    m_controls.push_back({SDialogControl::Kind::ComboBox, id, x, y, width, height, {}, false, {}, -1});
}

void CDialogModel::AddEdit(int id, int x, int y, int width, int height)
{
    m_controls.push_back({SDialogControl::Kind::Edit, id, x, y, width, height, {}, false, {}, -1});
}

void CDialogModel::AddButton(int id, const std::string& text, int x, int y, int width, int height, bool isDefault)
{
    m_controls.push_back({SDialogControl::Kind::Button, id, x, y, width, height, text, isDefault, {}, -1});
}

void CDialogModel::ResetContent(int id)
{
    if (SDialogControl* control = Find(id)) {
        control->entries.clear();
        control->selection = -1;
    }
}

int CDialogModel::AddString(int id, const std::string& text)
{
    SDialogControl* control = Find(id);
    if (control == nullptr)
        return -1;
    control->entries.push_back({text, 0});
    return static_cast<int>(control->entries.size()) - 1;
}

void CDialogModel::SetItemData(int id, int position, uint64_t data)
{
    SDialogControl* control = Find(id);
    if (control != nullptr && position >= 0 && position < static_cast<int>(control->entries.size()))
        control->entries[static_cast<size_t>(position)].data = data;
}

uint64_t CDialogModel::GetItemData(int id, int position) const
{
    const SDialogControl* control = FindControl(id);
    if (control == nullptr || position < 0 || position >= static_cast<int>(control->entries.size()))
        return 0;
    return control->entries[static_cast<size_t>(position)].data;
}

int CDialogModel::GetCount(int id) const
{
    const SDialogControl* control = FindControl(id);
    return control != nullptr ? static_cast<int>(control->entries.size()) : 0;
}

int CDialogModel::GetCurSel(int id) const
{
    const SDialogControl* control = FindControl(id);
    return control != nullptr ? control->selection : -1;
}

void CDialogModel::SetCurSel(int id, int position)
{
    if (SDialogControl* control = Find(id))
        control->selection = position >= 0 && position < static_cast<int>(control->entries.size()) ? position : -1;
}

std::string CDialogModel::GetEntryText(int id, int position) const
{
    const SDialogControl* control = FindControl(id);
    if (control == nullptr || position < 0 || position >= static_cast<int>(control->entries.size()))
        return {};
    return control->entries[static_cast<size_t>(position)].text;
}

std::vector<std::string> CDialogModel::GetEntryTexts(int id) const
{
    std::vector<std::string> texts;
    if (const SDialogControl* control = FindControl(id)) {
        for (const SDialogControl::SEntry& entry : control->entries)
            texts.push_back(entry.text);
    }
    return texts;
}

std::string CDialogModel::GetWindowText(int id) const
{
    const SDialogControl* control = FindControl(id);
    return control != nullptr ? control->text : std::string();
}

void CDialogModel::SetWindowText(int id, const std::string& text)
{
    if (SDialogControl* control = Find(id))
        control->text = text;
}

}  // namespace arvo
