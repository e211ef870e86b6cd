#pragma once

#include "forms/dialogs.h"
#include "forms/form.h"
#include "util/dates.h"

#include <QString>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class QAbstractButton;

struct RecordedMessage
{
    MessageKind kind;
    QString caption;
    QString text;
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

    // Answers for AskConfirm, in order; an unexpected question fails the test and is answered No.
    std::deque<bool> confirmAnswers;
    std::vector<RecordedMessage> messages;

    // One step per ShowModal, in order: it receives the shown window and drives it (clicks a button that
    // closes it, for instance). A window shown without a step fails the test and is cancelled.
    std::deque<std::function<void(Form *)>> modalSteps;
    std::vector<QString> modalWindows; // objectName of every window shown modally

    std::vector<std::vector<std::string>> launches;
    bool launchSucceeds = true;

    std::deque<QString> fileDialogAnswers; // "" cancels; an unexpected dialog fails the test and cancels
    std::vector<QString> fileDialogTitles;
    std::vector<QString> fileDialogFilters;

    TDate today;

    std::vector<QString> messageTexts() const;
};

// Finds a child by its layout name and fails the test when it is missing.
template <typename T>
T *child(QWidget *parent, const QString &name);

// Clicks the button with that layout name.
void click(QWidget *parent, const QString &buttonName);

// Types text into a widget one character at a time, as a user would (also characters such as ñ).
void typeText(QWidget *widget, const QString &text);

#include "support/seams_impl.h"
