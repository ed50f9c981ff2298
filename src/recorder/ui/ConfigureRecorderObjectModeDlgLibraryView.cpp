// src/recorder/ui/ConfigureRecorderObjectModeDlgLibraryView.cpp
#include "recorder/ui/ConfigureRecorderObjectModeDlgLibraryView.h"

#include "platform/UiLibrary.h"
#include "ui/ConfigureRecorderDlgViewInterface.h"

#include <algorithm>
#include <vector>

namespace arvo {

namespace {

using Dlg = CConfigureRecorderObjectModeDlg;

// Lays out the recorder dialog as a table of places and runs it through an entry point of the UI
// library. Geometry and fixed captions come from the table; texts, flags, entries and selections
// are read from the dialog model whenever a callback asks, so the view keeps no copy of them. User
// actions travel the other way, from the library through the callbacks into the model's Click,
// Select, SetEditText, KillFocus and EndTrack. Each callback finds its run's state through the
// context pointer, which StateOf casts back.
enum Kind : int {
    kButton = 0,
    kLabel = 1,
    kCheckBox = 2,
    kList = 4,
    kEdit = 5,
    kRadio = 6,
    kGroup = 7,
    kPushBox = 9,
    kTrackbar = 10,
    kCombo = 11,
    kReadOnlyEdit = 12,
};
constexpr int k_NoId = -1;  // labels and group boxes

// One control of template 106, in dialog units; its text when the model keeps none.
struct SPlace {
    int kind;
    int id;
    int x, y, width, height;
    // Not owned: the table stores bare pointers to string literals, which outlive every run.
    const char* text;
};

// The dialog's size in dialog units.
constexpr int k_Width = 455;
constexpr int k_Height = 270;
constexpr int k_RowHeight = 30;

// The index of an entry in this table is the position by which Item is asked for it, so the order
// of the add calls is the order the library sees. The two buttons of a radio pair are added one
// after the other, the one that StartsRadioGroup accepts first.
std::vector<SPlace> TemplatePlaces()
{
    std::vector<SPlace> places;
    const auto add = [&places](int kind, int id, int x, int y, int width, int height, const char* text = "") {
        places.push_back({kind, id, x, y, width, height, text});
    };
    add(kGroup, k_NoId, 4, 2, 274, 126, "");
    for (int channel = 1; channel <= CRecorderCmdConfiguration::k_NumberOfChannels; ++channel) {
        const int y = 10 + (channel - 1) * k_RowHeight;
        // Each channel takes two consecutive ids for its edits and two for its scale buttons:
        // channel 1 has offsets 0 and 1, channel 2 has 2 and 3. StartsRadioGroup relies on this
        // spacing.
        const int index = Dlg::kIdFirstIndex + 2 * (channel - 1);
        const int leftScale = Dlg::kIdFirstLeftScale + 2 * (channel - 1);
        add(kPushBox, Dlg::kIdFirstActive + channel - 1, 6, y, 40, 24);
        add(kLabel, k_NoId, 49, y + 2, 60, 8, "Index-SubIndex");
        add(kEdit, index, 111, y, 39, 12);
        add(kLabel, k_NoId, 152, y + 2, 4, 8, "-");
        add(kEdit, index + 1, 157, y, 39, 12);
        add(kLabel, k_NoId, 198, y + 2, 20, 8, "(Hex)");
        add(kLabel, k_NoId, 49, y + 16, 60, 8, "Type");
        add(kList, Dlg::kIdFirstTypeList + channel - 1, 111, y + 14, 105, 80);
        add(kRadio, leftScale, 220, y + 1, 56, 10, "Left Scale");
        add(kRadio, leftScale + 1, 220, y + 14, 56, 10, "Right Scale");
    }
    add(kGroup, k_NoId, 284, 2, 166, 64, "Data Sampling");
    add(kRadio, Dlg::kIdByTotalTime, 288, 14, 78, 10, "Total Time");
    // The combo and the read-only edit share one place, as do those of the sampling period; the
    // model's visible flags decide which of them shows.
    add(kCombo, Dlg::kIdTotalTimeCombo, 368, 13, 78, 80);
    add(kReadOnlyEdit, Dlg::kIdTotalTimeEdit, 368, 13, 78, 12);
    add(kRadio, Dlg::kIdByPeriod, 288, 30, 78, 10, "Sampling Period");
    add(kCombo, Dlg::kIdSamplingPeriodCombo, 368, 29, 78, 80);
    add(kReadOnlyEdit, Dlg::kIdSamplingPeriodEdit, 368, 29, 78, 12);
    add(kLabel, k_NoId, 292, 48, 64, 8, "Samples");
    add(kReadOnlyEdit, Dlg::kIdSamples, 368, 46, 78, 12);
    add(kRadio, Dlg::kIdContinuous, 292, 74, 150, 10, "Continuous Acquisition Mode");
    add(kRadio, Dlg::kIdSingleTrigger, 292, 88, 150, 10, "Single Trigger Mode");
    const char* const triggers[] = {"Movement Trigger", "Error Trigger", "Digital Input Trigger",
                                    "End of Profile Trigger"};
    // The trigger ids must be consecutive, in the order of the captions; the boxes stand at y =
    // 102, 115, 128 and 141.
    for (int bit = 0; bit < 4; ++bit)
        add(kCheckBox, Dlg::kIdFirstTrigger + bit, 304, 102 + 13 * bit, 138, 10, triggers[bit]);
    add(kGroup, k_NoId, 4, 134, 274, 100, "Trigger Time");
    add(kLabel, k_NoId, 12, 148, 56, 8, "Preceding Time");
    add(kReadOnlyEdit, Dlg::kIdPrecedingTime, 70, 146, 66, 12);
    add(kLabel, k_NoId, 142, 148, 68, 8, "Preceding Samples");
    add(kReadOnlyEdit, Dlg::kIdPrecedingSamples, 212, 146, 58, 12);
    add(kTrackbar, Dlg::kIdTrackbar, 10, 164, 262, 24);
    const char* const ratios[] = {"0%", "25%", "50%", "75%", "100%"};
    // Buttons 46 wide at a spacing of 52 leave gaps of 6, and the last ends at 266, inside the
    // group box that ends at 278.
    for (int ratio = 0; ratio < 5; ++ratio)
        add(kButton, Dlg::kIdFirstRatio + ratio, 12 + 52 * ratio, 196, 46, 14, ratios[ratio]);
    add(kButton, Dlg::kIdOk, 330, 248, 56, 14, "&OK");
    add(kButton, Dlg::kIdCancel, 392, 248, 56, 14, "&Cancel");
    return places;
}

// What the view's callbacks work on for one run of the dialog.
struct SViewState {
    // Not owned; the dialog must live until the run ends.
    Dlg* dialog;
    std::vector<SPlace> places;
};

SViewState& StateOf(void* context)
{
    // The cast holds only because the model passes the address of an SViewState as its context.
    return *static_cast<SViewState*>(context);
}

const Dlg::SControl& ControlOf(void* context, int id)
{
    // Item also asks with k_NoId for labels and group boxes, so GetControl has to accept that id.
    return StateOf(context).dialog->GetControl(id);
}

// Kinds whose text changes while the dialog runs or is set by the model; the other kinds show the
// literal from the table.
bool ModelKeepsText(int kind)
{
    return kind == kPushBox || kind == kEdit || kind == kCombo || kind == kReadOnlyEdit;
}

// The left-scale buttons, "Total Time" and "Continuous Acquisition Mode" each begin a pair.
bool StartsRadioGroup(const SPlace& place)
{
    if (place.kind != kRadio)
        return false;
    // Left-scale buttons have even offsets and right-scale buttons odd ones. The upper limit keeps
    // radio buttons with later ids out of the parity test; the two other pairs are named one by
    // one below.
    const bool leftScale = place.id >= Dlg::kIdFirstLeftScale && place.id < Dlg::kIdTotalTimeCombo &&
                           (place.id - Dlg::kIdFirstLeftScale) % 2 == 0;
    return leftScale || place.id == Dlg::kIdByTotalTime || place.id == Dlg::kIdContinuous;
}

void Item(void* context, int position, ArvoUiItem* item)
{
    const SViewState& state = StateOf(context);
    // A position outside the table leaves the caller's item untouched.
    if (position < 0 || position >= static_cast<int>(state.places.size()))
        return;
    const SPlace& place = state.places[static_cast<size_t>(position)];
    // The item receives a pointer into this control's own string, which stays valid only until the
    // model changes that text.
    const Dlg::SControl& control = ControlOf(context, place.id);
    *item = ArvoUiItem{place.kind,
                       place.id,
                       place.x,
                       place.y,
                       place.width,
                       place.height,
                       ModelKeepsText(place.kind) ? control.text.c_str() : place.text,
                       control.enabled ? 1 : 0,
                       place.id == Dlg::kIdOk || StartsRadioGroup(place) ? 1 : 0};
}

const char* EntryText(void* context, int id, int position)
{
    const Dlg::SControl& control = ControlOf(context, id);
    // An out-of-range position yields an empty string rather than a null pointer. Otherwise the
    // pointer belongs to the model's entry and lasts only as long as that entry is unchanged.
    return position >= 0 && position < static_cast<int>(control.entries.size())
               ? control.entries[static_cast<size_t>(position)].c_str()
               : "";
}

int Trackbar(void* context, int* maximum, int* position, int* ticks, int tickCapacity)
{
    const Dlg::SControl& control = ControlOf(context, Dlg::kIdTrackbar);
    *maximum = control.rangeMax;
    *position = control.position;
    // Capped by the caller's array: with room for 4 and 6 ticks in the model, the first 4 are
    // copied and 4 is returned.
    const int count = std::min(tickCapacity, static_cast<int>(control.ticks.size()));
    std::copy_n(control.ticks.begin(), count, ticks);
    return count;
}

}  // namespace

CConfigureRecorderObjectModeDlg::View ConfigureRecorderObjectModeDlgLibraryView()
{
    // Looked up once, when the view is made, not on each run. The cast is unchecked, so the entry
    // point must have exactly this signature.
    const auto show =
        reinterpret_cast<ArvoUiConfigureRecorderFunction>(ResolveUiEntryPoint(ARVO_UI_CONFIGURE_RECORDER));
    // Without the entry point the caller gets an empty view, which it has to test before calling.
    if (show == nullptr)
        return {};
    // The pointer is captured by value because the view outlives this function.
    return [show](Dlg& dialog) {
        // The state is a local of one run, so the context pointer is valid only until show
        // returns.
        SViewState state{&dialog, TemplatePlaces()};
        // The fields are filled by position, so their order must match the model's declaration.
        // The lambdas capture nothing, which lets them convert to plain function pointers; that is
        // why the state travels as the context. Flags cross as 1 or 0 instead of bool.
        ArvoUiConfigureRecorderModel model{
            &state,
            "Configure Recorder",
            k_Width,
            k_Height,
            [](void* context) { return static_cast<int>(StateOf(context).places.size()); },
            Item,
            [](void* context, int id) { return ControlOf(context, id).visible ? 1 : 0; },
            [](void* context, int id) { return ControlOf(context, id).checked ? 1 : 0; },
            [](void* context, int id) { return static_cast<int>(ControlOf(context, id).entries.size()); },
            EntryText,
            [](void* context, int id) { return ControlOf(context, id).selection; },
            Trackbar,
            [](void* context) { return StateOf(context).dialog->GetFocus(); },
            [](void* context, int id) { StateOf(context).dialog->Click(id); },
            [](void* context, int id, int position) { StateOf(context).dialog->Select(id, position); },
            [](void* context, int id, const char* text) { StateOf(context).dialog->SetEditText(id, text); },
            [](void* context, int id) { StateOf(context).dialog->KillFocus(id); },
            [](void* context, int position) { StateOf(context).dialog->EndTrack(position); },
            [](void* context) { return StateOf(context).dialog->IsDone() ? 1 : 0; },
        };
        (void)show(&model);
    };
}

}  // namespace arvo
