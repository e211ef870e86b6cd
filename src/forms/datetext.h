#pragma once

#include <QLabel>

class QTimer;

// A framed text that holds today's date in the short form as its text, so that a screen reader reads it. A
// timer set to the next midnight puts the new day in, and so does every showing (a machine that slept over
// midnight may wake after the timer's moment).
class DateText : public QLabel
{
    Q_OBJECT

public:
    explicit DateText(QWidget *parent = nullptr);

    QString shownText() const { return text(); }
    // Puts today's date in (from the clock) and sets the timer to the next midnight.
    void refresh();
    QTimer *midnightTimer() const { return m_midnight; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QTimer *m_midnight;
};
