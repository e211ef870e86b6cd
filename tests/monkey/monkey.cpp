#include "monkey/monkey.h"

#include "app/menu.h"
#include "app/principal.h"
#include "forms/form.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QKeySequence>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <array>
#include <atomic>
#include <cstdio>

namespace {

std::atomic<uint64_t> g_progress { 0 };

// The last actions, kept ready as text so that a crash handler can write them without formatting anything.
constexpr int kRemembered = 8;
std::array<std::string, kRemembered> g_lastActions;
char g_state[4096] = "the walk has not started\n";

const char kTypedCharacters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789,-";
const Qt::Key kKeys[] = { Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6 };

QString describe(QWidget *widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    QString name = widget->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(widget->metaObject()->className());
    QWidget *window = widget->window();
    if (window != widget)
        name += QStringLiteral(" in ")
            + (window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                              : window->objectName());
    return name;
}

// A control a person would click: a button, something that takes the focus on a click, a list's or a grid's
// cells, a tab. Labels and frames do nothing when clicked.
bool isClickable(QWidget *widget)
{
    if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QTabBar *>(widget))
        return true;
    if (widget->focusPolicy() & Qt::ClickFocus)
        return true;
    auto *area = widget->parentWidget() ? qobject_cast<QAbstractScrollArea *>(widget->parentWidget()) : nullptr;
    return area && area->viewport() == widget;
}

// The button that answers a box as yes or as acknowledged.
QAbstractButton *acceptingButton(QMessageBox *box)
{
    for (QAbstractButton *button : box->buttons()) {
        const QMessageBox::ButtonRole role = box->buttonRole(button);
        if (role == QMessageBox::AcceptRole || role == QMessageBox::YesRole)
            return button;
    }
    return box->buttons().isEmpty() ? nullptr : box->buttons().constFirst();
}

Qt::Key keyOf(char typed)
{
    if (typed >= 'a' && typed <= 'z')
        return static_cast<Qt::Key>(Qt::Key_A + (typed - 'a'));
    return static_cast<Qt::Key>(typed); // capitals, digits, ',' and '-' are their own key codes
}

// A key pressed and released on the control that has the focus in the window, as the keyboard gives it. The
// press may open a window or a box whose loop runs the next steps; the release goes to the control only if it is
// still there.
void sendKey(QWidget *window, Qt::Key key, const QString &text)
{
    QPointer<QWidget> focused = window->focusWidget() ? window->focusWidget() : window;
    QTest::sendKeyEvent(QTest::Press, focused, key, text, Qt::NoModifier);
    if (focused)
        QTest::sendKeyEvent(QTest::Release, focused, key, text, Qt::NoModifier);
}

// What input goes to now: the open drop-down list, else the modal window or box on top, else nothing modal.
QWidget *topOfStack()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    return QApplication::activeModalWidget();
}

// The window manager's part when a window on top closes: the window under it becomes active. No event is run
// here, so that the step goes on with the window as it stands.
void activate(QWidget *window)
{
    window->activateWindow();
    if (QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
}

} // namespace

Monkey::Monkey(uint64_t seed, int events)
    : m_seed(seed)
    , m_events(events)
    , m_random(seed)
{
    g_lastActions.fill(std::string());
}

uint64_t MonkeyProgress()
{
    return g_progress.load();
}

QString Monkey::windowsVisited() const
{
    QStringList visited;
    for (auto it = m_stepsIn.cbegin(); it != m_stepsIn.cend(); ++it)
        visited << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    return visited.join(QStringLiteral(", "));
}

const char *Monkey::state()
{
    return g_state;
}

void Monkey::run()
{
    QEventLoop done;
    m_done = &done;
    note(QStringLiteral("start"), Form1);
    scheduleNext();
    done.exec();
    m_done = nullptr;
}

// The next step runs from whatever event loop runs then: this one, or that of a window or box the step opens.
void Monkey::scheduleNext()
{
    QTimer::singleShot(0, qApp, [this] {
        // Inside a step, only a window, box or drop-down that the step opened runs the next one: a step that lets
        // the event loop run for a moment (an activation) must not have the next input delivered in its middle.
        if (!m_topsOfRunningSteps.empty() && m_topsOfRunningSteps.back() == topOfStack()) {
            QTimer::singleShot(1, qApp, [this] { scheduleNext(); });
            return;
        }
        ++g_progress;
        m_topsOfRunningSteps.push_back(topOfStack());
        if (m_step < m_events)
            takeStep();
        else
            windDown();
        m_topsOfRunningSteps.pop_back();
    });
}

void Monkey::takeStep()
{
    scheduleNext();
    ++m_step;
    QWidget *window = windowOnTop();
    ++m_stepsIn[window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                               : window->objectName()];
    const int choice = random(100);
    if (choice < 30)
        pressKey(window);
    else if (choice < 50)
        typeBurst(window);
    else
        clickSomething(window, choice >= 95);
}

