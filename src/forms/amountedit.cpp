#include "forms/amountedit.h"

#include "core/invoicing/boxrules.h"

#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/text.h"

#include <QLineEdit>

namespace {
const char *const kAmountBoxProperty = "amountBox";

void putBack(QLineEdit *box, const std::string &text)
{
    const QString repaired = L1(text);
    if (box->text() != repaired) // the same text put back would only move the caret to the end
        box->setText(repaired);
}
} // namespace

void MakeAmountBox(TEdit *box)
{
    box->setProperty(kAmountBoxProperty, true);
    box->OnKeyPress = [](QChar &key) {
        if (key == QLatin1Char(','))
            key = QLatin1Char('.');
    };
    box->OnExit = [box] { FinishAmountEdit(box); };
}

AmountEntry EntryOf(const QLineEdit *box)
{
    // A key or a paste sets the modified flag before the change is announced; setText clears it.
    return box->isModified() ? AmountEntry::Typed : AmountEntry::Set;
}

void CheckAmountEdit(QLineEdit *box)
{
    std::string text = ToL1(box->text());
    const std::string message = CheckAmountEntry(text, box->maxLength() - 3, 2, EntryOf(box));
    if (!message.empty())
        ShowError(L1(message));
    putBack(box, text);
}

void FinishAmountEdit(QLineEdit *box)
{
    putBack(box, RuledAmount(ToL1(box->text()), box->maxLength()));
}

void FinishAmountBoxes(QWidget *window)
{
    for (QLineEdit *box : window->findChildren<QLineEdit *>())
        if (box->property(kAmountBoxProperty).toBool())
            FinishAmountEdit(box);
}
