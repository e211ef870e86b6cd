#include "forms/form.h"

#include "forms/errorhandler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QScreen>

namespace {
Form::ModalHook g_modalHook;
}

Form::Form(const QString &name, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(name);
    qApp->installEventFilter(this);
}

Form::~Form()
{
    if (m_loop)
        m_loop->exit(-1);
}

void Form::SetModalHook(ModalHook hook)
{
    g_modalHook = std::move(hook);
}

int Form::ShowModal()
{
    m_modalResult = mrNone;
    bool opens = false;
    RunGuarded([&] { opens = OpenQuery(); });
    if (!opens) {
        m_modalResult = mrCancel;
        return m_modalResult;
    }
    ++m_modalDepth;
    setWindowModality(Qt::ApplicationModal);
    show();
    if (g_modalHook) {
        g_modalHook(this);
        if (isVisible())
            hide();
    } else {
        QEventLoop loop;
        m_loop = &loop;
        // exec() returns when the window has closed, or -1 at once while the application is quitting.
        while (isVisible() || m_modalResult == mrNone) {
            if (loop.exec() < 0)
                break;
        }
        m_loop = nullptr;
        if (isVisible())
            hide();
    }
    setWindowModality(Qt::NonModal);
    --m_modalDepth;
    return m_modalResult;
}

void Form::Close()
{
    if (IsModal() && m_modalResult == mrNone)
        m_modalResult = mrCancel;
    tryClose();
}

bool Form::tryClose()
{
    bool allowed = true;
    // A close-query that fails while saving (OK) keeps the window and the user's input; any other close goes on.
    const bool accepting = m_modalResult == mrOk;
    const bool ran = RunGuarded([&] {
        allowed = CloseQuery();
        if (allowed && accepting && OnAccept)
            allowed = OnAccept();
    });
    if (!ran && accepting)
        allowed = false;
    if (!allowed) {
        if (IsModal())
            m_modalResult = mrNone;
        return false;
    }
    RunGuarded([&] { FormClose(); });
    m_closing = true;
    hide();
    m_closing = false;
    finishModal();
    return true;
}

void Form::finishModal()
{
    if (m_loop)
        m_loop->exit(0);
}

void Form::OnClick(QAbstractButton *button, std::function<void()> handler, int modalResult)
{
    connect(button, &QAbstractButton::clicked, this, [this, handler = std::move(handler), modalResult] {
        if (modalResult != mrNone)
            m_modalResult = modalResult;
        if (handler && !RunGuarded(handler))
            m_modalResult = mrNone; // a failed handler never closes the window with its result
        if (m_modalResult != mrNone && isVisible())
            tryClose();
    });
}

void Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    if (QScreen *shown = screen()) // every window opens centred on the screen
        move(shown->geometry().center() - QPoint(width() / 2, height() / 2));
    RunGuarded([this] { FormShow(); });
}

void Form::closeEvent(QCloseEvent *event)
{
    // The window manager's close button: the same road as Close().
    event->ignore();
    if (m_closing)
        return;
    Close();
}

void Form::keyPressEvent(QKeyEvent *event)
{
    // Reached only by a key no control took (an open drop-down list takes its own Escape).
    if (EscapeCloses && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        Close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form::FormKeyDown(int &, Qt::KeyboardModifiers) { }

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    if (KeyPreview && event->type() == QEvent::KeyPress && isVisible()) {
        auto *widget = qobject_cast<QWidget *>(watched);
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        // A key the focused control ignores travels up to its parents: preview it only once. A new press may
        // reuse the event's address and timestamp, but it starts again at the focused control, never at a
        // parent of the widget that saw the last one.
        const bool seen = keyEvent == m_lastPreviewed && keyEvent->timestamp() == m_lastPreviewedTime
            && m_lastPreviewedWidget && widget != m_lastPreviewedWidget && widget->isAncestorOf(m_lastPreviewedWidget);
        if (widget && seen)
            m_lastPreviewedWidget = widget;
        if (widget && !seen && (widget == this || isAncestorOf(widget))) {
            m_lastPreviewed = keyEvent;
            m_lastPreviewedTime = keyEvent->timestamp();
            m_lastPreviewedWidget = widget;
            int key = keyEvent->key();
            RunGuarded([&] { FormKeyDown(key, keyEvent->modifiers()); });
            if (key == 0)
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
