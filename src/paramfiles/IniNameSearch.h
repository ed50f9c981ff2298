// src/paramfiles/IniNameSearch.h
#pragma once

// The search by name of an INI file's sections, or of a section's key lines: from the element
// found last onwards, wrapping round from the end to the start, letter case ignored; the
// element found becomes where the next search starts.

#include <algorithm>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace arvo {

// Finds the first element of the searched kind and name at or after the position in a list of
// owned elements, as walking the list would, through an index of the elements by lowered name:
// a file whose sections or keys are looked up in the order opposite to its own would otherwise
// walk the whole list at every lookup. The index follows appends at the end as they come and is
// built again after any other change, at the next search.
template <typename Element, bool (Element::*Searched)() const>
class CIniNameSearch {
public:
    using List = std::list<std::unique_ptr<Element>>;
    using Iterator = typename List::iterator;

    explicit CIniNameSearch(List& list) : m_list(list), m_position(list.end()) {}
    CIniNameSearch(const CIniNameSearch&) = delete;
    CIniNameSearch& operator=(const CIniNameSearch&) = delete;

    /// The element of that name found from the position on; nullptr (the position kept) when none.
    Element* Find(const std::string& name)
    {
        if (!m_indexed)
            Rebuild();
        const auto named = m_byName.find(Lowered(name));
        if (named == m_byName.end())
            return nullptr;
        const std::vector<SPlace>& places = named->second;
        auto place = places.begin();
        if (places.size() > 1 && m_position != m_list.end()) {
            place = std::lower_bound(places.begin(), places.end(), m_positionOrder,
                                     [](const SPlace& at, uint64_t order) { return at.order < order; });
            if (place == places.end())
                place = places.begin();  // wrapped round
        }
        m_position = place->element;
        m_positionOrder = place->order;
        return place->element->get();
    }

    /// The element just appended at the end of the list.
    void Appended()
    {
        if (m_indexed && !m_list.empty())
            Add(std::prev(m_list.end()));
    }
    /// The list changed other than at its end.
    void Changed() { m_indexed = false; }
    /// The element is about to leave the list: a search never starts from an element gone.
    void Erasing(Iterator element)
    {
        if (element == m_position)
            m_position = m_list.end();
        m_indexed = false;
    }
    /// The list was emptied.
    void Cleared()
    {
        m_position = m_list.end();
        m_indexed = false;
    }

private:
    struct SPlace {
        uint64_t order;  // its place in the list, rising from the start
        Iterator element;
    };

    static std::string Lowered(const std::string& text)
    {
        std::string lowered = text;
        for (char& c : lowered) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return lowered;
    }

    void Rebuild()
    {
        m_byName.clear();
        m_nextOrder = 0;
        for (auto element = m_list.begin(); element != m_list.end(); ++element)
            Add(element);
        m_indexed = true;
    }

    void Add(Iterator element)
    {
        const uint64_t order = m_nextOrder++;
        if (element == m_position)
            m_positionOrder = order;
        if (((**element).*Searched)())
            m_byName[Lowered((*element)->GetText())].push_back({order, element});
    }

    List& m_list;
    Iterator m_position;           // of the element found last; end(): none
    uint64_t m_positionOrder = 0;  // its place
    std::unordered_map<std::string, std::vector<SPlace>> m_byName;  // in list order
    uint64_t m_nextOrder = 0;
    bool m_indexed = false;
};

}  // namespace arvo
