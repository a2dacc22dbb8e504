// A separator bar between the section window's panes: a thin grey frame that
// reports its mouse events to the window and shows the split cursor.
#pragma once

#include <QFrame>

#include <cstdint>
#include <functional>

namespace veltrano {

class SeparatorBar : public QFrame {
    Q_OBJECT
public:
    explicit SeparatorBar(QWidget* parent = nullptr);

    // Events raised to the window; positions are relative to the bar as it is at
    // that moment. A press answered true sends the following drags here.
    std::function<bool(int32_t x, int32_t y)> MouseDown;
    std::function<void(int32_t x, int32_t y)> MouseDrag;
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool dragging_ = false;
};

} // namespace veltrano
