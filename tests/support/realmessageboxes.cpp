#include "support/realmessageboxes.h"

#include "forms/dialogs.h"
#include "support/seams.h"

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

RealMessageBoxes::RealMessageBoxes(Seams &seams, int key)
    : RealMessageBoxes(key)
{
    m_seams = &seams;
}

RealMessageBoxes::~RealMessageBoxes()
{
    if (m_seams)
        m_seams->recordMessages();
}

void RealMessageBoxes::answerShownBox()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    texts << box->text();
    QWidget *focused = box->focusWidget() ? box->focusWidget() : box;
    const auto *button = qobject_cast<QAbstractButton *>(focused);
    focusedButtons << (button ? button->text() : QString());
    QTest::keyClick(focused, static_cast<Qt::Key>(m_key));
}
