/*
 * Gives access to a text data file by record number and field, over a TTXTDB that holds its lines.
 * Reads go through view(), and integer() and number() turn what does not parse into 0. setText()
 * and setInteger() compare with the stored value first and touch the line only when it differs.
 * Changes stay in memory until save(), except for remove(). The table has to be opened before use,
 * and the damage functions then put into words what is wrong with it.
 */
#include "core/records/datatable.h"

#include "core/util/amounts.h"
#include "core/util/dates.h"
#include "core/util/errors.h"
#include "core/util/strings.h"

#include <algorithm>
#include <vector>

DataTable::DataTable(std::string fileName)
    : m_table(std::move(fileName))
{
}

DataTable::~DataTable() = default;

void DataTable::open()
{
    m_table.Open();
}

void DataTable::openForWriting()
{
    // open() drops this same result and leaves the caller to ask writable(); here a result other
    // than 0 stops the work before anything is changed.
    if (m_table.Open() != 0)
        throw EFileError(BrokenHeaderText(fileName()));
}

TableDamage DataTable::damage() const
{
    return damageOf(nullptr);
}

TableDamage DataTable::damage(std::span<const FieldRef> shown) const
{
    // An empty list still arrives at damageOf() as a pointer that is not null, so it is not
    // mistaken for a request to check all the number fields.
    std::vector<std::string> names;
    names.reserve(shown.size());
    for (const FieldRef &field : shown)
        names.emplace_back(field.name);
    return damageOf(&names);
}

// Every number field's records looked at, or only those of the fields `shown` names.
TableDamage DataTable::damageOf(const std::vector<std::string> *shown) const
{
    // Header damage is reported alone: the records are not examined when the fields that divide
    // them were not read cleanly.
    if (!writable())
        return TableDamageOf(fileName(), false, {}, 0);
    const RecordDamage records = shown ? m_table.FindRecordDamage(*shown) : m_table.FindRecordDamage();
    return TableDamageOf(fileName(), true, records, m_table.recordWidth());
}

TableDamage TableDamageOf(
    const std::string &fileName, bool headerClean, const RecordDamage &records, int32_t recordWidth)
{
    if (!headerClean)
        return { TableDamage::Kind::Header, BrokenHeaderText(fileName) };
    if (records)
        return { TableDamage::Kind::Records, RecordDamageText(fileName, records, recordWidth) };
    return {};
}

TTXTDB &DataTable::at(int32_t record) const
{
    // SetField, SetFieldInt and DeleteRecord take no record number and act on the current record,
    // so each call to them has to pass through here. Const methods such as find() move the current
    // record as well.
    m_table.setCurrent(record);
    return m_table;
}

std::string_view DataTable::view(int32_t record, FieldRef field) const
{
    return m_table.FieldView(record, field.name);
}

std::string DataTable::text(int32_t record, FieldRef field) const
{
    return std::string(view(record, field));
}

int32_t DataTable::integer(int32_t record, FieldRef field) const
{
    int32_t value = 0;
    // The parser's answer decides, not what it may have left in the variable: blanks, letters or a
    // missing field all give 0.
    return TryParseInteger(view(record, field), value) ? value : 0;
}

double DataTable::number(int32_t record, FieldRef field) const
{
    double value = 0;
    return TryParseNumber(view(record, field), value) ? value : 0;
}

std::string DataTable::shownText(int32_t record, FieldRef field) const
{
    return std::string(shownView(record, field));
}

std::string_view DataTable::shownView(int32_t record, FieldRef field) const
{
    const std::string_view shown = view(record, field);
    // A field the header lacks has no type, and the null character stands in for it.
    return ReadsAsNumber(shown, m_table.FieldType(field.name).value_or('\0')) ? shown : std::string_view("0");
}

namespace {

// Whether the stored text and the new one say the same: the same text, the same number (each wholly one) in a
// number field, the same day (each a date) in a date field.
bool sameValue(char type, std::string_view stored, std::string_view value)
{
    if (stored == value)
        return true;
    if (type == 'N') {
        double old = 0;
        double now = 0;
        // Only the new value needs trimming, as view() trims the stored one. Stored "7.50" and new
        // " 7.5" are the same number, while a text that fails to parse on either side counts as
        // different and gets written.
        return TryParseNumber(stored, old) && TryParseNumber(Trimmed(value), now) && old == now;
    }
    if (type == 'D') {
        TDate old = 0;
        TDate now = 0;
        // A blank date matches only an empty value, through the comparison at the top; any real
        // date given for it is written.
        return !stored.empty() && TryStrToDate(stored, old) && TryStrToDate(Trimmed(value), now) && old == now;
    }
    return false;
}

} // namespace

