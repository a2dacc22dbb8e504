// The model window's unsaved mark follows its document, whoever marks the document changed or saved.
#include "modelwindow/ModelWindowBase.h"

#include "document/Blocks.h"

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

    // Put back as unsaved at every key.
    for (int key = 0; key < 3; ++key)
        m->document().restoreSavedState(true);
    EXPECT_TRUE(m->document().changed());
    EXPECT_TRUE(m->isWindowModified());
    EXPECT_EQ(changes.count, 1) << "the title is shown anew only the first time";

    m->document().markSaved();
    EXPECT_FALSE(m->document().changed());
    EXPECT_FALSE(m->isWindowModified());

    // An edit marks the document without telling it: the window shows the mark once the edit
    // is done, and a move done at every key shows the title anew only the first time.
    changes.count = 0;
    {
        const ModelDocument::Edit edit(m->document());
        m->document().addBody(veltrano::testing::block(0));
        EXPECT_TRUE(m->document().changed());
        EXPECT_FALSE(m->isWindowModified()) << "shown when the edit is done";
    }
    for (int key = 0; key < 3; ++key)
        m->document().shapeEdited(1);
    EXPECT_EQ(changes.count, 1);
    // The window's own forward marks the same document saved.
    EXPECT_TRUE(m->document().changed());
    EXPECT_TRUE(m->isWindowModified());
    m->markSaved();
    EXPECT_FALSE(m->document().changed());
    EXPECT_FALSE(m->isWindowModified());
    m->removeEventFilter(&changes);
}

} // namespace
