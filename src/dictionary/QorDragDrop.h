// src/dictionary/QorDragDrop.h
#pragma once

namespace arvo {

// Lets an entry be dragged to another window. The library runs without windows, so starting a
// drag answers true and starts nothing.
class CQorDragDrop {
public:
    virtual ~CQorDragDrop() = default;
    virtual bool StartDrag() { return true; }
};

}  // namespace arvo
