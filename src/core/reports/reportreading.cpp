#include "core/reports/reportreading.h"

#include "core/records/datatable.h"
#include "core/store/txtdb.h"
#include "core/util/errors.h"

#include <algorithm>

bool OpenForReport(DataTable &table, Report &report)
{
    if (report.failed)
        return false;
    std::string problem;
    try {
        table.open();
        // No number field is looked at here: a value that is not a number counts as zero and is told apart.
        problem = table.damage({}).text;
    } catch (const EFileError &error) {
        problem = error.what();
    }
    if (problem.empty())
        return true;
    report.rows.clear();
    report.total.reset();
    report.notes = { problem };
    report.failed = true;
    return false;
}

void ReportAmounts::check(std::string_view text)
{
    int64_t cents = 0;
    if (!DecimalAmount::ReadCents(text, cents) && !ReadsAsNumber(text, 'N'))
        ++m_notNumbers;
}

DecimalAmount ReportAmounts::rounded(std::string_view text)
{
    int64_t cents = 0;
    if (DecimalAmount::ReadCents(text, cents)) // nearly every stored amount: two decimals at most
        return DecimalAmount::FromCents(cents);
    check(text);
    return RoundedToCents(DecimalAmount::Read(text)); // a text that is not a number reads as 0
}

DecimalAmount ReportAmounts::roundedProduct(std::string_view quantity, std::string_view price)
{
    int64_t quantityCents = 0, priceCents = 0, product = 0;
    if (DecimalAmount::ReadCents(quantity, quantityCents) && DecimalAmount::ReadCents(price, priceCents)
        && !__builtin_mul_overflow(quantityCents, priceCents, &product) && product < INT64_MAX - 50
        && product > INT64_MIN + 50) {
        // Ten-thousandths to cents, half away from zero.
        return DecimalAmount::FromCents((product + (product < 0 ? -50 : 50)) / 100);
    }
    return RoundedToCents(DecimalAmount::Read(quantity) * DecimalAmount::Read(price));
}

DecimalAmount RoundedToCents(const DecimalAmount &amount)
{
    const std::string text = amount.text(0, 2);
    int64_t cents = 0;
    return DecimalAmount::ReadCents(text, cents) ? DecimalAmount::FromCents(cents) : DecimalAmount::Read(text);
}

bool ReadReportDate(std::string_view text, TDate &date)
{
    return TryStrToDate(text, date) && date != 0;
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
        const int32_t order = a[amountColumn].amount.compare(b[amountColumn].amount);
        return order != 0 ? order > 0 : a[0].text < b[0].text;
    });
}
