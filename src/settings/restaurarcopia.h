#pragma once

#include "core/backup/copies.h"
#include "forms/form.h"

#include <string>
#include <vector>

class QPushButton;
class QTableWidget;

// "Restaurar copia": the copies of the copies' folder, newest first, with their date, size and what they hold;
// the one chosen replaces the data once the user confirms, after a copy of the data as it is. Its modal result
// is mrOk when data was restored.
class TFormRestaurarCopia : public Form
{
    Q_OBJECT

public:
    TFormRestaurarCopia(std::string dataFolder, std::string copiesFolder, QWidget *parent = nullptr);

    QTableWidget *GridCopias;
    QPushButton *BitbtnRestaurar;
    QPushButton *BitbtnCancelar;

    void BitbtnRestaurarCLICK();

private:
    void fillCopies();

    std::string m_dataFolder;
    std::string m_copiesFolder;
    std::vector<CopyInfo> m_copies; // in the order of the grid's rows
};
