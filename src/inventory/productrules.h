#pragma once

#include "util/dates.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TTXTDB;

// The rules of the product editor that need no window: prices from cost and mark-up, the expiry date,
// the providers of clientes.txt, the picture list and the location marks.

// The sale price for a cost and a mark-up in percent (texts that are not numbers count as 0): cost plus
// the mark-up, two decimals, right-aligned in 14 characters ("10" and "25" give "         12.50").
std::string ProductPrice(std::string_view cost, std::string_view markUp);

// The expiry box's rule, applied to its text: blanks at both ends go; an empty text stays empty; a date
// read day-month-year becomes dd-mm-yyyy; anything else becomes today's date and the result says so.
enum class ExpiryDateResult { Empty, Accepted, Invalid };
ExpiryDateResult NormaliseExpiryDate(std::string &text, TDate today);

// The providers as the editor offers them, from one pass over clientes.txt: the codes of the records whose
// CATEGORIA is exactly "Proveedor", in file order, and the name of every code (of the first record holding
// it, whatever its category), so that showing a name needs no search of the file.
struct ProviderDirectory
{
    std::vector<std::string> providerCodes;
    std::unordered_map<std::string, std::string> names;

    void read(TTXTDB &clients); // the table open; its Current is moved
    std::string nameOf(std::string_view code) const; // "" when no record holds the code
};

// The index of the first item equal to the text when ASCII letters are compared without regard to case;
// -1 when there is none.
int32_t FindItemIgnoringAsciiCase(const std::vector<std::string> &items, std::string_view text);

// The product pictures of a folder: the names of its regular files ending in ".xpm", without that ending,
// in the order the directory listing gives them. Empty when the folder is missing or holds none.
std::vector<std::string> ListPictureNames(const std::string &folder);

// Up to three points marked on the location picture, in its pixels. Points not marked are 0, 0.
struct LocationMarks
{
    struct Point
    {
        int32_t x = 0;
        int32_t y = 0;
        bool operator==(const Point &) const = default;
    };
    std::array<Point, 3> points {};
    uint8_t count = 0;

    bool add(int32_t x, int32_t y); // false, and nothing changes, when three are marked already
    void clear();
    void read(const TTXTDB &product); // the three points of the current record, all three counted
    void write(TTXTDB &product) const; // the six coordinates, whatever the count
};
