// src/platform/PlatformNotes.cpp
#include "platform/PlatformNotes.h"

#include "platform/HookSlot.h"

#include <utility>

namespace arvo {

namespace {

CHookSlot<PlatformNoteWriter>& NoteWriterSlot()
{
    static CHookSlot<PlatformNoteWriter> slot;
    return slot;
}

}  // namespace

PlatformNoteWriter SetPlatformNoteWriter(PlatformNoteWriter writer)
{
    return NoteWriterSlot().Set(std::move(writer));
}

void WritePlatformNote(PlatformNoteKind kind, const std::string& source, const std::string& text)
{
    const PlatformNoteWriter writer = NoteWriterSlot().Get();
    if (writer)
        writer(kind, source, text);
}

}  // namespace arvo
