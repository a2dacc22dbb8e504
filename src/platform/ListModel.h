// The cells of the editable list: one small record a row, a text only where one was
// written, styles and tags only where set, and cells shown from a source.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

namespace veltrano {

class CellSource;

// Rows and columns count from 0. Every function asked about a cell outside the table
// answers as an empty cell would and writes nothing. Cell types are EditableList::Type's
// values (0 the column's, 1 normal, 2 check box, 3 editable).
class ListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ListModel(QObject* parent = nullptr);
    ~ListModel() override;

    // QAbstractTableModel.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int rows() const { return static_cast<int>(rows_.size()); }
    int columns() const { return columns_; }
    void setColumns(int columns);
    // Inserts `count` rows at `row`, the first of them holding `cells`.
    void insertRowsAt(int row, int count, const QStringList& cells = {});
    // Appends one row a list of cells, the view told once.
    void appendRows(std::vector<QStringList> rows);
    void removeRowAt(int row);
    void setRows(int count);

    bool contains(int row, int column) const;
    QString text(int row, int column) const;
    // Gives the cell a text of its own (a bound cell lets go of its source); tells the
    // view when the cell shows another text, or showed its source's.
    void setText(int row, int column, const QString& text);

    // Shows the column's cell of every row from the source with that row's key (see
    // EditableList::showColumnFrom); no notice to the view.
    void bindColumn(int column, const std::vector<int32_t>& keys, const std::shared_ptr<const CellSource>& source);
    // Shows one cell from the source with that key; no notice. A column shows one
    // source: its cells bound to another keep their texts as their own.
    bool bindCell(int row, int column, int32_t key, const std::shared_ptr<const CellSource>& source);
    // Gives a bound cell the text it shows now as its own.
    void holdText(int row, int column);
    // The key a bound cell shows; false for a cell with a text of its own.
    bool boundKey(int row, int column, int32_t& key) const;
    std::shared_ptr<const CellSource> source(int column) const;

    QString heading(int column) const;
    void setHeading(int column, const QString& text);

    int columnType(int column) const;
    void setColumnType(int column, int type);
    int cellType(int row, int column) const;
    void setCellType(int row, int column, int type);
    int effectiveType(int row, int column) const;
    bool checked(int row, int column) const;
    void setChecked(int row, int column, bool checked);

    QFont font(int row, int column) const;    // the cell's own font settings (none: QFont())
    bool hasFont(int row, int column) const;  // whether the cell has a font of its own
    void setFont(int row, int column, const QFont& font);
    QColor textColor(int row, int column) const;
    void setTextColor(int row, int column, const QColor& color);

    QVariant rowTag(int row) const;
    void setRowTag(int row, const QVariant& tag);
    QVariant cellTag(int row, int column) const;
    void setCellTag(int row, int column, const QVariant& tag);

    // Puts row order[r] at r for every r; the view is told that every cell changed.
    void reorder(const std::vector<int>& order);

private:
    struct CellExtras {
        QVariant tag;
        QFont font;
        QColor color;
        bool hasFont = false;
        uint8_t type = 0;
        int8_t check = -1; // -1 none, else a Qt::CheckState
    };
    struct RowExtras {
        QVariant tag;
        std::vector<CellExtras> cells; // by column, as far as one was set
    };
    struct Row {
        QStringList texts;                  // by column, as far as one was written
        std::unique_ptr<RowExtras> extras;  // null while nothing is set
        int32_t key = 0;                    // what the bound cells show
        uint32_t bound = 0;                 // bit c: cell c shows its column's source
    };
    static constexpr int maxBoundColumns = 32;

    const CellExtras* extrasOf(int row, int column) const;
    CellExtras& extrasFor(int row, int column);
    bool isBound(const Row& row, int column) const;
    QString shownText(const Row& row, int column) const;
    // Gives the row's bound cells their texts now as texts of their own.
    void releaseBound(Row& row);
    // Makes `source` the column's, the column's cells in rows from..to-1 bound to
    // another keeping their texts as their own.
    void useSource(int column, const std::shared_ptr<const CellSource>& source, int from, int to);
    static void dropText(Row& row, int column);
    static void writeText(Row& row, int column, const QString& text);
    void changed(int row, int column);

    std::vector<Row> rows_;
    int columns_ = 0;
    std::vector<std::shared_ptr<const CellSource>> sources_;
    std::vector<QString> headings_;
    std::vector<bool> headingSet_;
    std::vector<uint8_t> columnTypes_;
};

} // namespace veltrano
