/*
 * qt_host - a Qt 5 program with a window of its own that calls the library's dialogs from its
 * event loop (a timer's slot) and from a worker thread while its loop runs, one step after the
 * other. Qt's loop on Linux is GLib's: the same main context as GTK's.
 *
 *     qt_host PORT PACKAGE FIRMWARE STEP...     a STEP is <dialog>@loop or <dialog>@worker (host_dialogs.h)
 *
 * It prints what gtk_host prints, and takes an @outside first step and @during steps as it does.
 * (Named .cc: the test folder's own sources are its .cpp files.)
 */
#include "host_dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

void Say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The host's window: it says so when a click reaches it.
class CHostWindow : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        Say("clicked");
        QLabel::mousePressEvent(event);
    }
};

class CHost {
public:
    CHost(const HostSetting& setting, std::vector<std::string> steps) : m_setting(setting), m_steps(std::move(steps))
    {
        m_window.setWindowTitle("Qt Host");
        m_window.resize(500, 400);
        m_window.show();
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
        m_timer.start(50);
    }

    bool Finished() const { return m_next >= static_cast<int>(m_steps.size()); }

    // Takes an @outside first step: once the window is shown, outside the loop.
    void TakeStepOutsideTheLoop()
    {
        if (m_steps.empty() || m_steps.front().find("@outside") == std::string::npos)
            return;
        while (m_window.windowHandle() == nullptr || !m_window.windowHandle()->isExposed())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        m_next = 0;
        Say("calling " + Step());
        Returned(Call());
    }

private:
    const std::string& Step() const { return m_steps[static_cast<size_t>(m_next)]; }

    std::string Call() const { return Call(Step()); }

    std::string Call(const std::string& step) const
    {
        char answer[128];
        CallHostDialog(step.substr(0, step.find('@')).c_str(), &m_setting, answer, sizeof answer);
        return answer;
    }

    bool IsDuringStep(int step) const
    {
        return step < static_cast<int>(m_steps.size()) &&
               m_steps[static_cast<size_t>(step)].find("@during") != std::string::npos;
    }

    // The @during step after the one under way, from the loop, once it is asked for.
    void TakeDuringStep()
    {
        const char* go = std::getenv("HOST_GO");
        if (m_duringTaken || !IsDuringStep(m_next + 1) || go == nullptr || ::access(go, F_OK) != 0)
            return;
        m_duringTaken = true;
        const std::string& step = m_steps[static_cast<size_t>(m_next + 1)];
        Say("calling " + step);
        Say("returned " + step + " " + Call(step));
    }

    // On the loop's thread, with the step's answer.
    void Returned(const std::string& answer)
    {
        Say("returned " + Step() + " " + answer);
        m_ticksAtReturn = m_ticks;
        m_returned = true;
    }

    void StartNextStep()
    {
        ++m_next;
        if (IsDuringStep(m_next))
            ++m_next;  // taken while the step before it was under way
        m_returned = false;
        m_duringTaken = false;
        if (Finished()) {
            Say("done");
            QApplication::quit();
            return;
        }
        Say("calling " + Step());
        if (Step().find("@worker") != std::string::npos) {
            std::thread([this] {
                const std::string answer = Call();
                QMetaObject::invokeMethod(&m_window, [this, answer] { Returned(answer); }, Qt::QueuedConnection);
            }).detach();
        } else {
            QTimer::singleShot(10, &m_window, [this] { Returned(Call()); });
        }
    }

    void Tick()
    {
        if (QThread::currentThread() != m_window.thread())
            Say("tick off the main thread");
        ++m_ticks;
        const bool mapped = m_window.windowHandle() != nullptr && m_window.windowHandle()->isExposed();
        if (m_next < 0 && mapped) {
            StartNextStep();
        } else if (m_returned && m_ticks >= m_ticksAtReturn + 3) {
            Say("ticking " + Step());
            StartNextStep();
        } else if (m_next >= 0 && !m_returned) {
            TakeDuringStep();
        }
    }

    HostSetting m_setting;
    std::vector<std::string> m_steps;
    CHostWindow m_window{"A host with a window of its own"};
    QTimer m_timer;
    int m_next = -1;  // the step under way
    unsigned m_ticks = 0;
    unsigned m_ticksAtReturn = 0;
    bool m_returned = false;  // the step under way has returned
    bool m_duringTaken = false;  // the @during step after the one under way has been called
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: qt_host PORT PACKAGE FIRMWARE STEP...\n");
        return 2;
    }
    CHost host({argv[1], argv[2], argv[3]}, std::vector<std::string>(argv + 4, argv + argc));
    host.TakeStepOutsideTheLoop();
    QApplication::exec();
    return host.Finished() ? 0 : 1;
}
