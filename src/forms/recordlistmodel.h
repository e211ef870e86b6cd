#pragma once

#include "core/records/datatable.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One column of a record list: its title, its width in pixels, its alignment, and where its text comes
// from: a field shown as stored (trimmed), or, when `text` is set, a function of a record of the table (a
// name looked up in a map built beforehand, a type number turned into a word). With `text` set, `field`
// names the field it reads, so that opening the list looks at that field for damage too.
struct RecordListColumn
{
    QString title;
    int width = 50;
    FieldRef field;
    // ISO 8859-1 bytes; overrides `field` when set
    std::function<std::string(const DataTable &table, int32_t record)> text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// The rows of a list window: one row per record of a text table, in file order, never sorted; row i is
// record i + 1. The model keeps the table it read and computes a cell's text only when the view asks for
// it, so filling costs the reading of the file and no more, whatever the number of records.
class RecordListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit RecordListModel(std::vector<RecordListColumn> columns, QObject *parent = nullptr);
    ~RecordListModel() override;

    // Reads the table's file and shows its records; what is wrong with the fields the columns show is said,
    // and the rows that could be read still show. The rows are dropped first, so a read that fails (the error
    // propagates to the caller) leaves an empty list rather than rows of a file no longer there.
    void refill(std::unique_ptr<DataTable> table);
    // Shows the records of a table already open (taken over by the model).
    void show(std::unique_ptr<DataTable> opened);
    void clear();
    // The fields the columns show.
    std::vector<FieldRef> shownFields() const;

    static int32_t recordOfRow(int row) { return row < 0 ? 0 : row + 1; }
    static int rowOfRecord(int32_t record) { return record - 1; }

    // The text of a cell as the list shows it (ISO 8859-1 turned into a QString).
    QString cellText(int row, int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    const std::vector<RecordListColumn> &columns() const { return m_columns; }

private:
    std::vector<RecordListColumn> m_columns;
    std::unique_ptr<DataTable> m_table;
};
