// src/ui/gtk/HtmlViewerView.h
#pragma once

// The HTML viewer's window: the page rendered in an embedded browser view that loads nothing but
// the page it was given.

#include "ui/UiViewInterface.h"

namespace arvo::ui {

/// Shows the page modally until Exit or the close box; on the UI thread. 0 when nothing could be
/// shown.
int ShowHtmlContent(const ArvoUiContentModel& model);

}  // namespace arvo::ui
