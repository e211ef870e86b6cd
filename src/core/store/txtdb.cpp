#include "core/store/txtdb.h"

#include "core/util/amounts.h"
#include "core/util/errors.h"
#include "core/util/strings.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// A width that would make a record line longer than this is taken as a damaged header: no data file
// comes near it, and honouring it would make every new record that many bytes.
constexpr int32_t MaxRecordWidth = 1 << 16;

char upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Tokens at single spaces: a token takes the character after a separating space whatever it is, so two
// spaces in a row give a token that begins with a space.
std::vector<std::string> splitHeader(std::string_view line)
{
    std::vector<std::string> tokens;
    size_t start = 0;
    while (start < line.size()) {
        size_t stop = line.find(' ', start + 1);
        if (stop == std::string_view::npos)
            stop = line.size();
        tokens.emplace_back(line.substr(start, stop - start));
        start = stop + 1;
    }
    return tokens;
}

// Field names compare ignoring the case of the letters a to z only.
bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && upperAscii(a[i]) != upperAscii(b[i]))
            return false;
    return true;
}

// Cheap and enough to tell apart the names of a header (CODIGO, PRECIO1, PRECIO2, UBI1_X, UBI2_X...).
size_t nameHash(std::string_view name)
{
    if (name.empty())
        return 0;
    size_t hash = name.size();
    hash = hash * 31 + static_cast<unsigned char>(upperAscii(name.front()));
    hash = hash * 31 + static_cast<unsigned char>(upperAscii(name[name.size() / 2]));
    hash = hash * 31 + static_cast<unsigned char>(upperAscii(name.back()));
    return hash;
}

// Amounts of up to this many digits are read exactly by the strict reading; longer ones are left to it.
constexpr size_t QuickDigits = 15;
// A 32-bit integer holds every number of up to nine digits.
constexpr size_t QuickIntegerDigits = 9;

constexpr uint64_t EightSpaces = 0x2020202020202020ULL;

// The first byte that is not a space, eight bytes at a time where the bytes lie in memory as a number's do
// (the lowest address in the lowest byte): a stored amount is mostly its padding.
const char *skipSpacesForward(const char *at, const char *end)
{
    if constexpr (std::endian::native == std::endian::little) {
        while (end - at >= 8) {
            uint64_t word;
            std::memcpy(&word, at, 8);
            if (const uint64_t other = word ^ EightSpaces)
                return at + std::countr_zero(other) / 8;
            at += 8;
        }
    }
    while (at < end && *at == ' ')
        ++at;
    return at;
}

// Just past the last byte that is not a space.
const char *skipSpacesBackward(const char *begin, const char *end)
{
    if constexpr (std::endian::native == std::endian::little) {
        while (end - begin >= 8) {
            uint64_t word;
            std::memcpy(&word, end - 8, 8);
            if (const uint64_t other = word ^ EightSpaces)
                return end - std::countl_zero(other) / 8;
            end -= 8;
        }
    }
    while (end > begin && end[-1] == ' ')
        --end;
    return end;
}

// The kinds of byte a stored number is made of; anything else (a blank inside the value too) is Other.
enum ByteKind : uint8_t { Digit = 1, Point = 2, Sign = 4, Other = 8 };

constexpr std::array<uint8_t, 256> kByteKinds = [] {
    std::array<uint8_t, 256> kinds {};
    kinds.fill(Other);
    for (char c = '0'; c <= '9'; ++c)
        kinds[static_cast<unsigned char>(c)] = Digit;
    kinds['.'] = Point;
    kinds['-'] = Sign;
    kinds['+'] = Sign;
    return kinds;
}();

uint8_t kindOf(char c)
{
    return kByteKinds[static_cast<unsigned char>(c)];
}

// The reading itself, for the forms the quick look does not know; apart, so that the quick look stays small
// enough to sit inside the loop over the records.
[[gnu::noinline]] bool strictlyReadsAsNumber(std::string_view value, char type)
{
    const std::string_view trimmed = Trimmed(value);
    if (type == 'I') {
        int32_t number = 0;
        return TryParseInteger(trimmed, number);
    }
    double number = 0;
    return TryParseNumber(trimmed, number);
}

