#pragma once

class Store;

#include "forms/form.h"

#include <QStringList>

#include <functional>

#include <string>

struct Client;
class QLabel;
class TBitBtn;
class TEdit;
class TListOnlyComboBox;

// What the client editor is doing: entering a new client, or changing the stored one of its code.
enum class ClientEditorMode { New, Modify };

// The dialog in which one client or provider of clientes.txt is entered or changed. CreateNew and EditStored
// set its mode and the code of the record it changes (its caption says the mode: "Nuevo" or "Modificar"), fill
// the controls, show the dialog modally and save through its accept rule, so that a failed save keeps the
// dialog open with what was typed. The dialog keeps its contents between showings.
class TForm5 : public Form
{
    Q_OBJECT

public:
    explicit TForm5(Store &store, QWidget *parent = nullptr);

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

    // Shows an empty client with today's date and appends it when accepted; a code that is taken already is
    // said and the dialog comes back as the user left it. `opener` hides while the dialog is open. Returns
    // whether a client was saved; false at once (the user is told) when clientes.txt may not be written.
    bool CreateNew(Form *opener);
    // Shows the client of that code and rewrites its record when accepted (its code and creation date stay).
    // Returns whether it was saved; false at once (the user is told) when clientes.txt may not be written or
    // no longer holds that code, and false without writing when another hand removed it meanwhile.
    bool EditStored(const std::string &code, Form *opener);

    ClientEditorMode mode() const { return m_mode; }
    // The code of the record a modification rewrites; empty for a new client.
    const std::string &storedCode() const { return m_storedCode; }

    void EditCodigoKEYPRESS(QChar &key);
    void EditCodigoEXIT();
    void BitbtnAyudaCLICK();

    // Called once the controls are filled: closing without the OK result then asks before what the user
    // changed since is thrown away.
    void RememberShownContents();

protected:
    void FormShow() override;
    bool CloseQuery() override; // asks before changes are thrown away
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;

private:
    Store &m_store; // the data this window reads and writes
    void Form5CREATE();
    void createFrames();
    void createPartyControls();
    void createTaxAndNoteControls();
    void createButtons();
    void fitBoxesToLabels();
    void arrangeTabOrder();
    // Said when the record of the code being modified is no longer in the file (the window must not open as if
    // the record were empty, nor write another record).
    void sayClientGone() const;
    void showNewClient();
    void showClient(const Client &client);
    Client shownClient() const;
    // Shows the dialog modally, saving through `save` when it closes with the OK result.
    int showSaving(std::function<bool()> save);
    // The ruled boxes' rules, run by every save: Enter and Alt+A press Aceptar without leaving a box.
    void applyBoxRules();

    ClientEditorMode m_mode = ClientEditorMode::New;
    std::string m_storedCode;
    QStringList m_openedContents; // what the dialog showed when the opener had filled it
};

extern TForm5 *Form5;
