// A cell of the editable list that can show what its owner says now.
#pragma once

#include <QString>
#include <QTableWidgetItem>
#include <QVariant>

#include <cstdint>
#include <memory>

namespace veltrano {

// Where cells bound to it take their texts: the text of a key (a station, say),
// asked each time the cell is read. A source whose owner has gone answers "".
class CellSource {
public:
    virtual ~CellSource() = default;
    virtual QString cellText(int32_t key) const = 0;
};

// A table item like any other, except that it can be bound to a source and a
// key: its text is then the source's text of the key at the moment it is read
// (by the view, for the rows it shows, or by a reader of the cell), so that a
// column of many thousands of values follows them without a write per cell.
// Writing a text to it makes it a text cell again.
class ListCell : public QTableWidgetItem {
public:
    ListCell() = default;

    // No notice to the view.
    void bind(std::shared_ptr<const CellSource> source, int32_t key);
    bool isBound() const { return source_ != nullptr; }

    QVariant data(int role) const override;
    void setData(int role, const QVariant& value) override;

private:
    std::shared_ptr<const CellSource> source_;
    int32_t key_ = 0;
};

} // namespace veltrano
