// A model window with a station window of type W opened, scripted dialogs, a recording
// section window, and the user's ways of editing the station list.
#pragma once

#include "modelwindow/ModelSettingsFixture.h"

#include "platform/EditNumberField.h"
#include "platform/EditableList.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace veltrano::testing {

template <class W>
class StationListFixture : public ModelSettingsFixture {
protected:
    void TearDown() override
    {
        w = nullptr;
        ModelSettingsFixture::TearDown();
    }

    // Makes the window the model window opened (found through `linked`) the active window.
    W& activate(WindowLink* linked)
    {
        w = dynamic_cast<W*>(linked);
        if (w) {
            QApplication::setActiveWindow(w);
            [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(w);
        }
        callLog().clear();
        return *w;
    }
    // Links a recording section window to the model window.
    void linkSection()
    {
        section.madeFor = m.data();
        m->linkSectionWindow(&section);
        callLog().clear();
    }

    EditableList& list() { return *w->DataListBox(); }
    QString cell(int row, int column) { return list().Cell(row, column); }
    QStringList column(int c)
    {
        QStringList texts;
        for (int row = 0; row < list().ListCount(); ++row)
            texts << cell(row, c);
        return texts;
    }
    QString f(double x) const { return this->m->formattedString(x); }
    // The IDs from..to, as the ID column shows them.
    static QStringList numbers(int from, int to)
    {
        QStringList ids;
        for (int k = from; k <= to; ++k)
            ids << QString::number(k);
        return ids;
    }

    static QPoint cellCenter(EditableList& l, int row, int column)
    {
        return l.visualRect(l.model()->index(row, column)).center();
    }
    void clickCell(int row, int column)
    {
        list().scrollTo(list().model()->index(row, column));
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, cellCenter(list(), row, column));
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(QApplication::focusWidget(), k, mods);
    }
    static void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    // Edits a cell as the user does: click, type over the text, Return.
    void editCell(int row, int column, const QString& text)
    {
        clickCell(row, column);
        key(Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            key(Qt::Key_Delete);
        else
            type(text);
        key(Qt::Key_Return);
    }
    // Clicks the heading of a column, which sorts the list by it.
    void clickHeading(int c)
    {
        QHeaderView* header = list().horizontalHeader();
        const QPoint at(header->sectionViewportPosition(c) + header->sectionSize(c) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    // Types a station count and commits it with Return.
    void typeCount(const QString& text)
    {
        w->EditNumMeasurements()->setFocus();
        w->EditNumMeasurements()->setText(text);
        key(Qt::Key_Return);
    }
    // Types into the offset field and leaves it.
    void typeOffset(const QString& text)
    {
        w->DCOffsetEF()->setFocus();
        w->DCOffsetEF()->setText(text);
        list().setFocus();
    }
    // The row that shows station k.
    int rowOf(int32_t k)
    {
        for (int row = 0; row < list().ListCount(); ++row)
            if (w->stationOfRow(row) == k)
                return row;
        return -1;
    }
    QString rms() { return w->RMSText()->text(); }

    FakeSection section;
    W* w = nullptr;
};

} // namespace veltrano::testing
