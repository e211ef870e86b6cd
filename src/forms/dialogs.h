#pragma once

#include <QString>

#include <functional>

class QWidget;

// Message boxes and the open-file dialog. Each one goes through a hook that tests replace.

enum class MessageKind { Info, Error, Confirm };

// Shows a message and returns true for "Sí" (Confirm) or when acknowledged (Info, Error).
using MessageHook = std::function<bool(MessageKind kind, const QString &caption, const QString &text)>;
void SetMessageHook(MessageHook hook); // an empty hook restores the real boxes

// The button that Enter presses in a question. A question whose Sí throws something away (a deletion, the
// changes of an editor) has No as its default, so that a hurried Enter keeps everything.
enum class ConfirmDefault { Yes, No };

void ShowInfo(const QString &message); // caption "Información"
void ShowError(const QString &message); // caption "Error", error icon
// Caption "Confirmación", buttons "Sí" and "No"; true for Sí. Escape or closing the box answers No.
bool AskConfirm(const QString &message, ConfirmDefault defaultButton = ConfirmDefault::Yes);
// The default button of the question asked last, for a hook that checks what a person would get.
ConfirmDefault LastConfirmDefault();

// While one lives, an information or error box waits until the event being handled is over and then opens.
// A box's own event loop run from inside a focus change (a box's exit message) would run over controls that
// are half-way through taking the focus: a cell editor being opened, a click being pressed. A question cannot
// wait for its answer, so AskConfirm still opens at once. The hook that tests install sees every message at once.
class BoxesAfterEvent
{
public:
    BoxesAfterEvent();
    ~BoxesAfterEvent();
    BoxesAfterEvent(const BoxesAfterEvent &) = delete;
    BoxesAfterEvent &operator=(const BoxesAfterEvent &) = delete;
};

// An open-file dialog; returns the chosen file's full path, or an empty string when cancelled.
// The filter is written "Description|pattern;pattern|Description|pattern" ("" for none).
using FileDialogHook = std::function<QString(const QString &title, const QString &filter)>;
void SetFileDialogHook(FileDialogHook hook);
QString OpenFileDialog(QWidget *parent, const QString &title, const QString &filter);
// A save-file dialog proposing `proposed` (a file name, or a path); it asks before replacing a file. Returns the
// chosen path, or an empty string when cancelled or when the path lies in the archive of issued invoices (said in an
// error box). Tests replace the dialog itself through the same hook.
QString SaveFileDialog(QWidget *parent, const QString &title, const QString &filter, const QString &proposed);

// False, having said why in an error box, when `file` lies in the data folder's archive of issued invoices, which
// only the program's archive writes: no dialog may name a file there to be written.
bool WritableOutsideArchive(const QString &file);

// A folder dialog; returns the chosen folder's full path, or an empty string when cancelled. It goes through the
// file dialog's hook, with an empty filter.
QString OpenFolderDialog(QWidget *parent, const QString &title);

// Sizes a file dialog (Qt's own, detail view) so that none of its columns is cut.
class QFileDialog;
void FitFileDialog(QFileDialog &dialog);
