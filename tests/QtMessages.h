// Qt warnings fail the test that causes them (tests/QtTestMain.cpp). A test that provokes
// one on purpose says so for a scope:
//
//     ExpectedQtMessage refused("QPainter::begin(): Returned false");
//
// The message must come (at least once) before the scope ends, or the test fails.
#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace veltrano::testing {

class ExpectedQtMessage {
public:
    explicit ExpectedQtMessage(QString text) : text_(std::move(text)) { active().push_back(this); }
    ~ExpectedQtMessage()
    {
        active().erase(std::find(active().begin(), active().end(), this));
        EXPECT_TRUE(seen_) << "the expected Qt message did not come: " << text_.toStdString();
    }
    ExpectedQtMessage(const ExpectedQtMessage&) = delete;
    ExpectedQtMessage& operator=(const ExpectedQtMessage&) = delete;

    // True when a scope expects the message (which counts as seen).
    static bool take(const QString& text)
    {
        for (ExpectedQtMessage* expected : active())
            if (expected->text_ == text) {
                expected->seen_ = true;
                return true;
            }
        return false;
    }

private:
    static std::vector<ExpectedQtMessage*>& active()
    {
        static std::vector<ExpectedQtMessage*> list;
        return list;
    }
    QString text_;
    bool seen_ = false;
};

} // namespace veltrano::testing
