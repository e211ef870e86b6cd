#pragma once

class Store;

#include "forms/form.h"

#include <QPixmap>

class DateText;
class QLabel;
class QToolButton;
class TBitBtn;

// The main menu: the company's header, the four working windows and the reports.
class TForm2 : public Form
{
    Q_OBJECT

public:
    explicit TForm2(Store &store, QWidget *parent = nullptr);

    TBitBtn *BitbtnFact;
    TBitBtn *BitbtnConf;
    TBitBtn *BitbtnCli;
    TBitBtn *BitbtnMerc;
    TBitBtn *BitbtnInformes;
    TBitBtn *BitbtnAyuda;
    TBitBtn *BitbtnCerrar;
    QLabel *Statictext1; // NOMBRE
    QLabel *Statictext2; // SLOGAN
    QLabel *Statictext3; // DIR1
    QLabel *Statictext4; // CIUDAD
    QLabel *Statictext5; // TEL
    QLabel *Statictext6; // EMAIL
    DateText *TextoFecha;

    bool ShowCompanyLogo = false;
    QPixmap CompanyLogo;

    void LoadCompanyHeader();
    void FreeCompanyLogo() { CompanyLogo = QPixmap(); }
    // Where and how large the company logo is drawn; empty when no logo is shown.
    QRect CompanyLogoRect() const;

    void BitbtnFactCLICK();
    void BitbtnConfCLICK();
    void BitbtnCliCLICK();
    void BitbtnMercCLICK();
    void BitbtnInformesCLICK();
    void BitbtnAyudaCLICK();

protected:
    void paintEvent(QPaintEvent *event) override;
    // Enter presses the focused button, as the space bar does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    Store &m_store; // the data this window reads and writes
    void Form2CREATE();
    void Form2PAINT();
    void createControls();
    void showWorkingWindow(Form *window);
};

extern TForm2 *Form2;
