// tests/fuzz/FuzzAllocationLimit.cpp
// Replaces the global operator new and delete of the fuzz binary (and only of it). Memory comes
// from malloc, so the sanitizers still see every block.
#include "fuzz/FuzzAllocationLimit.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace arvo::fuzz {

namespace {

// Keeps one process-wide account of heap use behind the replaced operators. Allocate and Release
// update the held bytes whether or not a limit is armed, so blocks that outlive a scope still
// balance. The limit scope resets the other figures and reads them back, and allocations of all
// threads count in it.
std::atomic<bool> g_armed{false};
std::atomic<size_t> g_limit{0};
std::atomic<long long> g_held{0};  // bytes held now, by malloc_usable_size
std::atomic<long long> g_heldWhenArmed{0};
std::atomic<long long> g_peak{0};
std::atomic<size_t> g_largest{0};
std::atomic<bool> g_refused{false};
std::atomic<size_t> g_allocations{0};

void* Allocate(size_t size, bool nothrow)
{
    if (g_armed.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
        size_t largest = g_largest.load(std::memory_order_relaxed);
        // A failed exchange reloads largest: if 300 meets a stored 100 but another thread puts 500
        // there first, the loop ends and 500 stays.
        while (size > largest && !g_largest.compare_exchange_weak(largest, size)) {
        }
        // A request of exactly the limit passes. The size is recorded above, so the report also
        // shows a refused one.
        if (size > g_limit.load(std::memory_order_relaxed)) {
            g_refused = true;
            if (nothrow)
                return nullptr;
            throw std::bad_alloc();
        }
    }
    // malloc(0) may return null, which would look like exhausted memory here.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        if (nothrow)
            return nullptr;
        throw std::bad_alloc();
    }
    // fetch_add returns the total before the addition, so the block's size is added again.
    const long long held = g_held.fetch_add(static_cast<long long>(::malloc_usable_size(block))) +
                           static_cast<long long>(::malloc_usable_size(block));
    long long peak = g_peak.load(std::memory_order_relaxed);
    while (held > peak && !g_peak.compare_exchange_weak(peak, held)) {
    }
    return block;
}

void Release(void* block)
{
    if (block == nullptr)
        return;
    // The size must be read before free, while the block is still valid.
    g_held.fetch_sub(static_cast<long long>(::malloc_usable_size(block)));
    std::free(block);
}

}  // namespace

CScopedAllocationLimit::CScopedAllocationLimit(size_t limit)
{
    g_limit = limit;
    g_largest = 0;
    g_refused = false;
    g_allocations = 0;
    g_heldWhenArmed = g_held.load();
    g_peak = g_held.load();
    // Armed last, so that no request is checked against the previous scope's limit.
    g_armed = true;
}

CScopedAllocationLimit::~CScopedAllocationLimit()
{
    g_armed = false;
}

SAllocationReport CScopedAllocationLimit::Report() const
{
    SAllocationReport report;
    report.largestRequest = g_largest.load();
    // Held 1000 when armed and 1500 at the peak gives 500. A release on another thread between the
    // constructor's two loads can make the difference negative, hence the clamp.
    report.peakHeld = static_cast<size_t>(std::max(0LL, g_peak.load() - g_heldWhenArmed.load()));
    report.refused = g_refused.load();
    report.allocations = g_allocations.load();
    return report;
}

}  // namespace arvo::fuzz

void* operator new(size_t size)
{
    return arvo::fuzz::Allocate(size, false);
}
void* operator new[](size_t size)
{
    return arvo::fuzz::Allocate(size, false);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return arvo::fuzz::Allocate(size, true);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return arvo::fuzz::Allocate(size, true);
}
void operator delete(void* block) noexcept
{
    arvo::fuzz::Release(block);
}
void operator delete[](void* block) noexcept
{
    arvo::fuzz::Release(block);
}
// The passed size is not needed, as Release asks malloc for it.
void operator delete(void* block, size_t) noexcept
{
    arvo::fuzz::Release(block);
}
void operator delete[](void* block, size_t) noexcept
{
    arvo::fuzz::Release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept
{
    arvo::fuzz::Release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    arvo::fuzz::Release(block);
}
