/*
 * Runs a derived class's Execute on a std::thread that Start creates, keeps the message of any
 * exception that leaves it, and sets the finished flag when Execute ends. WaitFor or the
 * destructor joins the thread. Synchronize and Queue hand calls to the Qt application's thread, or
 * run them in place when already on it.
 */
#include "classlib/Thread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

TThread::~TThread()
{
    if (thread_.joinable()) {
        Terminate();
        thread_.join();
    }
}

void TThread::Start()
{
    if (started_)
        return;
    started_ = true;
    thread_ = std::thread([this] { Run(); });
}

void TThread::Run()
{
    // An exception leaving a thread ends the program; keep its message for the owner instead.
    try {
        Execute();
    } catch (const std::exception& e) {
        fatalMessage_ = e.what();
    } catch (...) {
        fatalMessage_ = "Unknown exception in thread";
    }
    finished_.store(true);
}

int TThread::WaitFor()
{
    // The id check keeps a thread from joining itself, which std::thread reports as an error;
    // ReturnValue is then read without a join.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
    return ReturnValue;
}

bool TThread::IsMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void TThread::Synchronize(const std::function<void()>& call)
{
    if (IsMainThread()) {
        call();
        return;
    }
    // Blocks until the queued call has run on the application's thread.
    QMetaObject::invokeMethod(QCoreApplication::instance(), call, Qt::BlockingQueuedConnection);
}

void TThread::Queue(std::function<void()> call)
{
    if (IsMainThread()) {
        call();
        return;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call), Qt::QueuedConnection);
}
