// src/recorder/ui/RecorderCmdDlg.cpp
#include "recorder/ui/RecorderCmdDlg.h"

#include "platform/HookSlot.h"
#include "platform/UiHook.h"
#include "recorder/ConfigureRecorderObjectModeDlg.h"
#include "recorder/RecordedDataFile.h"
#include "recorder/RecordedDataReadOut.h"
#include "recorder/RecorderCmdConfiguration.h"
#include "recorder/RecorderCmdManager.h"
#include "recorder/plot/GraphExtent.h"
#include "recorder/ui/DisplayChannelDataContextMenu.h"
#include "recorder/ui/FileChooserDlg.h"
#include "recorder/ui/RecorderCmdDlgLibraryView.h"
#include "recorder/ui/SetupScaleDlg.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <initializer_list>
#include <utility>
#include <vector>

namespace arvo {

namespace {

// Runs the recorded-data dialog as a model that a view draws. DoModal reads the recorder once,
// fills plot and curve list, and then lets the view report commands, sizes and clicks until
// EndDialog sets the result. Reads go through the manager into the recorded data, from which
// RefreshDisplay rebuilds the plot. A worker's read instead leaves its data in a mutex-guarded
// pending slot, and queued messages make PumpMessages take it over. A channel's position is the
// shared key of the data, the curve list and the plot, so the three must stay in the same order.
constexpr char k_NoVisibleCurveText[] = "No visible curve.";           // string 109
constexpr char k_ChannelTypeMissingText[] = "Type of channel %i is missing.";  // string 106
constexpr char k_SavedText[] = "Recorded data successfully saved.";    // string 107
const CFileChooserDlg::SFilter k_RdaFilter{"RecordedData Files (*.rda)", "*.rda"};

constexpr int k_Margin = 15;
constexpr int k_InitialColumnWidth = 143;  // the right-hand column before the first layout
constexpr int k_ColumnWidthUnits = 80;     // the column in dialog units, at the least the above
constexpr int k_CheckedState = 0x2000;     // the list's "checked" state bit, kept as visible flag
constexpr int k_AcquisitionContinuous = 0;
constexpr int k_AcquisitionSingleTrigger = 1;
constexpr uint8_t k_LeftAxis = 1;
constexpr uint8_t k_RightAxis = 2;

// One row of the right-hand column, in client pixels.
struct SColumnRow {
    int id, y, height;
    bool radio;
};

// The column in the template's own pixels, which suit radio buttons 12 pixels high.
std::vector<SColumnRow> ColumnInTemplatePixels()
{
    using Dlg = CRecorderCmdDlg;
    return {
        {Dlg::kIdLinearMode, 35, 12, true},      {Dlg::kIdSampleAndHold, 52, 12, true},
        {Dlg::kIdDisplayModeGroup, 15, 49, false}, {Dlg::kIdCurvesLabel, 84, 12, false},
        {Dlg::kIdCurveList, 101, 96, false},     {Dlg::kIdCursorOff, 227, 12, true},
        {Dlg::kIdFreeCursor, 244, 12, true},     {Dlg::kIdAttachedCursor, 261, 12, true},
        {Dlg::kIdCursorGroup, 207, 76, false},   {Dlg::kIdUpdateDisplay, 293, 24, false},
        {Dlg::kIdConfigureRecorder, 322, 24, false},
    };
}

// The same column in dialog units of a font that high (pixels): a group box starts with its
// caption's line, holds radio buttons 10 units high, 2 apart, and ends 4 below the last. The list
// keeps the template's height in pixels (its rows scroll); the column starts at the margin.
std::vector<SColumnRow> ColumnInDialogUnits(int fontHeight)
{
    using Dlg = CRecorderCmdDlg;
    // A vertical dialog unit is an eighth of the font height, rounded to the nearest pixel: at
    // height 16, 10 units are (160 + 4) / 8 = 20 pixels.
    const auto units = [fontHeight](int count) { return (count * fontHeight + 4) / 8; };
    std::vector<SColumnRow> rows;
    int y = k_Margin;
    const auto addGroup = [&](int groupId, std::initializer_list<int> radios) {
        // Counted in units from the group's top. With two radio buttons it runs 11, 23, 35; the
        // last button ends at 33 and the group is 37 high.
        int below = 11;  // the caption's line and a gap
        for (const int radio : radios) {
            rows.push_back({radio, y + units(below), units(10), true});
            below += 12;
        }
        const int height = units(below + 2);
        // Pushed after its radio buttons because the height is known only once they are counted.
        rows.push_back({groupId, y, height, false});
        y += height;
    };
    addGroup(Dlg::kIdDisplayModeGroup, {Dlg::kIdLinearMode, Dlg::kIdSampleAndHold});
    y += units(7);
    rows.push_back({Dlg::kIdCurvesLabel, y, units(8), false});
    y += units(8) + units(3);
    rows.push_back({Dlg::kIdCurveList, y, 96, false});
    y += 96 + units(6);
    addGroup(Dlg::kIdCursorGroup, {Dlg::kIdCursorOff, Dlg::kIdFreeCursor, Dlg::kIdAttachedCursor});
    y += units(6);
    rows.push_back({Dlg::kIdUpdateDisplay, y, units(14), false});
    // Each distance is rounded on its own, so y moves on by exactly the height stored in the row.
    // At font height 13 this adds 23 + 7 = 30 pixels, where units(18) would give 29.
    y += units(14) + units(4);
    rows.push_back({Dlg::kIdConfigureRecorder, y, units(14), false});
    return rows;
}

// The slot is built on first use, so SetView also works while other static objects are still being
// constructed.
CHookSlot<CRecorderCmdDlg::View>& RecorderCmdDlgViewSlot()
{
    static CHookSlot<CRecorderCmdDlg::View> slot;
    return slot;
}

// The extremes one axis saw while the curves were rebuilt.
struct SAxisExtremes {
    // The start values are inverted, so the first folded value replaces both. A NaN compares false
    // in Fold and leaves the extremes as they are.
    float largest = -FLT_MAX;
    float smallest = FLT_MAX;
    bool Saw() const { return !(largest == -FLT_MAX && smallest == FLT_MAX); }
    void Fold(float value)
    {
        largest = std::max(largest, value);
        smallest = std::min(smallest, value);
    }
};

// The axis range the data asks for: 10 % wider than the data on both sides, 1 when flat.
void FitValueAxis(CGraphWnd& graph, SAxisExtremes extremes, uint8_t axis)
{
    // An axis that saw no value starts from -1000 to 1000 and is widened to -1200 to 1200. Data
    // from 0 to 50 gives -5 to 55, and flat data at 7 gives 6 to 8.
    double largest = extremes.Saw() ? extremes.largest : 1000.0;
    double smallest = extremes.Saw() ? extremes.smallest : -1000.0;
    const double widening = largest == smallest ? 1.0 : (largest - smallest) * 0.1;
    graph.SetValueRange(largest + widening, smallest - widening, axis);
}

}  // namespace

CDisplayUpdateWorker::~CDisplayUpdateWorker() = default;

CRecorderCmdDlg::View CRecorderCmdDlg::SetView(View view)
{
    return RecorderCmdDlgViewSlot().Set(std::move(view));
}

CRecorderCmdDlg::CRecorderCmdDlg() : m_graph(std::make_unique<CGraphWnd>())
{
    AddControls();
}

CRecorderCmdDlg::~CRecorderCmdDlg()
{
    StopUpdateWorker();  // before any member it uses goes
    m_updateWorker.reset();
}

// Calls Stop whether or not the worker is running, and again from the destructor after DoModal has
// done so; a worker must therefore accept Stop while idle and more than once.
void CRecorderCmdDlg::StopUpdateWorker()
{
    if (m_updateWorker) {
        m_updateWorker->Stop();
    }
}

void CRecorderCmdDlg::AddControls()
{
    // Right-hand column and bottom row before the first layout; Layout places them for good.
    const int x0 = k_InitialWidth - k_Margin - k_InitialColumnWidth;
    const auto add = [this](int id, const char* text, CRect rect, bool visible) {
        m_controls.push_back(SControl{id, text, rect, visible, true});
    };
    add(kIdExit, "Exit", {k_InitialWidth - 90, k_InitialHeight - 41, k_InitialWidth - 15, k_InitialHeight - 15}, true);
    add(kIdConfigureRecorder, "&Configure Recorder", {x0, 322, x0 + k_InitialColumnWidth, 346}, false);
    add(kIdDisplayModeGroup, "Display Mode", {x0, 15, x0 + k_InitialColumnWidth, 64}, true);
    add(kIdLinearMode, "Linear Mode", {x0 + 10, 35, x0 + k_InitialColumnWidth - 10, 47}, true);
    add(kIdSampleAndHold, "Sample && Hold", {x0 + 10, 52, x0 + k_InitialColumnWidth - 10, 64}, true);
    add(kIdCurvesLabel, "Available Curves", {x0, 84, x0 + k_InitialColumnWidth, 96}, true);
    add(kIdCurveList, "", {x0, 101, x0 + k_InitialColumnWidth, 197}, true);
    add(kIdCursorGroup, "Cursor", {x0, 207, x0 + k_InitialColumnWidth, 283}, true);
    add(kIdCursorOff, "Off", {x0 + 10, 227, x0 + k_InitialColumnWidth - 10, 239}, true);
    add(kIdFreeCursor, "Free Cursor", {x0 + 10, 244, x0 + k_InitialColumnWidth - 10, 256}, true);
    add(kIdAttachedCursor, "Attached Cursor", {x0 + 10, 261, x0 + k_InitialColumnWidth - 10, 273}, true);
    add(kIdUpdateDisplay, "&Update Display", {x0, 293, x0 + k_InitialColumnWidth, 317}, false);
    // Start, Stop and Force Trigger are hidden and have no height, and Layout keeps them that
    // flat. They still carry the enabled state that UpdateRecorderButtons sets.
    add(kIdStart, "St&art", {15, k_InitialHeight - 15, 90, k_InitialHeight - 15}, false);
    add(kIdStop, "St&op", {100, k_InitialHeight - 15, 175, k_InitialHeight - 15}, false);
    add(kIdForceTrigger, "&Force Trigger", {185, k_InitialHeight - 15, 260, k_InitialHeight - 15}, false);
    add(kIdStaticGroup, "Static", {}, false);
    m_plotRect = CRect{15, 15, 621, 367};
}

void CRecorderCmdDlg::Init(CRecorderCmdManager* manager, CRecorderCmdConfiguration* configuration, void* keyHandle,
                           const CLayerParameterStack& nodeParameters)
{
    // A null manager makes the whole call do nothing, so an earlier setup stays complete. Manager
    // and configuration are kept as pointers and must stay valid while the dialog uses them. The
    // configuration may be null: the methods that need it then return early.
    if (manager == nullptr) {
        return;
    }
    m_manager = manager;
    m_configuration = configuration;
    m_keyHandle = keyHandle;
    m_nodeParameters.Assign(nodeParameters);
}

int CRecorderCmdDlg::DoModal()
{
    // Reset so that the same object can be shown again. The result 2 is the one Escape and the
    // close box give.
    m_done = false;
    m_result = 2;
    // Runs before a view is looked up, so the recorder is read and the plot filled even when there
    // is nothing to show them.
    OnInitDialog();
    View view = RecorderCmdDlgViewSlot().Get();
    if (!view) {
        view = RecorderCmdDlgLibraryView();
    }
    if (view) {
        const int answer = view(*this);
        // When a command has already ended the dialog, its result stands; the view's own answer
        // counts only if none did.
        if (!m_done) {
            EndDialog(answer);
        }
    } else {
        EndDialog(kIdExit);  // without a view the dialog has shown its one read-out
    }
    // From here on ApplyCursorMode and ApplyDisplayMode return at once, so late calls leave the
    // plot alone.
    m_windowOpen = false;
    StopUpdateWorker();  // the window is gone: nothing is to be posted to it any more
    return m_result;
}

bool CRecorderCmdDlg::OnInitDialog()
{
    m_windowOpen = true;
    // The control values are what the user has picked, the mode values what is in force;
    // ReadControls copies the first into the second. Both start equal.
    m_cursorControl = m_cursorMode = kCursorOff;
    m_displayControl = m_displayMode = kDisplayLinear;
    m_graph->OnCreate(nullptr);
    // The order matters: Layout sets the list's rectangle, from which InitCurveList takes the
    // column width, and the read supplies the channels that FillCurveList lists. A failed read
    // does not keep the dialog from opening.
    Layout(k_InitialWidth, k_InitialHeight);
    InitCurveList();
    ReadRecordedData();
    UpdateRecorderButtons();
    FillCurveList();
    return true;
}

void CRecorderCmdDlg::EndDialog(int result)
{
    m_result = result;
    m_done = true;
}

// ---- recorder commands ----

template <typename Operation>
bool CRecorderCmdDlg::RunCommand(Operation&& operation)
{
    // The shared guard of the recorder commands below: without a manager they answer false and
    // leave the caller's outputs and error code untouched.
    return m_manager != nullptr && operation(*m_manager);
}

bool CRecorderCmdDlg::StartRecorder(uint32_t* errorCode)
{
    return RunCommand([&](CRecorderCmdManager& m) { return m.StartRecorder(m_keyHandle, m_nodeParameters, errorCode); });
}

bool CRecorderCmdDlg::StopRecorder(uint32_t* errorCode)
{
    return RunCommand([&](CRecorderCmdManager& m) { return m.StopRecorder(m_keyHandle, m_nodeParameters, errorCode); });
}

bool CRecorderCmdDlg::ForceTrigger(uint32_t* errorCode)
{
    return RunCommand([&](CRecorderCmdManager& m) { return m.ForceTrigger(m_keyHandle, m_nodeParameters, errorCode); });
}

bool CRecorderCmdDlg::GetRecorderStatus(uint32_t* status, uint32_t* errorCode)
{
    return RunCommand(
        [&](CRecorderCmdManager& m) { return m.GetRecorderStatus(m_keyHandle, m_nodeParameters, status, errorCode); });
}

bool CRecorderCmdDlg::GetNumberOfSamplingVariables(uint16_t* variables, uint32_t* errorCode)
{
    return RunCommand([&](CRecorderCmdManager& m) {
        return m.GetNumberOfSamplingVariables(m_keyHandle, m_nodeParameters, variables, errorCode);
    });
}

bool CRecorderCmdDlg::GetMaxNumberOfSamples(uint16_t* samples, uint32_t* errorCode)
{
    return RunCommand(
        [&](CRecorderCmdManager& m) { return m.GetMaxNumberOfSamples(m_keyHandle, m_nodeParameters, samples, errorCode); });
}

bool CRecorderCmdDlg::GetNbOfRecordedSamples(uint16_t* samples, uint32_t* errorCode)
{
    return RunCommand([&](CRecorderCmdManager& m) {
        return m.GetNbOfRecordedSamples(m_keyHandle, m_nodeParameters, samples, errorCode);
    });
}

bool CRecorderCmdDlg::GetVectorStartOffset(uint16_t* offset, uint32_t* errorCode)
{
    return RunCommand(
        [&](CRecorderCmdManager& m) { return m.GetVectorStartOffset(m_keyHandle, m_nodeParameters, offset, errorCode); });
}

bool CRecorderCmdDlg::GetSamplingPeriod(uint16_t* period, uint32_t* errorCode)
{
    return RunCommand(
        [&](CRecorderCmdManager& m) { return m.GetSamplingPeriod(m_keyHandle, m_nodeParameters, period, errorCode); });
}

bool CRecorderCmdDlg::GetVariable(uint16_t number, uint16_t* index, uint16_t* subIndex, uint32_t* errorCode)
{
    return RunCommand([&](CRecorderCmdManager& m) {
        return m.GetVariable(m_keyHandle, m_nodeParameters, number, index, subIndex, errorCode);
    });
}

bool CRecorderCmdDlg::ReadDataBuffer(void* buffer, uint32_t size, uint32_t* errorCode)
{
    return RunCommand([&](CRecorderCmdManager& m) {
        // The number of bytes read stays local, so the caller learns only whether the read
        // succeeded.
        uint32_t read = 0;
        return m.ReadDataBuffer(m_keyHandle, m_nodeParameters, buffer, size, &read, nullptr, nullptr, nullptr,
                                errorCode);
    });
}

bool CRecorderCmdDlg::GetRecorderConfiguration(uint16_t* configuration, uint32_t* errorCode)
{
    return RunCommand([&](CRecorderCmdManager& m) {
        return m.GetRecorderConfiguration(m_keyHandle, m_nodeParameters, configuration, errorCode);
    });
}

bool CRecorderCmdDlg::SetRecorderConfiguration(uint16_t configuration, uint32_t* errorCode)
{
    return RunCommand([&](CRecorderCmdManager& m) {
        return m.SetRecorderConfiguration(m_keyHandle, m_nodeParameters, configuration, errorCode);
    });
}

bool CRecorderCmdDlg::GetNbOfPrecedingSamples(uint16_t* samples, uint32_t* errorCode)
{
    return RunCommand([&](CRecorderCmdManager& m) {
        return m.GetNbOfPrecedingSamples(m_keyHandle, m_nodeParameters, samples, errorCode);
    });
}

bool CRecorderCmdDlg::SetNbOfPrecedingSamples(uint16_t samples, uint32_t* errorCode)
{
    return RunCommand([&](CRecorderCmdManager& m) {
        return m.SetNbOfPrecedingSamples(m_keyHandle, m_nodeParameters, samples, errorCode);
    });
}

// ---- read-out and display ----

bool CRecorderCmdDlg::ReadRecordedData()
{
    // The display is rebuilt even after a failed read, from whatever data is then held; the return
    // value still tells how the read went.
    const bool read = UpdateRecordedData(false, nullptr);
    RefreshDisplay(true);
    return read;
}

// Holds two kinds of read, told apart by the stop flag. With a flag the data goes to the pending
// slot, to be picked up by TakePendingData; without one it goes straight into m_recordedData, so
// that form belongs on the thread that draws. The emptyChannels argument matters only to the
// direct form.
bool CRecorderCmdDlg::UpdateRecordedData(bool emptyChannels, const volatile int* stopFlag)
{
    if (m_manager == nullptr) {
        return false;
    }
    if (stopFlag != nullptr) {
        // The worker's read: the dialog may be drawing the recorded data meanwhile, so the read
        // fills data of its own, handed over whole once it succeeded.
        auto data = std::make_unique<CRecordedData>();
        // Neither m_displayMode nor m_errorCode is touched on this path, since the dialog may use
        // them at the same time. The linear mode passed here is provisional: TakePendingData sets
        // the dialog's mode on each channel.
        CRecordedDataReadOut readOut(m_manager, m_keyHandle, m_nodeParameters);
        if (!readOut.ReadRecordedData(*data, kDisplayLinear, nullptr, stopFlag)) {
            return false;
        }
        // Locked for the handover only, not during the read. Data that was not yet taken is
        // replaced, so the dialog gets the newest read and skips older ones.
        std::lock_guard<std::mutex> guard(m_pendingMutex);
        m_pendingData = std::move(data);
        return true;
    }
    if (emptyChannels) {
        m_recordedData.ClearAllSamples();
    }
    CRecordedDataReadOut readOut(m_manager, m_keyHandle, m_nodeParameters);
    return readOut.ReadRecordedData(m_recordedData, m_displayMode, &m_errorCode);
}

void CRecorderCmdDlg::RefreshDisplay(bool rescale)
{
    CGraphWnd& graph = *m_graph;
    // The curves are added again sample by sample after this, so the cost of a call grows with the
    // number of samples held.
    graph.Reset();
    const int count = m_recordedData.GetChannelCount();
    int leftUsed = 0, rightUsed = 0;
    // One channel is enough to mark its axis as used. An axis number other than the left one's
    // counts as right, here and in the loop below.
    for (int i = 0; i < count; ++i) {
        (m_recordedData.GetChannel(i)->GetAxis() == k_LeftAxis ? leftUsed : rightUsed) = 1;
    }
    graph.SetValueAxes("", leftUsed, "", rightUsed);

    SAxisExtremes left, right;
    // Latest 0 together with earliest 0xFFFFFFFF means that no sample was seen. A single sample at
    // time 0 is told apart, because it sets earliest to 0.
    uint32_t latest = 0, earliest = 0xFFFFFFFFu, timeStep = 0;
    std::string timeUnit;
    for (int i = 0; i < count; ++i) {
        const CRecordedDataChannel& channel = *m_recordedData.GetChannel(i);
        const uint16_t key = static_cast<uint16_t>(i);
        const uint8_t axis = channel.GetAxis() == k_LeftAxis ? k_LeftAxis : k_RightAxis;
        // The last channel's unit ends up on the common time axis, so the channels are expected to
        // share one unit.
        timeUnit = channel.GetTimeUnit();
        for (const CDataPoint& point : channel.GetSamples()) {
            graph.AddDataPoint(key, axis, channel.GetName(), point);
            // Every numeric variant by its own signedness; a value without a number adds nothing.
            double value = 0.0;
            if (CGraphExtent::VariantToDouble(point.value, value)) {
                (axis == k_LeftAxis ? left : right).Fold(static_cast<float>(value));
            }
            // Times count even for points whose value gave no number, so the time range covers
            // those points too.
            latest = std::max(latest, point.time);
            earliest = std::min(earliest, point.time);
        }
        graph.SetCurveVisible(static_cast<uint8_t>(key), channel.GetVisible());
        graph.SetCurveDisplayMode(static_cast<uint8_t>(key), channel.GetDisplayMode());
        timeStep = std::max(timeStep, static_cast<uint32_t>(channel.GetTimeStep()));
    }
    // Ranges are fitted only on request and with automatic scaling on. Showing or hiding a curve
    // passes false, so the axes are not refitted for it.
    if (rescale && m_autoScale != 0) {
        FitValueAxis(graph, left, k_LeftAxis);
        FitValueAxis(graph, right, k_RightAxis);
        if (latest == 0 && earliest == 0xFFFFFFFFu) {
            latest = 10000;
            earliest = 0;
        }
        // The axis ends one time step after the last sample: samples up to 990 with a step of 10
        // end at 1000. Without a step 10 is added, so a display without channels runs from 0 to
        // 10010.
        graph.SetTimeRange(latest + (timeStep != 0 ? timeStep : 10), earliest, timeUnit);
        // Rounding works on the value ranges fitted above, so it has to follow them.
        graph.RoundValueAxes();
    }
    RepaintPlot();
}

int CRecorderCmdDlg::GetCurveListClientWidth() const
{
    const SControl* list = FindControl(kIdCurveList);
    return list != nullptr ? std::max(0, list->rect.Width() - 2) : 0;  // inside its border
}

void CRecorderCmdDlg::InitCurveList()
{
    m_listReady = 0;
    m_curveColumnWidth = GetCurveListClientWidth() - 16;
    m_listReady = 1;
}

void CRecorderCmdDlg::FillCurveList()
{
    m_curveItems.clear();
    int width = GetCurveListClientWidth() - 16;
    for (int i = 0; i < m_recordedData.GetChannelCount(); ++i) {
        const CRecordedDataChannel& channel = *m_recordedData.GetChannel(i);
        // While the flag is 0, OnCurveItemChanged takes no row report, so adding a row cannot pass
        // for a tick made by the user.
        m_listReady = 0;
        m_curveItems.push_back(SCurveItem{channel.GetName(), channel.GetVisible() != 0, false});
        m_listReady = 1;
        // Without a measuring function a character counts as 6 pixels: a name of 8 characters is
        // taken as 48 wide.
        const int nameWidth = m_measure ? m_measure(channel.GetName()) : 6 * static_cast<int>(channel.GetName().size());
        width = std::max(width, nameWidth);
    }
    // A list 143 pixels wide has 141 inside its border, and 141 - 16 = 125 is the least width.
    // Names up to 125 pixels give a column of 140, and a name of 200 gives 215.
    m_curveColumnWidth = static_cast<int16_t>(width + 15);
    // A refill selects the first row again, whatever was selected before.
    if (!m_curveItems.empty()) {
        SelectCurveItem(0);
    }
}

// Leaves one row selected; an item outside the list, such as -1, clears the selection.
void CRecorderCmdDlg::SelectCurveItem(int item)
{
    for (size_t i = 0; i < m_curveItems.size(); ++i) {
        m_curveItems[i].selected = static_cast<int>(i) == item;
    }
}

// Answers -1 when no row is selected, which includes an empty list; ApplyCursorMode relies on
// that.
int CRecorderCmdDlg::FirstSelectedCurveItem() const
{
    for (size_t i = 0; i < m_curveItems.size(); ++i) {
        if (m_curveItems[i].selected) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CRecorderCmdDlg::OnCurveItemChanged(int item, bool checked)
{
    // A report during a fill or for a row outside the list changes no row, yet the cursor mode is
    // still applied below.
    if (m_listReady != 0 && item >= 0 && item < static_cast<int>(m_curveItems.size())) {
        m_curveItems[static_cast<size_t>(item)].checked = checked;
        // Ticking a row also selects it, so the cursor applied at the end belongs to the row just
        // changed.
        SelectCurveItem(item);
        if (item < m_recordedData.GetChannelCount()) {
            // Visibility is stored as 0x2000 and not as 1, so it has to be compared with 0, as
            // FillCurveList does.
            m_recordedData.SetChannelVisible(item, checked ? k_CheckedState : 0);
            RefreshDisplay(false);
        }
    }
    ApplyCursorMode();
}

// Both apply methods call this, so a change of cursor also puts a pending display mode in force,
// and the other way round.
void CRecorderCmdDlg::ReadControls()
{
    m_cursorMode = m_cursorControl;
    m_displayMode = m_displayControl;
}

void CRecorderCmdDlg::ApplyCursorMode()
{
    if (!m_windowOpen) {
        return;
    }
    ReadControls();
    const int selected = FirstSelectedCurveItem();
    if (selected < 0) {
        RepaintPlot();
        return;
    }
    const bool selectedChecked = m_curveItems[static_cast<size_t>(selected)].checked;
    // An attached cursor needs a visible curve to sit on. Off and free cursors take the selected
    // row whether it is checked or not.
    if (m_cursorMode != kCursorAttached || selectedChecked) {
        m_graph->SetCursorMode(m_cursorMode, static_cast<uint8_t>(selected));
    } else {
        // The selected curve is hidden, so the first checked one takes its place and the selection
        // moves along: with row 0 selected but unchecked and row 2 the first checked, the cursor
        // goes to curve 2.
        const auto visible = std::find_if(m_curveItems.begin(), m_curveItems.end(),
                                          [](const SCurveItem& item) { return item.checked; });
        if (visible != m_curveItems.end()) {
            const int item = static_cast<int>(visible - m_curveItems.begin());
            SelectCurveItem(item);
            m_graph->SetCursorMode(m_cursorMode, static_cast<uint8_t>(item));
            return;
        }
        ShowMessageDialog(static_cast<int>(MessageDialogKind::InformationOk), k_NoVisibleCurveText);
        m_graph->SetCursorMode(m_cursorMode, static_cast<uint8_t>(selected));
    }
    RepaintPlot();
}

void CRecorderCmdDlg::ApplyDisplayMode()
{
    if (!m_windowOpen) {
        return;
    }
    ReadControls();
    for (int i = 0; i < m_recordedData.GetChannelCount(); ++i) {
        // Set in two places on purpose: the plot shows the mode now, and the recorded data keeps
        // it for the next RefreshDisplay, which sets each curve's mode from its channel.
        m_graph->SetCurveDisplayMode(static_cast<uint8_t>(i), m_displayMode);
        m_recordedData.SetChannelDisplayMode(i, m_displayMode);
    }
    RepaintPlot();
}

void CRecorderCmdDlg::UpdateRecorderButtons()
{
    if (m_configuration == nullptr) {
        return;
    }
    bool idle = false;
    bool forceTrigger = false;
    // In single-trigger mode the recorder itself is asked; in continuous mode the update worker
    // tells whether recording goes on. Other modes leave the buttons as they are.
    switch (m_configuration->GetAcquisitionMode()) {
    case k_AcquisitionSingleTrigger: {
        // Starts at 1 so that only a status really read as 0 counts as idle. A failed read
        // therefore leaves Start disabled and the other two enabled.
        uint32_t status = 1;
        idle = GetRecorderStatus(&status, nullptr) && status == 0;
        forceTrigger = !idle;
        break;
    }
    case k_AcquisitionContinuous:
        idle = m_updateWorker != nullptr && !m_updateWorker->IsRunning();
        break;
    default:
        return;
    }
    EnableControl(kIdStart, idle);
    EnableControl(kIdStop, !idle);
    EnableControl(kIdForceTrigger, forceTrigger);
}

void CRecorderCmdDlg::Layout(int cx, int cy)
{
    // Remembered so that SetDialogUnits can repeat the layout without a new size from the view.
    m_clientSize = CSize{cx, cy};
    const int bottom = cy - 15;
    PlaceControl(kIdStart, 15, bottom, 75, 0);
    PlaceControl(kIdStop, 100, bottom, 75, 0);
    PlaceControl(kIdForceTrigger, 185, bottom, 75, 0);
    PlaceControl(kIdExit, cx - 90, cy - 41, 75, 26);

    // The group box holds the column's width. SetDialogUnits widens its rectangle, and reading it
    // back here keeps that width through later resizes.
    const SControl* group = FindControl(kIdDisplayModeGroup);
    const int width = group != nullptr ? group->rect.Width() : k_InitialColumnWidth;
    const int x0 = cx - 15 - width;
    // The radio buttons are inset by 10 pixels on both sides of the column: at a width of 143 they
    // are 123 wide.
    const int radioWidth = cx - 25 - (x0 + 10);
    // Until SetDialogUnits has supplied a font height above 0, the template's pixel positions
    // apply.
    for (const SColumnRow& place : m_fontHeight > 0 ? ColumnInDialogUnits(m_fontHeight) : ColumnInTemplatePixels()) {
        if (place.radio) {
            PlaceControl(place.id, x0 + 10, place.y, radioWidth, place.height);
        } else {
            PlaceControl(place.id, x0, place.y, width, place.height);
        }
    }
    // The plot ends 25 pixels above the window's bottom, since Start sits at cy - 15 and the
    // height is that less 25, counted from 15. Horizontally it stops 10 pixels before the column.
    const SControl* start = FindControl(kIdStart);
    const int plotWidth = x0 - 25;
    const int plotHeight = (start != nullptr ? start->rect.top : bottom) - 25;
    // The lower bound of 0 keeps a very small window from giving the plot a negative size.
    m_plotRect = CRect{15, 15, 15 + std::max(0, plotWidth), 15 + std::max(0, plotHeight)};
    m_graph->OnSize(m_plotRect.Width(), m_plotRect.Height());
    RepaintPlot();
}

void CRecorderCmdDlg::SetDialogUnits(int averageCharWidth, int fontHeight)
{
    m_fontHeight = std::max(0, fontHeight);
    // The column is as wide as the group box: wide enough for the longest radio caption.
    const int width = std::max(k_InitialColumnWidth, (k_ColumnWidthUnits * std::max(0, averageCharWidth) + 2) / 4);
    // Only the width matters here, as Layout moves the box to its final place afterwards.
    if (SControl* group = Control(kIdDisplayModeGroup)) {
        group->rect.left = group->rect.right - width;
    }
    Layout(m_clientSize.cx, m_clientSize.cy);
}

// Reports the code kept by direct reads and by ExportToFile. The recorder commands write to the
// caller's own variable instead, and the worker's reads leave this one alone.
void CRecorderCmdDlg::GetErrorCode(uint32_t* errorCode) const
{
    if (errorCode != nullptr) {
        *errorCode = m_errorCode;
    }
}

// ---- view reports ----

void CRecorderCmdDlg::OnCommand(int id)
{
    // The enabled and visible flags of the controls are not consulted, so it is up to the view to
    // report just what the user could press.
    switch (id) {
    case kIdExit:
        EndDialog(kIdExit);
        break;
    case 2:  // Escape or the close box
        EndDialog(2);
        break;
    case kIdLinearMode:
    case kIdSampleAndHold:
        // Only the picked value changes here; ApplyDisplayMode puts it in force through
        // ReadControls.
        m_displayControl = id == kIdLinearMode ? kDisplayLinear : kDisplaySampleAndHold;
        ApplyDisplayMode();
        break;
    case kIdCursorOff:
    case kIdFreeCursor:
    case kIdAttachedCursor:
        m_cursorControl = id == kIdCursorOff ? kCursorOff : id == kIdFreeCursor ? kCursorFree : kCursorAttached;
        ApplyCursorMode();
        break;
    case kIdStart:
        if (StartRecorder(nullptr)) {
            StartDisplayUpdate();
        }
        break;
    case kIdStop:
        // The recorder is stopped first. If that fails, the worker keeps running, so the display
        // goes on following the recording.
        if (StopRecorder(nullptr) && m_updateWorker && m_updateWorker->IsRunning()) {
            m_updateWorker->Stop();
        }
        break;
    case kIdForceTrigger:
        ForceTrigger(nullptr);
        break;
    case kIdUpdateDisplay:
        // Clears the old samples before reading. The list is then refilled, which selects its
        // first row, and the cursor comes last because it goes by that selection.
        UpdateRecordedData(true, nullptr);
        FillCurveList();
        RefreshDisplay(true);
        ApplyCursorMode();
        break;
    case kIdConfigureRecorder:
        ConfigureRecorder();
        break;
    default:
        break;
    }
}

void CRecorderCmdDlg::OnSize(int cx, int cy)
{
    Layout(cx, cy);
}

bool CRecorderCmdDlg::WantsContextMenu(CPoint clientPoint) const
{
    // Made relative to the plot before the test: with the plot at 15, 15 the client point 20, 30
    // becomes 5, 15.
    const CPoint inPlot{clientPoint.x - m_plotRect.left, clientPoint.y - m_plotRect.top};
    const CRect plotClient{0, 0, m_plotRect.Width(), m_plotRect.Height()};
    // Outside the plot the menu is offered in any case; inside it is held back while the plot is
    // zoomed.
    return !plotClient.Contains(inPlot) || m_graph->IsZoomed() == 0;
}

int CRecorderCmdDlg::OnContextMenu(CPoint clientPoint, CPoint screenPoint)
{
    if (!WantsContextMenu(clientPoint)) {
        return 0;
    }
    // The menu lives for this one click, so its pointer to the dialog cannot outlast the dialog.
    // Track merely tests the owner for null, and the dialog's own address serves as one.
    CDisplayChannelDataContextMenu menu;
    menu.SetDialog(this);
    return menu.Track(this, screenPoint);
}

// Only queues the message under the lock, so another thread may call it; the handling is left to
// whoever calls PumpMessages.
void CRecorderCmdDlg::PostDialogMessage(uint32_t message)
{
    std::lock_guard<std::mutex> guard(m_messageMutex);
    m_messages.push_back(message);
}

void CRecorderCmdDlg::PumpMessages()
{
    // The lock is released before a message is handled. A handler may wait for the worker, which
    // could be posting at that moment, and StartDisplayUpdate locks the same mutex; holding it
    // here would block both. Messages that arrive meanwhile are handled in the same call, until
    // the queue is empty.
    for (;;) {
        uint32_t message = 0;
        {
            std::lock_guard<std::mutex> guard(m_messageMutex);
            if (m_messages.empty()) {
                return;
            }
            message = m_messages.front();
            m_messages.pop_front();
        }
        OnDialogMessage(message);
    }
}

// Returns a copy taken under the lock, so the caller can walk through it while others post; the
// queue itself is left as it is.
std::vector<uint32_t> CRecorderCmdDlg::GetPostedMessages() const
{
    std::lock_guard<std::mutex> guard(m_messageMutex);
    return std::vector<uint32_t>(m_messages.begin(), m_messages.end());
}

void CRecorderCmdDlg::OnDialogMessage(uint32_t message)
{
    switch (message) {
    case k_MsgDataRead:
        // There is one pending slot but possibly several messages. The first one handled takes the
        // newest data, and those after it find the slot empty and skip the redraw.
        if (!TakePendingData()) {
            break;
        }
        // The list is filled by the first data of a run only. Later reads leave it alone, so the
        // user's selection is not reset with each of them.
        if (!m_dataShown) {
            FillCurveList();
            m_dataShown = true;
        }
        RefreshDisplay(true);
        break;
    case k_MsgWorkerEnded:
        // The worker posts this as its last act: waiting for it lets the buttons show it idle.
        if (m_updateWorker) {
            m_updateWorker->Stop();
        }
        UpdateRecorderButtons();
        break;
    case k_MsgUpdateButtons:
        UpdateRecorderButtons();
        break;
    default:
        break;
    }
}

bool CRecorderCmdDlg::TakePendingData()
{
    std::unique_ptr<CRecordedData> data;
    {
        std::lock_guard<std::mutex> guard(m_pendingMutex);
        // Only a pointer moves under the lock, so the worker is not held up while the channels are
        // adjusted below.
        data = std::move(m_pendingData);
    }
    if (!data) {
        return false;
    }
    // Once the curve list shows the channels, the user's visibility and display mode stay with
    // each channel position across the reads.
    for (int position = 0; position < data->GetChannelCount(); ++position) {
        // For the first data of a run, and for positions the old data did not have, the visibility
        // that came with the read stands.
        if (m_dataShown && position < m_recordedData.GetChannelCount()) {
            data->SetChannelVisible(position, m_recordedData.GetChannel(position)->GetVisible());
        }
        data->SetChannelDisplayMode(position, m_displayMode);
    }
    // The old data passes to the local pointer's object and is freed with it on return.
    m_recordedData.Swap(*data);
    return true;
}

// ---- files and scales ----

void CRecorderCmdDlg::LoadRecordedData()
{
    // The default extension completes a typed name: "run1" becomes "run1.rda" unless a file called
    // "run1" exists.
    CFileChooserDlg chooser(CFileChooserDlg::Mode::Open, {k_RdaFilter}, "rda");
    if (!chooser.DoModal()) {
        return;
    }
    // On a result other than Loaded neither the plot nor the list is rebuilt.
    if (CRecordedDataFile::LoadRdaFile(m_recordedData, chooser.GetPath()) == CRecordedDataFile::LoadResult::Loaded) {
        RefreshAfterLoad();
    }
}

void CRecorderCmdDlg::RefreshAfterLoad()
{
    // The curves must be in the plot and the rows in the list before the modes are applied: the
    // cursor goes by the selected row, and the display mode is set curve by curve. The dialog's
    // display mode replaces the one the loaded channels had.
    RefreshDisplay(true);
    FillCurveList();
    ApplyDisplayMode();
    ApplyCursorMode();
}

void CRecorderCmdDlg::SaveAndExportRecordedData()
{
    // No default extension is given, so the selected filter completes the name: "run1" under the
    // second filter becomes "run1.csv". The order of the filters fixes the case numbers below.
    CFileChooserDlg chooser(CFileChooserDlg::Mode::Save,
                            {k_RdaFilter,
                             {"CSV Files (*.csv)", "*.csv"},
                             {"ASCII Files (*.txt)", "*.txt"},
                             {"Windows Bitmap (*.bmp)", "*.bmp"}},
                            "");
    if (!chooser.DoModal()) {
        return;
    }
    RepaintPlot();
    const std::string& path = chooser.GetPath();
    bool written = false;
    // The index may differ from the filter the user left selected, because a typed extension wins:
    // "plot.bmp" typed under the first filter arrives here as 4.
    switch (chooser.GetFilterIndex()) {
    case 1:
        written = SaveRdaFileAndRefresh(path);
        break;
    case 2:
        written = WriteCsvFile(path);
        break;
    case 3:
        written = WriteTxtFile(path);
        break;
    case 4:
        written = SaveBitmap(path);
        break;
    default:
        return;
    }
    if (written) {
        ShowMessageDialog(static_cast<int>(MessageDialogKind::InformationOk), k_SavedText);
    }
}

bool CRecorderCmdDlg::ExportToFile(const char* fileName, bool confirm)
{
    return CRecordedDataFile::ExportToFile(m_recordedData, fileName, confirm, &m_errorCode);
}

bool CRecorderCmdDlg::WriteRdaFile(const std::string& path)
{
    return CRecordedDataFile::WriteRdaFile(m_recordedData, path);
}

bool CRecorderCmdDlg::SaveRdaFileAndRefresh(const std::string& path)
{
    const bool written = WriteRdaFile(path);
    if (written) {
        // The same refresh as after loading, but from the data in memory; the file just written is
        // not read back.
        RefreshAfterLoad();
    }
    return written;
}

bool CRecorderCmdDlg::WriteTxtFile(const std::string& path)
{
    return CRecordedDataFile::WriteTxtFile(m_recordedData, path);
}

bool CRecorderCmdDlg::WriteCsvFile(const std::string& path)
{
    return CRecordedDataFile::WriteCsvFile(m_recordedData, path);
}

bool CRecorderCmdDlg::SaveBitmap(const std::string& path)
{
    return m_graph->SaveBitmap(path);
}

void CRecorderCmdDlg::SetAutoScale(bool on)
{
    m_autoScale = on ? 1 : 0;
    // Switching off leaves the current ranges standing, where SetupScale picks them up as its
    // starting values; switching on fits them at once.
    if (on) {
        RefreshDisplay(true);
    }
}

void CRecorderCmdDlg::SetupScale()
{
    uint32_t timeMaximum = 0, timeMinimum = 0;
    std::string unit;
    // The values come from the graph and not from the data, so the scale dialog opens with the
    // ranges now in use.
    m_graph->GetTimeRange(&timeMaximum, &timeMinimum, &unit);
    double leftMaximum = 0, leftMinimum = 0, rightMaximum = 0, rightMinimum = 0;
    m_graph->GetValueRange(leftMaximum, leftMinimum, k_LeftAxis);
    m_graph->GetValueRange(rightMaximum, rightMinimum, k_RightAxis);
    std::string title1, title2;
    int leftUsed = 0, rightUsed = 0;
    m_graph->GetValueAxes(title1, leftUsed, title2, rightUsed);

    CSetupScaleDlg dialog;
    // Mind the order: the scale dialog takes each minimum before its maximum, while the graph's
    // range methods take the maximum first.
    dialog.SetValues(leftMinimum, leftMaximum, leftUsed, rightMinimum, rightMaximum, rightUsed,
                     static_cast<int32_t>(timeMinimum), static_cast<int32_t>(timeMaximum), unit);
    // An answer other than OK leaves the plot's ranges as they were.
    if (dialog.DoModal() != k_ScaleDialogOk) {
        return;
    }
    int32_t newTimeMinimum = 0, newTimeMaximum = 0;
    dialog.GetValues(&leftMinimum, &leftMaximum, &rightMinimum, &rightMaximum, &newTimeMinimum, &newTimeMaximum);
    m_graph->SetTimeRange(static_cast<uint32_t>(newTimeMaximum), static_cast<uint32_t>(newTimeMinimum), unit);
    m_graph->SetValueRange(leftMaximum, leftMinimum, k_LeftAxis);
    m_graph->SetValueRange(rightMaximum, rightMinimum, k_RightAxis);
    RepaintPlot();
}

bool CRecorderCmdDlg::ConfigureRecorder()
{
    // Reading for the display halts before the configuration is edited; after OK,
    // StartDisplayUpdate sets it going again.
    if (m_updateWorker && m_updateWorker->IsRunning())
        m_updateWorker->Stop();
    if (m_configuration == nullptr)
        return false;
    CConfigureRecorderObjectModeDlg dialog;
    dialog.SetConfiguration(*m_configuration);
    if (dialog.DoModal() != CConfigureRecorderObjectModeDlg::kIdOk)
        return false;
    // The dialog's result is taken over only after OK, so a cancel leaves the configuration in use
    // unchanged.
    m_configuration->Assign(dialog.GetConfiguration());
    return StartDisplayUpdate();
}

// ---- hidden recording controls ----

bool CRecorderCmdDlg::StartDisplayUpdate()
{
    // Without a configuration or with a failed channel check, neither the worker nor the buttons
    // are touched.
    if (m_configuration == nullptr || !CheckChannelTypes()) {
        return false;
    }
    // The worker is handed in from outside (SetUpdateWorker); it serves either acquisition mode.
    if (m_updateWorker && !m_updateWorker->IsRunning()) {
        // What an earlier run left is stale: its end message would stop the new run.
        {
            // The worker is idle at this point, so it adds nothing between the two clearings. Both
            // must come before Start, or the first data or messages of the new run could be lost.
            std::lock_guard<std::mutex> guard(m_pendingMutex);
            m_pendingData.reset();
        }
        {
            std::lock_guard<std::mutex> guard(m_messageMutex);
            m_messages.clear();
        }
        // Makes the next data count as the first of a run: it fills the curve list and keeps its
        // own visibility.
        m_dataShown = false;
        if (!m_updateWorker->Start()) {
            UpdateRecorderButtons();
            return false;
        }
    }
    UpdateRecorderButtons();
    // Also true when no worker is set or one is already running, so it does not prove that a new
    // run began.
    return true;
}

bool CRecorderCmdDlg::CheckChannelTypes()
{
    if (m_configuration == nullptr) {
        return false;
    }
    bool result = false;
    for (int position = 0; position < CRecorderCmdConfiguration::k_NumberOfChannels; ++position) {
        const CRecorderCmdChannel* channel = m_configuration->GetChannel(position);
        // Inactive channels are passed over. A configuration without an active one therefore
        // answers false, and the display update does not start.
        if (channel == nullptr || !channel->IsActive()) {
            continue;
        }
        result = true;
        if (channel->GetValueKind() == kRecorderValueNone) {
            char text[64];
            // Channels count from 1 in the message, so position 0 reads "Type of channel 1 is
            // missing."
            std::snprintf(text, sizeof text, k_ChannelTypeMissingText, position + 1);
            ShowMessageDialog(static_cast<int>(MessageDialogKind::ErrorOk), text);
            result = false;
        }
    }
    return result;
}

void CRecorderCmdDlg::SetUpdateWorker(std::unique_ptr<CDisplayUpdateWorker> worker)
{
    // The old worker is stopped before the assignment destroys it. A null argument removes the
    // worker, and a new one is not started here.
    if (m_updateWorker) {
        m_updateWorker->Stop();
    }
    m_updateWorker = std::move(worker);
}

// ---- controls ----

const CRecorderCmdDlg::SControl* CRecorderCmdDlg::FindControl(int id) const
{
    // The pointer returned leads into m_controls, so it holds only until that vector grows.
    const auto found =
        std::find_if(m_controls.begin(), m_controls.end(), [id](const SControl& control) { return control.id == id; });
    return found != m_controls.end() ? &*found : nullptr;
}

CRecorderCmdDlg::SControl* CRecorderCmdDlg::Control(int id)
{
    // The cast only takes back the const added for the shared search; this method is not const, so
    // the control may be changed.
    return const_cast<SControl*>(std::as_const(*this).FindControl(id));
}

// Takes a size and stores edges: x 100 with width 75 gives a right edge of 175. An id without a
// control is ignored.
void CRecorderCmdDlg::PlaceControl(int id, int x, int y, int width, int height)
{
    if (SControl* control = Control(id)) {
        control->rect = CRect{x, y, x + width, y + height};
    }
}

void CRecorderCmdDlg::EnableControl(int id, bool enabled)
{
    if (SControl* control = Control(id)) {
        control->enabled = enabled;
    }
}

// Draws nothing itself: the raised count is the record that the plot has to be painted again.
void CRecorderCmdDlg::RepaintPlot()
{
    ++m_repaints;
}

}  // namespace arvo
