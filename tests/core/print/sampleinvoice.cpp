/*
 * Builds an invoice whose figures agree with one another, for any number of lines. Lines are taken
 * in turn from a fixed product list with quantities computed from the line index, so the same
 * count gives the same invoice. Amounts are rounded to cents as they arise, and fixed2 turns each
 * number into text only when it is stored, so the sums work on numbers. Texts are ISO 8859-1
 * bytes.
 */
#include "sampleinvoice.h"

#include <charconv>
#include <cmath>

std::string fixed2(double value, size_t width)
{
    char buffer[64];
    // std::to_chars ignores the locale, so the decimal separator is a point everywhere. It writes
    // no terminating zero, hence the end taken from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    std::string text(buffer, result.ptr);
    // A small negative value such as -0.001 rounds to "-0.00"; the sign is dropped.
    if (text == "-0.00")
        text = "0.00";
    // Only pads, never cuts: 185 in width 9 gets three blanks before "185.00", and a text already
    // wider is returned whole.
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

namespace {

struct Product
{
    const char *code;
    const char *description;
    double price;
};

// Some descriptions hold < > & or a double quote, characters with a meaning in HTML, and some hold
// accented letters.
const Product products[] = {
    { "TOR-M8-40", "Tornillo hexagonal M8 x 40 (caja 100)", 185.00 },
    { "TAQ-F6", "Taquete de fibra 6 mm (bolsa 50)", 38.50 },
    { "PIN-VIN-19", "Pintura vin\xEDlica blanca 19 L", 1249.90 },
    { "BRO-ACE-38", "Broca para acero 3/8\"", 67.25 },
    { "CIN-AIS", "Cinta aislante <negra> & roja", 21.00 },
    { "PAP-BOND-C", "Papel bond carta (caja 5000 hojas)", 689.00 },
    { "CAN-PVC-1", "Ca\xF1o PVC hidr\xE1ulico 1\" x 6 m", 142.80 },
    { "GUA-NIT-M", "Guantes de nitrilo talla M (par)", 29.90 },
    { "LAP-HB2", "L\xE1piz grafito HB n\xBA 2 (docena)", 54.00 },
    { "ESC-ALU-6", "Escalera de aluminio 6 pelda\xF1os", 2315.00 },
    { "SIL-TRANS", "Silic\xF3n transparente 280 ml", 74.60 },
    { "CAB-THW-12", "Cable THW calibre 12 (metro)", 16.45 },
};

} // namespace

std::vector<std::string> printedCells(const InvoicePrintLine &line)
{
    std::vector<std::string> cells;
    // InvoicePrintCells sets the order; each entry's member pointer picks the field from the line.
    for (const InvoicePrintCell &cell : InvoicePrintCells)
        cells.push_back(line.*cell.value);
    return cells;
}

std::vector<std::pair<std::string, std::string>> sampleCompany()
{
    return { { "NOMBRE",
                 "Ferreter\xED"
                 "a y Papeler\xED"
                 "a La Llave Dorada" },
        { "SLOGAN", "Todo para su obra y su oficina" }, { "DIR1", "Av. Ju\xE1rez Norte 147, Col. Centro" },
        { "CIUDAD", "Santiago de Quer\xE9taro, Qro. C.P. 76000" }, { "TEL", "Tel. (442) 212-4580 Fax (442) 212-4581" },
        { "EMAIL", "www.llavedorada.com.mx ventas@llavedorada.com.mx" } };
}

InvoicePrintValues sampleInvoice(int lineCount)
{
    InvoicePrintValues values;
    double sum = 0;
    for (int line = 0; line < lineCount; ++line) {
        const Product &product = products[line % std::size(products)];
        const double quantity = 1 + (line * 7) % 12 + ((line % 3 == 1) ? 0.5 : 0.0);
        // Rounded before it is added, so the sum matches the printed amounts: 8.5 x 38.50 =
        // 327.25.
        const double amount = std::round(quantity * product.price * 100) / 100;
        sum += amount;
        values.lines.push_back(
            { product.code, product.description, fixed2(quantity, 9), fixed2(product.price, 17), fixed2(amount, 17) });
    }

    const double others = 150.00;
    const double subTotal = sum + others;
    // Five percent in whole cents, kept negative so it is added below. With one line, 185 + 150 =
    // 335 gives -16.75, a tax of 50.92 on 318.25, and a total of 369.17.
    const double discount = -std::round(subTotal * 5) / 100;
    const double tax = std::round((subTotal + discount) * 16) / 100;
    const double total = subTotal + discount + tax;
    const double paid = 300.00;
    // Designated initializers must follow the order in which the members are declared.
    values.header = { .number = "00000137",
        .date = "05-03-2024",
        .dueDate = "04-04-2024",
        .buyerName = "Constructora Hern\xE1ndez y Asociados S.A. de C.V.",
        .shipTo1 = "Calle Independencia 58, Col. San Francisquito",
        .shipTo2 = "76058 Santiago de Quer\xE9taro, Qro.",
        .sendBy = "Paqueter\xED"
                  "a",
        .paymentType = "Cr\xE9"
                       "dito",
        .seller = "JMR",
        .otherCharges = fixed2(others),
        .subTotal = fixed2(subTotal),
        .discount = fixed2(discount),
        .tax = fixed2(tax),
        .total = fixed2(total),
        .comment1 = "Entrega en obra de 8 a 14 h.",
        .comment2 = "Precios en pesos mexicanos.",
        .comment3 = "",
        .paid = fixed2(paid, 14),
        .balance = fixed2(total - paid),
        .buyerCode = "CONS-HDZ-07",
        .address1 = "Blvd. Bernardo Quintana 4100, Quer\xE9taro, Qro., 76090",
        .address2 = "Tel.: (442) 215-3300 Fax: (442) 215-3301" };
    values.company = sampleCompany();
    return values;
}
