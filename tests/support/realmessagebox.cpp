/*
 * Turns the message hook off and polls every 10 ms for a visible modal message box, noting its
 * text and focused button before the key can close it.
 */
#include "support/realmessagebox.h"

#include "forms/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

RealMessageBoxes::RealMessageBoxes(int key)
    : m_key(key)
{
    SetMessageHook({});
    QObject::connect(&m_timer, &QTimer::timeout, [this] { answerShownBox(); });
    m_timer.start(10);
}

void RealMessageBoxes::answerShownBox()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    texts << box->text();
    QWidget *focused = box->focusWidget() ? box->focusWidget() : box;
    const auto *button = qobject_cast<QAbstractButton *>(focused);
    // An empty entry is added when the focus is not on a button, so both lists keep the same
    // indexes.
    focusedButtons << (button ? button->text() : QString());
    QTest::keyClick(focused, static_cast<Qt::Key>(m_key));
}
