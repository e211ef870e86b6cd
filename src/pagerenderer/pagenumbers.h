#pragma once

#include <QByteArray>
#include <QString>

// Every page of the PDF carries "<head> — Página N de M" at the foot, right, in its margin, as text a reader can
// search: a sheet of these lines is drawn (QPdfWriter) and laid over the pages (qpdf), since the web engine draws
// no page-margin boxes. Empty, with *error saying why, when the PDF cannot be read.
QByteArray WithPageNumbers(const QByteArray &pdf, const QString &head, QString *error);
