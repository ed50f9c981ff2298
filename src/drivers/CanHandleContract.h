// src/drivers/CanHandleContract.h
#pragma once

// What every CAN driver handle shares: its vendor library with the entry points resolved from
// it, the last-error values of the CAN handles, the deadline of a frame read, and how a read
// hands the data of a frame to its caller.

#include "platform/DriverLibrary.h"
#include "platform/QorTickCount.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace arvo {

/// Last errors of the CAN handles beyond "not loaded" and "no port".
inline constexpr int32_t k_HandleError_BusResetFailed = 4;  // bus reset or receive-queue flush failed
inline constexpr int32_t k_HandleError_SendFailed = 6;
inline constexpr int32_t k_HandleError_SendTimeout = 7;

/// The data bytes a CAN frame can carry, whatever its data length code says.
inline constexpr uint8_t k_CanMaxDataBytes = 8;

// A vendor library with its table of entry points: either every entry point is resolved or
// the library is not loaded at all, so no null entry point is ever called.
template <unsigned Count>
class CCanVendorLibrary {
public:
    /// True when loaded; otherwise loads the library and resolves the names in order. At the
    /// first missing name the library is unloaded again and every entry point cleared.
    bool Load(const char* libraryName, const char* const (&names)[Count])
    {
        if (IsLoaded()) {
            return true;
        }
        if (!m_library.Load(libraryName)) {
            return false;
        }
        for (unsigned i = 0; i < Count; ++i) {
            m_entries[i] = m_library.Resolve(names[i]);
            if (m_entries[i] == nullptr) {
                Release();
                return false;
            }
        }
        return true;
    }
    /// Unloads the library; when that succeeds every entry point is cleared.
    bool Release()
    {
        if (!m_library.Free()) {
            return false;
        }
        m_entries.fill(nullptr);
        return true;
    }
    bool IsLoaded() const { return m_library.IsLoaded(); }
    /// The entry point of that index as the function type the caller knows it by.
    template <class Fn>
    Fn Get(unsigned index) const
    {
        return reinterpret_cast<Fn>(m_entries[index]);
    }

private:
    CDriverLibrary m_library;
    std::array<void*, Count> m_entries{};
};

// The time-out of one frame read, measured from its start on the monotonic clock: one reading
// at the start, one more for every look at what is left.
class CCanReadDeadline {
public:
    explicit CCanReadDeadline(uint32_t timeoutMs)
        : m_endNs(QorMonotonicNanoseconds() + static_cast<int64_t>(timeoutMs) * k_NsPerMs)
    {}
    bool HasPassed() const { return QorMonotonicNanoseconds() >= m_endNs; }
    /// Whole milliseconds left, where a part of one from a microsecond on counts whole; 0 once passed.
    uint32_t RemainingMs() const
    {
        const int64_t left = m_endNs - QorMonotonicNanoseconds();
        return left <= 0 ? 0 : static_cast<uint32_t>((left + k_NsPerMs - k_NsPerUs) / k_NsPerMs);
    }

private:
    static constexpr int64_t k_NsPerUs = 1000;
    static constexpr int64_t k_NsPerMs = 1000 * k_NsPerUs;
    int64_t m_endNs;
};

/// The outputs of a frame read; a read with any of them null reads nothing and succeeds.
struct SCanReadOutputs {
    uint32_t* identifier;
    bool* remote;
    uint8_t* dataLengthCode;
    std::vector<uint8_t>* data;
    uint32_t* dataLength;

    bool IsComplete() const
    {
        return identifier != nullptr && remote != nullptr && dataLengthCode != nullptr && data != nullptr &&
               dataLength != nullptr;
    }
    /// Hands a received frame over. The data are at most the 8 bytes a frame carries, however
    /// large its data length code; the code itself is reported as received.
    void Take(uint32_t frameIdentifier, bool frameRemote, uint8_t frameCode, const uint8_t* payload,
              uint32_t payloadLength) const
    {
        *identifier = frameIdentifier;
        *remote = frameRemote;
        *dataLengthCode = frameCode;
        const uint32_t count = payloadLength < k_CanMaxDataBytes ? payloadLength : k_CanMaxDataBytes;
        data->assign(payload, payload + count);
        *dataLength = count;
    }
};

// Whether copies of a handle still share the channel one of them opened: the copies hold one
// token, and only its last holder closes the channel; the others merely let go of it.
class CSharedChannelToken {
public:
    /// A channel this handle opened itself.
    void Begin() { m_token = std::make_shared<char>(0); }
    /// The channel the other handle holds, if any.
    void Join(const CSharedChannelToken& other) { m_token = other.m_token; }
    /// True when another copy still holds the channel.
    bool IsHeldByAnother() const { return m_token.use_count() > 1; }
    void Leave() { m_token.reset(); }

private:
    std::shared_ptr<char> m_token;
};

/// The bytes a frame write sends: at most the code, the caller's length and 8.
inline uint32_t CanBytesToSend(uint8_t dataLengthCode, uint32_t dataLength)
{
    uint32_t count = dataLengthCode < dataLength ? dataLengthCode : dataLength;
    return count < k_CanMaxDataBytes ? count : k_CanMaxDataBytes;
}

}  // namespace arvo
