#pragma once

#include "core/reports/report.h"

#include <QString>

class QWidget;
class SettingsStore;

// Asks where to export a list or a report: the save dialog offers "Libro de Excel (*.xlsx)" first and CSV second,
// proposing `proposedFile` as a workbook. The chosen path, or "" when cancelled.
QString AskExportFile(QWidget *parent, const QString &title, const QString &proposedFile);

// Writes the report to the chosen file: a CSV when its name ends in .csv, with the decimal separator the shop's
// settings choose (the system's language before any choice), else a workbook. Throws EFileError.
void WriteExportFile(const QString &file, const Report &report, SettingsStore &settings);

// How the system's language writes a decimal number's separator ('.' or ',').
char SystemDecimalPoint();
