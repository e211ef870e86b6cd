/*
 * Turns a form into a window of fixed size and colour with a centred notice and a button that
 * closes it. The form is the parent of the layout and of both widgets, so they are deleted with
 * it.
 */
#include "forms/placeholder.h"

#include "forms/form.h"
#include "resources/zeltravstrconst.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void SetUpPlaceholderWindow(Form *form, const QString &caption, QSize clientSize, QColor background)
{
    form->SetCaption(caption);
    form->setFixedSize(clientSize);
    // Without this, a form placed inside another widget would not paint the window colour set
    // below.
    form->setAutoFillBackground(true);
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, background);
    form->setPalette(palette);

    auto *layout = new QVBoxLayout(form);
    auto *notice = new QLabel(QStringLiteral("Esta ventana todavía no está disponible."), form);
    notice->setAlignment(Qt::AlignCenter);
    layout->addWidget(notice);
    auto *close = new QPushButton(rsacerrar, form);
    close->setObjectName(QStringLiteral("BitbtnCerrar"));
    close->setAccessibleName(rsacerrar);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    QObject::connect(close, &QPushButton::clicked, form, [form] { form->Close(); });
}
