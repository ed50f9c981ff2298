// sim/CanVirtualBus.h
#pragma once

// A virtual CAN bus shared by processes: every member binds its own Unix datagram socket in
// the bus's folder and sends each frame to every other socket found there, so that every
// member sees every other member's frames (not its own) without a daemon. A thread per member
// drains its socket into a queue, so that a member that reads seldom never stalls a sender.
// The stand-in CAN driver libraries and the simulator both use it.

#include "platform/UniqueFd.h"

#include <sys/un.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace arvosim {

// One CAN frame on the virtual bus.
struct SCanBusFrame {
    uint32_t identifier = 0;
    bool extended = false;
    bool remote = false;
    uint8_t dataLengthCode = 0;  // 0..15 as sent; frames carry at most 8 data bytes
    uint8_t data[8] = {};
};

class CCanBusMember {
public:
    CCanBusMember() = default;
    CCanBusMember(const CCanBusMember&) = delete;
    CCanBusMember& operator=(const CCanBusMember&) = delete;
    ~CCanBusMember();

    // The folder that holds the buses: $ARVO_CAN_BUS_DIR, $XDG_RUNTIME_DIR/arvo-can or
    // /tmp/arvo-can-<uid>.
    static std::string BusesFolder();
    // True for a bus name of letters, digits, '-', '_' and '.' (not starting with '.').
    static bool IsValidBusName(const std::string& bus);

    // Joins the bus (leaving a bus joined before); false when the name is bad or the socket
    // cannot be made.
    bool Join(const std::string& bus);
    // What was wrong with the bus folders when Join last failed on them; "" otherwise.
    const std::string& FolderFailure() const { return m_failure; }
    void Leave();
    bool IsJoined() const { return m_socket.IsValid(); }

    // Sends the frame to every other member; true when every member found took it.
    bool Send(const SCanBusFrame& frame);
    // Waits up to the timeout for the next frame; false on timeout or after Interrupt.
    bool Receive(SCanBusFrame& frame, std::chrono::milliseconds timeout);
    // Drops every frame received so far.
    void Flush();
    size_t Pending() const;
    // Ends every present and later Receive with false until the member joins again.
    void Interrupt();

private:
    struct SPeer {
        std::string path;
        sockaddr_un address;
    };

    void Drain();
    void WatchFolder();
    // True when the list of the other members' sockets may be out of date.
    bool PeersChanged();
    bool ListPeers();

    std::string m_folder;
    std::string m_failure;
    std::string m_socketPath;
    arvo::CUniqueFd m_socket;
    arvo::CUniqueFd m_stop;  // eventfd that ends the draining thread
    std::thread m_drainer;
    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<SCanBusFrame> m_queue;
    // Whether the queue holds a frame: changed with it under the mutex, read without it by a
    // Flush, which a library may call before every exchange and mostly finds nothing to drop.
    std::atomic<bool> m_holdsFrames{false};
    bool m_interrupted = false;
    // The other members' sockets as last read from the folder, read again only when the
    // folder's watch tells of a member that joined or left (every frame without a watch).
    std::mutex m_sendMutex;
    arvo::CUniqueFd m_folderWatch;
    std::vector<SPeer> m_peers;
    bool m_peersKnown = false;
};

}  // namespace arvosim
