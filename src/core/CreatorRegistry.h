// src/core/CreatorRegistry.h
#pragma once

// The one shape of the by-name factories of gateways and driver gateways: a table from class
// name (or driver name) to creator, guarded by its own mutex. Layer wiring fills it once per
// model build; a test puts its stand-in in for one scope with CScopedCreator, which hands back
// what it replaced.

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace arvo {

template <class TCreator>
class CCreatorRegistry {
public:
    using Creator = TCreator;

    /// A copy of the creator installed for the name (exact, case counts); empty without one.
    /// A copy, so that the caller runs it without holding the table's lock.
    Creator Find(std::string_view name) const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        auto found = m_creators.find(name);
        return found == m_creators.end() ? Creator() : found->second;
    }

    /// Installs the creator of the name (an empty creator removes it) and returns the one it
    /// replaces, empty when there was none.
    Creator Set(std::string_view name, Creator creator)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        Creator previous;
        if (auto found = m_creators.find(name); found != m_creators.end()) {
            previous = std::move(found->second);
            m_creators.erase(found);
        }
        if (creator) {
            m_creators.emplace(std::string(name), std::move(creator));
        }
        return previous;
    }

    /// Installs the creator only where the name has none, in one step, so that a stand-in a
    /// test installed stays in place; true when it was installed.
    bool Fill(std::string_view name, Creator creator)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (!creator || m_creators.find(name) != m_creators.end()) {
            return false;
        }
        m_creators.emplace(std::string(name), std::move(creator));
        return true;
    }

    /// The names that have a creator, in name order.
    std::vector<std::string> GetNames() const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        std::vector<std::string> names;
        names.reserve(m_creators.size());
        for (const auto& entry : m_creators) {
            names.push_back(entry.first);
        }
        return names;
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::string, Creator, std::less<>> m_creators;
};

// Installs a creator for one scope and puts back the one it replaced at the scope's end (tests).
template <class TCreator>
class CScopedCreator {
public:
    CScopedCreator(CCreatorRegistry<TCreator>& registry, std::string name, std::type_identity_t<TCreator> creator)
        : m_registry(&registry), m_name(std::move(name)), m_previous(registry.Set(m_name, std::move(creator)))
    {}
    CScopedCreator(CScopedCreator&& other) noexcept
        : m_registry(std::exchange(other.m_registry, nullptr)),
          m_name(std::move(other.m_name)),
          m_previous(std::move(other.m_previous))
    {}
    CScopedCreator(const CScopedCreator&) = delete;
    CScopedCreator& operator=(const CScopedCreator&) = delete;
    CScopedCreator& operator=(CScopedCreator&&) = delete;
    ~CScopedCreator()
    {
        if (m_registry != nullptr) {
            m_registry->Set(m_name, std::move(m_previous));
        }
    }

private:
    CCreatorRegistry<TCreator>* m_registry;  // null once moved from
    std::string m_name;
    TCreator m_previous;
};

}  // namespace arvo
