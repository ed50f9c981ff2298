// src/ui/model/SearchCommunicationWholeCanIdRangeDlg.h
#pragma once

// The whole-CAN-id search dialog: the search dialog's twin that keeps only the settings inside
// its scope, scans every node id of a CANopen setting and tells which node answered.

#include "ui/model/SearchCommunicationDlg.h"

namespace arvo {

class CSearchCommunicationWholeCanIdRangeDlg final : public CSearchCommunicationDlg {
public:
    static constexpr int k_StepsPerCanOpenCandidate = 127;

    CSearchCommunicationWholeCanIdRangeDlg();
    ~CSearchCommunicationWholeCanIdRangeDlg() override;

    /// 127 steps per "CANopen" candidate, 1 per other.
    int ComputeProgressRange() const;

protected:
    void OnInitDialog() override;
    /// Shown modes only, and only with fewer than six rows: (6 - rows) x 15 pixels.
    int ComputeShrinkPixels() const override;
    /// The title label and the rows are written only in the shown modes.
    bool WritesWindow() const override { return IsShownMode(); }
    bool IsOutsideScope(const CCommunicationSetting& candidate) const override;
    void OrderCandidateBaudrates(std::vector<uint32_t>& baudrates, uint32_t key) const override;
    void HandleMessage(const SMessage& message) override;
};

}  // namespace arvo