// Whether the text of a field typed N (a real number) or I (an integer) reads as a number, as GetFieldFloat
// and GetFieldInt read it; an empty text reads as zero. The forms the program stores (spaces, a sign, digits,
// for N one point between digits) are told at a glance, in one pass with no parse and few branches: a list of
// ten years looks at every record; anything else is read by the strict reading itself, so that the answer is
// always the reading's own.
inline bool fieldReadsAsNumber(std::string_view text, char type)
{
    const char *begin = skipSpacesForward(text.data(), text.data() + text.size());
    const char *end = skipSpacesBackward(begin, text.data() + text.size());
    if (begin == end)
        return true;
    const char *digitsStart = kindOf(*begin) == Sign ? begin + 1 : begin;
    unsigned seen = 0;
    size_t points = 0;
    for (const char *at = digitsStart; at < end; ++at) {
        const uint8_t kind = kindOf(*at);
        seen |= kind;
        points += kind == Point;
    }
    const size_t digits = static_cast<size_t>(end - digitsStart) - points;
    const bool quick = digitsStart < end && (seen & (Sign | Other)) == 0 && kindOf(*digitsStart) == Digit
        && kindOf(end[-1]) == Digit && points <= (type == 'N' ? 1u : 0u)
        && digits <= (type == 'I' ? QuickIntegerDigits : QuickDigits);
    return quick || strictlyReadsAsNumber(std::string_view(begin, static_cast<size_t>(end - begin)), type);
}

} // namespace

TTXTDB::TTXTDB(std::string fileName)
    : m_fileName(std::move(fileName))
{
}

TTXTDB::~TTXTDB() = default;

std::string EmptyTableText(const std::string &fileName)
{
    return "No se puede abrir " + fileName + ": el archivo est\xE1 vac\xEDo, sin l\xEDnea de cabecera";
}

bool ReadsAsNumber(std::string_view text, char type)
{
    return (type != 'N' && type != 'I') || fieldReadsAsNumber(text, type);
}

