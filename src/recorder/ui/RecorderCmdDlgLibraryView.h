// src/recorder/ui/RecorderCmdDlgLibraryView.h
#pragma once

// The recorded-data dialog shown by the view library, when a display and the library are there.

#include "recorder/ui/RecorderCmdDlg.h"

namespace arvo {

/// The view library's view of the dialog; empty without a display or view library.
CRecorderCmdDlg::View RecorderCmdDlgLibraryView();

}  // namespace arvo
