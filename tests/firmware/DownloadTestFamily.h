// tests/firmware/DownloadTestFamily.h
#pragma once

// A controller family made for the download tests: methods whose checks and Run steps follow a
// script, the families' table of error codes, and a manager that puts them together the way the
// family managers do.

#include "firmware/download/CommFirmwareDownloadManager.h"
#include "firmware/download/FirmwareDownloadCallback.h"
#include "firmware/download/FirmwareDownloadCommunication.h"
#include "firmware/download/FirmwareDownloadErrorHandler.h"
#include "firmware/download/FirmwareDownloadMethod.h"
#include "firmware/download/FirmwareDownloadMethodFactory.h"
#include "firmware/download/FirmwareDownloader.h"
#include "platform/UiHook.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace arvo::test {

// One step of a scripted Run.
struct SScriptedStep {
    // Also the stem of the step's result, as in "Erasing done" or "Erasing failed".
    std::string text;
    bool ok = true;
    bool critical = false;  // bracketed by StartBlinking and StopBlinking
};

// What the checks of a scripted method answer and what its Run does.
struct SMethodScript {
    // False by default, so automatic detection finds no method unless a script turns it on. The
    // other checks pass by default, and a test breaks just the one it is about.
    bool deviceState = false;
    bool files = true;
    bool hardware = true;
    bool version = true;
    bool serialNumber = true;
    // Tests that let a step fail change the second entry, so a script that replaces the list needs
    // to keep two.
    std::vector<SScriptedStep> steps{{"Erasing"}, {"Programming"}};
    bool holdBeforeEnd = false;  // Run waits for Release (or a stop) before it ends
    bool postUntilStopped = false;  // Run reports progress until it is stopped
    bool silentEnd = false;         // Run ends at once, without a result or a word to anyone
};

// Answers each check from the script and counts the calls to some of them, so a test can see which
// checks were made and how often. Run follows the script as well and reports through the base
// class, as a real method would.
class CScriptedMethod : public CFirmwareDownloadMethod {
public:
    CScriptedMethod(uint32_t id, const std::string& name, SMethodScript script) : m_script(std::move(script))
    {
        SetIdAndName(id, name);
    }
    ~CScriptedMethod() override
    {
        // Release frees a Run that is being held, then Stop ends it. Both have to happen in this
        // destructor, because Run uses the script and the flag declared here, and they are gone by
        // the time the base destructor runs.
        Release();
        Stop();
    }

    bool CheckDeviceState() override
    {
        ++m_deviceStateCalls;
        return m_script.deviceState;
    }
    bool LoadFirmwareFiles(const std::string&, bool) override { return m_script.files; }
    bool CheckHardwareVersion(const std::string&, bool) override
    {
        ++m_hardwareCalls;
        return m_script.hardware;
    }
    // Serves as the version check: it answers with the script's version flag.
    bool DetermineDownloadMode(const std::string&) override
    {
        ++m_versionCalls;
        return m_script.version;
    }
    bool SetCommunication(CFirmwareDownloadCommunication* communication) override
    {
        // The name is noted at hand-over, so Run can later compare it with the communication it
        // finds. A null pointer is passed on to the base class and leaves the noted name as it
        // was.
        if (communication != nullptr)
            communication->GetInterfaceName(m_interfaceSeen);
        return CFirmwareDownloadMethod::SetCommunication(communication);
    }
    bool GetSerialNumber(uint64_t& serialNumber) override
    {
        // Written even when the script makes the call fail, so callers have to go by the return
        // value.
        serialNumber = 0x1122334455667788ull;
        return m_script.serialNumber;
    }

    uint32_t Run() override
    {
        SetState(ThreadState::Running);
        // Only the state changes on this path: no callback, no step and no SetResult, so whoever
        // waits for the end has to notice it from the state.
        if (m_script.silentEnd) {
            SetState(ThreadState::Stopped);
            return 0;
        }
        NotifyDownloadStarted();
        ClearStepTexts();
        ClearStepResults();
        ResetProgress();
        // Each step is worth 100 units, so the two default steps make a total of 200.
        AddProgressTotal(static_cast<uint32_t>(m_script.steps.size()) * 100);
        bool ok = true;
        for (const SScriptedStep& step : m_script.steps) {
            // A stop skips the steps that remain but not the closing part below, so a stopped run
            // still sends its finish notice.
            if (IsStopRequested())
                break;
            AddStepText(step.text);
            if (step.critical)
                StartBlinking();
            // Sent between the start and the stop of the blinking, so a critical step shows
            // progress while the blinking is on.
            ReportProgress(50);
            AddProgressDone(100);
            if (step.critical)
                StopBlinking();
            AddStepResult(step.text + " done", step.text + " failed", step.ok);
            // A failed step does not end the run. Later steps still take place, but the overall
            // result stays false.
            ok = ok && step.ok;
        }
        // Looks at the flag every 5 ms and leaves early on a stop request, so a held run can
        // always be ended from outside.
        while (m_script.holdBeforeEnd && !m_released.load())
            if (WaitForStopRequest(std::chrono::milliseconds(5)))
                break;
        // Uses the communication late in the run, so one that was swapped for a different kind
        // since the hand-over turns the result to false.
        if (CFirmwareDownloadCommunication* communication = GetCommunication())
            ok = ok && communication->IsUSB() == (m_interfaceSeen == "USB");
        for (uint32_t tick = 0; m_script.postUntilStopped && !IsStopRequested(); ++tick) {
            // The remainder keeps the value between 0 and 99 however long the loop runs.
            ReportProgress(tick % 100);
            AddStepText("busy");
            WaitForStopRequest(std::chrono::milliseconds(1));
        }
        ReenableDownloaderSteps();
        // A stopped run counts as failed even when its steps all succeeded.
        SetResult(ok && !IsStopRequested());
        NotifyDownloadFinished(ok && !IsStopRequested());
        // Set last, so that whoever sees the state Stopped finds the result stored and the finish
        // notice already sent.
        SetState(ThreadState::Stopped);
        return 0;
    }

