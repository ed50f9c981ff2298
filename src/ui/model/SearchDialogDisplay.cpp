/*
 * Keeps a search dialog's texts, row visibility and progress in memory and lets the view library
 * read them through callbacks while its window is up. The control table is built for each showing,
 * and the ids in it are the ones the text and visibility callbacks look up. The library also calls
 * back into the caller's pump, whose message handling may change the values that later callbacks
 * read. The static pump needs no window and decides when a waiting end message may be handled.
 */
#include "ui/model/SearchDialogDisplay.h"

#include "platform/UiLibrary.h"
#include "ui/gtk/SearchDialogViewInterface.h"
#include "ui/model/DialogModel.h"

#include <mutex>
#include <vector>

namespace arvo {

namespace {

using Display = CSearchDialogDisplay;

// The template's rows: label and value beside each other, 9 dialog units apart.
constexpr int k_FirstRowY = 36;
// Row 6, the last one, lands at 36 + 6 * 9 = 90 and is 8 high, so it ends at 98, above the Exit
// button at 108.
constexpr int k_RowStep = 9;
const char* const k_TemplateRows[Display::k_RowCount][2] = {
    {"Device", "Arvo"},     {"ProtocolStack", "CANopen"}, {"Interface", "RS232"}, {"Port", "COM1"},
    {"Baudrate", "1000000"}, {"Timeout", "100 ms"},        {"Node-ID", ""},
};

// Handed to the view library as an untyped pointer. It lives on the stack of ShowInView, so its
// pointers hold only until the show call returns.
struct SViewContext {
    CDialogModel* dialog;
    Display* display;
    const std::function<int()>* pump;
};

SViewContext& ContextOf(void* context)
{
    return *static_cast<SViewContext*>(context);
}

std::vector<ArvoUiItem> TemplateControls()
{
    std::vector<ArvoUiItem> controls;
    controls.push_back({0, Display::k_IdExit, 89, 108, 50, 14, "&Exit", 1, 1});
    // The texts stay empty here because the view asks GetText for them by id. Exit is the
    // exception: GetText does not know its id, so its caption stands in the table.
    controls.push_back({1, Display::k_IdTitle, 15, 6, 160, 8, "", 1, 0});
    controls.push_back({kArvoUiSearchProgressBar, Display::k_IdProgress, 15, 18, 200, 14, "", 1, 0});
    for (size_t row = 0; row < Display::k_RowCount; ++row) {
        const int y = k_FirstRowY + static_cast<int>(row) * k_RowStep;
        controls.push_back({1, Display::k_RowLabelIds[row], 21, y, 46, 8, "", 1, 0});
        controls.push_back({1, Display::k_RowValueIds[row], 83, y, 125, 8, "", 1, 0});
    }
    return controls;
}

}  // namespace

CSearchDialogDisplay::CSearchDialogDisplay()
{
    for (size_t row = 0; row < k_RowCount; ++row)
        m_rows[row] = {k_TemplateRows[row][0], k_TemplateRows[row][1], true};
}

void CSearchDialogDisplay::SetRow(size_t row, const std::string& label, const std::string& value)
{
    if (row >= k_RowCount)
        return;
    // Hiding leaves the old label and value in place, so GetText still answers them; only
    // IsVisible changes.
    if (label.empty()) {
        m_rows[row].visible = false;
        return;
    }
    m_rows[row] = {label, value, true};
}

const std::string& CSearchDialogDisplay::GetText(int id) const
{
    // Static because a reference is returned, and ShowInView passes on its character pointer; a
    // local string would be gone by then.
    static const std::string none;
    if (id == k_IdTitle)
        return m_title;
    for (size_t row = 0; row < k_RowCount; ++row) {
        if (id == k_RowLabelIds[row])
            return m_rows[row].label;
        if (id == k_RowValueIds[row])
            return m_rows[row].value;
    }
    return none;
}

bool CSearchDialogDisplay::IsVisible(int id) const
{
    for (size_t row = 0; row < k_RowCount; ++row) {
        if (id == k_RowLabelIds[row] || id == k_RowValueIds[row])
            return m_rows[row].visible;
    }
    // Ids outside the rows, such as the title, the progress bar and Exit, cannot be hidden.
    return true;
}

int CSearchDialogDisplay::PumpMessages(CDialogModel& dialog, CDialogMessageQueue& queue, uint32_t endMessage,
                                       const std::function<void(const CDialogMessageQueue::SMessage&)>& handle,
                                       const std::function<bool()>& workerAlive)
{
    // Asked first: a worker that has gone has posted everything it will.
    const bool alive = workerAlive();
    bool progressed = false;
    CDialogMessageQueue::SMessage message;
    // With two progress messages and the end message queued, one call handles the first two and
    // leaves the third; the next call starts with progressed false and takes it.
    const auto accept = [&](const CDialogMessageQueue::SMessage& next) {
        return !(progressed && next.id == endMessage);
    };
    while (!dialog.IsDone() && queue.TryTake(message, accept)) {
        handle(message);
        progressed = true;
    }
    if (dialog.IsDone())
        return dialog.GetResult();
    // The queue is checked too, since an end message held back above may outlive its worker; 0
    // then keeps the caller coming back for it.
    return !alive && queue.IsEmpty() ? k_IdCancel : 0;
}

bool CSearchDialogDisplay::ShowInView(CDialogModel& dialog, const std::function<int()>& pump)
{
    const auto show = reinterpret_cast<ArvoUiSearchDialogFunction>(ResolveUiEntryPoint(ARVO_UI_SEARCH_DIALOG));
    if (show == nullptr)
        return false;
    // A stop of the worker asked for in the window (Exit, Escape) waits on the view library's UI
    // thread, which keeps dispatching the windows' events meanwhile.
    InstallViewMessagePump();
    const std::vector<ArvoUiItem> controls = TemplateControls();
    SViewContext context{&dialog, this, &pump};
    // The lambdas capture nothing so that they convert to plain function pointers; what they need
    // comes through the context. The model points into controls and context, which therefore stay
    // alive across the show call.
    ArvoUiSearchModel model{
        &context,
        dialog.GetCaption().c_str(),
        k_Width,
        k_Height,
        m_shrinkPixels,
        static_cast<int>(controls.size()),
        controls.data(),
        [](void* c, int id) { return ContextOf(c).display->GetText(id).c_str(); },
        [](void* c, int id) { return ContextOf(c).display->IsVisible(id) ? 1 : 0; },
        [](void* c) { return ContextOf(c).display->m_progressRange; },
        [](void* c) { return ContextOf(c).display->m_progressPosition; },
        [](void* c) { return (*ContextOf(c).pump)(); },
        [](void* c, int id) { ContextOf(c).dialog->Command(id); },
        nullptr,
        nullptr,
    };
    // The function refers to the local model, so it must be cleared before this method returns.
    // Its draw entry starts null and is tested at each call.
    m_drawNow = [&model] {
        if (model.drawNow != nullptr)
            model.drawNow(model.viewContext);
    };
    // A dialog that is already done counts as shown even if the library answers 0, so the caller
    // does not run it a second time hidden.
    const bool shown = show(&model) != 0 || dialog.IsDone();
    m_drawNow = {};
    return shown;
}

void CSearchDialogDisplay::DrawNow() const
{
    if (m_drawNow)
        m_drawNow();
}

}  // namespace arvo
