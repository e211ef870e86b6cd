/*
 * Installs process-wide hooks that record what the forms ask for and answer from queues the test
 * fills, taking each answer from the front. The hooks point into this object and the destructor
 * clears them, so only one Seams should live at a time. Scripted windows, questions and print
 * dialogs left over at the end fail the test. The free functions below drive widgets through
 * clicks, keys and the clipboard.
 */
#include "support/seams.h"

#include "forms/clock.h"
#include "forms/launcher.h"
#include "forms/pagepreview.h"
#include "forms/pagerenderer.h"
#include "forms/plugins.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QTest>

Seams::Seams()
    : today(EncodeDate(2026, 12, 15))
{
    recordMessages();
    Form::SetModalHook([this](Form *form) {
        modalWindows.push_back(form->objectName());
        if (modalSteps.empty()) {
            ADD_FAILURE() << "unexpected modal window " << form->objectName().toStdString();
            // Closing the window keeps an unscripted one from holding up the test run.
            form->Close();
            return;
        }
        // Taken off the queue before it runs, because a step may itself open a modal window, which
        // must find the next step at the front.
        auto step = std::move(modalSteps.front());
        modalSteps.pop_front();
        step(form);
    });
    SetLauncherHook([this](const std::vector<std::string> &args) {
        launches.push_back(args);
        return launchSucceeds;
    });
    SetPageRendererHook([this](const QString &page, const std::string &title) {
        renderedPages.push_back({ page, title });
        // The page's name is part of the bytes, so the PDF of a print job can be matched to the
        // page it came from.
        return RenderedPdf { QByteArray("%PDF-1.4 stand-in for ") + QFile::encodeName(page), {} };
    });
    // Reads `today` at each call, so a test can change the date midway.
    SetClockHook([this] { return today; });
    SetPrintDialogHook([this](QPrinter *printer) {
        if (printDialogSteps.empty()) {
            ADD_FAILURE() << "unexpected print dialog";
            return false;
        }
        auto step = std::move(printDialogSteps.front());
        printDialogSteps.pop_front();
        return step(printer);
    });
    SetPrintQueueHook([this](const QString &printer, const QString &pdfFile, const QString &title,
                          const QList<PrintOption> &options) {
        QFile sent(pdfFile);
        EXPECT_TRUE(sent.open(QIODevice::ReadOnly)) << pdfFile.toStdString();
        // Keeps the bytes rather than the path, so the record holds whatever happens to the file
        // afterwards.
        printJobs.push_back({ printer, sent.readAll(), title, options });
        return printQueueAnswer;
    });
    // The preview's plugin is the program's own, built beside it; pages are still made by the stand-in above.
    SetPluginFolder(QStringLiteral(ZELTRAV_PAGERENDERER_DIR));
    SetFileDialogHook([this](const QString &title, const QString &filter) {
        fileDialogTitles.push_back(title);
        fileDialogFilters.push_back(filter);
        if (fileDialogAnswers.empty()) {
            ADD_FAILURE() << "unexpected file dialog " << title.toStdString();
            return QString();
        }
        const QString answer = fileDialogAnswers.front();
        fileDialogAnswers.pop_front();
        return answer;
    });
}

void Seams::recordMessages()
{
    SetMessageHook([this](MessageKind kind, const QString &caption, const QString &text) {
        messages.push_back({ kind, caption, text, LastConfirmDefault() });
        // Only questions use up a scripted answer; other kinds return true and leave
        // confirmAnswers as it is.
        if (kind != MessageKind::Confirm)
            return true;
        if (confirmAnswers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return false;
        }
        const bool answer = confirmAnswers.front();
        confirmAnswers.pop_front();
        return answer;
    });
}

Seams::~Seams()
{
    // The hooks are cleared before the members go, since a later call would reach a destroyed
    // object.
    SetMessageHook({});
    Form::SetModalHook({});
    SetLauncherHook({});
    SetPageRendererHook({});
    SetPluginFolder({});
    SetClockHook({});
    SetPrintDialogHook({});
    SetPrintQueueHook({});
    SetFileDialogHook({});
    EXPECT_TRUE(modalSteps.empty()) << modalSteps.size() << " modal steps were not used";
    EXPECT_TRUE(confirmAnswers.empty()) << confirmAnswers.size() << " answers were not used";
    EXPECT_TRUE(printDialogSteps.empty()) << printDialogSteps.size() << " print dialog steps were not used";
}

void Seams::useRealMessageBoxes()
{
    // Clears the message hook alone; recordMessages() sets it again.
    SetMessageHook({});
}

void Seams::useRealPageRenderer(const QString &folder)
{
    SetPageRendererHook({});
    SetPluginFolder(folder);
}

std::vector<QString> Seams::messageTexts() const
{
    std::vector<QString> texts;
    for (const RecordedMessage &message : messages)
        texts.push_back(message.text);
    return texts;
}

void click(QWidget *parent, const QString &buttonName)
{
    auto *button = child<QAbstractButton>(parent, buttonName);
    // child() has already failed the test for a missing button; this check only avoids using the
    // null pointer.
    if (button)
        button->click();
}

// Each event carries text but no key code, so it suits characters to insert, not keys such as
// Enter or the arrows. It goes straight to the widget, whether or not that has the focus.
void typeText(QWidget *widget, const QString &text)
{
    // QTest::keyClicks aborts on characters such as ñ: send each one as its own key event.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

void activateWindowOf(QWidget *widget)
{
    widget->window()->activateWindow();
    // Activation may arrive only through later events, so this runs the event loop until it does
    // or the wait times out.
    if (!QTest::qWaitForWindowActive(widget->window()))
        ADD_FAILURE() << "the window did not become active";
}

void typeKeys(QLineEdit *box, const char *keys)
{
    box->setFocus(Qt::TabFocusReason);
    // Selected explicitly because a box that already has the focus gets no focus event. The first
    // key then replaces the old text, while an empty `keys` leaves it there.
    box->selectAll();
    for (const char *key = keys; *key; ++key)
        QTest::keyClick(box, *key);
}

void pasteFromClipboard(QLineEdit *box, const QString &text)
{
    // Replaces the application's clipboard contents and does not restore them. The paste itself
    // goes through the box's own key handling.
    QApplication::clipboard()->setText(text);
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}
