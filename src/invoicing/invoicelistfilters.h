#pragma once

#include "core/invoicing/invoicefilter.h"

#include <QString>
#include <QWidget>

#include <memory>

class BuyerNames;
class QCheckBox;
class QComboBox;
class QLineEdit;

// The row of filters under the invoice list's buttons: the period (desde / hasta, DD-MM-AAAA), the buyer, and
// "Sólo con saldo". A date that does not read is shown in red, says why in its tooltip, and the list shows no
// invoice until it is mended (the status line says why).
class InvoiceListFilters : public QWidget
{
    Q_OBJECT

public:
    explicit InvoiceListFilters(QWidget *parent);

    QLineEdit *EditDesde;
    QLineEdit *EditHasta;
    QComboBox *ComboComprador;
    QCheckBox *CheckSaldo;

    InvoiceFilter filter() const { return m_filter; }
    // Why the list shows nothing: a date that does not read; empty when the filters read.
    QString problem() const { return m_problem; }
    // The buyers to choose from, by code, put in the drop-down list when the user first goes to it (not on every
    // fill of the list); the one chosen stays chosen when it is still there.
    void setBuyers(std::shared_ptr<const BuyerNames> names);
    // Every invoice again (a closing list forgets its filters).
    void clearAll();

signals:
    void changed();

private:
    void readControls();
    void listBuyers();

    InvoiceFilter m_filter;
    QString m_problem;
    std::shared_ptr<const BuyerNames> m_buyers; // not yet listed in the drop-down list; null once listed
};
