#pragma once

class Store;

#include "core/records/companysettings.h"
#include "forms/form.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class TBitBtn;
class TEdit;

// The settings window: the company's details and their print flags, the company logo and the web browser,
// all kept in the single record of conf.txt; and a page about the product.
class TForm3 : public Form
{
    Q_OBJECT

public:
    explicit TForm3(Store &store, QWidget *parent = nullptr);

    QTabWidget *Notebook1;

    // "Empresa"
    QGroupBox *Groupbox1;
    TEdit *Edit6; // NOMBRE
    TEdit *Edit5; // SLOGAN
    TEdit *Edit4; // DIR1
    TEdit *Edit3; // CIUDAD
    TEdit *Edit2; // TEL
    TEdit *Edit1; // EMAIL
    TBitBtn *BitbtnLogo;
    QCheckBox *Checkbox1; // PNOMBRE
    QCheckBox *Checkbox2; // PSLOGAN
    QCheckBox *Checkbox3; // PDIR1
    QCheckBox *Checkbox4; // PCIUDAD
    QCheckBox *Checkbox5; // PTEL
    QCheckBox *Checkbox6; // PEMAIL
    QCheckBox *Checkbox7; // PLOGO
    QLabel *Label8; // "Imprimir", over the print flags
    QFrame *Bevel1; // frames the print flags

    // "Programa"
    QGroupBox *Groupbox2;
    QPushButton *Button1; // "Predeterminado"
    QPushButton *Button3; // "Probar"
    TEdit *EditNavegador;
    QPushButton *Button2; // "..."
    QLabel *Label10; // "Parámetros:"
    TEdit *EditParametros;

    // "Programa": the copies of the data
    QCheckBox *CheckboxPDF; // ARCHIVOPDF: keep a PDF of every invoice printed
    QCheckBox *CheckboxVistaPrevia; // VISTAPREVIA: show the printed invoice in the preview window
    QGroupBox *GroupboxCopias;
    TEdit *EditCopias; // COPIAS: empty for copias/ in the data folder
    QPushButton *ButtonCopias; // "..."
    QPushButton *ButtonCopiarAhora;
    QPushButton *ButtonRestaurar;

    // "Programa": how the CSV exports write amounts (DECIMALCSV), under the copies
    QLabel *LabelDecimalCsv;
    QComboBox *ComboDecimalCsv; // "1234.50" (point) or "1234,50" (comma)

    // "Acerca de"
    QLabel *Image1; // the product logo
    QLabel *Statictext1; // the product's web address; a click tries the browser on it

    QPushButton *Bitbtn1; // "&Aceptar"
    QPushButton *BitbtnCerrar;
    QPushButton *Bitbtn3; // "Ay&uda"

    void Checkbox2CLICK();
    void BitbtnLogoCLICK();
    void Button1CLICK();
    void Button2CLICK();
    void Button3CLICK();
    void ButtonCopiasCLICK();
    void ButtonCopiarAhoraCLICK();
    void ButtonRestaurarCLICK();
    void Statictext1CLICK();
    void Bitbtn3CLICK();

protected:
    void FormShow() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;

private:
    Store &m_store; // the data this window reads and writes
    void createControls();
    QWidget *createCompanyPage();
    QWidget *createProgramPage();
    void createCopiesBox(QWidget *page);
    void createCsvDecimalRow(QWidget *page);
    void showCsvDecimal(const std::optional<CsvDecimal> &chosen);
    std::optional<CsvDecimal> shownCsvDecimal() const;
    std::string copiesFolder() const; // the folder the box names, as the copies use it
    QWidget *createAboutPage();
    void createButtons();
    void Form3CREATE();
    void Form3SHOW();
    bool acceptSettings();
    void saveRecord();
    void showLogo(const QPixmap &picture);
    // The company's details with the fields that hold them, and the print flags in field order.
    std::array<std::pair<TEdit *, std::string CompanySettings::*>, 6> companyFields() const;
    std::array<QCheckBox *, 7> printFlags() const;

    QString LogoFileName; // what is saved as LOGO: as read at show time, or as chosen with the logo button
    std::optional<CsvDecimal> m_csvDecimal; // DECIMALCSV as read at show time: none until the shop chooses
};

extern TForm3 *Form3;
