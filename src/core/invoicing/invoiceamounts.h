#pragma once

#include "core/util/amounts.h"
#include "core/util/decimalamount.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The numbers of the invoice editor, as texts the way its cells and boxes show them. The window keeps the texts
// in its controls; these functions compute what the controls are to show next. Messages are ISO 8859-1.

// Grid cells: the quantity and the unit price are fixed-point texts with two decimals, right-aligned in 9 and
// 17 characters; a longer text is refused (the cell is emptied).
inline constexpr int32_t kQuantityCellWidth = 9;
inline constexpr int32_t kPriceCellWidth = 17;
// The longest total an invoice may be saved with.
inline constexpr int32_t kTotalMaxLength = 17;

// Maximum lengths of the amount boxes; their integer part is three characters shorter.
inline constexpr int32_t kOtherChargesMaxLength = 9; // EditOtros
inline constexpr int32_t kPercentMaxLength = 5; // EditDes1, EditImp1
inline constexpr int32_t kPaidMaxLength = 17; // EditPagado

// A number right-aligned in `width` characters with two decimals ("%9f", "%17f"; width 0 pads nothing),
// rounded half away from zero on its decimal value.
std::string FixedAmountText(double value, int32_t width);

// The cells are read with a decimal comma as the decimal point and computed in exact decimals.
// One cell normalised: its new text, the line amount, and the refusal message (empty when accepted).
struct CellCheck
{
    std::string cell;
    std::string amount;
    std::string message;
    bool refused() const { return !message.empty(); }
};

// The quantity of a line normalised, and its amount quantity x price right-aligned in 9 characters.
CellCheck CheckQuantityCell(std::string_view quantity, std::string_view price);
// The unit price normalised, and the amount right-aligned in 17 characters.
CellCheck CheckPriceCell(std::string_view price, std::string_view quantity);

// A whole row recomputed, quantity first, then price: the amount ends in its 17-character form.
struct RowCheck
{
    std::string quantity;
    std::string price;
    std::string amount;
    std::vector<std::string> messages; // the refusals, in the order they were found
};
RowCheck RecalcRowCells(std::string_view quantity, std::string_view price);

// The exact sum of the line amounts as the cells show them (an empty or non-numeric cell adds 0).
DecimalAmount SumLineAmounts(const std::vector<std::string> &amountCells);

// An amount box checked after a change: the message of the check (empty when good), the text repaired in
// place. maxLength is the box's (5, 9 or 17). A text the user is typing that is on its way to an amount stays.
std::string CheckAmountBox(std::string &text, int32_t maxLength, AmountEntry entry = AmountEntry::Set);

// The texts of the amount boxes below the grid.
struct InvoiceAmounts
{
    std::string otherCharges; // EditOtros
    std::string subTotal; // EditSub
    std::string discountPercent; // EditDes1
    std::string discountAmount; // EditDes2
    std::string taxPercent; // EditImp1
    std::string taxAmount; // EditImp2
    std::string total; // Statictext1
    std::string paid; // EditPagado
    std::string balance; // EditSaldo

    bool operator==(const InvoiceAmounts &) const = default;
};

std::string DiscountAmountText(std::string_view subTotal, std::string_view percent); // negative amount
std::string TaxAmountText(std::string_view subTotal, std::string_view percent); // on the sub-total
std::string TotalText(std::string_view subTotal, std::string_view discount, std::string_view tax);
std::string BalanceText(std::string_view total, std::string_view paid);
// True when the total is too long to be saved.
bool TotalTooLong(std::string_view total);
// True when the amount paid covers the total.
bool PaidInFull(std::string_view paid, std::string_view total);
// True when the amount paid is the total to the cent: such an invoice, opened again, keeps being paid in full;
// any other stored paid amount is one the user typed.
bool PaidIsTotal(std::string_view paid, std::string_view total);

// The chain that runs when a line or a box changes. Each change works on `amounts` and gathers the messages of
// the checks, in order, for the window to show. Texts on their way to an amount (typed "-", an emptied box)
// count as 0.
//
// While `paidFollowsTotal` holds (a new invoice, a stored one whose paid amount is its total), the amount paid
// is set back to the total whenever the sub-total, the discount amount or the tax amount changes. A
// recomputation that changes none of them (moving around the grid, the recomputation of every row when the
// invoice is saved) keeps the paid amount. Once the user types into the paid box, and for a stored invoice
// paid in part (or beyond its total), the paid amount stays whatever changes: the balance moves instead, so
// a part payment is never turned into payment in full unasked.
class AmountChain
{
public:
    InvoiceAmounts amounts;
    DecimalAmount linesSum; // the sum of the line amounts the sub-total was last computed from
    bool paidFollowsTotal = true;
    std::vector<std::string> messages;

    // The lines changed: the sub-total is their sum plus the other charges.
    void setLinesSum(const DecimalAmount &sum);
    void setLinesSum(double sum);
    // The user (or the opening) put a text into a box.
    void editOtherCharges(std::string text, AmountEntry entry = AmountEntry::Set);
    void editDiscountPercent(std::string text, AmountEntry entry = AmountEntry::Set);
    void editTaxPercent(std::string text, AmountEntry entry = AmountEntry::Set);
    // A typed paid amount ends `paidFollowsTotal`.
    void editPaid(std::string text, AmountEntry entry = AmountEntry::Set);

private:
    // Checks and repairs a box's text as CheckAmountBox does and keeps the message it gives, if any.
    void checkBox(std::string &text, int32_t maxLength, AmountEntry entry);
    void subTotalChanged();
    void recalcDiscount();
    void recalcTax();
    void recalcTotals();
    void setPaid(std::string text);
};
