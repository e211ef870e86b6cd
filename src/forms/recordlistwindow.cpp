/*
 * Holds what windows built around a RecordListView share: filling the list, searching it, moving
 * between box and list, and exporting what is shown. Typed text goes from the box to the model's
 * search, and an export takes the model's shown records, has a report made from them and writes it
 * to the chosen file. The addList function only returns the list, so Listview1 must be set before
 * addSearchBox, which connects to it at once, and before filling or closing.
 */
#include "forms/recordlistwindow.h"

#include "core/datastore/store.h"
#include "core/util/errors.h"
#include "forms/exportfile.h"
#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/damagereport.h"
#include "forms/recordlistview.h"
#include "forms/recordsearchbox.h"
#include "forms/text.h"
#include "resources/zeltravstrconst.h"

#include <QFile>
#include <QHeaderView>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace {

// Lets the constructor's initialiser list resize the window before m_growth receives it; the
// constructor's body would run too late for that.
QWidget *sizedTo(QWidget *window, QSize size)
{
    window->resize(size);
    return window;
}

} // namespace

RecordListWindow::RecordListWindow(const QString &name, const QString &caption, QSize size, QWidget *parent)
    : Form(name, parent)
    , m_growth(sizedTo(this, size))
{
    SetCaption(caption);
    auto *find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        // In a window without a search box the shortcut does nothing.
        if (EditBuscar) {
            EditBuscar->setFocus(Qt::ShortcutFocusReason);
            EditBuscar->selectAll();
        }
    });
}

void RecordListWindow::FormClose()
{
    // Clearing the box sends an empty text through textChanged, so the model's search is dropped
    // as well and the rows it hid come back.
    if (EditBuscar)
        EditBuscar->clear();
    // With sorting enabled the view follows the header's indicator, so this reaches the model as a
    // sort by column -1.
    Listview1->header()->setSortIndicator(-1, Qt::AscendingOrder); // file order again
}

void RecordListWindow::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    m_growth.apply();
}

void RecordListWindow::FillList()
{
    // Both calls run inside the function given to fill(), after the old rows are gone, so an
    // exception from either leaves the list empty. What beforeFill() prepares is ready when
    // readRows() starts.
    Listview1->fill([this] {
        beforeFill();
        return readRows();
    });
}

QWidget *RecordListWindow::addBackground(const QColor &colour)
{
    // A new child widget is stacked above its older siblings, so the background has to be added
    // before the widgets that should show on top of it. It takes the window's size at this moment.
    auto *shape = new QWidget(this);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setAutoFillBackground(true);
    QPalette colours = shape->palette();
    colours.setColor(QPalette::Window, colour);
    shape->setPalette(colours);
    shape->setGeometry(rect());
    return shape;
}

RecordListView *RecordListWindow::addList(QWidget *parent, std::vector<RecordListColumn> columns, const QRect &place)
{
    auto *list = new RecordListView(parent, QStringLiteral("Listview1"), std::move(columns));
    list->setGeometry(place);
    return list;
}

RecordSearchBox *RecordListWindow::addSearchBox(QWidget *parent, const QRect &place)
{
    EditBuscar = new RecordSearchBox(parent);
    EditBuscar->setGeometry(place);
    connectSearchBox();
    return EditBuscar;
}

RecordSearchBox *RecordListWindow::addSearchBox(QTabWidget *notebook)
{
    EditBuscar = new RecordSearchBox(notebook);
    // The row of tabs keeps its height: the box takes what the row gives it.
    EditBuscar->setMaximumHeight(notebook->tabBar()->sizeHint().height());
    notebook->setCornerWidget(EditBuscar, Qt::TopRightCorner);
    connectSearchBox();
    return EditBuscar;
}

