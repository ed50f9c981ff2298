// src/api/ViewNotShownCode.h
#pragma once

// The code a host gets for a dialog or a question the views could not show where a display
// wants them, so that it can tell it from the user's Cancel or No.

#include "core/ErrorCodes.h"
#include "platform/UiLibrary.h"

#include <cstdint>

namespace arvo {

/// 0x10000009 "Library not loaded" when the view library cannot be loaded (missing, GTK 4 in the
/// process), 0x1000000B "Timeout" when the thread that runs the views did not take it in time;
/// 0 when it was shown or none was wanted (the headless answer stands).
inline uint32_t NotShownCode(ViewNotShown why)
{
    switch (why) {
    case ViewNotShown::NoViewLibrary:
        return k_Error_LibraryNotLoaded;
    case ViewNotShown::NotTakenInTime:
        return k_Error_Timeout;
    case ViewNotShown::No:
        break;
    }
    return k_Error_NoError;
}

}  // namespace arvo
