/*
 * Lists the available reports and runs the one a request names. The catalog is the single source
 * for names, titles and options, and the lookups by kind and by command name both search it.
 * RunReport picks the function that builds the report, then adds the title from the catalog and
 * the text of the days covered. The helpers at the end work out a month's limits and put a period
 * into words.
 */
#include "core/reports/catalog.h"

#include "core/reports/receivables.h"
#include "core/reports/sales.h"
#include "core/reports/stock.h"

#include <stdexcept>

const std::vector<ReportInfo> &ReportCatalog()
{
    // Built on the first call and kept until the program ends, so the references that ReportInfoOf
    // returns stay valid.
    static const std::vector<ReportInfo> catalog = {
        { ReportKind::SalesByMonth, "ventas-mes", "Ventas por mes", true, false },
        { ReportKind::SalesByClient, "ventas-cliente", "Ventas por cliente", true, false },
        { ReportKind::SalesByProduct, "ventas-producto", "Ventas por producto", true, false },
        { ReportKind::Receivables, "cobrar", "Cuentas por cobrar", false, false },
        { ReportKind::LowStock, "existencias", "Existencias bajas", false, false },
        { ReportKind::ExpiringStock, "vencimientos", "Vencimientos", false, true },
    };
    return catalog;
}

const ReportInfo &ReportInfoOf(ReportKind kind)
{
    for (const ReportInfo &info : ReportCatalog())
        if (info.kind == kind)
            return info;
    // Reached by a kind that has no row in the catalog, so a new report needs its row as well as
    // its case in runReport.
    throw std::invalid_argument("ReportInfoOf: unknown report");
}

std::optional<ReportKind> ReportKindNamed(std::string_view commandName)
{
    // The comparison is exact, case included: "cobrar" is found, "Cobrar" is not.
    for (const ReportInfo &info : ReportCatalog())
        if (info.commandName == commandName)
            return info.kind;
    return std::nullopt;
}

namespace {

Report runReport(const ReportRequest &request)
{
    // Each report gets only the parts of the request it uses. There is no default case; a value
    // outside the enum falls through to the throw below.
    switch (request.kind) {
    case ReportKind::SalesByMonth:
        return SalesByMonth(request.folder, request.period);
    case ReportKind::SalesByClient:
        return SalesByClient(request.folder, request.period);
    case ReportKind::SalesByProduct:
        return SalesByProduct(request.folder, request.period);
    case ReportKind::Receivables:
        return Receivables(request.folder, request.today);
    case ReportKind::LowStock:
        return LowStock(request.folder);
    case ReportKind::ExpiringStock:
        return ExpiringStock(request.folder, request.today, request.days);
    }
    throw std::invalid_argument("RunReport: unknown report");
}

// The days a report covers as its heading names them: the period of the sales, the day the others are made.
std::string coveredDays(const ReportRequest &request)
{
    if (ReportInfoOf(request.kind).hasPeriod)
        return PeriodText(request.period);
    // Low stock takes neither a period nor a day, so its heading stays without dates.
    if (request.kind == ReportKind::LowStock)
        return {};
    return "Al " + DateToStr(request.today);
}

} // namespace

Report RunReport(const ReportRequest &request)
{
    // The report is built first and its title and period are set afterwards, replacing whatever
    // the report function left in them. An unknown kind throws here, before the catalog is asked.
    Report report = runReport(request);
    report.title = std::string(ReportInfoOf(request.kind).title);
    report.period = coveredDays(request);
    return report;
}

ReportPeriod MonthOf(TDate day)
{
    int32_t year = 0, month = 0, dayOfMonth = 0;
    DecodeDate(day, year, month, dayOfMonth);
    const TDate first = EncodeDate(year, month, 1);
    // The last day is found as the day before the next month's first, which needs no table of
    // month lengths and covers leap years: February 2024 gives 01-03-2024 less one day,
    // 29-02-2024. December has to step into the next year, as there is no month 13.
    const TDate next = month == 12 ? EncodeDate(year + 1, 1, 1) : EncodeDate(year, month + 1, 1);
    return { first, next - 1 };
}

std::string PeriodText(const ReportPeriod &period)
{
    // A date of 0 means that end is open. Both ends are tested first, so the two checks below each
    // see a period with a single limit, and the last line one with none.
    if (period.from != 0 && period.to != 0)
        return "Del " + DateToStr(period.from) + " al " + DateToStr(period.to);
    if (period.from != 0)
        return "Desde el " + DateToStr(period.from);
    if (period.to != 0)
        return "Hasta el " + DateToStr(period.to);
    return "Todas las fechas";
}
