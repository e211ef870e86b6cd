#pragma once

#include "core/store/textlines.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The first damaged record of a table and how many more there are. A record is damaged when its line is not
// RecordWidth bytes long (its fields may lie out of their columns), or when a field typed N or I holds text
// that does not read as a number of that type, so that it reads as 0 (an empty field is zero, not damage).
struct RecordDamage
{
    enum class Kind { None, Width, Number };
    Kind kind = Kind::None;
    int32_t line = 0; // the line of the file: record n is line n + 1
    int32_t width = 0; // Width: the length of the line
    std::string field; // Number: the field's name; Width: for a short line, the field where it ends
    std::string text; // Number: the field's text, trimmed
    int32_t more = 0; // how many further lines are damaged
    explicit operator bool() const { return kind != Kind::None; }
};

// A field asked of a table whose header lacks it, or asked when the table holds no record: a fault of the
// code that asks, which reads only the fields it knows the file has (DataTable::hasField says).
class EMissingField : public std::out_of_range
{
public:
    EMissingField(const std::string &fileName, std::string_view field);
};

// A table over one fixed-width text file: a header line of field definitions (a label, then one
// NAME-Twidth token per field) and one record per further line. The whole file is read by Open and
// written by Save; fields are addressed by name, records by the 1-based current record, which is 0 only
// while the table holds no record.
class TTXTDB
{
public:
    explicit TTXTDB(std::string fileName); // creates; does not touch the file
    virtual ~TTXTDB();
    int32_t Open(); // 0, or -2 for a bad width; throws on a missing/unreadable or empty file
    // Reads the fields from a header line alone, for reading the records as a stream (TableScan) rather than
    // all at once; the table holds no record after it. 0, or -2 as Open.
    int32_t ReadHeader(std::string_view headerLine);
    void Save(); // replaces the whole file; refused (EFileError) unless the last Open returned 0
    // Writes the table to another file, which becomes its file from then on; refused as Save is.
    void SaveAs(std::string fileName);

    const std::string &fileName() const { return m_fileName; }
    int32_t recordCount() const { return m_recordCount; }
    int32_t recordWidth() const { return m_recordWidth; }
    const std::string &headerLabel() const { return m_headerLabel; }
    const TextLines &lines() const { return m_lines; } // the header at index 0, record n at index n
    // The fields as the header lists them, a damaged one included (its type and width text as written).
    const std::vector<std::string> &fieldNames() const { return m_fieldNames; }
    const std::vector<std::string> &fieldTypes() const { return m_fieldTypes; }
    const std::vector<std::string> &fieldWidths() const { return m_fieldWidths; }

    int32_t current() const { return m_current; }
    // Makes `record` current; a record that is not there (outside 1 to recordCount()) throws std::out_of_range
    // and leaves the current record as it was.
    void setCurrent(int32_t record);

    // The field of the current record, trimmed. A field the header lacks, or a table without a record, throws
    // EMissingField.
    std::string GetField(std::string_view name) const;
    // The field of a record, trimmed, as a view into the lines read (valid until they change); empty for a
    // record or field that is not there. For lists that read one field of every record.
    std::string_view FieldView(int32_t record, std::string_view name) const;
    // Where a field stands in every record, looked up by name once, for reading it from every record without
    // a lookup each time; width 0 for a field the header does not have.
    struct FieldPlace
    {
        int32_t column = 0;
        int32_t width = 0;
    };
    FieldPlace PlaceOf(std::string_view name) const;
    std::string_view FieldView(int32_t record, FieldPlace place) const;
    // The field at `place` of a record line, trimmed; empty when the line is too short to hold it.
    static std::string_view FieldOfLine(std::string_view line, FieldPlace place);
    void SetField(std::string_view name, std::string_view value);
    // The field read as a number, 0 for a text that does not read as one; throws as GetField does.
    int32_t GetFieldInt(std::string_view name) const;
    void SetFieldInt(std::string_view name, int32_t value);
    double GetFieldFloat(std::string_view name) const;
    void SetFieldFloat(std::string_view name, double value);
    int32_t FieldWidth(std::string_view name) const; // -1 unknown, -2 bad width text
    // The field's type letter ('\0' for a token without one); no value when the header lacks the field.
    std::optional<char> FieldType(std::string_view name) const;
    void AddRecord();
    bool DeleteRecord(); // saves at once; refused as Save is; the record after it becomes current, or the last
    // Records first to first + count - 1 (those that are there) removed in memory, in one move of the records
    // after them; the current record stays where it was, or becomes the last.
    void DropRecords(int32_t first, int32_t count);
    bool Find(std::string_view name, std::string_view value);

