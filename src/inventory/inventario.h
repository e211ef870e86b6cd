#pragma once

#include "forms/controls.h" // callers set BitbtnVer's caption
#include "forms/recordlistwindow.h"

#include <cstdint>
#include <vector>

class QTabWidget;

// The inventory: one row per record of inventario.txt, in file order, row i standing for record i + 1.
// Browse mode (BitbtnVer captioned "&Ver") views products in the editor TForm7; any other caption is pick
// mode, in which BitbtnVer hands the chosen record number back in Tag and closes the window (Tag is 0 when
// nothing was chosen). New, changed and viewed products go through TForm7; deletion is done here.
class TForm6 : public RecordListWindow
{
    Q_OBJECT

public:
    explicit TForm6(QWidget *parent = nullptr);

    QWidget *Shape1; // the background
    QTabWidget *Notebook1;
    QWidget *Page1;
    TBitBtn *BitbtnNuevo;
    TBitBtn *BitbtnModificar;
    TBitBtn *BitbtnVer;
    TBitBtn *BitbtnEliminar;
    TBitBtn *BitbtnAyuda;
    TBitBtn *Bitbtn1; // Cerrar

    void BitbtnNuevoCLICK();
    void BitbtnModificarCLICK();
    void BitbtnVerCLICK();
    void BitbtnEliminarCLICK();
    void BitbtnAyudaCLICK();

protected:
    void FormShow() override; // Form6SHOW
    // In pick mode Enter in the list picks the selected row, as the Insertar button does.
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<DataTable> rowsTable(bool &opened) override;

private:
    void Form6CREATE();
    void createControls();
    bool isPicking() const;
};

// The list's seven columns, in file order: code, description, type by name, stock, both prices, last sale.
std::vector<RecordListColumn> InventoryListColumns();

extern TForm6 *Form6;
