#pragma once
#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/WindowMover.h"

namespace platform {

// The fake: records the windows it was asked to move.
class RecordingWindowMover : public IWindowMover {
public:
    std::vector<QPointer<QWidget>> Moves;
    void StartMove(QWidget* window) override { Moves.emplace_back(window); }
};

}  // namespace platform
