// src/ui/GtkViewSupport.h
#pragma once

// What every GTK view of the view library shares: the thread it runs on, running a dialog modally
// until it ends, the picture a view writes of itself when views are being checked, and walking
// the items of a view model.

#include "ui/GtkUiThread.h"
#include "ui/UiViewInterface.h"

#include <gtk/gtk.h>

#include <functional>
#include <string>

namespace arvo::ui {

/// Runs the dialog until it answers a response outside keepRunning (a response that does its work
/// and leaves the dialog open, or 0 for none). In snapshot mode the dialog is drawn, its picture
/// written, and GTK_RESPONSE_CANCEL answered.
int RunDialog(GtkDialog* dialog, int keepRunning, void (*onKeepRunning)(void* data), void* data);

/// The path views write their pictures to, empty unless views are being checked.
std::string SnapshotPath();

/// Draws the window on the display and writes its picture and widget list to the path (as in
/// snapshot mode), without ending it.
bool WriteViewPicture(GtkWidget* window, const std::string& path);

/// Dialog units in pixels, as dialog units are defined: a quarter of the average character width
/// and an eighth of the height of the dialog's font as GTK renders it.
struct SDialogUnits {
    int averageCharWidth = 0;  // pixels
    int fontHeight = 0;        // pixels
    int X(int units) const { return (units * averageCharWidth + 2) / 4; }
    int Y(int units) const { return (units * fontHeight + 4) / 8; }
};
/// The dialog units of the window's font; kept on the window, so that its widget list names them.
SDialogUnits DialogUnitsOf(GtkWidget* window);

/// Opens the window over the dialog it is asked for from (the shown window that has the focus,
/// else the last modal one shown): transient for it, so that a window manager keeps it above that
/// dialog and a click on the dialog cannot hide it, and centred over it; centred on the screen when
/// there is none. Called before the window is shown; the window is then fitted to the work area
/// (FitToWorkArea) when it is realized, and kept inside the work area, frame and all, at the size it
/// is mapped at: a window that sizes itself takes its size before it is mapped (once realized).
void OpenOverOwner(GtkWidget* window);

/// Opens a file or folder chooser dialog over its owner as OpenOverOwner does, at its default size
/// (720x480, no smaller than its font needs, no larger than the room) whatever size it remembers
/// from an earlier chooser and whatever its action; the user may make it larger, up to the room.
void OpenChooserOverOwner(GtkWidget* dialog);

/// Centres the realized window, at the size it is to be shown at (pixels), over the window it is
/// opened over (OpenOverOwner's), frame and all: its frame taken to be as thick as that window's.
/// Nothing where it is opened over none.
void CentreOverOwner(GtkWidget* window, int width, int height);

/// The room a window has on the screen: the work area of the monitor it opens on (that of the
/// window it is opened over), less the frame a window manager draws around it.
GdkRectangle WindowRoom(GtkWidget* window);

/// The one rule that makes a window fit the room, measured at the font in use: a row of groups
/// marked reflowing turns into a column, text fields give up the room they ask for beyond what
/// they are given, a template's dialog units shrink in the direction it would run over, and a
/// resizable window asks for no more than the room. Every window opened through
/// OpenOverOwner has it applied once realized, before it is sized and mapped; once mapped, the
/// window is kept inside the work area.
void FitToWorkArea(GtkWidget* window);

/// Marks a horizontal box whose children may stand one below the other when side by side they
/// would make the window wider than the room.
void MarkReflowing(GtkWidget* box);

/// The template's margins (7 dialog units of the window's font) between the window's edges and
/// what the dialog's content area and button row hold.
void SetTemplateMargins(GtkWidget* dialog);

/// Enter presses the dialog's default button, drawn as such, unless a push button has the focus
/// (it then presses that one): a closed drop-down list or a field with the focus does not take it.
void EnterPressesDefault(GtkWidget* dialog);

/// A modal, fixed-size dialog whose client area is a GtkFixed of the template's size in the dialog
/// units of its font, less `shrink` pixels at the bottom.
struct STemplateWindow {
    GtkWidget* dialog = nullptr;
    GtkWidget* fixed = nullptr;
    SDialogUnits units;
};
STemplateWindow NewTemplateWindow(const char* caption, int width, int height, int shrink = 0);

/// Puts the control at its template place (dialog units; `raise` pixels higher), sized to it; a
/// static text is marked with its place's width.
void PutTemplateControl(const STemplateWindow& window, GtkWidget* widget, const ArvoUiItem& place, bool isLabel,
                        int raise = 0);

/// Puts the control into the fixed container at its place (pixels of the container), or moves it
/// there, sized to it; the place is kept on the control, so that its widget list names the slot.
void PlaceInSlot(GtkWidget* fixed, GtkWidget* widget, int x, int y, int width, int height);

/// Marks a static text with the width of its place in the template, in pixels, so that a check
/// can compare the text's natural width with it.
void SetLabelSlot(GtkWidget* label, int slotWidth);

/// Lets a drop-down list, edit field or button be as low as its place in the template (12 dialog
/// units for a field): the theme's padding would make it taller, into the control below.
void MakeCompact(GtkWidget* widget);

/// Destroys the dialog and lets GTK handle what that leaves pending, so that the window is gone
/// from the display when the view returns.
void DestroyDialog(GtkWidget* dialog);

/// A caption with the library's "&" mnemonic marks in GTK's form ("_"; "&&" stands for "&").
std::string GtkMnemonic(const char* text);

/// A read-only text field beside its label, added to the grid at the row.
GtkWidget* AddField(GtkGrid* grid, int row, const char* label);

/// Calls visit(item) with each item of a view model (any model of the view interface, with its
/// itemCount, item and context), in the model's order.
template <typename Model, typename Visit>
void ForEachModelItem(Model& model, Visit&& visit)
{
    const int count = model.itemCount(model.context);
    for (int position = 0; position < count; ++position) {
        ArvoUiItem item{};
        model.item(model.context, position, &item);
        visit(item);
    }
}

/// Calls visit(item, widget) with each item of the model that has a widget in `widgets` (a map of
/// item ids to widgets), in the model's order.
template <typename Model, typename Widgets, typename Visit>
void ForEachItemWidget(Model& model, const Widgets& widgets, Visit&& visit)
{
    ForEachModelItem(model, [&](const ArvoUiItem& item) {
        const auto found = widgets.find(item.id);
        if (found != widgets.end())
            visit(item, found->second);
    });
}

}  // namespace arvo::ui
