#include "forms/recordlistwindow.h"

#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/opentable.h"
#include "forms/recordlistview.h"
#include "forms/text.h"
#include "resources/zeltravstrconst.h"

RecordListWindow::RecordListWindow(const QString &name, const QString &caption, QSize size, QWidget *parent)
    : Form(name, parent)
{
    SetCaption(caption);
    setFixedSize(size);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
}

void RecordListWindow::FillList()
{
    Listview1->recordModel()->clear();
    beforeFill();
    bool opened = false;
    std::unique_ptr<DataTable> table = rowsTable(opened);
    if (opened)
        Listview1->recordModel()->show(std::move(table));
    else
        Listview1->fill(std::move(table));
}

QWidget *RecordListWindow::addBackground(const QColor &colour)
{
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

TBitBtn *RecordListWindow::addButton(
    QWidget *parent, const QString &name, const QString &caption, const QRect &place, std::function<void()> onClick)
{
    auto *button = new TBitBtn(parent, name, caption);
    button->setGeometry(place);
    OnClick(button, std::move(onClick));
    return button;
}

int32_t RecordListWindow::selectedRecordOrAsk() const
{
    const int32_t record = Listview1->selectedRecord();
    if (record == 0)
        ShowInfo(rsnoselected);
    return record;
}

QString RecordListWindow::shownText(int32_t record, int column) const
{
    return Listview1->recordModel()->cellText(RecordListModel::rowOfRecord(record), column);
}

void RecordListWindow::refillIf(bool changed)
{
    if (changed)
        FillList();
}

void RecordListWindow::deleteIfStillNamed(DataTable &table, int32_t record, FieldRef codeField, const QString &code)
{
    bool deleted = false;
    if (OpenTable(table) && L1(table.text(record, codeField)) == code)
        deleted = table.remove(record);
    if (deleted)
        FillList();
    else if (table.writable())
        ShowError(rsnodeleted);
}
