#include "core/invoicing/invoiceheader.h"

#include "core/records/fields.h"
#include "core/records/invoice.h"
#include "core/util/strings.h"

#include <stdexcept>

ClientChoices LoadClientChoices(const DataTable &table, std::string_view clientCategory)
{
    ClientChoices choices;
    for (int32_t record = 1; record <= table.count(); ++record) {
        if (table.text(record, ClientField::Category) != clientCategory)
            continue;
        choices.codes.push_back(table.text(record, ClientField::Code));
        choices.names.push_back(table.text(record, ClientField::Name));
    }
    return choices;
}

ClientAddress ComposeClientAddress(std::string_view dir1, std::string_view city, std::string_view state,
    std::string_view zip, std::string_view dir2, std::string_view tel, std::string_view fax)
{
    ClientAddress address;
    address.line1 = dir1;
    for (std::string_view part : { city, state, zip }) {
        if (part.empty())
            continue;
        address.line1 += ", ";
        address.line1 += part;
    }
    address.line2 = dir2;
    if (!dir2.empty())
        address.line2 += ' ';
    address.line2 += "Tel.: ";
    address.line2 += tel;
    address.line2 += " Fax: ";
    address.line2 += fax;
    return address;
}

ClientAddress LoadClientAddress(const std::string &clientsFile, std::string_view code, bool *found)
{
    DataTable table(clientsFile);
    table.open();
    const int32_t client = table.find(ClientField::Code, code);
    if (found)
        *found = client != 0;
    // No record reads as an empty one.
    const auto field = [&](FieldRef name) { return table.text(client, name); };
    return ComposeClientAddress(field(ClientField::Address1), field(ClientField::City), field(ClientField::State),
        field(ClientField::Zip), field(ClientField::Address2), field(ClientField::Phone), field(ClientField::Fax));
}

std::string PadInvoiceNumber(std::string_view text)
{
    std::string padded(text);
    if (padded.size() < kInvoiceNumberLength)
        padded.insert(0, kInvoiceNumberLength - padded.size(), '0');
    return padded;
}

bool IsInvoiceNumberChar(char c)
{
    return c >= '0' && c <= '9';
}

bool NormaliseDateText(std::string_view text, TDate today, std::string &result)
{
    const std::string_view trimmed = Trimmed(text);
    if (trimmed.empty()) {
        result.clear();
        return true;
    }
    TDate date = 0;
    if (TryStrToDate(trimmed, date) && date > 0) {
        result = DateToStr(date);
        return true;
    }
    result = DateToStr(today);
    return false;
}

Invoice ReadInvoiceHeader(const std::string &folder, int32_t record)
{
    InvoiceTable invoices(folder);
    invoices.open();
    if (!invoices.contains(record))
        throw std::out_of_range(invoices.fileName() + ": no record " + std::to_string(record));
    return invoices.read(record);
}
