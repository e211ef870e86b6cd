#pragma once

#include "core/reports/report.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The reports the program offers, as the report window lists them and the command line names them.
enum class ReportKind { SalesByMonth, SalesByClient, SalesByProduct, Receivables, LowStock, ExpiringStock };

struct ReportInfo
{
    ReportKind kind;
    std::string_view commandName; // "ventas-mes"
    std::string_view title; // "Ventas por mes" (ISO 8859-1)
    bool hasPeriod; // desde / hasta apply
    bool hasDays; // the days ahead of Vencimientos apply
};

// Every report, in the order the window lists them.
const std::vector<ReportInfo> &ReportCatalog();
const ReportInfo &ReportInfoOf(ReportKind kind);
// The report a command-line name names; nothing for an unknown name.
std::optional<ReportKind> ReportKindNamed(std::string_view commandName);

// What one run of a report needs: the data folder ("" the working directory), the period (for the sales), the day
// it is made (receivables and expiry) and the days ahead (expiry).
struct ReportRequest
{
    ReportKind kind = ReportKind::SalesByMonth;
    std::string folder;
    ReportPeriod period;
    TDate today = 0;
    int32_t days = 0;
};

Report RunReport(const ReportRequest &request);

// The first and last day of the month that holds `day`: the period a report proposes.
ReportPeriod MonthOf(TDate day);

// The period as the report's page names it: "Del 01-03-2024 al 31-03-2024", "Desde ...", "Hasta ...", or "Todas las
// fechas" (ISO 8859-1).
std::string PeriodText(const ReportPeriod &period);
