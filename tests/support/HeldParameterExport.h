// tests/support/HeldParameterExport.h
#pragma once

// The parameter export progress dialog shown with an export held at 500 per mille until a file
// appears (the picture the view writes of itself), so that a view test sees it half-way.

#include "paramexport/ui/ParameterExportImportProgressDlg.h"
#include "support/ProgressDialogHost.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace arvo::test {

/// 0 once the dialog ended with OK after the file appeared; 3 for another end, 4 without the file.
inline int ShowHeldParameterExport(const std::string& awaited)
{
    CProgressDialogHost host;
    host.m_export->m_work = [&awaited](CHeldProcess& process) {
        process.PostProgressText("Reading Parameters from Device");
        process.SetStepTotal(1000);
        process.ReportProgressSteps(500);
        // The view writes its picture once it has drawn; the run ends only then.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!std::filesystem::exists(awaited) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return true;
    };
    CParameterExportImportProgressDlg dialog;
    dialog.SetManager(&host);
    dialog.SetFileName("/home/operator/Parameter.dcf");
    dialog.SetFinishPause(std::chrono::milliseconds(50));
    if (dialog.DoModal() != k_IdOk)
        return 3;
    return std::filesystem::exists(awaited) ? 0 : 4;
}

}  // namespace arvo::test
