// src/platform/UniqueFd.h
#pragma once

#include <unistd.h>

#include <utility>

namespace arvo {

// Owns one file descriptor and closes it when it goes; movable, not copyable.
class CUniqueFd {
public:
    CUniqueFd() = default;
    explicit CUniqueFd(int fd) : m_fd(fd) {}
    CUniqueFd(CUniqueFd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    CUniqueFd& operator=(CUniqueFd&& other) noexcept
    {
        if (this != &other) {
            // The source is emptied before the old descriptor is closed, so the two objects do not
            // both own it.
            Reset(std::exchange(other.m_fd, -1));
        }
        return *this;
    }
    CUniqueFd(const CUniqueFd&) = delete;
    CUniqueFd& operator=(const CUniqueFd&) = delete;
    ~CUniqueFd() { Reset(); }

    int Get() const { return m_fd; }
    // Zero is a valid descriptor, so -1 marks the empty state.
    bool IsValid() const { return m_fd >= 0; }
    // Closes the held descriptor before taking fd; passing the one already held would close it and
    // keep its number.
    void Reset(int fd = -1)
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

}  // namespace arvo