// A drop-down list, else the modal window or box on top; with none, the menu when it is shown (now and then the
// main window under it, as a person clicks back on it), else the main window.
QWidget *Monkey::windowOnTop()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    QWidget *window = QApplication::activeModalWidget();
    if (!window)
        window = Form2 && Form2->isVisible() && random(5) != 0 ? static_cast<QWidget *>(Form2) : Form1;
    if (!window->isVisible()) { // the main window is gone: the walk starts again from it
        note(QStringLiteral("show the main window again"), window);
        window->show();
    }
    if (window != QApplication::activeWindow()) {
        note(QStringLiteral("activate"), window); // as a window manager does when a window on top closes
        activate(window);
    }
    return window;
}

void Monkey::pressKey(QWidget *window)
{
    if (random(3) == 0) {
        const Qt::Key key = kKeys[random(static_cast<int>(std::size(kKeys)))];
        note(QStringLiteral("key %1").arg(QKeySequence(key).toString()), window->focusWidget());
        sendKey(window, key, QString());
        return;
    }
    const char typed = kTypedCharacters[random(static_cast<int>(sizeof kTypedCharacters) - 1)];
    note(QStringLiteral("type %1").arg(QLatin1Char(typed)), window->focusWidget());
    sendKey(window, keyOf(typed), QString(QLatin1Char(typed)));
}

// A number or a word typed at once into the control that has the focus: long enough, now and then, for the
// amount and length checks.
void Monkey::typeBurst(QWidget *window)
{
    QPointer<QWidget> shown = window;
    const bool digits = random(3) != 0;
    const int length = 1 + random(random(4) == 0 ? 20 : 8);
    QString text;
    for (int i = 0; i < length; ++i)
        text += QLatin1Char(digits ? "0123456789,-"[random(random(6) == 0 ? 12 : 10)]
                                   : kTypedCharacters[random(static_cast<int>(sizeof kTypedCharacters) - 1)]);
    note(QStringLiteral("type \"%1\"").arg(text), window->focusWidget());
    for (const QChar ch : text) {
        if (!shown || !shown->isVisible())
            return; // a key closed the window: the rest would go nowhere
        sendKey(shown, keyOf(ch.toLatin1()), QString(ch));
    }
}

void Monkey::clickSomething(QWidget *window, bool twice)
{
    QList<QWidget *> targets;
    if (isClickable(window))
        targets << window;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->window() != window || !widget->isVisible() || !widget->isEnabled() || !isClickable(widget))
            continue;
        if (widget == Form1->Button2)
            continue; // Salir ends the program
        targets << widget;
    }
    if (targets.isEmpty())
        return;
    QWidget *target = targets[random(static_cast<int>(targets.size()))];
    const QRect area = target->rect();
    const QPoint inTarget(area.left() + random(qMax(1, area.width())), area.top() + random(qMax(1, area.height())));
    note(QString::fromLatin1(twice ? "double-click (%1, %2)" : "click (%1, %2)").arg(inTarget.x()).arg(inTarget.y()),
        target);
    QPointer<QWidget> pressed = target;
    if (twice) {
        QTest::mouseDClick(target, Qt::LeftButton, {}, inTarget);
        return;
    }
    QTest::mousePress(target, Qt::LeftButton, {}, inTarget);
    if (pressed && pressed->isVisible()) // the press may have closed the window under the pointer
        QTest::mouseRelease(pressed, Qt::LeftButton, {}, inTarget);
}

// After the last step: every drop-down list, message box and modal window still open is closed, one a step,
// the way a person gets back to the main window (a box is answered with its yes or its only button).
void Monkey::windDown()
{
    if (++m_windDownTicks > 1000) {
        note(QStringLiteral("could not close the open windows"), QApplication::activeModalWidget());
        m_done->quit();
        return;
    }
    scheduleNext();
    if (QWidget *popup = QApplication::activePopupWidget()) {
        note(QStringLiteral("close the drop-down"), popup);
        popup->close();
        return;
    }
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal) {
        m_woundDown = true;
        m_done->quit();
        return;
    }
    note(QStringLiteral("close"), modal);
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        if (QAbstractButton *button = acceptingButton(box))
            button->click();
        else
            box->reject();
    } else if (auto *form = qobject_cast<Form *>(modal)) {
        form->Close();
    } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
        dialog->reject();
    } else {
        modal->close();
    }
}

void Monkey::note(const QString &action, QWidget *target)
{
    for (int i = kRemembered - 1; i > 0; --i)
        g_lastActions[i] = std::move(g_lastActions[i - 1]);
    g_lastActions[0] = QStringLiteral("step %1: %2 on %3").arg(m_step).arg(action, describe(target)).toStdString();
    int used = std::snprintf(g_state, sizeof g_state,
        "monkey seed %llu, step %d of %d (replay: ZELTRAV_MONKEY_SEED=%llu ZELTRAV_MONKEY_EVENTS=%d)\nlast actions, "
        "newest first:\n",
        static_cast<unsigned long long>(m_seed), m_step, m_events, static_cast<unsigned long long>(m_seed), m_step);
    for (const std::string &line : g_lastActions) {
        if (line.empty() || used >= static_cast<int>(sizeof g_state))
            break;
        used += std::snprintf(g_state + used, sizeof g_state - static_cast<size_t>(used), "  %s\n", line.c_str());
    }
}