int32_t TTXTDB::Open()
{
    m_openedCleanly = false; // until this read has succeeded whole
    TextLines lines = TextLines::read(m_fileName);
    if (lines.empty())
        throw EFileError(EmptyTableText(m_fileName));
    if (lines.size() - 1 > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw EFileError("No se puede abrir " + m_fileName + ": demasiadas l\xEDneas");

    m_lines = std::move(lines);
    m_recordCount = static_cast<int32_t>(m_lines.size() - 1);
    m_current = m_recordCount == 0 ? 0 : 1;
    return readFields(m_lines[0]);
}

int32_t TTXTDB::ReadHeader(std::string_view headerLine)
{
    m_lines = TextLines();
    m_lines.append(std::string(headerLine));
    m_recordCount = 0;
    m_current = 0;
    return readFields(m_lines[0]);
}

int32_t TTXTDB::readFields(std::string_view headerLine)
{
    clearFields();
    const std::vector<std::string> tokens = splitHeader(headerLine);
    m_headerLabel = tokens.empty() ? std::string() : tokens[0];
    int32_t result = 0;
    for (size_t i = 1; i < tokens.size() && result == 0; ++i)
        if (!addField(tokens[i]))
            result = -2; // the fields after a bad one are not read
    buildIndex();
    m_openedCleanly = result == 0;
    return result;
}

std::vector<std::string> TTXTDB::HeaderFieldNames(std::string_view headerLine)
{
    TTXTDB probe { std::string() };
    const std::vector<std::string> tokens = splitHeader(headerLine);
    for (size_t i = 1; i < tokens.size(); ++i)
        if (!probe.addField(tokens[i]))
            return {};
    return probe.m_fieldNames;
}

bool TTXTDB::AppendField(std::string_view name, char type, int32_t width)
{
    if (!m_openedCleanly || m_lines.empty())
        return false;
    if (findField(name))
        return true;
    const std::string token = std::string(name) + "-" + type + std::to_string(width);
    if (!addField(token))
        return false;
    m_lines.edit(0) += " " + token;
    buildIndex();
    for (size_t record = 1; record < m_lines.size(); ++record)
        if (m_lines[record].size() < static_cast<size_t>(m_recordWidth))
            m_lines.edit(record).resize(static_cast<size_t>(m_recordWidth), ' ');
    return true;
}

void TTXTDB::buildIndex()
{
    size_t size = 16;
    while (size < 2 * m_fieldNames.size())
        size *= 2;
    m_buckets.assign(size, -1);
    m_nextInBucket.assign(m_fieldNames.size(), -1);
    for (size_t field = 0; field < m_fieldNames.size(); ++field) {
        if (findField(m_fieldNames[field]))
            continue; // the first field of a name wins
        const size_t bucket = nameHash(m_fieldNames[field]) & (size - 1);
        m_nextInBucket[field] = m_buckets[bucket];
        m_buckets[bucket] = static_cast<int32_t>(field);
    }
}

void TTXTDB::clearFields()
{
    m_recordWidth = 0;
    m_fieldNames.clear();
    m_fieldTypes.clear();
    m_fieldWidths.clear();
    m_slots.clear();
    m_buckets.clear();
    m_nextInBucket.clear();
}

// Takes one NAME-Twidth token. A token without "-", without a type letter or with an empty name is as
// unusable as a width that is not a whole number: the field is listed with a bad width and false returned.
bool TTXTDB::addField(const std::string &token)
{
    const size_t dash = token.find('-');
    const bool hasType = dash != std::string::npos && dash + 1 < token.size();
    m_fieldNames.push_back(dash == std::string::npos ? token : token.substr(0, dash));
    m_fieldTypes.push_back(hasType ? token.substr(dash + 1, 1) : std::string());
    m_fieldWidths.push_back(hasType ? token.substr(dash + 2) : std::string());

    FieldSlot slot;
    slot.column = m_recordWidth;
    slot.type = hasType ? token[dash + 1] : '\0';
    int32_t width = 0;
    const bool good = hasType && dash > 0 && TryParseInteger(m_fieldWidths.back(), width) && width >= 0
        && width <= MaxRecordWidth - m_recordWidth;
    slot.width = good ? width : BadWidth;
    m_slots.push_back(slot);
    if (good)
        m_recordWidth += width;
    return good;
}

const TTXTDB::FieldSlot *TTXTDB::findField(std::string_view name) const
{
    if (m_buckets.empty())
        return nullptr;
    int32_t field = m_buckets[nameHash(name) & (m_buckets.size() - 1)];
    while (field >= 0) {
        if (sameName(m_fieldNames[static_cast<size_t>(field)], name))
            return &m_slots[static_cast<size_t>(field)];
        field = m_nextInBucket[static_cast<size_t>(field)];
    }
    return nullptr;
}

bool TTXTDB::hasCurrent() const
{
    return m_current >= 1;
}

void TTXTDB::setCurrent(int32_t record)
{
    if (record < 1 || record > m_recordCount)
        throw std::out_of_range(m_fileName + ": no hay registro " + std::to_string(record) + " (hay "
            + std::to_string(m_recordCount) + ")");
    m_current = record;
}

// The raw characters of a field in a record; fewer or none when the line is short.
std::string_view TTXTDB::fieldText(const FieldSlot &slot, int32_t record) const
{
    if (slot.width <= 0)
        return {};
    const std::string_view line = m_lines[static_cast<size_t>(record)];
    const size_t column = static_cast<size_t>(slot.column);
    if (column >= line.size())
        return {};
    return line.substr(column, static_cast<size_t>(slot.width));
}

// The fields whose text is read as a number (typed N or I), each name's first field only: a later field of
// the same name is never read. Only those named in `only`, when it is given.
std::vector<const TTXTDB::FieldSlot *> TTXTDB::numericFields(const std::vector<std::string> *only) const
{
    std::vector<const FieldSlot *> numeric;
    for (size_t field = 0; field < m_slots.size(); ++field) {
        const FieldSlot &slot = m_slots[field];
        if ((slot.type != 'N' && slot.type != 'I') || slot.width <= 0 || findField(m_fieldNames[field]) != &slot)
            continue;
        if (only && std::none_of(only->begin(), only->end(), [&](const std::string &name) {
                return findField(name) == &slot;
            }))
            continue;
        numeric.push_back(&slot);
    }
    return numeric;
}

// Whether a record line is damaged; the first damage found is described in `first` when it is given.
bool TTXTDB::lineDamage(std::string_view line, const std::vector<const FieldSlot *> &numeric, RecordDamage *first) const
{
    const auto nameOf
        = [this](const FieldSlot &slot) { return m_fieldNames[static_cast<size_t>(&slot - m_slots.data())]; };
    if (line.size() != static_cast<size_t>(m_recordWidth)) {
        if (first) {
            first->kind = RecordDamage::Kind::Width;
            first->width = static_cast<int32_t>(line.size());
            for (const FieldSlot &slot : m_slots)
                if (slot.width > 0 && static_cast<size_t>(slot.column + slot.width) > line.size()) {
                    first->field = nameOf(slot);
                    break;
                }
        }
        return true;
    }
    for (const FieldSlot *slot : numeric) {
        const std::string_view text = line.substr(static_cast<size_t>(slot->column), static_cast<size_t>(slot->width));
        if (fieldReadsAsNumber(text, slot->type))
            continue;
        if (first) {
            first->kind = RecordDamage::Kind::Number;
            first->field = nameOf(*slot);
            first->text = Trimmed(text);
        }
        return true;
    }
    return false;
}

RecordDamage TTXTDB::FindRecordDamage() const
{
    return findRecordDamage(numericFields(nullptr));
}

RecordDamage TTXTDB::FindRecordDamage(const std::vector<std::string> &fields) const
{
    return findRecordDamage(numericFields(&fields));
}

RecordDamage TTXTDB::findRecordDamage(const std::vector<const FieldSlot *> &numeric) const
{
    // The number fields of a large file lie one record apart in memory that the read left cold: asking for
    // those of a record some lines ahead keeps the look from waiting on memory at every line.
    constexpr size_t Ahead = 16;
    size_t firstColumn = 0;
    size_t lastColumn = 0;
    if (!numeric.empty()) {
        firstColumn = static_cast<size_t>(numeric.front()->column);
        lastColumn = static_cast<size_t>(numeric.back()->column + numeric.back()->width - 1);
    }
    RecordDamage damage;
    for (size_t record = 1; record < m_lines.size(); ++record) {
        if (!numeric.empty() && record + Ahead < m_lines.size()) {
            const std::string_view ahead = m_lines[record + Ahead];
            if (ahead.size() > lastColumn) {
                __builtin_prefetch(ahead.data() + firstColumn);
                __builtin_prefetch(ahead.data() + lastColumn);
            }
        }
        countDamage(m_lines[record], static_cast<int32_t>(record + 1), numeric, damage);
    }
    return damage;
}

void TTXTDB::CountWidthDamage(std::string_view line, int32_t lineNumber, RecordDamage &damage) const
{
    if (line.size() != static_cast<size_t>(m_recordWidth))
        countDamage(line, lineNumber, {}, damage);
}

void TTXTDB::countDamage(std::string_view line, int32_t lineNumber, const std::vector<const FieldSlot *> &numeric,
    RecordDamage &damage) const
{
    if (!lineDamage(line, numeric, damage ? nullptr : &damage))
        return;
    if (damage.line == 0)
        damage.line = lineNumber;
    else
        ++damage.more;
}

void TTXTDB::requireWritable() const
{
    // A table that was never opened has no header: writing it would wipe the file.
    if (m_lines.empty())
        throw EFileError("No se puede escribir " + m_fileName + ": la tabla no se ha abierto");
    // A table misread (a damaged header, or a last read that failed) would be written without what it
    // could not read.
    if (!m_openedCleanly)
        throw EFileError("No se puede escribir " + m_fileName
            + ": el archivo no se ley\xF3 bien (la l\xEDnea de cabecera est\xE1 da\xF1\x61\x64\x61 o no se pudo leer);"
              " no se guarda para no perder datos");
}

void TTXTDB::Save()
{
    requireWritable();
    m_lines.writeAtomically(m_fileName);
}

void TTXTDB::SaveAs(std::string fileName)
{
    m_fileName = std::move(fileName);
    Save();
}

EMissingField::EMissingField(const std::string &fileName, std::string_view field)
    : std::out_of_range(fileName + ": no hay campo " + std::string(field) + " que leer")
{
}

std::string TTXTDB::GetField(std::string_view name) const
{
    const FieldSlot *slot = hasCurrent() ? findField(name) : nullptr;
    if (!slot)
        throw EMissingField(m_fileName, name);
    return std::string(Trimmed(fieldText(*slot, m_current)));
}

std::string_view TTXTDB::FieldView(int32_t record, std::string_view name) const
{
    return FieldView(record, PlaceOf(name));
}

TTXTDB::FieldPlace TTXTDB::PlaceOf(std::string_view name) const
{
    const FieldSlot *slot = findField(name);
    return slot && slot->width > 0 ? FieldPlace { slot->column, slot->width } : FieldPlace {};
}

std::string_view TTXTDB::FieldView(int32_t record, FieldPlace place) const
{
    if (record < 1 || record > m_recordCount)
        return {};
    return FieldOfLine(m_lines[static_cast<size_t>(record)], place);
}

std::string_view TTXTDB::FieldOfLine(std::string_view line, FieldPlace place)
{
    if (place.width <= 0 || static_cast<size_t>(place.column) >= line.size())
        return {};
    return Trimmed(line.substr(static_cast<size_t>(place.column), static_cast<size_t>(place.width)));
}

void TTXTDB::SetField(std::string_view name, std::string_view value)
{
    if (!hasCurrent())
        return;
    const FieldSlot *slot = findField(name);
    if (!slot || slot->width < 0)
        return;
    std::string &line = m_lines.edit(static_cast<size_t>(m_current));
    // A line cut short (by an editor that strips trailing blanks) is filled out first so that every
    // field keeps its column.
    if (line.size() < static_cast<size_t>(m_recordWidth))
        line.resize(static_cast<size_t>(m_recordWidth), ' ');
    const size_t width = static_cast<size_t>(slot->width);
    std::string padded(value.substr(0, width));
    // A line end inside a value would split the record in two when the file is read again.
    for (char &c : padded)
        if (c == '\r' || c == '\n')
            c = ' ';
    padded.resize(width, ' ');
    line.replace(static_cast<size_t>(slot->column), width, padded);
}

int32_t TTXTDB::GetFieldInt(std::string_view name) const
{
    int32_t value = 0;
    return TryParseInteger(GetField(name), value) ? value : 0;
}

void TTXTDB::SetFieldInt(std::string_view name, int32_t value)
{
    SetField(name, IntToText(value));
}

double TTXTDB::GetFieldFloat(std::string_view name) const
{
    double value = 0;
    return TryParseNumber(GetField(name), value) ? value : 0;
}

void TTXTDB::SetFieldFloat(std::string_view name, double value)
{
    SetField(name, FloatToText(value));
}

int32_t TTXTDB::FieldWidth(std::string_view name) const
{
    const FieldSlot *slot = findField(name);
    return slot ? slot->width : -1;
}

std::optional<char> TTXTDB::FieldType(std::string_view name) const
{
    const FieldSlot *slot = findField(name);
    return slot ? std::optional<char>(slot->type) : std::nullopt;
}

void TTXTDB::AddRecord()
{
    if (m_lines.empty()) // never opened: without the header line the new record would take its place
        return;
    m_lines.append(std::string(static_cast<size_t>(m_recordWidth), ' '));
    m_recordCount = static_cast<int32_t>(m_lines.size() - 1);
    m_current = m_recordCount;
}

bool TTXTDB::DeleteRecord()
{
    if (!hasCurrent())
        return false;
    requireWritable();
    m_lines.erase(static_cast<size_t>(m_current));
    m_recordCount = static_cast<int32_t>(m_lines.size() - 1);
    m_current = std::min(m_current, m_recordCount);
    Save();
    return true;
}

void TTXTDB::DropRecords(int32_t first, int32_t count)
{
    if (first < 1 || first > m_recordCount || count < 1)
        return;
    count = std::min(count, m_recordCount - first + 1);
    m_lines.erase(static_cast<size_t>(first), static_cast<size_t>(count));
    m_recordCount -= count;
    m_current = std::min(m_current, m_recordCount);
}

bool TTXTDB::Find(std::string_view name, std::string_view value)
{
    if (m_current < 1)
        return false;
    // An unknown field matches nothing.
    const FieldSlot *slot = findField(name);
    if (!slot)
        return false;
    const std::string_view key = Trimmed(value);
    for (int32_t record = 1; record <= m_recordCount; ++record) {
        if (Trimmed(fieldText(*slot, record)) == key) {
            m_current = record;
            return true;
        }
    }
    return false;
}
