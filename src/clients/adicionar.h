#pragma once

#include "forms/form.h"

#include <QStringList>

class QLabel;
class TBitBtn;
class TEdit;
class TListOnlyComboBox;
class TTXTDB;

// The dialog in which one client or provider is entered or changed. It holds no loading or saving of its
// own: the client list fills its controls, sets its caption to the mode, shows it modally and reads the
// controls back when it closes with the OK result. The dialog keeps its contents between showings.
class TForm5 : public Form
{
    Q_OBJECT

public:
    explicit TForm5(QWidget *parent = nullptr);

    QWidget *Shape1; // the green background
    QWidget *Shape2; // frame around code, name, category, address, contact, telephone and fax
    QWidget *Shape3; // frame around tax registration and e-mail
    QWidget *Shape4; // frame around the notes
    QWidget *Shape5; // frame around the creation date

    QLabel *Statictext1;
    TEdit *EditCodigo;
    QLabel *Statictext2;
    TEdit *EditNombre;
    QLabel *Statictext14;
    TListOnlyComboBox *Combobox1; // CATEGORIA
    QLabel *Statictext15;
    TListOnlyComboBox *Combobox2; // SUBC
    QLabel *Statictext3;
    TEdit *EditDir1;
    TEdit *EditDir2;
    QLabel *Statictext5;
    TEdit *EditCiudad;
    QLabel *Statictext6;
    TEdit *EditEstado;
    QLabel *Statictext7;
    TEdit *EditZIP;
    QLabel *Statictext8;
    TEdit *EditPais;
    QLabel *Statictext4;
    TEdit *EditContacto;
    QLabel *Statictext9;
    TEdit *EditTel;
    QLabel *Statictext10;
    TEdit *EditFax;
    QLabel *Statictext11;
    TEdit *EditRegT;
    QLabel *Statictext12;
    TEdit *EditEMail;
    QLabel *Statictext13;
    TEdit *EditNotas1;
    TEdit *EditNotas2;
    TEdit *EditNotas3;
    QLabel *Statictext16;
    QLabel *TextoFecha; // FECHAC

    TBitBtn *BitbtnAdd; // closes with the OK result; the default button
    TBitBtn *BitbtnCerrar; // closes without it
    TBitBtn *BitbtnAyuda;

    void EditCodigoKEYPRESS(QChar &key);
    void EditCodigoEXIT();
    void BitbtnAyudaCLICK();

    // The opener calls it once it has filled the controls: closing without the OK result then asks before
    // what the user changed since is thrown away.
    void RememberShownContents();
    // "Modificar" shows and saves record Tag of the open table: false, and the user is told, when the table
    // holds no such record (the window must not open as if the record were empty).
    bool TagNamesRecord(const TTXTDB &clients) const;

protected:
    void FormShow() override;
    bool CloseQuery() override; // asks before changes are thrown away
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;

private:
    void Form5CREATE();
    void createFrames();
    void createPartyControls();
    void createTaxAndNoteControls();
    void createButtons();
    void fitBoxesToLabels();
    void arrangeTabOrder();
    QLabel *label(const QString &name, const QString &caption, const QRect &place);
    TEdit *edit(const QString &name, int maxLength, const QRect &place);

    QStringList m_openedContents; // what the dialog showed when the opener had filled it
};

extern TForm5 *Form5;
