/*
 * Asks for an export path and writes a report there as a workbook or CSV. The format follows the
 * extension of the path itself, not the filter chosen in the dialog.
 */
#include "forms/exportfile.h"

#include "core/datastore/csvdecimal.h"
#include "core/reports/csv.h"
#include "core/reports/xlsx.h"
#include "forms/dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

const QString kWorkbookSuffix = QStringLiteral("xlsx");
const QString kCsvSuffix = QStringLiteral("csv");

} // namespace

QString AskExportFile(QWidget *parent, const QString &title, const QString &proposedFile)
{
    const QFileInfo proposed(proposedFile);
    // Keeps the folder part as written and replaces only the last extension: "ventas.norte.csv" is
    // proposed as "ventas.norte.xlsx".
    const QString workbook = proposedFile.left(proposedFile.size() - proposed.fileName().size())
        + proposed.completeBaseName() + "." + kWorkbookSuffix;
    return SaveFileDialog(
        parent, title, QStringLiteral("Libro de Excel (*.xlsx)|*.xlsx|Archivos CSV (*.csv)|*.csv"), workbook);
}

void WriteExportFile(const QString &file, const Report &report, SettingsStore &settings)
{
    const std::string name = QFile::encodeName(file).toStdString();
    // Any case of "csv" counts; every other extension, or none, gives a workbook.
    if (QFileInfo(file).suffix().compare(kCsvSuffix, Qt::CaseInsensitive) == 0)
        WriteReportCsv(name, report, CsvDecimalOf(settings, SystemDecimalPoint()));
    else
        WriteReportXlsx(name, report);
}

char SystemDecimalPoint()
{
    const QString point = QLocale::system().decimalPoint();
    // Any separator other than a comma is taken as a point.
    return point == QStringLiteral(",") ? ',' : '.';
}
