// The client windows when clientes.txt is damaged, missing or cannot be written, and how they close.
#include "clients/clientstest.h"

#include "clients/adicionar.h"
#include "clients/clientes.h"
#include "forms/controls.h"
#include "forms/recordlistview.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QTest>

#include <filesystem>

namespace {

// Puts the client windows in front of a clientes.txt that is damaged, read-only or gone, and
// checks that the failure is reported and that neither the file nor the typed text is lost. The
// tests change the file on disk before or during a list session, and setReadOnly takes away and
// gives back the write permission while the editor is open. The last tests turn to the windows
// themselves: closing by Escape, tooltips of cut cells, room for labels and the filter on the code
// box.
void setReadOnly(const ProgramDir &dir, bool readOnly)
{
    using std::filesystem::perms;
    // The two modes differ in owner_write alone, that is 0444 against 0644.
    const perms mode = readOnly ? perms::owner_read | perms::group_read | perms::others_read
                                : perms::owner_read | perms::owner_write | perms::group_read | perms::others_read;
    // permissions replaces the whole mode by default, so the file ends with exactly these bits
    // whatever it had before.
    std::filesystem::permissions(QFile::encodeName(dir.filePath(QStringLiteral("clientes.txt"))).toStdString(), mode);
}

TEST_F(ClientsTest, aDamagedHeaderIsReportedAndTheFileNeverWritten)
{
    // "6O" for "60": the name and every field after it cannot be read.
    std::string damaged = fixture;
    // Ten characters replace ten, so the header keeps its length and the one thing wrong is a
    // letter O in the place of a zero.
    damaged.replace(damaged.find("NOMBRE-A60"), 10, "NOMBRE-A6O");
    dir.write(QStringLiteral("clientes.txt"), damaged);
    // A Yes is ready in case the deletion asks, so it is not a No that keeps the file as it was.
    seams.confirmAnswers = { true };
    inList([&] {
        ASSERT_EQ(seams.messages.size(), 1u) << "reported once as the list shows";
        EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("clientes.txt")));
        ASSERT_EQ(rowCount(), 6);
        // The code comes before the damaged name in the header, so it can still be read, while the
        // four other columns stay empty.
        EXPECT_EQ(row(0), (QStringList { "C-001", "", "", "", "" })) << "no \"X\" for the fields it could not read";
        click(Form4, QStringLiteral("BitbtnCrear")); // no editor: nothing typed would be saved
        selectRow(0);
        click(Form4, QStringLiteral("BitbtnMod"));
        // Selected again so that the deletion does not depend on what the failed modification did
        // to the selection.
        selectRow(0);
        click(Form4, QStringLiteral("BitbtnEli"));
    });
    EXPECT_EQ(seams.modalWindows, std::vector<QString> { QStringLiteral("Form4") });
    int errors = 0;
    for (const RecordedMessage &message : seams.messages) {
        if (message.kind != MessageKind::Error)
            continue;
        ++errors;
        EXPECT_TRUE(message.text.contains(QStringLiteral("clientes.txt"))) << message.text.toStdString();
    }
    // One error from showing the list and one from each of the three buttons: 1 + 3 = 4. Messages
    // of another kind, such as a question, are passed over above.
    EXPECT_EQ(errors, 4);
    EXPECT_EQ(clients(), damaged);
}

TEST_F(ClientsTest, aFailedSaveKeepsTheEditorOpenWithWhatWasTyped)
{
    for (const char *button : { "BitbtnCrear", "BitbtnMod" }) {
        SCOPED_TRACE(button);
        // Read anew on each pass and not taken from fixture, because the BitbtnCrear pass ends
        // with a successful save that changes the file.
        const std::string before = clients();
        // Without this the second pass would also count the error of the first, and the check for
        // one message would fail.
        seams.messages.clear();
        inEditor([&](TForm5 *editor) {
            editor->EditCodigo->setText(QStringLiteral("N-1"));
            editor->EditNombre->setText(QStringLiteral("Escrito a mano"));
            setReadOnly(dir, true); // by its owner
            click(editor, QStringLiteral("BitbtnAdd"));
            EXPECT_TRUE(editor->isVisible());
            EXPECT_EQ(editor->ModalResult(), mrNone);
            EXPECT_EQ(editor->EditNombre->text(), QStringLiteral("Escrito a mano"));
            EXPECT_EQ(clients(), before);
            // Must come before the step returns, since the second press follows it and has to find
            // the file writable.
            setReadOnly(dir, false); // then Aceptar again
        });
        inList([&] {
            selectRow(0);
            click(Form4, QLatin1String(button));
        });
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
        EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("clientes.txt")));
        EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("sólo lectura")));
        EXPECT_NE(clients().find("Escrito a mano"), std::string::npos);
    }
}

