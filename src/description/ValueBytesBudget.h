// src/description/ValueBytesBudget.h
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace arvo {

// The bytes that the values of a description may hold and be given while it is read. A file
// declares the sizes of its values, and a few hundred bytes of text may declare a megabyte: the
// reader of a user's file keeps a budget sized from the file and lends it to its thread while it
// reads. The bytes a value is given while a budget is lent are taken from both of its bounds,
// the bytes freed go back to the bound of what is held: the values hold at most that bound
// beyond what they held when the read began, and the zeroing and copying of their bytes is at
// most the other. A value refused its bytes is left without any, as when memory runs out. While
// no budget is lent, values take what they need.
class CValueBytesBudget {
public:
    CValueBytesBudget(size_t held, size_t given) : m_heldLeft(held), m_givenLeft(given) {}

    /// Starts over with these bounds.
    void Reset(size_t held, size_t given);
    /// True once a request was refused.
    bool Exhausted() const { return m_exhausted; }

    /// Takes the bytes from the budget lent to this thread; false (nothing taken) when fewer are
    /// left. True while no budget is lent.
    static bool Take(size_t bytes);
    /// Gives freed bytes back to the budget lent to this thread, if any.
    static void GiveBack(size_t bytes);

private:
    friend class CValueBytesBudgetLoan;

    size_t m_heldLeft;
    size_t m_givenLeft;
    bool m_exhausted = false;
};

// Lends a budget to this thread for its scope; the one lent before comes back after it.
class CValueBytesBudgetLoan {
public:
    explicit CValueBytesBudgetLoan(CValueBytesBudget& budget);
    ~CValueBytesBudgetLoan();
    CValueBytesBudgetLoan(const CValueBytesBudgetLoan&) = delete;
    CValueBytesBudgetLoan& operator=(const CValueBytesBudgetLoan&) = delete;

private:
    CValueBytesBudget* m_previous;
};

// The raw bytes of one value, taken from the budget lent when they are given and given back when
// they are freed. Moves carry the bytes; a copy is given bytes of its own.
class CValueBytes {
public:
    CValueBytes() = default;
    CValueBytes(CValueBytes&& other) noexcept : m_bytes(std::move(other.m_bytes)) { other.m_bytes.clear(); }
    CValueBytes& operator=(CValueBytes&& other) noexcept;
    CValueBytes(const CValueBytes&) = delete;
    CValueBytes& operator=(const CValueBytes&) = delete;
    ~CValueBytes() { Free(); }

    /// Frees the bytes held, then holds that many zero bytes; false (no bytes) when refused.
    bool Zeroed(size_t length);
    /// Frees the bytes held, then holds a copy of the other's; false (no bytes) when refused.
    bool CopyOf(const CValueBytes& other);
    void Free();

    const std::vector<uint8_t>& Vector() const { return m_bytes; }
    uint8_t* data() { return m_bytes.data(); }
    const uint8_t* data() const { return m_bytes.data(); }
    size_t size() const { return m_bytes.size(); }
    bool empty() const { return m_bytes.empty(); }
    bool operator==(const CValueBytes& other) const { return m_bytes == other.m_bytes; }

private:
    std::vector<uint8_t> m_bytes;  // its capacity is its size: what is accounted is what is held
};

}  // namespace arvo
