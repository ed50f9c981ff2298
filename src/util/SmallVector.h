// src/util/SmallVector.h
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace arvo {

// A vector that keeps up to N elements inside itself and goes to the heap only beyond that, so
// the short lists and byte values built for every command cost no allocation. Growing moves the
// elements, which therefore must move without throwing: a failed growth loses none of them. As
// with std::vector, a change of the size invalidates iterators, pointers and references; so does
// moving the vector while its elements are inside it.
template <typename T, std::size_t N>
class CSmallVector {
    static_assert(N > 0, "at least one element inside");
    static_assert(std::is_nothrow_move_constructible_v<T>, "growing must not fail halfway through the move");

public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using pointer = T*;
    using const_pointer = const T*;
    using iterator = T*;
    using const_iterator = const T*;

    static constexpr size_type k_InlineCapacity = N;

    CSmallVector() noexcept {}
    template <std::forward_iterator Iterator>
    CSmallVector(Iterator first, Iterator last)
    {
        ConstructCopies(first, last);
    }
    CSmallVector(const CSmallVector& other)
    {
        if (!CopyInlineBlock(other))
            ConstructCopies(other.begin(), other.end());
    }
    CSmallVector(CSmallVector&& other) noexcept { TakeElementsOf(other); }
    ~CSmallVector()
    {
        clear();
        ReleaseHeap();
    }

    CSmallVector& operator=(const CSmallVector& other)
    {
        if (&other != this && !(IsInline() && CopyInlineBlock(other)))
            assign(other.begin(), other.end());
        return *this;
    }
    CSmallVector& operator=(CSmallVector&& other) noexcept
    {
        if (&other != this) {
            clear();
            ReleaseHeap();
            TakeElementsOf(other);
        }
        return *this;
    }

    // A range taken from this vector's own elements is copied before they go.
    template <std::forward_iterator Iterator>
    void assign(Iterator first, Iterator last)
    {
        if constexpr (std::is_pointer_v<Iterator>) {
            if (first != last && PointsIntoStorage(&*first)) {
                *this = CSmallVector(first, last);
                return;
            }
        }
        clear();
        AppendCopies(first, last);
    }

    template <typename... Args>
    T& emplace_back(Args&&... args)
    {
        if (m_size == m_capacity)
            return EmplaceBackGrowing(std::forward<Args>(args)...);
        T* added = std::construct_at(m_data + m_size, std::forward<Args>(args)...);
        ++m_size;
        return *added;
    }
    void push_back(const T& value) { emplace_back(value); }
    void push_back(T&& value) { emplace_back(std::move(value)); }

    // Keeps the order of the elements behind the erased one.
    iterator erase(const_iterator position)
    {
        T* target = m_data + (position - m_data);
        std::move(target + 1, end(), target);
        pop_back();
        return target;
    }
    void pop_back() noexcept
    {
        --m_size;
        std::destroy_at(m_data + m_size);
    }
    // Destroys every element; heap storage, once taken, is kept for reuse.
    void clear() noexcept
    {
        std::destroy(begin(), end());
        m_size = 0;
    }
    void reserve(size_type wanted)
    {
        if (wanted > m_capacity)
            MoveTo(Allocate(wanted), wanted);
    }

    size_type size() const noexcept { return m_size; }
    size_type capacity() const noexcept { return m_capacity; }
    bool empty() const noexcept { return m_size == 0; }
    // True while the elements are held inside the object itself.
    bool IsInline() const noexcept { return m_data == InlineData(); }

    T* data() noexcept { return m_data; }
    const T* data() const noexcept { return m_data; }
    T& operator[](size_type index) noexcept { return m_data[index]; }
    const T& operator[](size_type index) const noexcept { return m_data[index]; }
    T& front() noexcept { return m_data[0]; }
    const T& front() const noexcept { return m_data[0]; }
    T& back() noexcept { return m_data[m_size - 1]; }
    const T& back() const noexcept { return m_data[m_size - 1]; }

    iterator begin() noexcept { return m_data; }
    iterator end() noexcept { return m_data + m_size; }
    const_iterator begin() const noexcept { return m_data; }
    const_iterator end() const noexcept { return m_data + m_size; }
    const_iterator cbegin() const noexcept { return m_data; }
    const_iterator cend() const noexcept { return m_data + m_size; }

    friend bool operator==(const CSmallVector& a, const CSmallVector& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    template <typename Allocator>
    friend bool operator==(const CSmallVector& a, const std::vector<T, Allocator>& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    // Sizes are held in 32 bits to keep the object small.
    static constexpr size_type k_MaxSize = std::numeric_limits<uint32_t>::max();
    static constexpr size_type k_MaxInlineBlock = 64;

    T* InlineData() noexcept { return reinterpret_cast<T*>(m_inline); }
    const T* InlineData() const noexcept { return reinterpret_cast<const T*>(m_inline); }

    // Ordered by std::less, which is defined for pointers into different objects too.
    bool PointsIntoStorage(const T* element) const noexcept
    {
        const std::less<const T*> before;
        return !before(element, m_data) && before(element, m_data + m_capacity);
    }

    static T* Allocate(size_type capacity)
    {
        if (capacity > k_MaxSize)
            throw std::length_error("CSmallVector: too many elements");
        return std::allocator<T>().allocate(capacity);
    }
    static void Deallocate(T* storage, size_type capacity) noexcept
    {
        std::allocator<T>().deallocate(storage, capacity);
    }
    void ReleaseHeap() noexcept
    {
        if (!IsInline())
            Deallocate(m_data, m_capacity);
        m_data = InlineData();
        m_capacity = N;
    }

    // At least doubles, so that a run of appends costs amortised constant time.
    size_type GrownCapacity(size_type needed) const
    {
        if (needed > k_MaxSize)
            throw std::length_error("CSmallVector: too many elements");
        return std::min(std::max(needed, size_type{m_capacity} * 2), k_MaxSize);
    }

    // Moves the elements into fresh heap storage, which the vector then owns.
    void MoveTo(T* storage, size_type capacity) noexcept
    {
        std::uninitialized_move(begin(), end(), storage);
        std::destroy(begin(), end());
        ReleaseHeap();
        m_data = storage;
        m_capacity = static_cast<uint32_t>(capacity);
    }

    // The new element is built before the old ones move, so arguments that refer to an element
    // of this vector stay valid.
    template <typename... Args>
    T& EmplaceBackGrowing(Args&&... args)
    {
        const size_type capacity = GrownCapacity(size_type{m_size} + 1);
        T* storage = Allocate(capacity);
        T* added = nullptr;
        try {
            added = std::construct_at(storage + m_size, std::forward<Args>(args)...);
        } catch (...) {
            Deallocate(storage, capacity);
            throw;
        }
        MoveTo(storage, capacity);
        ++m_size;
        return *added;
    }

    // On a throwing copy the elements copied so far are destroyed again and the size stays.
    template <std::forward_iterator Iterator>
    void AppendCopies(Iterator first, Iterator last)
    {
        const auto count = static_cast<size_type>(std::distance(first, last));
        if (count > k_MaxSize - m_size)
            throw std::length_error("CSmallVector: too many elements");
        reserve(m_size + count);
        std::uninitialized_copy(first, last, end());
        m_size += static_cast<uint32_t>(count);
    }

    // Plain elements held inside other are copied as the whole inline block: a copy of fixed
    // size is a few moves, where a copy of the used part would be a call to memcpy. The bytes
    // past the size are copied unread. This vector must be inline; false, nothing done, when the
    // elements are not plain or other's are on the heap.
    bool CopyInlineBlock(const CSmallVector& other) noexcept
    {
        if constexpr (std::is_trivially_copyable_v<T> && sizeof(m_inline) <= k_MaxInlineBlock) {
            if (other.IsInline()) {
                std::memcpy(m_inline, other.m_inline, sizeof(m_inline));
                m_size = other.m_size;
                return true;
            }
        }
        return false;
    }

    // A throwing copy in a constructor runs no destructor, so the heap storage is given back here.
    template <std::forward_iterator Iterator>
    void ConstructCopies(Iterator first, Iterator last)
    {
        try {
            AppendCopies(first, last);
        } catch (...) {
            ReleaseHeap();
            throw;
        }
    }

    // This vector must be empty and inline; other is left empty.
    void TakeElementsOf(CSmallVector& other) noexcept
    {
        if (other.IsInline()) {
            if (!CopyInlineBlock(other))
                std::uninitialized_move(other.begin(), other.end(), m_data);
            m_size = other.m_size;
            other.clear();
            return;
        }
        m_data = other.m_data;
        m_size = other.m_size;
        m_capacity = other.m_capacity;
        other.m_data = other.InlineData();
        other.m_size = 0;
        other.m_capacity = N;
    }

    T* m_data = InlineData();
    uint32_t m_size = 0;
    uint32_t m_capacity = N;
    alignas(T) std::byte m_inline[N * sizeof(T)];
};

}  // namespace arvo