TEST_F(ClientsTest, theListShowsNothingOnceTheFileIsGone)
{
    inList([&] {
        ASSERT_EQ(rowCount(), 6);
        ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("clientes.txt"))));
        // Showing the list is what makes it read the file again; until then it would keep the six
        // rows read earlier.
        Form4->hide(); // shown again as after the editor
        Form4->show();
        EXPECT_EQ(rowCount(), 0);
        EXPECT_TRUE(noRowSelected());
    });
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("clientes.txt")));
    EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("no existe")));
}

TEST_F(ClientsTest, escapeClosesTheEditorAndTheListAsCerrarDoes)
{
    seams.confirmAnswers = { true }; // the name typed is thrown away only when the user says so
    // Steps are used in the order the windows open, so this one belongs to the list. Its click on
    // BitbtnCrear opens the editor, which runs the second step to its end before the click returns
    // and Escape is sent to the list.
    seams.modalSteps.push_back([](Form *form) {
        ASSERT_EQ(form, Form4);
        click(Form4, QStringLiteral("BitbtnCrear"));
        Form4->Listview1->setFocus();
        QTest::keyClick(Form4->Listview1, Qt::Key_Escape);
        EXPECT_FALSE(Form4->isVisible());
    });
    seams.modalSteps.push_back([](Form *form) {
        ASSERT_EQ(form, Form5);
        // Changes the name so that Escape has something to ask about; the single Yes above answers
        // it.
        Form5->EditNombre->setText(QStringLiteral("No se guarda"));
        Form5->EditNombre->setFocus();
        QTest::keyClick(Form5->EditNombre, Qt::Key_Escape);
        EXPECT_FALSE(Form5->isVisible());
    });
    EXPECT_EQ(Form4->ShowModal(), mrCancel);
    EXPECT_EQ(seams.modalWindows, (std::vector<QString> { "Form4", "Form5" }));
    EXPECT_EQ(clients(), fixture);
}

TEST_F(ClientsTest, cellsCutByTheirColumnShowTheirWholeTextAsTooltip)
{
    const std::string longPhone = "442 212 3344 ext. 123456";
    // Written before the list opens, because it reads the file when shown. The fixture fills rows
    // 0 to 5, so the added client is row 6, and its phone is in column 3.
    dir.write(QStringLiteral("clientes.txt"), fixture + clientLine({ { "CODIGO", "L-1" }, { "TEL", longPhone } }));
    inList([&] {
        const RecordListModel *model = list()->recordModel();
        EXPECT_EQ(list()->cutCellText(model->index(6, 3)), QString::fromLatin1(longPhone.c_str()));
        EXPECT_EQ(list()->cutCellText(model->index(6, 0)), QString()) << "a code that shows whole has no tooltip";
    });
}

TEST_F(ClientsTest, editorLabelsEndBeforeTheirBoxes)
{
    // Pairs each label with the box beside it; x positions can be compared below only if both have
    // the same parent.
    const std::pair<QLabel *, QWidget *> pairs[]
        = { { Form5->Statictext1, Form5->EditCodigo }, { Form5->Statictext14, Form5->Combobox1 },
              { Form5->Statictext15, Form5->Combobox2 }, { Form5->Statictext6, Form5->EditEstado },
              { Form5->Statictext8, Form5->EditPais }, { Form5->Statictext11, Form5->EditRegT },
              { Form5->Statictext12, Form5->EditEMail }, { Form5->Statictext16, Form5->TextoFecha } };
    for (const auto &[text, box] : pairs) {
        EXPECT_GE(text->width(), text->sizeHint().width()) << text->objectName().toStdString() << " is cut";
        // QRect::right() is x + width - 1, the last pixel inside the label. A label at 10 with
        // width 50 ends at 59, so a box at 60 passes and one at 59 fails.
        EXPECT_LT(text->geometry().right(), box->x()) << text->objectName().toStdString() << " runs under its box";
        EXPECT_GE(box->width(), 40) << box->objectName().toStdString();
    }
}

TEST_F(ClientsTest, aPastedCodeIsFilteredAsTypedAndSmallEnyeBecomesCapital)
{
    // Shown without a modal loop, so no queued step is needed and the test hides the form itself
    // at the end.
    Form5->show();
    Form5->EditCodigo->setText(QString());
    QApplication::clipboard()->setText(QStringLiteral(" ab é.x "));
    Form5->EditCodigo->setFocus();
    QTest::keyClick(Form5->EditCodigo, Qt::Key_V, Qt::ControlModifier);
    // From " ab é.x " the spaces, the accented letter and the dot are dropped, and a, b and x
    // become capitals. The ñ typed next is kept as Ñ, so the filter is not limited to A to Z.
    EXPECT_EQ(Form5->EditCodigo->text(), QStringLiteral("ABX"));
    typeText(Form5->EditCodigo, QStringLiteral("ñ"));
    EXPECT_EQ(Form5->EditCodigo->text(), QStringLiteral("ABXÑ"));
    Form5->hide();
}

} // namespace
