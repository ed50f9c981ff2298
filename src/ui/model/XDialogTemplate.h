// src/ui/model/XDialogTemplate.h
#pragma once

// The library's own message box: the template box lays out its buttons, check box, icon and
// message from the style bits and a parameter record, and a view (the GTK view library, or a
// scripted one in tests) shows what the template decided. Without a view the box answers its
// default button at once, as a box that nobody looks at would end on Enter.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace arvo {

// Style bits of a message box.
namespace MessageBoxStyle {
inline constexpr uint32_t k_ButtonSetMask = 0x0000000F;
inline constexpr uint32_t k_IconMask = 0x000000F0;
inline constexpr uint32_t k_IconHand = 0x10;
inline constexpr uint32_t k_IconQuestion = 0x20;
inline constexpr uint32_t k_IconExclamation = 0x30;
inline constexpr uint32_t k_IconAsterisk = 0x40;
inline constexpr uint32_t k_DefaultButtonMask = 0x00000F00;
inline constexpr uint32_t k_SystemModal = 0x00001000;
inline constexpr uint32_t k_Help = 0x00004000;
inline constexpr uint32_t k_SetForeground = 0x00010000;
inline constexpr uint32_t k_TopMost = 0x00040000;
inline constexpr uint32_t k_DontAskAgain = 0x01000000;
inline constexpr uint32_t k_DontTellAgain = 0x02000000;
inline constexpr uint32_t k_DontShowAgain = 0x04000000;
inline constexpr uint32_t k_CheckBoxMask = 0x07000000;
inline constexpr uint32_t k_YesToAll = 0x08000000;
inline constexpr uint32_t k_NoToAll = 0x10000000;
inline constexpr uint32_t k_NoStringTable = 0x20000000;
inline constexpr uint32_t k_NoSound = 0x40000000;
}  // namespace MessageBoxStyle

// Identifiers the box answers besides the standard buttons.
inline constexpr int k_IdYesToAll = 19;
inline constexpr int k_IdNoToAll = 20;
inline constexpr int k_IdFirstCustomButton = 23;
inline constexpr int k_IdHelp = 300;
inline constexpr int k_IdReport = 301;
inline constexpr int k_IdIcon = 1000;
inline constexpr int k_IdMessage = 1001;
inline constexpr int k_IdCheckBox = 5555;
inline constexpr uint32_t k_TimeoutBit = 0x80000000u;

// The 19 caption slots, in their fixed order.
enum class CaptionSlot : int {
    Abort, Cancel, Continue, DontAskAgain, DontTellAgain, DontShowAgain, Help, Ignore, IgnoreAll, No, NoToAll,
    Ok, Report, Retry, Skip, SkipAll, TryAgain, Yes, YesToAll
};
inline constexpr size_t k_CaptionSlotCount = 19;

// Where captions, message and caption numbers are looked up; nullopt when the number has no text.
using StringTableLookup = std::function<std::optional<std::string>(uint32_t number)>;

// The library's own string table for the box (it holds no text under the box's numbers).
std::optional<std::string> LoadUiString(uint32_t number);

// The parameter record of a message box; the defaults are those of an initialised record.
struct XMSGBOXPARAMS {
    int helpContext = 0;
    int timeoutSeconds = 0;   // the default button is pressed after this time
    int disabledSeconds = 0;  // the buttons are disabled for this time
    int x = 0;
    int y = 0;  // both 0: centred over the owner
    uint32_t options = 0;  // bit 0 right-aligned buttons, bit 1 newer look, bit 2 narrow message area
    StringTableLookup strings;  // none: the library's string table
    uint32_t iconNumber = 0;
    std::string iconName;
    uint32_t customButtonsNumber = 0;
    std::string customButtons;  // up to four captions separated by "\n"
    uint32_t reportCaptionNumber = 0;
    std::string reportCaption;
    std::string companyName;  // key part of stored answers
    std::string moduleName;   // empty: answers are neither stored nor read
    int lineNumber = 0;
    uint32_t reportData = 0;
    std::function<void(const std::string& message, uint32_t reportData)> reportFunction;
    int32_t textColour = -1;
    int32_t backgroundColour = -1;
    int useUserButtonCaptions = 0;  // 1: the non-empty captions below override the standard ones
    std::array<std::string, k_CaptionSlotCount> buttonCaptions;
};

/// Fills the record with its defaults.
void InitMessageBoxParams(XMSGBOXPARAMS& params);

// One control of the box, in pixels of the box's client area.
struct CXDialogItem {
    enum class Kind { Button, Static, CheckBox, Icon };
    Kind kind = Kind::Button;
    int id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string text;
    bool enabled = true;
    bool isDefault = false;
};

