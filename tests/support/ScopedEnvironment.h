// tests/support/ScopedEnvironment.h
#pragma once

// One environment variable set (or removed) for the object's life. The destructor puts back what
// the process had before, a value (even an empty one) or no variable at all, so that a test leaves
// the environment as it found it for the tests that run after it in the same process.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace arvo::test {

class CScopedEnvironment {
public:
    /// The variable as it is, for Set to change within the scope.
    explicit CScopedEnvironment(std::string name) : m_name(std::move(name))
    {
        if (const char* previous = std::getenv(m_name.c_str()))
            m_previous = previous;
    }
    /// value null: the variable is removed for the scope.
    CScopedEnvironment(std::string name, const char* value) : CScopedEnvironment(std::move(name)) { Set(value); }
    CScopedEnvironment(std::string name, const std::string& value) : CScopedEnvironment(std::move(name), value.c_str()) {}
    CScopedEnvironment(const CScopedEnvironment&) = delete;
    CScopedEnvironment& operator=(const CScopedEnvironment&) = delete;
    ~CScopedEnvironment() { Restore(); }

    /// Another value within the scope (null: removed); the destructor still puts back the old one.
    void Set(const char* value) const
    {
        if (value != nullptr)
            ::setenv(m_name.c_str(), value, 1);
        else
            ::unsetenv(m_name.c_str());
    }
    void Set(const std::string& value) const { Set(value.c_str()); }
    /// What the process had before, already within the scope (for objects that read the variable
    /// only while they are made).
    void Restore() const { Set(m_previous ? m_previous->c_str() : nullptr); }

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

}  // namespace arvo::test
