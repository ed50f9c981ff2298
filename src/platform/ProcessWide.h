// src/platform/ProcessWide.h
#pragma once

// A process-wide object built on first use and never destroyed. The key-handle registry tables
// are such objects: the library's globals, destroyed at exit or unload in an order no file
// controls, still release their registries from their destructors.

#include <new>

namespace arvo {

template <class T>
T& ProcessWide()
{
    alignas(T) static unsigned char storage[sizeof(T)];
    static T* const object = ::new (static_cast<void*>(storage)) T();
    return *object;
}

}  // namespace arvo
