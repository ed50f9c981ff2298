// sim/SimClock.h
#pragma once

#include <atomic>
#include <chrono>

namespace arvosim {

// The simulated time of a device model: the motion follows it, so tests can drive it by hand.
class CSimClock {
public:
    virtual ~CSimClock() = default;
    virtual std::chrono::nanoseconds Now() const = 0;
};

// Simulated time that runs with the steady clock, `scale` times as fast.
class CScaledClock final : public CSimClock {
public:
    explicit CScaledClock(double scale = 1.0)
        : m_scale(scale > 0.0 ? scale : 1.0), m_start(std::chrono::steady_clock::now())
    {}
    std::chrono::nanoseconds Now() const override
    {
        const auto real = std::chrono::steady_clock::now() - m_start;
        return std::chrono::nanoseconds(static_cast<int64_t>(
            static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(real).count()) * m_scale));
    }

private:
    double m_scale;
    std::chrono::steady_clock::time_point m_start;
};

// Simulated time that moves only when told to.
class CManualClock final : public CSimClock {
public:
    std::chrono::nanoseconds Now() const override { return std::chrono::nanoseconds(m_now.load()); }
    void Advance(std::chrono::nanoseconds step) { m_now += step.count(); }

private:
    std::atomic<int64_t> m_now{0};
};

}  // namespace arvosim
