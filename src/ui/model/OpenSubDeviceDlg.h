// src/ui/model/OpenSubDeviceDlg.h
#pragma once

// The "Open Subdevice" dialog: three independent lists (device name, protocol stack name, bit
// rate) that the caller fills; it opens nothing and hands back the three chosen texts.

#include "ui/model/DialogModel.h"
#include "ui/model/OpenDialogs.h"

#include <string>
#include <vector>

namespace arvo {

class COpenSubDeviceDlg final : public CDialogModel, public COpenSubDeviceDlgInterface {
public:
    static constexpr int k_Template = 7695;
    static constexpr int k_IdDeviceName = 7713;
    static constexpr int k_IdProtocolStackName = 7714;
    static constexpr int k_IdBitRate = 7715;

    COpenSubDeviceDlg();
    ~COpenSubDeviceDlg() override;

    void Init(const Input& input) override;
    int DoModal() override { return RunModal(); }
    Choice GetChoice() const override { return m_chosen; }

protected:
    void OnInitDialog() override;
    void OnSelEndOk(int id) override;

private:
    struct SList {
        int id;
        const char* filler;
        std::vector<std::string> Input::*offered;
        std::string Choice::*chosen;
    };
    static const SList k_Lists[3];

    void UpdateSelection(const SList& list);
    void OnChosen(const SList& list);

    Input m_offered;
    Choice m_chosen;
};

}  // namespace arvo
