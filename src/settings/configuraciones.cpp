#include "settings/configuraciones.h"

#include "forms/placeholder.h"

TForm3 *Form3 = nullptr;

TForm3::TForm3(QWidget *parent)
    : Form(QStringLiteral("Form3"), parent)
{
    SetUpPlaceholderWindow(this, QStringLiteral("Configuraciones"), QSize(639, 479), QColor(128,128,0));
}
