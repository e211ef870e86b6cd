// Fuzzes the template filler: arbitrary template bytes and values through every fill operation.
//
// Input: a script of operations, the template and the values, separated by bytes 0x01:
//   script \x01 template \x01 value \x01 value ...
// Script byte b, with a = b / 5 and the field F, C, ITEM or SubTotal by (a / 8) % 4, runs by b % 5:
//   0 FillField, 1 FillCell with row a % 8 - 1, 2 RepeatRows(a % 6 - 1), 3 TableName := t, items.txt or u
//   by a % 3, 4 FillField with a field name taken from the values.
// A scan that runs off the end must throw EFileError; anything else that escapes, a crash, a hang or a
// broken invariant is a finding. Checked after each fill:
// - a fill never adds or removes a "<" (values are escaped) and never puts a line break inside a line;
// - FillCell gives the same page and the same error as a fresh filler scanning from the first line.
#include "core/print/htmlprint.h"
#include "core/util/errors.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> splitParts(const std::string &input)
{
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t end = input.find('\x01', from);
        parts.push_back(input.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos)
            return parts;
        from = end + 1;
    }
}

// Lines as the filler's Load reads them: a line ends at LF, CR or CR LF.
std::vector<std::string> splitLines(const std::string &text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = start;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        lines.emplace_back(text, start, end - start);
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

size_t countTags(const std::vector<std::string> &lines)
{
    size_t count = 0;
    for (const std::string &line : lines)
        count += static_cast<size_t>(std::count(line.begin(), line.end(), '<'));
    return count;
}

size_t pageSize(const std::vector<std::string> &lines)
{
    size_t size = 0;
    for (const std::string &line : lines)
        size += line.size() + 1;
    return size;
}

bool hasLineBreak(const std::vector<std::string> &lines)
{
    return std::any_of(lines.begin(), lines.end(),
        [](const std::string &line) { return line.find_first_of("\r\n") != std::string::npos; });
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

const char *const Fields[] = { "F", "C", "ITEM", "SubTotal" };
const char *const Tables[] = { "t", "items.txt", "u" };

// Runs FillCell on a fresh filler over the same page: no remembered scan position.
bool freshFillCell(std::vector<std::string> &lines, const std::string &table, const std::string &value,
    const std::string &field, int32_t row)
{
    THTMLPRINT fresh("fuzz.html");
    fresh.Lines = lines;
    fresh.TableName = table;
    bool threw = false;
    try {
        fresh.FillCell(value, field, row);
    } catch (const EFileError &) {
        threw = true;
    }
    lines = std::move(fresh.Lines);
    return threw;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<std::string> parts = splitParts(std::string(reinterpret_cast<const char *>(data), size));
    const std::string &script = parts[0];
    THTMLPRINT printer("fuzz.html");
    printer.Lines = splitLines(parts.size() > 1 ? parts[1] : std::string());
    printer.TableName = "t";

    size_t nextValue = 2;
    auto value = [&]() -> std::string {
        if (parts.size() <= 2)
            return "x";
        if (nextValue >= parts.size())
            nextValue = 2;
        return parts[nextValue++];
    };

    for (size_t i = 0; i < std::min<size_t>(script.size(), 24); ++i) {
        const auto op = static_cast<uint8_t>(script[i]);
        const int32_t arg = op / 5;
        const std::string field = Fields[(arg / 8) % 4];
        const size_t tagsBefore = op % 5 == 2 || op % 5 == 3 ? 0 : countTags(printer.Lines);
        try {
            switch (op % 5) {
            case 0:
                printer.FillField(value(), field);
                check(countTags(printer.Lines) == tagsBefore);
                check(!hasLineBreak(printer.Lines));
                break;
            case 1: {
                const std::string text = value();
                const int32_t row = arg % 8 - 1;
                std::vector<std::string> expected = printer.Lines;
                const bool expectThrow = freshFillCell(expected, printer.TableName, text, field, row);
                bool threw = false;
                try {
                    printer.FillCell(text, field, row);
                } catch (const EFileError &) {
                    threw = true;
                }
                check(threw == expectThrow);
                check(printer.Lines == expected);
                check(countTags(printer.Lines) == tagsBefore);
                check(!hasLineBreak(printer.Lines));
                break;
            }
            case 2:
                if (pageSize(printer.Lines) < 16 * 1024)
                    printer.RepeatRows(arg % 6 - 1);
                break;
            case 3:
                printer.TableName = Tables[arg % 3];
                break;
            default: // a field name of any bytes
                printer.FillField(value(), value());
                check(countTags(printer.Lines) == tagsBefore);
                check(!hasLineBreak(printer.Lines));
                break;
            }
        } catch (const EFileError &) {
            // the scan ran off the end: a template that breaks the rules
        }
    }
    return 0;
}
