/*
 * Computes the invoice editor's amounts as texts: a grid row's cells, and the boxes below the grid
 * from sub-total to balance. The free functions each work out a value from the texts given to
 * them. AmountChain keeps the boxes' texts in amounts and calls those functions in order of
 * dependence: sub-total, discount and tax, total and balance, then paid. An edit enters the chain
 * at its own box, and complaints about texts collect in messages while the calculation goes on.
 */
#include "invoicing/invoiceamounts.h"

#include "util/amounts.h"

namespace {

std::string tooLongText(int32_t width)
{
    return "Cantidad excede largo, max. " + std::to_string(width) + " caracteres.";
}

// One number cell normalised to its width; the amount uses the same width.
CellCheck checkCell(std::string_view cell, std::string_view other, int32_t width)
{
    // The cell is measured after formatting, so what counts is the length it will be shown with,
    // not the length that was typed. A refused cell comes back empty together with its message.
    CellCheck check;
    check.cell = FixedAmountText(ParseAmount(cell), width);
    if (check.cell.size() > static_cast<size_t>(width)) {
        check.cell.clear();
        check.message = tooLongText(width);
    }
    // Multiplies the cell as it now stands, not as typed, so the amount agrees with what the row
    // shows: 2 and 3.5 give 7.
    check.amount = FixedAmountText(ParseAmount(check.cell) * ParseAmount(other), width);
    return check;
}

} // namespace

std::string FixedAmountText(double value, int32_t width)
{
    return FormatAmount(FloatToText(value), width, 2);
}

CellCheck CheckQuantityCell(std::string_view quantity, std::string_view price)
{
    return checkCell(quantity, price, kQuantityCellWidth);
}

CellCheck CheckPriceCell(std::string_view price, std::string_view quantity)
{
    return checkCell(price, quantity, kPriceCellWidth);
}

// Checks the quantity first, because the price check then multiplies by the normalised quantity.
// The amount from the quantity check is dropped, and both cells can leave a message, quantity
// first.
RowCheck RecalcRowCells(std::string_view quantity, std::string_view price)
{
    RowCheck row;
    const CellCheck q = CheckQuantityCell(quantity, price);
    row.quantity = q.cell;
    if (q.refused())
        row.messages.push_back(q.message);
    const CellCheck p = CheckPriceCell(price, row.quantity);
    row.price = p.cell;
    row.amount = p.amount;
    if (p.refused())
        row.messages.push_back(p.message);
    return row;
}

double SumLineAmounts(const std::vector<std::string> &amountCells)
{
    double sum = 0;
    for (const std::string &cell : amountCells)
        sum += ParseAmount(cell);
    return sum;
}

// Three characters of the box are set aside for the decimal sign and two decimals: a box of 17
// leaves 14. The text is passed by reference, so callers must go on with it as the check leaves
// it.
std::string CheckAmountBox(std::string &text, int32_t maxLength)
{
    return CheckAmount(text, maxLength - 3, 2);
}

// The discount is negative, so that the total can simply add it: 10 percent of 200 gives -20.
std::string DiscountAmountText(std::string_view subTotal, std::string_view percent)
{
    return FixedAmountText(-ParseAmount(subTotal) * (ParseAmount(percent) / 100), 0);
}

// The tax is taken on the sub-total before any discount: 16 percent of 200 is 32 even beside a
// discount of -20, and the total is then 212.
std::string TaxAmountText(std::string_view subTotal, std::string_view percent)
{
    return FixedAmountText(ParseAmount(subTotal) * (ParseAmount(percent) / 100), 0);
}

std::string TotalText(std::string_view subTotal, std::string_view discount, std::string_view tax)
{
    // The three amounts as shown, each already rounded to cents.
    return FixedAmountText(ParseAmount(subTotal) + ParseAmount(discount) + ParseAmount(tax), 0);
}

// Goes below zero when more was paid than the total.
std::string BalanceText(std::string_view total, std::string_view paid)
{
    return FixedAmountText(ParseAmount(total) - ParseAmount(paid), 0);
}

bool TotalTooLong(std::string_view total)
{
    return FormatAmount(total, 0, 2).size() > static_cast<size_t>(kTotalMaxLength);
}

void AmountChain::setLinesSum(double sum)
{
    // Kept so that a later edit of the other charges can rebuild the sub-total without the grid.
    linesSum = sum;
    // The lines' sum is rounded to cents as the box shows it before the other charges are added.
    const std::string subTotal
        = FixedAmountText(ParseAmount(FixedAmountText(sum, 0)) + ParseAmount(amounts.otherCharges), 0);
    // An unchanged sub-total must stop here, since subTotalChanged overwrites the paid box with
    // the total and would wipe out a part payment the user typed.
    if (subTotal != amounts.subTotal) {
        amounts.subTotal = subTotal;
        subTotalChanged();
    }
}

void AmountChain::editOtherCharges(std::string text)
{
    checkBox(text, kOtherChargesMaxLength);
    amounts.otherCharges = text;
    setLinesSum(linesSum);
}

// The amount is compared, not the percentage: typing 10 over 10 changes nothing further and leaves
// the paid box alone. A different amount runs the whole chain and sets paid to the new total.
void AmountChain::editDiscountPercent(std::string text)
{
    checkBox(text, kPercentMaxLength);
    amounts.discountPercent = text;
    const std::string before = amounts.discountAmount;
    recalcDiscount();
    if (amounts.discountAmount != before)
        subTotalChanged();
}

void AmountChain::editTaxPercent(std::string text)
{
    checkBox(text, kPercentMaxLength);
    amounts.taxPercent = text;
    const std::string before = amounts.taxAmount;
    recalcTax();
    if (amounts.taxAmount != before)
        subTotalChanged();
}

// The total does not depend on the paid box, so in effect just the balance moves. Nothing here
// leads back to subTotalChanged, which is why setPaid can call it from inside the chain.
void AmountChain::editPaid(std::string text)
{
    checkBox(text, kPaidMaxLength);
    amounts.paid = text;
    recalcTotals();
}

void AmountChain::checkBox(std::string &text, int32_t maxLength)
{
    if (std::string message = CheckAmountBox(text, maxLength); !message.empty())
        messages.push_back(std::move(message));
}

// The order matters: the total adds the discount and tax texts, and setPaid needs the new total.
void AmountChain::subTotalChanged()
{
    recalcDiscount();
    recalcTax();
    recalcTotals();
    setPaid(amounts.total);
}

void AmountChain::recalcDiscount()
{
    amounts.discountAmount = DiscountAmountText(amounts.subTotal, amounts.discountPercent);
}

void AmountChain::recalcTax()
{
    amounts.taxAmount = TaxAmountText(amounts.subTotal, amounts.taxPercent);
}

void AmountChain::recalcTotals()
{
    amounts.total = TotalText(amounts.subTotal, amounts.discountAmount, amounts.taxAmount);
    amounts.balance = BalanceText(amounts.total, amounts.paid);
}

void AmountChain::setPaid(std::string text)
{
    // The paid box holds at most 17 characters: a longer total is cut as the box cuts any text put into it.
    if (text.size() > static_cast<size_t>(kPaidMaxLength))
        text.resize(kPaidMaxLength);
    // The balance already fits this text, because recalcTotals ran just before with the same paid
    // amount.
    if (text == amounts.paid)
        return;
    editPaid(std::move(text));
}
