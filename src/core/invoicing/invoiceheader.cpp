/*
 * Prepares what the head of an invoice shows: client choices, a two-line address, the padded
 * number, a normalised date and the stored invoice itself. The functions that take a folder open
 * their own table at each call, so the caller needs none open.
 */
#include "core/invoicing/invoiceheader.h"

#include "core/records/client.h"
#include "core/records/fields.h"
#include "core/records/invoice.h"
#include "core/util/strings.h"

#include <stdexcept>

ClientChoices LoadClientChoices(const ClientTable &clients, std::string_view clientCategory)
{
    ClientChoices choices;
    for (int32_t record = 1; record <= clients.count(); ++record) {
        if (clients.category(record) != clientCategory)
            continue;
        // Both lists grow together, so an index into one is valid for the other.
        choices.codes.push_back(clients.code(record));
        choices.names.push_back(clients.name(record));
    }
    return choices;
}

ClientAddress ComposeClientAddress(std::string_view dir1, std::string_view city, std::string_view state,
    std::string_view zip, std::string_view dir2, std::string_view tel, std::string_view fax)
{
    ClientAddress address;
    address.line1 = dir1;
    // Empty parts bring no comma: "Calle 1" with no city, state "Jalisco" and zip "44100" gives
    // "Calle 1, Jalisco, 44100".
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

ClientAddress LoadClientAddress(const std::string &folder, std::string_view code, bool *found)
{
    ClientTable clients(folder);
    clients.open();
    const int32_t record = clients.findCode(code);
    // Tells an unknown code from a client without address data, since both give the same bare
    // "Tel.:" and "Fax:" line.
    if (found)
        *found = record != 0;
    const Client client = clients.read(record); // no record reads as an empty one
    return ComposeClientAddress(
        client.address1, client.city, client.state, client.zip, client.address2, client.phone, client.fax);
}

std::string PadInvoiceNumber(std::string_view text)
{
    std::string padded(text);
    // Longer numbers stay uncut, and the test keeps the unsigned subtraction from wrapping. An
    // empty text becomes all zeros.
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
    // The result is filled on refusal too, so the caller always has a text for the box.
    result = DateToStr(today);
    return false;
}

std::optional<Invoice> ReadInvoiceHeader(const std::string &folder, std::string_view number)
{
    InvoiceTable invoices(folder);
    invoices.open();
    // An empty number counts as not found, without a search.
    const int32_t record = number.empty() ? 0 : invoices.findNumber(number);
    if (record == 0)
        return std::nullopt;
    return invoices.read(record);
}
