#pragma once

#include "core/datastore/listrows.h"
#include "core/util/sortkeys.h"
#include "core/util/textsearch.h"

#include <QAbstractTableModel>
#include <QColor>

class QTimer;

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One column of a record list: its title, its width in pixels, its alignment, and where its text comes
// from: a field shown as stored (trimmed), or, when `text` is set, a function of a record of the rows (a
// name looked up in a map built beforehand, a type number turned into a word). With `text` set, `field`
// names the field it reads, so that opening the list looks at that field for damage too. `sortKind` says how a
// click on its title orders the rows.
struct RecordListColumn
{
    QString title;
    int width = 50;
    FieldRef field;
    // ISO 8859-1 bytes; overrides `field` when set
    std::function<std::string(const ListRows &rows, int32_t record)> text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    SortKind sortKind = SortKind::Text;
};

// How a list marks a record's row (a product low on stock): a colour behind the row and the reasons, shown
// as its tooltip. No reasons, no mark.
struct RecordListMark
{
    QColor background;
    QString reasons;
};

// The rows of a list window: the records the store read, in stored order unless a column sorts them, less those
// the search or the window's own filter leave out. Whatever the order, a row stands for its record: the
// model maps rows to record numbers (stored order, from 1) both ways, and a selected row stays on its record
// when the order or the search changes. The model keeps the rows as read and computes a cell's text only when
// the view asks for it, so filling costs the reading of the file and no more, whatever the number of records.
class RecordListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using RowFilter = std::function<bool(const ListRows &rows, int32_t record)>;
    using RowMarker = std::function<RecordListMark(const ListRows &rows, int32_t record)>;

    explicit RecordListModel(std::vector<RecordListColumn> columns, QObject *parent = nullptr);
    ~RecordListModel() override;

    // Shows the rows read (taken over by the model). The search, the filter and the order chosen stay.
    void show(std::unique_ptr<ListRows> rows);
    void clear();
    // The fields the columns show: the ones a list's read looks at for damage.
    std::vector<FieldRef> shownFields() const;

    // Keeps only the rows whose shown texts hold every word typed (case and vowel accents aside).
    void setSearch(const QString &typed);
    QString search() const { return m_searchText; }
    // Keeps only the records the filter passes (the invoice list's period, balance and buyer); none for all.
    void setRowFilter(RowFilter filter);
    // Applies the filter again after what it reads changed.
    void refilter();
    // Marks rows (colour and tooltip); none for no marks.
    void setRowMarker(RowMarker marker) { m_marker = std::move(marker); }
    // Orders the rows by a column (numbers and dates by value, text in Spanish order); column -1 for file order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int sortColumn() const { return m_sortColumn; }

    // The record number of a row, 0 for a row that is not there; the row of a record, -1 when it is not shown.
    int32_t recordOfRow(int row) const;
    int rowOfRecord(int32_t record) const;
    // The records shown, in the order of their rows.
    const std::vector<int32_t> &shownRecords() const { return m_rows; }
    // The rows read, or null before a fill.
    const ListRows *rows() const { return m_read.get(); }

    // The text of a cell as the list shows it (ISO 8859-1 turned into a QString).
    QString cellText(int row, int column) const;
    // The same for a record, shown or not.
    QString recordText(int32_t record, int column) const;
    // The reasons a record's row is marked; empty when it is not.
    QString markReasons(int32_t record) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    const std::vector<RecordListColumn> &columns() const { return m_columns; }

private:
    std::string recordBytes(int32_t record, int column) const;
    // Orders every record by the sort column (file order for none).
    void orderRecords();
    // By record number less one: the place of the record's text in the sort column among all its texts.
    std::vector<double> textRanks() const;
    // The rows shown: the ordered records that pass the search and the filter; rows the view held (the
    // selection, the current row) stay on their records, or go when their record is no longer shown.
    void relayout(bool reorder = false);
    void rebuildRows();
    // Folds the records' texts for the search, once per fill, up to that record: a few thousand at a time while
    // the program waits for the user after a fill, and what is left at the first search.
    void foldRows(int32_t upTo);
    std::string_view foldedRow(int32_t record) const;

    std::vector<RecordListColumn> m_columns;
    std::unique_ptr<ListRows> m_read; // the rows read, every record
    std::vector<int32_t> m_order; // every record, in the order of the sort column
    std::vector<int32_t> m_rows; // the records shown
    std::vector<int> m_rowOf; // by record number: its row, or -1
    // Built at the first search: every record's texts folded and joined, one record after another, and where
    // each record's texts end (by record number less one).
    std::string m_folded;
    std::vector<size_t> m_foldedEnd;
    QTimer *m_folding;
    QString m_searchText;
    TextSearch m_search;
    RowFilter m_filter;
    RowMarker m_marker;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
