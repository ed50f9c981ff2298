// src/paramfiles/IniNameSearch.h
#pragma once

// The search by name of an INI file's sections, or of a section's key lines: the first element
// of that name in list order, letter case ignored, whatever was looked up before.

#include "util/KeyedHash.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <list>
#include <memory>
#include <set>
#include <string>

namespace arvo {

// Finds the first element of the searched kind and name in a list of owned elements, as walking
// the list from its start would, through an index of the elements by name: a file whose sections
// or keys are looked up in the order opposite to its own would otherwise walk the whole list at
// every lookup, and at every name it lacks. A lookup never depends on the one before it, so that
// what a reader finds does not depend on what another read first. The index hashes names with
// the process's own key (KeyedHash.h), so that no file chooses names that share one bucket. It also
// finds an element's place in the list and the first element of a name, so that an edit anchored
// at an element does not walk to it. The list tells it of every element it gains or is about to
// lose, at its end or anywhere else, and the index follows each change at once.
//
// Each element carries its place in the list as an order number (`m_order`, rising from the
// start), which the elements of a name are kept sorted by. An element inserted between two
// others takes a number between theirs; where there is none left, the numbers of the smallest
// run around it that is sparse enough are spread out evenly again, so that an insertion costs
// the logarithm of the list's length on average, wherever it lands.
template <typename Element, bool (Element::*Searched)() const>
class CIniNameSearch {
public:
    using List = std::list<std::unique_ptr<Element>>;
    using Iterator = typename List::iterator;

    explicit CIniNameSearch(List& list) : m_list(list) {}
    CIniNameSearch(const CIniNameSearch&) = delete;
    CIniNameSearch& operator=(const CIniNameSearch&) = delete;

    /// The first element of that name in list order; nullptr when none.
    Element* Find(const std::string& name)
    {
        const Iterator found = FindFirst(name);
        return found == m_list.end() ? nullptr : found->get();
    }

    /// The first element of that name in list order; end() when none.
    Iterator FindFirst(const std::string& name)
    {
        if (!Indexed()) {
            return std::find_if(m_list.begin(), m_list.end(),
                                [&name](const auto& element) { return IsNamed(*element, name); });
        }
        const auto named = m_byName.find(name);
        return named == m_byName.end() ? m_list.end() : *named->second.begin();
    }

    /// The place of that very element (of the searched kind) in the list; end() when it is not in it.
    Iterator Locate(const Element* element)
    {
        if (element == nullptr || !(element->*Searched)())
            return m_list.end();
        if (!Indexed()) {
            return std::find_if(m_list.begin(), m_list.end(),
                                [element](const auto& listed) { return listed.get() == element; });
        }
        const auto named = m_byName.find(element->GetText());
        if (named == m_byName.end())
            return m_list.end();
        const auto place = named->second.find(element->m_order);
        return place != named->second.end() && (*place)->get() == element ? *place : m_list.end();
    }

    /// The element just appended at the end of the list.
    void Appended()
    {
        if (m_indexed && !m_list.empty())
            Inserted(std::prev(m_list.end()));
    }
    /// The element just inserted into the list at that place.
    void Inserted(Iterator element)
    {
        if (!m_indexed)
            return;
        Number(element);
        Add(element);
    }
    /// The element is about to leave the list.
    void Erasing(Iterator element)
    {
        if (!m_indexed || !((**element).*Searched)())
            return;
        const auto named = m_byName.find((*element)->GetText());
        if (named == m_byName.end())
            return;
        const auto place = named->second.find(element);
        if (place != named->second.end() && *place == element)
            named->second.erase(place);
        if (named->second.empty())
            m_byName.erase(named);
    }
    /// The list was emptied.
    void Cleared()
    {
        m_byName.clear();
        m_indexed = false;
    }

private:
    // A list this short is walked: its index would cost more than the walk, and most sections
    // hold a few keys only.
    static constexpr size_t k_IndexedFrom = 32;
    // The order numbers run below this; a new list spaces them this far apart.
    static constexpr uint64_t k_OrderEnd = uint64_t{1} << 62;
    static constexpr uint64_t k_Spacing = uint64_t{1} << 32;
    // A run of numbers 2^k wide is spread out once it holds fewer elements than this to the k-th
    // power (below 2, so that the runs spread out grow sparser with their width).
    static constexpr double k_RunDensity = 1.4;

    // The elements of a name in list order, found by place or by order number.
    struct SByOrder {
        using is_transparent = void;
        bool operator()(Iterator a, Iterator b) const { return (*a)->m_order < (*b)->m_order; }
        bool operator()(Iterator a, uint64_t b) const { return (*a)->m_order < b; }
        bool operator()(uint64_t a, Iterator b) const { return a < (*b)->m_order; }
    };
    using Places = std::set<Iterator, SByOrder>;

    static bool IsNamed(const Element& element, const std::string& name)
    {
        return (element.*Searched)() && SNoCaseEqual()(element.GetText(), name);
    }

    // Indexed from the first need on, once the list is long enough; kept in step after that.
    bool Indexed()
    {
        if (!m_indexed && m_list.size() >= k_IndexedFrom)
            Rebuild();
        return m_indexed;
    }

    void Rebuild()
    {
        m_byName.clear();
        Spread(m_list.begin(), m_list.end(), m_list.size(), 0, k_OrderEnd);
        for (auto element = m_list.begin(); element != m_list.end(); ++element)
            Add(element);
        m_indexed = true;
    }

    void Add(Iterator element)
    {
        if (((**element).*Searched)())
            m_byName[(*element)->GetText()].insert(element);
    }

    // Gives the `count` elements from `first` to before `last` numbers spaced evenly above `base`
    // and below `end`, at most k_Spacing apart.
    static void Spread(Iterator first, Iterator last, size_t count, uint64_t base, uint64_t end)
    {
        const uint64_t step = std::min<uint64_t>(k_Spacing, (end - base) / (count + 1));
        uint64_t order = base;
        for (auto element = first; element != last; ++element)
            (*element)->m_order = order += step;
    }

    // Numbers the element just inserted: between its neighbours' numbers where there is room,
    // else after spreading out the smallest run around it that is sparse enough.
    void Number(Iterator element)
    {
        const uint64_t low = element == m_list.begin() ? 0 : (*std::prev(element))->m_order;
        const Iterator next = std::next(element);
        const uint64_t high = next == m_list.end() ? k_OrderEnd : (*next)->m_order;
        if (high - low >= 2) {
            (*element)->m_order = low + std::min(k_Spacing, (high - low) / 2);
            return;
        }
        Iterator first = element;
        Iterator last = next;  // the run is [first, last)
        size_t count = 1;
        double most = 1.0;
        for (unsigned bits = 1; bits < 62; ++bits) {
            most *= k_RunDensity;
            const uint64_t base = (low >> bits) << bits;
            const uint64_t end = base + (uint64_t{1} << bits);
            while (first != m_list.begin() && (*std::prev(first))->m_order >= base) {
                --first;
                ++count;
            }
            while (last != m_list.end() && (*last)->m_order < end) {
                ++last;
                ++count;
            }
            if (static_cast<double>(count) < most && count + 1 < (uint64_t{1} << bits)) {
                Spread(first, last, count, base, end);
                return;
            }
        }
        Spread(m_list.begin(), m_list.end(), m_list.size(), 0, k_OrderEnd);
    }

    List& m_list;
    // The elements of each name in list order, letter case ignored.
    NoCaseKeyedHashMap<Places> m_byName;
    bool m_indexed = false;
};

}  // namespace arvo
