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
    if (m_table.Open() != 0)
        throw EFileError(BrokenHeaderText(m_table.FileName));
}

TableDamage DataTable::damage() const
{
    if (!writable())
        return { TableDamage::Kind::Header, BrokenHeaderText(fileName()) };
    if (const RecordDamage records = m_table.FindRecordDamage())
        return { TableDamage::Kind::Records, RecordDamageText(fileName(), records, m_table.RecordWidth) };
    return {};
}

TableDamage DataTable::damage(std::span<const FieldRef> shown) const
{
    if (!writable())
        return { TableDamage::Kind::Header, BrokenHeaderText(fileName()) };
    std::vector<std::string> names;
    names.reserve(shown.size());
    for (const FieldRef &field : shown)
        names.emplace_back(field.name);
    if (const RecordDamage records = m_table.FindRecordDamage(names))
        return { TableDamage::Kind::Records, RecordDamageText(fileName(), records, m_table.RecordWidth) };
    return {};
}

TTXTDB &DataTable::at(int32_t record) const
{
    m_table.Current = record;
    return m_table;
}

std::string_view DataTable::view(int32_t record, FieldRef field) const
{
    return m_table.FieldView(record, field.name);
}

std::string DataTable::text(int32_t record, FieldRef field) const
{
    if (!contains(record))
        return {};
    // The text table's own reading, looked up once: its marker for an unknown field is told from a stored
    // "X" only when it comes back.
    std::string value = at(record).GetField(field.name);
    if (value == "X" && !hasField(field))
        return {};
    return value;
}

int32_t DataTable::integer(int32_t record, FieldRef field) const
{
    // An unknown field's marker reads as no number, 0.
    return contains(record) ? at(record).GetFieldInt(field.name) : 0;
}

double DataTable::number(int32_t record, FieldRef field) const
{
    return contains(record) ? at(record).GetFieldFloat(field.name) : 0;
}

std::string DataTable::shownText(int32_t record, FieldRef field) const
{
    return std::string(shownView(record, field));
}

std::string_view DataTable::shownView(int32_t record, FieldRef field) const
{
    const std::string_view shown = view(record, field);
    return ReadsAsNumber(shown, m_table.FieldType(field.name)) ? shown : std::string_view("0");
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
        return TryParseNumber(stored, old) && TryParseNumber(Trimmed(value), now) && old == now;
    }
    if (type == 'D') {
        TDate old = 0;
        TDate now = 0;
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
    return hasField(field) && sameValue(m_table.FieldType(field.name), view(record, field), value);
}

std::string DataTable::storedBytes(int32_t record, FieldRef field) const
{
    const FieldPlace where = place(field);
    if (!contains(record) || where.width <= 0)
        return {};
    const std::string_view line = m_table.Lines[static_cast<size_t>(record)];
    return std::string(
        line.substr(std::min(line.size(), static_cast<size_t>(where.column)), static_cast<size_t>(where.width)));
}

void DataTable::restoreBytes(int32_t record, FieldRef field, std::string_view bytes)
{
    if (contains(record))
        at(record).SetField(field.name, bytes);
}

void DataTable::setInteger(int32_t record, FieldRef field, int32_t value)
{
    if (contains(record) && (!hasField(field) || view(record, field) != std::to_string(value)))
        at(record).SetFieldInt(field.name, value);
}

void DataTable::keepInteger(int32_t record, FieldRef field, int32_t value)
{
    if (value != 0 || !contains(record) || !hasField(field) || !view(record, field).empty())
        setInteger(record, field, value);
}

int32_t DataTable::find(FieldRef field, std::string_view value) const
{
    if (count() < 1)
        return 0;
    TTXTDB &table = at(1);
    return table.Find(field.name, value) ? table.Current : 0;
}

int32_t DataTable::appendRecord()
{
    m_table.AddRecord();
    return m_table.Current;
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

void DataTable::dropRecord(int32_t record)
{
    if (!contains(record))
        return;
    m_table.Lines.erase(static_cast<size_t>(record));
    m_table.RecordCount -= 1;
    m_table.Current = std::min(m_table.Current, m_table.RecordCount);
}

void DataTable::dropRecords(int32_t first, int32_t count)
{
    if (!contains(first) || count < 1)
        return;
    count = std::min(count, m_table.RecordCount - first + 1);
    m_table.Lines.erase(static_cast<size_t>(first), static_cast<size_t>(count));
    m_table.RecordCount -= count;
    m_table.Current = std::min(m_table.Current, m_table.RecordCount);
}
