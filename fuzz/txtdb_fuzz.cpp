// Opens arbitrary bytes as a text table, then reads, writes, adds, finds, deletes, saves and opens the
// result again, checking the table's promises along the way. A broken promise aborts.
#include "fuzzsupport.h"

#include "core/store/textfile.h"
#include "core/store/txtdb.h"
#include "core/util/amounts.h"
#include "core/util/errors.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// Caps only the read and write loop. Opening, adding, deleting and saving still work on the whole
// table, however many records the input makes.
constexpr int32_t MaxRecordsVisited = 40;

// The folder and path are made on the first call and shared by later inputs, so each run has to
// overwrite the file before it opens a table.
const std::string &workFile()
{
    static const FuzzFolder dir("txtdb-fuzz");
    static const std::string file = dir.path() + "/t.txt";
    return file;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The test's own model of what a field must return after a write. The cut comes before the trim: "
// abc" in a width of 3 becomes "  a" and reads back as "a", not "abc". The width must not be
// negative, since the cast would turn it into a huge length and cut nothing.
std::string expectedRead(std::string_view value, int32_t width)
{
    std::string text(value.substr(0, static_cast<size_t>(width)));
    for (char &c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    size_t first = 0, last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// Swaps ASCII letters only and leaves other bytes alone. It serves to show that field names are
// matched without regard to case.
std::string otherCase(std::string name)
{
    for (char &c : name) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

// Holds for a table in any state after Open, so it is repeated after edits and on the reopened
// file. A nonzero opened means the last listed field is bad and is left out of the width sum.
void checkShape(const TTXTDB &t, int32_t opened)
{
    // The extra line is the header, which is why record n sits at lines()[n].
    FUZZ_CHECK(t.lines().size() == static_cast<size_t>(t.recordCount()) + 1);
    FUZZ_CHECK(t.fieldNames().size() == t.fieldTypes().size());
    FUZZ_CHECK(t.fieldNames().size() == t.fieldWidths().size());
    for (const std::string &name : t.fieldNames()) {
        const int32_t width = t.FieldWidth(name);
        // -2 marks a listed field with a bad width. The unknown-name answer, -1, must not appear
        // for a listed name.
        FUZZ_CHECK(width >= 0 || width == -2);
        FUZZ_CHECK(t.FieldWidth(otherCase(name)) == width);
    }
    // Every listed field but a bad last one has a whole, non-negative width, and they add up.
    const size_t good = t.fieldNames().size() - (opened == 0 ? 0 : 1);
    // Must stay ahead of the loop: with no fields and a failed open, the subtraction above wraps
    // to a huge count.
    FUZZ_CHECK(opened == 0 || !t.fieldNames().empty());
    // Summed in 64 bits because two widths of 2000000000 already pass the int32_t limit.
    int64_t sum = 0;
    for (size_t i = 0; i < good; ++i) {
        int32_t width = 0;
        FUZZ_CHECK(t.fieldTypes()[i].size() == 1);
        FUZZ_CHECK(TryParseInteger(t.fieldWidths()[i], width) && width >= 0);
        sum += width;
    }
    FUZZ_CHECK(sum == t.recordWidth());
}

bool throwsMissingField(const TTXTDB &t, std::string_view name)
{
    try {
        t.GetField(name);
    } catch (const EMissingField &) {
        return true;
    }
    return false;
}

// Needs a current record, so the caller selects one first.
void checkReads(const TTXTDB &t)
{
    FUZZ_CHECK(t.current() >= 1 && t.current() <= t.recordCount());
    for (const std::string &name : t.fieldNames()) {
        const std::string value = t.GetField(name);
        // A bad field has width -2, which the max turns into 0, so its value has to be empty.
        FUZZ_CHECK(value.size() <= static_cast<size_t>(std::max(0, t.FieldWidth(name))));
        FUZZ_CHECK(value.empty() || (!isBlank(value.front()) && !isBlank(value.back())));
        // The results are dropped: the point is that text which is no number must not make the
        // conversions throw.
        t.GetFieldInt(name);
        t.GetFieldFloat(name);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const std::string &file = workFile();
    {
        // The enclosing block closes the stream, so the bytes are on file before the table opens
        // it.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    TTXTDB t(file);
    int32_t opened = 0;
    try {
        opened = t.Open();
    } catch (const EFileError &) {
        FUZZ_CHECK(size == 0); // only an empty file fails to open here
        return 0;
    }
    FUZZ_CHECK(opened == 0 || opened == -2);
    FUZZ_CHECK(t.current() == (t.recordCount() > 0 ? 1 : 0));
    checkShape(t, opened);
    // The input may happen to declare this very name, so the exception is demanded only when the
    // width says it is unknown.
    if (t.FieldWidth("\x01unknown") == -1)
        FUZZ_CHECK(throwsMissingField(t, "\x01unknown"));

    // Reads over the records, then writes of slices of the input into each field.
    const std::string_view source(bytes);
    size_t cursor = 0;
    for (int32_t record = 1; record <= std::min(t.recordCount(), MaxRecordsVisited); ++record) {
        t.setCurrent(record);
        checkReads(t);
        for (const std::string &name : t.fieldNames()) {
            const int32_t width = t.FieldWidth(name);
            // Gives lengths from 0 to 23. In record 1 the cursor goes 0, 2, 18, so the first three
            // slices ask for 1, 15 and 7 bytes.
            const size_t length = source.empty() ? 0 : (cursor * 7 + static_cast<size_t>(record)) % 24;
            // The modulo keeps the start between 0 and the input's size. A start at the very end
            // gives an empty slice, while one beyond it would make substr throw.
            const std::string_view value = source.substr(cursor % (source.size() + 1), length);
            cursor += length + 1;
            t.SetField(otherCase(name), value);
            if (width >= 0) {
                FUZZ_CHECK(t.GetField(name) == expectedRead(value, width));
                FUZZ_CHECK(t.lines()[static_cast<size_t>(record)].size() >= static_cast<size_t>(t.recordWidth()));
            }
        }
        // Finding what a record holds lands on that record or an earlier one with the same value.
        if (!t.fieldNames().empty()) {
            // Rotates the searched field with the record: of three fields, record 1 uses index 1
            // and record 3 index 0.
            const std::string &name = t.fieldNames()[static_cast<size_t>(record) % t.fieldNames().size()];
            const std::string key = t.GetField(name);
            // The added blanks must not matter to the search. Find moves the current record, which
            // the next pass sets again.
            FUZZ_CHECK(t.Find(name, " " + key + "\t"));
            FUZZ_CHECK(t.current() >= 1 && t.current() <= record);
            FUZZ_CHECK(t.GetField(name) == key);
        }
    }

    t.AddRecord();
    FUZZ_CHECK(t.current() == t.recordCount());
    FUZZ_CHECK(t.lines().back().size() == static_cast<size_t>(t.recordWidth()));
    for (const std::string &name : t.fieldNames())
        FUZZ_CHECK(t.GetField(name).empty());
    for (const std::string &name : t.fieldNames()) {
        // The cast comes before the subtraction, which would wrap in size_t. An input of 10 bytes
        // writes "-4990", five characters, so a field of width 4 is written but not compared.
        t.SetFieldInt(name, static_cast<int32_t>(size) - 5000);
        const std::string text = std::to_string(static_cast<int32_t>(size) - 5000);
        if (t.FieldWidth(name) >= static_cast<int32_t>(text.size()))
            FUZZ_CHECK(t.GetFieldInt(name) == static_cast<int32_t>(size) - 5000);
    }
    checkShape(t, opened);

    if (opened != 0) {
        // A table that did not open cleanly is never written: the file keeps every byte it had.
        bool refused = false;
        try {
            // Deleting also saves, so it must be refused just as Save is.
            t.DeleteRecord();
        } catch (const EFileError &) {
            refused = true;
        }
        FUZZ_CHECK(refused);
        refused = false;
        try {
            t.Save();
        } catch (const EFileError &) {
            refused = true;
        }
        FUZZ_CHECK(refused);
        std::ifstream in(file, std::ios::binary);
        FUZZ_CHECK(std::string(std::istreambuf_iterator<char>(in), {}) == bytes);
        return 0;
    }

    const int32_t before = t.recordCount();
    // The parity of the size picks the first or the last record. There is at least one, because a
    // record was added above.
    t.setCurrent(size % 2 == 0 ? 1 : t.recordCount());
    FUZZ_CHECK(t.DeleteRecord()); // saves
    FUZZ_CHECK(t.recordCount() == before - 1);
    const int32_t current = t.current();
    bool refused = false;
    try {
        // A refused move must leave the current record where it was.
        t.setCurrent(-1);
    } catch (const std::out_of_range &) {
        refused = true;
    }
    FUZZ_CHECK(refused && t.current() == current);
    FUZZ_CHECK(t.recordCount() > 0 || !t.Find(t.fieldNames().empty() ? "A" : t.fieldNames()[0], ""));

    t.Save();
    FUZZ_CHECK(ReadTextLines(file) == t.lines());
    TTXTDB again(file);
    FUZZ_CHECK(again.Open() == opened);
    FUZZ_CHECK(again.lines() == t.lines());
    FUZZ_CHECK(again.fieldNames() == t.fieldNames());
    FUZZ_CHECK(again.recordWidth() == t.recordWidth());
    checkShape(again, opened);
    return 0;
}
