/*
 * Shows a buyer's open invoices in a window of their own, with a line of sums and the notes below
 * the table. The constructor does the whole job once: it builds the controls, writes the notes and
 * sums from the report it was given, then moves that report into the model, which holds it from
 * then on.
 */
#include "reports/openinvoiceswindow.h"

#include "forms/controls.h"
#include "forms/text.h"
#include "forms/widgets.h"
#include "reports/reporttablemodel.h"
#include "resources/zeltravstrconst.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

OpenInvoicesWindow::OpenInvoicesWindow(
    const QString &buyerCode, const QString &buyerName, Report invoices, QWidget *parent)
    : Form(QStringLiteral("FormFacturasAbiertas"), parent)
    , m_model(new ReportTableModel(this))
{
    // Both texts go in with one arg call, so a "%1" or "%2" inside the code or the name is not
    // replaced in its turn.
    SetCaption(QStringLiteral("Facturas pendientes de %1 - %2").arg(buyerCode, buyerName));
    resize(720, 380);
    TablaFacturas = new QTableView(this);
    TablaFacturas->setObjectName(QStringLiteral("TablaFacturas"));
    TablaFacturas->setModel(m_model);
    TablaFacturas->verticalHeader()->hide();
    TablaFacturas->setSelectionBehavior(QAbstractItemView::SelectRows);
    TablaFacturas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LabelTotal = new QLabel(this);
    LabelTotal->setObjectName(QStringLiteral("LabelTotal"));
    LabelNotas = new QLabel(this);
    LabelNotas->setObjectName(QStringLiteral("LabelNotas"));
    LabelNotas->setWordWrap(true);
    BitbtnCerrar = NewIconButton(this, QStringLiteral("BitbtnCerrar"), rsacerrar, QStyle::SP_DialogCloseButton);
    OnClick(BitbtnCerrar, [this] { Close(); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(LabelNotas, 1);
    buttons->addWidget(BitbtnCerrar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TablaFacturas, 1);
    layout->addWidget(LabelTotal);
    layout->addLayout(buttons);

    // The notes and the total line are read from invoices first, because it is moved into the
    // model below; the column sizes then have to use the model's report.
    QStringList notes;
    for (const std::string &note : invoices.notes)
        notes << L1(note);
    LabelNotas->setText(notes.join(QLatin1Char('\n')));
    showTotal(invoices);
    m_model->setReport(std::move(invoices));
    FitReportColumns(TablaFacturas, m_model->report());
}

// "2 facturas    Total: 207.50    Cobrado: 50.25    Pendiente: 157.25", from the report's total row.
void OpenInvoicesWindow::showTotal(const Report &invoices)
{
    const size_t count = invoices.rows.size();
    QString line
        = QStringLiteral("%1 %2").arg(count).arg(count == 1 ? QStringLiteral("factura") : QStringLiteral("facturas"));
    // Without a total row the loop has nothing to add and the line is the count alone, such as "0
    // facturas".
    const ReportRow &total = invoices.total ? *invoices.total : ReportRow();
    for (size_t column = 0; column < total.size() && column < invoices.columns.size(); ++column)
        if (total[column].kind == ReportCell::Kind::Amount)
            line += QStringLiteral("    %1: %2").arg(L1(invoices.columns[column]), L1(total[column].shown()));
    LabelTotal->setText(line);
}
