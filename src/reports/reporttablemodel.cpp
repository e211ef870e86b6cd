/*
 * Presents a Report to Qt's table view and sizes the view's columns. The report's rows take the
 * indexes from 0, and the total, where there is one, comes right after them. reportRow knows only
 * the former while cell covers both, which is how data tells the total row apart and makes it
 * bold.
 */
#include "reports/reporttablemodel.h"

#include "forms/text.h"

#include <QFont>
#include <QHeaderView>
#include <QTableView>

// The reset makes views drop their old indexes and read the new row and column counts.
void ReportTableModel::setReport(Report report)
{
    beginResetModel();
    m_report = std::move(report);
    endResetModel();
}

const ReportRow *ReportTableModel::reportRow(int row) const
{
    return row >= 0 && row < static_cast<int>(m_report.rows.size()) ? &m_report.rows[row] : nullptr;
}

// Five rows and a total give 6, with the total at index 5. A valid parent gets 0, as table cells
// have no children.
int ReportTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_report.rows.size() + (m_report.total ? 1 : 0));
}

int ReportTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_report.columns.size());
}

const ReportCell *ReportTableModel::cell(const QModelIndex &index) const
{
    const ReportRow *row = reportRow(index.row());
    if (!row && m_report.total && index.row() == static_cast<int>(m_report.rows.size()))
        row = &*m_report.total;
    // A row shorter than the columns gives nullptr, which data turns into an empty cell.
    return row && index.column() < static_cast<int>(row->size()) ? &(*row)[index.column()] : nullptr;
}

QVariant ReportTableModel::data(const QModelIndex &index, int role) const
{
    const ReportCell *shown = cell(index);
    if (!shown)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return L1(shown->shown());
    case Qt::TextAlignmentRole: {
        const bool number = shown->kind == ReportCell::Kind::Amount || shown->kind == ReportCell::Kind::Integer;
        return QVariant::fromValue((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    case Qt::FontRole:
        if (!reportRow(index.row())) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

void FitReportColumns(QTableView *table, const Report &report)
{
    QHeaderView *header = table->horizontalHeader();
    header->setStretchLastSection(false);
    int names = -1;
    const ReportRow *sample = report.rows.empty() ? nullptr : &report.rows.front();
    // Only the first row is looked at: kinds Text, Text, Amount give names = 1, so column 1
    // stretches and 0 and 2 fit their contents. With no rows, names stays -1 and the columns share
    // the width.
    for (size_t column = 1; sample && column < sample->size() && names < 0; ++column)
        if ((*sample)[column].kind == ReportCell::Kind::Text)
            names = static_cast<int>(column);
    for (int column = 0; column < header->count(); ++column)
        header->setSectionResizeMode(column,
            names < 0 ? QHeaderView::Stretch
                      : (column == names ? QHeaderView::Stretch : QHeaderView::ResizeToContents));
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= static_cast<int>(m_report.columns.size()))
        return QVariant();
    return L1(m_report.columns[section]);
}
