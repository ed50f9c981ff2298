// src/dictionary/EntryWalk.h
#pragma once

#include <memory>

namespace arvo {

// The depth-first walk behind CEntryIterator, for either kind of dictionary. Kind says which
// classes are structured and plain entries, how to reach a structured entry's members and which
// test an entry must pass (visible objects, available parameters). A top-level walk stops early at
// a missing entry or an entry of another class; a member walk tests every member.
template <typename Kind>
class TEntryWalk {
public:
    using List = typename Kind::List;
    using Leaf = typename Kind::Leaf;

    // A top-level walk over the list, or a member walk over a structured entry's members.
    TEntryWalk(const List* list, bool members) : m_list(list), m_members(members)
    {
        if (m_list != nullptr) {
            m_position = m_list->end();
        }
    }

    bool First()
    {
        m_child.reset();
        if (m_list == nullptr) {
            return false;
        }
        m_position = m_list->begin();
        if (m_members) {
            return m_position != m_list->end() && (Passes(**m_position) || NextPassingMember());
        }
        if (m_position == m_list->end() || *m_position == nullptr) {
            return false;
        }
        const Step step = EnterListEntry();
        return step == Step::Found || (step == Step::Skip && AdvanceToFound());
    }

    bool Next()
    {
        if (m_list == nullptr) {
            return false;
        }
        if (m_members) {
            return NextPassingMember();
        }
        if (m_child != nullptr && m_child->Next()) {
            return true;
        }
        return AdvanceToFound();
    }

    Leaf* Current() const
    {
        if (m_list == nullptr || m_position == m_list->end()) {
            return nullptr;
        }
        if (m_members) {
            return Kind::AsLeaf(m_position->get());
        }
        if (m_child != nullptr) {
            return m_child->Current();
        }
        if (*m_position == nullptr || !Kind::IsLeaf(**m_position)) {
            return nullptr;
        }
        return Kind::AsLeaf(m_position->get());
    }

    // A member walk ends with its list; a top-level walk needs a list to be at its end.
    bool IsEnd() const
    {
        if (m_members) {
            return m_list == nullptr || m_position == m_list->end();
        }
        return m_list != nullptr && m_position == m_list->end();
    }

private:
    enum class Step { Found, Skip, Stop };

    static bool Passes(const typename Kind::Base& entry) { return Kind::Passes(entry); }

    // A loop rather than recursion, so that long runs of left-out entries need no stack.
    bool NextPassingMember()
    {
        while (m_position != m_list->end()) {
            ++m_position;
            if (m_position == m_list->end()) {
                return false;
            }
            if (*m_position != nullptr && Passes(**m_position)) {
                return true;
            }
        }
        return false;
    }

    bool AdvanceToFound()
    {
        while (m_position != m_list->end()) {
            ++m_position;
            if (m_position == m_list->end() || *m_position == nullptr) {
                return false;
            }
            const Step step = EnterListEntry();
            if (step != Step::Skip) {
                return step == Step::Found;
            }
        }
        return false;
    }

    // Descends into a structured entry, tests a plain one, stops at any other.
    Step EnterListEntry()
    {
        m_child.reset();
        const auto& entry = **m_position;
        if (Kind::IsStructured(entry)) {
            m_child = std::make_unique<TEntryWalk>(&Kind::MembersOf(entry), true);
            return m_child->First() ? Step::Found : Step::Skip;
        }
        if (Kind::IsLeaf(entry)) {
            return Passes(entry) ? Step::Found : Step::Skip;
        }
        return Step::Stop;
    }

    const List* m_list;
    bool m_members;
    typename List::const_iterator m_position;
    std::unique_ptr<TEntryWalk> m_child;  // the walk inside the structured entry at m_position
};

}  // namespace arvo
