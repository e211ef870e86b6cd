#pragma once

#include "core/util/dates.h"
#include "forms/dialogs.h"
#include "forms/form.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class QAbstractButton;
class QPrinter;

struct RecordedMessage
{
    MessageKind kind;
    QString caption;
    QString text;
    ConfirmDefault defaultButton = ConfirmDefault::Yes; // of a question: what Enter would have answered
};

// Replaces every seam of the form layer while it lives: message boxes are recorded and answered from a
// script, modal windows are driven by scripted steps, the launcher records its argument lists, the clock
// returns a fixed day and the file dialog returns scripted paths.
class Seams
{
public:
    Seams();
    ~Seams();

    // From now on the real message boxes open (the other seams stay): for tests of what a box's own event loop
    // does to the window under it. MessageBoxAnswerer (realboxes.h) closes them.
    void useRealMessageBoxes();
    // From now on pages are made into PDFs by the renderer plugin in that folder (the web engine), not recorded.
    void useRealPageRenderer(const QString &folder = QStringLiteral(ZELTRAV_PAGERENDERER_DIR));

    // Answers for AskConfirm, in order; an unexpected question fails the test and is answered No.
    std::deque<bool> confirmAnswers;
    std::vector<RecordedMessage> messages;

    // One step per ShowModal, in order: it receives the shown window and drives it (clicks a button that
    // closes it, for instance). A window shown without a step fails the test and is cancelled.
    std::deque<std::function<void(Form *)>> modalSteps;
    std::vector<QString> modalWindows; // objectName of every window shown modally

    std::vector<std::vector<std::string>> launches;
    // Every page the renderer was asked to make into a PDF, with the PDF's title; the PDF is a stand-in.
    std::vector<std::pair<QString, std::string>> renderedPages;
    bool launchSucceeds = true;

    // Every job sent to a print queue, with the PDF it sent; each is answered with printQueueAnswer ("" takes it).
    struct PrintJob
    {
        QString printer;
        QByteArray pdf;
        QString title;
        QList<QPair<QByteArray, QByteArray>> options;
    };
    std::vector<PrintJob> printJobs;
    QString printQueueAnswer;

    // One step per print dialog, in order: it sets the printer up as a user would in the dialog (a printer, a
    // page range) and returns false to cancel. A dialog without a step fails the test and is cancelled.
    std::deque<std::function<bool(QPrinter *)>> printDialogSteps;

    std::deque<QString> fileDialogAnswers; // "" cancels; an unexpected dialog fails the test and cancels
    std::vector<QString> fileDialogTitles;
    std::vector<QString> fileDialogFilters;

    TDate today;

    std::vector<QString> messageTexts() const;
    // Message boxes recorded and answered as above (again, after a test showed real ones).
    void recordMessages();
};

// Finds a child by its layout name and fails the test when it is missing.
template <typename T> T *child(QWidget *parent, const QString &name);

// Clicks the button with that layout name.
void click(QWidget *parent, const QString &buttonName);

// Types text into a widget one character at a time, as a user would (also characters such as ñ).
void typeText(QWidget *widget, const QString &text);

class QLineEdit;
// Makes the widget's window the active one, so that focus changes reach its boxes (leaving a box runs its
// exit rule).
void activateWindowOf(QWidget *widget);
// Puts the caret into the box with its text selected and types each character with its own QTest::keyClick.
void typeKeys(QLineEdit *box, const char *keys);
// Pastes the text into the box through the clipboard, with Ctrl+V over its selected text.
void pasteFromClipboard(QLineEdit *box, const QString &text);

#include "support/seams_impl.h"
