#pragma once

#include "core/reports/report.h"
#include "forms/form.h"

class QLabel;
class QTableView;
class ReportTableModel;
class TBitBtn;

// The open invoices of one buyer behind a row of Cuentas por cobrar: each invoice with its due day, the days past
// it and its balance, the longest overdue first.
class OpenInvoicesWindow : public Form
{
    Q_OBJECT

public:
    OpenInvoicesWindow(const QString &buyerCode, const QString &buyerName, Report invoices, QWidget *parent = nullptr);

    QTableView *TablaFacturas;
    QLabel *LabelTotal; // the invoices counted and their sums, always in sight under the table
    QLabel *LabelNotas;
    TBitBtn *BitbtnCerrar;
    ReportTableModel *model() const { return m_model; }

private:
    void showTotal(const Report &invoices);

    ReportTableModel *m_model;
};
