/*
 * Shows its own RecordListModel as a flat list inside a tree view, and lets the window speak in
 * record numbers, which the model turns into rows and back. Sorting starts at the header and
 * reaches the model through the view, whereas the search is set on the model from outside.
 * Tooltips are put together here, because whether a text is cut depends on the column's width,
 * which the model does not know.
 */
#include "forms/recordlistview.h"

#include "forms/damagereport.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QToolTip>

#include <algorithm>

RecordListView::RecordListView(QWidget *parent, const QString &name, std::vector<RecordListColumn> columns)
    : QTreeView(parent)
    , m_model(new RecordListModel(std::move(columns), this))
{
    setObjectName(name);
    setModel(m_model);
    const std::vector<RecordListColumn> &cols = m_model->columns();
    for (int column = 0; column < static_cast<int>(cols.size()); ++column)
        setColumnWidth(column, cols[static_cast<size_t>(column)].width);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    // File order until a title is clicked; the third click on a title brings it back.
    header()->setSortIndicator(-1, Qt::AscendingOrder);
    header()->setSortIndicatorClearable(true);
    // Turning sorting on sorts at once by the header's indicator, so the indicator has to be at -1
    // before this line.
    setSortingEnabled(true);
    // The selected row stays in sight when the rows move under it.
    connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] {
        if (currentIndex().isValid())
            scrollTo(currentIndex());
    });
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Lets the view measure one row and use its height for all, instead of asking the model about
    // each one.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void RecordListView::fill(const ReadRows &read)
{
    m_model->clear(); // a reset leaves no current row and no selection
    std::unique_ptr<ListRows> rows = read();
    // The damage is reported while the rows are still owned here; the next line hands them over
    // and leaves this pointer null.
    ReportDamage(rows->damage());
    m_model->show(std::move(rows));
}

int32_t RecordListView::selectedRecord() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? 0 : m_model->recordOfRow(rows.constFirst().row());
}

void RecordListView::selectRecord(int32_t record)
{
    const int row = m_model->rowOfRecord(record);
    // The row is also -1 for a record that the search or the filter leaves out. Clearing then
    // keeps the selection from staying on a different record than the one asked for.
    if (row < 0 || row >= rowCount()) {
        clearSelection();
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    // Moves the current index together with the selection, so the arrow keys go on from this row.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void RecordListView::keyboardSearch(const QString &search)
{
    if (m_searchBox) {
        // The key that brought us here was already delivered to the list, so its text is put into
        // the box by hand; with the focus moved, the next keys go there directly.
        m_searchBox->setFocus(Qt::ShortcutFocusReason);
        m_searchBox->insert(search);
        return;
    }
    // The search runs in the current index's column: move it to the code column first, on the same row.
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.column() != 0)
        selectionModel()->setCurrentIndex(current.siblingAtColumn(0), QItemSelectionModel::NoUpdate);
    QTreeView::keyboardSearch(search);
}

QString RecordListView::cutCellText(const QModelIndex &index) const
{
    if (!index.isValid())
        return QString();
    const QString text = m_model->cellText(index.row(), index.column());
    // The room the view leaves for a cell's text: its column less the margins drawn on both sides.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    // With a style margin of 2, a column 100 wide loses 2 * (2 + 1) = 6 and leaves 94: a text 94
    // wide counts as whole, one of 95 as cut.
    const int room = columnWidth(index.column()) - margin;
    return fontMetrics().horizontalAdvance(text) > room ? text : QString();
}

// Takes the widths as they stand at the call as the base for later growth, so call it once the
// list has its place and its column widths.
void RecordListView::setGrowingColumn(int column)
{
    m_growingColumn = column;
    m_growingColumnWidth = columnWidth(column);
    m_layoutWidth = width();
}

void RecordListView::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    // Reckoned from the base width and not from the current one, so repeated resizing does not add
    // up. A column of 200 in a list laid out at 500 becomes 320 when the list is 620 wide, and
    // stays at 200 when it shrinks to 450.
    if (m_growingColumn >= 0)
        setColumnWidth(m_growingColumn, m_growingColumnWidth + std::max(0, width() - m_layoutWidth));
}

QString RecordListView::cellToolTip(const QModelIndex &index) const
{
    if (!index.isValid())
        return QString();
    QStringList lines;
    const QString whole = cutCellText(index);
    if (!whole.isEmpty())
        lines << whole;
    const QString reasons = m_model->markReasons(m_model->recordOfRow(index.row()));
    if (!reasons.isEmpty())
        lines << reasons;
    return lines.join(QLatin1Char('\n'));
}

bool RecordListView::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QTreeView::viewportEvent(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString tip = cellToolTip(index);
    // Hiding matters when the mouse goes from a cell with a tooltip to one without, where the old
    // text would otherwise linger. The cell's rectangle passed below makes Qt hide the tooltip
    // once the mouse leaves that cell.
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(index));
    return true;
}
