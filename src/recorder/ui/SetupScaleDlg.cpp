// src/recorder/ui/SetupScaleDlg.cpp
#include "recorder/ui/SetupScaleDlg.h"

#include "platform/HookSlot.h"
#include "platform/UiHook.h"
#include "platform/UiLibrary.h"
#include "ui/SetupScaleDlgViewInterface.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace arvo {

namespace {

// A function-local static is built on first use, so a view can be installed even during static
// initialisation. SetView and DoModal share this one slot.
CHookSlot<CSetupScaleDlg::View>& SetupScaleDlgViewSlot()
{
    static CHookSlot<CSetupScaleDlg::View> slot;
    return slot;
}

// The refusals of a field that holds no number of its kind.
constexpr char k_NotANumberText[] = "Please enter a number.";
constexpr char k_NotAnIntegerText[] = "Please enter an integer.";

// What the view's callbacks work on: the dialog, and the texts handed out, each valid until the
// next call for its control.
struct SViewContext {
    CSetupScaleDlg* dialog;
    // One string for each id from 105 to 112, which makes 8: the six edits and the two unit texts.
    std::string texts[CSetupScaleDlg::kIdTimeMinimumUnit - CSetupScaleDlg::kIdLeftMaximum + 1];
};

CSetupScaleDlg& SetupScaleDlgDialogOf(void* context)
{
    return *static_cast<SViewContext*>(context)->dialog;
}

// GetEditText returns a temporary string, so its text is parked in the context before a pointer
// goes out. With a slot per id, asking for one control leaves the pointers of the others valid.
const char* EditTextOf(void* context, int id)
{
    auto& own = *static_cast<SViewContext*>(context);
    if (id < CSetupScaleDlg::kIdLeftMaximum || id > CSetupScaleDlg::kIdTimeMinimumUnit)
        return "";
    std::string& kept = own.texts[id - CSetupScaleDlg::kIdLeftMaximum];
    kept = own.dialog->GetEditText(id);
    return kept.c_str();
}

// The view of the view library, when a display and the library are there.
CSetupScaleDlg::View SetupScaleDlgViewLibraryView()
{
    const auto show = reinterpret_cast<ArvoUiScaleDialogFunction>(ResolveUiEntryPoint(ARVO_UI_SCALE_DIALOG));
    if (show == nullptr)
        return {};
    return [show](CSetupScaleDlg& dialog) {
        SViewContext context{&dialog, {}};
        // Value-initialised, so any field not assigned below is zero or null.
        ArvoUiScaleDialogModel model{};
        model.context = &context;
        model.caption = CSetupScaleDlg::k_Caption;
        model.editText = EditTextOf;
        model.editEnabled = [](void* c, int id) { return SetupScaleDlgDialogOf(c).IsEditEnabled(id) ? 1 : 0; };
        // No parked copy is needed here, because GetTimeUnit returns a reference to the dialog's
        // member.
        model.timeUnit = [](void* c) { return SetupScaleDlgDialogOf(c).GetTimeUnit().c_str(); };
        model.editChanged = [](void* c, int id, const char* text) {
            SetupScaleDlgDialogOf(c).SetEditText(id, text != nullptr ? text : "");
        };
        // A 0 tells the view that OK was refused; invalidEdit then names the field.
        model.ok = [](void* c) { return SetupScaleDlgDialogOf(c).OnOK() ? 1 : 0; };
        model.invalidEdit = [](void* c) { return SetupScaleDlgDialogOf(c).GetInvalidEdit(); };
        model.cancel = [](void* c) { SetupScaleDlgDialogOf(c).OnCancel(); };
        // If the library reports 0 before the dialog is done, the run ends as Cancel. A dialog
        // already finished by OK or Cancel keeps its result.
        if (show(&model) == 0 && !dialog.IsDone())
            dialog.OnCancel();
        return dialog.GetResult();
    };
}

std::string DoubleText(double value)
{
    // 15 significant digits show 0.1 as "0.1" and not as 0.10000000000000001. The longest text in
    // this format, such as -1.23456789012345e-308, has 22 characters and fits easily.
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

bool ParseDouble(const std::string& text, double* value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return false;  // nothing converted, blanks only
    // strtod skips leading white space itself but stops at trailing blanks, so these are skipped
    // here. Anything else left over makes the text invalid.
    while (*end == ' ')
        ++end;
    if (*end != '\0' || errno == ERANGE || !std::isfinite(parsed))
        return false;
    *value = parsed;
    return true;
}

// Works like ParseDouble for decimal integers. "12.5" stops at the point and is refused instead of
// being cut to 12.
bool ParseInt(const std::string& text, int32_t* value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    // Parsed in a type wider than the target, so 2147483648 arrives intact and is refused by the
    // range test below instead of wrapping. Still larger numbers are caught through ERANGE.
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str())
        return false;  // nothing converted, blanks only
    while (*end == ' ')
        ++end;
    if (*end != '\0' || errno == ERANGE || parsed < std::numeric_limits<int32_t>::min() ||
        parsed > std::numeric_limits<int32_t>::max())
        return false;
    *value = static_cast<int32_t>(parsed);
    return true;
}

}  // namespace

