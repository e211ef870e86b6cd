#pragma once

#include "forms/recordlistwindow.h"

#include <memory>

class QTabWidget;
class QWidget;
class TBitBtn;
class BuyerNames;

// The invoices: one row per record of factura.txt, in file order, row i standing for record i + 1, with the
// buyer's name from the client table. New and changed invoices are written in the editor TForm9; deletion is
// done here.
class TForm8 : public RecordListWindow
{
    Q_OBJECT

public:
    explicit TForm8(QWidget *parent = nullptr);
    ~TForm8() override;

    QWidget *Shape1; // the background
    QTabWidget *Notebook1;
    QWidget *Page1;
    TBitBtn *BitbtnNuevo;
    TBitBtn *BitbtnModificar;
    TBitBtn *BitbtnEliminar;
    TBitBtn *BitbtnAyuda;
    TBitBtn *Bitbtn1; // closes the window

    void BitbtnNuevoCLICK();
    void BitbtnModificarCLICK();
    void BitbtnEliminarCLICK();
    void BitbtnAyudaCLICK();

protected:
    void FormShow() override; // Form8SHOW
    void beforeFill() override;
    std::unique_ptr<DataTable> rowsTable(bool &opened) override;

private:
    void Form8CREATE();
    void createControls();

    std::shared_ptr<BuyerNames> m_buyerNames; // shared with the list's buyer column
};

extern TForm8 *Form8;
