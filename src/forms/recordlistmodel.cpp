#include "forms/recordlistmodel.h"

#include "forms/opentable.h"
#include "forms/text.h"
#include "core/store/txtdb.h"

RecordListModel::RecordListModel(std::vector<RecordListColumn> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns))
{
}

RecordListModel::~RecordListModel() = default;

void RecordListModel::clear()
{
    beginResetModel();
    m_table.reset();
    endResetModel();
}

void RecordListModel::refill(const std::string &fileName)
{
    clear();
    auto table = std::make_unique<TTXTDB>(fileName);
    // What is wrong with it is said; the rows it could read still show.
    std::vector<std::string> shown;
    for (const RecordListColumn &column : m_columns)
        shown.push_back(column.field);
    OpenTable(*table, shown);
    refill(std::move(table));
}

void RecordListModel::refill(std::unique_ptr<TTXTDB> table)
{
    beginResetModel();
    m_table = std::move(table);
    endResetModel();
}

QString RecordListModel::cellText(int row, int column) const
{
    if (!m_table || row < 0 || row >= m_table->RecordCount || column < 0
        || column >= static_cast<int>(m_columns.size()))
        return QString();
    const RecordListColumn &col = m_columns[static_cast<size_t>(column)];
    m_table->Current = recordOfRow(row);
    if (col.text)
        return L1(col.text(*m_table));
    // A field that a damaged header left unread shows empty, not as the table's "X".
    if (m_table->FieldWidth(col.field) < 0)
        return QString();
    const std::string text = m_table->GetField(col.field);
    // A number field holding text that is not a number shows what the program reads from it (opening the
    // table said so), not text that looks like a value.
    if (!ReadsAsNumber(text, m_table->FieldType(col.field)))
        return QStringLiteral("0");
    return L1(text);
}

int RecordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_table ? 0 : m_table->RecordCount;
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
