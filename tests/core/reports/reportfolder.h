#pragma once

// The data folder of a small shop for the report tests, every figure of which the tests work out by hand, and
// helpers to read a report back as the texts it shows.

#include "core/invoicing/invoicefolder.h"
#include "core/reports/report.h"
#include "core/util/dates.h"

#include <string>
#include <vector>

using ShownRows = std::vector<std::vector<std::string>>;

inline ShownRows shownRows(const std::vector<ReportRow> &rows)
{
    ShownRows shown;
    for (const ReportRow &row : rows) {
        shown.emplace_back();
        for (const ReportCell &cell : row)
            shown.back().push_back(cell.shown());
    }
    return shown;
}

inline ShownRows shownRows(const Report &report)
{
    return shownRows(report.rows);
}

inline std::vector<std::string> shownTotal(const Report &report)
{
    return report.total ? shownRows({ *report.total }).at(0) : std::vector<std::string> {};
}

// The day the shop's reports are asked for.
inline TDate shopToday()
{
    return EncodeDate(2025, 6, 15);
}

inline Fields invoiceFields(const std::string &number, const std::string &date, const std::string &buyer,
    const std::string &dueDate, const std::string &total, const std::string &paid)
{
    return { { "NRO_FACT", number }, { "FECHA_FACT", date }, { "COMPRADOR", buyer }, { "FECHA_VENC", dueDate },
        { "TOTAL", total }, { "CAJA_PAGO", paid } };
}

inline Fields lineFields(const std::string &number, const std::string &code, const std::string &desc,
    const std::string &quantity, const std::string &price, const std::string &cost)
{
    return { { "NRO_FACT", number }, { "ITEM", code }, { "DESC", desc }, { "CANTIDAD", quantity }, { "PRECIO", price },
        { "COSTO", cost } };
}

inline Fields productFields(const std::string &code, const std::string &desc, const std::string &type,
    const std::string &stock, const std::string &minimum, const std::string &expiry, const std::string &provider)
{
    return { { "CODIGO", code }, { "DESC", desc }, { "COSTO", "1.00" }, { "PROD_TIPO", type }, { "CANT_ALM", stock },
        { "CANT_MINI", minimum }, { "F_EXP", expiry }, { "PROVEEDOR1", provider } };
}

// Clients C-001 and C-002 and provider P-001; C-009 bought but has since been deleted.
inline std::vector<Fields> shopClients()
{
    return { { { "CODIGO", "C-001" },
                 { "NOMBRE",
                     "Ana P\xE9rez N\xFA\xF1"
                     "ez" },
                 { "CATEGORIA", "Cliente" } },
        { { "CODIGO", "C-002" },
            { "NOMBRE",
                "Ferreter\xED"
                "a \"El Sol\"; S.A." },
            { "CATEGORIA", "Cliente" } },
        { { "CODIGO", "P-001" },
            { "NOMBRE",
                "Proveedora Ib\xE1\xF1"
                "ez" },
            { "CATEGORIA", "Proveedor" } } };
}

// number, FECHA_FACT, buyer, FECHA_VENC, TOTAL, CAJA_PAGO
inline std::vector<Fields> shopInvoices()
{
    return {
        invoiceFields("00000001", "31-01-2025", "C-001", "", "100.00", "100.00"), // paid
        invoiceFields("00000002", "01-02-2025", "C-002", "", "200.50", "50.25"), // owes 150.25 since 01-02
        invoiceFields("00000003", "28-02-2025", "C-009", "", "40.00", "60.00"), // paid 20.00 more than its total
        invoiceFields("00000004", "01-04-2025", "C-001", "15-06-2025", "10.10", ""), // owes 10.10, due today
        invoiceFields("00000005", "31-02-2025", "C-002",
            "ma\xF1"
            "ana",
            "7.00", "0.00"), // neither date reads
        invoiceFields("00000006", "15-04-2025", "C-002", "", "doce", ""), // a total that is not a number
        invoiceFields("00000007", "10-05-2025", "C-001", "14-06-2025", "30.00", "10.00"), // owes 20.00, 1 day late
    };
}

// number, code, description, quantity, price, cost
inline std::vector<Fields> shopLines()
{
    return {
        lineFields("00000001", "MART", "Martillo", "1.50", "33.33", "20.25"), // 49.995 -> 50.00; cost 30.38
        lineFields("00000001", "TORN", "Tornillo", "3.00", "10.00", ""), // no cost
        lineFields("00000002", "MART", "Martillo", "1.00", "50.00", "20.25"),
        lineFields("00000002", "OLD", "Producto viejo", "2.00", "5.00", "1.00"), // gone from the inventory
        lineFields("00000003", "TORN", "Tornillo", "1.00", "10.00", "4.00"),
        lineFields("00000002", "MART", "Martillo", "5.00", "50.00", "20.25"), // a leftover run of 00000002
        lineFields("00000099", "MART", "Martillo", "1.00", "999.00", "20.25"), // its invoice is gone
        lineFields("00000004", "", "Flete", "1.00", "10.10", ""), // no product, no cost
        lineFields("00000005", "TORN", "Tornillo", "1.00", "x", "3.00"), // a price that is not a number
    };
}

// code, description, type, stock, minimum, expiry, first provider
inline std::vector<Fields> shopProducts()
{
    return {
        productFields("MART",
            "Martillo de u\xF1"
            "a",
            "0", "2.00", "5.00", "", "P-001"),
        productFields("TORN", "Tornillo 8 x 1", "0", "5.00", "5.00", "", ""),
        productFields("PINT", "Pintura 4 L", "0", "5.01", "5.00", "15-06-2025", "P-001"), // expires today
        productFields("PEG", "Pegamento", "0", "0.00", "0.00", "01-06-2025", "X-404"), // a provider gone
        productFields("SERV", "Instalaci\xF3n", "1", "0.00", "0.00", "", ""), // a service
        productFields("LIJA", "Lija", "0", "10.00", "1.00", "10-06-2025", ""), // expired 5 days ago
        productFields("GUAN", "Guantes", "0", "3.00", "1.00", "15-07-2025", ""), // in 30 days
        productFields("CAND", "Candado", "0", "1.00", "0.00", "16-07-2025", ""), // in 31 days
        productFields("BRO", "Brocha", "0", "4.00", "1.00", "32-13-2025", ""), // an expiry that does not read
        productFields("CINTA", "Cinta", "0", "abc", "1.00", "", ""), // a stock that is not a number
    };
}

class ShopFolder
{
public:
    ShopFolder()
    {
        writeTable(path(), "clientes.txt", shopClients());
        writeTable(path(), "factura.txt", shopInvoices());
        writeTable(path(), "items.txt", shopLines());
        writeTable(path(), "inventario.txt", shopProducts());
    }
    std::string path() const { return m_dir.path().string(); }
    std::string file(const std::string &name) const { return m_dir.file(name); }

private:
    TempDir m_dir;
};
