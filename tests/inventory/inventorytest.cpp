/*
 * Runs the program's own windows on a directory filled with known stock data and lets a test drive
 * them from code. A modal call blocks until its window closes, so what happens inside is queued in
 * the seams beforehand: the list's step goes to the front and editor steps to the back, so editor
 * steps queued before inList still come after it. Results are read back from the files, not from
 * the windows. The data must be written before the windows are created, and TearDown destroys them
 * while the directory still exists.
 */
#include "inventory/inventorytest.h"

#include "app/startup.h"
#include "core/store/txtdb.h"
#include "forms/controls.h"
#include "forms/recordlistview.h"
#include "inventory/inventario.h"
#include "inventory/productos.h"
#include "resources/zeltravstrconst.h"

#include "support/testfiles.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

InventoryTest::InventoryTest(const QString &inventoryFixture)
    : fixture(::inventoryFixture(inventoryFixture))
{
}

void InventoryTest::SetUp()
{
    dir.write(QStringLiteral("inventario.txt"), fixture);
    dir.write(QStringLiteral("categoria.txt"), inventoryFixture(QStringLiteral("categoria.txt")));
    dir.write(QStringLiteral("clientes.txt"), inventoryFixture(QStringLiteral("clientes.txt")));
    prepare();
    CreateForms(dir.store());
}

void InventoryTest::TearDown()
{
    DestroyForms();
}

int32_t InventoryTest::inList(const QString &verCaption, const std::function<void()> &actions)
{
    seams.modalSteps.push_front([actions](Form *form) {
        EXPECT_EQ(form, Form6);
        actions();
        if (form->isVisible())
            click(form, QStringLiteral("Bitbtn1"));
    });
    // PickProduct sets up the list for choosing by itself; only browsing needs the caption set
    // here before the list is shown.
    if (verCaption != rsaver) {
        const std::optional<std::string> code = Form6->PickProduct();
        // The pick hands back the chosen product's code, and nothing when none was chosen.
        EXPECT_EQ(code, Form6->Tag == 0 ? std::nullopt : std::optional(field(Form6->Tag, "CODIGO")));
        return Form6->Tag;
    }
    Form6->BitbtnVer->SetCaption(verCaption);
    Form6->ShowModal();
    return Form6->Tag;
}

void InventoryTest::inEditor(const std::function<void(TForm7 *)> &fill, const QString &button)
{
    seams.modalSteps.push_back([fill, button](Form *form) {
        ASSERT_EQ(form, Form7);
        if (fill)
            fill(Form7);
        if (!button.isEmpty())
            click(form, button);
    });
}

int InventoryTest::openEditor(
    const QString &mode, int32_t record, const std::function<void(TForm7 *)> &fill, const QString &button)
{
    // The step has to be queued first, because the call below returns only after the editor has
    // closed. For rsnuevo the record number is not used, so callers pass 0.
    inEditor(fill, button);
    if (mode == rsnuevo)
        Form7->CreateNew();
    else if (mode == rsmodificar)
        Form7->EditStored(field(record, "CODIGO"));
    else
        Form7->ViewStored(field(record, "CODIGO"));
    return Form7->ModalResult();
}

QStringList InventoryTest::row(int index) const
{
    QStringList texts;
    const RecordListModel *model = Form6->Listview1->recordModel();
    for (int column = 0; column < model->columnCount(); ++column)
        texts << model->cellText(index, column);
    return texts;
}

int InventoryTest::rowCount() const
{
    return Form6->Listview1->rowCount();
}

void InventoryTest::selectRow(int index) const
{
    // Rows count from 0 and records from 1, so row 0 is record 1.
    Form6->Listview1->selectRecord(index + 1);
}

std::string InventoryTest::field(int32_t record, const char *name) const
{
    // A table opened anew on every call reads what the file holds now, even while an editor is
    // open.
    TTXTDB table("inventario.txt");
    table.Open();
    table.setCurrent(record);
    return table.GetField(name);
}

int32_t InventoryTest::recordCount() const
{
    TTXTDB table("inventario.txt");
    table.Open();
    return table.recordCount();
}

std::string inventoryFixture(const QString &name)
{
    return ReadWholeFile(QFile::encodeName(QStringLiteral(ZELTRAV_FIXTURES_DIR "/inventory/") + name).toStdString());
}

void typeInto(QWidget *box, const QString &text)
{
    auto *edit = qobject_cast<QLineEdit *>(box);
    ASSERT_NE(edit, nullptr);
    // Only in the active window do focus changes reach the box, and leaving the box is part of its rules.
    activateWindowOf(edit);
    edit->setFocus();
    edit->selectAll();
    edit->insert(text); // the whole new text at once, as a paste: a cleared amount box never stays empty
    edit->clearFocus();
}

QString amount14(const char *value)
{
    // For example 12.50 has five characters and gets nine blanks in front.
    return QString::fromLatin1(value).rightJustified(14);
}
