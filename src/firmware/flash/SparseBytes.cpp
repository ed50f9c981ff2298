// src/firmware/flash/SparseBytes.cpp
#include "firmware/flash/SparseBytes.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace arvo {

void CSparseBytes::CRun::Reserve(size_t front, size_t back)
{
    const size_t count = size();
    std::vector<uint8_t> buffer(front + count + back, k_ErasedByte);
    if (count != 0)
        std::memcpy(buffer.data() + front, data(), count);
    m_buffer = std::move(buffer);
    m_begin = front;
    m_end = front + count;
}

// A run that has to move for room keeps as much again in reserve: growing it, byte by byte or
// block by block, costs each byte a constant number of copies.
void CSparseBytes::CRun::GrowFront(size_t count)
{
    if (count == 0)
        return;
    if (m_begin < count)
        Reserve(2 * count + size(), m_buffer.size() - m_end);
    m_begin -= count;
    std::memset(m_buffer.data() + m_begin, k_ErasedByte, count);
}

void CSparseBytes::CRun::GrowBack(size_t count)
{
    if (count == 0)
        return;
    if (m_buffer.size() - m_end < count)
        Reserve(m_begin, 2 * count + size());
    std::memset(m_buffer.data() + m_end, k_ErasedByte, count);
    m_end += count;
}

void CSparseBytes::Write(uint64_t offset, const uint8_t* bytes, size_t count)
{
    if (count == 0)
        return;
    const uint64_t end = offset + count;
    // The runs that overlap or touch the block become one run with it, built in the longest of
    // them.
    auto first = m_runs.upper_bound(offset);
    if (first != m_runs.begin() && EndOf(*std::prev(first)) >= offset)
        --first;
    auto last = first;
    auto longest = m_runs.end();
    uint64_t mergedStart = offset;
    uint64_t mergedEnd = end;
    for (; last != m_runs.end() && last->first <= end; ++last) {
        mergedStart = std::min(mergedStart, last->first);
        mergedEnd = std::max(mergedEnd, EndOf(*last));
        if (longest == m_runs.end() || last->second.size() > longest->second.size())
            longest = last;
    }
    if (longest == m_runs.end()) {
        m_runs.emplace_hint(last, offset, CRun(bytes, count));
        return;
    }
    const uint64_t longestStart = longest->first;
    CRun& run = longest->second;
    run.GrowBack(static_cast<size_t>(mergedEnd - EndOf(*longest)));
    run.GrowFront(static_cast<size_t>(longestStart - mergedStart));
    for (auto it = first; it != last; ++it) {
        if (it != longest)
            std::memcpy(run.data() + (it->first - mergedStart), it->second.data(), it->second.size());
    }
    std::memcpy(run.data() + (offset - mergedStart), bytes, count);
    m_runs.erase(first, longest);
    m_runs.erase(std::next(longest), last);
    if (longestStart != mergedStart) {
        auto node = m_runs.extract(longest);
        node.key() = mergedStart;
        m_runs.insert(std::move(node));
    }
}

void CSparseBytes::Erase(uint64_t offset, uint64_t count)
{
    if (count == 0)
        return;
    const uint64_t end = offset + count;
    auto it = m_runs.upper_bound(offset);
    if (it != m_runs.begin() && EndOf(*std::prev(it)) > offset)
        --it;
    while (it != m_runs.end() && it->first < end) {
        const uint64_t runStart = it->first;
        const uint64_t runEnd = EndOf(*it);
        if (runStart >= offset && runEnd <= end) {
            it = m_runs.erase(it);  // wholly erased
        } else if (runStart < offset && runEnd <= end) {
            it->second.Truncate(offset - runStart);  // its tail erased
            ++it;
        } else {
            // A run that reaches past the end keeps its bytes where they are, those in the range
            // erased: erasing inside a long run, again and again, copies none of it.
            const uint64_t from = std::max(offset, runStart);
            std::memset(it->second.data() + (from - runStart), k_ErasedByte, end - from);
            ++it;
        }
    }
}

void CSparseBytes::Read(uint64_t offset, uint8_t* bytes, size_t count) const
{
    std::memset(bytes, k_ErasedByte, count);
    const uint64_t end = offset + count;
    auto it = m_runs.upper_bound(offset);
    if (it != m_runs.begin())
        --it;
    for (; it != m_runs.end() && it->first < end; ++it) {
        const uint64_t from = std::max(offset, it->first);
        const uint64_t to = std::min(end, EndOf(*it));
        if (from < to)
            std::memcpy(bytes + (from - offset), it->second.data() + (from - it->first), to - from);
    }
}

bool CSparseBytes::Covers(uint64_t offset, uint64_t count) const
{
    if (count == 0)
        return true;
    auto it = m_runs.upper_bound(offset);
    if (it == m_runs.begin())
        return false;
    --it;
    return EndOf(*it) >= offset + count;  // runs that touch are one: a single run holds it all
}

uint64_t CSparseBytes::FindAnyOf(uint64_t from, uint64_t step, const uint8_t* wanted, size_t wantedCount) const
{
    step = std::max<uint64_t>(step, 1);
    auto it = m_runs.upper_bound(from);
    if (it != m_runs.begin() && EndOf(*std::prev(it)) > from)
        --it;
    for (; it != m_runs.end(); ++it) {
        const uint64_t runStart = it->first;
        uint64_t offset = from >= runStart ? from : from + (runStart - from + step - 1) / step * step;
        const uint8_t* bytes = it->second.data();
        for (; offset < EndOf(*it); offset += step) {
            if (std::memchr(wanted, bytes[offset - runStart], wantedCount) != nullptr)
                return offset;
        }
    }
    return UINT64_MAX;
}

bool CSparseBytes::HoldsProgrammedByte() const
{
    for (const auto& [start, bytes] : m_runs) {
        if (std::any_of(bytes.begin(), bytes.end(), [](uint8_t byte) { return byte != k_ErasedByte; }))
            return true;
    }
    return false;
}

CSparseBytes CSparseBytes::TakeRebased(uint64_t origin)
{
    CSparseBytes rebased;
    while (!m_runs.empty()) {
        auto node = m_runs.extract(m_runs.begin());
        node.key() -= origin;
        rebased.m_runs.insert(rebased.m_runs.end(), std::move(node));
    }
    return rebased;
}

}  // namespace arvo
