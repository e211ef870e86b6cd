/*
 * Keeps three lists of numbers over the rows read: m_order holds every record in sorted order,
 * m_rows those that pass the search and the filter, and m_rowOf leads from a record back to its
 * row. New rows or a new sort column rebuild all three, while a new search or filter rebuilds only
 * the last two from m_order. The search compares against one long string of folded text, which a
 * timer fills piece by piece and the first search completes.
 */
#include "forms/recordlistmodel.h"

#include "forms/text.h"

#include <QCollator>
#include <QTimer>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace {

const int32_t kFoldedAtATime = 4096; // about a millisecond of folding

} // namespace

RecordListModel::RecordListModel(std::vector<RecordListColumn> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns))
    , m_folding(new QTimer(this))
{
    // A timer with interval zero fires when the event loop has handled what was waiting, so the
    // window still answers between one batch of records and the next.
    m_folding->setInterval(0);
    connect(m_folding, &QTimer::timeout, this,
        [this] { foldRows(static_cast<int32_t>(m_foldedEnd.size()) + kFoldedAtATime); });
}

RecordListModel::~RecordListModel() = default;

void RecordListModel::clear()
{
    show(nullptr);
}

void RecordListModel::show(std::unique_ptr<ListRows> rows)
{
    // A reset, not a layout change: the same record number may name another record in the new
    // rows, so no index a view holds may carry over.
    beginResetModel();
    m_read = std::move(rows);
    // The folded text belongs to the rows just replaced. With m_foldedEnd empty, foldRows starts
    // again at record 1.
    m_folded.clear();
    m_foldedEnd.clear();
    if (m_read && m_read->count() > 0)
        m_folding->start();
    else
        m_folding->stop();
    // The order has to come first, because rebuildRows walks m_order.
    orderRecords();
    rebuildRows();
    endResetModel();
}

std::vector<FieldRef> RecordListModel::shownFields() const
{
    std::vector<FieldRef> shown;
    shown.reserve(m_columns.size());
    for (const RecordListColumn &column : m_columns)
        shown.push_back(column.field);
    return shown;
}

void RecordListModel::setSearch(const QString &typed)
{
    if (typed == m_searchText)
        return;
    m_searchText = typed;
    m_search = TextSearch(ToL1(typed));
    relayout();
}

void RecordListModel::setRowFilter(RowFilter filter)
{
    m_filter = std::move(filter);
    relayout();
}

void RecordListModel::refilter()
{
    relayout();
}

void RecordListModel::sort(int column, Qt::SortOrder order)
{
    if (column >= static_cast<int>(m_columns.size()))
        column = -1;
    // Without a sort column the direction changes nothing, so it is compared only when there is
    // one.
    if (column == m_sortColumn && (column < 0 || order == m_sortOrder))
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    relayout(true);
}

void RecordListModel::relayout(bool reorder)
{
    // A new order keeps the same rows; a new search or filter may take rows away or bring them back.
    const auto hint = reorder ? QAbstractItemModel::VerticalSortHint : QAbstractItemModel::NoLayoutChangeHint;
    // Has to be sent before m_rows changes, so that views can save what they hold against the old
    // rows.
    emit layoutAboutToBeChanged({}, hint);
    const QModelIndexList held = persistentIndexList();
    // Each held index is turned into its record number while the old m_rows still stands, and
    // after the rebuild that number finds the new row. If record 17 goes from row 3 to row 0, the
    // selection on it goes along.
    std::vector<int32_t> heldRecords;
    heldRecords.reserve(static_cast<size_t>(held.size()));
    for (const QModelIndex &index : held)
        heldRecords.push_back(recordOfRow(index.row()));
    if (reorder)
        orderRecords();
    rebuildRows();
    QModelIndexList moved;
    moved.reserve(held.size());
    for (qsizetype i = 0; i < held.size(); ++i) {
        const int row = rowOfRecord(heldRecords[static_cast<size_t>(i)]);
        // A record no longer shown gives an invalid index, which tells the views that what they
        // held is gone; otherwise the index keeps its column.
        moved.push_back(row < 0 ? QModelIndex() : index(row, held[i].column()));
    }
    changePersistentIndexList(held, moved);
    emit layoutChanged({}, hint);
}

