#include "forms/amountedit.h"

#include "forms/dialogs.h"
#include "forms/text.h"
#include "util/amounts.h"

#include <QLineEdit>

void CheckAmountEdit(QLineEdit *box)
{
    std::string text = ToL1(box->text());
    const std::string message = CheckAmount(text, box->maxLength() - 3, 2);
    if (!message.empty())
        ShowError(L1(message));
    box->setText(L1(text));
}
