// src/recorder/ConfigureRecorderObjectModeDlg.h
#pragma once

// The recorder configuration dialog's model: edits a copy of a recorder configuration (four
// channels' objects, value axes and activity, the sampling, the acquisition mode, the triggers
// and the trigger time) and writes it to the controller on OK. Its controls are kept by id with
// their state, so that a view or a test drives it as a user would.

#include "recorder/RecorderCmdConfiguration.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace arvo {

class CConfigureRecorderObjectModeDlg {
public:
    static constexpr int k_TemplateId = 106;
    enum ControlId : int {
        kIdOk = 1,
        kIdCancel = 2,
        kIdFirstActive = 113,      // 113..116
        kIdFirstTypeList = 117,    // 117..120
        kIdFirstIndex = 121,       // 121, 123, 125, 127; sub-index one above
        kIdFirstLeftScale = 129,   // 129, 131, 133, 135; right scale one above
        kIdTotalTimeCombo = 137,
        kIdSamplingPeriodCombo = 138,
        kIdSamples = 140,
        kIdByTotalTime = 141,
        kIdByPeriod = 142,
        kIdContinuous = 143,
        kIdSingleTrigger = 144,
        kIdFirstTrigger = 145,     // 145..148: bits 0..3
        kIdPrecedingTime = 149,
        kIdPrecedingSamples = 150,
        kIdTrackbar = 151,
        kIdFirstRatio = 152,       // 152..156: 0 %, 25 %, 50 %, 75 %, 100 %
        kIdTotalTimeEdit = 157,
        kIdSamplingPeriodEdit = 158,
    };

    // The state of one control.
    struct SControl {
        std::string text;
        bool checked = false;
        bool enabled = true;
        bool visible = true;
        std::vector<std::string> entries;  // lists and combos
        int selection = -1;
        int rangeMax = 0;  // trackbar
        int position = 0;
        std::vector<int> ticks;
    };

    CConfigureRecorderObjectModeDlg();

    /// Copies the caller's configuration (with its device path) into the dialog.
    void SetConfiguration(const CRecorderCmdConfiguration& configuration);
    /// The edited copy; the caller takes it back after OK.
    CRecorderCmdConfiguration& GetConfiguration() { return m_configuration; }

    /// Initialises, lets the view run the dialog and answers how it ended (1 OK, 2 Cancel);
    /// without a view the dialog is cancelled.
    int DoModal();
    using View = std::function<void(CConfigureRecorderObjectModeDlg& dialog)>;
    static View SetView(View view);

    // What the user does.
    /// A button, check box or radio button (a check box toggles, a radio button gets checked).
    void Click(int id);
    void SetEditText(int id, const std::string& text);
    void KillFocus(int id);
    void Select(int id, int position);
    /// The trackbar's thumb left at the position.
    void EndTrack(int position);

    const SControl& GetControl(int id) const;
    /// The edit that refused its text and wants the focus back; 0 once an edit took its text.
    int GetFocus() const { return m_focus; }
    bool IsDone() const { return m_done; }
    int GetResult() const { return m_result; }

    void OnInitDialog();
    bool CheckChannelOrder(int channel, bool withMessage);
    bool CheckChannelTypes();
    void TransferChannel(bool read, int channel);
    void TransferSampling(bool read);
    void TransferTriggerTime(bool read);

private:
    SControl& Control(int id) { return m_controls[id]; }
    void OnOK();
    void ShowSamplingLayout();
    void ShowAcquisitionMode();
    void ShowTriggers();
    void ReadTriggers();
    void OnActiveBox(int channel);
    void OnObjectEdit(int id);
    void EndDialog(int result);

    CRecorderCmdConfiguration m_configuration;
    std::map<int, SControl> m_controls;
    int m_focus = 0;
    bool m_done = false;
    int m_result = kIdCancel;
};

}  // namespace arvo
