/*
 * Shows the program's messages, questions and file dialogs, each through a replaceable hook that
 * is tried before any real window is built. Messages and questions meet in showBox, which picks
 * the hook, a delayed box or an immediate one; the real file dialogs end in chosenFile, which
 * sizes and runs them. The hooks, the last question's default button and the count of living
 * BoxesAfterEvent objects are file-level state shared by these functions.
 */
#include "forms/dialogs.h"

#include "core/print/invoicearchive.h"
#include "core/util/environment.h"
#include "resources/zeltravstrconst.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

namespace {

MessageHook g_messageHook;
FileDialogHook g_fileDialogHook;
ConfirmDefault g_confirmDefault = ConfirmDefault::Yes;
// A count and not a flag, so that nested BoxesAfterEvent objects keep the delay until the last one
// is gone.
int g_boxesAfterEvent = 0;

bool showRealBox(MessageKind kind, const QString &caption, const QString &text)
{
    const QMessageBox::Icon icon = kind == MessageKind::Info ? QMessageBox::Information
        : kind == MessageKind::Error                         ? QMessageBox::Critical
                                                             : QMessageBox::Question;
    QMessageBox box(icon, caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    if (kind != MessageKind::Confirm) {
        box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
        box.exec();
        return true;
    }
    QPushButton *yes = box.addButton(QStringLiteral("Sí"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
    box.setDefaultButton(g_confirmDefault == ConfirmDefault::No ? no : yes);
    box.setEscapeButton(no);
    box.exec();
    // Escape and the window's close button count as a click on No, so they give false here.
    return box.clickedButton() == yes;
}

bool showBox(MessageKind kind, const QString &caption, const QString &text)
{
    // The hook comes before the delay, so its answer is the one returned even while a
    // BoxesAfterEvent lives.
    if (g_messageHook)
        return g_messageHook(kind, caption, text);
    if (g_boxesAfterEvent > 0 && kind != MessageKind::Confirm) {
        // The strings are captured by value because the caller's references may be gone when the
        // timer fires. The true returned below comes before anyone has seen the box.
        QTimer::singleShot(0, qApp, [kind, caption, text] { showRealBox(kind, caption, text); });
        return true;
    }
    return showRealBox(kind, caption, text);
}

// "Description|pattern;pattern|..." into Qt's "Description (pattern pattern);;...".
QString qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Takes the parts in pairs: "Datos|*.db;*.txt" becomes "Datos (*.db *.txt)". A last
    // description without patterns is dropped, and an empty filter has a single part, so it gives
    // no entries.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = parts[i + 1].split(QLatin1Char(';')).join(QLatin1Char(' '));
        QString description = parts[i];
        // A description that already shows its patterns, as "Libro de Excel (*.xlsx)" does, is
        // kept as it is; otherwise they would appear twice.
        entries << (description.contains(patterns) ? description : description + " (" + patterns + ")");
    }
    return entries.join(QStringLiteral(";;"));
}

// Runs Qt's own dialog (the same on every desktop, in Spanish) at a size that cuts none of its columns; the chosen
// path, or "" when cancelled.
QString chosenFile(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    FitFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

BoxesAfterEvent::BoxesAfterEvent()
{
    ++g_boxesAfterEvent;
}

BoxesAfterEvent::~BoxesAfterEvent()
{
    --g_boxesAfterEvent;
}

void SetMessageHook(MessageHook hook)
{
    g_messageHook = std::move(hook);
}

void ShowInfo(const QString &message)
{
    showBox(MessageKind::Info, rsinformacion, message);
}

void ShowError(const QString &message)
{
    showBox(MessageKind::Error, QStringLiteral("Error"), message);
}

bool AskConfirm(const QString &message, ConfirmDefault defaultButton)
{
    // Set before the box opens, because showRealBox picks its default button from it and a hook
    // may ask for it through LastConfirmDefault.
    g_confirmDefault = defaultButton;
    return showBox(MessageKind::Confirm, rsconfirmacion, message);
}

ConfirmDefault LastConfirmDefault()
{
    return g_confirmDefault;
}

void SetFileDialogHook(FileDialogHook hook)
{
    g_fileDialogHook = std::move(hook);
}

QString OpenFileDialog(QWidget *parent, const QString &title, const QString &filter)
{
    if (g_fileDialogHook)
        return g_fileDialogHook(title, filter);
    QFileDialog dialog(parent, title, QString(), qtFilter(filter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setOption(QFileDialog::ReadOnly);
    return chosenFile(dialog);
}

namespace {

// The extension of a filter entry of a single pattern ("Libro de Excel (*.xlsx)": "xlsx"); "" for any other.
QString suffixOfFilter(const QString &entry)
{
    const qsizetype open = entry.lastIndexOf(QStringLiteral("(*."));
    if (open < 0 || !entry.endsWith(QLatin1Char(')')))
        return {};
    // Skips the three characters "(*." and leaves out the closing bracket: in "Libro de Excel
    // (*.xlsx)" the bracket opens at 15 of 23 characters, so 4 are taken from 18, "xlsx".
    const QString suffix = entry.mid(open + 3, entry.size() - open - 4);
    // A space means several patterns and an asterisk a wildcard such as "(*.*)"; neither gives one
    // extension to add.
    return suffix.contains(QLatin1Char(' ')) || suffix.contains(QLatin1Char('*')) ? QString() : suffix;
}

QString chosenSaveFile(QWidget *parent, const QString &title, const QString &filter, const QString &proposed)
{
    if (g_fileDialogHook)
        return g_fileDialogHook(title, filter);
    QFileDialog dialog(parent, title, QString(), qtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setViewMode(QFileDialog::Detail);
    // A name typed without an extension gets the chosen filter's, so that the file is what the filter says.
    dialog.setDefaultSuffix(suffixOfFilter(dialog.selectedNameFilter()));
    // Switching the filter in the open dialog must switch the suffix too, or a name typed under
    // the CSV filter would still get the workbook's extension.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString &entry) { dialog.setDefaultSuffix(suffixOfFilter(entry)); });
    dialog.selectFile(proposed);
    return chosenFile(dialog);
}

} // namespace

QString SaveFileDialog(QWidget *parent, const QString &title, const QString &filter, const QString &proposed)
{
    const QString file = chosenSaveFile(parent, title, filter, proposed);
    // The archive check also covers a path given by the hook. A cancelled dialog skips it, so no
    // error box follows a cancel.
    return file.isEmpty() || WritableOutsideArchive(file) ? file : QString();
}

bool WritableOutsideArchive(const QString &file)
{
    // An empty refusal means the file may be written; any other text is the reason shown to the
    // user.
    const std::string refusal = ArchiveWriteRefusal(WorkingDirectory(), QFile::encodeName(file).toStdString());
    if (!refusal.empty())
        ShowError(QString::fromLatin1(refusal));
    return refusal.empty();
}

QString OpenFolderDialog(QWidget *parent, const QString &title)
{
    if (g_fileDialogHook)
        return g_fileDialogHook(title, QString());
    QFileDialog dialog(parent, title);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return chosenFile(dialog);
}

// Qt's own size cuts the columns of the detail view (more so with the longer Spanish headings): the size, type
// and date columns fit their contents, the name takes the rest, and the dialog is wide enough for all four.
void FitFileDialog(QFileDialog &dialog)
{
    if (auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        // Must follow the call for all columns, which would otherwise set the name column back to
        // fitting its contents.
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    // At least 800 by 500, then cut to the screen's free area: the screen's limit comes last so
    // that it wins on a small display.
    QSize size = dialog.sizeHint().expandedTo(QSize(800, 500));
    if (const QScreen *screen = dialog.screen())
        size = size.boundedTo(screen->availableSize());
    dialog.resize(size);
}
