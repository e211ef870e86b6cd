#pragma once

class Store;

#include "forms/controls.h"
#include "forms/recordlistwindow.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QTabWidget;

// The inventory: one row per record of inventario.txt, in file order, row i standing for record i + 1.
// Shown as it is (BitbtnVer captioned "&Ver"), it browses: BitbtnVer views products in the editor TForm7.
// Shown by PickProduct (BitbtnVer captioned "&Insertar"), BitbtnVer hands the chosen product's code back (and
// its record number in Tag, 0 when nothing was chosen) and closes the window. New, changed and viewed products go
// through TForm7; deletion is done here.
class TForm6 : public RecordListWindow
{
    Q_OBJECT

public:
    explicit TForm6(Store &store, QWidget *parent = nullptr);

    QWidget *Shape1; // the background
    QTabWidget *Notebook1;
    QWidget *Page1;
    TBitBtn *BitbtnNuevo;
    TBitBtn *BitbtnModificar;
    TBitBtn *BitbtnVer;
    TBitBtn *BitbtnEliminar;
    TBitBtn *BitbtnAyuda;
    TBitBtn *Bitbtn1; // Cerrar

    // Shows the list to choose a product: the code of the product chosen, or nothing.
    std::optional<std::string> PickProduct();

    void BitbtnNuevoCLICK();
    void BitbtnModificarCLICK();
    void BitbtnVerCLICK();
    void BitbtnEliminarCLICK();
    void BitbtnAyudaCLICK();

protected:
    void FormShow() override; // Form6SHOW
    // In pick mode Enter in the list picks the selected row, as the Insertar button does.
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<ListRows> readRows() override;
    TBitBtn *mainButton() const override { return isPicking() ? BitbtnVer : BitbtnModificar; }

private:
    Store &m_store; // the data this window reads and writes
    void Form6CREATE();
    void createControls();
    void placeForGrowth();
    bool isPicking() const { return m_picking; }

    bool m_picking = false;
    std::optional<std::string> m_pickedCode;
};

// The list's seven columns, in file order: code, description, type by name, stock, both prices, last sale.
std::vector<RecordListColumn> InventoryListColumns();

extern TForm6 *Form6;
