#pragma once

#include "forms/form.h"
#include "forms/growinglayout.h"
#include "core/reports/report.h"
#include "forms/recordlistmodel.h"

#include <QColor>
#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTabWidget;
class RecordListView;
class RecordSearchBox;
class Store;
class TBitBtn;

// What the client, inventory and invoice lists share: one row per record of a data file, in file order until a
// column's title is clicked, narrowed by a search box; a button row whose buttons act on the record of the
// selected row; the list filled anew after a change; a window that can grow, the list taking the room. Each
// window keeps only its layout, its columns, its buttons and what they do.
class RecordListWindow : public Form
{
    Q_OBJECT

public:
    RecordListView *Listview1 = nullptr;
    RecordSearchBox *EditBuscar = nullptr;

    // Reads the file again and shows its records, with no row selected. The rows go first: a file that cannot
    // be read leaves an empty list, not the records it held before.
    void FillList();

    // "Exportar" (a workbook or a CSV), where the window has one: null until addExportButton.
    TBitBtn *BitbtnExportar = nullptr;
    // Writes the rows shown (the search, the filters and the order the user set) as CSV to the file the user
    // chooses; a failure is said once, naming the file.
    void BitbtnExportarCLICK();

protected:
    // A window of the size the layouts give it, which the user may make bigger.
    RecordListWindow(const QString &name, const QString &caption, QSize size, QWidget *parent);

    // The list's rows, read afresh from the store (what the columns show is looked at for damage).
    virtual std::unique_ptr<ListRows> readRows() = 0;
    // What must be read before the rows (the buyers' names of the invoice list).
    virtual void beforeFill() { }
    // The button Enter in the search box presses (Modificar; Insertar when picking a product).
    virtual TBitBtn *mainButton() const = 0;
    // A closing window forgets its search and its order: it opens again with every row in file order.
    void FormClose() override;
    void resizeEvent(QResizeEvent *event) override;

    // The background: a plain shape of the colour over the whole window, behind everything.
    QWidget *addBackground(const QColor &colour);
    RecordListView *addList(QWidget *parent, std::vector<RecordListColumn> columns, const QRect &place);
    // The search box of the list, at that place, or in the notebook's row of tabs, right of them and above the
    // list; Ctrl+F and typing in the list bring the focus to it.
    RecordSearchBox *addSearchBox(QWidget *parent, const QRect &place);
    RecordSearchBox *addSearchBox(QTabWidget *notebook);
    // Where the room of a bigger window goes; the subclass places its controls once they are made.
    GrowingLayout &growth() { return m_growth; }
    TBitBtn *addButton(QWidget *parent, const QString &name, const QString &caption, const QRect &place,
        std::function<void()> onClick);

    // The table's export of exactly the records given, in their order (core/reports/tableexport.h).
    using ExportRecords = std::function<Report(const std::string &folder, const std::vector<int32_t> *records)>;
    // The "Exportar" button at that place, exporting from `store`; the save dialog proposes `proposedFile` (as a
    // workbook).
    TBitBtn *addExportButton(
        QWidget *parent, const QRect &place, const QString &proposedFile, Store &store, ExportRecords exportRecords);

    // The record of the selected row; 0, after telling the user to select one, when none is selected.
    int32_t selectedRecordOrAsk() const;
    // A cell of a record's row as the list shows it.
    QString shownText(int32_t record, int column) const;
    // The fields the list's columns show.
    std::vector<FieldRef> shownFields() const;
    // Fills the list again when an editor reports a change.
    void refillIf(bool changed);

private:
    void connectSearchBox();
    void goIntoList();

    GrowingLayout m_growth;
    QString m_exportFile;
    ExportRecords m_exportRecords;
    Store *m_exportStore = nullptr;
};
