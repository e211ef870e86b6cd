#pragma once

// The report window's tests share the small shop of the core's report tests, put into a program directory.

#include "core/reports/report.h"
#include "core/reports/reportfolder.h"
#include "support/programdir.h"
#include "support/seams.h"

#include <QLineEdit>
#include <QTest>

#include <QStringList>

// A program directory (the shipped data and template) holding the small shop's clients, invoices, lines and
// products.
inline void writeShop(const ProgramDir &dir)
{
    const std::string path = dir.path().toStdString();
    writeTable(path, "clientes.txt", shopClients());
    writeTable(path, "factura.txt", shopInvoices());
    writeTable(path, "items.txt", shopLines());
    writeTable(path, "inventario.txt", shopProducts());
}

// A date typed key by key over the box's text (an empty one erases it), closed with Enter.
inline void typeDate(QLineEdit *box, const char *date)
{
    typeKeys(box, date);
    if (!*date)
        QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Return);
}
