#pragma once

class ProductPicker;
class Store;

#include "core/invoicing/invoiceamounts.h"
#include "core/invoicing/invoicesave.h"
#include "forms/form.h"
#include "invoicing/invoicegrid.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class GrowingLayout;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TBitBtn;
class TEdit;

// The window in which one invoice is written (New, captioned "Nuevo") or changed (Modify, "Modificar": the stored
// invoice with the number it was opened on). CreateNew and EditStored set the mode, the number and the caption and
// show it modally; they return whether the invoice was saved. Products are picked and shown through `products`.
class TForm9 : public Form
{
    Q_OBJECT

public:
    enum class Mode { New, Modify };

    TForm9(Store &store, ProductPicker &products, QWidget *parent = nullptr);
    ~TForm9() override;

    QLabel *LabelNF;
    TEdit *EditNF;
    QLabel *LabelFecha;
    TEdit *EditFecha;
    QLabel *LabelEnviar;
    TEdit *EditEnviar;
    QLabel *LabelPago;
    QComboBox *ComboboxP;
    QLabel *LabelVend;
    TEdit *EditV;

    QGroupBox *Groupbox1; // the buyer
    QComboBox *ComboboxCN1; // code, typed or chosen (tag 0)
    QComboBox *ComboboxCC1; // name, chosen only (tag 1)
    TEdit *EditDir11;
    TEdit *EditDir12;
    QGroupBox *Groupbox2; // the ship-to address
    QComboBox *ComboboxCN2; // chooser by code (tag 2)
    QComboBox *ComboboxCC2; // chooser by name (tag 3)
    TEdit *EditDir21;
    TEdit *EditDir22;

    QWidget *Panel1;
    QPushButton *ButtonVer;
    QPushButton *ButtonInv;
    QPushButton *ButtonIns;
    QPushButton *ButtonEli;
    TBitBtn *BitbtnAyuda;
    InvoiceGrid *StringGrid1 = nullptr; // the lines; exists while the window is shown

    QGroupBox *Groupbox3; // comments
    TEdit *EditC1;
    TEdit *EditC2;
    TEdit *EditC3;

    QLabel *LabelSubTotal;
    TEdit *EditSub;
    QLabel *LabelOtros;
    TEdit *EditOtros;
    QLabel *LabelDesc;
    TEdit *EditDes1;
    QLabel *Label1;
    TEdit *EditDes2;
    QLabel *LabelImp;
    TEdit *EditImp1;
    QLabel *Label2;
    TEdit *EditImp2;
    QGroupBox *Groupbox4; // the total
    QLabel *Statictext1;
    QLabel *LabelPagado;
    TEdit *EditPagado;
    QLabel *LabelSaldo;
    TEdit *EditSaldo;
    QLabel *LabelVence;
    TEdit *EditVence;

    QPushButton *ButtonCerrar;
    QPushButton *ButtonGuardar;
    QPushButton *ButtonGI;

    bool CombosReady = false;

    bool CreateNew();
    bool EditStored(const std::string &number);
    Mode mode() const { return m_mode; }
    // The number of the stored invoice a modification was opened on; empty for a new invoice.
    const std::string &openedNumber() const { return m_openedNumber; }

    void EditNFKEYPRESS(QChar &key);
    void EditNFEXIT();
    void EditFechaEXIT();
    void EditVenceEXIT();
    void ComboboxCN1CHANGE(QComboBox *box);
    void ComboboxCN1EXIT(QComboBox *box);
    void EditDir21ENTER();
    void BitbtnAyudaCLICK();
    void ButtonVerCLICK();
    void ButtonInvCLICK();
    void ButtonInsCLICK();
    void ButtonEliCLICK();
    void ButtonGuardarCLICK();
    void ButtonGICLICK();

    // The amounts (invoiceamounts.h does the arithmetic): a grid line recomputed, every line, the sub-total.
    // A refused quantity or price shows its message and sets the modal result to none, which stops a save.
    void RecalcRow(int line);
    void RecalcAllRows();
    void RecalcSubTotal();
    bool TotalTooLong() const;
    void EditOtrosCHANGE();
    void EditDes1CHANGE();
    void EditImp1CHANGE();
    void EditPagadoCHANGE();

    // The grid's part of the function keys and buttons: append an empty line; remove the last line when
    // there is more than one.
    void AddGridLine();
    void RemoveLastGridLine();
    // The product with that code, picked in the inventory list, goes into the current line.
    void PickProduct(const std::string &code);

protected:
    void FormShow() override; // Form9SHOW
    bool CloseQuery() override; // Form9CLOSEQUERY
    void FormClose() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override; // Form9KEYDOWN
    void resizeEvent(QResizeEvent *event) override;

private:
    Store &m_store; // the data this window reads and writes
    ProductPicker &m_products; // the inventory's windows
    Mode m_mode = Mode::New;
    std::string m_openedNumber;
    void Form9CREATE();
    // Building the controls (facturalayout.cpp).
    void createHeaderControls();
    void createClientBoxes();
    void createGridBar();
    void createAmountControls();
    void createButtons();
    void arrangeTabOrder();
    // The window may grow: the grid takes the room, the controls under it follow (facturalayout.cpp).
    void placeGrowingControls();

    void createGrid();
    void destroyGrid();
    void fillClientLists();
    void fillNewInvoice();
    void fillModifiedInvoice();
    void loadInvoiceLines();
    void refuseModification(const std::string &number, const char *why);
    bool applyBoxRules();
    QComboBox *partnerOf(QComboBox *box) const;
    QComboBox *codeBoxOf(QComboBox *box) const;
    bool storeShownInvoice();

    // Runs one step of the amount chain on the boxes' texts and shows the result and its messages.
    void changeAmounts(const std::function<void(AmountChain &)> &step);
    InvoiceAmounts shownAmounts() const;
    void showAmounts(const InvoiceAmounts &amounts);
    void connectAmountBoxes();

    // Whether what the window shows differs from what it showed when it finished opening.
    bool userChangedSomething() const;

    std::unique_ptr<GrowingLayout> m_growing;
    std::optional<StockGiveBack> m_givenBack; // the stock an open modification gave back
    QStringList m_openedContents; // what the window showed when it finished opening
    bool m_showingAmounts = false; // the chain is writing the boxes: their change handlers wait
    bool m_stored = false; // what the window shows is saved: closing with OK saves nothing more
    bool m_giveBackFailed = false; // the opened invoice's stock could not be given back: it cannot be saved
    bool m_paidFollowsTotal = true; // false once the user typed a paid amount, or one was stored apart from the total
};

extern TForm9 *Form9;
