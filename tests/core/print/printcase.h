#pragma once

#include "core/print/htmlprint.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// A fill operation on a page, as a caller runs them one after the other.
struct PrintOp
{
    enum Kind { Field, Cell, Repeat, Table, Image } kind;
    std::string value;
    std::string field;
    int32_t number = 0; // row of a cell, count of a repeat
};

inline PrintOp fillField(std::string value, std::string field)
{
    return { PrintOp::Field, std::move(value), std::move(field), 0 };
}
inline PrintOp fillCell(std::string value, std::string field, int32_t row)
{
    return { PrintOp::Cell, std::move(value), std::move(field), row };
}
inline PrintOp repeatRows(int32_t count)
{
    return { PrintOp::Repeat, {}, {}, count };
}
inline PrintOp fillImage(std::string source, std::string field)
{
    return { PrintOp::Image, std::move(source), std::move(field), 0 };
}
inline PrintOp useTable(std::string name)
{
    return { PrintOp::Table, std::move(name), {}, 0 };
}

// One row of a table-driven test: a template (lines joined by "\n"), the operations run on it with
// TableName "t" at the start, and the page expected afterwards.
struct PrintCase
{
    const char *name;
    std::string page;
    std::vector<PrintOp> ops;
    std::string expected;
};

inline std::ostream &operator<<(std::ostream &out, const PrintCase &c)
{
    return out << c.name;
}

std::vector<std::string> splitPage(const std::string &page);
std::string joinPage(const std::vector<std::string> &lines);
void runOps(THTMLPRINT &printer, const std::vector<PrintOp> &ops);
// Runs the operations on the page and returns the lines joined by "\n".
std::string filledPage(const std::string &page, const std::vector<PrintOp> &ops);
