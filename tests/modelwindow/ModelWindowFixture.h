// A shown, opened model window with scripted dialogs, recording neighbours and the menu marks as the model's context.
#pragma once

#include "modelwindow/ModelWindowBase.h"

#include "common/Menus.h"
#include "platform/EditableList.h"
#include "platform/UnixButton.h"

#include <QApplication>
#include <QTest>

#include <vector>

namespace veltrano {

// What only the window itself uses, read by the tests.
class ModelTableInternals {
public:
    static bool editingPoints(const ModelTable& m) { return m.editingPoints; }
    static bool loading(const ModelTable& m) { return m.loading; }
    // The text each vertex cell was last formatted to (row by row: x, depth, dip).
    static std::vector<QString> writtenVertexTexts(const ModelTable& m)
    {
        std::vector<QString> texts;
        for (const auto& row : m.writtenVertices_)
            for (const auto& cell : row)
                texts.push_back(cell.text);
        return texts;
    }
};

namespace testing {

class ModelWindowFixture : public ModelWindowBase {
protected:
    // Shown and made the active window, as the user works with it.
    void SetUp() override
    {
        ModelWindowBase::SetUp();
        m->show();
        QApplication::setActiveWindow(m);
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(m);
        callLog().clear();
    }

    EditableList& bodiesList() { return *m->ListBox1(); }
    EditableList& vertexList() { return *m->GeometryListBox(); }

    static QPoint cellCenter(EditableList& list, int row, int column)
    {
        return list.visualRect(list.model()->index(row, column)).center();
    }
    static void clickCell(EditableList& list, int row, int column)
    {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cellCenter(list, row, column));
    }
    // The focused widget gets the keys, as with a real keyboard.
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(QApplication::focusWidget(), k, mods);
    }
    static void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    // Replaces the text of the edited cell and commits it with Return.
    static void retype(const QString& text)
    {
        key(Qt::Key_A, Qt::ControlModifier);
        type(text);
        key(Qt::Key_Return);
    }
    // Edits a cell as the user does: click, type over the text, Return.
    static void editCell(EditableList& list, int row, int column, const QString& text)
    {
        clickCell(list, row, column);
        retype(text);
    }

    // Opens both data windows and links a section window; the model window stays in front.
    void openNeighbours()
    {
        m->OpenDataWindow();
        m->OpenMagWindow();
        m->linkSectionWindow(&section);
        QApplication::setActiveWindow(m);
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(m);
        callLog().clear();
    }
    // Sets the View flags as the View menu does: columns, entries and marks follow.
    void setView(bool gravity, bool induced, bool remanent)
    {
        m->document().setView({gravity, induced, remanent});
        m->setMagView();
    }
    // The model as saved: nothing to ask about.
    void markSaved()
    {
        m->markSaved();
        callLog().clear();
    }

    void clickAdd() { QTest::mouseClick(m->AddBodyButton(), Qt::LeftButton); }
    void clickDelete() { QTest::mouseClick(m->DeleteBodyButton(), Qt::LeftButton); }
    // Adds bodies with the Add button while the bodies list has the focus.
    void addBodies(int count)
    {
        bodiesList().setFocus();
        for (int i = 0; i < count; ++i)
            clickAdd();
    }
    void focusVertices(int row = -1)
    {
        if (row >= 0)
            vertexList().setListIndex(row);
        vertexList().setFocus();
    }

};

} // namespace testing
} // namespace veltrano
