// The application's window list, front to back, with each window's frame kind.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace veltrano {

// Frame kinds of the windows the program makes.
enum FrameKind : int {
    DocumentFrame = 0,
    MovableModalFrame = 8,
    ModalFrame = 1,
};

// Every top-level window of the program registers here when it is made and
// leaves when it is destroyed. Showing or activating a window brings it to the
// front; hiding it keeps it listed where it is.
class WindowList : public QObject {
    Q_OBJECT
public:
    static WindowList& instance();

    // Lists a window at the front (again, when already listed).
    void add(QWidget* window, int frameKind = DocumentFrame);
    void remove(QWidget* window);
    void bringToFront(QWidget* window);

    // Number of listed windows; window(0) is the front-most.
    int count() const;
    QWidget* window(int index) const;
    int frameKind(const QWidget* window) const;
    bool contains(const QWidget* window) const;

    // The front-most listed window of class T (hidden ones included), or none.
    template <class T>
    T* frontMost() const
    {
        for (int i = 0; i < count(); ++i)
            if (auto* w = dynamic_cast<T*>(window(i)))
                return w;
        return nullptr;
    }
    // The back-most listed window of class T, or none.
    template <class T>
    T* backMost() const
    {
        T* found = nullptr;
        for (int i = 0; i < count(); ++i)
            if (auto* w = dynamic_cast<T*>(window(i)))
                found = w;
        return found;
    }

signals:
    // A listed window became the active one (it is at the front now).
    void activated(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowList();
    struct Entry {
        QPointer<QWidget> window;
        int frameKind;
    };
    void prune() const;
    int indexOf(const QWidget* window) const;
    mutable std::vector<Entry> entries_;
    bool filterInstalled_ = false;
};

// Instance-of test on a listed window.
template <class T>
bool isA(const QWidget* window)
{
    return dynamic_cast<const T*>(window) != nullptr;
}

// The implicit single instance of a window class: made on first request, made
// anew after the previous one was destroyed.
template <class T>
class ImplicitInstance {
public:
    static T* existing() { return slot().data(); }
    static T& get()
    {
        if (!slot())
            slot() = T::makeInstance();
        return *slot();
    }
    static void set(T* window) { slot() = window; }

private:
    static QPointer<T>& slot()
    {
        static QPointer<T> instance;
        return instance;
    }
};

} // namespace veltrano
