/*
 * Runs a list of fill operations on a page held as one string and gives the result back as one
 * string. The page is split into the lines THTMLPRINT works on, the operations change them in list
 * order, and the lines are joined again. A Table operation changes TableName for the operations
 * after it, so order matters.
 */
#include "printcase.h"

std::vector<std::string> splitPage(const std::string &page)
{
    std::vector<std::string> lines;
    size_t from = 0;
    for (;;) {
        const size_t end = page.find('\n', from);
        // Text after the last newline is a line too, even when empty: "a\n" gives "a" and "", and
        // joinPage restores the same text.
        lines.push_back(page.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos)
            return lines;
        from = end + 1;
    }
}

std::string joinPage(const std::vector<std::string> &lines)
{
    std::string page;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            page += '\n';
        page += lines[i];
    }
    return page;
}

void runOps(THTMLPRINT &printer, const std::vector<PrintOp> &ops)
{
    for (const PrintOp &op : ops) {
        switch (op.kind) {
        case PrintOp::Field:
            printer.FillField(op.value, op.field);
            break;
        case PrintOp::Cell:
            printer.FillCell(op.value, op.field, op.number);
            break;
        case PrintOp::Repeat:
            printer.RepeatRows(op.number);
            break;
        case PrintOp::Table:
            printer.TableName = op.value;
            break;
        case PrintOp::Image:
            printer.FillImage(op.value, op.field);
            break;
        }
    }
}

std::string filledPage(const std::string &page, const std::vector<PrintOp> &ops)
{
    THTMLPRINT printer("plantilla.html");
    printer.Lines = splitPage(page);
    printer.TableName = std::string("t"); // a moved string: assigning the literal trips GCC 12's false -Wrestrict
    runOps(printer, ops);
    return joinPage(printer.Lines);
}
