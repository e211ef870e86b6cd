#pragma once

#include <QLabel>

// A framed text that shows today's date in the short form: the date is read from the clock each time the text is
// painted, so a window left open over midnight shows the new day, and painting never changes a widget.
class DateText : public QLabel
{
    Q_OBJECT

public:
    explicit DateText(QWidget *parent = nullptr);

    QString shownText() const; // what the next paint draws

protected:
    void paintEvent(QPaintEvent *event) override;
};
