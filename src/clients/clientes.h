#pragma once

class Store;

#include "forms/recordlistwindow.h"

#include <cstdint>

class TBitBtn;

// The register of clients and providers: one row per record of clientes.txt, in file order, row i standing
// for record i + 1. New and changed records go through the editor TForm5; deletion is done here.
class TForm4 : public RecordListWindow
{
    Q_OBJECT

public:
    explicit TForm4(Store &store, QWidget *parent = nullptr);

    QWidget *Shape1; // the background
    TBitBtn *BitbtnCrear;
    TBitBtn *BitbtnMod;
    TBitBtn *BitbtnEli;
    TBitBtn *Bitbtn4; // help
    TBitBtn *BitbtnCerrar;

    void BitbtnCrearCLICK();
    void BitbtnModCLICK();
    void BitbtnEliCLICK();
    void Bitbtn4CLICK();

protected:
    void FormShow() override; // Form4SHOW
    std::unique_ptr<ListRows> readRows() override;
    TBitBtn *mainButton() const override { return BitbtnMod; }

private:
    Store &m_store; // the data this window reads and writes
    void Form4CREATE();
    void createControls();
};

extern TForm4 *Form4;
