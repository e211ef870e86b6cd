#pragma once

#include "core/store/txtdb.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One field of a data file, named where the typed records are (fields.h), so that no other code spells a
// field's name.
struct FieldRef
{
    std::string_view name;
};

// What is wrong with a data table, as the user is told it: a damaged header (the table refuses to be written)
// or damaged records (the first one named by its line and field, and how many more there are).
struct TableDamage
{
    enum class Kind { None, Header, Records };
    Kind kind = Kind::None;
    std::string text; // Spanish, ISO 8859-1, naming the file; empty when there is no damage
    explicit operator bool() const { return kind != Kind::None; }
};

// A data file read whole, its records addressed by their 1-based number in file order. The typed tables
// (records/*.h) build on it; windows, the print job and the reports use those and never the text table
// underneath. Reading a field of a record that is not there, or of a field the header lacks, gives an empty
// text (or 0), never a marker.
class DataTable
{
public:
    // `fileName` is the file's path as the program opens it (relative to the working directory or absolute).
    explicit DataTable(std::string fileName);
    virtual ~DataTable();
    DataTable(const DataTable &) = delete;
    DataTable &operator=(const DataTable &) = delete;

    // Reads the whole file. A missing, unreadable or empty file throws EFileError naming it. A damaged header
    // does not throw: the table keeps the fields it could read and refuses to be written (writable() is false,
    // damage() says why).
    void open();
    // The same for code that is about to write: a damaged header is an EFileError too.
    void openForWriting();

    const std::string &fileName() const { return m_table.fileName(); }
    bool writable() const { return m_table.OpenedCleanly(); }
    int32_t count() const { return m_table.recordCount(); }
    bool contains(int32_t record) const { return record >= 1 && record <= m_table.recordCount(); }
    bool hasField(FieldRef field) const { return m_table.FieldWidth(field.name) >= 0; }
    // The field's width in bytes, what a value written into it is cut to; negative when the header lacks the
    // field or its width cannot be read.
    int32_t fieldWidth(FieldRef field) const { return m_table.FieldWidth(field.name); }

    // The damage of the whole table: a damaged header, or the first damaged record of all its fields.
    TableDamage damage() const;
    // The same looking, in the records, only at the number fields among `shown` (what a list shows) and at
    // every line's width: a list of ten years fills as fast as its file reads.
    TableDamage damage(std::span<const FieldRef> shown) const;

    std::string text(int32_t record, FieldRef field) const; // trimmed
    // The same without a copy, valid until the table changes: for reading one field of every record.
    std::string_view view(int32_t record, FieldRef field) const;
    // For reading one field of every record: where it stands, looked up once, and its text in a record.
    using FieldPlace = TTXTDB::FieldPlace;
    FieldPlace place(FieldRef field) const { return m_table.PlaceOf(field.name); }
    std::string_view view(int32_t record, FieldPlace place) const { return m_table.FieldView(record, place); }
    // The field as a list shows it, without a copy: a number field that does not read shows "0".
    std::string_view shownView(int32_t record, FieldRef field) const;
    int32_t integer(int32_t record, FieldRef field) const;
    double number(int32_t record, FieldRef field) const;

    // The text as a list shows it: a number field holding text that is not a number shows "0", what the
    // program reads from it (opening the table said so), not text that looks like a value.
    std::string shownText(int32_t record, FieldRef field) const;

    void setText(int32_t record, FieldRef field, std::string_view value); // cut to the field's width
    // Whether the field says `value` already: the same text, or in a number or date field the same number or day
    // however written ("5" and "5.00", "5-3-2026" and "05-03-2026"). setText leaves such a field's bytes alone.
    bool holds(int32_t record, FieldRef field, std::string_view value) const;
    // The field's bytes as stored, blanks included, and the same bytes written back over whatever it holds now.
    std::string storedBytes(int32_t record, FieldRef field) const;
    void restoreBytes(int32_t record, FieldRef field, std::string_view bytes);
    void setInteger(int32_t record, FieldRef field, int32_t value);
    // The same for a value that may be the one stored: blanks stay for 0 as well, since a blank integer field
    // reads as zero, and so a record accepted untouched keeps them.
    void keepInteger(int32_t record, FieldRef field, int32_t value);

    // The first record whose field holds `value` (both trimmed), 0 when none does.
    int32_t find(FieldRef field, std::string_view value) const;

    // Adds an empty record at the end and returns its number.
    int32_t appendRecord();
    // Adds a text field of that width at the end of every record of a file older than the field.
    void appendTextField(FieldRef field, int32_t width);
    // The same for a whole-number field.
    void appendIntegerField(FieldRef field, int32_t width);
    // Removes the record and writes the file at once; false when there is no such record. Refused (EFileError)
    // as save() is.
    bool remove(int32_t record);
    // Replaces the whole file; refused (EFileError) when the header was not read cleanly.
    void save();

    // For writers that replace several files together (FileCommit): the lines as they would be saved, and a
    // removal that writes nothing.
    const TextLines &lines() const { return m_table.lines(); }
    void dropRecord(int32_t record) { dropRecords(record, 1); }
    // Records first to first + count - 1 (those that are there) removed in one move of the records after them.
    void dropRecords(int32_t first, int32_t count) { m_table.DropRecords(first, count); }

private:
    TTXTDB &at(int32_t record) const;
    TableDamage damageOf(const std::vector<std::string> *shown) const;

    mutable TTXTDB m_table; // reading moves its current record
};

// What is wrong with a table as the user is told it: its header, when it was not read cleanly, else its records.
TableDamage TableDamageOf(
    const std::string &fileName, bool headerClean, const RecordDamage &records, int32_t recordWidth);

// The message for a table whose header line is damaged (a field without a name, a type or a usable width).
std::string BrokenHeaderText(const std::string &fileName);

// The message for a table with damaged records, naming the file, the first damaged line and its field, and
// how many more lines are damaged. Empty when there is no damage.
std::string RecordDamageText(const std::string &fileName, const RecordDamage &damage, int32_t recordWidth);
