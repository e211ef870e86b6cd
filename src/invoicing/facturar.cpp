#include "invoicing/facturar.h"

#include "forms/placeholder.h"

TForm8 *Form8 = nullptr;

TForm8::TForm8(QWidget *parent)
    : Form(QStringLiteral("Form8"), parent)
{
    SetUpPlaceholderWindow(this, QStringLiteral("Facturas"), QSize(679, 479), QColor(0,128,0));
}