void RecordListModel::orderRecords()
{
    const int32_t count = m_read ? m_read->count() : 0;
    // File order is simply 1, 2, 3 and so on. This branch also takes the case of no rows read, so
    // m_read is not null below.
    if (m_sortColumn < 0 || count == 0) {
        m_order.resize(static_cast<size_t>(count));
        std::iota(m_order.begin(), m_order.end(), 1);
        return;
    }
    // Whatever the column's kind, each record gets one key, placed at its number less one, and a
    // single sort serves them all.
    std::vector<SortKey> keys;
    keys.reserve(static_cast<size_t>(count));
    const RecordListColumn &column = m_columns[static_cast<size_t>(m_sortColumn)];
    if (column.sortKind == SortKind::Text) {
        for (double rank : textRanks())
            keys.push_back({ true, rank });
    } else {
        const auto sortKey = column.sortKind == SortKind::Number ? NumberSortKey : DateSortKey;
        const ListRows::FieldPlace place = m_read->place(column.field);
        for (int32_t record = 1; record <= count; ++record)
            keys.push_back(column.text ? sortKey(column.text(*m_read, record)) : sortKey(m_read->view(record, place)));
    }
    m_order = OrderByKeys(keys, m_sortOrder == Qt::DescendingOrder);
}

// Takes three steps: number the different texts, rank them with the collator, and give each record
// its text's rank. For records holding "Ana", "Luis" and "ana", the texts get numbers 0, 1 and 2;
// "Ana" and "ana" compare equal and share rank 0, "Luis" gets rank 2, and the result is 0, 2, 0.
std::vector<double> RecordListModel::textRanks() const
{
    // Each different text is put in Spanish order once: a column of buyers' names holds a few thousand names
    // over fifty thousand invoices.
    const int32_t count = m_read->count();
    std::unordered_map<std::string, size_t> distinct;
    std::vector<size_t> textOf(static_cast<size_t>(count));
    std::vector<QString> texts;
    for (int32_t record = 1; record <= count; ++record) {
        // The map gives each text its index in `texts`, so the size before adding is the index a
        // new text will take.
        auto [at, added] = distinct.try_emplace(recordBytes(record, m_sortColumn), texts.size());
        if (added)
            texts.push_back(L1(at->first));
        textOf[static_cast<size_t>(record - 1)] = at->second;
    }
    QCollator spanish { QLocale(QLocale::Spanish, QLocale::Spain) };
    spanish.setCaseSensitivity(Qt::CaseInsensitive);
    // Runs of digits compare as numbers, so "Calle 9" comes before "Calle 10".
    spanish.setNumericMode(true);
    // A sort key is computed once per text, which makes the many comparisons of the sort cheaper
    // than collating the strings each time.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(texts.size());
    for (const QString &text : texts)
        keys.push_back(spanish.sortKey(text));
    std::vector<size_t> sorted(texts.size());
    std::iota(sorted.begin(), sorted.end(), size_t(0));
    std::stable_sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) { return keys[a].compare(keys[b]) < 0; });
    std::vector<double> rankOfText(texts.size());
    for (size_t rank = 0; rank < sorted.size(); ++rank) // texts the collator finds equal share a rank
        rankOfText[sorted[rank]] = rank > 0 && keys[sorted[rank]].compare(keys[sorted[rank - 1]]) == 0
            ? rankOfText[sorted[rank - 1]]
            : static_cast<double>(rank);
    std::vector<double> ranks(static_cast<size_t>(count));
    for (size_t at = 0; at < ranks.size(); ++at)
        ranks[at] = rankOfText[textOf[at]];
    return ranks;
}

// Goes on from where the last call stopped, so the timer and a search can both call it without
// folding a record twice. With 10,000 records the timer's calls reach 4096, then 8192, then
// 10,000, where the timer stops.
void RecordListModel::foldRows(int32_t upTo)
{
    const int32_t count = m_read ? m_read->count() : 0;
    upTo = std::min(upTo, count);
    if (upTo >= count)
        m_folding->stop();
    m_foldedEnd.reserve(static_cast<size_t>(count));
    for (int32_t record = static_cast<int32_t>(m_foldedEnd.size()) + 1; record <= upTo; ++record) {
        for (const RecordListColumn &column : m_columns) {
            if (column.text)
                AppendFoldedForSearch(m_folded, column.text(*m_read, record));
            else
                AppendFoldedForSearch(m_folded, m_read->shownView(record, column.field));
            m_folded += '\n'; // no word typed holds a line end, so no word runs from one column into the next
        }
        // One entry per record, added after its last column, so the size of m_foldedEnd is also
        // the number of records folded so far.
        m_foldedEnd.push_back(m_folded.size());
    }
}

