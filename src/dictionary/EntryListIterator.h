// src/dictionary/EntryListIterator.h
#pragma once

#include "dictionary/ObjectEntryBase.h"
#include "dictionary/ParameterEntryBase.h"

namespace arvo {

// Steps through one flat list of entries of either dictionary, no descent into members.
class CEntryListIterator {
public:
    explicit CEntryListIterator(const ObjectEntryList* list) : m_objects(list)
    {
        if (m_objects != nullptr) {
            m_objectPosition = m_objects->begin();
        }
    }
    explicit CEntryListIterator(const ParameterEntryList* list) : m_parameters(list)
    {
        if (m_parameters != nullptr) {
            m_parameterPosition = m_parameters->begin();
        }
    }

    // The object entry at the position; none over a parameter list or at the end.
    CObjectEntryBase* GetCurrent() const { return IsEndOf(m_objects, m_objectPosition) ? nullptr : m_objectPosition->get(); }
    // The parameter entry at the position; none over an object list or at the end.
    CParameterEntryBase* GetCurrentParameterEntry() const
    {
        return IsEndOf(m_parameters, m_parameterPosition) ? nullptr : m_parameterPosition->get();
    }
    void Next()
    {
        if (!IsEndOf(m_objects, m_objectPosition)) {
            ++m_objectPosition;
        }
        if (!IsEndOf(m_parameters, m_parameterPosition)) {
            ++m_parameterPosition;
        }
    }
    bool IsEnd() const
    {
        return m_objects != nullptr ? IsEndOf(m_objects, m_objectPosition) : IsEndOf(m_parameters, m_parameterPosition);
    }

private:
    template <typename List>
    static bool IsEndOf(const List* list, typename List::const_iterator position)
    {
        return list == nullptr || position == list->end();
    }

    const ObjectEntryList* m_objects = nullptr;
    const ParameterEntryList* m_parameters = nullptr;
    ObjectEntryList::const_iterator m_objectPosition;
    ParameterEntryList::const_iterator m_parameterPosition;
};

}  // namespace arvo
