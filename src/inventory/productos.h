#pragma once

class Store;

#include "core/inventory/productrules.h"
#include "core/records/product.h"
#include "forms/form.h"

#include <QStringList>

#include <cstdint>
#include <string>
#include <optional>

class LocationPicture;
class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TBitBtn;
class TEdit;

// The dialog in which one product of inventario.txt is created (New, captioned "Nuevo"), changed (Modify,
// "Modificar") or looked at (View, "Ver"): the calls below set the mode, the product's code and the caption. It
// reads and writes the product through the store and closes with the OK result when it saved.
class TForm7 : public Form
{
    Q_OBJECT

public:
    enum class Mode { New, Modify, View };

    explicit TForm7(Store &store, QWidget *parent = nullptr);

    // Each shows the editor modally; the first two return whether the product was saved.
    bool CreateNew();
    bool EditStored(const std::string &code);
    void ViewStored(const std::string &code);
    Mode mode() const { return m_mode; }
    // The code of the stored product shown; empty for a new one.
    const std::string &storedCode() const { return m_code; }

    QTabWidget *Notebook1;
    QWidget *Page1; // "Descripción general"
    QWidget *Page2; // "Otros detalles"

    QLabel *Label1;
    TEdit *EditCodigo;
    QLabel *Label2;
    TEdit *EditDesc;
    QLabel *Label3;
    TEdit *EditCosto;
    QLabel *Statictext1;
    QLabel *Label4;
    TEdit *EditUtil1;
    TEdit *EditUtil2;
    QLabel *Statictext2;
    QLabel *Label5;
    TEdit *EditPrecio1;
    QLabel *Label7;
    TEdit *EditPrecio2;
    QLabel *Label6;
    TEdit *EditCod_Fab;
    QGroupBox *Radiogroup1;
    QButtonGroup *Radiogroup1Items;
    QRadioButton *Radiogroup1Fisico;
    QRadioButton *Radiogroup1Servicio;
    QFrame *Panel2;
    TEdit *Edit10;
    TEdit *Edit11;
    QPushButton *Togglebox2;
    QFrame *Panel1;
    TEdit *EditFE;
    QPushButton *Togglebox1;

    QGroupBox *Groupbox1;
    QListWidget *Listbox1;
    QFrame *Panel3;
    QLabel *Image1;
    QGroupBox *Groupbox4;
    QFrame *Panel4;
    LocationPicture *Image2;
    TEdit *EditUbi;
    QGroupBox *Groupbox3;
    QComboBox *Combobox1;
    QPushButton *Button1;
    QPushButton *Button2;
    QGroupBox *Groupbox5;
    QComboBox *Combobox2;
    QLabel *LabelNP1;
    QComboBox *Combobox3;
    QLabel *LabelNP2;
    QComboBox *Combobox4;
    QLabel *LabelNP3;
    QGroupBox *Groupbox2;
    TEdit *EditC1;
    TEdit *EditC2;
    TEdit *EditC3;

    TBitBtn *Bitbtn1; // Aceptar, the default button
    TBitBtn *Bitbtn2; // Cerrar
    TBitBtn *Bitbtn3; // Ayuda

    void Bitbtn3CLICK();
    void EditCodigoKEYPRESS(QChar &key);
    void EditCodigoEXIT();
    void EditCostoCHANGE();
    void EditUtil1CHANGE();
    void EditUtil2CHANGE();
    bool EditFEEXIT(); // false when the date was refused
    void Combobox2CHANGE(QComboBox *box);
    void Button1CLICK();
    void Button2CLICK();
    void Image2MOUSEDOWN(Qt::MouseButton button, int x, int y);
    void ShowProductImage();
    void ShowProviderName(int slot);
    void EnableProductFields(bool enabled);

protected:
    bool OpenQuery() override; // "Modificar" and "Ver" open only on a record that exists
    void FormShow() override; // Form7SHOW
    bool CloseQuery() override; // asks before changes are thrown away
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;

private:
    Store &m_store; // the data this window reads and writes
    void Form7CREATE();
    void createGeneralPage();
    void createDetailsPage();
    void createButtons();
    void fillPictureList();
    void readCategories();
    void loadLocationPicture();
    void readProviders();
    void openProduct(const Product &product);
    void clearProduct();
    Product shownProduct() const;
    bool saveProduct(); // the window's OnAccept
    // The ruled boxes' rules, run first by every save; false (the box's message shown, the caret in it) when
    // a box refused its text.
    bool applyBoxRules();
    void showPageOf(QWidget *box);
    void choosePicture(const QString &name);
    void chooseProvider(QComboBox *box, const QString &code);
    int chosenCategory() const;

    bool showsStoredProduct() const;
    bool writesProduct() const;
    bool showModal(Mode mode, const std::string &code, const QString &caption);
    void sayProductGone() const;
    QStringList shownContents() const;
    bool userChangedSomething() const;

    Mode m_mode = Mode::New;
    std::string m_code;
    ProviderDirectory m_providers;
    std::string m_storedPicture; // IMAGEN as the opened product holds it, "" for a new one
    QStringList m_openedContents; // what the window showed when it finished opening
    std::optional<Product> m_checkedProduct; // the product as the opening check read it, for the showing
};

extern TForm7 *Form7;
