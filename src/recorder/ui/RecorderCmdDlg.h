// src/recorder/ui/RecorderCmdDlg.h
#pragma once

// The recorded-data dialog ("Display Data"): reads a node's data recorder once when it starts and
// shows the channels as curves in the plot window, with the curve list, the cursor and display
// modes, file loading, saving and export, and the scale commands of its context menu. The model
// holds all state and runs headless; a view (the GTK view library, or a scripted one in tests)
// shows it and reports the user's actions. Everything runs on the thread that runs the dialog,
// except PostDialogMessage, which a display update worker may call from its own thread.

#include "core/LayerParameterStack.h"
#include "recorder/RecordedData.h"
#include "recorder/plot/GraphWnd.h"
#include "recorder/plot/Rect.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace arvo {

class CRecorderCmdConfiguration;
class CRecorderCmdManager;

// What the dialog needs of a worker that keeps its display up to date while the recorder runs.
class CDisplayUpdateWorker {
public:
    virtual ~CDisplayUpdateWorker();
    virtual bool IsRunning() const = 0;
    /// Starts the worker; false while it still runs or when it cannot start.
    virtual bool Start() = 0;
    /// Ends the worker and waits for it.
    virtual void Stop() = 0;
};

class CRecorderCmdDlg {
public:
    static constexpr char k_Caption[] = "Display Data";
    static constexpr int k_TemplateId = 107;
    /// Client size the dialog is laid out for when it starts, in pixels.
    static constexpr int k_InitialWidth = 804;
    static constexpr int k_InitialHeight = 418;

    // Control ids of the dialog.
    enum ControlId : int {
        kIdExit = 1,
        kIdConfigureRecorder = 159,
        kIdUpdateDisplay = 160,
        kIdAttachedCursor = 161,
        kIdFreeCursor = 162,
        kIdCursorOff = 163,
        kIdCursorGroup = 164,
        kIdCurveList = 165,
        kIdCurvesLabel = 166,
        kIdSampleAndHold = 167,
        kIdLinearMode = 168,
        kIdDisplayModeGroup = 169,
        kIdStaticGroup = 170,
        kIdStart = 171,
        kIdStop = 172,
        kIdForceTrigger = 173,
    };
    enum CursorMode : int { kCursorOff = 0, kCursorFree = 1, kCursorAttached = 2 };
    enum DisplayMode : int { kDisplayLinear = 0, kDisplaySampleAndHold = 1 };

    // Messages a display update worker posts to the dialog.
    static constexpr uint32_t k_MsgDataRead = 1065;       // new data was read
    static constexpr uint32_t k_MsgUpdateButtons = 1066;  // refresh the recorder buttons
    static constexpr uint32_t k_MsgWorkerEnded = 1067;    // the worker ends

    /// One control as the view places it (client pixels after Layout).
    struct SControl {
        int id;
        std::string text;
        CRect rect;
        bool visible;
        bool enabled;
    };
    /// One row of the curve list.
    struct SCurveItem {
        std::string name;
        bool checked = false;
        bool selected = false;
    };
    /// Runs the dialog until it is done, driving it through the operations below; answers the
    /// dialog's result. Without a view the dialog starts (one read-out) and ends with Exit.
    using View = std::function<int(CRecorderCmdDlg& dialog)>;

    static View SetView(View view);

    CRecorderCmdDlg();
    CRecorderCmdDlg(const CRecorderCmdDlg&) = delete;
    CRecorderCmdDlg& operator=(const CRecorderCmdDlg&) = delete;
    /// Stops and deletes a display update worker when one exists.
    virtual ~CRecorderCmdDlg();

    /// Binds the dialog; nothing happens for a null command manager. The node parameters are
    /// copied.
    void Init(CRecorderCmdManager* manager, CRecorderCmdConfiguration* configuration, void* keyHandle,
              const CLayerParameterStack& nodeParameters);

    /// Starts the dialog and runs it modally; 1 for Exit.
    int DoModal();
    /// The start: plot, layout, curve list, the one read-out, recorder buttons, curve list filled.
    bool OnInitDialog();
    /// Ends the modal run with that result.
    void EndDialog(int result);
    bool IsDone() const { return m_done; }
    int GetResult() const { return m_result; }
    bool IsWindowOpen() const { return m_windowOpen; }

