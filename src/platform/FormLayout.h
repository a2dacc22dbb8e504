// Places controls at pixel rectangles and keeps their locked edges when the window resizes.
#pragma once

#include <QFont>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;

namespace veltrano {

enum Lock : int { LockLeft = 1, LockTop = 2, LockRight = 4, LockBottom = 8 };

class FormLayout : public QObject {
    Q_OBJECT
public:
    // The form is laid out for designSize; the container takes that size now.
    FormLayout(QWidget* container, QSize designSize);

    // Places a control at (left, top, width, height) of the design. A locked
    // right (bottom) edge keeps its distance to the container's right (bottom);
    // with left and right both locked the control stretches.
    template <class W>
    W* place(W* control, int left, int top, int width, int height, int locks = LockLeft | LockTop)
    {
        add(control, QRect(left, top, width, height), locks);
        return control;
    }
    void add(QWidget* control, QRect designRect, int locks);

    QWidget* container() const { return container_; }
    // Puts every control where its locks say for the container's current size.
    void relayout();
    // Moves a control to `rect` (container pixels) now, and rebases a placed
    // control's design rectangle so that later relayouts keep it there, its
    // locked edges following the container from here on.
    void move(QWidget* control, QRect rect);

    // Run after every relayout that a change of the container's size caused:
    // the window's own resize handling, which sees the controls already re-placed.
    std::function<void()> Resized;

    // What a control needs to show whole (wholeSize, or a window's own answer for a control
    // whose text changes).
    using Needs = std::function<QSize(const QWidget& control)>;
    // Whether every placed control that is not hidden shows whole in a container of `size`:
    // it lies inside the container (as far as it did at the design size), a stretching one is
    // at least as wide and high as it needs, a label's text (as wide as it needs) fits it, and
    // nothing stacked above a control covers its content (a label's text, another control
    // whole; a label without a background of its own covers only its text).
    bool wholeAt(QSize size, const Needs& needs) const;
    // The least container size at which every control shows whole (wholeAt), each dimension
    // from the design size down; larger than the design where even that is not enough.
    QSize leastSize(const Needs& needs) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Placed {
        QWidget* control;
        QRect rect;
        int locks;
    };
    QRect rectFor(const Placed& p, QSize size) const;
    QWidget* container_;
    QSize design_;
    QSize lastSize_;
    std::vector<Placed> placed_;
};

// Makes a label beside its field as wide as the widest of `texts` in its font, so that each
// shows whole. A label aligned right grows to the left; any other grows to the right, and
// where its text would then reach its field, the field moves right to clear it.
void fitLabelBesideField(FormLayout& form, QLabel* label, QWidget* field, const QStringList& texts);
// The same for a label that needs `needed` pixels, its frame included.
void fitLabelBesideField(FormLayout& form, QLabel* label, QWidget* field, int needed);

// What a control needs to show whole: a label the size of its text (without its access-key
// marks) and its frame, any other control its least size hint or its least size, the larger.
QSize wholeSize(const QWidget& control);

// A font whose pixel size is the given point size, as the forms were drawn at
// 72 pixels per inch; "System" or an empty family is the application's font,
// and a size of 0 or less is 12.
QFont pixelFont(const QString& family, double pointSize, bool bold = false, bool italic = false);

} // namespace veltrano
