#include "core/invoicing/boxrules.h"

#include "core/invoicing/invoiceheader.h"
#include "core/util/amounts.h"

std::string RuledInvoiceNumber(std::string_view text)
{
    return PadInvoiceNumber(text);
}

RuledText RuledDate(std::string_view text, TDate today)
{
    RuledText ruled;
    ruled.refused = !NormaliseDateText(text, today, ruled.text);
    return ruled;
}

bool IsCodeChar(char c, CodeAlphabet alphabet)
{
    // The key filter of the code boxes holds the set; it also lets Backspace through, which is no character.
    if (c == '\b' || (c == '_' && alphabet == CodeAlphabet::Client))
        return false;
    char kept = c;
    CodeKeyFilter(kept);
    return kept != '\0';
}

namespace {
char upperCodeChar(char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - 'a' + 'A');
    return static_cast<unsigned char>(c) == 0xF1 ? static_cast<char>(0xD1) : c; // ñ
}
} // namespace

std::string RuledCode(std::string_view text, CodeAlphabet alphabet)
{
    std::string code;
    for (const char c : text)
        if (IsCodeChar(c, alphabet))
            code += upperCodeChar(c);
    return code.empty() ? std::string("CODE") : code;
}

std::string RuledAmount(std::string_view text, int32_t maxLength)
{
    std::string amount(text);
    if (IsAmountOnItsWay(amount))
        CheckAmount(amount, maxLength - 3, 2); // the zero amount, no message
    return amount;
}
