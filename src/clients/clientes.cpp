#include "clients/clientes.h"

#include "forms/placeholder.h"

TForm4 *Form4 = nullptr;

TForm4::TForm4(QWidget *parent)
    : Form(QStringLiteral("Form4"), parent)
{
    SetUpPlaceholderWindow(this, QStringLiteral("Clientes/Proveedores"), QSize(679, 479), QColor(0,128,128));
}
