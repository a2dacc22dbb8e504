// A cell of the editable list that can show a number without its text made yet.
#pragma once

#include <QString>
#include <QTableWidgetItem>
#include <QVariant>

namespace veltrano {

// A table item like any other, except that it can be given a number and a way to
// write it: the text is then made only when someone reads it (the view, for the
// rows it shows, or a reader of the cell), so that a column of many thousands of
// numbers is rewritten cheaply. Writing a text to it makes it a text cell again.
class ListCell : public QTableWidgetItem {
public:
    using Format = QString (*)(double);

    ListCell() = default;

    // Shows `value` written by `format` from now on; no notice to the view.
    void showNumber(double value, Format format);
    bool showsNumber() const { return format_ != nullptr; }

    QVariant data(int role) const override;
    void setData(int role, const QVariant& value) override;

private:
    double value_ = 0;
    Format format_ = nullptr;
};

} // namespace veltrano
