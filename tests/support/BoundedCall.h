// tests/support/BoundedCall.h
#pragma once

// Runs a call that might deadlock on a thread of its own and waits for it at most a bound. A call
// still running then can be neither joined nor stopped, so the test binary ends at once with a
// message that names it, instead of hanging the whole run.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

namespace arvo::testing {

template <class Call>
auto CallWithin(std::chrono::milliseconds bound, const char* what, Call call) -> decltype(call())
{
    using Result = decltype(call());
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(call));
    std::future<Result> result = task->get_future();
    std::thread([task] { (*task)(); }).detach();
    if (result.wait_for(bound) != std::future_status::ready) {
        std::fprintf(stderr, "%s did not return within %lld ms: the threads deadlocked\n", what,
                     static_cast<long long>(bound.count()));
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    return result.get();
}

}  // namespace arvo::testing
