#include "clients/adicionar.h"

#include "forms/placeholder.h"

TForm5 *Form5 = nullptr;

TForm5::TForm5(QWidget *parent)
    : Form(QStringLiteral("Form5"), parent)
{
    SetUpPlaceholderWindow(this, QStringLiteral("Clientes"), QSize(679, 479), QColor(0,255,0));
}