    // ---- recorder commands: each goes to the command manager with the key handle and node
    // parameters; without a bound manager 0, nothing sent. ----
    bool StartRecorder(uint32_t* errorCode);
    bool StopRecorder(uint32_t* errorCode);
    bool ForceTrigger(uint32_t* errorCode);
    bool GetRecorderStatus(uint32_t* status, uint32_t* errorCode);
    bool GetNumberOfSamplingVariables(uint16_t* variables, uint32_t* errorCode);
    bool GetMaxNumberOfSamples(uint16_t* samples, uint32_t* errorCode);
    bool GetNbOfRecordedSamples(uint16_t* samples, uint32_t* errorCode);
    bool GetVectorStartOffset(uint16_t* offset, uint32_t* errorCode);
    bool GetSamplingPeriod(uint16_t* period, uint32_t* errorCode);
    bool GetVariable(uint16_t number, uint16_t* index, uint16_t* subIndex, uint32_t* errorCode);
    bool ReadDataBuffer(void* buffer, uint32_t size, uint32_t* errorCode);
    bool GetRecorderConfiguration(uint16_t* configuration, uint32_t* errorCode);
    bool SetRecorderConfiguration(uint16_t configuration, uint32_t* errorCode);
    bool GetNbOfPrecedingSamples(uint16_t* samples, uint32_t* errorCode);
    bool SetNbOfPrecedingSamples(uint16_t samples, uint32_t* errorCode);

    // ---- read-out and display ----
    /// Reads the recorder once into the recorded data (a failing command's code stays in the
    /// dialog's error code), then refreshes the display with rescaling whatever the result.
    bool ReadRecordedData();
    /// The read used by the display update: optionally empties the channels first; a stop flag
    /// that reads 0 ends the read with false. No display refresh. With a stop flag (the update
    /// worker's call, from its own thread) the read goes into new recorded data, which the
    /// dialog takes over on its own thread when it handles the data message.
    bool UpdateRecordedData(bool emptyChannels, const volatile int* stopFlag);
    /// Rebuilds the plot's curves from the recorded data; with rescale (and auto scale on) the
    /// axes are fitted to the data.
    void RefreshDisplay(bool rescale);
    void InitCurveList();
    void FillCurveList();
    void ApplyCursorMode();
    void ApplyDisplayMode();
    void UpdateRecorderButtons();
    /// Places the controls and the plot for a client area of cx x cy pixels.
    void Layout(int cx, int cy);
    /// The dialog units of the font the view draws the controls in: its average character width
    /// and height, in pixels (0: the template's own pixels). With them, the right-hand column is
    /// laid out in dialog units of that font (at least as wide as the template's), so that its
    /// radio buttons stay inside their places and group boxes; the dialog is laid out again.
    void SetDialogUnits(int averageCharWidth, int fontHeight);
    void GetErrorCode(uint32_t* errorCode) const;

    // ---- what a view reports ----
    /// A command of a button or radio button.
    void OnCommand(int id);
    /// The user ticked or unticked a row of the curve list (or selected it).
    void OnCurveItemChanged(int item, bool checked);
    /// The client area changed its size.
    void OnSize(int cx, int cy);
    /// A right click at that client point of the dialog: whether the context menu is to be shown
    /// (not inside a zoomed plot, which steps its zoom back).
    bool WantsContextMenu(CPoint clientPoint) const;
    /// A right click: shows the context menu when WantsContextMenu; the chosen command, 0 for none.
    int OnContextMenu(CPoint clientPoint, CPoint screenPoint);
    /// Handles the messages posted since the last call (the view calls it from its loop).
    void PumpMessages();
    /// Thread-safe: queues one of the worker messages for the dialog's thread.
    void PostDialogMessage(uint32_t message);
    /// Handles one worker message.
    void OnDialogMessage(uint32_t message);
    /// The messages posted and not yet handled, oldest first.
    std::vector<uint32_t> GetPostedMessages() const;

    // ---- file and scale commands of the context menu ----
    /// Loads the ".rda" file picked in the file chooser (CFileChooserDlg); Cancel changes nothing.
    void LoadRecordedData();
    /// Saves under the name picked in the file chooser, as the filter chosen (or the extension
    /// typed) selects: ".rda", ".csv", ".txt" or the plot as ".bmp".
    void SaveAndExportRecordedData();
    /// Writes the file kind its extension selects; 0x1000002E for another extension, the code of
    /// its cause when the write fails (CRecordedDataFile::StoreErrorCode; both in the dialog's
    /// error code).
    bool ExportToFile(const char* fileName, bool confirm);
    bool WriteRdaFile(const std::string& path);
    bool SaveRdaFileAndRefresh(const std::string& path);
    bool WriteTxtFile(const std::string& path);
    bool WriteCsvFile(const std::string& path);
    bool SaveBitmap(const std::string& path);
    /// After the recorded data was replaced: display rescaled, curve list, display and cursor modes.
    void RefreshAfterLoad();
    void SetupScale();
    bool IsAutoScale() const { return m_autoScale != 0; }
    void SetAutoScale(bool on);
    /// The recorder configuration dialog; false while none is available.
    bool ConfigureRecorder();

