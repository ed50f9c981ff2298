// src/dictionary/QorDragDrop.h
#pragma once

#include <cstdint>
#include <vector>

namespace arvo {

// Lets an entry be dragged to another window under the clipboard format "ObjectEntry": the
// payload is an archive holding one byte of value 1, handed to the user interface's drag source.
// Without a user interface nothing is dragged; the drag still ends at once with true.
class CQorDragDrop {
public:
    static constexpr const char* k_ClipboardFormat = "ObjectEntry";

    virtual ~CQorDragDrop() = default;
    /// Runs the drag (copy only) and returns after the drop or cancellation; always true.
    virtual bool StartDrag();

    /// The payload stored under the format.
    static std::vector<uint8_t> BuildPayload();
};

}  // namespace arvo
