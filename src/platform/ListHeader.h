// The heading row of a list: a heading wider than its column is cut at its right end
// with a visible mark (its item's tooltip holds it whole), never clipped at both ends.
#pragma once

#include <QHeaderView>

namespace veltrano {

class ListHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit ListHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    // The heading's text, cut to the room its label has in the section as painted.
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
};

} // namespace veltrano
