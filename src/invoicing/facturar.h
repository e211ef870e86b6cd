#pragma once

class Store;

#include "forms/recordlistwindow.h"

#include <memory>

class QTabWidget;
class QWidget;
class TBitBtn;
class BuyerNames;
class InvoiceSums;
class InvoiceListFilters;
class QLabel;

// The invoices: one row per record of factura.txt, with the buyer's name from the client table, narrowed by
// the search and the filters (period, buyer, balance), counted and summed in the status line under the list.
// New and changed invoices are written in the editor TForm9; deletion is done here.
class TForm8 : public RecordListWindow
{
    Q_OBJECT

public:
    explicit TForm8(Store &store, QWidget *parent = nullptr);
    ~TForm8() override;

    QWidget *Shape1; // the background
    QTabWidget *Notebook1;
    QWidget *Page1;
    TBitBtn *BitbtnNuevo;
    TBitBtn *BitbtnModificar;
    TBitBtn *BitbtnEliminar;
    TBitBtn *BitbtnAyuda;
    TBitBtn *BitbtnPDF; // opens the newest PDF kept of the selected invoice
    TBitBtn *Bitbtn1; // closes the window
    InvoiceListFilters *PanelFiltros;
    QLabel *LabelEstado; // "N facturas", their totals and balances

    void BitbtnNuevoCLICK();
    void BitbtnModificarCLICK();
    void BitbtnEliminarCLICK();
    void BitbtnAyudaCLICK();
    void BitbtnPDFCLICK();

protected:
    void FormShow() override; // Form8SHOW
    void beforeFill() override;
    std::unique_ptr<ListRows> readRows() override;
    TBitBtn *mainButton() const override { return BitbtnModificar; }
    void FormClose() override;

private:
    Store &m_store; // the data this window reads and writes
    void Form8CREATE();
    void createControls();
    void placeForGrowth();
    void applyFilters();
    void showStatus();

    std::shared_ptr<BuyerNames> m_buyerNames; // shared with the list's buyer column
    std::unique_ptr<InvoiceSums> m_sums; // read at the first status line after a fill
};

extern TForm8 *Form8;
