#pragma once

#include "forms/controls.h"
#include "forms/form.h"

class TForm6 : public Form
{
    Q_OBJECT

public:
    explicit TForm6(QWidget *parent = nullptr);
    TBitBtn *BitbtnVer;
};

extern TForm6 *Form6;
