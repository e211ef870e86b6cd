/*
 * Copies what the editor's controls show into plain structures, one for storing the invoice and
 * one for printing it, and turns a picture file into PNG bytes. Both gatherers read the boxes and
 * the grid's cells as they are at that moment and change nothing in the form. The grid's cells do
 * not include text still being typed in an open cell editor, so InvoiceGrid::finishEditing has to
 * come first. The print values must be gathered after the save, since they leave out the last grid
 * line.
 */
#include "invoicing/invoicegather.h"

#include "forms/controls.h"
#include "forms/text.h"
#include "invoicing/factura.h"
#include "invoicing/invoicegrid.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>

namespace {

std::string text(const QLineEdit *box)
{
    return ToL1(box->text());
}

std::string text(const QComboBox *box)
{
    return ToL1(box->currentText());
}

} // namespace

// Takes the buyer's code and the percentages, from which the discount and tax amounts can be
// worked out again. The amounts themselves go to the printed invoice instead.
InvoiceToSave GatherInvoiceToSave(const TForm9 &form)
{
    InvoiceToSave invoice;
    Invoice &header = invoice.header;
    header.number = text(form.EditNF);
    header.date = text(form.EditFecha);
    header.sendBy = text(form.EditEnviar);
    header.paymentType = text(form.ComboboxP);
    header.buyer = text(form.ComboboxCN1);
    header.address1 = text(form.EditDir11);
    header.address2 = text(form.EditDir12);
    header.shipTo1 = text(form.EditDir21);
    header.shipTo2 = text(form.EditDir22);
    header.seller = text(form.EditV);
    header.otherCharges = text(form.EditOtros);
    header.discount = text(form.EditDes1);
    header.tax = text(form.EditImp1);
    header.comment1 = text(form.EditC1);
    header.comment2 = text(form.EditC2);
    header.comment3 = text(form.EditC3);
    header.dueDate = text(form.EditVence);
    header.total = ToL1(form.Statictext1->text());
    header.paid = text(form.EditPagado);
    // Takes all the grid's lines, empty ones included, and of each the four cells before the line
    // amount.
    invoice.lines = form.StringGrid1->lines();
    return invoice;
}

InvoicePrintValues GatherInvoicePrintValues(const TForm9 &form)
{
    InvoicePrintValues values;
    InvoicePrintHeader &header = values.header;
    header.number = text(form.EditNF);
    header.date = text(form.EditFecha);
    header.dueDate = text(form.EditVence);
    header.buyerName = text(form.ComboboxCC1);
    header.shipTo1 = text(form.EditDir21);
    header.shipTo2 = text(form.EditDir22);
    header.sendBy = text(form.EditEnviar);
    header.paymentType = text(form.ComboboxP);
    header.seller = text(form.EditV);
    header.otherCharges = text(form.EditOtros);
    header.subTotal = text(form.EditSub);
    header.discount = text(form.EditDes2);
    header.tax = text(form.EditImp2);
    header.total = ToL1(form.Statictext1->text());
    header.comment1 = text(form.EditC1);
    header.comment2 = text(form.EditC2);
    header.comment3 = text(form.EditC3);
    header.paid = text(form.EditPagado);
    header.balance = text(form.EditSaldo);
    header.buyerCode = text(form.ComboboxCN1);
    header.address1 = text(form.EditDir11);
    header.address2 = text(form.EditDir12);
    // Every grid line but the last, the empty one the save added.
    const InvoiceGrid *grid = form.StringGrid1;
    for (int line = 0; line + 1 < grid->lineCount(); ++line) {
        const auto cell = [&](InvoiceGrid::Column column) { return ToL1(grid->cellText(column, line)); };
        values.lines.push_back({ .code = cell(InvoiceGrid::CodeColumn),
            .description = cell(InvoiceGrid::DescColumn),
            .quantity = cell(InvoiceGrid::QuantityColumn),
            .price = cell(InvoiceGrid::PriceColumn),
            .amount = cell(InvoiceGrid::AmountColumn) });
    }
    return values;
}

// An unreadable picture and a failed conversion give the same empty result, so the caller has a
// single case to handle.
std::string PictureFileAsPng(const std::string &fileName)
{
    QImage picture;
    if (!picture.load(L1(fileName)))
        return {};
    QByteArray png;
    // The buffer writes into png, which therefore holds the complete picture once save returns
    // true.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        return {};
    // Copies by length, so the zero bytes inside a PNG do not cut it short.
    return png.toStdString();
}