// A value that says what the field holds already leaves its bytes as they are (blanks before it, an amount
// without two decimals, a day without its zero): a record accepted untouched is written back byte for byte.
void DataTable::setText(int32_t record, FieldRef field, std::string_view value)
{
    if (contains(record) && !holds(record, field, value))
        at(record).SetField(field.name, value);
}

bool DataTable::holds(int32_t record, FieldRef field, std::string_view value) const
{
    const std::optional<char> type = m_table.FieldType(field.name);
    // A field the header lacks holds nothing, not even an empty text, so the answer is false for
    // it.
    return type && sameValue(*type, view(record, field), value);
}

std::string DataTable::storedBytes(int32_t record, FieldRef field) const
{
    const FieldPlace where = place(field);
    if (!contains(record) || where.width <= 0)
        return {};
    const std::string_view line = m_table.lines()[static_cast<size_t>(record)];
    // substr throws when it starts past the end, so the start is held to the line's length: a
    // field at column 40 of a line of 30 bytes gives an empty text.
    return std::string(
        line.substr(std::min(line.size(), static_cast<size_t>(where.column)), static_cast<size_t>(where.width)));
}

void DataTable::restoreBytes(int32_t record, FieldRef field, std::string_view bytes)
{
    // There is no holds() test here as in setText(): with "5.00" in the field and "5" to put back,
    // it would see the same number and leave the wrong bytes.
    if (contains(record))
        at(record).SetField(field.name, bytes);
}

void DataTable::setInteger(int32_t record, FieldRef field, int32_t value)
{
    // The comparison is by text, so a stored "05" is rewritten as "5" although the number is the
    // same.
    if (contains(record) && (!hasField(field) || view(record, field) != std::to_string(value)))
        at(record).SetFieldInt(field.name, value);
}

void DataTable::keepInteger(int32_t record, FieldRef field, int32_t value)
{
    // Only a 0 meant for a blank field is skipped: 0 over "3" is written, and so is 5 over blanks.
    if (value != 0 || !contains(record) || !hasField(field) || !view(record, field).empty())
        setInteger(record, field, value);
}

int32_t DataTable::find(FieldRef field, std::string_view value) const
{
    if (count() < 1)
        return 0;
    // The table is put on record 1 before the search, not left on whichever record was used last,
    // and the match is read back as its current record. The count is checked first because an
    // empty table has no record 1.
    TTXTDB &table = at(1);
    return table.Find(field.name, value) ? table.current() : 0;
}

int32_t DataTable::appendRecord()
{
    m_table.AddRecord();
    return m_table.current();
}

void DataTable::appendTextField(FieldRef field, int32_t width)
{
    m_table.AppendField(field.name, 'A', width);
}

void DataTable::appendIntegerField(FieldRef field, int32_t width)
{
    m_table.AppendField(field.name, 'I', width);
}

bool DataTable::remove(int32_t record)
{
    if (!contains(record))
        return false;
    return at(record).DeleteRecord();
}

void DataTable::save()
{
    m_table.Save();
}

std::string BrokenHeaderText(const std::string &fileName)
{
    // The letters after \xF1 are escapes too because a hex escape takes in every hex digit that
    // follows: a plain "ada" would become part of it. The bytes are ISO 8859-1.
    return "No se puede usar " + fileName
        + ": la l\xEDnea de cabecera est\xE1 da\xF1\x61\x64\x61 (un campo sin nombre, tipo o ancho v\xE1lido)";
}

std::string RecordDamageText(const std::string &fileName, const RecordDamage &damage, int32_t recordWidth)
{
    if (!damage)
        return {};
    // The literal is split after \xF1 for the same reason, to keep the "a" of "ados" out of the
    // escape.
    std::string text = "El archivo " + fileName
        + " tiene registros da\xF1"
          "ados: l\xEDnea "
        + std::to_string(damage.line);
    if (damage.kind == RecordDamage::Kind::Number) {
        text += ", campo " + damage.field + ": \xAB" + damage.text + "\xBB no es un n\xFAmero";
    } else {
        // A line of 30 characters where a record has 50 is reported with both numbers, followed by
        // the field it breaks off in when one is known.
        text += ": tiene " + std::to_string(damage.width) + " caracteres y un registro tiene "
            + std::to_string(recordWidth);
        if (!damage.field.empty())
            text += ", se corta en el campo " + damage.field;
    }
    if (damage.more > 0)
        text += " (y " + std::to_string(damage.more) + " m\xE1s)";
    return text;
}
