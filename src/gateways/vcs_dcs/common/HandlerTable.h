// src/gateways/vcs_dcs/common/HandlerTable.h
#pragma once

// A gateway's rows of command ids and their handlers, put in id order when the program is built,
// so that finding the handler of a command is a binary search instead of a walk through every
// row. A row is any aggregate with a uint32_t `id`.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace arvo {

template <class Row, std::size_t N>
class CHandlerTable {
public:
    explicit constexpr CHandlerTable(const Row (&rows)[N])
    {
        std::copy(std::begin(rows), std::end(rows), m_rows.begin());
        Sort();
    }
    /// The rows of a table put together when the program is built (a family's and a profile's).
    explicit constexpr CHandlerTable(const std::array<Row, N>& rows) : m_rows(rows) { Sort(); }

    /// The row of the id, or null.
    constexpr const Row* Find(uint32_t id) const
    {
        const auto row = std::lower_bound(m_rows.begin(), m_rows.end(), id,
                                          [](const Row& candidate, uint32_t wanted) { return candidate.id < wanted; });
        return row != m_rows.end() && row->id == id ? &*row : nullptr;
    }
    /// True when no id has two rows (a table with two would leave it open which one is found).
    constexpr bool HasUniqueIds() const
    {
        return std::adjacent_find(m_rows.begin(), m_rows.end(),
                                  [](const Row& a, const Row& b) { return a.id == b.id; }) == m_rows.end();
    }

private:
    constexpr void Sort()
    {
        std::sort(m_rows.begin(), m_rows.end(), [](const Row& a, const Row& b) { return a.id < b.id; });
    }

    std::array<Row, N> m_rows{};
};
template <class Row, std::size_t N>
CHandlerTable(const std::array<Row, N>&) -> CHandlerTable<Row, N>;

}  // namespace arvo
