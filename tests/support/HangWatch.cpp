/*
 * A GoogleTest listener backed by its own watch thread. OnTestStart and OnTestEnd update the
 * shared state under mutex_ and wake the thread. The thread waits out each test's limit. On expiry
 * it posts a step to the application's event loop that fails the test, describes the open windows
 * and closes modal ones. If the test still runs after the grace period, the thread ends the
 * process.
 */
#include "tests/support/HangWatch.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <sstream>

namespace {

// Whole seconds, truncated: 1500 ms gives 1.
long long Seconds(std::chrono::milliseconds span) { return static_cast<long long>(span.count() / 1000); }

void DescribeFileDialog(std::ostringstream& out, const QWidget& window)
{
    const auto* dialog = qobject_cast<const QFileDialog*>(&window);
    if (!dialog)
        return;
    const auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    out << " folder \"" << dialog->directory().absolutePath().toStdString() << "\" name box \""
        << (nameBox ? nameBox->text().toStdString() : std::string("?")) << "\" filter \""
        << dialog->selectedNameFilter().toStdString() << "\"";
}

}  // namespace

std::string DescribeOpenWindows()
{
    // Widget queries need a QApplication; with only a QCoreApplication, or none, the answer is
    // plain text.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return "no application";
    std::ostringstream out;
    const QWidget* modal = QApplication::activeModalWidget();
    const QWidget* popup = QApplication::activePopupWidget();
    int shown = 0;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        // shown is 0 only for the first visible window, so "; " separates later ones.
        out << (shown++ ? "; " : "") << window->metaObject()->className();
        if (!window->objectName().isEmpty())
            out << " " << window->objectName().toStdString();
        out << " \"" << window->windowTitle().toStdString() << "\"";
        if (window == modal)
            out << " (modal)";
        if (window == popup)
            out << " (pop-up)";
        DescribeFileDialog(out, *window);
    }
    return shown ? out.str() : "no visible window";
}

int CloseModalWindows()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 0;
    int closed = 0;
    // Closing one modal window may bring up the next (a message box after a dialog): a few rounds.
    for (int round = 0; round < 10; ++round) {
        // Pop-ups go first. The QPointer turns null if closing deletes the window, which the
        // visibility check below relies on.
        QPointer<QWidget> window = QApplication::activePopupWidget();
        if (!window)
            window = QApplication::activeModalWidget();
        if (!window)
            break;
        if (auto* dialog = qobject_cast<QDialog*>(window.data()))
            dialog->reject();
        else
            window->close();
        // A window that refuses to close is hidden, so that the loop waiting on it can end.
        if (window && window->isVisible())
            window->hide();
        // Counted even when the window was only hidden; after ten rounds the loop stops whatever
        // remains.
        ++closed;
    }
    return closed;
}

// thread_ is the last member declared, so the watch starts only once the other members exist.
HangWatch::HangWatch(std::chrono::milliseconds limit, std::chrono::milliseconds grace)
    : limit_(limit), grace_(grace), thread_([this] { watch(); })
{
}

HangWatch::~HangWatch()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so the watch cannot miss it between testing stopping_ and waiting.
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

std::optional<std::chrono::milliseconds> HangWatch::LimitFromEnvironment(std::chrono::milliseconds fallback)
{
    const char* text = std::getenv("PELLDRIN_TEST_HANG_SECONDS");
    // Only the exact text "0" turns the watch off: "00" or "abc" parse to 0 and fall back, and so
    // does "-5".
    if (text && std::string_view(text) == "0")
        return std::nullopt;
    const long seconds = text ? std::strtol(text, nullptr, 10) : 0;
    return seconds > 0 ? std::chrono::milliseconds(seconds * 1000) : fallback;
}

void HangWatch::OnTestStart(const testing::TestInfo& test)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A new number per test keeps a late step for an earlier test from acting on this one.
        ++test_;
        running_ = true;
        name_ = std::string(test.test_suite_name()) + "." + test.name();
        started_ = std::chrono::steady_clock::now();
    }
    changed_.notify_all();
}

void HangWatch::OnTestEnd(const testing::TestInfo&)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        running_ = false;
    }
    changed_.notify_all();
}

void HangWatch::watch()
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        if (!running_) {
            changed_.wait(lock);
            continue;
        }
        const uint64_t test = test_;
        // True once the watched test has ended, another has started, or the watch stops.
        auto moved = [this, test] { return stopping_ || !running_ || test_ != test; };
        // True means the test moved before started_ + limit_: with a 60 s limit, a test started at
        // t is watched until t + 60 s.
        if (changed_.wait_until(lock, started_ + limit_, moved))
            continue;

        // Copied while locked, since name_ changes with the next test.
        const std::string name = name_;
        std::fprintf(stderr, "[ HANG     ] %s has run %lld s: failing it and closing its modal windows\n", name.c_str(),
                     Seconds(limit_));
        std::fflush(stderr);
        // Queued to the application's thread, where the test waits. Without an application only
        // the grace wait and exit remain.
        if (QCoreApplication* app = QCoreApplication::instance()) {
            const long long limitSeconds = Seconds(limit_);
            QMetaObject::invokeMethod(
                app,
                [this, test, name, limitSeconds] {
                    {
                        std::lock_guard<std::mutex> guard(mutex_);
                        // The step runs later; the test may have ended by then.
                        if (!running_ || test_ != test)
                            return;
                    }
                    ADD_FAILURE() << name << " still ran after " << limitSeconds
                                  << " s, waiting without an end; open windows: " << DescribeOpenWindows();
                    CloseModalWindows();
                },
                Qt::QueuedConnection);
        }
        // wait_for releases mutex_, which lets the posted step lock it.
        if (changed_.wait_for(lock, grace_, moved))
            continue;
        std::fprintf(stderr,
                     "[ HANG     ] %s still runs %lld s after its limit of %lld s and serves no events: ending the "
                     "test program\n[  FAILED  ] %s (hung)\n",
                     name.c_str(), Seconds(grace_), Seconds(limit_), name.c_str());
        std::fflush(stderr);
        std::fflush(stdout);
        // _Exit skips destructors and exit handlers, which the hung thread could block; the
        // flushes above are needed because it leaves stdio unflushed.
        std::_Exit(1);
    }
}
