#pragma once

#include "core/invoicing/invoicefilter.h"

#include <QWidget>

class BuyerNames;
class QCheckBox;
class QComboBox;
class QLineEdit;

// The row of filters under the invoice list's buttons: the period (desde / hasta, DD-MM-AAAA), the buyer, and
// "Sólo con saldo". A date that does not read is shown in red, says why in its tooltip and bounds nothing.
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
    // The buyers to choose from, by name; the one chosen stays chosen when it is still there.
    void setBuyers(const BuyerNames &names);
    // Every invoice again (a closing list forgets its filters).
    void clearAll();

signals:
    void changed();

private:
    void readControls();
    TDate readDate(QLineEdit *box);

    InvoiceFilter m_filter;
};
