/*
 * Gives the reports one way to open tables, read amounts and dates, and add up money. A problem
 * with a file passes as text to FailReport, which empties the report and makes the caller stop.
 * Amounts travel as whole int64_t cents where they fit and as exact decimals otherwise, and each
 * operation that could overflow falls back to the decimals. A scan must be opened before its
 * records are visited, and its results count only if ScanForReport returns true.
 */
#include "core/reports/reportreading.h"

#include "core/invoicing/buyernames.h"
#include "core/records/client.h"
#include "core/records/fields.h"
#include "core/records/typedtable.h"
#include "core/store/txtdb.h"
#include "core/util/errors.h"

#include <algorithm>

namespace {

// The first of the `needed` fields the table lacks, told as a report's failure; empty when it has them all.
template <class Has>
std::string missingFieldText(const std::string &fileName, std::initializer_list<FieldRef> needed, Has has)
{
    for (const FieldRef field : needed)
        if (!has(field))
            return "No se puede leer " + fileName + ": falta el campo " + std::string(field.name);
    return {};
}

} // namespace

// The table is tried first, so when both files are bad the note names the table. The names are
// loaded only after both have passed.
bool OpenWithClientNames(TypedTable &table, const std::string &folder, BuyerNames &names, Report &report,
    std::initializer_list<FieldRef> needed)
{
    ClientTable clients(folder);
    if (!OpenForReport(table, report, needed)
        || !OpenForReport(clients, report, { ClientField::Code, ClientField::Name }))
        return false;
    names.load(clients);
    return true;
}

bool OpenForReport(TypedTable &table, Report &report, std::initializer_list<FieldRef> needed)
{
    // A report that has already failed keeps its first message, and no further file is opened for
    // it.
    if (report.failed)
        return false;
    std::string problem;
    try {
        table.open();
        // No number field is looked at here: a value that is not a number counts as zero and is told apart.
        problem = table.damage({}).text;
        // Damage is told before a missing field, because a broken header may be the very reason a
        // field is not found.
        if (problem.empty())
            problem = missingFieldText(
                table.fileName(), needed, [&](FieldRef field) { return table.data().hasField(field); });
    } catch (const EFileError &error) {
        problem = error.what();
    }
    return FailReport(report, problem);
}

// An empty problem means success, so callers can return this result directly. On failure the
// single message replaces earlier notes, and rows and total go; the column titles stay.
bool FailReport(Report &report, const std::string &problem)
{
    if (problem.empty())
        return true;
    report.rows.clear();
    report.total.reset();
    report.notes = { problem };
    report.failed = true;
    return false;
}

bool OpenScanForReport(TableScan &scan, Report &report, std::initializer_list<FieldRef> needed)
{
    if (report.failed)
        return false;
    std::string problem;
    try {
        scan.open();
        problem = missingFieldText(scan.fileName(), needed, [&](FieldRef field) { return scan.hasField(field); });
        // Record damage is known only after reading, so with a field missing the records are read
        // here just to find it; the caller will stop before ScanForReport.
        if (!problem.empty()) // a damaged record is told before a missing field
            scan.forEachRecord([](std::string_view) {});
        // Overwrites the missing field's message when there is damage to tell.
        if (const TableDamage damage = scan.damage())
            problem = damage.text;
    } catch (const EFileError &error) {
        problem = error.what();
    }
    return FailReport(report, problem);
}

bool ScanClientNames(const std::string &folder, BuyerNames &names, Report &report)
{
    ClientTable clients(folder);
    TableScan scan(clients);
    if (!OpenScanForReport(scan, report, { ClientField::Code, ClientField::Name }))
        return false;
    const TableScan::Column codes = scan.column(ClientField::Code), texts = scan.column(ClientField::Name);
    // Names from an earlier load must not mix with these. If the scan then fails, `names` may be
    // partly filled and is not to be used.
    names.clear();
    return ScanForReport(scan, report, [&](std::string_view line) { names.add(codes(line), texts(line)); });
}

ReadAmount ReportAmounts::read(std::string_view text)
{
    ReadAmount amount;
    // The usual case: "12.50" becomes 1250 cents and needs no decimal arithmetic.
    if (DecimalAmount::ReadCents(text, amount.cents))
        return amount;
    // From here the value is in `exact`, and `cents` must not be read. This takes valid numbers
    // such as 1.234 as well as texts that are not numbers; only the latter are counted.
    amount.inCents = false;
    if (!ReadsAsNumber(text, 'N'))
        ++m_notNumbers;
    amount.exact = DecimalAmount::Read(text); // a text that is not a number reads as 0
    return amount;
}

DecimalAmount ReadAmount::rounded() const
{
    return inCents ? DecimalAmount::FromCents(cents) : RoundedToCents(exact);
}

DecimalAmount ReportAmounts::roundedProduct(const ReadAmount &quantity, const ReadAmount &price)
{
    return roundedProductOf(quantity, price).rounded();
}

