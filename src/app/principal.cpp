#include "app/principal.h"

#include "app/menu.h"
#include "app/startup.h"
#include "forms/errorhandler.h"
#include "forms/pictures.h"
#include "resources/zeltravstrconst.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

TForm1 *Form1 = nullptr;

namespace {
const QColor kBlue(0, 0, 255);
const QColor kSilver(192, 192, 192);
} // namespace

TForm1::TForm1(QWidget *parent)
    : Form(QStringLiteral("Form1"), parent)
{
    SetCaption(QStringLiteral("ZELTRAV ;-D"));
    EscapeCloses = false; // closing this window ends the program: only Salir does that, never a stray Escape
    resize(510, 341);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kBlue);
    colours.setColor(QPalette::WindowText, kSilver);
    setPalette(colours);
    setAutoFillBackground(true);

    Button1 = new QPushButton(QStringLiteral("&Entrar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAccessibleName(Button1->text());
    Button1->setFixedSize(75, 25);
    Button1->setPalette(QApplication::palette());
    Button2 = new QPushButton(QStringLiteral("&Salir"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAccessibleName(Button2->text());
    Button2->setFixedSize(75, 25);
    Button2->setPalette(QApplication::palette());
    OnClick(Button1, [this] { Button1CLICK(); });
    OnClick(Button2, [this] { Button2CLICK(); });
    setFocusProxy(Button1);

    Form1CREATE();
}

void TForm1::Form1CREATE()
{
    Logo = LoadPixmapResource(QStringLiteral("logo"));
}

void TForm1::FormShow()
{
    // Covers the whole screen, whatever size the window manager would give a maximised window.
    const QRect screen = this->screen()->geometry();
    setGeometry(screen.x(), screen.y(), screen.width(), screen.height());
    Button1->setFocus();
    LayOutButtons();
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    LayOutButtons();
}

QRect TForm1::LogoRect() const
{
    const int x = width() / 2 - Logo.width() / 2;
    const int y = height() / 2 - Logo.height(); // the logo's bottom edge lies on the centre line
    return QRect(x, y, Logo.width(), Logo.height());
}

void TForm1::LayOutButtons()
{
    const QRect logo = LogoRect();
    const int buttonsTop = height() - 4 * Button1->height();
    Button1->move(logo.x(), buttonsTop);
    Button2->move(logo.x() + logo.width() - Button2->width(), buttonsTop); // right edge under the logo's
}

void TForm1::paintEvent(QPaintEvent *event)
{
    Form::paintEvent(event);
    RunGuarded([this] { Form1PAINT(); });
}

void TForm1::Form1PAINT()
{
    const int w = width();
    const QRect logo = LogoRect();
    QPainter painter(this);
    painter.drawPixmap(logo, Logo);

    painter.setPen(kSilver);
    const QFontMetrics metrics(font());
    int lineTop = logo.bottom() + 1 + metrics.height();
    for (const QString &line : { rsversion, rsinfo1, rsinfo2 }) {
        painter.drawText(QRect(0, lineTop, w, metrics.height()), Qt::AlignHCenter, line);
        lineTop += metrics.height() + 4;
    }
}

void TForm1::Button1CLICK()
{
    if (!MakeWorkingWindowsNow())
        return; // a click before the menu was made makes it now; a start that could not make it is ending
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
}

void TForm1::Button2CLICK()
{
    Close();
}

void TForm1::FormClose()
{
    if (Form2)
        Form2->FreeCompanyLogo();
    Logo = QPixmap();
    QCoreApplication::exit(0); // leaves the event loop at once, whatever other windows are open
}
