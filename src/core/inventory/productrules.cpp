/*
 * Holds the rules behind the product editor: the price from cost and mark-up, the provider
 * directory, the choice of pictures and the location marks. The marks are read from a product,
 * changed in memory and written back; the rest are lookups and calculations that leave the product
 * alone.
 */
#include "core/inventory/productrules.h"

#include "core/records/fields.h"
#include "core/store/datafiles.h"
#include "core/util/decimalamount.h"

#include <dirent.h>
#include <sys/stat.h>

namespace {

// A product's location points in their stored order.
constexpr LocationPoint Product::*kLocationPoints[] = { &Product::location1, &Product::location2, &Product::location3 };

// Only A to Z change. Accented letters in ISO 8859-1 lie outside that range, so they match only in
// the same case.
char asciiLower(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

} // namespace

std::string ProductPrice(std::string_view cost, std::string_view markUp)
{
    // In exact decimals, rounded once as a person rounds: 62.50 with 45 % is 90.625, so 90.63.
    const DecimalAmount c = DecimalAmount::Read(cost);
    // percent() makes 45 into 0.45, so the mark-up here is 28.125, added to the cost before the
    // only rounding.
    return (c * DecimalAmount::Read(markUp).percent() + c).text(14, 2);
}

void ProviderDirectory::read(const ClientTable &clients)
{
    providerCodes.clear();
    names.clear();
    for (int32_t record = 1; record <= clients.count(); ++record) {
        std::string code = clients.code(record);
        if (clients.category(record) == "Proveedor")
            providerCodes.push_back(code);
        // The first record with a code gives its name; later duplicates are ignored. The code is
        // moved away here, so it must be stored in providerCodes before this.
        names.try_emplace(std::move(code), clients.name(record));
    }
}

std::string ProviderDirectory::nameOf(std::string_view code) const
{
    // A code is looked up as the table's Find would: trimmed.
    size_t first = 0, last = code.size();
    // For " 12 " this stops at 1 and the next loop at 3, leaving "12". A text of spaces alone
    // becomes empty.
    while (first < last && code[first] == ' ')
        ++first;
    while (last > first && code[last - 1] == ' ')
        --last;
    const auto found = names.find(std::string(code.substr(first, last - first)));
    return found == names.end() ? std::string() : found->second;
}

int32_t FindItemIgnoringAsciiCase(const std::vector<std::string> &items, std::string_view text)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (equalIgnoringAsciiCase(items[i], text))
            return static_cast<int32_t>(i);
    return -1;
}

std::string PictureNameToStore(std::string_view chosen, std::string_view stored)
{
    // A choice differing only in case keeps the stored spelling: "BOX" chosen over "Box" stays
    // "Box".
    return std::string(equalIgnoringAsciiCase(chosen, stored) ? stored : chosen);
}

std::vector<std::string> ListPictureNames(const std::string &folder)
{
    std::vector<std::string> names;
    DIR *dir = opendir(folder.c_str());
    // A folder that cannot be opened gives an empty list, not an error.
    if (!dir)
        return names;
    static constexpr std::string_view ending = ".xpm";
    static constexpr std::string_view locationPicture
        = kLocationPictureFile.substr(kLocationPictureFile.rfind('/') + 1);
    while (const dirent *entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        // A file called just ".xpm" is left out, as its name would be empty. The ending must be in
        // lower case.
        if (name.size() <= ending.size() || name.substr(name.size() - ending.size()) != ending
            || name == locationPicture)
            continue;
        struct stat info
        {
        };
        // Skips folders and the like whose names end in .xpm.
        if (stat((folder + '/' + std::string(name)).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        names.emplace_back(name.substr(0, name.size() - ending.size()));
    }
    closedir(dir);
    return names;
}

bool LocationMarks::add(int32_t x, int32_t y)
{
    // Refuses a mark when all places are taken, or at 0, 0, which stands for an unused place.
    if (count >= points.size() || Point { x, y } == Point {})
        return false;
    points[count] = { x, y };
    ++count;
    return true;
}

void LocationMarks::clear()
{
    points = {};
    count = 0;
}

void LocationMarks::read(const Product &product)
{
    clear();
    // Marks close up towards the front: stored points 0,0 then 5,7 then 0,0 give one mark, 5,7, in
    // first place.
    for (LocationPoint Product::*stored : kLocationPoints)
        add((product.*stored).x, (product.*stored).y); // 0, 0 is no mark and is not added
}

void LocationMarks::write(Product &product) const
{
    // Goes through every place, not just `count`, so the unused ones write 0, 0 over marks that
    // were removed.
    for (size_t i = 0; i < points.size(); ++i)
        product.*kLocationPoints[i] = points[i];
}
