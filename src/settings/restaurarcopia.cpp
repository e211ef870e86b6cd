/*
 * Lists the available copies in a grid and replaces the current data with the one chosen there or
 * picked as a file. The constructor lays out the widgets and lists the copies once; the Restaurar
 * and Buscar buttons both lead to restoreFrom, which asks, calls runRestore and reports the
 * outcome. runRestore works on a second thread while a nested event loop keeps the window
 * answering. Progress and the cancel request cross between the threads as atomics, and widgets are
 * touched on the window's thread only.
 */
#include "settings/restaurarcopia.h"

#include "core/backup/restore.h"
#include "forms/dialogs.h"
#include "forms/text.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <thread>

namespace {

const QSize kClientSize(600, 340);

// One decimal with a decimal comma: 1536 bytes give "1,5 KB" and 1048576 give "1,0 MB".
// QString::number writes a point whatever the locale, so the replacement holds everywhere.
QString sizeText(uint64_t bytes)
{
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg(QString::number(double(bytes) / 1024, 'f', 1).replace('.', ','));
    return QStringLiteral("%1 MB").arg(QString::number(double(bytes) / (1024 * 1024), 'f', 1).replace('.', ','));
}

// A negative count stands for one that is not known and shows as "?", which keeps it apart from a
// real 0.
QString countText(int32_t count)
{
    return count < 0 ? QStringLiteral("?") : QString::number(count);
}

// The item has no owner until the caller hands it to setItem, which gives it to the table. The
// default alignment suits the number columns; text columns pass their own.
QTableWidgetItem *cell(const QString &text, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    return item;
}

} // namespace

TFormRestaurarCopia::TFormRestaurarCopia(CopyStore &copies, std::string copiesFolder, QWidget *parent)
    : Form(QStringLiteral("FormRestaurarCopia"), parent)
    , m_store(copies)
    , m_copiesFolder(std::move(copiesFolder))
{
    setWindowFlag(Qt::Window);
    SetCaption(QStringLiteral("Restaurar copia"));
    resize(kClientSize);

    // Reads the member, not the parameter, which was moved from in the initializer list.
    auto *label = new QLabel(QStringLiteral("Copias (carpeta actual: %1):").arg(SystemText(m_copiesFolder)), this);
    label->setObjectName(QStringLiteral("LabelCarpeta"));
    label->setGeometry(12, 8, kClientSize.width() - 24, 22);

    GridCopias = new QTableWidget(0, 6, this);
    GridCopias->setObjectName(QStringLiteral("GridCopias"));
    GridCopias->setGeometry(12, 34, kClientSize.width() - 24, 220);
    GridCopias->setHorizontalHeaderLabels(
        { QStringLiteral("Fecha"), QStringLiteral("Tamaño"), QStringLiteral("Clientes"), QStringLiteral("Productos"),
            QStringLiteral("Facturas"), QStringLiteral("Carpeta") });
    GridCopias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridCopias->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridCopias->setSelectionMode(QAbstractItemView::SingleSelection);
    GridCopias->verticalHeader()->hide();
    GridCopias->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call for all sections, which would otherwise overwrite the stretch of the
    // date column.
    GridCopias->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    ProgressRestaurar = new QProgressBar(this);
    ProgressRestaurar->setObjectName(QStringLiteral("ProgressRestaurar"));
    ProgressRestaurar->setGeometry(12, 262, kClientSize.width() - 24, 20);
    ProgressRestaurar->setRange(0, 1000);
    ProgressRestaurar->hide();

    // Centres the row of buttons: 120 + 10 + 130 + 10 + 120 is 390 wide, half of it 195, so the
    // row starts at 105 in a window 600 wide.
    const int buttonsLeft = kClientSize.width() / 2 - 195;
    BitbtnRestaurar = new QPushButton(QStringLiteral("&Restaurar"), this);
    BitbtnRestaurar->setObjectName(QStringLiteral("BitbtnRestaurar"));
    BitbtnRestaurar->setAccessibleName(QStringLiteral("Restaurar"));
    BitbtnRestaurar->setGeometry(buttonsLeft, 290, 120, 36);
    BitbtnBuscar = new QPushButton(QStringLiteral("&Buscar copia…"), this);
    BitbtnBuscar->setObjectName(QStringLiteral("BitbtnBuscar"));
    BitbtnBuscar->setAccessibleName(QStringLiteral("Buscar copia…"));
    BitbtnBuscar->setGeometry(buttonsLeft + 130, 290, 130, 36);
    BitbtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BitbtnCancelar->setObjectName(QStringLiteral("BitbtnCancelar"));
    BitbtnCancelar->setAccessibleName(QStringLiteral("Cancelar"));
    BitbtnCancelar->setGeometry(buttonsLeft + 270, 290, 120, 36);

    OnClick(BitbtnRestaurar, [this] { BitbtnRestaurarCLICK(); });
    OnClick(BitbtnBuscar, [this] { BitbtnBuscarCLICK(); });
    OnClick(BitbtnCancelar, [this] { BitbtnCancelarCLICK(); });
    // Comes last because it fills the grid and sets the state of BitbtnRestaurar, which must both
    // exist by then.
    fillCopies();
}

