#pragma once

#include <string>
#include <utility>
#include <vector>

// Builds the bytes of a fixed-width data file: a header line ("LABEL NAME-Awidth ...") and one line per
// record, each value padded with spaces to its field's width.
struct TableField
{
    std::string name;
    int width;
};
std::string MakeTable(const std::string &label, const std::vector<TableField> &fields,
    const std::vector<std::vector<std::string>> &records);

// conf.txt with one record; values by field name, the others empty.
std::string MakeConf(const std::vector<std::pair<std::string, std::string>> &values);

// The data file with the field `name` of record `record` (1-based, file order) replaced by `value`, padded with
// spaces to the field's width as the header gives it, exactly as written: blanks before it and all.
std::string WithField(std::string file, size_t record, const std::string &name, const std::string &value);

// Cuts or pads line `line` (0-based: the header is 0) of the data file to `length` bytes, as a damaged file has
// it; the other lines stay byte for byte.
void ResizeLine(const std::string &fileName, size_t line, size_t length);