CSetupScaleDlg::View CSetupScaleDlg::SetView(View view)
{
    // Installing an empty view makes DoModal fall back to the view library.
    return SetupScaleDlgViewSlot().Set(std::move(view));
}

CSetupScaleDlg::~CSetupScaleDlg() = default;

// Stores the values without touching the edit texts, which OnInitDialog writes at the start of
// DoModal. A used flag of 0 disables both edits of that axis.
void CSetupScaleDlg::SetValues(double leftMinimum, double leftMaximum, int leftUsed, double rightMinimum,
                               double rightMaximum, int rightUsed, int32_t timeMinimum, int32_t timeMaximum,
                               const std::string& timeUnit)
{
    m_leftMinimum = leftMinimum;
    m_leftMaximum = leftMaximum;
    m_leftUsed = leftUsed;
    m_rightMinimum = rightMinimum;
    m_rightMaximum = rightMaximum;
    m_rightUsed = rightUsed;
    m_timeMinimum = timeMinimum;
    m_timeMaximum = timeMaximum;
    m_timeUnit = timeUnit;
}

void CSetupScaleDlg::GetValues(double* leftMinimum, double* leftMaximum, double* rightMinimum, double* rightMaximum,
                               int32_t* timeMinimum, int32_t* timeMaximum) const
{
    *leftMinimum = m_leftMinimum;
    *leftMaximum = m_leftMaximum;
    *rightMinimum = m_rightMinimum;
    *rightMaximum = m_rightMaximum;
    *timeMinimum = m_timeMinimum;
    *timeMaximum = m_timeMaximum;
}

int CSetupScaleDlg::DoModal()
{
    // The state of an earlier run is reset, so the same object can be shown again. Cancel is the
    // result until an OK succeeds.
    m_done = false;
    m_result = k_ScaleDialogCancel;
    OnInitDialog();
    // An installed view takes precedence; the library is asked only when the slot is empty.
    View view = SetupScaleDlgViewSlot().Get();
    if (!view)
        view = SetupScaleDlgViewLibraryView();
    if (view) {
        const int answer = view(*this);
        // A view may end without having called OnOK or OnCancel, and then its answer decides. An
        // answer of OK still has to pass OnOK here, so a field that holds no number turns it into
        // Cancel.
        if (!m_done) {
            m_result = answer == k_ScaleDialogOk && OnOK() ? k_ScaleDialogOk : k_ScaleDialogCancel;
        }
    }
    // Also reached without any view, where the result is still Cancel.
    m_done = true;
    return m_result;
}

void CSetupScaleDlg::OnInitDialog()
{
    *EditText(kIdLeftMaximum) = DoubleText(m_leftMaximum);
    *EditText(kIdLeftMinimum) = DoubleText(m_leftMinimum);
    *EditText(kIdRightMaximum) = DoubleText(m_rightMaximum);
    *EditText(kIdRightMinimum) = DoubleText(m_rightMinimum);
    *EditText(kIdTimeMaximum) = std::to_string(m_timeMaximum);
    *EditText(kIdTimeMinimum) = std::to_string(m_timeMinimum);
}

