// src/platform/UnshownQuestions.cpp
#include "platform/UnshownQuestions.h"

#include <atomic>
#include <utility>

namespace arvo {

// Keeps for each thread a shared record of the first reason a question went unshown.
// CUnshownQuestions swaps in its own record and restores the earlier one, so nested ones must end
// in reverse order.
struct SUnshownQuestionRecord {
    std::atomic<ViewNotShown> reason{ViewNotShown::No};
};

namespace {

thread_local UnshownQuestionRecord t_record;

}  // namespace

CUnshownQuestions::CUnshownQuestions()
    : m_record(std::make_shared<SUnshownQuestionRecord>()), m_before(std::exchange(t_record, m_record))
{}

CUnshownQuestions::~CUnshownQuestions()
{
    t_record = std::move(m_before);
}

ViewNotShown CUnshownQuestions::Reason() const
{
    return m_record->reason.load();
}

void NoteUnshownQuestion(ViewNotShown why)
{
    if (why == ViewNotShown::No || !t_record)
        return;
    ViewNotShown none = ViewNotShown::No;
    // Only the first reason replaces No, even when threads sharing the record note theirs at once.
    t_record->reason.compare_exchange_strong(none, why);
}

UnshownQuestionRecord CurrentUnshownQuestionRecord()
{
    return t_record;
}

void AdoptUnshownQuestionRecord(UnshownQuestionRecord record)
{
    t_record = std::move(record);
}

}  // namespace arvo
