// The amounts of the invoice editor: the grid's rows and the boxes below it, recomputed through the chain of
// invoiceamounts.h, which works on the texts the controls show.
#include "invoicing/factura.h"

#include "forms/amountedit.h"
#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/text.h"
#include "invoicing/invoicegrid.h"

#include <QLabel>

// The cells' texts go through RecalcRowCells, and what comes back is written into the row even
// when it brings messages, so the row shows the checked values and not the typed ones. The grid
// must exist: unlike RecalcSubTotal, this has no test for a null StringGrid1.
void TForm9::RecalcRow(int line)
{
    const RowCheck row = RecalcRowCells(ToL1(StringGrid1->cellText(InvoiceGrid::QuantityColumn, line)),
        ToL1(StringGrid1->cellText(InvoiceGrid::PriceColumn, line)));
    StringGrid1->setCellText(InvoiceGrid::QuantityColumn, line, L1(row.quantity));
    StringGrid1->setCellText(InvoiceGrid::PriceColumn, line, L1(row.price));
    StringGrid1->setCellText(InvoiceGrid::AmountColumn, line, L1(row.amount));
    for (const std::string &message : row.messages) {
        ShowError(L1(message));
        SetModalResult(mrNone);
    }
    RecalcSubTotal();
}

// Each row also runs RecalcSubTotal, so three lines run the amount chain three times; a grid
// without lines leaves the sub-total as it was.
void TForm9::RecalcAllRows()
{
    // The earlier state is put back at the end rather than plain true, so a caller that had
    // already detached the handlers finds them still detached.
    const bool attached = StringGrid1->handlersAttached();
    StringGrid1->setHandlersAttached(false);
    for (int line = 0; line < StringGrid1->lineCount(); ++line)
        RecalcRow(line);
    StringGrid1->setHandlersAttached(attached);
}

void TForm9::RecalcSubTotal()
{
    // Without a grid, as before the first showing, the sum is a default DecimalAmount.
    const DecimalAmount sum = StringGrid1 ? SumLineAmounts(StringGrid1->amountCells()) : DecimalAmount();
    changeAmounts([sum](AmountChain &chain) { chain.setLinesSum(sum); });
}

bool TForm9::TotalTooLong() const
{
    // The leading :: is needed: inside the class the plain name finds this member, which takes no
    // argument.
    return ::TotalTooLong(ToL1(Statictext1->text()));
}

void TForm9::EditOtrosCHANGE()
{
    changeAmounts([this](AmountChain &chain) { chain.editOtherCharges(ToL1(EditOtros->text()), EntryOf(EditOtros)); });
}

void TForm9::EditDes1CHANGE()
{
    changeAmounts([this](AmountChain &chain) { chain.editDiscountPercent(ToL1(EditDes1->text()), EntryOf(EditDes1)); });
}

void TForm9::EditImp1CHANGE()
{
    changeAmounts([this](AmountChain &chain) { chain.editTaxPercent(ToL1(EditImp1->text()), EntryOf(EditImp1)); });
}

void TForm9::EditPagadoCHANGE()
{
    changeAmounts([this](AmountChain &chain) { chain.editPaid(ToL1(EditPagado->text()), EntryOf(EditPagado)); });
}

void TForm9::connectAmountBoxes()
{
    for (TEdit *box : { EditOtros, EditDes1, EditImp1, EditPagado })
        MakeAmountBox(box);
    // textChanged also fires when the program sets a text, not just on typing; m_showingAmounts
    // keeps those calls from starting the chain again.
    connect(EditOtros, &QLineEdit::textChanged, this, [this] { EditOtrosCHANGE(); });
    connect(EditDes1, &QLineEdit::textChanged, this, [this] { EditDes1CHANGE(); });
    connect(EditImp1, &QLineEdit::textChanged, this, [this] { EditImp1CHANGE(); });
    connect(EditPagado, &QLineEdit::textChanged, this, [this] { EditPagadoCHANGE(); });
}

InvoiceAmounts TForm9::shownAmounts() const
{
    // The values are matched by position and all are texts, so a swapped pair would compile and
    // put an amount in the wrong field.
    return { ToL1(EditOtros->text()), ToL1(EditSub->text()), ToL1(EditDes1->text()), ToL1(EditDes2->text()),
        ToL1(EditImp1->text()), ToL1(EditImp2->text()), ToL1(Statictext1->text()), ToL1(EditPagado->text()),
        ToL1(EditSaldo->text()) };
}

void TForm9::showAmounts(const InvoiceAmounts &amounts)
{
    // The total is missing here because Statictext1 is a label, not a line edit; it is set on its
    // own below.
    const std::pair<QLineEdit *, const std::string *> boxes[] = { { EditOtros, &amounts.otherCharges },
        { EditSub, &amounts.subTotal }, { EditDes1, &amounts.discountPercent }, { EditDes2, &amounts.discountAmount },
        { EditImp1, &amounts.taxPercent }, { EditImp2, &amounts.taxAmount }, { EditPagado, &amounts.paid },
        { EditSaldo, &amounts.balance } };
    for (const auto &[box, text] : boxes) {
        const QString shown = L1(*text);
        if (box->text() != shown) // an unchanged box keeps its caret
            box->setText(shown);
    }
    Statictext1->setText(L1(amounts.total));
}

void TForm9::changeAmounts(const std::function<void(AmountChain &)> &step)
{
    // showAmounts changes the boxes one by one, and a change handler can land here in between;
    // going on would read a half-written set of amounts.
    if (m_showingAmounts)
        return;
    AmountChain chain;
    chain.amounts = shownAmounts();
    chain.linesSum = StringGrid1 ? SumLineAmounts(StringGrid1->amountCells()) : DecimalAmount();
    chain.paidFollowsTotal = m_paidFollowsTotal;
    step(chain);
    // The chain lives for one call, so the flag is handed to it before the step and taken back
    // afterwards.
    m_paidFollowsTotal = chain.paidFollowsTotal;
    m_showingAmounts = true;
    showAmounts(chain.amounts);
    m_showingAmounts = false;
    // Messages wait until the boxes are written and the guard is down, so the window already shows
    // the result when one appears.
    for (const std::string &message : chain.messages)
        ShowError(L1(message));
}