ReadAmount ReportAmounts::roundedProductOf(const ReadAmount &quantity, const ReadAmount &price)
{
    int64_t product = 0;
    ReadAmount result;
    // Cents times cents are ten-thousandths. The margin of 50 at both ends leaves room for the
    // rounding step below to be added without overflow.
    if (quantity.inCents && price.inCents && !__builtin_mul_overflow(quantity.cents, price.cents, &product)
        && product < INT64_MAX - 50 && product > INT64_MIN + 50) {
        // Ten-thousandths to cents, half away from zero.
        result.cents = (product + (product < 0 ? -50 : 50)) / 100;
        return result;
    }
    // `exact` is not filled for an amount in cents, so its value must be made from the cents.
    const auto exact = [](const ReadAmount &amount) {
        return amount.inCents ? DecimalAmount::FromCents(amount.cents) : amount.exact;
    };
    result.inCents = false;
    result.exact = RoundedToCents(exact(quantity) * exact(price));
    return result;
}

ReadAmount ReadAmount::roundedToCents() const
{
    if (inCents)
        return *this;
    const DecimalAmount shown = rounded();
    int64_t whole = 0;
    // The rounded text is read back as cents, so 2.345 becomes 235. A value too large for that
    // stays decimal, though already rounded.
    return DecimalAmount::ReadCents(shown.text(0, 2), whole) ? Cents(whole) : Exact(shown);
}

int32_t ReadAmount::sign() const
{
    return inCents ? (cents > 0) - (cents < 0) : exact.compare(DecimalAmount());
}

PaymentSplitOf<ReadAmount> SplitReadPayment(const ReadAmount &total, const ReadAmount &paid)
{
    const ReadAmount roundedTotal = total.roundedToCents(), roundedPaid = paid.roundedToCents();
    if (roundedTotal.inCents && roundedPaid.inCents) {
        int64_t difference = 0;
        // The difference itself is not used: it only shows whether the subtraction fits in 64
        // bits. If not, the split is done in decimals below.
        if (!__builtin_sub_overflow(roundedTotal.cents, roundedPaid.cents, &difference)) {
            const PaymentSplitCents split = SplitPayment(roundedTotal.cents, roundedPaid.cents);
            return { ReadAmount::Cents(split.collected), ReadAmount::Cents(split.pending),
                ReadAmount::Cents(split.credit) };
        }
    }
    const PaymentSplit split = SplitPayment(roundedTotal.rounded(), roundedPaid.rounded());
    return { ReadAmount::Exact(split.collected), ReadAmount::Exact(split.pending), ReadAmount::Exact(split.credit) };
}

bool AmountSum::AddCents(int64_t &cents, const ReadAmount &amount)
{
    // The builtin stores a wrapped result even on overflow, so it goes to a local first and
    // `cents` stays as it was.
    int64_t sum = 0;
    if (!amount.inCents || __builtin_add_overflow(cents, amount.cents, &sum))
        return false;
    cents = sum;
    return true;
}

void AmountSum::add(const ReadAmount &amount)
{
    // Nothing is lost when the cents would overflow: the amount goes to m_rest, and total() joins
    // the two.
    if (!AddCents(m_cents, amount))
        m_rest = m_rest + amount.rounded();
}

void AmountSum::add(const AmountSum &other)
{
    // The other sum's cents may overflow this one's and then move to m_rest; its own rest is added
    // in either case.
    add(ReadAmount::Cents(other.m_cents));
    m_rest = m_rest + other.m_rest;
}

DecimalAmount AmountSum::total() const
{
    return DecimalAmount::FromCents(m_cents) + m_rest;
}

DecimalAmount RoundedToCents(const DecimalAmount &amount)
{
    const std::string text = amount.text(0, 2);
    int64_t cents = 0;
    return DecimalAmount::ReadCents(text, cents) ? DecimalAmount::FromCents(cents) : DecimalAmount::Read(text);
}

bool ReadReportDate(std::string_view text, TDate &date)
{
    // Day 0 counts as no date, even when the text was read without error.
    return TryStrToDate(text, date) && date != 0;
}

bool ReportDates::read(std::string_view text, TDate &date)
{
    // m_any keeps an empty first text from being taken for a repeat of the initial m_lastText.
    // Failed reads are remembered as well, so a repeated bad text is not parsed again.
    if (!m_any || text != m_lastText) {
        m_lastText = text;
        m_lastRead = ReadReportDate(text, m_lastDate);
        m_any = true;
    }
    date = m_lastDate;
    return m_lastRead;
}

void NoteCount(Report &report, int32_t count, const std::string &one, const std::string &many)
{
    if (count > 0)
        report.notes.push_back(std::to_string(count) + " " + (count == 1 ? one : many) + ".");
}

void NoteNotNumbers(Report &report, int32_t count)
{
    NoteCount(report, count, "valor que no es un n\xFAmero cuenta como cero",
        "valores que no son n\xFAmeros cuentan como cero");
}

void SortByAmountDescending(Report &report, size_t amountColumn)
{
    std::stable_sort(report.rows.begin(), report.rows.end(), [amountColumn](const ReportRow &a, const ReportRow &b) {
        // Each row must reach this column, and its cells there must be amounts: other kinds leave
        // `amount` at its default and would compare as equal.
        const int32_t order = a[amountColumn].amount.compare(b[amountColumn].amount);
        return order != 0 ? order > 0 : a[0].text < b[0].text;
    });
}
