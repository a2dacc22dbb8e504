// A number field as the user sees it: its number from the first character, cut to fit the field
// where it is too wide for it, its sign and exponent kept.
#pragma once

#include "platform/EditNumberField.h"

#include "model/NumberText.h"

#include <QFontMetrics>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace veltrano::testing {

// The significant digits of a number text's mantissa (every digit from the first that is not 0).
inline int significantDigitsOf(const std::string& text)
{
    const std::string mantissa = text.substr(0, text.find_first_of("eE"));
    int digits = 0;
    bool started = false;
    for (char c : mantissa) {
        if (c < '0' || c > '9')
            continue;
        started = started || c != '0';
        digits += started ? 1 : 0;
    }
    return digits;
}

// The field shows `whole`: all of it when it fits the field, else the same number to fewer digits
// (within half a unit of the last digit it shows), whole inside the field; from its first
// character either way (a text that fits its field shows whole wherever the caret is).
inline void expectFieldShowsNumber(const QLineEdit& field, const QString& whole)
{
    SCOPED_TRACE(field.objectName().toStdString() + " given " + whole.toStdString());
    const QString shown = field.text();
    const QFontMetrics metrics = field.fontMetrics();
    const int room = fieldTextRoom(field);
    if (metrics.horizontalAdvance(shown) > room) {
        EXPECT_EQ(field.cursorPosition(), 0) << "shown from its first character";
    }
    if (metrics.horizontalAdvance(whole) <= room) {
        EXPECT_EQ(shown, whole);
        return;
    }
    EXPECT_LE(metrics.horizontalAdvance(shown), room) << shown.toStdString();
    const std::optional<double> value = typedNumber(whole.toStdString());
    const std::optional<double> read = typedNumber(shown.toStdString());
    ASSERT_TRUE(value && read) << shown.toStdString();
    EXPECT_EQ(std::signbit(*read), std::signbit(*value)) << shown.toStdString();
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(*value))) + 1 - significantDigitsOf(shown.toStdString()));
    EXPECT_LE(std::fabs(*read - *value), unit / 2 * (1 + 1e-12)) << shown.toStdString();
}

} // namespace veltrano::testing
