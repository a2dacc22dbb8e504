// The model window's unsaved mark follows its document, whoever marks the document changed or saved.
#include "modelwindow/ModelWindowBase.h"

#include <QEvent>

#include <gtest/gtest.h>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// Counts the window's changes of its modified mark, each of which shows the title anew.
class MarkChanges : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ModifiedChange)
            ++count;
        return false;
    }
};

class ModelTableSavedMarkTest : public ModelWindowBase {};

TEST_F(ModelTableSavedMarkTest, AChangeMarkedOnTheDocumentMarksTheWindowOnceAndASaveClearsIt)
{
    MarkChanges changes;
    m->installEventFilter(&changes);
    ASSERT_FALSE(m->isWindowModified());

    // As a window that edits the model through the document marks it, at every key.
    for (int key = 0; key < 3; ++key)
        m->document().markChanged();
    EXPECT_TRUE(m->document().changed());
    EXPECT_TRUE(m->isWindowModified());
    EXPECT_EQ(changes.count, 1) << "the title is shown anew only the first time";

    m->document().markSaved();
    EXPECT_FALSE(m->document().changed());
    EXPECT_FALSE(m->isWindowModified());

    // The window's own forwards mark the same document.
    m->markChanged();
    EXPECT_TRUE(m->document().changed());
    EXPECT_TRUE(m->isWindowModified());
    m->markSaved();
    EXPECT_FALSE(m->document().changed());
    EXPECT_FALSE(m->isWindowModified());
    m->removeEventFilter(&changes);
}

} // namespace