    // The flag is never reset: a release given before Run starts lets it pass the hold without
    // waiting. It is atomic because it can be set from another thread during the run.
    void Release() { m_released.store(true); }
    // The script has no lock, and Run reads it as it goes, so changes belong before the start.
    SMethodScript& Script() { return m_script; }

    // Atomic, so a test can read the counters while the checks run on another thread.
    std::atomic<int> m_deviceStateCalls{0};
    std::atomic<int> m_hardwareCalls{0};
    std::atomic<int> m_versionCalls{0};

private:
    SMethodScript m_script;
    std::string m_interfaceSeen;  // of the communication it was given
    std::atomic<bool> m_released{false};
};

// The codes the families give the downloader's steps.
class CTestFamilyErrorHandler : public CFirmwareDownloadErrorHandler {
public:
    uint32_t GetErrorCode(uint32_t step) override
    {
        static constexpr uint32_t k_Codes[] = {0,          0x1000000A, 0x10000001, 0x10000027, 0x10000028,
                                               0x10000029, 0x1000002A, 0x1000002B, 0x1000000F};
        // Step 0 and steps beyond the table give 0. Step 3, for example, gives 0x10000027.
        return step < sizeof k_Codes / sizeof k_Codes[0] ? k_Codes[step] : 0;
    }
};

// A communication that only names its interface.
class CNamedCommunication : public CFirmwareDownloadCommunication {
public:
    explicit CNamedCommunication(std::string interfaceName) : m_interfaceName(std::move(interfaceName)) {}
    bool GetInterfaceName(std::string& name) override
    {
        name = m_interfaceName;
        return true;
    }
    bool GetProtocolStackName(std::string& name) override
    {
        name = "DRAVO SERIAL V2";
        return true;
    }
    uint64_t GetKeyHandle() override { return 0; }
    bool GetGatewayInterfaceName(std::string&) override { return false; }
    uint64_t GetGatewayKeyHandle() override { return 0; }
    // Exact comparison with the given name, so a name such as "IXXAT" is neither of the two.
    bool IsRS232() override { return m_interfaceName == "RS232"; }
    bool IsUSB() override { return m_interfaceName == "USB"; }
    // Settings and byte transfers fail from here on, so a method that depends on them cannot
    // succeed with this communication.
    bool GetBaudrate(uint32_t&) override { return false; }
    bool SetBaudrate(uint32_t) override { return false; }
    bool GetTimeout(uint32_t&) override { return false; }
    bool SetTimeout(uint32_t) override { return false; }
    bool GetPortMode(uint16_t&) override { return false; }
    bool SetPortMode(uint16_t) override { return false; }
    bool ReadByte(uint8_t&, uint32_t*) override { return false; }
    bool ReadData(void*, uint32_t, uint32_t*) override { return false; }
    bool WriteByte(uint8_t, uint32_t*) override { return false; }
    bool WriteData(const void*, uint32_t, uint32_t*) override { return false; }

    std::string m_interfaceName;
};

// The family's manager: a factory with methods 1, 2 and 3 on the given interface.
class CTestFamilyManager : public CCommFirmwareDownloadManager {
public:
    explicit CTestFamilyManager(SMethodScript script = {}, const std::string& interfaceName = "USB",
                                bool withHandler = true)
    {
        auto factory = std::make_unique<CFirmwareDownloadMethodFactory>();
        const char* names[] = {"Standard Download", "Recovery Download", "TI Download"};
        for (uint32_t id = 1; id <= 3; ++id) {
            auto method = std::make_unique<CScriptedMethod>(id, names[id - 1], script);
            // The pointer is taken before the method moves into the factory. The move hands over
            // ownership and leaves the object where it is, so the pointer stays good. Each method
            // also has its own copy of the script, so changing one leaves the other two alone.
            m_methods.push_back(method.get());
            factory->AddMethod(std::move(method));
        }
        SetMethodFactory(std::move(factory));
        SetCommunication(std::make_unique<CNamedCommunication>(interfaceName));
        if (withHandler)
            SetErrorHandler(std::make_unique<CTestFamilyErrorHandler>());
    }

