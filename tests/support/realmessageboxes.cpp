#include "support/realmessageboxes.h"

#include "forms/dialogs.h"
#include "support/seams.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

RealMessageBoxes::RealMessageBoxes(Seams &seams)
    : m_seams(seams)
{
    SetMessageHook({});
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, [this] { closeOpenBoxes(); });
    m_timer.start();
}

RealMessageBoxes::~RealMessageBoxes()
{
    m_seams.recordMessages();
}

void RealMessageBoxes::closeOpenBoxes()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (!box || !box->isVisible())
            continue;
        texts.push_back(box->text());
        QTest::keyClick(box, Qt::Key_Return);
    }
}
