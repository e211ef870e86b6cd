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
    // The months named under the bars: all of them while they fit side by side, else every second, third...
    QStringList monthLabels() const { return m_labels; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // A new chart for the months kept: no axis, label or bar of the last one can stay drawn.
    void drawChart();
    int labelStep(const QFont &labels) const;

    QStringList m_months;
    QList<double> m_totals;
    QStringList m_labels;
};
