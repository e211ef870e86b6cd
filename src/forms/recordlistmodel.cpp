#include "forms/recordlistmodel.h"

#include "forms/opentable.h"
#include "forms/text.h"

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

void RecordListModel::refill(std::unique_ptr<DataTable> table)
{
    clear();
    OpenTable(*table, shownFields());
    show(std::move(table));
}

void RecordListModel::show(std::unique_ptr<DataTable> opened)
{
    beginResetModel();
    m_table = std::move(opened);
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

QString RecordListModel::cellText(int row, int column) const
{
    if (!m_table || row < 0 || row >= m_table->count() || column < 0 || column >= static_cast<int>(m_columns.size()))
        return QString();
    const RecordListColumn &col = m_columns[static_cast<size_t>(column)];
    const int32_t record = recordOfRow(row);
    return L1(col.text ? col.text(*m_table, record) : m_table->shownText(record, col.field));
}

int RecordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_table ? 0 : m_table->count();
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
