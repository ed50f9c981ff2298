// tests/util/ThreadBaseEventsSourceTest.cpp
#include "util/IThreadBaseEvents.h"
#include "util/ThreadBaseEventsSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace arvo;

namespace {

// Writes each event as "name:old>new" into a shared journal.
class CJournalSink : public CIThreadBaseEvents {
public:
    // The journal is held by reference, so a test must declare it before its sinks. Sharing one
    // journal is what makes the order of calls between sinks visible.
    CJournalSink(std::string name, std::vector<std::string>& journal) : m_name(std::move(name)), m_journal(journal) {}

    // The entry is written before the hook runs, so a change made inside the hook is recorded
    // behind the one that caused it. States appear as their enum numbers: 0 Starting, 2 Running, 3
    // StopRequested, 4 Stopped.
    void OnStateChanged(CQorThreadBase* thread, ThreadState oldState, ThreadState newState) override
    {
        m_journal.push_back(m_name + ":" + std::to_string(static_cast<int>(oldState)) + ">" +
                            std::to_string(static_cast<int>(newState)));
        m_lastThread = thread;
        if (m_onState) {
            m_onState(newState);
        }
    }

    void OnPriorityChanged(CQorThreadBase*, int32_t oldPriority, int32_t newPriority) override
    {
        m_journal.push_back(m_name + ":p" + std::to_string(oldPriority) + ">" + std::to_string(newPriority));
    }

    // Empty unless a test sets it; it lets a test call back into the source in the middle of a
    // notification.
    std::function<void(ThreadState)> m_onState;
    CQorThreadBase* m_lastThread = nullptr;

private:
    std::string m_name;
    std::vector<std::string>& m_journal;
};

// Lacks the thread event interface, so the source has to pass over it and still reach the sinks
// behind it.
class CThreadBaseEventsSourcePlainSink : public CIEventsBase {};

// Serves purely as an identity to compare. No object lives at this address, so it must not be
// dereferenced.
CQorThreadBase* const kOwner = reinterpret_cast<CQorThreadBase*>(0x1000);

}  // namespace

TEST(ThreadBaseEventsSource, TellsEachSinkTheOldAndTheNewValue)
{
    std::vector<std::string> journal;
    CThreadBaseEventsSource source(kOwner);
    CJournalSink a("a", journal);
    CThreadBaseEventsSourcePlainSink notThreadEvents;
    CJournalSink b("b", journal);
    source.RegisterSink(&a);
    source.RegisterSink(&notThreadEvents);
    source.RegisterSink(&b);

    EXPECT_TRUE(source.NotifyStateChanged(ThreadState::Starting));
    EXPECT_TRUE(source.NotifyStateChanged(ThreadState::Running));
    EXPECT_TRUE(source.NotifyPriorityChanged());
    EXPECT_TRUE(source.NotifyPriorityChanged());
    // The first old state is 4 and the first old priority is -1, the values held before any
    // notification. The second priority call is told although nothing changed, hence 2>2.
    const std::vector<std::string> expected = {"a:4>0",   "b:4>0",   "a:0>2",  "b:0>2",
                                               "a:p-1>2", "b:p-1>2", "a:p2>2", "b:p2>2"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(a.m_lastThread, kOwner);
}

TEST(ThreadBaseEventsSource, AChangeMadeInACallbackFollowsTheOneThatCausedIt)
{
    std::vector<std::string> journal;
    CThreadBaseEventsSource source(kOwner);
    CJournalSink a("a", journal);
    CJournalSink b("b", journal);
    a.m_onState = [&source](ThreadState state) {
        // Without this test the StopRequested callback would notify again, and so on without end.
        if (state == ThreadState::Running) {
            source.NotifyStateChanged(ThreadState::StopRequested);
        }
    };
    source.RegisterSink(&a);
    source.RegisterSink(&b);
    source.NotifyStateChanged(ThreadState::Running);
    // The nested change waits until b has heard of the first one. Sent at once, it would give b
    // 2>3 before 4>2.
    const std::vector<std::string> expected = {"a:4>2", "b:4>2", "a:2>3", "b:2>3"};
    EXPECT_EQ(journal, expected);
    // The lock is free again: another registration works and the next change is told.
    CJournalSink c("c", journal);
    EXPECT_TRUE(source.RegisterSink(&c));
    source.NotifyStateChanged(ThreadState::Stopped);
    // The sink registered last is called last, so its entry ends the journal. The old value 3
    // comes from the nested change.
    EXPECT_EQ(journal.back(), "c:3>4");
}

TEST(ThreadBaseEventsSource, ASinkUnregisteredFromACallbackIsNotCalledAgain)
{
    std::vector<std::string> journal;
    CThreadBaseEventsSource source(kOwner);
    CJournalSink a("a", journal);
    CJournalSink b("b", journal);
    // Sinks are called in order of registration, so b is removed after the round has begun but
    // before its turn.
    a.m_onState = [&source, &b](ThreadState) { source.UnregisterSink(&b); };
    source.RegisterSink(&a);
    source.RegisterSink(&b);
    source.NotifyStateChanged(ThreadState::Starting);
    const std::vector<std::string> expected = {"a:4>0"};
    EXPECT_EQ(journal, expected);
    // The link must be gone on the sink's side as well as in the source.
    EXPECT_FALSE(b.HasSource(&source));
}
