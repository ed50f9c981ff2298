// src/ps/LinkCreator.h
#pragma once

// The installed creator of one kind of link to another layer's manager, safe to replace while
// other threads create links.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace arvo {

template <class Link>
class CLinkCreator {
public:
    using Creator = std::function<std::unique_ptr<Link>(int32_t instanceId)>;

    std::unique_ptr<Link> Create(int32_t instanceId)
    {
        Creator creator;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            creator = m_creator;
        }
        return creator ? creator(instanceId) : nullptr;
    }

    Creator Set(Creator creator)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        std::swap(m_creator, creator);
        return creator;
    }

private:
    std::mutex m_mutex;
    Creator m_creator;
};

}  // namespace arvo
