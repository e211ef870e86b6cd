/*
 * Builds and alters fixed-width tables, in which the widths named in the header decide where each
 * value sits in a record's line. MakeConf builds on MakeTable, WithField finds its way by reading
 * the header back, and ResizeLine works on a file on disk. Widths count bytes, so a character of
 * several bytes takes several columns.
 */
#include "support/tables.h"

#include "core/store/textlines.h"

#include <algorithm>

std::string MakeTable(const std::string &label, const std::vector<TableField> &fields,
    const std::vector<std::vector<std::string>> &records)
{
    std::string text = label;
    for (const TableField &field : fields)
        text += " " + field.name + "-A" + std::to_string(field.width);
    text += "\n";
    for (const std::vector<std::string> &record : records) {
        for (size_t i = 0; i < fields.size(); ++i) {
            // A record with fewer values than fields gets blanks for the rest.
            std::string value = i < record.size() ? record[i] : std::string();
            // Pads or cuts: at width 4, "ab" becomes "ab" and two spaces, and "abcdef" becomes
            // "abcd".
            value.resize(static_cast<size_t>(fields[i].width), ' ');
            text += value;
        }
        text += "\n";
    }
    return text;
}

std::string MakeConf(const std::vector<std::pair<std::string, std::string>> &values)
{
    const std::vector<TableField> fields = { { "NOMBRE", 60 }, { "SLOGAN", 30 }, { "DIR1", 40 }, { "CIUDAD", 40 },
        { "TEL", 40 }, { "EMAIL", 60 }, { "LOGO", 200 }, { "PNOMBRE", 1 }, { "PSLOGAN", 1 }, { "PDIR1", 1 },
        { "PCIUDAD", 1 }, { "PTEL", 1 }, { "PEMAIL", 1 }, { "PLOGO", 1 }, { "NAVEGADOR", 60 }, { "PARAMETROS", 100 } };
    std::vector<std::string> record(fields.size());
    // A name that matches no field is ignored, and of a repeated name the last value stays.
    for (const auto &[name, value] : values)
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name == name)
                record[i] = value;
    return MakeTable("CONF", fields, { record });
}

std::string WithField(std::string file, size_t record, const std::string &name, const std::string &value)
{
    const size_t headerEnd = file.find('\n');
    std::string header = file.substr(0, headerEnd);
    size_t column = 0;
    size_t width = 0;
    size_t start = header.find(' ') + 1; // after the label
    // Adds up the widths before the field. With the header "T A-A3 B-A5" and the name B, the first
    // token gives column 3, and the second sets width 5 and stops the loop.
    while (start > 0 && start < header.size()) {
        const size_t end = std::min(header.find(' ', start), header.size());
        const std::string token = header.substr(start, end - start);
        // The last dash separates name from width, so a name may contain dashes itself.
        const size_t dash = token.rfind('-');
        width = std::stoul(token.substr(dash + 2));
        if (token.substr(0, dash) == name)
            break;
        column += width;
        start = end + 1;
    }
    size_t line = headerEnd + 1;
    // Skips record - 1 lines after the header: record 3 passes two line breaks.
    for (size_t i = 1; i < record; ++i)
        line = file.find('\n', line) + 1;
    std::string padded = value;
    padded.resize(width, ' ');
    // Swaps exactly `width` bytes, cutting a longer value, so the other fields and lines keep
    // their places.
    file.replace(line + column, width, padded);
    return file;
}

void ResizeLine(const std::string &fileName, size_t line, size_t length)
{
    TextLines lines = TextLines::read(fileName);
    lines.edit(line).resize(length);
    lines.writeAtomically(fileName);
}
