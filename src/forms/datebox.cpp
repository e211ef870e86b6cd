/*
 * Makes date boxes, reads them as TDate and applies an editor's date rule. ReadDateBox passes the
 * trimmed text to TryStrToDate and marks the box with the outcome; the overload with `problem`
 * builds on it, while ApplyDateRule rewrites the text instead of marking it.
 */
#include "forms/datebox.h"

#include "core/invoicing/boxrules.h"
#include "forms/clock.h"
#include "forms/dialogs.h"
#include "forms/text.h"
#include "resources/zeltravstrconst.h"

#include <QLineEdit>
#include <QString>

QLineEdit *NewDateBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setPlaceholderText(QStringLiteral("dd-mm-aaaa"));
    box->setMaxLength(10);
    box->setFixedWidth(84);
    return box;
}

TDate ReadDateBox(QLineEdit *box)
{
    TDate date = 0;
    const bool reads = TryStrToDate(ToL1(box->text().trimmed()), date);
    QPalette colours = box->palette();
    // The normal colour comes from the parent, since the box's own palette may still hold the red
    // of an earlier reading.
    colours.setColor(QPalette::Text, reads ? box->parentWidget()->palette().color(QPalette::Text) : QColor(Qt::red));
    box->setPalette(colours);
    box->setToolTip(reads ? QString() : QStringLiteral("Fecha no válida: escriba dd-mm-aaaa"));
    return reads ? date : 0;
}

TDate ReadDateBox(QLineEdit *box, const QString &name, QString &problem)
{
    const TDate date = ReadDateBox(box);
    // A 0 alone does not tell an empty box from an unreadable one, so the text is looked at again.
    // When several boxes share one `problem`, the first sentence stays.
    if (date == 0 && !box->text().trimmed().isEmpty() && problem.isEmpty())
        problem = QStringLiteral("La fecha de «%1» no es válida: escriba dd-mm-aaaa.").arg(name);
    return date;
}

bool ApplyDateRule(QLineEdit *box)
{
    const RuledText ruled = RuledDate(ToL1(box->text()), Today());
    box->setText(L1(ruled.text));
    if (ruled.refused)
        ShowError(rsinvaliddate);
    return !ruled.refused;
}
