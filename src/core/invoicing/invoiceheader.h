#pragma once

#include "core/invoicing/invoicesave.h"
#include "core/util/dates.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ClientTable;

// The invoice editor's header work that needs no window: the clients offered in the buyer boxes, the address
// lines composed from a client record, the number and date boxes' rules, and the stored header of an invoice.

// The clients of clientes.txt (category "Cliente", providers left out) in file order: position i of both
// lists is the same client.
struct ClientChoices
{
    std::vector<std::string> codes;
    std::vector<std::string> names;
};
// From the client table, opened by the caller (who reports what is wrong with it).
ClientChoices LoadClientChoices(const ClientTable &clients, std::string_view clientCategory);

// The two address lines of a client as the invoice shows them.
struct ClientAddress
{
    std::string line1; // DIR1, then ", " and each of CIUDAD, ESTADO, ZIP that is not empty
    std::string line2; // DIR2 and " " when DIR2 is not empty, then "Tel.: " TEL " Fax: " FAX
};
ClientAddress ComposeClientAddress(std::string_view dir1, std::string_view city, std::string_view state,
    std::string_view zip, std::string_view dir2, std::string_view tel, std::string_view fax);

// The address of the first record of clientes.txt in `folder` ("" is the working directory) with that code;
// found is false (and the lines are those of an empty record) when no record has it.
ClientAddress LoadClientAddress(const std::string &folder, std::string_view code, bool *found = nullptr);

// The number box's text padded on the left with "0" to 8 characters ("12" gives "00000012", "" gives
// "00000000"); a longer text is kept as it is.
std::string PadInvoiceNumber(std::string_view text);
inline constexpr int32_t kInvoiceNumberLength = 8;

// True for the characters the number box accepts: the digits.
bool IsInvoiceNumberChar(char c);

// A date box's text on leaving it: blanks at both ends removed, an empty text kept empty, a date rewritten in
// the program's form ("5-3-2004" gives "05-03-2004"). A text that is not a date gives today's date and false.
bool NormaliseDateText(std::string_view text, TDate today, std::string &result);

// The invoice of factura.txt in the folder with that number, as the editor shows it (the editor recomputes the
// total from the lines); nothing when no invoice has it. Throws EFileError when the file cannot be read.
std::optional<Invoice> ReadInvoiceHeader(const std::string &folder, std::string_view number);
