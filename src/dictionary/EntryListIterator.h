// src/dictionary/EntryListIterator.h
#pragma once

#include "dictionary/ObjectEntryBase.h"

namespace arvo {

// Steps through one flat list of entries, no descent into members.
class CEntryListIterator {
public:
    explicit CEntryListIterator(const ObjectEntryList* list) : m_list(list)
    {
        if (m_list != nullptr) {
            m_position = m_list->begin();
        }
    }

    CObjectEntryBase* GetCurrent() const
    {
        return m_list == nullptr || m_position == m_list->end() ? nullptr : m_position->get();
    }
    void Next()
    {
        if (m_list != nullptr && m_position != m_list->end()) {
            ++m_position;
        }
    }
    bool IsEnd() const { return m_list == nullptr || m_position == m_list->end(); }

private:
    const ObjectEntryList* m_list;
    ObjectEntryList::const_iterator m_position;
};

}  // namespace arvo
