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

void WriteAllTo(int fd, const std::string& text)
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
    void Write(const std::string& text) override { WriteAllTo(STDERR_FILENO, text); }
};

// Appends to a file it opened itself; each text is one write, so lines of processes sharing the file
// do not interleave.
class CFileSink : public IDebugOutputSink {
public:
    explicit CFileSink(int fd) : m_fd(fd) {}
    ~CFileSink() override { ::close(m_fd); }
    void Write(const std::string& text) override { WriteAllTo(m_fd, text); }

private:
    int m_fd;
};

struct CSinkSlot {
    std::mutex mutex;
    bool chosen = false;
    std::shared_ptr<IDebugOutputSink> sink;
    // Set under the mutex once the sink is chosen and none is there: a text for nowhere is
    // then dropped without the lock (the usual case of a trace that nobody reads). A text racing
    // an install may go either way, as it would with the lock.
    std::atomic<bool> silent{false};
};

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

void OutputDebugString(const std::string& text)
{
    CSinkSlot& slot = GetSinkSlot();
    if (slot.silent.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> lock(slot.mutex);
    if (!slot.chosen) {
        slot.sink = CreateDebugOutputSinkFromEnvironment();
        slot.chosen = true;
        slot.silent.store(slot.sink == nullptr, std::memory_order_release);
    }
    if (slot.sink)
        slot.sink->Write(text);
}

std::shared_ptr<IDebugOutputSink> InstallDebugOutputSink(std::shared_ptr<IDebugOutputSink> sink)
{
    CSinkSlot& slot = GetSinkSlot();
    std::lock_guard<std::mutex> lock(slot.mutex);
    slot.chosen = true;
    slot.sink.swap(sink);
    slot.silent.store(slot.sink == nullptr, std::memory_order_release);
    return sink;
}

void CCapturingDebugOutputSink::Write(const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_texts.push_back(text);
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
