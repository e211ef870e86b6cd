/*
 * Counts the invoices and products that name a party's code and words the two counts as a Spanish
 * sentence. CountPartyReferences goes through the invoices and then the inventory, comparing each
 * record with the trimmed code. PartyReferencesText needs only the counts and opens no file.
 */
#include "core/invoicing/partyreferences.h"

#include "core/invoicing/invoicestock.h"
#include "core/records/fields.h"
#include "core/records/invoice.h"

#include <array>

namespace {

// Removes spaces only; a tab at either end stays and takes part in the comparison.
std::string trimmed(const std::string &text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// "1 factura", "3 facturas".
std::string counted(int32_t count, const char *singular, const char *plural)
{
    return std::to_string(count) + ' ' + (count == 1 ? singular : plural);
}

} // namespace

PartyReferences CountPartyReferences(const std::string &folder, const std::string &code)
{
    const std::string wanted = trimmed(code);
    PartyReferences references;
    if (wanted.empty())
        return references; // an invoice without buyer is a counter sale, not one that names a party
    InvoiceTable invoices(folder);
    invoices.openForWriting();
    for (int32_t record = 1; record <= invoices.count(); ++record)
        if (invoices.buyerOf(record) == wanted)
            ++references.invoices;
    // Opened as for writing, so a broken header line throws, but nothing is saved.
    const InventoryStock products(folder);
    static constexpr std::array kProviderFields
        = { ProductField::Provider1, ProductField::Provider2, ProductField::Provider3 };
    for (int32_t record = 1; record <= products.count(); ++record) {
        for (const FieldRef field : kProviderFields) {
            if (products.data().text(record, field) == wanted) {
                ++references.products;
                break;
            }
        }
    }
    return references;
}

std::string PartyReferencesText(const PartyReferences &references)
{
    std::string named;
    if (references.invoices > 0)
        named = counted(references.invoices, "factura", "facturas");
    if (references.products > 0)
        named += (named.empty() ? "" : " y ") + counted(references.products, "producto", "productos");
    if (named.empty())
        return named;
    // The verb follows the sum of both counts: 1 invoice alone gives "Lo nombra 1 factura.", while
    // 1 and 1 give "Lo nombran 1 factura y 1 producto."
    const bool one = references.invoices + references.products == 1;
    return (one ? "Lo nombra " : "Lo nombran ") + named + '.';
}
