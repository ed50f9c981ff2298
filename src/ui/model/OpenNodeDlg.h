// src/ui/model/OpenNodeDlg.h
#pragma once

// The "Open Drive Communication" and "Open PLC Communication" dialogs: a device name from the
// names the caller offers and a node id from 1 to 127. They open nothing; the twins differ only
// in template, caption, list id, label and filler.

#include "ui/model/DialogModel.h"
#include "ui/model/OpenDialogs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace arvo {

class COpenNodeDlg : public CDialogModel, public COpenNodeDlgInterface {
public:
    static constexpr int k_IdNodeId = 7712;

    ~COpenNodeDlg() override;

    void Init(const std::vector<std::string>& deviceNames) override;
    int DoModal() override { return RunModal(); }
    Choice GetChoice() const override { return {m_chosenName, m_nodeId}; }
    int GetNameListId() const { return m_nameListId; }

protected:
    struct SLook {
        int templateId;
        const char* caption;
        int nameListId;
        const char* label;
        int labelY;  // of the name label; the node id label sits 15 units lower
        const char* filler;
    };
    explicit COpenNodeDlg(const SLook& look);

    void OnInitDialog() override;
    void OnSelEndOk(int id) override;

private:
    void UpdateSelections();
    void UpdateNameSelection(std::string& wanted);
    void UpdateNodeIdSelection();
    void OnNameChosen();
    void OnNodeIdChosen();

    int m_nameListId;
    std::string m_filler;
    uint8_t m_nodeId = 0;
    std::vector<std::string> m_offeredNames;
    std::string m_chosenName;
};

class COpenDriveDlg final : public COpenNodeDlg {
public:
    COpenDriveDlg();
};

class COpenPlcDlg final : public COpenNodeDlg {
public:
    COpenPlcDlg();
};

}  // namespace arvo
