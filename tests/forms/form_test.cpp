/*
 * Runs Form windows through the Qt event loop and checks which modal result they return, when they
 * stay open, and where exceptions and key presses end up. ShowModal blocks until its window is
 * done, so a test that calls it first queues its steps with later(), and those steps click, type
 * or close from inside the modal loop. ButtonWindow supplies the button, handler and close-query
 * that the result tests vary. RecordingMessages takes the place of the message boxes, so an error
 * can be checked without anyone answering a box.
 */
#include "core/util/errors.h"
#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/form.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Collects the kind and text of each message while it lives. The hook is global, and the
// destructor empties it and does not put an earlier one back, so two of these must not overlap.
struct RecordingMessages
{
    std::vector<std::pair<MessageKind, QString>> shown;
    RecordingMessages()
    {
        // The hook keeps a pointer to this object, so the recorder must stay where it was built
        // until its destructor removes the hook.
        SetMessageHook([this](MessageKind kind, const QString &, const QString &text) {
            shown.emplace_back(kind, text);
            return true;
        });
    }
    ~RecordingMessages() { SetMessageHook({}); }
};

// A window with one button carrying a modal result and a handler of the test's choosing.
class ButtonWindow : public Form
{
public:
    ButtonWindow(int modalResult, std::function<void(ButtonWindow *)> handler)
        : Form(QStringLiteral("ButtonWindow"))
    {
        button = new QPushButton(QStringLiteral("&Aceptar"), this);
        // The handler is copied into the click callback, so a temporary lambda passed to the
        // constructor stays usable. What the lambda captured by reference must still outlive the
        // window.
        OnClick(
            button, [this, handler] { handler(this); }, modalResult);
    }
    bool CloseQuery() override { return allowClose; }

    QPushButton *button;
    bool allowClose = true;
    // Starts at -1 so that a handler that never ran cannot pass for one that saw mrOk.
    int resultSeenByHandler = -1;
};

// Queues a step for the next turn of the event loop. Nothing runs until a loop such as ShowModal
// or exec is turning, and a step queued from within another runs after it has returned.
void later(std::function<void()> step)
{
    QTimer::singleShot(0, qApp, std::move(step));
}

TEST(FormModalLoop, survivesTheWindowHidingAndShowingItselfAgain)
{
    Form window(QStringLiteral("Window"));
    bool shownAgain = false;
    later([&] {
        // Hiding must not end the modal loop. If it did, ShowModal would return before the next
        // step ran and shownAgain would still be false.
        window.hide(); // as a list window does while its editor is open
        later([&] {
            window.show();
            shownAgain = true;
            later([&] {
                window.SetModalResult(mrOk);
                window.Close();
            });
        });
    });
    EXPECT_EQ(window.ShowModal(), mrOk);
    EXPECT_TRUE(shownAgain);
    EXPECT_FALSE(window.isVisible());
}

TEST(FormModalLoop, stopsWhenTheApplicationQuits)
{
    Form window(QStringLiteral("Window"));
    bool returned = false;
    int result = -1;
    later([&] {
        // Queued before ShowModal blocks, so the exit arrives while the modal loop is running
        // inside exec. Both loops then have to end, and the result stays mrNone because nobody
        // chose one.
        later([] { QCoreApplication::exit(0); }); // the main window closed while a modal window is shown
        result = window.ShowModal();
        returned = true;
    });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(returned) << "the modal loop must not keep the program alive";
    EXPECT_EQ(result, mrNone);
    EXPECT_FALSE(window.isVisible());
}

TEST(FormModalLoop, windowManagerCloseGivesCancel)
{
    Form window(QStringLiteral("Window"));
    // This is QWidget's own close(), the call a window manager's close request leads to, and not
    // the form's Close().
    later([&] { window.close(); });
    EXPECT_EQ(window.ShowModal(), mrCancel);
}

TEST(FormModalLoop, nestedModalWindowsReturnInOrder)
{
    Form outer(QStringLiteral("Outer"));
    Form inner(QStringLiteral("Inner"));
    int innerResult = -1;
    later([&] {
        // Tells the failures apart: -1 means this step never ran, -2 that the inner ShowModal was
        // entered but did not return.
        innerResult = -2;
        later([&] {
            inner.SetModalResult(mrOk);
            inner.Close();
        });
        innerResult = inner.ShowModal();
        // Reached only after the inner loop has returned. No result was set on the outer window,
        // so closing it gives mrCancel.
        outer.Close();
    });
    EXPECT_EQ(outer.ShowModal(), mrCancel);
    EXPECT_EQ(innerResult, mrOk);
}

TEST(FormModalResultButton, setsTheResultBeforeTheHandlerAndClosesAfterIt)
{
    ButtonWindow window(mrOk, [](ButtonWindow *w) { w->resultSeenByHandler = w->ModalResult(); });
    later([&] { window.button->click(); });
    EXPECT_EQ(window.ShowModal(), mrOk);
    EXPECT_EQ(window.resultSeenByHandler, mrOk);
}

