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
#include <string_view>
#include <unordered_map>
#include <vector>

namespace arvo {

// Finds the first element of the searched kind and name at or after the position in a list of
// owned elements, as walking the list would, through an index of the elements by name: a file
// whose sections or keys are looked up in the order opposite to its own would otherwise walk the
// whole list at every lookup, and at every name it lacks. The index follows appends at the end as
// they come and is built again after any other change, at the next search.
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
        if (m_list.size() < k_IndexedFrom)
            return Walk(name);
        if (!m_indexed)
            Rebuild();
        const auto named = m_byName.find(std::string_view(name));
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
    void Changed() { Forget(); }
    /// The element is about to leave the list: a search never starts from an element gone.
    void Erasing(Iterator element)
    {
        if (element == m_position)
            m_position = m_list.end();
        Forget();
    }
    /// The list was emptied.
    void Cleared()
    {
        m_position = m_list.end();
        Forget();
    }

private:
    // A list this short is walked: its index would cost more than the walk, and most sections
    // hold a few keys only.
    static constexpr size_t k_IndexedFrom = 32;

    struct SPlace {
        uint64_t order;  // its place in the list, rising from the start
        Iterator element;
    };

    static char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

    // Names as the elements hold them, hashed and compared with ASCII letter case ignored.
    struct SNoCaseHash {
        size_t operator()(std::string_view name) const
        {
            size_t hash = 14695981039346656037u;
            for (const char c : name)
                hash = (hash ^ static_cast<unsigned char>(Lower(c))) * 1099511628211u;
            return hash;
        }
    };
    struct SNoCaseEqual {
        bool operator()(std::string_view a, std::string_view b) const
        {
            return a.size() == b.size() &&
                   std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
        }
    };

    Element* Walk(const std::string& name)
    {
        if (m_list.empty())
            return nullptr;
        const Iterator start = m_position == m_list.end() ? m_list.begin() : m_position;
        Iterator at = start;
        do {
            if (((**at).*Searched)() && SNoCaseEqual()((*at)->GetText(), name)) {
                m_position = at;
                return at->get();
            }
            if (++at == m_list.end())
                at = m_list.begin();
        } while (at != start);
        return nullptr;
    }

    // The index holds the names of the elements as they were: it goes with any change but an
    // append, and is built again at the next search.
    void Forget()
    {
        m_byName.clear();
        m_indexed = false;
    }

    void Rebuild()
    {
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
            m_byName[std::string_view((*element)->GetText())].push_back({order, element});
    }

    List& m_list;
    Iterator m_position;           // of the element found last; end(): none
    uint64_t m_positionOrder = 0;  // its place
    // The elements of each name in list order, keyed by the name the first of them holds.
    std::unordered_map<std::string_view, std::vector<SPlace>, SNoCaseHash, SNoCaseEqual> m_byName;
    uint64_t m_nextOrder = 0;
    bool m_indexed = false;
};

}  // namespace arvo
