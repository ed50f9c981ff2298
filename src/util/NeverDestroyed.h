// src/util/NeverDestroyed.h
#pragma once

#include <new>
#include <utility>

namespace arvo {

// Holds a process-wide object that is built on first use and never destroyed, for state that
// other objects still use while the library unloads: exit handlers run in the reverse order of
// first use, so a function-local static could go before an object that needs it in its own
// destructor. As a function-local static it registers no exit handler at all. Meant for objects
// that hold no resource once their users are gone (an empty table, a lock).
template <class T>
class CNeverDestroyed {
public:
    template <class... Args>
    explicit CNeverDestroyed(Args&&... args)
    {
        ::new (static_cast<void*>(m_storage)) T(std::forward<Args>(args)...);
    }
    CNeverDestroyed(const CNeverDestroyed&) = delete;
    CNeverDestroyed& operator=(const CNeverDestroyed&) = delete;
    ~CNeverDestroyed() = default;  // trivial on purpose: the object outlives every exit handler

    T& Get() { return *std::launder(reinterpret_cast<T*>(m_storage)); }

private:
    alignas(T) unsigned char m_storage[sizeof(T)];
};

}  // namespace arvo
