// src/platform/DebugOutput.cpp
#include "platform/DebugOutput.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace arvo {

namespace {

void WriteAllTo(int fd, std::string_view text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t count = ::write(fd, text.data() + done, text.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return;
        done += static_cast<size_t>(count);
    }
}

class CStderrSink : public IDebugOutputSink {
public:
    void Write(std::string_view text) override { WriteAllTo(STDERR_FILENO, text); }
};

// Appends to a file it opened itself; each text is one write, so lines of processes sharing the file
// do not interleave.
class CFileSink : public IDebugOutputSink {
public:
    explicit CFileSink(int fd) : m_fd(fd) {}
    ~CFileSink() override { ::close(m_fd); }
    void Write(std::string_view text) override { WriteAllTo(m_fd, text); }

private:
    int m_fd;
};

struct CSinkSlot {
    std::mutex mutex;
    bool chosen = false;
    std::shared_ptr<IDebugOutputSink> sink;
};

// debug_output_detail::g_silent is stored under the slot's mutex; a text racing an install may
// go either way, as it would with the lock.
void SetSilent(bool silent)
{
    debug_output_detail::g_silent.store(silent, std::memory_order_release);
}

CSinkSlot& GetSinkSlot()
{
    static CSinkSlot slot;
    return slot;
}

std::shared_ptr<IDebugOutputSink> OpenFileSink(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    const bool usable = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & (S_IROTH | S_IWOTH)) == 0;
    if (!usable) {
        ::close(fd);
        return nullptr;
    }
    return std::make_shared<CFileSink>(fd);
}

}  // namespace

std::shared_ptr<IDebugOutputSink> CreateDebugOutputSinkFromEnvironment()
{
    const char* setting = std::getenv("ARVO_DEBUG_OUTPUT");
    if (!setting || !*setting)
        return nullptr;
    if (std::string(setting) == "stderr")
        return std::make_shared<CStderrSink>();
    return OpenFileSink(setting);
}

namespace debug_output_detail {
constinit std::atomic<bool> g_silent{false};

void OutputToSink(std::string_view text)
{
    CSinkSlot& slot = GetSinkSlot();
    std::lock_guard<std::mutex> lock(slot.mutex);
    if (!slot.chosen) {
        slot.sink = CreateDebugOutputSinkFromEnvironment();
        slot.chosen = true;
        SetSilent(slot.sink == nullptr);
    }
    if (slot.sink)
        slot.sink->Write(text);
}
}  // namespace debug_output_detail

std::shared_ptr<IDebugOutputSink> InstallDebugOutputSink(std::shared_ptr<IDebugOutputSink> sink)
{
    CSinkSlot& slot = GetSinkSlot();
    std::lock_guard<std::mutex> lock(slot.mutex);
    slot.chosen = true;
    slot.sink.swap(sink);
    SetSilent(slot.sink == nullptr);
    return sink;
}

void CCapturingDebugOutputSink::Write(std::string_view text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_texts.emplace_back(text);
}

std::vector<std::string> CCapturingDebugOutputSink::GetTexts() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_texts;
}

void CCapturingDebugOutputSink::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_texts.clear();
}

CScopedDebugOutputCapture::CScopedDebugOutputCapture()
    : m_sink(std::make_shared<CCapturingDebugOutputSink>()), m_previous(InstallDebugOutputSink(m_sink))
{}

CScopedDebugOutputCapture::~CScopedDebugOutputCapture()
{
    InstallDebugOutputSink(std::move(m_previous));
}

}  // namespace arvo
