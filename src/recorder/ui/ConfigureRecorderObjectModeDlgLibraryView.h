// src/recorder/ui/ConfigureRecorderObjectModeDlgLibraryView.h
#pragma once

// The recorder configuration dialog shown by the view library, when a display and the library
// are there.

#include "recorder/ConfigureRecorderObjectModeDlg.h"

namespace arvo {

/// The view library's view of the dialog; empty without a display or view library.
CConfigureRecorderObjectModeDlg::View ConfigureRecorderObjectModeDlgLibraryView();

}  // namespace arvo
