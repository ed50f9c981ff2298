// src/ui/model/DialogModel.h
#pragma once

// The model of a modal dialog: its controls by id (drop-down lists with item data, edit fields,
// labels, buttons) at their places in dialog units, the handlers a subclass overrides, and the
// modal run. A view (the GTK view library, or a scripted one in tests) shows the controls and
// reports the user's choices; without a view the dialog runs its initialisation and ends with
// Cancel.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace arvo {

inline constexpr int k_IdOk = 1;
inline constexpr int k_IdCancel = 2;

struct SDialogControl {
    enum class Kind { Button = 0, Label = 1, ComboBox = 4, Edit = 5 };
    struct SEntry {
        std::string text;
        uint64_t data = 0;
    };
    Kind kind = Kind::Label;
    int id = 0;  // 0 for labels
    int x = 0, y = 0, width = 0, height = 0;  // dialog units
    std::string text;
    bool isDefault = false;
    std::vector<SEntry> entries;
    int selection = -1;
};

class CDialogModel {
public:
    CDialogModel(int templateId, std::string caption, int width, int height);
    CDialogModel(const CDialogModel&) = delete;
    CDialogModel& operator=(const CDialogModel&) = delete;
    virtual ~CDialogModel();

    /// Initialises the dialog, lets the view run it and answers how it ended (1 OK, 2 Cancel).
    int RunModal();

    // What a view reports.
    /// The list closed up on the position (-1: no selection).
    void Select(int id, int position);
    /// The user typed into the edit field.
    void SetEditText(int id, const std::string& text);
    void KillFocus(int id);
    /// A button, or Escape and Close as 2.
    void Command(int id);

    bool IsDone() const { return m_done; }
    int GetResult() const { return m_result; }
    int GetTemplateId() const { return m_templateId; }
    const std::string& GetCaption() const { return m_caption; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    const std::vector<SDialogControl>& GetControls() const { return m_controls; }
    const SDialogControl* FindControl(int id) const;
    /// True while the dialog is shown (between initialisation and its end).
    bool IsWindowOpen() const { return m_windowOpen; }

    // Drop-down lists.
    void ResetContent(int id);
    int AddString(int id, const std::string& text);
    void SetItemData(int id, int position, uint64_t data);
    uint64_t GetItemData(int id, int position) const;
    int GetCount(int id) const;
    int GetCurSel(int id) const;
    void SetCurSel(int id, int position);
    std::string GetEntryText(int id, int position) const;
    /// The texts of the list's entries, in order.
    std::vector<std::string> GetEntryTexts(int id) const;

    // Edit fields.
    std::string GetWindowText(int id) const;
    void SetWindowText(int id, const std::string& text);

    // Runs the dialog until it is done, driving it through the reports above.
    using View = std::function<void(CDialogModel& dialog)>;
    static View SetView(View view);

protected:
    void AddLabel(const std::string& text, int x, int y, int width = 70, int height = 8);
    void AddComboBox(int id, int x, int y, int width, int height);
    void AddEdit(int id, int x, int y, int width, int height);
    void AddButton(int id, const std::string& text, int x, int y, int width, int height, bool isDefault);
    void EndDialog(int result);

    virtual void OnInitDialog() {}
    virtual void OnSelEndOk(int /*id*/) {}
    virtual void OnKillFocus(int /*id*/) {}
    virtual void OnOK() { EndDialog(k_IdOk); }
    virtual void OnCancel() { EndDialog(k_IdCancel); }
    /// Called when the dialog ends, before RunModal returns.
    virtual void OnDestroy() {}

private:
    SDialogControl* Find(int id);

    int m_templateId;
    std::string m_caption;
    int m_width;
    int m_height;
    std::vector<SDialogControl> m_controls;
    bool m_windowOpen = false;
    bool m_done = false;
    int m_result = k_IdCancel;
};

}  // namespace arvo