    // Ids start at 1. An id outside 1 to 3, zero included, makes at() throw std::out_of_range.
    CScriptedMethod& Method(uint32_t id) { return *m_methods.at(id - 1); }

private:
    // Not owned: the factory holds the methods, and the pointers are valid only as long as it
    // does.
    std::vector<CScriptedMethod*> m_methods;
};

// The message boxes shown while it lives: their first lines.
class CMessageCapture {
public:
    CMessageCapture()
    {
        // Answers OK at once, so no box can hold up a test. The lock is needed because a box may
        // be raised on the download's thread while the test reads the texts.
        m_previous = SetMessageDialogHandler([this](int, const MessageDialogText& text) {
            std::lock_guard<std::mutex> guard(m_lock);
            m_texts.push_back(text.main);
            return static_cast<int>(kButtonOk);
        });
    }
    // Puts back the handler found at construction, so captures that overlap have to end in the
    // reverse order of their start. The installed handler points to this object and must not
    // outlive it.
    ~CMessageCapture() { SetMessageDialogHandler(m_previous); }
    std::vector<std::string> Texts()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // A copy made under the lock, so the caller can go through it while further boxes arrive.
        return m_texts;
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_texts;
    MessageDialogHandler m_previous;
};

// A callback that keeps what it was told, for the method tests.
class CRecordingCallback : public CFirmwareDownloadCallback {
public:
    bool DownloadStarted() override { return Note("started", 0); }
    bool DownloadFinished(uint32_t result) override { return Note("finished", result); }
    // Start and stop share one event name and differ only in the value, 1 or 0, which keeps their
    // order easy to compare.
    bool StartBlinking() override { return Note("blink", 1); }
    bool StopBlinking() override { return Note("blink", 0); }
    bool StepText(uint32_t key) override { return Note("text", key); }
    bool Progress(uint32_t perMille) override { return Note("progress", perMille); }
    bool StepResult(uint32_t key) override { return Note("result", key); }

    std::vector<std::pair<std::string, uint32_t>> Events()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_events;
    }
    /// Waits (bounded) until at least count events came.
    bool WaitForEvents(size_t count)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        // The condition is tested before the first wait, so events that came earlier count too.
        // After ten seconds without enough of them the answer is false, which keeps a broken test
        // from hanging.
        return m_changed.wait_for(guard, std::chrono::seconds(10), [&] { return m_events.size() >= count; });
    }

private:
    bool Note(const char* what, uint32_t value)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_events.emplace_back(what, value);
        // The event is added under the lock that the waiting side holds while it tests the count,
        // so a wake-up cannot be missed.
        m_changed.notify_all();
        return true;
    }
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::pair<std::string, uint32_t>> m_events;
};

// A check made to fail, the code its step gives and the message it shows.
struct SFailingCheck {
    const char* name;
    // A plain function pointer, so only lambdas without captures fit. It changes a default script;
    // the interface and detection rows leave the script alone, because there the interface name or
    // the missing selection causes the failure.
    void (*breakIt)(SMethodScript& script);
    bool select;               // select method 2 instead of detecting one
    const char* interfaceName;
    bool serialNumberUpdate;
    // The same code that CTestFamilyErrorHandler gives for the step: the files row expects
    // 0x1000002B, its entry for step 7. A change in that table has to be made here as well.
    uint32_t code;
    // Null where no message text is listed, as for a failed download step, so it has to be tested
    // before it is used as a string.
    const char* message;
};

// clang-format off
inline const SFailingCheck k_FailingChecks[] = {
    {"download",   [](SMethodScript& s) { s.steps[1].ok = false; }, true, "USB", false, 0x1000000A, nullptr},
    {"serial",     [](SMethodScript& s) { s.serialNumber = false; }, true, "USB", true, 0x10000027, "Failed updating Serial Number!"},
    {"interface",  [](SMethodScript&) {}, true, "IXXAT", false, 0x10000028, "Firmware update is not supported!"},
    {"version",    [](SMethodScript& s) { s.version = false; }, true, "USB", false, 0x10000029, "Software Version of Firmware File is not supported!"},
    {"hardware",   [](SMethodScript& s) { s.hardware = false; }, true, "USB", false, 0x1000002A, "Hardware Version of Firmware File is not correct!"},
    {"files",      [](SMethodScript& s) { s.files = false; }, true, "USB", false, 0x1000002B, "Firmware file is not correct!"},
    {"detection",  [](SMethodScript&) {}, false, "USB", false, 0x1000000F, "No Update Method detected!"},
};
// clang-format on

}  // namespace arvo::test
