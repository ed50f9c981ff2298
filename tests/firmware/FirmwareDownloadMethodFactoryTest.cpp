// tests/firmware/FirmwareDownloadMethodFactoryTest.cpp
// The factory's wait for the end of a download: it outlasts the worker's last word to the host.

#include "DownloadTestFamily.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace arvo::test {
namespace {

// Opened by the host once it has dropped its callback.
class CGate {
public:
    void Open()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_open = true;
        m_changed.notify_all();
    }
    void WaitOpen(std::chrono::milliseconds timeout)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        m_changed.wait_for(guard, timeout, [this] { return m_open; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_open = false;
};

// Stops itself, stores its result, then gives a host that returned too early the time to drop
// its callback before the end notice goes out.
class CSelfStoppingMethod : public CScriptedMethod {
public:
    explicit CSelfStoppingMethod(std::shared_ptr<CGate> callbackGone)
        : CScriptedMethod(1, "Standard Download", {}), m_callbackGone(std::move(callbackGone))
    {}
    ~CSelfStoppingMethod() override { Stop(); }
    uint32_t Run() override
    {
        SetState(ThreadState::Running);
        NotifyDownloadStarted();
        Stop();  // on the worker: only asks
        SetResult(false);
        m_callbackGone->WaitOpen(std::chrono::milliseconds(300));
        NotifyDownloadFinished(false);
        SetState(ThreadState::Stopped);
        return 0;
    }

private:
    std::shared_ptr<CGate> m_callbackGone;
};

TEST(FirmwareDownloadMethodFactory, AStoppedDownloadReturnsOnlyAfterItsEndNoticeSoTheHostMayDropItsCallback)
{
    auto callbackGone = std::make_shared<CGate>();
    CCommFirmwareDownloadManager manager;
    auto factory = std::make_unique<CFirmwareDownloadMethodFactory>();
    factory->AddMethod(std::make_unique<CSelfStoppingMethod>(callbackGone));
    manager.SetMethodFactory(std::move(factory));
    manager.SetCommunication(std::make_unique<CNamedCommunication>("USB"));
    manager.SetErrorHandler(std::make_unique<CTestFamilyErrorHandler>());
    manager.EnableSerialNumberUpdate(false);
    ASSERT_TRUE(manager.SelectMethod(1));
    auto callback = std::make_unique<CRecordingCallback>();
    manager.GetDownloader()->SetCallback(callback.get());
    uint32_t code = 0;
    EXPECT_FALSE(manager.Download("/pkg/Firmware.bin", false, &code));
    const auto events = callback->Events();
    callback.reset();
    callbackGone->Open();
    EXPECT_EQ(code, 0x1000000Au);
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const auto& e) { return e.first == "finished"; }));
    manager.GetDownloader()->SetCallback(nullptr);
}

}  // namespace
}  // namespace arvo::test
