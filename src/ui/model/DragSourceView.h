// src/ui/model/DragSourceView.h
#pragma once

// The drag source of the view library: an entry's bytes offered under their format while the user
// drags them, when a display is there.

#include <cstdint>
#include <string>
#include <vector>

namespace arvo {

/// Runs the drag in the view library and returns after the drop or the cancel; at once without a
/// display or view library.
void RunDragInView(const std::string& format, const std::vector<uint8_t>& data);

}  // namespace arvo
