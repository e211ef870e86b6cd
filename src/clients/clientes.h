#pragma once

#include "forms/form.h"

class TForm4 : public Form
{
    Q_OBJECT

public:
    explicit TForm4(QWidget *parent = nullptr);
};

extern TForm4 *Form4;
