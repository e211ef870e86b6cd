#pragma once

#include "core/backup/copies.h"
#include "core/datastore/copystore.h"
#include "forms/form.h"

#include <atomic>
#include <string>
#include <vector>

class QProgressBar;
class QPushButton;
class QTableWidget;

// "Restaurar copia": the copies of every folder copies of this data went to, newest first, with their date,
// size, what they hold and their folder, or a .tar.gz found anywhere with "Buscar copia…"; the one chosen
// replaces the data once the user confirms, after a copy of the data as it is. The restore runs off the
// window's thread with a progress bar, and Cancelar stops it before it changes anything. Its modal result is
// mrOk when data was restored.
class TFormRestaurarCopia : public Form
{
    Q_OBJECT

public:
    TFormRestaurarCopia(CopyStore &copies, std::string copiesFolder, QWidget *parent = nullptr);

    QTableWidget *GridCopias;
    QProgressBar *ProgressRestaurar;
    QPushButton *BitbtnRestaurar;
    QPushButton *BitbtnBuscar;
    QPushButton *BitbtnCancelar;

    void BitbtnRestaurarCLICK();
    void BitbtnBuscarCLICK();
    void BitbtnCancelarCLICK();

private:
    void fillCopies();
    void restoreFrom(const std::string &copyPath, const QString &name);
    // Runs the restore on a worker, the window kept alive; the error's text, empty when it was restored.
    std::string runRestore(const std::string &copyPath);

    std::atomic<bool> m_cancel = false;
    std::atomic<int> m_progress = 0; // per thousand
    bool m_running = false;
    CopyStore &m_store; // the copies of the data this window restores
    std::string m_copiesFolder;
    std::vector<CopyInfo> m_copies; // in the order of the grid's rows
};
