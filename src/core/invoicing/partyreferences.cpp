#include "core/invoicing/partyreferences.h"

#include "core/invoicing/invoicestock.h"
#include "core/store/datafiles.h"
#include "core/store/filecommit.h"
#include "core/store/txtdb.h"

#include <array>

namespace {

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
    TTXTDB invoices(FolderFile(folder, std::string(kFacturaFile)));
    OpenDataTable(invoices);
    for (invoices.Current = 1; invoices.Current <= invoices.RecordCount; ++invoices.Current)
        if (invoices.GetField("COMPRADOR") == wanted)
            ++references.invoices;
    TTXTDB products(FolderFile(folder, std::string(kInventarioFile)));
    OpenDataTable(products);
    static constexpr std::array kProviderFields = { "PROVEEDOR1", "PROVEEDOR2", "PROVEEDOR3" };
    for (products.Current = 1; products.Current <= products.RecordCount; ++products.Current) {
        for (const char *field : kProviderFields) {
            if (products.GetField(field) == wanted) {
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
    const bool one = references.invoices + references.products == 1;
    return (one ? "Lo nombra " : "Lo nombran ") + named + '.';
}
