#pragma once

#include "forms/form.h"
#include "forms/recordlistmodel.h"

#include <QColor>
#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class RecordListView;
class TBitBtn;

// What the client, inventory and invoice lists share: one row per record of a data file, in file order, row i
// standing for record i + 1; a button row whose buttons act on the selected row's record; the list filled
// anew after a change. Each window keeps only its layout, its columns, its buttons and what they do.
class RecordListWindow : public Form
{
    Q_OBJECT

public:
    RecordListView *Listview1 = nullptr;

    // Reads the file again and shows its records, with no row selected. The rows go first: a file that cannot
    // be read leaves an empty list, not the records it held before.
    void FillList();

protected:
    // A window of a fixed size, as the layouts give it.
    RecordListWindow(const QString &name, const QString &caption, QSize size, QWidget *parent);

    // The table of the list's rows, not yet opened; the list opens it and says what is wrong with the fields
    // it shows. A window that wants its whole records looked at opens the table itself (OpenTable) and
    // returns it opened, with `opened` set.
    virtual std::unique_ptr<DataTable> rowsTable(bool &opened) = 0;
    // What must be read before the rows (the buyers' names of the invoice list).
    virtual void beforeFill() { }

    // The background: a plain shape of the colour over the whole window, behind everything.
    QWidget *addBackground(const QColor &colour);
    RecordListView *addList(QWidget *parent, std::vector<RecordListColumn> columns, const QRect &place);
    TBitBtn *addButton(QWidget *parent, const QString &name, const QString &caption, const QRect &place,
        std::function<void()> onClick);

    // The record of the selected row; 0, after telling the user to select one, when none is selected.
    int32_t selectedRecordOrAsk() const;
    // A cell of a record's row as the list shows it.
    QString shownText(int32_t record, int column) const;
    // Fills the list again when an editor reports a change.
    void refillIf(bool changed);
    // Deletes the record when it still holds the code the list showed (another record may have taken its
    // place meanwhile), then fills the list again; says rsnodeleted when nothing was deleted. A table whose
    // header is damaged is never written (opening it said so).
    void deleteIfStillNamed(DataTable &table, int32_t record, FieldRef codeField, const QString &code);
};
