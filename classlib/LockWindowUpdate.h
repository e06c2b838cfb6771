#pragma once
// Locks painting of one window for a scope: the lock is released when the scope ends, also when an
// exception leaves it, and does nothing if the window went away meanwhile.
#include <QPointer>
#include <QWidget>

class TLockWindowUpdate {
public:
    explicit TLockWindowUpdate(QWidget* window) : window_(window)
    {
        if (window_)
            window_->setUpdatesEnabled(false);
    }
    ~TLockWindowUpdate()
    {
        if (window_)
            window_->setUpdatesEnabled(true);
    }
    TLockWindowUpdate(const TLockWindowUpdate&) = delete;
    TLockWindowUpdate& operator=(const TLockWindowUpdate&) = delete;

private:
    QPointer<QWidget> window_;
};
