/*
 * Checks the front-to-back order of the open windows and the look-ups that rest on it. The list is
 * one shared instance, so each test has to leave it empty for the counts and positions in the next
 * to hold.
 */
#include "platform/BaseWindow.h"
#include "platform/WindowList.h"

#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace veltrano;

namespace {

class Alpha : public BaseWindow {
public:
    Alpha() : BaseWindow(nullptr) {}
    static Alpha* makeInstance() { return new Alpha; }
};
class Beta : public BaseWindow {
public:
    Beta() : BaseWindow(nullptr) {}
};
class AlphaChild : public Alpha {};

} // namespace

TEST(WindowList, NewAndShownWindowsComeToTheFrontAndHiddenOnesStayListed)
{
    auto a = std::make_unique<Alpha>();
    auto b = std::make_unique<Beta>();
    WindowList& list = WindowList::instance();
    // Neither window has been shown yet: construction alone lists them, the newest in front.
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.window(0), b.get());
    EXPECT_EQ(list.window(1), a.get());

    a->show();
    EXPECT_EQ(list.window(0), a.get());
    a->hide();
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.window(0), a.get());
    EXPECT_EQ(list.window(2), nullptr);

    b.reset();
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.window(0), a.get());
}

TEST(WindowList, ActivationBringsAWindowToTheFront)
{
    auto a = std::make_unique<Alpha>();
    auto b = std::make_unique<Beta>();
    a->show();
    b->show();
    ASSERT_EQ(WindowList::instance().window(0), b.get());
    a->activateWindow();
    // The window system reports activation through events, so the test waits for them before it
    // looks at the order.
    ASSERT_TRUE(QTest::qWaitForWindowActive(a.get()));
    EXPECT_EQ(WindowList::instance().window(0), a.get());
}

TEST(WindowList, InstanceOfTestsFollowTheClassTreeAndKindsAreKept)
{
    auto a = std::make_unique<Alpha>();
    auto child = std::make_unique<AlphaChild>();
    auto b = std::make_unique<Beta>();
    QDialog dialog;
    // A plain QDialog is no BaseWindow, so it is listed by hand and must be removed by hand before
    // it goes out of scope.
    WindowList::instance().add(&dialog, MovableModalFrame);
    EXPECT_TRUE(isA<Alpha>(child.get()));
    EXPECT_FALSE(isA<Beta>(a.get()));
    // b was made after both, yet it is passed over because it is no Alpha.
    EXPECT_EQ(WindowList::instance().frontMost<Alpha>(), child.get());
    EXPECT_EQ(WindowList::instance().backMost<Alpha>(), a.get());
    EXPECT_EQ(WindowList::instance().frameKind(&dialog), MovableModalFrame);
    EXPECT_EQ(WindowList::instance().frameKind(b.get()), DocumentFrame);
    WindowList::instance().remove(&dialog);
}

TEST(WindowList, ImplicitInstanceIsMadeOnFirstRequestAndAgainAfterItIsGone)
{
    EXPECT_EQ(ImplicitInstance<Alpha>::existing(), nullptr);
    Alpha& first = ImplicitInstance<Alpha>::get();
    EXPECT_EQ(&ImplicitInstance<Alpha>::get(), &first);
    // Deleting the window has to clear the kept instance, or existing() would return a dangling
    // pointer.
    delete &first;
    EXPECT_EQ(ImplicitInstance<Alpha>::existing(), nullptr);
    Alpha& second = ImplicitInstance<Alpha>::get();
    EXPECT_EQ(ImplicitInstance<Alpha>::existing(), &second);
    delete &second;
}
