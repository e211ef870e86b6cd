#include "forms/datetext.h"

#include "forms/clock.h"
#include "forms/text.h"

#include <QDateTime>
#include <QTimer>

#include <algorithm>

namespace {

// Milliseconds from now to a little after the next midnight. A timer that fires a moment early finds the
// old day still there and is set again for the few milliseconds left.
int msecsToNextMidnight()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime midnight(now.date().addDays(1), QTime(0, 0));
    return static_cast<int>(std::max<qint64>(now.msecsTo(midnight), 0)) + 50;
}

} // namespace

DateText::DateText(QWidget *parent)
    : QLabel(parent)
    , m_midnight(new QTimer(this))
{
    m_midnight->setObjectName(QStringLiteral("midnightTimer"));
    m_midnight->setSingleShot(true);
    m_midnight->setTimerType(Qt::PreciseTimer);
    connect(m_midnight, &QTimer::timeout, this, &DateText::refresh);
    refresh();
}

void DateText::refresh()
{
    setText(L1(DateToStr(Today())));
    m_midnight->start(msecsToNextMidnight());
}

void DateText::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    refresh();
}
