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
