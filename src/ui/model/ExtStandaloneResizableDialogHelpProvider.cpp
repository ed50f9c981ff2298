#include "ui/model/ExtStandaloneResizableDialogHelpProvider.h"

namespace arvo {

CHelpSinkProvider* GetApplicationHelpSink()
{
    return nullptr;
}

CHelpIdDisposer::CHelpIdDisposer() : m_helpSink(GetApplicationHelpSink()) {}

CHelpIdDisposer::~CHelpIdDisposer() = default;

CExtStandaloneResizableDialogHelpProvider::CExtStandaloneResizableDialogHelpProvider(int templateId,
                                                                                     std::string caption, int width,
                                                                                     int height)
    : CDialogModel(templateId, std::move(caption), width, height)
{}

CExtStandaloneResizableDialogHelpProvider::~CExtStandaloneResizableDialogHelpProvider() = default;

bool CExtStandaloneResizableDialogHelpProvider::OnHelp(int controlId, const SKeys& keys)
{
    if (!keys.f1 || keys.shift || keys.control || keys.alt)
        return false;
    // No control of the library's dialogs is itself a help-id holder: the dialog is the target.
    static_cast<void>(controlId);
    OnCommandHelp(0);
    return true;
}

uint32_t CExtStandaloneResizableDialogHelpProvider::Resolve(uint32_t helpId) const
{
    if (helpId == 0 || m_helpSink == nullptr)
        return 0;
    return m_helpSink->ShowHelp(helpId, "", "", 0, 0, 0, 0, 0, 0);
}

uint32_t CExtStandaloneResizableDialogHelpProvider::OnCommandHelp(uint32_t wParam)
{
    m_requests.push_back({0, wParam});
    uint32_t helpId = m_dialogHelpId;
    if (m_focus != 0) {
        const auto found = m_helpIds.find(static_cast<uint32_t>(m_focus));
        if (found != m_helpIds.end())
            helpId = found->second;
    }
    return Resolve(helpId);
}

int CExtStandaloneResizableDialogHelpProvider::ControlAt(int x, int y) const
{
    for (const SDialogControl& control : GetControls()) {
        if (control.id != 0 && x >= control.x && x <= control.x + control.width && y >= control.y &&
            y <= control.y + control.height)
            return control.id;
    }
    return 0;
}

bool CExtStandaloneResizableDialogHelpProvider::InsideExtraControl(int x, int y) const
{
    const SDialogControl* extra = m_extraControlId != 0 ? FindControl(m_extraControlId) : nullptr;
    return extra != nullptr && x >= extra->x && x <= extra->x + extra->width && y >= extra->y &&
           y <= extra->y + extra->height;  // edges included
}

uint32_t CExtStandaloneResizableDialogHelpProvider::OnHelpHitTest(uint32_t lParam)
{
    const int x = static_cast<int16_t>(lParam & 0xFFFF);
    const int y = static_cast<int16_t>(lParam >> 16);
    uint32_t helpId = m_dialogHelpId;
    const auto found = m_helpIds.find(static_cast<uint32_t>(ControlAt(x, y)));
    if (found != m_helpIds.end())
        helpId = found->second;
    else if (InsideExtraControl(x, y))
        helpId = m_extraHelpId;
    return Resolve(helpId);
}

void CExtStandaloneResizableDialogHelpProvider::OnButtonDown(int x, int y)
{
    const int target = m_extraControlId != 0 && InsideExtraControl(x, y) ? m_insideFocusWindow : m_outsideFocusWindow;
    if (target != k_NoWindow)
        m_focus = target;
}

void CExtStandaloneResizableDialogHelpProvider::OnContextMenu(int, int, const std::function<uint32_t()>& chooser)
{
    if (CExtHelpContextMenu::Track(chooser) != CExtHelpContextMenu::k_IdHelp)
        return;
    // The focused control answers 0 (no control of the library handles help), then the dialog.
    if (m_focus != 0)
        m_requests.push_back({m_focus, 10});
    OnCommandHelp(10);
}

void CExtStandaloneResizableDialogHelpProvider::OnHelpButtonContextMenu(int buttonId, int x, int y,
                                                                         const std::function<uint32_t()>& chooser)
{
    m_focus = buttonId;
    OnHelpButtonFocus();
    OnContextMenu(x, y, chooser);
}

}  // namespace arvo