// Needs the record folded already. With ends at 20 and 35, record 1 is the bytes from 0 to 19 and
// record 2 the 15 bytes from 20 on. The result points into m_folded, so it must not be kept once
// that string grows or is cleared.
std::string_view RecordListModel::foldedRow(int32_t record) const
{
    const auto at = static_cast<size_t>(record - 1);
    const size_t start = at == 0 ? 0 : m_foldedEnd[at - 1];
    return std::string_view(m_folded).substr(start, m_foldedEnd[at] - start);
}

void RecordListModel::rebuildRows()
{
    const bool searching = !m_search.findsEverything();
    // Folds at once whatever the timer has left, as the loop below may ask for a record in any
    // position.
    if (searching)
        foldRows(static_cast<int32_t>(m_order.size()));
    m_rows.clear();
    m_rows.reserve(m_order.size());
    // Rows come out in the order of m_order, so filtering needs no new sort. With no rows read
    // m_order is empty, and the loop never touches a null m_read.
    for (int32_t record : m_order) {
        if (searching && !m_search.matchesFoldedText(foldedRow(record)))
            continue;
        if (m_filter && !m_filter(*m_read, record))
            continue;
        m_rows.push_back(record);
    }
    // One entry more than there are records, because record numbers start at 1; entry 0 stays at
    // -1.
    m_rowOf.assign(m_order.size() + 1, -1);
    for (size_t row = 0; row < m_rows.size(); ++row)
        m_rowOf[static_cast<size_t>(m_rows[row])] = static_cast<int>(row);
}

int32_t RecordListModel::recordOfRow(int row) const
{
    return row < 0 || row >= static_cast<int>(m_rows.size()) ? 0 : m_rows[static_cast<size_t>(row)];
}

int RecordListModel::rowOfRecord(int32_t record) const
{
    return record <= 0 || record >= static_cast<int32_t>(m_rowOf.size()) ? -1 : m_rowOf[static_cast<size_t>(record)];
}

std::string RecordListModel::recordBytes(int32_t record, int column) const
{
    const RecordListColumn &col = m_columns[static_cast<size_t>(column)];
    return col.text ? col.text(*m_read, record) : m_read->shownText(record, col.field);
}

QString RecordListModel::recordText(int32_t record, int column) const
{
    if (!m_read || record <= 0 || record > m_read->count() || column < 0
        || column >= static_cast<int>(m_columns.size()))
        return QString();
    return L1(recordBytes(record, column));
}

QString RecordListModel::cellText(int row, int column) const
{
    // A row that is not there becomes record 0, for which recordText gives an empty string.
    return recordText(recordOfRow(row), column);
}

QString RecordListModel::markReasons(int32_t record) const
{
    if (!m_marker || !m_read || record <= 0 || record > m_read->count())
        return QString();
    return m_marker(*m_read, record).reasons;
}

int RecordListModel::rowCount(const QModelIndex &parent) const
{
    // A tree view also asks for the rows under a cell; the zero keeps the list flat.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int RecordListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::DisplayRole)
        return cellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns[static_cast<size_t>(index.column())].alignment);
    if (role == Qt::BackgroundRole && m_marker && m_read) {
        // The marker runs again each time a view asks for a background, and its result is not
        // kept, so a slow marker would slow down painting.
        const RecordListMark mark = m_marker(*m_read, recordOfRow(index.row()));
        if (!mark.reasons.isEmpty())
            return mark.background;
    }
    return QVariant();
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(m_columns.size()))
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_columns[static_cast<size_t>(section)].title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns[static_cast<size_t>(section)].alignment);
    return QVariant();
}

Qt::ItemFlags RecordListModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}