// The box under construction and, while shown, its state: the items, the default button, what
// Escape does, the count-downs, the check box and the result.
class CXDialogTemplate {
public:
    CXDialogTemplate(std::string message, std::string caption, uint32_t style, const XMSGBOXPARAMS& params);
    virtual ~CXDialogTemplate();

    /// Shows the box through the view (none: the default button answers) and returns the result.
    int Display();

    // What a view reports while the box is shown.
    /// A button, the check box (5555), Escape or Close (2): runs the command.
    void OnCommand(int id);
    /// One second of timer 1 (timeout) or timer 2 (disabled time) has passed.
    void OnTimer(int timer);
    /// A left click on the box: stops the timeout.
    void OnClick();
    void SetChecked(bool checked) { m_checked = checked; }
    /// Ctrl+C: the text the box puts on the clipboard.
    std::string GetClipboardText() const;

    bool IsDone() const { return m_done; }
    int GetResult() const { return m_result; }
    const std::vector<CXDialogItem>& GetItems() const { return m_items; }
    const CXDialogItem* FindItem(int id) const;
    const std::string& GetTitle() const { return m_title; }
    const std::string& GetMessage() const { return m_message; }
    const std::string& GetCaption() const { return m_caption; }
    uint32_t GetStyle() const { return m_style; }
    int GetDefaultButtonId() const { return m_defaultButtonId; }
    bool IsEscapeEnabled() const { return m_escapeEnabled; }
    bool IsCloseEnabled() const { return m_escapeEnabled && m_disabledRemaining == 0; }
    bool IsSystemBox() const { return m_systemBox; }
    bool IsSystemModal() const { return (m_style & MessageBoxStyle::k_SystemModal) != 0; }
    bool IsChecked() const { return m_checked; }
    /// True when the box offers more than one button to end it (Help and Report aside): its
    /// default button is no one's answer when it is not shown.
    bool AsksForAnAnswer() const;
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetTimeoutRemaining() const { return m_timeoutRemaining; }
    const std::array<std::string, k_CaptionSlotCount>& GetButtonCaptions() const { return m_captions; }

    // Shows the box modally and returns when it is done; a view that cannot show it returns at
    // once and the box ends on its default button.
    using View = std::function<void(CXDialogTemplate& box)>;
    static View SetView(View view);

private:
    void SetCaptions();
    std::string LookUp(uint32_t number) const;
    void LayOut();
    int ButtonWidth(const std::string& caption) const;
    /// Adds a button at the place and returns the advance to the next one (its width plus 6).
    int AddButton(const std::string& caption, int id, int x, int y);
    void AddButtonRow(int y);
    void End(int result);
    void StopTimeout();
    void SetButtonsEnabled(bool enabled);
    CXDialogItem* FindMutableItem(int id);
    void StoreAnswer(int result) const;

    XMSGBOXPARAMS m_params;
    uint32_t m_style = 0;
    std::string m_message;
    std::string m_caption;
    std::string m_title;  // the caption, with the disabled time's count-down
    std::array<std::string, k_CaptionSlotCount> m_captions;
    std::vector<CXDialogItem> m_items;
    int m_width = 0;
    int m_height = 0;
    int m_defaultButtonId = 1;
    std::string m_defaultCaption;  // without count-down
    bool m_escapeEnabled = true;
    bool m_escapeIsOk = false;  // the OK-only set: Escape ends with 1
    bool m_systemBox = false;   // system modal with the hand bit: the system's own box
    uint32_t m_checkBoxBit = 0;
    bool m_checked = false;
    int m_timeoutRemaining = 0;
    int m_disabledRemaining = 0;
    int m_result = -1;
    bool m_done = false;
};

/// Shows the box and returns the pressed button's identifier, with the check box bit when it was
/// checked and 0x80000000 when the timeout pressed it; a stored answer without showing anything.
/// No caption reads "Error".
int TemplateMessageBox(const std::string& message, const std::optional<std::string>& caption, uint32_t style,
                       const XMSGBOXPARAMS* params);
/// The same with message and caption taken from the string table by number (0: no caption).
int TemplateMessageBox(uint32_t messageNumber, uint32_t captionNumber, uint32_t style, const XMSGBOXPARAMS* params);

/// The registry key of stored answers: "Software\[company\]<program>\XMessageBox".
std::string StoredAnswerKeyPath(const std::string& companyName);
/// The value name of a stored answer: the scrambled module name and the line number.
std::string StoredAnswerValueName(const std::string& moduleName, int lineNumber);
/// The stored answer, or 0.
uint32_t ReadStoredAnswer(const std::string& companyName, const std::string& moduleName, int lineNumber);

}  // namespace arvo
