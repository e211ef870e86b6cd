#include "invoicing/factura.h"

#include "forms/placeholder.h"

TForm9 *Form9 = nullptr;

TForm9::TForm9(QWidget *parent)
    : Form(QStringLiteral("Form9"), parent)
{
    SetUpPlaceholderWindow(this, QStringLiteral("Factura"), QSize(679, 479), QColor(212,208,200));
}
