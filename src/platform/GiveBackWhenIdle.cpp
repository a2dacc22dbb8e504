#include "platform/GiveBackWhenIdle.h"

#include "platform/LongWork.h"

#include "model/FreedMemory.h"

#include <QCoreApplication>
#include <QEvent>

#include <utility>

namespace veltrano {

GiveBackWhenIdle::GiveBackWhenIdle(std::chrono::milliseconds quiet)
{
    timer_.setSingleShot(true);
    timer_.setInterval(quiet);
    connect(&timer_, &QTimer::timeout, this, &GiveBackWhenIdle::quietMomentEnded);
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
    // What start-up made is given back after the first quiet moment.
    timer_.start();
}

GiveBackWhenIdle::~GiveBackWhenIdle()
{
    waitForPass();
}

bool GiveBackWhenIdle::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        ++inputs_;
        owed_ = true;
        if (!timer_.isActive()) {
            inputsAtStart_ = inputs_;
            timer_.start();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void GiveBackWhenIdle::quietMomentEnded()
{
    // Ended early (a test), the moment is over all the same.
    timer_.stop();
    const bool operation = LongWork::current() != 0;
    const bool quiet = inputs_ == inputsAtStart_ && !operation && !operationSeen_ && !passRunning_;
    operationSeen_ = operation;
    if (operation)
        owed_ = true;
    if (!quiet) {
        inputsAtStart_ = inputs_;
        timer_.start();
        return;
    }
    if (std::exchange(owed_, false))
        startPass();
}

void GiveBackWhenIdle::startPass()
{
    waitForPass();
    try {
        // The blocks made on the pool's threads at once (a moment), the pool free again before
        // the slow part begins.
        FreedMemoryPass pass;
        passRunning_ = true;
        try {
            pass_ = std::thread([this, pass = std::move(pass)]() mutable {
                pass.end();
                passRunning_ = false;
            });
        } catch (...) {
            // No thread to be had: the pass ends here, once.
            passRunning_ = false;
        }
    } catch (...) {
        // Nothing given back this time; the next quiet moment after any input tries again.
        passRunning_ = false;
    }
}

void GiveBackWhenIdle::waitForPass()
{
    if (pass_.joinable())
        pass_.join();
}

} // namespace veltrano