void TFormRestaurarCopia::fillCopies()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_copies = m_store.listCopies(m_copiesFolder);
    // Taken by reference so that the counts are stored in m_copies itself, from where the rows
    // below read them.
    for (CopyInfo &copy : m_copies)
        ReadCopyCounts(copy);
    QApplication::restoreOverrideCursor();
    GridCopias->setRowCount(static_cast<int>(m_copies.size()));
    // Row n shows m_copies[n]. BitbtnRestaurarCLICK turns the selected row back into a copy by
    // that index, so the grid must not be sorted or filtered on its own.
    for (int row = 0; row < GridCopias->rowCount(); ++row) {
        const CopyInfo &copy = m_copies[static_cast<size_t>(row)];
        const QString date = L1(StampText(copy.stamp));
        GridCopias->setItem(row, 0,
            cell(copy.beforeRestore ? date + QStringLiteral(" (antes de restaurar)") : date,
                Qt::AlignLeft | Qt::AlignVCenter));
        GridCopias->setItem(row, 1, cell(sizeText(copy.size)));
        GridCopias->setItem(row, 2, cell(countText(copy.clients)));
        GridCopias->setItem(row, 3, cell(countText(copy.products)));
        GridCopias->setItem(row, 4, cell(countText(copy.invoices)));
        GridCopias->setItem(
            row, 5, cell(QFileInfo(SystemText(copy.path)).absolutePath(), Qt::AlignLeft | Qt::AlignVCenter));
        // Runs after the six cells are set, since item() returns null for a cell that has none.
        // The tooltip goes on the whole row, so the problem shows wherever the mouse rests.
        if (!copy.problem.empty())
            for (int column = 0; column < GridCopias->columnCount(); ++column)
                GridCopias->item(row, column)->setToolTip(L1(copy.problem));
    }
    // Selecting a row also makes it the current one, so Restaurar works at once on the first copy.
    if (!m_copies.empty())
        GridCopias->selectRow(0);
    BitbtnRestaurar->setEnabled(!m_copies.empty());
}

void TFormRestaurarCopia::BitbtnRestaurarCLICK()
{
    const int row = GridCopias->currentRow();
    // currentRow() is -1 when no row is current.
    if (row < 0 || row >= static_cast<int>(m_copies.size())) {
        ShowError(QStringLiteral("Elija la copia que quiere restaurar."));
        return;
    }
    // The reference stays valid through the whole restore because m_copies is filled only during
    // construction.
    const CopyInfo &copy = m_copies[static_cast<size_t>(row)];
    restoreFrom(copy.path, QStringLiteral("la copia del %1").arg(L1(StampText(copy.stamp))));
}

void TFormRestaurarCopia::BitbtnBuscarCLICK()
{
    const QString chosen = OpenFileDialog(
        this, QStringLiteral("Seleccione la copia que quiere restaurar."), QStringLiteral("Copias (*.tar.gz)"));
    // An empty name means that no file was chosen. encodeName turns the name into the bytes the
    // file system uses, the form in which restoreFrom takes paths.
    if (!chosen.isEmpty())
        restoreFrom(QFile::encodeName(chosen).toStdString(), QStringLiteral("la copia %1").arg(chosen));
}

void TFormRestaurarCopia::BitbtnCancelarCLICK()
{
    // m_running needs no atomic, as only the window's thread uses it; m_cancel is read by the
    // worker.
    if (m_running)
        m_cancel = true; // the restore stops at its next step, before it changes anything
    else
        Close();
}

void TFormRestaurarCopia::restoreFrom(const std::string &copyPath, const QString &name)
{
    // The default answer is No, so a stray Enter does not replace the data.
    if (!AskConfirm(QStringLiteral("¿Restaurar %1?\nLos datos actuales se reemplazan por los de la copia "
                                   "(antes se guarda una copia de ellos).")
                        .arg(name),
            ConfirmDefault::No))
        return;
    const std::string failure = runRestore(copyPath);
    if (!failure.empty()) {
        ShowError(QStringLiteral("No se restauró %1.\n%2").arg(name, L1(failure)));
        return;
    }
    ShowInfo(QStringLiteral("Se restauraron los datos de %1.").arg(name));
    // Set only after success; on a refusal or a failure the window keeps its list and another copy
    // can be tried.
    SetModalResult(mrOk);
}

std::string TFormRestaurarCopia::runRestore(const std::string &copyPath)
{
    // All three are set before the worker starts, so that a cancel or a progress value left by an
    // earlier run cannot reach this one. Cancelar stays enabled, unlike the other two buttons.
    m_cancel = false;
    m_progress = 0;
    m_running = true;
    GridCopias->setEnabled(false);
    BitbtnRestaurar->setEnabled(false);
    BitbtnBuscar->setEnabled(false);
    ProgressRestaurar->setValue(0);
    ProgressRestaurar->show();
    std::string failure;
    QEventLoop loop;
    QTimer poll;
    // The worker may not touch widgets, so it only stores a number, and this timer copies it to
    // the bar every 50 ms.
    poll.callOnTimeout(this, [&] { ProgressRestaurar->setValue(m_progress); });
    poll.start(50);
    std::thread worker([&] {
        try {
            m_store.restore(copyPath, m_copiesFolder, [this](uint64_t done, uint64_t whole) {
                // Scaled to the bar's range of 0 to 1000: 512 of 2048 gives 250. A total of 0
                // gives 0 instead of a division by zero. The value returned turns false once
                // Cancelar was pressed.
                m_progress = whole ? static_cast<int>(done * 1000 / whole) : 0;
                return !m_cancel;
            });
        } catch (const std::exception &error) {
            failure = error.what();
        }
        // Queued, so that a worker that finishes before loop.exec() starts still ends the loop:
        // the call waits in the event queue until the loop runs.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    // The join makes it certain that failure is fully written before it is read, and that the
    // worker no longer uses the locals it captured by reference.
    worker.join();
    ProgressRestaurar->setValue(1000);
    ProgressRestaurar->hide();
    m_running = false;
    GridCopias->setEnabled(true);
    BitbtnRestaurar->setEnabled(!m_copies.empty());
    BitbtnBuscar->setEnabled(true);
    return failure;
}
