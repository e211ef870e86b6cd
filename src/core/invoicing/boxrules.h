#pragma once

#include "core/util/dates.h"

#include <cstdint>
#include <string>
#include <string_view>

// The rules of the editors' ruled boxes: what a box's text becomes when the user leaves the box, and what every
// save makes of it first, since a save pressed with Alt+letter or Enter leaves no box. Texts are ISO 8859-1.

// A box's text after its rule; refused when the text could not be taken, and the window then shows the box's
// own message.
struct RuledText
{
    std::string text;
    bool refused = false;
};

// The invoice number box: padded on the left with "0" to 8 characters ("5" gives "00000005").
std::string RuledInvoiceNumber(std::string_view text);

// A date box (an invoice's date and due date, a product's expiry): blanks at both ends removed, an empty text
// kept empty, a date written out dd-mm-yyyy ("3-2-2026" gives "03-02-2026"); anything else is refused and the
// box gets today's date.
RuledText RuledDate(std::string_view text, TDate today);

// The code characters differ by editor: a product code may also hold "_".
enum class CodeAlphabet { Client, Product };
// The characters a code box accepts: ( ) * + - / digits, A-Z, a-z, Ñ and ñ, and "_" in a product code.
bool IsCodeChar(char c, CodeAlphabet alphabet);
// A code box: letters in upper case (ñ becomes Ñ), characters a code may not hold left out, and "CODE" for an
// empty code, since a record is never saved without one.
std::string RuledCode(std::string_view text, CodeAlphabet alphabet);

// An amount box whose maximum length is maxLength: a text still on its way to a number ("", "-", ",") becomes the
// zero amount as the box pads it; any other text stays, its change handler has checked it already.
std::string RuledAmount(std::string_view text, int32_t maxLength);
