#pragma once

#include "core/records/client.h"
#include "core/records/product.h"
#include "core/util/dates.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class DataTable;

// The rules of the product editor that need no window (its boxes' rules are in boxrules.h): prices from cost
// and mark-up, the providers of clientes.txt, the picture list and the location marks.

// The sale price for a cost and a mark-up in percent (texts that are not numbers count as 0): cost plus
// the mark-up, two decimals, right-aligned in 14 characters ("10" and "25" give "         12.50").
std::string ProductPrice(std::string_view cost, std::string_view markUp);

// The providers as the editor offers them, from one pass over clientes.txt: the codes of the records whose
// CATEGORIA is exactly "Proveedor", in file order, and the name of every code (of the first record holding
// it, whatever its category), so that showing a name needs no search of the file.
struct ProviderDirectory
{
    std::vector<std::string> providerCodes;
    std::unordered_map<std::string, std::string> names;

    void read(const ClientTable &clients); // open
    std::string nameOf(std::string_view code) const; // "" when no record holds the code
};

// The index of the first item equal to the text when ASCII letters are compared without regard to case;
// -1 when there is none.
int32_t FindItemIgnoringAsciiCase(const std::vector<std::string> &items, std::string_view text);

// The picture name to store for the chosen entry: the stored name when it is the one that chose the entry (ASCII
// letters compared without regard to case), so that "MARTILLO" stays as written when the list says "martillo";
// else the entry's text.
std::string PictureNameToStore(std::string_view chosen, std::string_view stored);

// The product pictures of a folder: the names of its regular files ending in ".xpm", without that ending,
// in the order the directory listing gives them. Empty when the folder is missing or holds none. The location
// plan (ubi.xpm) is the location picture, never a product picture, and is not among them.
std::vector<std::string> ListPictureNames(const std::string &folder);

// Up to three points marked on the location picture, in its pixels. Points not marked are 0, 0, and so the
// stored 0, 0 means "no mark": the marks are points[0] to points[count - 1], none of them 0, 0, and the points
// after them are 0, 0.
struct LocationMarks
{
    using Point = LocationPoint;
    std::array<Point, 3> points {};
    uint8_t count = 0;

    // False, and nothing changes, when three are marked already, or for the corner pixel 0, 0, which would be
    // stored as no mark and so vanish when the product is opened again.
    bool add(int32_t x, int32_t y);
    void clear();
    // The marks of a product: its points that are not 0, 0, in their stored order. A record whose
    // first and third marks are set and the second is 0, 0 (a file written elsewhere) shows two marks, both
    // kept, and saving it again stores them as marks 1 and 2.
    void read(const Product &product);
    void write(Product &product) const; // the three points: the marks, then 0, 0 for the points not marked
};
