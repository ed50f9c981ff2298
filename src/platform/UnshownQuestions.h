// src/platform/UnshownQuestions.h
#pragma once

// Why a question that needed the user's answer (a message box with a choice of buttons, a
// selection) could not be shown, gathered for the export that asked it: the default answer it
// got stands in for the user's, and the export must not report that as the user's No or Cancel.
// A question may be asked on the export's thread or on a worker started from it (an import's
// run), so the workers a thread starts share its gathering.

#include "platform/UiLibrary.h"

#include <memory>

namespace arvo {

struct SUnshownQuestionRecord;
/// A thread's gathering, as a worker carries it on; null: none.
using UnshownQuestionRecord = std::shared_ptr<SUnshownQuestionRecord>;

/// The gathering of one export: while it lives, the first reason a question asked on the calling
/// thread, or on a worker started from it meanwhile, was not shown is kept here. The thread's
/// gathering before it comes back at its end.
class CUnshownQuestions {
public:
    CUnshownQuestions();
    ~CUnshownQuestions();
    CUnshownQuestions(const CUnshownQuestions&) = delete;
    CUnshownQuestions& operator=(const CUnshownQuestions&) = delete;

    /// The first reason noted so far; ViewNotShown::No when every question was shown.
    ViewNotShown Reason() const;

private:
    UnshownQuestionRecord m_record;
    UnshownQuestionRecord m_before;
};

/// Notes for the calling thread's gathering (none: nothing happens) that a question was not shown
/// for the reason given; No notes nothing, and the first reason stands.
void NoteUnshownQuestion(ViewNotShown why);

/// The calling thread's gathering, for a worker it starts (ThreadBase) to adopt at its start.
UnshownQuestionRecord CurrentUnshownQuestionRecord();
void AdoptUnshownQuestionRecord(UnshownQuestionRecord record);

}  // namespace arvo
