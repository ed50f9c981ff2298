// src/recorder/ui/RecorderCmdDlgLibraryView.cpp
#include "recorder/ui/RecorderCmdDlgLibraryView.h"

#include "platform/UiLibrary.h"
#include "recorder/plot/BitmapDC.h"
#include "recorder/ui/DisplayChannelDataContextMenu.h"
#include "ui/RecorderCmdDlgViewInterface.h"

#include <cairo.h>

#include <vector>

namespace arvo {

namespace {

// What the view's callbacks work on for one run of the dialog.
struct SViewState {
    // Not owned. It points at the dialog handed to the view and stays valid because the state
    // lives on the stack of that same run.
    CRecorderCmdDlg* dialog;
    // Kept here rather than in PlotPixels, so the pixels it returns still have a surface behind
    // them after the callback has returned.
    CBitmapDC frame;
    // Copies of the visible controls. Text pointers handed out by Item point into these copies and
    // last until the next CollectShown.
    std::vector<CRecorderCmdDlg::SControl> shown;
    // Filled by MenuItemCount and read by MenuItem, so the count has to be asked for before the
    // entries.
    std::vector<CDisplayChannelDataContextMenu::SItem> menu;
};

SViewState& StateOf(void* context)
{
    // The cast is unchecked: the context must be the SViewState address stored as the model's
    // first field.
    return *static_cast<SViewState*>(context);
}

CRecorderCmdDlg& RecorderCmdDlgLibraryViewDialogOf(void* context)
{
    return *StateOf(context).dialog;
}

// Translates a dialog control id into the kind number the view library expects. An id without a
// case of its own gets 0, so a new control that needs another kind must be added here.
int KindOf(int id)
{
    switch (id) {
    case CRecorderCmdDlg::kIdLinearMode:
    case CRecorderCmdDlg::kIdSampleAndHold:
    case CRecorderCmdDlg::kIdCursorOff:
    case CRecorderCmdDlg::kIdFreeCursor:
    case CRecorderCmdDlg::kIdAttachedCursor:
        return 6;
    case CRecorderCmdDlg::kIdDisplayModeGroup:
    case CRecorderCmdDlg::kIdCursorGroup:
        return 7;
    case CRecorderCmdDlg::kIdCurveList:
        return 8;
    case CRecorderCmdDlg::kIdCurvesLabel:
        return 1;
    default:
        return 0;
    }
}

// Packs the visible controls together, which makes a position an index among shown controls and
// not among all of them. With controls A, B, C and B hidden, position 1 is C.
void CollectShown(SViewState& state)
{
    state.shown.clear();
    for (const CRecorderCmdDlg::SControl& control : state.dialog->GetControls()) {
        if (control.visible) {
            state.shown.push_back(control);
        }
    }
}

void Item(void* context, int position, ArvoUiItem* item)
{
    SViewState& state = StateOf(context);
    // Visibility may have changed since the count was taken, so the list is rebuilt before the
    // position is checked. Out of range, *item is left untouched.
    CollectShown(state);
    if (position < 0 || position >= static_cast<int>(state.shown.size())) {
        return;
    }
    // This must be a reference into state.shown: the item receives text.c_str(), which would
    // dangle if it came from a local copy.
    const CRecorderCmdDlg::SControl& control = state.shown[static_cast<size_t>(position)];
    *item = ArvoUiItem{KindOf(control.id), control.id, control.rect.left, control.rect.top,
                       control.rect.Width(), control.rect.Height(), control.text.c_str(), control.enabled ? 1 : 0,
                       control.id == CRecorderCmdDlg::kIdExit ? 1 : 0};
}

// The answer is derived from the dialog's current modes on each call, so no separate radio state
// has to be kept in step. Each group compares one mode value, hence at most one of its buttons
// reports 1.
int RadioChecked(void* context, int id)
{
    const CRecorderCmdDlg& dialog = RecorderCmdDlgLibraryViewDialogOf(context);
    switch (id) {
    case CRecorderCmdDlg::kIdLinearMode:
        return dialog.GetDisplayMode() == CRecorderCmdDlg::kDisplayLinear;
    case CRecorderCmdDlg::kIdSampleAndHold:
        return dialog.GetDisplayMode() == CRecorderCmdDlg::kDisplaySampleAndHold;
    case CRecorderCmdDlg::kIdCursorOff:
        return dialog.GetCursorMode() == CRecorderCmdDlg::kCursorOff;
    case CRecorderCmdDlg::kIdFreeCursor:
        return dialog.GetCursorMode() == CRecorderCmdDlg::kCursorFree;
    case CRecorderCmdDlg::kIdAttachedCursor:
        return dialog.GetCursorMode() == CRecorderCmdDlg::kCursorAttached;
    default:
        return 0;
    }
}

// Null stands for an index outside the list, negative ones included. The three curve callbacks
// below turn it into an empty name or 0, so a stale index from the view is harmless to them.
const CRecorderCmdDlg::SCurveItem* CurveItem(void* context, int item)
{
    const auto& items = RecorderCmdDlgLibraryViewDialogOf(context).GetCurveItems();
    return item >= 0 && item < static_cast<int>(items.size()) ? &items[static_cast<size_t>(item)] : nullptr;
}

// Paints the graph window into the state's frame and hands out the raw pixels. On failure it
// returns null and leaves width, height and stride unwritten, so the caller has to test the
// pointer first.
const unsigned char* PlotPixels(void* context, int* width, int* height, int* stride)
{
    SViewState& state = StateOf(context);
    CGraphWnd& graph = state.dialog->GetGraphWnd();
    const CSize size = graph.GetWindowSize();
    // The order matters: the frame gets the window's size before the graph paints into it, and the
    // first failing step skips the rest.
    if (!state.frame.SetSize(size) || !graph.PaintWindow(state.frame) || state.frame.GetSurface() == nullptr) {
        return nullptr;
    }
    cairo_surface_t* surface = state.frame.GetSurface();
    // Cairo requires a flush before image memory is read directly, since drawing may still be
    // pending. The stride is asked of the surface because rows can be longer than their visible
    // pixels.
    cairo_surface_flush(surface);
    *width = size.cx;
    *height = size.cy;
    *stride = cairo_image_surface_get_stride(surface);
    // The memory belongs to the surface in state.frame; the caller must neither free it nor keep
    // it beyond that surface.
    return cairo_image_surface_get_data(surface);
}

// Kinds 0 to 3 are move, left down, left up and right down; other numbers are ignored. The point
// is passed on without conversion, so it must already be in the coordinates the graph window
// expects.
void Mouse(void* context, int kind, int x, int y)
{
    CGraphWnd& graph = RecorderCmdDlgLibraryViewDialogOf(context).GetGraphWnd();
    const CPoint point{x, y};
    switch (kind) {
    case 0:
        graph.OnMouseMove(point);
        break;
    case 1:
        graph.OnLButtonDown(point);
        break;
    case 2:
        graph.OnLButtonUp(point);
        break;
    case 3:
        graph.OnRButtonDown(point);
        break;
    default:
        break;
    }
}

int MenuItemCount(void* context, int x, int y)
{
    SViewState& state = StateOf(context);
    // Cleared before the early returns, so a refused click leaves no entries of an earlier menu
    // for MenuItem to find.
    state.menu.clear();
    if (!state.dialog->WantsContextMenu(CPoint{x, y})) {
        return 0;
    }
    CDisplayChannelDataContextMenu menu;
    menu.SetDialog(state.dialog);
    if (!menu.AddItems()) {
        return 0;
    }
    // The items are copied because the menu object ends with this call, while MenuItem still hands
    // out pointers to their texts.
    state.menu = menu.GetItems();
    return static_cast<int>(state.menu.size());
}

void MenuItem(void* context, int position, ArvoUiItem* item)
{
    const SViewState& state = StateOf(context);
    if (position < 0 || position >= static_cast<int>(state.menu.size())) {
        return;
    }
    const auto& entry = state.menu[static_cast<size_t>(position)];
    // An entry with id 0 becomes kind 1, the auto-scale entry kind 2 and every other entry kind 0.
    const int kind = entry.id == 0 ? 1 : entry.id == CDisplayChannelDataContextMenu::kIdAutoScale ? 2 : 0;
    *item = ArvoUiItem{kind, entry.id, 0, 0, 0, 0, entry.text.c_str(), entry.enabled ? 1 : 0,
                       entry.checked ? 1 : 0};
}

void MenuCommand(void* context, int id)
{
    // A fresh menu object is enough: the command is picked by id alone, and only the dialog has to
    // be set before it runs.
    CDisplayChannelDataContextMenu menu;
    menu.SetDialog(&RecorderCmdDlgLibraryViewDialogOf(context));
    menu.RunCommand(id);
}

}  // namespace

CRecorderCmdDlg::View RecorderCmdDlgLibraryView()
{
    const auto show = reinterpret_cast<ArvoUiRecorderDialogFunction>(ResolveUiEntryPoint(ARVO_UI_RECORDER_DIALOG));
    // An empty function converts to false, which lets the receiver detect that no view can be
    // shown.
    if (show == nullptr) {
        return {};
    }
    return [show](CRecorderCmdDlg& dialog) {
        // All callbacks share this one state. It ends when the lambda returns, so pointers taken
        // from the model are good only while show is running.
        SViewState state{&dialog, CBitmapDC(), {}, {}};
        CollectShown(state);
        // The fields are initialised by position, so the order here must match the model's
        // declaration. The lambdas capture nothing, as they have to convert to plain function
        // pointers; what they need arrives through the context.
        ArvoUiRecorderDialogModel model{
            &state,
            CRecorderCmdDlg::k_Caption,
            CRecorderCmdDlg::k_InitialWidth,
            CRecorderCmdDlg::k_InitialHeight,
            [](void* context) {
                // Counting also refreshes the list, so controls shown or hidden since the last
                // call are taken into account.
                CollectShown(StateOf(context));
                return static_cast<int>(StateOf(context).shown.size());
            },
            Item,
            RadioChecked,
            [](void* context) { return static_cast<int>(RecorderCmdDlgLibraryViewDialogOf(context).GetCurveItems().size()); },
            [](void* context, int item) {
                const auto* entry = CurveItem(context, item);
                return entry != nullptr ? entry->name.c_str() : "";
            },
            [](void* context, int item) {
                const auto* entry = CurveItem(context, item);
                return entry != nullptr && entry->checked ? 1 : 0;
            },
            [](void* context, int item) {
                const auto* entry = CurveItem(context, item);
                return entry != nullptr && entry->selected ? 1 : 0;
            },
            [](void* context, int* x, int* y, int* width, int* height) {
                const CRect& rect = RecorderCmdDlgLibraryViewDialogOf(context).GetPlotRect();
                *x = rect.left;
                *y = rect.top;
                *width = rect.Width();
                *height = rect.Height();
            },
            PlotPixels,
            [](void* context) { return static_cast<unsigned long long>(RecorderCmdDlgLibraryViewDialogOf(context).GetRepaintCount()); },
            [](void* context, int id) { RecorderCmdDlgLibraryViewDialogOf(context).OnCommand(id); },
            [](void* context, int item, int checked) { RecorderCmdDlgLibraryViewDialogOf(context).OnCurveItemChanged(item, checked != 0); },
            [](void* context, int cx, int cy) { RecorderCmdDlgLibraryViewDialogOf(context).OnSize(cx, cy); },
            Mouse,
            MenuItemCount,
            MenuItem,
            MenuCommand,
            [](void* context) { RecorderCmdDlgLibraryViewDialogOf(context).PumpMessages(); },
            [](void* context) { return RecorderCmdDlgLibraryViewDialogOf(context).IsDone() ? 1 : 0; },
            [](void* context, int averageCharWidth, int fontHeight) {
                RecorderCmdDlgLibraryViewDialogOf(context).SetDialogUnits(averageCharWidth, fontHeight);
            },
        };
        // A return of 0 from show is answered as Exit, whatever result the dialog holds; otherwise
        // the dialog's own result counts.
        return show(&model) != 0 ? dialog.GetResult() : CRecorderCmdDlg::kIdExit;
    };
}

}  // namespace arvo
