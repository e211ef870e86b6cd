#include "inventory/inventario.h"

#include "forms/pictures.h"
#include "resources/zeltravstrconst.h"
#include "forms/placeholder.h"

TForm6 *Form6 = nullptr;

TForm6::TForm6(QWidget *parent)
    : Form(QStringLiteral("Form6"), parent)
{
    SetUpPlaceholderWindow(this, QStringLiteral("Inventario"), QSize(639, 479), QColor(160,209,242));
    BitbtnVer = new TBitBtn(this, QStringLiteral("BitbtnVer"), rsaver, LoadPixmapResource(QStringLiteral("ojos")));
    BitbtnVer->move(10, 10);
}
