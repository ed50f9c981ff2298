// tests/ui/ShownDialogs.h
#pragma once

// The view library's dialogs as the view tests show them, each through its model's own DoModal:
// 0 when it ended as the test expects (cancelled, or ended by its picture), else 3 (4 when its
// input could not be built).

#include "dictionary/ObjectEntry.h"
#include "firmware/ui/DirDialog.h"
#include "firmware/ui/SelectFirmwareInfoDlg.h"
#include "recorder/ConfigureRecorderObjectModeDlg.h"
#include "recorder/RecordedDataChannel.h"
#include "recorder/RecorderCmdChannel.h"
#include "recorder/ui/FileChooserDlg.h"
#include "recorder/ui/RecorderCmdDlg.h"
#include "recorder/ui/SetupScaleDlg.h"
#include "ui/model/MessageDialog.h"
#include "ui/model/OpenDeviceDlg.h"
#include "ui/model/OpenNodeDlg.h"
#include "ui/model/OpenSubDeviceDlg.h"
#include "ui/model/ShowFileContentDlg.h"

#include "support/FirmwarePackage.h"

#include <string>

namespace arvo::test::shown {

inline int ShowOpenDevice()
{
    COpenDeviceDlg dialog;
    COpenDeviceDlgInterface::Input input;
    input.records.emplace_back().SetNames("VAVAD 2", "ARVO4", "CANopen", "Kvaser_Bench Board v2 0", "CAN0");
    input.records.back().m_settings = {1000000, 500};
    input.virtualDeviceNames = {"VAVAD 2"};
    dialog.Init(input);
    return dialog.DoModal() == k_IdCancel ? 0 : 3;
}

template <class Dialog>
inline int ShowOpenNode()
{
    Dialog dialog;
    dialog.Init({"ARVO2", "ARVO4"});
    return dialog.DoModal() == k_IdCancel ? 0 : 3;
}

inline int ShowOpenSubDevice()
{
    COpenSubDeviceDlg dialog;
    dialog.Init({{"ARVO4", "ARVO2"}, {"CANopen"}, {"1000000", "500000"}});
    return dialog.DoModal() == k_IdCancel ? 0 : 3;
}

inline int ShowConfigureRecorder()
{
    CRecorderCmdConfiguration configuration;
    if (!configuration.SetChannel(0, 0x2003, 1, kObjUInt16))
        return 4;
    configuration.GetChannel(0)->SetActive(true);
    CConfigureRecorderObjectModeDlg dialog;
    dialog.SetConfiguration(configuration);
    return dialog.DoModal() == CConfigureRecorderObjectModeDlg::kIdCancel ? 0 : 3;
}

inline int ShowDisplayData()
{
    CRecorderCmdDlg dialog;
    dialog.DoModal();  // the picture ends it
    return 0;
}

inline int ShowSetupScale()
{
    CSetupScaleDlg dialog;
    dialog.SetValues(-1200, 1200, 1, -5, 5, 0, 1000, 5000, k_MicrosecondsUnit);
    return dialog.DoModal() == k_ScaleDialogCancel ? 0 : 3;
}

inline int ShowMessageBox()
{
    const std::string line = "The parameters of the drive are written to the export file now";
    CMessageDialog(1, line + "\n" + line, "", "", "", "Export").Show();  // the picture ends it
    return 0;
}

inline int ShowTextViewer()
{
    ShowTextInViewer("ReadMe.txt", "Read me\tplease");
    return 0;
}

inline int ShowSelectFirmware()
{
    CTempPackageFolder folder;
    const std::string package = folder.MakePackage(
        "two.bin", {{"B/Summary.txt", ValidSummary("0x0021")}, {"A1/Summary.txt", ValidSummary()}});
    CSelectFirmwareInfoDlg dialog;
    dialog.Load(package);
    return dialog.DoModal() == kButtonCancel ? 0 : 3;
}

inline int ShowFileChooser()
{
    CFileChooserDlg dialog(CFileChooserDlg::Mode::Open, {{"Recorded Data Files (*.csv)", "*.csv"}}, "csv");
    return dialog.DoModal() ? 3 : 0;
}

inline int ShowSaveFileChooser()
{
    CFileChooserDlg dialog(CFileChooserDlg::Mode::Save, {{"Recorded Data Files (*.csv)", "*.csv"}}, "csv");
    return dialog.DoModal() ? 3 : 0;
}

inline int ShowFolderChooser()
{
    CDirDialog dialog;
    dialog.windowTitle = "Browse for Folder";
    return dialog.DoBrowse() == 1 ? 3 : 0;
}

}  // namespace arvo::test::shown
