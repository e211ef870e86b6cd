#include "settings/restaurarcopia.h"

#include "core/backup/restore.h"
#include "forms/dialogs.h"
#include "forms/text.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

const QSize kClientSize(600, 340);

QString sizeText(uint64_t bytes)
{
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg(QString::number(double(bytes) / 1024, 'f', 1).replace('.', ','));
    return QStringLiteral("%1 MB").arg(QString::number(double(bytes) / (1024 * 1024), 'f', 1).replace('.', ','));
}

QString countText(int32_t count)
{
    return count < 0 ? QStringLiteral("?") : QString::number(count);
}

QTableWidgetItem *cell(const QString &text, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    return item;
}

} // namespace

TFormRestaurarCopia::TFormRestaurarCopia(std::string dataFolder, std::string copiesFolder, QWidget *parent)
    : Form(QStringLiteral("FormRestaurarCopia"), parent)
    , m_dataFolder(std::move(dataFolder))
    , m_copiesFolder(std::move(copiesFolder))
{
    setWindowFlag(Qt::Window);
    SetCaption(QStringLiteral("Restaurar copia"));
    resize(kClientSize);

    auto *label = new QLabel(QStringLiteral("Copias en %1:").arg(SystemText(m_copiesFolder)), this);
    label->setObjectName(QStringLiteral("LabelCarpeta"));
    label->setGeometry(12, 8, kClientSize.width() - 24, 22);

    GridCopias = new QTableWidget(0, 5, this);
    GridCopias->setObjectName(QStringLiteral("GridCopias"));
    GridCopias->setGeometry(12, 34, kClientSize.width() - 24, 240);
    GridCopias->setHorizontalHeaderLabels({ QStringLiteral("Fecha"), QStringLiteral("Tamaño"),
        QStringLiteral("Clientes"), QStringLiteral("Productos"), QStringLiteral("Facturas") });
    GridCopias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridCopias->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridCopias->setSelectionMode(QAbstractItemView::SingleSelection);
    GridCopias->verticalHeader()->hide();
    GridCopias->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    GridCopias->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    BitbtnRestaurar = new QPushButton(QStringLiteral("&Restaurar"), this);
    BitbtnRestaurar->setObjectName(QStringLiteral("BitbtnRestaurar"));
    BitbtnRestaurar->setAccessibleName(QStringLiteral("Restaurar"));
    BitbtnRestaurar->setGeometry(kClientSize.width() / 2 - 130, 290, 120, 36);
    BitbtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BitbtnCancelar->setObjectName(QStringLiteral("BitbtnCancelar"));
    BitbtnCancelar->setAccessibleName(QStringLiteral("Cancelar"));
    BitbtnCancelar->setGeometry(kClientSize.width() / 2 + 10, 290, 120, 36);

    OnClick(BitbtnRestaurar, [this] { BitbtnRestaurarCLICK(); });
    OnClick(BitbtnCancelar, [this] { Close(); });
    fillCopies();
}

void TFormRestaurarCopia::fillCopies()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_copies = ListCopies(m_copiesFolder);
    for (CopyInfo &copy : m_copies)
        ReadCopyCounts(copy);
    QApplication::restoreOverrideCursor();
    GridCopias->setRowCount(static_cast<int>(m_copies.size()));
    for (int row = 0; row < GridCopias->rowCount(); ++row) {
        const CopyInfo &copy = m_copies[static_cast<size_t>(row)];
        GridCopias->setItem(row, 0, cell(L1(StampText(copy.stamp)), Qt::AlignLeft | Qt::AlignVCenter));
        GridCopias->setItem(row, 1, cell(sizeText(copy.size)));
        GridCopias->setItem(row, 2, cell(countText(copy.clients)));
        GridCopias->setItem(row, 3, cell(countText(copy.products)));
        GridCopias->setItem(row, 4, cell(countText(copy.invoices)));
        if (!copy.problem.empty())
            for (int column = 0; column < GridCopias->columnCount(); ++column)
                GridCopias->item(row, column)->setToolTip(L1(copy.problem));
    }
    if (!m_copies.empty())
        GridCopias->selectRow(0);
    BitbtnRestaurar->setEnabled(!m_copies.empty());
}

void TFormRestaurarCopia::BitbtnRestaurarCLICK()
{
    const int row = GridCopias->currentRow();
    if (row < 0 || row >= static_cast<int>(m_copies.size())) {
        ShowError(QStringLiteral("Elija la copia que quiere restaurar."));
        return;
    }
    const CopyInfo &copy = m_copies[static_cast<size_t>(row)];
    const QString date = L1(StampText(copy.stamp));
    if (!AskConfirm(QStringLiteral("¿Restaurar la copia del %1?\nLos datos actuales se reemplazan por los de la copia "
                                   "(antes se guarda una copia de ellos).")
                        .arg(date),
            ConfirmDefault::No))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        RestoreCopy(m_dataFolder, copy.path, m_copiesFolder);
    } catch (const std::exception &error) {
        QApplication::restoreOverrideCursor();
        ShowError(QStringLiteral("No se restauró la copia del %1.\n%2").arg(date, L1(error.what())));
        return;
    }
    QApplication::restoreOverrideCursor();
    ShowInfo(QStringLiteral("Se restauraron los datos de la copia del %1.").arg(date));
    SetModalResult(mrOk);
}
