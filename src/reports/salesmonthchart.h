#pragma once

#include "core/reports/report.h"

#include <QtCharts/QChartView>

// The bar chart of Ventas por mes: one bar per month, its height the month's total.
class SalesMonthChart : public QChartView
{
    Q_OBJECT

public:
    explicit SalesMonthChart(QWidget *parent = nullptr);

    // Draws the months of the report (the row "Sin fecha" left out); the total is in column `totalColumn`.
    void showReport(const Report &report, int totalColumn);
    // The bars' months and heights as drawn, for a reader that cannot see them.
    QStringList months() const { return m_months; }
    QList<double> totals() const { return m_totals; }

private:
    QStringList m_months;
    QList<double> m_totals;
};