// Ties box and list together both ways: keys typed in the list go on in the box, and each change
// in the box searches the list.
void RecordListWindow::connectSearchBox()
{
    Listview1->setSearchBox(EditBuscar);
    connect(EditBuscar, &QLineEdit::textChanged, this,
        [this](const QString &typed) { Listview1->recordModel()->setSearch(typed); });
    connect(EditBuscar, &RecordSearchBox::wantsList, this, [this] { goIntoList(); });
    connect(EditBuscar, &RecordSearchBox::wantsMainButton, this, [this] {
        // A search that leaves one row chooses it; among several the button asks for one to be selected.
        if (Listview1->selectedRecord() == 0 && Listview1->rowCount() == 1)
            Listview1->selectRecord(Listview1->recordModel()->recordOfRow(0));
        // The click comes after the row is chosen, so the button's action finds that record
        // selected. A null button means there is nothing to press.
        if (TBitBtn *button = mainButton())
            button->click();
    });
}

void RecordListWindow::goIntoList()
{
    Listview1->setFocus(Qt::TabFocusReason);
    // A record already selected stays selected; the first row is taken only when there is none. An
    // empty list just gets the focus.
    if (Listview1->selectedRecord() == 0 && Listview1->rowCount() > 0)
        Listview1->selectRecord(Listview1->recordModel()->recordOfRow(0));
}

TBitBtn *RecordListWindow::addButton(
    QWidget *parent, const QString &name, const QString &caption, const QRect &place, std::function<void()> onClick)
{
    auto *button = new TBitBtn(parent, name, caption);
    button->setGeometry(place);
    OnClick(button, std::move(onClick));
    return button;
}

TBitBtn *RecordListWindow::addExportButton(
    QWidget *parent, const QRect &place, const QString &proposedFile, Store &store, ExportRecords exportRecords)
{
    m_exportFile = proposedFile;
    // The store is kept by address, so it must live for as long as the button can be clicked.
    m_exportStore = &store;
    m_exportRecords = std::move(exportRecords);
    BitbtnExportar = addButton(
        parent, QStringLiteral("BitbtnExportar"), QStringLiteral("Exportar"), place, [this] { BitbtnExportarCLICK(); });
    // The size hint taken below counts the icon, so the icon is set first.
    BitbtnExportar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    BitbtnExportar->setIconSize(QSize(16, 16));
    // A place narrower than the caption grows to the left, so that the caption shows whole and the right edge stays.
    const int width = std::max(place.width(), BitbtnExportar->sizeHint().width());
    // QRect's right() is x + width - 1, hence the + 1. For a place at x 300 with width 80 and a
    // hint of 100, right() is 379 and the button starts at 280, still ending at 379.
    BitbtnExportar->setGeometry(place.right() + 1 - width, place.y(), width, place.height());
    return BitbtnExportar;
}

void RecordListWindow::BitbtnExportarCLICK()
{
    const QString file = AskExportFile(this, QStringLiteral("Exportar la lista"), m_exportFile);
    if (file.isEmpty())
        return;
    // Written once for both ways to fail: reading tells of it in the report, writing by throwing
    // EFileError.
    const QString failed = QStringLiteral("No se ha podido exportar la lista a %1.\n").arg(file);
    // The data file read again, as the list shows it: its rows, in their order.
    const Report report = m_exportRecords(m_exportStore->folder().path(), &Listview1->recordModel()->shownRecords());
    if (report.failed) {
        // A report may fail without notes, and front() on an empty vector is undefined, so the
        // message then ends after its first sentence.
        ShowError(failed + L1(report.notes.empty() ? std::string() : report.notes.front()));
        return;
    }
    try {
        WriteExportFile(file, report, m_exportStore->settings());
    } catch (const EFileError &error) {
        ShowError(failed + L1(error.what()));
    }
}

// A result of 0 means that the user has already been told to select a row, so the caller only has
// to stop.
int32_t RecordListWindow::selectedRecordOrAsk() const
{
    const int32_t record = Listview1->selectedRecord();
    if (record == 0)
        ShowInfo(rsnoselected);
    return record;
}

QString RecordListWindow::shownText(int32_t record, int column) const
{
    return Listview1->recordModel()->recordText(record, column);
}

std::vector<FieldRef> RecordListWindow::shownFields() const
{
    return Listview1->recordModel()->shownFields();
}

// Filling reads everything again and loses the selection, so an unchanged list is left as it is.
void RecordListWindow::refillIf(bool changed)
{
    if (changed)
        FillList();
}
