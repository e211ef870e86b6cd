#include "reports/salesmonthchart.h"

#include "forms/text.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QValueAxis>

#include <algorithm>

SalesMonthChart::SalesMonthChart(QWidget *parent)
    : QChartView(parent)
{
    setObjectName(QStringLiteral("GraficoVentas"));
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->hide();
    chart()->setMargins(QMargins(4, 4, 4, 4));
}

void SalesMonthChart::showReport(const Report &report, int totalColumn)
{
    m_months.clear();
    m_totals.clear();
    for (const ReportRow &row : report.rows) {
        if (row.empty() || row.front().kind != ReportCell::Kind::Month || totalColumn >= static_cast<int>(row.size()))
            continue;
        m_months << L1(row.front().shown());
        m_totals << row[totalColumn].amount.toDouble();
    }

    QChart *bars = chart();
    bars->removeAllSeries();
    for (QAbstractAxis *axis : bars->axes())
        bars->removeAxis(axis);
    auto *set = new QBarSet(QStringLiteral("Total"));
    set->setColor(QColor(29, 78, 107));
    for (double total : m_totals)
        *set << total;
    auto *series = new QBarSeries;
    series->append(set);
    bars->addSeries(series);

    auto *monthAxis = new QBarCategoryAxis;
    monthAxis->append(m_months);
    monthAxis->setLabelsAngle(m_months.size() > 12 ? -90 : 0);
    bars->addAxis(monthAxis, Qt::AlignBottom);
    series->attachAxis(monthAxis);
    auto *totalAxis = new QValueAxis;
    const double highest = m_totals.isEmpty() ? 0 : *std::max_element(m_totals.cbegin(), m_totals.cend());
    totalAxis->setLabelFormat(QStringLiteral("%.0f"));
    if (highest > 0) {
        totalAxis->setRange(0, highest);
        totalAxis->applyNiceNumbers();
    } else {
        totalAxis->setRange(0, 1); // nothing sold: the zero line and one step
        totalAxis->setTickCount(2);
    }
    bars->addAxis(totalAxis, Qt::AlignLeft);
    series->attachAxis(totalAxis);
}
