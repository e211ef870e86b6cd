#include "inventory/productos.h"

#include "forms/placeholder.h"

TForm7 *Form7 = nullptr;

TForm7::TForm7(QWidget *parent)
    : Form(QStringLiteral("Form7"), parent)
{
    SetUpPlaceholderWindow(this, QStringLiteral("Productos"), QSize(550, 383), QColor(212,208,200));
}
