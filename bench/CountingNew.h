// bench/CountingNew.h
// Replaces the global operator new and delete of a benchmark program so that it can count its heap
// allocations. Include it in exactly one source file of the program; that file defines
// CountAllocation(), which every allocation calls first.
#pragma once

#include <cstdlib>
#include <new>

void CountAllocation() noexcept;

// Kept out of line: inlined into a caller, the compiler would pair the malloc below with the
// library's own new and warn about a mismatch that does not exist.
__attribute__((noinline)) void* operator new(std::size_t size)
{
    CountAllocation();
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

__attribute__((noinline)) void operator delete(void* memory) noexcept
{
    std::free(memory);
}

__attribute__((noinline)) void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
