#pragma once

#include "forms/form.h"

#include <QPixmap>

class QPushButton;

// The main window: full screen, blue, the product logo and the way into the menu.
class TForm1 : public Form
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    QPushButton *Button1; // "&Entrar"
    QPushButton *Button2; // "&Salir"
    QPixmap Logo;

    void Button1CLICK();
    void Button2CLICK();

protected:
    void FormShow() override;
    void FormClose() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form1CREATE();
    QRect LogoRect() const;
    void LayOutButtons(); // the buttons under the logo, on show and on every resize
    void Form1PAINT();
};

extern TForm1 *Form1;
