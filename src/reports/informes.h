#pragma once

class Store;

#include "core/reports/catalog.h"
#include "forms/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QSpinBox;
class QTableView;
class ReportTableModel;
class SalesMonthChart;
class TBitBtn;

// "Informes": one report at a time, chosen from the catalogue, with its period or its days ahead where it has
// them, as a table (and a bar chart of the months' sales), exported as CSV or printed through the browser.
class TFormInformes : public Form
{
    Q_OBJECT

public:
    explicit TFormInformes(Store &store, QWidget *parent = nullptr);

    QComboBox *ComboInforme;
    QLabel *LabelDesde;
    QLineEdit *EditDesde;
    QLabel *LabelHasta;
    QLineEdit *EditHasta;
    QLabel *LabelDias;
    QSpinBox *SpinDias;
    QTableView *TablaInforme;
    SalesMonthChart *GraficoVentas;
    QLabel *LabelNotas;
    TBitBtn *BitbtnCsv;
    TBitBtn *BitbtnImprimir;
    TBitBtn *BitbtnAyuda;
    TBitBtn *BitbtnCerrar;

    ReportKind shownKind() const;
    const Report &shownReport() const;
    ReportTableModel *model() const { return m_model; }

    void ComboInformeCHANGE();
    void PeriodoEXIT();
    void TablaInformeDBLCLICK(const QModelIndex &index);
    void BitbtnCsvCLICK();
    void BitbtnImprimirCLICK();
    void BitbtnAyudaCLICK();

protected:
    void FormShow() override;

private:
    Store &m_store; // the data this window reads and writes
    void createControls();
    // Runs the chosen report and shows it; a period box that does not read shows nothing until it is mended.
    void showReport();
    bool readRequest(ReportRequest &request, QString &problem) const;
    void showNotes(const QString &problem = QString());

    ReportTableModel *m_model;
    ReportPeriod m_period; // the period of the report shown
};

// Created when the menu first opens it.
extern TFormInformes *FormInformes;
