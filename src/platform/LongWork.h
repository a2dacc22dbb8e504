// An operation a user started whose loops may run long (a file read, every station
// recomputed): the wait cursor once it has run for half a second; once it has run for
// about two, a progress dialog with Cancel (through the dialog seam), the windows painted
// between the pieces of its loops and no other operation started; on Cancel, what it
// changed is put back. What the windows show of it may wait until its work is done
// (whenDone): then Cancel is looked at one last time and offered no more, and the windows
// change. Its message boxes are said once it is over. Cancelled, what it made is given back
// to the system as it ends.
#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>

class QWidget;

namespace veltrano {

// Thrown out of a loop's step once the user cancelled; the outermost LongWork::run takes it.
struct WorkCancelled {};

class LongWork {
public:
    // Runs `work` as one operation over the parent, the text said by its progress dialog; an
    // operation started inside it is part of it. True once it ran to its end. False when the
    // user cancelled it: the undo steps it kept (onCancel) are run, the last first, once the
    // dialog is gone. False also, with nothing run, when it would start from inside the
    // running operation's dialog (another operation: the dialog takes no input but its own).
    // Other exceptions pass, and the undo steps are dropped.
    // What the operation says in message boxes (Dialogs::message, within it) is said once it is
    // over, its progress dialog gone and the windows showing what it did: handed to
    // `sayOnceShown`, where given, which says it once they do (as an edit of the document
    // around the operation ends), else said as `run` returns; never once the user cancelled.
    static bool run(QWidget* parent, const QString& text, const std::function<void()>& work,
        const std::function<void(std::function<void()>)>& sayOnceShown = {});
    // Within an operation, keeps a message box to be said once it is over (run) and returns
    // true; false outside one, where Dialogs::message says it at once.
    static bool keepMessage(QWidget* parent, const QString& text);
    // A number of the running operation, 0 outside one (each operation has its own).
    static uint64_t current();
    // Keeps what puts back a change the running operation is about to make; nothing outside one.
    static void onCancel(std::function<void()> undo);
    // Keeps what shows the running operation's outcome in the windows, to run once its work is
    // done: after a last look at Cancel (a Cancel pressed before is honoured and `show` never
    // runs), with the progress dialog offering Cancel no more; in the order given. Outside an
    // operation, or once its work is done (from such a show too), it runs at once.
    static void whenDone(std::function<void()> show);
    // Between two pieces of a loop, `done` of `total`: the wait cursor, the progress dialog and
    // the events; throws WorkCancelled once the user cancelled (while the dialog offers Cancel).
    // Nothing outside an operation.
    static void step(int64_t done, int64_t total);

    // The wait cursor from now on, without the usual half second: for an operation the user
    // waits for from its start (a file opened). Nothing outside an operation.
    static void showWaitCursor();

    // Names the work under way in the running operation's progress dialog (the one showing, or
    // the one still to come, from its next step on) while it lives, and gives back the name it
    // replaced as it goes: a long operation says which stage it is at. An empty text, and a
    // stage outside an operation, name nothing.
    class Stage {
    public:
        explicit Stage(const QString& text);
        ~Stage();
        Stage(const Stage&) = delete;
        Stage& operator=(const Stage&) = delete;

    private:
        uint64_t operation_ = 0;
        QString replaced_;
    };

    // When the wait cursor and the progress dialog come (half a second and two seconds), for
    // tests; the previous pair is returned.
    struct Delays {
        std::chrono::milliseconds cursor;
        std::chrono::milliseconds dialog;
    };
    static Delays setDelays(Delays delays);
};

// The wait cursor at once while it lives: for a command that is no operation of its own (no
// progress dialog, no Cancel) but takes a moment on a large input.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace veltrano
