#pragma once

#include <QLineEdit>

// The search box of a record list. Escape empties it (and, empty, closes the window as before); Down goes
// into the list; Enter does what the window's main button does (on the only row left, when one is).
class RecordSearchBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit RecordSearchBox(QWidget *parent);

    // Room for a few words where a row of tabs gives the box its hint.
    QSize sizeHint() const override;

signals:
    void wantsList();
    void wantsMainButton();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
