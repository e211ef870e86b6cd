#include "reports/salesmonthchart.h"

#include "forms/text.h"

#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QValueAxis>

#include <QFontMetrics>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLabelGap = 12; // pixels between two labels

} // namespace

SalesMonthChart::SalesMonthChart(QWidget *parent)
    : QChartView(parent)
{
    setObjectName(QStringLiteral("GraficoVentas"));
    setRenderHint(QPainter::Antialiasing);
    drawChart();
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
    drawChart();
}

void SalesMonthChart::resizeEvent(QResizeEvent *event)
{
    QChartView::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        drawChart(); // as many month labels as the new width holds
}

// Every how many months a label fits beside the last one. The labels stay upright: standing on end they would take
// the short chart's height and be cut.
int SalesMonthChart::labelStep(const QFont &labels) const
{
    if (m_months.isEmpty())
        return 1;
    const int room = QFontMetrics(labels).horizontalAdvance(QStringLiteral("0000-00"));
    const double perMonth = std::max(1, width() - 80) / double(m_months.size()); // less the value axis
    return std::max(1, int(std::ceil((room + kLabelGap) / perMonth)));
}

void SalesMonthChart::drawChart()
{
    auto *bars = new QChart;
    bars->legend()->hide();
    bars->setMargins(QMargins(4, 4, 4, 4));
    auto *set = new QBarSet(QStringLiteral("Total"));
    set->setColor(QColor(29, 78, 107));
    for (double total : m_totals)
        *set << total;
    auto *series = new QBarSeries;
    series->append(set);
    bars->addSeries(series);

    // The bars stand at 0, 1, 2...; a label at a bar's place names its month.
    auto *monthAxis = new QCategoryAxis;
    monthAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    monthAxis->setRange(-0.5, std::max<qsizetype>(m_months.size(), 1) - 0.5);
    monthAxis->setStartValue(-0.5);
    monthAxis->setGridLineVisible(false);
    m_labels.clear();
    const int step = labelStep(monthAxis->labelsFont());
    for (int month = 0; month < m_months.size(); month += step) {
        monthAxis->append(m_months[month], month);
        m_labels << m_months[month];
    }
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

    QChart *old = chart();
    setChart(bars);
    delete old;
}
