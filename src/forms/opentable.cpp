#include "forms/opentable.h"

#include "forms/dialogs.h"
#include "forms/form.h"
#include "forms/text.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

// A report of damaged records said to the user, and the windows that were open when it was said. While every
// one of them stays open, the damaged records of that file are not said again, even when a record deleted or
// mended meanwhile moved the first one: the handlers of one window that open the table again (the list filled
// anew after an edit, the editor opened from it, a list hidden under its editor and shown again) add nothing
// to it. A window whose modal display ends (or begins again) ends the reports said while it was open.
struct SaidReport
{
    QString file; // absolute
    std::vector<QPointer<QWindow>> windows;
};

std::vector<SaidReport> g_said;

// The modal display of a window begins and ends with a change of its modality.
class DisplayWatch : public QObject
{
public:
    using QObject::QObject;
    void displayChanged()
    {
        const QObject *window = sender();
        std::erase_if(g_said, [window](const SaidReport &said) {
            return std::any_of(said.windows.begin(), said.windows.end(),
                [window](const QPointer<QWindow> &open) { return open == window; });
        });
    }
};

std::vector<QPointer<QWindow>> windowsOnDisplay()
{
    static QPointer<DisplayWatch> watch;
    if (!watch)
        watch = new DisplayWatch(qApp);
    std::vector<QPointer<QWindow>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        const Form *form = qobject_cast<const Form *>(widget);
        QWindow *window = widget->windowHandle();
        if (!form || !form->IsModal() || !window)
            continue;
        windows.emplace_back(window);
        QObject::connect(window, &QWindow::modalityChanged, watch, &DisplayWatch::displayChanged, Qt::UniqueConnection);
    }
    return windows;
}

bool saidAlready(const QString &file)
{
    std::erase_if(g_said, [](const SaidReport &said) {
        return std::any_of(said.windows.begin(), said.windows.end(),
            [](const QPointer<QWindow> &window) { return !window; }); // a window gone
    });
    for (const SaidReport &said : g_said)
        if (said.file == file)
            return true;
    return false;
}

// Shows the report unless the file's damaged records were said already while the windows now open were open.
void reportRecordsOnce(const std::string &fileName, const QString &text)
{
    const QString file = QFileInfo(SystemText(fileName)).absoluteFilePath();
    if (saidAlready(file))
        return;
    g_said.push_back({ file, windowsOnDisplay() });
    ShowError(text);
}

QString recordsReport(const std::string &damageText)
{
    return L1(damageText)
        + QStringLiteral(".\nSe muestra lo que se puede leer: un número dañado se lee como 0 y los campos de una "
                         "línea de otro largo pueden estar corridos. Corrija el registro y guárdelo.");
}

// Said at every opening: it also tells why the action that opened the table writes nothing.
void reportBrokenHeader(const std::string &headerText)
{
    ShowError(L1(headerText) + QStringLiteral("\nNo se guardará ningún cambio en este archivo mientras no se repare."));
}

} // namespace

bool OpenTable(DataTable &table)
{
    table.open();
    ReportTableDamage(table, table.damage());
    return table.writable();
}

bool OpenTable(DataTable &table, std::span<const FieldRef> shown)
{
    table.open();
    ReportTableDamage(table, table.damage(shown));
    return table.writable();
}

void ReportTableDamage(const DataTable &table, const TableDamage &damage)
{
    ReportDamage({ table.fileName(), damage });
}

bool ReportDamage(const FileDamage &found)
{
    if (found.damage.kind == TableDamage::Kind::Header)
        reportBrokenHeader(found.damage.text);
    else if (found.damage.kind == TableDamage::Kind::Records)
        reportRecordsOnce(found.file, recordsReport(found.damage.text));
    return found.writable();
}

void ReportBrokenHeader(const std::string &fileName)
{
    reportBrokenHeader(BrokenHeaderText(fileName));
}