std::string* CSetupScaleDlg::EditText(int id)
{
    // Only 105 to 110 have stored text, at indexes 0 to 5. The unit ids 111 and 112 give null, so
    // SetEditText ignores them.
    return id >= kIdLeftMaximum && id <= kIdTimeMinimum ? &m_edits[id - kIdLeftMaximum] : nullptr;
}

void CSetupScaleDlg::SetEditText(int id, const std::string& text)
{
    if (std::string* edit = EditText(id))
        *edit = text;
}

std::string CSetupScaleDlg::GetEditText(int id) const
{
    // Both unit controls show the same text, which comes from m_timeUnit and not from m_edits.
    if (id == kIdTimeMaximumUnit || id == kIdTimeMinimumUnit)
        return m_timeUnit;
    return id >= kIdLeftMaximum && id <= kIdTimeMinimum ? m_edits[id - kIdLeftMaximum] : std::string();
}

bool CSetupScaleDlg::IsEditEnabled(int id) const
{
    switch (id) {
    case kIdLeftMaximum:
    case kIdLeftMinimum:
        return m_leftUsed != 0;
    case kIdRightMaximum:
    case kIdRightMinimum:
        return m_rightUsed != 0;
    // The time edits have no used flag and are always enabled.
    default:
        return true;
    }
}

bool CSetupScaleDlg::OnOK()
{
    // Read into copies first: a refused field leaves every value as it was.
    double leftMaximum = m_leftMaximum, leftMinimum = m_leftMinimum;
    // A disabled edit is not parsed, so its copy keeps the current value and the write-back below
    // changes nothing for that axis.
    double rightMaximum = m_rightMaximum, rightMinimum = m_rightMinimum;
    int32_t timeMaximum = m_timeMaximum, timeMinimum = m_timeMinimum;
    // Pairs each edit with the copy it fills. The table order is also the order of checking, so
    // with several bad fields the first one listed is reported.
    const struct {
        int id;
        double* value;
    } reals[] = {{kIdLeftMaximum, &leftMaximum}, {kIdLeftMinimum, &leftMinimum},
                 {kIdRightMaximum, &rightMaximum}, {kIdRightMinimum, &rightMinimum}};
    // Cleared first, so after a successful OK no earlier refusal is still reported.
    m_invalidEdit = 0;
    for (const auto& real : reals) {
        if (IsEditEnabled(real.id) && !ParseDouble(GetEditText(real.id), real.value))
            return Refuse(real.id, k_NotANumberText);
    }
    if (!ParseInt(GetEditText(kIdTimeMaximum), &timeMaximum))
        return Refuse(kIdTimeMaximum, k_NotAnIntegerText);
    if (!ParseInt(GetEditText(kIdTimeMinimum), &timeMinimum))
        return Refuse(kIdTimeMinimum, k_NotAnIntegerText);
    // Reached only after all parsing has succeeded, so the six values change together or not at
    // all.
    m_leftMaximum = leftMaximum;
    m_leftMinimum = leftMinimum;
    m_rightMaximum = rightMaximum;
    m_rightMinimum = rightMinimum;
    m_timeMaximum = timeMaximum;
    m_timeMinimum = timeMinimum;
    m_result = k_ScaleDialogOk;
    m_done = true;
    return true;
}

bool CSetupScaleDlg::Refuse(int id, const char* text)
{
    // Set before the message box, so the field is already known while the message is showing.
    // m_done is left alone, which keeps the dialog open.
    m_invalidEdit = id;
    ShowMessageDialog(static_cast<int>(MessageDialogKind::ErrorOk), text);
    return false;
}

void CSetupScaleDlg::OnCancel()
{
    // The axis values need no undoing, since typed text reaches them only through OnOK.
    m_result = k_ScaleDialogCancel;
    m_done = true;
}

}  // namespace arvo