TEST(FormModalResultButton, handlerThatResetsTheResultKeepsTheWindowOpen)
{
    int clicks = 0;
    ButtonWindow window(mrOk, [&](ButtonWindow *w) {
        // Only the first click clears the result. The second leaves the button's mrOk in place, so
        // the window closes with clicks at 2.
        if (++clicks == 1)
            w->SetModalResult(mrNone); // a failed check
    });
    later([&] {
        window.button->click();
        EXPECT_TRUE(window.isVisible());
        window.button->click();
    });
    EXPECT_EQ(window.ShowModal(), mrOk);
    EXPECT_EQ(clicks, 2);
}

TEST(FormModalResultButton, closeQueryCanRefuse)
{
    ButtonWindow window(mrOk, [](ButtonWindow *) {});
    window.allowClose = false;
    later([&] {
        window.button->click();
        EXPECT_TRUE(window.isVisible());
        // A refused close also puts the result back to mrNone, so the second click starts afresh
        // once closing is allowed.
        EXPECT_EQ(window.ModalResult(), mrNone);
        window.allowClose = true;
        window.button->click();
    });
    EXPECT_EQ(window.ShowModal(), mrOk);
}

TEST(FormErrorHandler, exceptionInAHandlerBecomesAnErrorBoxAndTheWindowGoesOn)
{
    RecordingMessages messages;
    int clicks = 0;
    // With mrNone the button asks for no close, so the window staying visible depends on the error
    // handling alone.
    ButtonWindow window(mrNone, [&](ButtonWindow *) {
        ++clicks;
        throw EFileError("No se puede abrir clientes.txt: No such file or directory");
    });
    window.show();
    window.button->click();
    // The second click shows that the first exception left the button and its handler working.
    window.button->click();
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::Error);
    EXPECT_EQ(messages.shown[0].second, QStringLiteral("No se puede abrir clientes.txt: No such file or directory"));
    EXPECT_TRUE(window.isVisible());
}

TEST(FormErrorHandler, failedHandlerBehindAnOkButtonKeepsTheWindowOpen)
{
    RecordingMessages messages;
    int clicks = 0;
    // The first click throws and the second succeeds, so one message is recorded and only the
    // second click closes the window.
    ButtonWindow window(mrOk, [&](ButtonWindow *) {
        if (++clicks == 1)
            throw EFileError("No se puede escribir clientes.txt: No space left on device");
    });
    later([&] {
        window.button->click();
        EXPECT_TRUE(window.isVisible()) << "a save that failed must not look like a save that worked";
        EXPECT_EQ(window.ModalResult(), mrNone);
        window.button->click();
    });
    EXPECT_EQ(window.ShowModal(), mrOk);
    EXPECT_EQ(messages.shown.size(), 1u);
}

// A window whose close-query throws, as one that saves there does when the disk is full.
class FailingCloseQueryWindow : public ButtonWindow
{
public:
    FailingCloseQueryWindow()
        : ButtonWindow(mrOk, [](ButtonWindow *) {})
    {
    }
    bool CloseQuery() override
    {
        // The result is tested first, so a cancelling close neither throws nor uses up a failure.
        // With failures at 1, the first accepting close throws and leaves 0, and a later one would
        // pass.
        if (ModalResult() == mrOk && failures-- > 0)
            throw EFileError("No se puede escribir conf.txt: No space left on device");
        return true;
    }
    int failures = 1;
};

TEST(FormErrorHandler, failedCloseQueryKeepsTheWindowWhenSavingButLetsCancelClose)
{
    RecordingMessages messages;
    FailingCloseQueryWindow window;
    later([&] {
        window.button->click();
        EXPECT_TRUE(window.isVisible());
        // Armed again so that Close() would throw if the earlier mrOk were still set. The single
        // message expected below shows that it did not.
        window.failures = 1;
        window.Close(); // Cerrar: nothing to save, so the window goes
    });
    EXPECT_EQ(window.ShowModal(), mrCancel);
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST(FormAccept, aSaveThatFailsOrRefusesKeepsTheWindowAndItsInput)
{
    // The accept handler saves while the window is open: a refusal or an error leaves the user's text there.
    RecordingMessages messages;
    ButtonWindow window(mrOk, [](ButtonWindow *) {});
    auto *box = new TEdit(&window, QStringLiteral("EditNombre"));
    int tries = 0;
    // Covers three outcomes in turn: try 1 throws, try 2 returns false because 2 > 2 fails, and
    // try 3 returns true and lets the window close.
    window.OnAccept = [&] {
        ++tries;
        if (tries == 1)
            throw EFileError("No se puede escribir clientes.txt: no queda espacio en el disco");
        return tries > 2;
    };
    later([&] {
        box->setText(QStringLiteral("Lo escrito"));
        for (int i = 0; i < 2; ++i) {
            window.button->click();
            EXPECT_TRUE(window.isVisible()) << "try " << i + 1;
            EXPECT_EQ(window.ModalResult(), mrNone);
            EXPECT_EQ(box->text(), QStringLiteral("Lo escrito"));
        }
        window.button->click();
    });
    EXPECT_EQ(window.ShowModal(), mrOk);
    EXPECT_EQ(tries, 3);
    // Only the exception gives a message; the refusal on try 2 adds none of its own.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(
        messages.shown[0].second, QStringLiteral("No se puede escribir clientes.txt: no queda espacio en el disco"));

    // Cerrar never saves.
    later([&] { window.Close(); });
    // The same window is shown a second time with its accept handler still set, so tries staying
    // at 3 proves that Close() did not call it.
    EXPECT_EQ(window.ShowModal(), mrCancel);
    EXPECT_EQ(tries, 3);
}

