// src/ui/model/ExtStandaloneResizableDialogHelpProvider.h
#pragma once

// The base of the library's resizable dialogs that offers context help: F1, the help hit test,
// a context menu with the single entry "&Help" and help buttons all end in one help request for
// the control that has the focus (or lies under the point), which goes to a help sink. The
// library offers no help sink, so every request answers 0 and shows nothing.

#include "ui/model/DialogModel.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace arvo {

// Shows help for a help id; the dialogs pass two empty texts and zeros.
class CHelpSinkProvider {
public:
    virtual ~CHelpSinkProvider() = default;
    virtual uint32_t ShowHelp(uint32_t helpId, const std::string& first, const std::string& second, uint32_t a,
                              uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f) = 0;
};

/// The help sink of the library's application object: it has none.
CHelpSinkProvider* GetApplicationHelpSink();

// The help ids of a dialog: its own, one extra control's, and a map from control id to help id.
class CHelpIdDisposer {
public:
    static constexpr int k_NoWindow = -1;

    CHelpIdDisposer();
    virtual ~CHelpIdDisposer();
    /// Called when a help-menu button of the dialog takes the focus; nothing to do here.
    virtual void OnHelpButtonFocus() {}

    uint32_t m_dialogHelpId = 0;
    uint32_t m_extraHelpId = 0;
    int m_extraControlId = 0;            // 0: no extra control
    int m_outsideFocusWindow = k_NoWindow;  // control ids that take the focus on a click
    int m_insideFocusWindow = k_NoWindow;
    CHelpSinkProvider* m_helpSink = nullptr;
    std::map<uint32_t, uint32_t> m_helpIds;  // control id to help id
};

// The one-entry popup menu: "&Help" (0xE146) with the accelerator text "F1".
struct CExtHelpContextMenu {
    static constexpr uint32_t k_IdHelp = 0xE146;
    static constexpr uint32_t k_TextNumber = 1082;
    static constexpr uint32_t k_IconNumber = 1077;
    static constexpr const char* k_Text = "&Help";
    static constexpr const char* k_Accelerator = "F1";

    /// Tracks the menu modally; the chooser (the view) answers the chosen command, 0 for none.
    static uint32_t Track(const std::function<uint32_t()>& chooser) { return chooser ? chooser() : 0; }
};

class CExtStandaloneResizableDialogHelpProvider : public CDialogModel, public CHelpIdDisposer {
public:
    // Where a help request went: the control id, or 0 for the dialog; and its wParam.
    struct SHelpRequest {
        int target;
        uint32_t wParam;
    };
    // Keys held while a help key arrives.
    struct SKeys {
        bool f1 = false, shift = false, control = false, alt = false;
    };

    CExtStandaloneResizableDialogHelpProvider(int templateId, std::string caption, int width, int height);
    ~CExtStandaloneResizableDialogHelpProvider() override;

    /// F1: true when handled (a help request for the target), false for the default handling.
    bool OnHelp(int controlId, const SKeys& keys);
    /// The help request for the focused control; the sink's result or 0.
    uint32_t OnCommandHelp(uint32_t wParam);
    /// The help request for the point (x low, y high 16 bits, signed, in dialog units).
    uint32_t OnHelpHitTest(uint32_t lParam);
    /// A click on the dialog's own surface: the focus goes to the inside or outside window.
    void OnButtonDown(int x, int y);
    /// The context menu at the point; the chooser answers the chosen command.
    void OnContextMenu(int x, int y, const std::function<uint32_t()>& chooser);
    /// A right-click on a help-menu button: the button takes the focus, then the menu opens.
    void OnHelpButtonContextMenu(int buttonId, int x, int y, const std::function<uint32_t()>& chooser);

    void SetFocus(int controlId) { m_focus = controlId; }
    int GetFocus() const { return m_focus; }
    const std::vector<SHelpRequest>& GetHelpRequests() const { return m_requests; }

private:
    uint32_t Resolve(uint32_t helpId) const;
    int ControlAt(int x, int y) const;
    bool InsideExtraControl(int x, int y) const;

    int m_focus = 0;  // 0: nothing has the focus
    std::vector<SHelpRequest> m_requests;
};

}  // namespace arvo
