// A shown window with an editable list, a field and a button; the list's events recorded as text.
#pragma once

#include "QStringPrinting.h"

#include "platform/EditableList.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <ostream>

namespace veltrano::test {

// Owns a complete small window. Qt's parent-child ownership deletes the list, field and button
// with `window`, so the raw pointers must not be deleted or used after it. The recording callbacks
// capture `this`, so the object must stay at one address while the window lives.
struct ListWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    EditableList* list = nullptr;
    QLineEdit* field = nullptr;
    QPushButton* button = nullptr;
    QStringList events;
    // Receives the list's events; it goes before `events`.
    QObject receiver;

    explicit ListWindow(int rows = 3)
    {
        // Giving the layout its window here means each addWidget below also makes the widget a
        // child of that window.
        auto* layout = new QVBoxLayout(window.get());
        list = new EditableList;
        field = new QLineEdit;
        button = new QPushButton(QStringLiteral("Act"));
        layout->addWidget(list);
        layout->addWidget(field);
        layout->addWidget(button);
        list->setHeadings({QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Value")});
        list->setColumnType(1, EditableList::Type::Editable);
        list->setColumnType(2, EditableList::Type::Editable);
        // Rows count from 0 but their texts from 1: row 0 holds "1", "body 1" and "2.67".
        for (int r = 0; r < rows; ++r)
            list->AddRow({QString::number(r + 1), QStringLiteral("body %1").arg(r + 1), QStringLiteral("2.67")});
        record();
        window->resize(400, 300);
        window->show();
        QApplication::setActiveWindow(window.get());
        // Waits for activation, since focus changes need an active window. The result is dropped,
        // so a timeout does not fail the constructor.
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(window.get());
        // Focus starts outside the list, and the log is emptied afterwards, so a test sees nothing
        // of the set-up.
        field->setFocus();
        events.clear();
    }

    // Call it once: a second call would connect the signals again and log their events twice.
    void record()
    {
        EditableList* l = list;
        l->CellClick = [this](int r, int c, int, int) { events << QStringLiteral("CellClick %1 %2").arg(r).arg(c); return false; };
        QObject* r = &receiver;
        QObject::connect(l, &EditableList::CellGotFocus, r,
            [this](int row, int c) { events << QStringLiteral("CellGotFocus %1 %2").arg(row).arg(c); });
        // Reads the cell as the signal arrives, for example "CellLostFocus 0 1 body 1". The text
        // is filled in last, so a "%1" inside it is not taken for a placeholder.
        QObject::connect(l, &EditableList::CellLostFocus, r, [this, l](int row, int c) {
            events << QStringLiteral("CellLostFocus %1 %2 %3").arg(row).arg(c).arg(l->Cell(row, c));
        });
        QObject::connect(l, &EditableList::CellAction, r,
            [this](int row, int c) { events << QStringLiteral("CellAction %1 %2").arg(row).arg(c); });
        QObject::connect(l, &EditableList::GotFocus, r, [this] { events << QStringLiteral("GotFocus"); });
        QObject::connect(l, &EditableList::LostFocus, r, [this] { events << QStringLiteral("LostFocus"); });
        QObject::connect(l, &EditableList::Change, r, [this, l] { events << QStringLiteral("Change %1").arg(l->ListIndex()); });
    }

    // As a window does before it is deleted: close it, so that the list's last events
    // reach an owner that still exists.
    ~ListWindow() { window->close(); }

    QPoint cellCenter(int row, int column) const
    {
        // The rectangle is in viewport coordinates, which is why clickCell sends its click to the
        // viewport and not to the list.
        return list->visualRect(list->model()->index(row, column)).center();
    }

    void clickCell(int row, int column)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCenter(row, column));
    }

    // The focused widget gets the key, as with a real keyboard.
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(QApplication::focusWidget(), k, mods);
    }
    static void type(const QString& text)
    {
        // The focused widget is looked up once, so the whole text goes to it even if a character
        // moves the focus.
        QTest::keyClicks(QApplication::focusWidget(), text);
    }

    // Returns the log and empties it, so each check covers just what happened since the previous
    // one.
    QStringList take()
    {
        QStringList out = events;
        events.clear();
        return out;
    }
};

} // namespace veltrano::test
