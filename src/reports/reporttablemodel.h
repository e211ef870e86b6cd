#pragma once

#include "core/reports/report.h"

#include <QAbstractTableModel>

// A report as a table: its columns, its rows, and the total row last (in bold). Numbers are right-aligned.
class ReportTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setReport(Report report);
    const Report &report() const { return m_report; }
    // The report row shown at `row`; nullptr for the total row.
    const ReportRow *reportRow(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const ReportCell *cell(const QModelIndex &index) const;

    Report m_report;
};

class QTableView;

// Sizes the table's columns to their contents, the names or descriptions (the first text column after the first)
// taking the room left; a report of figures alone shares the width among its columns.
void FitReportColumns(QTableView *table, const Report &report);
