/*
 * Reads the texts of the invoice editor's cells and boxes as exact decimals and gives the results
 * back as texts with two decimals. The free functions hold the arithmetic; AmountChain keeps the
 * box texts and decides what to recompute. The lines' sum and the other charges give the
 * sub-total, from which follow discount and tax, then total, then balance. Refusals gather in
 * `messages`, which the chain itself does not empty.
 */
#include "core/invoicing/invoiceamounts.h"

#include "core/util/amounts.h"

namespace {

std::string tooLongText(int32_t width)
{
    return "Cantidad excede largo, max. " + std::to_string(width) + " caracteres.";
}

// A cell as the user typed it: a decimal comma is the decimal point.
DecimalAmount readCell(std::string_view cell)
{
    return DecimalAmount::Read(WithDecimalPoint(cell));
}

DecimalAmount read(std::string_view text)
{
    return DecimalAmount::Read(text);
}

// One number cell normalised to its width; the amount uses the same width.
CellCheck checkCell(std::string_view cell, std::string_view other, int32_t width)
{
    CellCheck check;
    check.cell = readCell(cell).text(width, 2);
    if (check.cell.size() > static_cast<size_t>(width)) {
        check.cell.clear();
        check.message = tooLongText(width);
    }
    // Multiplies the cell as rounded, not as typed: quantity "1,239" becomes 1.24 and at price 100
    // gives 124.00. A refused cell is empty by now, so its amount is 0.00.
    check.amount = (read(check.cell) * readCell(other)).text(width, 2);
    return check;
}

} // namespace

std::string FixedAmountText(double value, int32_t width)
{
    return DecimalAmount::FromDouble(value).text(width, 2);
}

CellCheck CheckQuantityCell(std::string_view quantity, std::string_view price)
{
    return checkCell(quantity, price, kQuantityCellWidth);
}

CellCheck CheckPriceCell(std::string_view price, std::string_view quantity)
{
    return checkCell(price, quantity, kPriceCellWidth);
}

RowCheck RecalcRowCells(std::string_view quantity, std::string_view price)
{
    RowCheck row;
    const CellCheck q = CheckQuantityCell(quantity, price);
    row.quantity = q.cell;
    if (q.refused())
        row.messages.push_back(q.message);
    // Takes the normalised quantity, so the row's amount is the product of the two cells as shown.
    // The amount in `q` is dropped, since it used the price before rounding.
    const CellCheck p = CheckPriceCell(price, row.quantity);
    row.price = p.cell;
    row.amount = p.amount;
    if (p.refused())
        row.messages.push_back(p.message);
    return row;
}

DecimalAmount SumLineAmounts(const std::vector<std::string> &amountCells)
{
    DecimalAmount sum;
    for (const std::string &cell : amountCells)
        sum = sum + read(cell);
    return sum;
}

std::string CheckAmountBox(std::string &text, int32_t maxLength, AmountEntry entry)
{
    return CheckAmountEntry(text, maxLength - 3, 2, entry);
}

std::string DiscountAmountText(std::string_view subTotal, std::string_view percent)
{
    // Negative, so that TotalText can simply add it: 200.00 with 10 percent gives "-20.00". Tax is
    // taken on the same 200.00, so 16 percent adds 32.00 and the total is 212.00.
    return (-(read(subTotal) * read(percent).percent())).text(0, 2);
}

std::string TaxAmountText(std::string_view subTotal, std::string_view percent)
{
    return (read(subTotal) * read(percent).percent()).text(0, 2);
}

std::string TotalText(std::string_view subTotal, std::string_view discount, std::string_view tax)
{
    // The three amounts as shown, each already rounded to cents.
    return (read(subTotal) + read(discount) + read(tax)).text(0, 2);
}

std::string BalanceText(std::string_view total, std::string_view paid)
{
    return (read(total) - read(paid)).text(0, 2);
}

bool TotalTooLong(std::string_view total)
{
    // Width 0 adds no padding, so the size is the text's real length: 14 digits, the point and two
    // decimals just fit.
    return FormatAmount(total, 0, 2).size() > static_cast<size_t>(kTotalMaxLength);
}

bool PaidInFull(std::string_view paid, std::string_view total)
{
    // Compares exact values; an overpaid invoice passes, and so does a zero total with nothing
    // paid.
    return read(paid).compare(read(total)) >= 0;
}

bool PaidIsTotal(std::string_view paid, std::string_view total)
{
    return read(paid).text(0, 2) == read(total).text(0, 2);
}

void AmountChain::setLinesSum(double sum)
{
    setLinesSum(DecimalAmount::FromDouble(sum));
}

void AmountChain::setLinesSum(const DecimalAmount &sum)
{
    // Kept unrounded so that editOtherCharges can run this step again without the grid.
    linesSum = sum;
    // The lines' sum is rounded to cents as the box shows it before the other charges are added.
    const std::string subTotal = (read(sum.text(0, 2)) + read(amounts.otherCharges)).text(0, 2);
    if (subTotal != amounts.subTotal) {
        amounts.subTotal = subTotal;
        subTotalChanged();
    }
}

void AmountChain::editOtherCharges(std::string text, AmountEntry entry)
{
    checkBox(text, kOtherChargesMaxLength, entry);
    amounts.otherCharges = text;
    setLinesSum(linesSum);
}

void AmountChain::editDiscountPercent(std::string text, AmountEntry entry)
{
    checkBox(text, kPercentMaxLength, entry);
    amounts.discountPercent = text;
    // Only a changed amount runs the rest: retyping "10" as "10.0" gives the same discount and
    // leaves the paid box alone.
    const std::string before = amounts.discountAmount;
    recalcDiscount();
    if (amounts.discountAmount != before)
        subTotalChanged();
}

void AmountChain::editTaxPercent(std::string text, AmountEntry entry)
{
    checkBox(text, kPercentMaxLength, entry);
    amounts.taxPercent = text;
    const std::string before = amounts.taxAmount;
    recalcTax();
    if (amounts.taxAmount != before)
        subTotalChanged();
}

void AmountChain::editPaid(std::string text, AmountEntry entry)
{
    // Depends on the entry kind because setPaid also comes through here, with Set, and must not
    // end the following.
    if (entry == AmountEntry::Typed)
        paidFollowsTotal = false; // what the user typed is what was paid, whatever changes later
    checkBox(text, kPaidMaxLength, entry);
    amounts.paid = text;
    recalcTotals();
}

void AmountChain::checkBox(std::string &text, int32_t maxLength, AmountEntry entry)
{
    if (std::string message = CheckAmountBox(text, maxLength, entry); !message.empty())
        messages.push_back(std::move(message));
}

void AmountChain::subTotalChanged()
{
    // The order matters: the total reads both amounts, and the paid box can follow only once the
    // new total is known.
    recalcDiscount();
    recalcTax();
    recalcTotals();
    if (paidFollowsTotal)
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
    // Nothing is left to do here, as recalcTotals has just computed the balance against this same
    // paid text.
    if (text == amounts.paid)
        return;
    editPaid(std::move(text));
}
