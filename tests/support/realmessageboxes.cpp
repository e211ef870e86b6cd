/*
 * Switches from hooked messages to real boxes and answers each one from a 10 ms timer with a
 * sequence of keys. An object built with a Seams hands the messages back to it at the end, so that
 * Seams must outlive it.
 */
#include "support/realmessageboxes.h"

#include "forms/dialogs.h"
#include "support/seams.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

RealMessageBoxes::RealMessageBoxes(int key)
    : m_keys { key }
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

RealMessageBoxes::RealMessageBoxes(Seams &seams, QList<int> keys)
    : RealMessageBoxes(seams)
{
    // The delegated constructor has already started the timer, but it fires only from an event
    // loop, so these keys are in place before the first box is answered.
    m_keys = std::move(keys);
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
    for (qsizetype i = 0; i < m_keys.size(); ++i) {
        // Looked up again for each key, because the one before may have moved the focus: with
        // Right then Enter, the button noted is the one Enter reaches.
        QWidget *focused = box->focusWidget() ? box->focusWidget() : box;
        if (i + 1 == m_keys.size()) {
            const auto *button = qobject_cast<QAbstractButton *>(focused);
            focusedButtons << (button ? button->text() : QString());
        }
        QTest::keyClick(focused, static_cast<Qt::Key>(m_keys[i]));
    }
}
