// src/recorder/ui/SetupScaleDlg.h
#pragma once

// The scale dialog ("Setup Scale Values"): the ranges of the left and right value axes and of the
// time axis, typed in by hand. Edits of an axis no curve uses are disabled. The model keeps the
// edit texts; OK takes them only when every enabled one is a number, else a message box says so
// and the dialog stays open. Without a view (neither an installed one nor the view library's) it
// ends with Cancel.

#include <cstdint>
#include <functional>
#include <string>

namespace arvo {

inline constexpr int k_ScaleDialogOk = 1;
inline constexpr int k_ScaleDialogCancel = 2;

class CSetupScaleDlg {
public:
    static constexpr char k_Caption[] = "Setup Scale Values";
    static constexpr int k_TemplateId = 105;

    enum EditId : int {
        kIdLeftMaximum = 105,
        kIdRightMaximum = 106,
        kIdLeftMinimum = 107,
        kIdRightMinimum = 108,
        kIdTimeMaximum = 109,
        kIdTimeMinimum = 110,
        kIdTimeMaximumUnit = 111,
        kIdTimeMinimumUnit = 112,
    };

    /// Runs the dialog until it is done; answers its result.
    using View = std::function<int(CSetupScaleDlg& dialog)>;
    static View SetView(View view);

    CSetupScaleDlg() = default;
    virtual ~CSetupScaleDlg();
    CSetupScaleDlg(const CSetupScaleDlg&) = delete;
    CSetupScaleDlg& operator=(const CSetupScaleDlg&) = delete;

    void SetValues(double leftMinimum, double leftMaximum, int leftUsed, double rightMinimum, double rightMaximum,
                   int rightUsed, int32_t timeMinimum, int32_t timeMaximum, const std::string& timeUnit);
    void GetValues(double* leftMinimum, double* leftMaximum, double* rightMinimum, double* rightMaximum,
                   int32_t* timeMinimum, int32_t* timeMaximum) const;

    /// Fills the edits (15 significant digits, decimal integers) and starts the view.
    int DoModal();
    void OnInitDialog();

    // What a view reports.
    void SetEditText(int id, const std::string& text);
    /// OK: reads the edits back; false (a message box, the dialog stays open, GetInvalidEdit names
    /// the field) when an enabled edit holds no number of its kind.
    bool OnOK();
    void OnCancel();

    std::string GetEditText(int id) const;
    bool IsEditEnabled(int id) const;
    const std::string& GetTimeUnit() const { return m_timeUnit; }
    bool IsDone() const { return m_done; }
    int GetResult() const { return m_result; }
    /// The edit the last refused OK stopped at; 0 when none.
    int GetInvalidEdit() const { return m_invalidEdit; }

private:
    std::string* EditText(int id);
    /// Shows the refusal of the field and keeps the dialog open.
    bool Refuse(int id, const char* text);

    int m_leftUsed = 1;
    int m_rightUsed = 1;
    double m_leftMaximum = 0;
    double m_leftMinimum = 0;
    int32_t m_timeMaximum = 0;
    int32_t m_timeMinimum = 0;
    double m_rightMaximum = 0;
    double m_rightMinimum = 0;
    std::string m_timeUnit;
    std::string m_edits[6];  // 105..110
    bool m_done = false;
    int m_result = k_ScaleDialogCancel;
    int m_invalidEdit = 0;
};

}  // namespace arvo