    // ---- hidden recording controls ----
    bool StartDisplayUpdate();
    bool CheckChannelTypes();
    /// Hands the dialog a display update worker (replacing and stopping one it had).
    void SetUpdateWorker(std::unique_ptr<CDisplayUpdateWorker> worker);
    CDisplayUpdateWorker* GetUpdateWorker() const { return m_updateWorker.get(); }

    // ---- state for views and tests ----
    CGraphWnd& GetGraphWnd() { return *m_graph; }
    const CGraphWnd& GetGraphWnd() const { return *m_graph; }
    CRecordedData& GetRecordedData() { return m_recordedData; }
    const CRecordedData& GetRecordedData() const { return m_recordedData; }
    CRecorderCmdConfiguration* GetConfiguration() const { return m_configuration; }
    CRecorderCmdManager* GetManager() const { return m_manager; }
    void* GetKeyHandle() const { return m_keyHandle; }
    const CLayerParameterStack& GetNodeParameters() const { return m_nodeParameters; }
    int GetCursorMode() const { return m_cursorMode; }
    int GetDisplayMode() const { return m_displayMode; }
    /// The radio buttons as the view sets them (read by the next Apply...).
    void SetCursorModeControl(int mode) { m_cursorControl = mode; }
    void SetDisplayModeControl(int mode) { m_displayControl = mode; }
    const std::vector<SCurveItem>& GetCurveItems() const { return m_curveItems; }
    int GetCurveColumnWidth() const { return m_curveColumnWidth; }
    const std::vector<SControl>& GetControls() const { return m_controls; }
    const SControl* FindControl(int id) const;
    const CRect& GetPlotRect() const { return m_plotRect; }
    /// Grows each time the plot's picture changed; a view repaints when it moved on.
    uint64_t GetRepaintCount() const { return m_repaints; }
    /// How the curve list measures a name, in pixels (the view may install its font's).
    using TextMeasure = std::function<int(const std::string& text)>;
    void SetTextMeasure(TextMeasure measure) { m_measure = std::move(measure); }
    /// The client width of the curve list.
    int GetCurveListClientWidth() const;

private:
    template <typename Operation>
    bool RunCommand(Operation&& operation);
    void AddControls();
    SControl* Control(int id);
    void PlaceControl(int id, int x, int y, int width, int height);
    void EnableControl(int id, bool enabled);
    void SelectCurveItem(int item);
    int FirstSelectedCurveItem() const;
    void ReadControls();
    void RepaintPlot();
    /// Swaps in what the update worker read; false when it handed over nothing.
    bool TakePendingData();
    void StopUpdateWorker();

    int m_autoScale = 1;
    int m_listReady = 0;
    std::unique_ptr<CGraphWnd> m_graph;
    CLayerParameterStack m_nodeParameters;
    CRecordedData m_recordedData;
    CRecorderCmdConfiguration* m_configuration = nullptr;  // not owned
    CRecorderCmdManager* m_manager = nullptr;              // not owned
    std::unique_ptr<CDisplayUpdateWorker> m_updateWorker;  // never made by the dialog itself
    uint32_t m_errorCode = 0;
    void* m_keyHandle = nullptr;
    int m_cursorMode = kCursorOff;
    int m_displayMode = kDisplayLinear;
    int m_cursorControl = kCursorOff;     // the radio buttons as shown
    int m_displayControl = kDisplayLinear;
    std::vector<SCurveItem> m_curveItems;
    int m_curveColumnWidth = 0;
    std::vector<SControl> m_controls;
    CRect m_plotRect;
    int m_fontHeight = 0;  // pixels; 0 lays the column out in the template's pixels
    CSize m_clientSize{k_InitialWidth, k_InitialHeight};
    TextMeasure m_measure;
    std::atomic<bool> m_windowOpen{false};  // the update worker asks it from its thread
    bool m_done = false;
    int m_result = 2;
    uint64_t m_repaints = 0;
    mutable std::mutex m_messageMutex;
    std::deque<uint32_t> m_messages;  // posted, not yet handled
    std::mutex m_pendingMutex;
    std::unique_ptr<CRecordedData> m_pendingData;  // read by the update worker, not yet taken over
    bool m_dataShown = false;  // the curve list shows the update worker's channels since its start
};

}  // namespace arvo
