// src/platform/PlatformNotes.h
#pragma once

// Notes the platform layer leaves for the library's log (a dialog answered without a user
// interface, a view library that would not load). The log sits above this layer: it hands its
// writer in while it is built (at load) and takes it back when it goes. Without a writer a note
// is dropped.

#include <functional>
#include <string>

namespace arvo {

enum class PlatformNoteKind { Info, Warning };

/// Takes one note: its kind, the source that left it ("MessageDialog", "UiLibrary") and its text.
using PlatformNoteWriter =
    std::function<void(PlatformNoteKind kind, const std::string& source, const std::string& text)>;

/// Installs the writer (an empty one removes it) and returns the one it replaces.
PlatformNoteWriter SetPlatformNoteWriter(PlatformNoteWriter writer);
/// Hands the note to the installed writer; without one the note is dropped.
void WritePlatformNote(PlatformNoteKind kind, const std::string& source, const std::string& text);

}  // namespace arvo
