// src/ui/model/SearchDialogDisplay.h
#pragma once

// What the communication search dialogs show on their shared template: the title label, the
// progress bar and seven setting rows, the pixels the window loses for rows it does not need, and
// the window of the view library that draws them while the worker's messages are handled.

#include "ui/model/DialogMessageQueue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace arvo {

class CDialogModel;

class CSearchDialogDisplay {
public:
    static constexpr int k_Width = 230;  // template, dialog units
    static constexpr int k_Height = 130;
    static constexpr size_t k_RowCount = 7;
    static constexpr int k_RowPixels = 15;  // what an unused row takes off the window
    static constexpr int k_IdExit = 1;
    static constexpr int k_IdTitle = 7703;
    static constexpr int k_IdProgress = 7704;
    static constexpr int k_RowLabelIds[k_RowCount] = {7690, 7691, 7692, 7693, 7694, 7695, 7715};
    static constexpr int k_RowValueIds[k_RowCount] = {7705, 7707, 7706, 7710, 7711, 7709, 7716};
    static constexpr const char* k_DefaultTitle = "Searching communication ...";

    struct SRow {
        std::string label;
        std::string value;
        bool visible = true;
    };
    using Rows = std::array<SRow, k_RowCount>;

    /// The rows with the template's texts.
    CSearchDialogDisplay();

    /// The row's label and value (rows 0 to 6; another does nothing); an empty label hides it.
    void SetRow(size_t row, const std::string& label, const std::string& value);
    /// The title label: the text, or the default one when it is empty.
    void SetTitle(const std::string& text) { m_title = text.empty() ? std::string(k_DefaultTitle) : text; }

    const std::string& GetTitle() const { return m_title; }
    const Rows& GetRows() const { return m_rows; }
    /// The text of a static text of the template by id; empty for another id.
    const std::string& GetText(int id) const;
    bool IsVisible(int id) const;

    int m_progressRange = 0;
    int m_progressPosition = 0;
    int m_shrinkPixels = 0;  // the window shorter and Exit higher by as much

    /// Handles the messages that wait, without waiting for more, through `handle`. Once progress
    /// was handled the end message waits for the next call, so that the last setting tried is
    /// drawn before the window goes. Answers 0 while the dialog runs, its result once it is done,
    /// and Cancel when the worker has gone without its last message.
    static int PumpMessages(CDialogModel& dialog, CDialogMessageQueue& queue, uint32_t endMessage,
                            const std::function<void(const CDialogMessageQueue::SMessage&)>& handle,
                            const std::function<bool()>& workerAlive);

    /// Shows the dialog in the window of the view library until it is done, calling `pump`
    /// regularly; false when there is no such window (no display), and the caller runs hidden.
    bool ShowInView(CDialogModel& dialog, const std::function<int()>& pump);
    /// While the window is shown: has it drawn as the display stands now before it returns (the
    /// full bar before the result box); else nothing.
    void DrawNow() const;

private:
    std::string m_title = k_DefaultTitle;
    std::function<void()> m_drawNow;  // the shown window's, empty while none is shown
    Rows m_rows;
};

}  // namespace arvo