TEST(FormKeys, escapeClosesTheWindowAsCerrarDoes)
{
    ButtonWindow window(mrOk, [](ButtonWindow *) {});
    auto *box = new TEdit(&window, QStringLiteral("EditNombre"));
    bool accepted = false;
    // Assigns and returns true in one expression, so the flag records a call to the accept
    // handler.
    window.OnAccept = [&] { return accepted = true; };
    later([&] {
        box->setFocus();
        // keyClick delivers the key before it returns, so the window's visibility can be checked
        // on the next line.
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(window.ShowModal(), mrCancel);
    EXPECT_FALSE(accepted);

    // A key that is not Escape, or Escape with a modifier, leaves the window open.
    later([&] {
        QTest::keyClick(box, Qt::Key_Escape, Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_F5);
        EXPECT_TRUE(window.isVisible());
        // Neither key closed the window, so without this call ShowModal would never return.
        window.Close();
    });
    EXPECT_EQ(window.ShowModal(), mrCancel);
}

// A window that previews keys and counts the presses it saw.
class PreviewWindow : public Form
{
public:
    PreviewWindow()
        : Form(QStringLiteral("PreviewWindow"))
    {
        KeyPreview = true;
    }
    // The key comes by reference and is left unchanged here, so this override only counts.
    void FormKeyDown(int &key, Qt::KeyboardModifiers) override
    {
        if (key == Qt::Key_F5)
            ++f5Presses;
    }
    int f5Presses = 0;
};

TEST(FormKeys, thePreviewSeesEveryPressOnceEvenWhenPressesShareATimestamp)
{
    // QTest's presses all carry timestamp 0 and may reuse one address, as two real presses in one
    // millisecond may; the box ignores F5, so each press also travels up to the window.
    PreviewWindow window;
    auto *box = new TEdit(&window, QStringLiteral("EditNombre"));
    window.show();
    box->setFocus();
    for (int press = 1; press <= 3; ++press) {
        QTest::keyClick(box, Qt::Key_F5);
        // Checked after each press, not just at the end: a press counted twice would give 2 at
        // once, and one dropped as a repeat would leave the count behind.
        EXPECT_EQ(window.f5Presses, press);
    }
    window.setFocus();
    // Sent straight to the window, with no box in between. These two presses bring the count from
    // 3 to 5.
    QTest::keyClick(&window, Qt::Key_F5);
    QTest::keyClick(&window, Qt::Key_F5);
    EXPECT_EQ(window.f5Presses, 5);
}

TEST(FormErrorHandler, exceptionEscapingAnyEventReachesTheApplicationHandler)
{
    RecordingMessages messages;
    QObject target;
    QObject::connect(&target, &QObject::objectNameChanged, [] { throw EConvertError("'x' no es una fecha"); });
    // The name changes from empty to a new value, so the signal fires and its slot throws inside a
    // timer event, with no Form involved.
    QTimer::singleShot(0, &target, [&] { target.setObjectName(QStringLiteral("changed")); });
    QApplication::processEvents();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].second, QStringLiteral("'x' no es una fecha"));
}

TEST(ComboBoxItemRule, unknownValueChoosesTheLastItem)
{
    struct Case
    {
        QStringList items;
        QString value;
        QString chosen;
    };
    const Case cases[] = {
        { { "Cliente", "Proveedor" }, "Cliente", "Cliente" },
        { { "Cliente", "Proveedor" }, "Proveedor", "Proveedor" },
        { { "Cliente", "Proveedor" }, "", "Proveedor" },
        { { "Cliente", "Proveedor" }, "cliente", "Proveedor" },
        { { "Entidad", "Hombre", "Mujer" }, "Hombre", "Hombre" },
        { { "Entidad", "Hombre", "Mujer" }, "Otro", "Mujer" },
    };
    for (const Case &c : cases) {
        TListOnlyComboBox box(nullptr, QStringLiteral("Combobox1"), c.items);
        // The match is exact and case-sensitive: "cliente" does not find "Cliente" and falls to
        // the last item, "Proveedor", as the empty value does.
        SelectItemOrLast(&box, c.value);
        EXPECT_EQ(box.currentText(), c.chosen) << c.value.toStdString();
    }
}

} // namespace
