// tests/interface/SocketHandleLocksTest.cpp
//
// The EtherCAT socket handle keeps its descriptors under one lock across every send and every
// receive: a close from another thread waits until the datagram has left (or been taken), so that
// it can never pull a descriptor away under a send or a receive, nor hand its number to another
// socket before the call has used it. The system calls are held at a gate of the test's own to
// make the waits visible.

#include "drivers/NetworkAdapterList.h"
#include "drivers/QorSocketHndl.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

namespace {

// One armed pass through a gated system call stops there until released.
struct SSocketCallGate {
    std::mutex mutex;
    std::condition_variable changed;
    bool armed = false;
    bool inside = false;
    bool released = false;
    int descriptor = -1;

    void Pass(int fd)
    {
        std::unique_lock lock(mutex);
        if (!armed) {
            return;
        }
        armed = false;
        inside = true;
        descriptor = fd;
        changed.notify_all();
        changed.wait(lock, [this] { return released; });
    }
};

SSocketCallGate g_sendGate;
SSocketCallGate g_receiveGate;

}  // namespace

// The handle's calls reach these before the system's.
extern "C" ssize_t sendto(int fd, const void* buffer, size_t length, int flags, const sockaddr* target,
                          socklen_t targetLength)
{
    using Sendto = ssize_t (*)(int, const void*, size_t, int, const sockaddr*, socklen_t);
    static const auto next = reinterpret_cast<Sendto>(::dlsym(RTLD_NEXT, "sendto"));
    g_sendGate.Pass(fd);
    return next(fd, buffer, length, flags, target, targetLength);
}

extern "C" ssize_t recvmsg(int fd, msghdr* message, int flags)
{
    using Recvmsg = ssize_t (*)(int, msghdr*, int);
    static const auto next = reinterpret_cast<Recvmsg>(::dlsym(RTLD_NEXT, "recvmsg"));
    g_receiveGate.Pass(fd);
    return next(fd, message, flags);
}

namespace arvo {
namespace {

using namespace std::chrono_literals;

class SocketHandleLocks : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The loopback adapter, taken for an Ethernet one, so that the handle opens real sockets.
        m_adapters = std::make_unique<CScopedNetworkAdapterSource>([](std::vector<SNetworkAdapter>& list) {
            list = {{1, "lo", true, {2, 0, 0, 0, 0, 1}, htonl(0x7F000001), htonl(0xFF000000)}};
            return true;
        });
        ASSERT_TRUE(m_handle.OpenPort("lo")) << m_handle.GetStatus();
    }
    void TearDown() override { m_handle.ClosePort(); }

    // With the call held at the gate by `call` on one thread, a close on another must wait for it.
    void ExpectTheCloseToWaitFor(SSocketCallGate& gate, const std::function<void()>& call)
    {
        {
            std::lock_guard lock(gate.mutex);
            gate.armed = true;
            gate.inside = false;
            gate.released = false;
        }
        std::thread caller(call);
        {
            std::unique_lock lock(gate.mutex);
            ASSERT_TRUE(gate.changed.wait_for(lock, 10s, [&] { return gate.inside; })) << "the call never came";
        }
        std::future<void> closed = std::async(std::launch::async, [this] { m_handle.ClosePort(); });
        // Bounded on purpose: with the lock in place the close cannot end before the call does, and
        // a close that took no lock ends long before the bound.
        EXPECT_EQ(closed.wait_for(200ms), std::future_status::timeout) << "closed under a running call";
        EXPECT_NE(::fcntl(gate.descriptor, F_GETFD), -1) << "the call's descriptor was closed under it";
        {
            std::lock_guard lock(gate.mutex);
            gate.released = true;
        }
        gate.changed.notify_all();
        caller.join();
        closed.get();
        EXPECT_FALSE(m_handle.IsOpen());
    }

    std::unique_ptr<CScopedNetworkAdapterSource> m_adapters;
    CQorSocketHndl m_handle;
};

TEST_F(SocketHandleLocks, ACloseWaitsForTheSendUnderWay)
{
    ExpectTheCloseToWaitFor(g_sendGate, [this] {
        const uint8_t frame[4] = {1, 2, 3, 4};
        uint32_t sent = 0;
        (void)m_handle.Write(frame, sizeof frame, &sent);
    });
}

TEST_F(SocketHandleLocks, ACloseWaitsForTheReceiveUnderWay)
{
    ExpectTheCloseToWaitFor(g_receiveGate, [this] {
        uint8_t buffer[64];
        uint32_t received = 0;
        (void)m_handle.Read(buffer, sizeof buffer, &received);
    });
}

}  // namespace
}  // namespace arvo