    // Whether the last Open read the whole header (returned 0). A table that did not open cleanly is never
    // written: its records would be saved without the fields after the damaged one.
    bool OpenedCleanly() const { return m_openedCleanly; }

    // The field names of a header line as Open reads them; empty when the line is no usable header (no field,
    // or a field without a name, a type or a usable width). For checking a file before it is put in place.
    static std::vector<std::string> HeaderFieldNames(std::string_view headerLine);

    // Adds a field at the end of every record (the header names it; each record is filled out with blanks), for
    // a file older than the field. Does nothing when the field is there; refused (false) unless the last Open
    // returned 0. Does not write the file: Save does.
    bool AppendField(std::string_view name, char type, int32_t width);

    // Looks over every record for damage, one damage counted per line. A table that may still be saved:
    // the lines nobody changes are written back byte for byte. Meaningful only after a clean Open.
    RecordDamage FindRecordDamage() const;
    // The same with only the number fields among `fields` looked at (the columns a list shows: a list of ten
    // years fills as fast as its file reads), and every line's width.
    RecordDamage FindRecordDamage(const std::vector<std::string> &fields) const;
    // The same look at one record line, the `line`th of the file, with no number field looked at: its damage
    // is added to `damage` as FindRecordDamage counts it. For records read as a stream.
    void CountWidthDamage(std::string_view line, int32_t lineNumber, RecordDamage &damage) const;

private:
    static constexpr int32_t BadWidth = -2;
    // Where a field lies in a record line, worked out once by Open.
    struct FieldSlot
    {
        int32_t column = 0; // 0-based
        int32_t width = 0; // BadWidth when the width text is not usable
        char type = '\0'; // '\0' when the token has no type letter
    };
    void clearFields();
    int32_t readFields(std::string_view headerLine);
    bool addField(const std::string &token);
    void buildIndex();
    const FieldSlot *findField(std::string_view name) const;
    bool hasCurrent() const;
    void requireWritable() const;
    std::string_view fieldText(const FieldSlot &slot, int32_t record) const;
    std::vector<const FieldSlot *> numericFields(const std::vector<std::string> *only) const;
    RecordDamage findRecordDamage(const std::vector<const FieldSlot *> &numeric) const;
    bool lineDamage(std::string_view line, const std::vector<const FieldSlot *> &numeric, RecordDamage *first) const;
    void countDamage(std::string_view line, int32_t lineNumber, const std::vector<const FieldSlot *> &numeric,
        RecordDamage &damage) const;

    std::string m_fileName;
    std::string m_headerLabel;
    TextLines m_lines;
    int32_t m_current = 0;
    int32_t m_recordCount = 0;
    int32_t m_recordWidth = 0;
    std::vector<std::string> m_fieldNames;
    std::vector<std::string> m_fieldTypes;
    std::vector<std::string> m_fieldWidths;
    // Name lookup without walking the field list: a small hash table built by Open, chained through
    // m_nextInBucket, holding the first field of each name (names compare ignoring the case of a-z).
    std::vector<FieldSlot> m_slots; // one per entry of m_fieldNames
    std::vector<int32_t> m_buckets; // first field index of each bucket, -1 when empty
    std::vector<int32_t> m_nextInBucket; // per field: the next field of its bucket, -1 at the end
    bool m_openedCleanly = false;
};

// The error of a file without even a header line.
std::string EmptyTableText(const std::string &fileName);

// Whether a field's text reads as a number of the field's type, as GetFieldFloat (type N) and GetFieldInt
// (type I) read it; an empty text reads as zero. A field of any other type may hold any text.
bool ReadsAsNumber(std::string_view text, char type);
