// src/recorder/ui/SetupScaleDlg.cpp
#include "recorder/ui/SetupScaleDlg.h"

#include "platform/HookSlot.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace arvo {

namespace {

CHookSlot<CSetupScaleDlg::View>& ViewSlot()
{
    static CHookSlot<CSetupScaleDlg::View> slot;
    return slot;
}

std::string DoubleText(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

bool ParseDouble(const std::string& text, double* value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return false;  // nothing converted, blanks only
    while (*end == ' ')
        ++end;
    if (*end != '\0' || errno == ERANGE || !std::isfinite(parsed))
        return false;
    *value = parsed;
    return true;
}

bool ParseInt(const std::string& text, int32_t* value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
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
    return ViewSlot().Set(std::move(view));
}

CSetupScaleDlg::~CSetupScaleDlg() = default;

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
    m_done = false;
    m_result = k_ScaleDialogCancel;
    OnInitDialog();
    const View view = ViewSlot().Get();
    if (view) {
        const int answer = view(*this);
        if (!m_done) {
            m_result = answer == k_ScaleDialogOk && OnOK() ? k_ScaleDialogOk : k_ScaleDialogCancel;
        }
    }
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
    return id >= kIdLeftMaximum && id <= kIdTimeMinimum ? &m_edits[id - kIdLeftMaximum] : nullptr;
}

void CSetupScaleDlg::SetEditText(int id, const std::string& text)
{
    if (std::string* edit = EditText(id))
        *edit = text;
}

std::string CSetupScaleDlg::GetEditText(int id) const
{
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
    default:
        return true;
    }
}

bool CSetupScaleDlg::OnOK()
{
    // Read into copies first: a refused field leaves every value as it was.
    double leftMaximum = m_leftMaximum, leftMinimum = m_leftMinimum;
    double rightMaximum = m_rightMaximum, rightMinimum = m_rightMinimum;
    int32_t timeMaximum = m_timeMaximum, timeMinimum = m_timeMinimum;
    const struct {
        int id;
        double* value;
    } reals[] = {{kIdLeftMaximum, &leftMaximum}, {kIdLeftMinimum, &leftMinimum},
                 {kIdRightMaximum, &rightMaximum}, {kIdRightMinimum, &rightMinimum}};
    m_invalidEdit = 0;
    for (const auto& real : reals) {
        if (IsEditEnabled(real.id) && !ParseDouble(GetEditText(real.id), real.value)) {
            m_invalidEdit = real.id;
            return false;
        }
    }
    if (!ParseInt(GetEditText(kIdTimeMaximum), &timeMaximum)) {
        m_invalidEdit = kIdTimeMaximum;
        return false;
    }
    if (!ParseInt(GetEditText(kIdTimeMinimum), &timeMinimum)) {
        m_invalidEdit = kIdTimeMinimum;
        return false;
    }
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

void CSetupScaleDlg::OnCancel()
{
    m_result = k_ScaleDialogCancel;
    m_done = true;
}

}  // namespace arvo
