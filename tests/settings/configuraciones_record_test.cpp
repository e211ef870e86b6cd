// The settings window over the record of conf.txt: what a showing loads, what Aceptar writes, what
// closing otherwise leaves alone.

#include "settingstest.h"

#include "forms/controls.h"
#include "forms/text.h"
#include "resources/zeltravstrconst.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// One row joins an edit box to the conf.txt field it edits, so loops can set a box through the
// window and then check the same field in the file.
struct EditField
{
    const char *edit;
    const char *field;
    // Checked against the box's own limit in the layout test. Values typed in the other tests stay
    // below it, so any cutting there comes from the table.
    int maxLength;
};

// The box numbers run against the field order: Edit6 holds NOMBRE and Edit1 holds EMAIL. Take the
// pairing from here instead of deriving it from the digit.
const EditField kEditFields[] = {
    { "Edit6", "NOMBRE", 60 },
    { "Edit5", "SLOGAN", 30 },
    { "Edit4", "DIR1", 40 },
    { "Edit3", "CIUDAD", 40 },
    { "Edit2", "TEL", 40 },
    { "Edit1", "EMAIL", 60 },
    { "EditNavegador", "NAVEGADOR", 60 },
    { "EditParametros", "PARAMETROS", 100 },
};

// Runs parallel to kFlagFields: index i names the check box here and its field there. The loops
// over both count to a literal 7, so a new flag means changing both arrays and those bounds.
const char *const kFlags[]
    = { "Checkbox1", "Checkbox2", "Checkbox3", "Checkbox4", "Checkbox5", "Checkbox6", "Checkbox7" };
const char *const kFlagFields[] = { "PNOMBRE", "PSLOGAN", "PDIR1", "PCIUDAD", "PTEL", "PEMAIL", "PLOGO" };

// Looks the box up by its layout name rather than by a member of the form, which lets the rows of
// kEditFields drive it.
QString text(TForm3 *form, const char *edit)
{
    return child<TEdit>(form, QLatin1String(edit))->text();
}

// i indexes kFlags and must lie in 0 to 6; box 0 is Checkbox1.
QCheckBox *flag(TForm3 *form, int i)
{
    return child<QCheckBox>(form, QLatin1String(kFlags[i]));
}

} // namespace

// The form is built but not shown here, so everything checked comes from its construction and
// nothing from loading conf.txt.
TEST(SettingsLayout, controlsCarryTheirLayoutNamesLimitsAndCaptions)
{
    ProgramDir dir;
    TForm3 form(dir.store());
    EXPECT_EQ(form.Caption(), QStringLiteral("Configuraciones"));
    EXPECT_EQ(form.size(), QSize(639, 479));
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(128, 128, 0));
    for (const EditField &row : kEditFields) {
        SCOPED_TRACE(row.edit);
        auto *edit = child<TEdit>(&form, QLatin1String(row.edit));
        // Stops the whole test on a missing box, since the next line dereferences the pointer.
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->maxLength(), row.maxLength);
    }
    auto *notebook = child<QTabWidget>(&form, QStringLiteral("Notebook1"));
    ASSERT_NE(notebook, nullptr);
    ASSERT_EQ(notebook->count(), 3);
    EXPECT_EQ(notebook->tabText(0), QStringLiteral("Empresa"));
    EXPECT_EQ(notebook->tabText(1), QStringLiteral("Programa"));
    EXPECT_EQ(notebook->tabText(2), QStringLiteral("Acerca de"));

    // The ampersands are part of the expected text: they mark the shortcut letter, so "Ay&uda"
    // answers to Alt+U and "&Aceptar" to Alt+A.
    const std::pair<const char *, QString> captions[] = {
        { "Label8", QStringLiteral("Imprimir") },
        { "Label10", QStringLiteral("Parámetros:") },
        { "Bitbtn1", QStringLiteral("&Aceptar") },
        { "BitbtnCerrar", QStringLiteral("&Cerrar") },
        { "Bitbtn3", QStringLiteral("Ay&uda") },
        { "Button1", QStringLiteral("Predeterminado") },
        { "Button3", QStringLiteral("Probar") },
        { "Button2", QStringLiteral("...") },
        { "Statictext1", rsweb },
        { "Label11", rsversion },
        { "Label12", rsinfo1 },
        { "Label13", rsinfo2 },
        { "Label14", QStringLiteral("Info:") },
        { "Label15", rscontacto },
    };
    for (const auto &[name, caption] : captions) {
        SCOPED_TRACE(name);
        QWidget *widget = child<QWidget>(&form, QLatin1String(name));
        ASSERT_NE(widget, nullptr);
        // QWidget has no text() of its own, but labels and buttons both publish a "text" property,
        // so one loop serves both kinds. A widget without it would give an invalid variant, which
        // toString() turns into an empty string.
        const QVariant shown = widget->property("text");
        EXPECT_EQ(shown.toString(), caption);
    }
    EXPECT_TRUE(child<QPushButton>(&form, QStringLiteral("Bitbtn1"))->isDefault());
    EXPECT_EQ(child<QWidget>(&form, QStringLiteral("BitbtnLogo"))->size(), QSize(158, 89));
    EXPECT_EQ(child<QLabel>(&form, QStringLiteral("Image1"))->pixmap().size(), QSize(435, 93));
    const QFont web = form.Statictext1->font();
    EXPECT_TRUE(web.bold() && web.underline());
    EXPECT_EQ(form.Statictext1->palette().color(QPalette::WindowText), QColor(Qt::red));
    // Without three states a click would go straight from unchecked to checked and skip the grey
    // state that the click test steps through.
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(flag(&form, i)->isTristate()) << kFlags[i];
}

// The checks run inside the step, while the window is on screen and its controls are already
// filled. The click on BitbtnCerrar at the end of the step closes it again.
TEST(SettingsShow, fillsEveryControlFromTheRecord)
{
    ProgramDir dir;
    // Must come before the showing, because that is when the controls take their values from the
    // file.
    dir.write(QStringLiteral("conf.txt"), settingsFixture(QStringLiteral("conf_banderas.txt")));
    Seams seams;
    TForm3 form(dir.store());
    showSettings(form, seams, [](TForm3 *shown) {
        const std::pair<const char *, QString> expected[] = {
            { "Edit6", QStringLiteral("Papelería El Ñandú") },
            { "Edit5", QStringLiteral("Útiles para la escuela") },
            { "Edit4", QStringLiteral("Calle Olmo 12") },
            { "Edit3", QStringLiteral("Mérida, Yuc.") },
            { "Edit2", QStringLiteral("999 123 4567") },
            { "Edit1", QStringLiteral("ventas@nandu.example") },
            { "EditNavegador", QStringLiteral("firefox") },
            { "EditParametros", QStringLiteral("-new-tab") },
        };
        for (const auto &[edit, value] : expected)
            EXPECT_EQ(text(shown, edit), value) << edit;
        // PNOMBRE 2, PSLOGAN 0, PDIR1 1, PCIUDAD 9, PTEL blank, PEMAIL x, PLOGO 0
        const bool checked[] = { true, false, true, true, false, false, false };
        // A number other than zero counts as set, so 2, 1 and 9 give a checked box, while 0, a
        // blank and the letter x give an unchecked one. No stored value leads to the grey state,
        // and the caption follows the box: Sí when checked, otherwise No.
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(flag(shown, i)->checkState(), checked[i] ? Qt::Checked : Qt::Unchecked) << kFlags[i];
            EXPECT_EQ(flag(shown, i)->text(), checked[i] ? QStringLiteral("Sí") : QStringLiteral("No")) << kFlags[i];
        }
        click(shown, QStringLiteral("BitbtnCerrar"));
    });
    // The flag holding a letter reads as not set, and showing the record says so, once.
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_TRUE(seams.messages[0].text.startsWith(
        QString::fromUtf8("El archivo conf.txt tiene registros dañados: línea 2, campo PEMAIL: «x» no es un número.")))
        << seams.messages[0].text.toStdString();
}

// One form object is shown twice. A second form would start with fresh controls and could not
// reveal changes left over from the first showing.
TEST(SettingsShow, everyShowingReloadsTheRecordSoAbandonedChangesAreForgotten)
{
    ProgramDir dir;
    Seams seams;
    TForm3 form(dir.store());
    // Both expected texts are read from the file before the window opens, so they hold whatever
    // the shipped record contains. confField gives stored bytes, which L1 turns into a QString for
    // the comparison.
    const QString name = L1(confField("NOMBRE"));
    const QString navegador = L1(confField("NAVEGADOR"));
    showSettings(form, seams, [](TForm3 *shown) {
        shown->Edit6->setText(QStringLiteral("Otro nombre"));
        shown->Checkbox1->setCheckState(Qt::Unchecked);
        shown->EditNavegador->setText(QStringLiteral("/usr/bin/otro"));
        click(shown, QStringLiteral("BitbtnCerrar"));
    });
    // If loading happened only at the first showing, the three edits abandoned above would still
    // be in the controls here.
    showSettings(form, seams, [&](TForm3 *shown) {
        EXPECT_EQ(shown->Edit6->text(), name);
        EXPECT_EQ(shown->Checkbox1->checkState(), Qt::Checked);
        EXPECT_EQ(shown->EditNavegador->text(), navegador);
        click(shown, QStringLiteral("BitbtnCerrar"));
    });
}

// Accepting at once must keep the shipped file as it is, while a record with odd flags comes back
// in normal form: a flag is written as 0 or 1 even if it was read as 2 or 9.
TEST(SettingsAceptar, withoutChangesRewritesTheSameValuesWithFlagsAsZeroOrOne)
{
    // An empty second name marks the case that uses the conf.txt already in the program directory.
    // Its first name is then just a label for the trace and is not opened as a fixture.
    const std::pair<std::string, std::string> cases[] = {
        { "shipped data", "" }, // written back byte for byte
        { "conf_banderas.txt", "conf_banderas_guardado.txt" },
    };
    for (const auto &[input, output] : cases) {
        SCOPED_TRACE(input);
        ProgramDir dir;
        if (!output.empty())
            dir.write(QStringLiteral("conf.txt"), settingsFixture(QString::fromStdString(input)));
        // For the shipped data the expectation is the file's own content, so it has to be read
        // before Aceptar rewrites it.
        const std::string expected
            = output.empty() ? dir.read(QStringLiteral("conf.txt")) : settingsFixture(QString::fromStdString(output));
        Seams seams;
        TForm3 form(dir.store());
        const int result = showSettings(form, seams, [](TForm3 *shown) { click(shown, QStringLiteral("Bitbtn1")); });
        EXPECT_EQ(result, mrOk);
        EXPECT_EQ(dir.read(QStringLiteral("conf.txt")), expected);
        // Only the flag holding a letter is said, as the window shows the record.
        ASSERT_EQ(seams.messages.size(), output.empty() ? 0u : 1u);
        // Guards the index: in the shipped case the list is empty and has no element 0.
        if (!output.empty()) {
            EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("PEMAIL")));
        }
    }
}

// Each box gets a text that contains its own field name, so two fields swapped on saving would
// show up as a mismatch.
TEST(SettingsAceptar, writesEveryFieldAndEachFlagAsOneOnlyWhenChecked)
{
    ProgramDir dir;
    Seams seams;
    TForm3 form(dir.store());
    // Greyed counts as not checked, in the caption and in the file.
    const Qt::CheckState states[] = { Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked, Qt::Checked, Qt::Unchecked,
        Qt::PartiallyChecked, Qt::Checked };
    showSettings(form, seams, [&](TForm3 *shown) {
        for (const EditField &row : kEditFields) {
            auto *edit = child<TEdit>(shown, QLatin1String(row.edit));
            // typeText goes through the box as keystrokes, so the loaded text must be removed
            // first or the new text would be mixed with it. The longest value, ñ-PARAMETROS, has
            // 12 characters and fits even the narrowest limit of 30.
            edit->clear();
            typeText(edit, QStringLiteral("ñ-") + QLatin1String(row.field));
        }
        for (int i = 0; i < 7; ++i) {
            flag(shown, i)->setCheckState(states[i]);
            EXPECT_EQ(flag(shown, i)->text(), states[i] == Qt::Checked ? QStringLiteral("Sí") : QStringLiteral("No"));
        }
        click(shown, QStringLiteral("Bitbtn1"));
    });
    // The file holds ISO 8859-1, where ñ is the single byte F1; in UTF-8 it would be the two bytes
    // C3 B1 and this comparison would fail.
    for (const EditField &row : kEditFields)
        EXPECT_EQ(confField(row.field), std::string("\xF1-") + row.field);
    // Read in field order, the seven states give 0, 1, 0, 1, 0, 0, 1: the two greyed flags, PDIR1
    // and PEMAIL, are stored as 0.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(confField(kFlagFields[i]), states[i] == Qt::Checked ? "1" : "0") << kFlagFields[i];
    EXPECT_EQ(confField("LOGO"), ""); // as read
}

TEST(SettingsAceptar, clickingAFlagCyclesThroughGreyAndUpdatesItsCaption)
{
    ProgramDir dir;
    Seams seams;
    TForm3 form(dir.store());
    showSettings(form, seams, [](TForm3 *shown) {
        QCheckBox *box = shown->Checkbox2; // checked in the shipped data
        // Qt steps a three-state box from unchecked to grey to checked and round again. Starting
        // from checked, the first click therefore clears it and the third brings it back to where
        // it began.
        const std::pair<Qt::CheckState, QString> cycle[] = { { Qt::Unchecked, QStringLiteral("No") },
            { Qt::PartiallyChecked, QStringLiteral("No") }, { Qt::Checked, QStringLiteral("Sí") } };
        for (const auto &[state, caption] : cycle) {
            box->click();
            EXPECT_EQ(box->checkState(), state);
            EXPECT_EQ(box->text(), caption);
        }
        click(shown, QStringLiteral("BitbtnCerrar"));
    });
}

// The texts all fit the limits of their boxes; "Útiles para la escuela" has 22 characters against
// 30 in Edit5. What is lost in the saved file is thus cut by the narrower widths in the header of
// conf_estrecho.txt.
TEST(SettingsAceptar, valuesLongerThanTheirFieldAreCutByTheTable)
{
    ProgramDir dir;
    dir.write(QStringLiteral("conf.txt"), settingsFixture(QStringLiteral("conf_estrecho.txt")));
    Seams seams;
    TForm3 form(dir.store());
    showSettings(form, seams, [](TForm3 *shown) {
        shown->Edit6->setText(QStringLiteral("Papelería El Ñandú"));
        shown->Edit5->setText(QStringLiteral("Útiles para la escuela"));
        shown->Edit4->setText(QStringLiteral("Calle Olmo 12"));
        shown->Edit3->setText(QStringLiteral("Mérida, Yuc."));
        shown->Edit2->setText(QStringLiteral("999 123 4567"));
        shown->Edit1->setText(QStringLiteral("ventas@nandu.example"));
        shown->EditNavegador->setText(QStringLiteral("/usr/local/bin/navegador"));
        shown->EditParametros->setText(QStringLiteral("--kiosk"));
        click(shown, QStringLiteral("Bitbtn1"));
    });
    // Comparing the whole file also proves that a cut value does not push the fields after it out
    // of place.
    EXPECT_EQ(dir.read(QStringLiteral("conf.txt")), settingsFixture(QStringLiteral("conf_estrecho_guardado.txt")));
}

// The key goes to Edit5 and not to the button, so this passes only while Enter in a box reaches
// Aceptar, the default button.
TEST(SettingsAceptar, enterInAnEditBoxPressesAceptar)
{
    ProgramDir dir;
    Seams seams;
    TForm3 form(dir.store());
    const int result = showSettings(form, seams, [](TForm3 *shown) {
        shown->Edit5->setText(QStringLiteral("Con Enter"));
        QTest::keyClick(shown->Edit5, Qt::Key_Return);
        // Checked straight after the key, inside the step: the window must already have closed
        // because of Enter, as nothing else in the step closes it.
        EXPECT_FALSE(shown->isVisible());
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(confField("SLOGAN"), "Con Enter");
}

// Each way out gets its own directory, form and edits, so a write caused by one cannot hide behind
// another.
TEST(SettingsClose, cerrarOrTheWindowManagerWriteNothing)
{
    const std::pair<const char *, std::function<void(TForm3 *)>> closers[] = {
        { "Cerrar", [](TForm3 *shown) { click(shown, QStringLiteral("BitbtnCerrar")); } },
        { "window manager", [](TForm3 *shown) { shown->close(); } },
        { "Escape", [](TForm3 *shown) { QTest::keyClick(shown->Edit6, Qt::Key_Escape); } },
    };
    for (const auto &[how, closeIt] : closers) {
        SCOPED_TRACE(how);
        ProgramDir dir;
        const std::string before = dir.read(QStringLiteral("conf.txt"));
        Seams seams;
        TForm3 form(dir.store());
        const int result = showSettings(form, seams, [&](TForm3 *shown) {
            // Every control is changed before closing. With untouched controls, a save made by
            // mistake could write the same bytes again and go unnoticed.
            for (const EditField &row : kEditFields)
                child<TEdit>(shown, QLatin1String(row.edit))->setText(QStringLiteral("cambiado"));
            // Loaded flags are either checked or unchecked, so this turns each one into its
            // opposite.
            for (int i = 0; i < 7; ++i)
                flag(shown, i)->setCheckState(flag(shown, i)->isChecked() ? Qt::Unchecked : Qt::Checked);
            closeIt(shown);
            EXPECT_FALSE(shown->isVisible());
        });
        // Closing by button, by the window manager or by Escape must all give the caller the same
        // result.
        EXPECT_EQ(result, mrCancel);
        EXPECT_EQ(dir.read(QStringLiteral("conf.txt")), before);
    }
}

// The file has a header but no record. The window still opens, with blank controls, and Aceptar
// creates the missing record instead of failing.
TEST(SettingsNoRecord, saysSoAtShowingAndAceptarWritesTheRecord)
{
    ProgramDir dir;
    const std::string empty = settingsFixture(QStringLiteral("conf_sin_registro.txt"));
    dir.write(QStringLiteral("conf.txt"), empty);
    Seams seams;
    TForm3 form(dir.store());
    const int result = showSettings(form, seams, [&](TForm3 *shown) {
        // The message is already there when the step begins, so it was raised by the showing and
        // not by a click.
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
        EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("conf.txt")));
        for (const EditField &row : kEditFields)
            EXPECT_EQ(text(shown, row.edit), QString()) << row.edit;
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(flag(shown, i)->checkState(), Qt::Unchecked);
        shown->Edit6->setText(QStringLiteral("Nuevo nombre"));
        flag(shown, 0)->setCheckState(Qt::Checked);
        click(shown, QStringLiteral("Bitbtn1"));
    });
    EXPECT_EQ(result, mrOk);
    // Still one message: saving into the empty table is not reported as an error.
    EXPECT_EQ(seams.messages.size(), 1u);
    // The header stays as it was, with one record under it.
    const std::string saved = dir.read(QStringLiteral("conf.txt"));
    // The line feed that ends the header is included in the comparison below, so a changed line
    // ending would be noticed as well.
    const size_t headerEnd = empty.find('\n');
    ASSERT_NE(headerEnd, std::string::npos);
    EXPECT_EQ(saved.substr(0, headerEnd + 1), empty.substr(0, headerEnd + 1));
    // One line feed ends the header and one ends the new record. A third would mean an extra
    // record or a blank line.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 2);
    EXPECT_EQ(confField("NOMBRE"), "Nuevo nombre");
    EXPECT_EQ(confField("PNOMBRE"), "1");
    // A flag left alone is stored as an explicit 0, not as a blank.
    EXPECT_EQ(confField("PSLOGAN"), "0");
}

// With an unreadable header the table cannot be saved. Aceptar must then report it and leave the
// window open, and the damaged file must keep its bytes.
TEST(SettingsBrokenHeader, isReportedAtShowingAndNeverWritten)
{
    ProgramDir dir;
    std::string broken = dir.read(QStringLiteral("conf.txt"));
    const size_t width = broken.find("TEL-A");
    // Needed before the index below: adding 5 to npos wraps round to 4 and would spoil an
    // unrelated byte of the header.
    ASSERT_NE(width, std::string::npos);
    // "TEL-A" is five characters long, so position width + 5 is the first character after the type
    // letter, where the width starts.
    broken[width + 5] = 'O'; // a letter O for a digit in the telephone's width
    dir.write(QStringLiteral("conf.txt"), broken);
    Seams seams;
    TForm3 form(dir.store());
    const int result = showSettings(form, seams, [&](TForm3 *shown) {
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("conf.txt")));
        shown->Edit2->setText(QStringLiteral("555 0000"));
        // This attempt adds the second message. The checks that follow need the window still open
        // and the typed number still in its box.
        click(shown, QStringLiteral("Bitbtn1"));
        EXPECT_TRUE(shown->isVisible()) << "the typed telephone is not lost behind an OK";
        EXPECT_EQ(shown->Edit2->text(), QStringLiteral("555 0000"));
        click(shown, QStringLiteral("BitbtnCerrar"));
    });
    EXPECT_EQ(result, mrCancel);
    // Element 0 came from the showing and element 1 from Aceptar; leaving through Cerrar adds
    // none.
    ASSERT_EQ(seams.messages.size(), 2u);
    EXPECT_EQ(seams.messages[1].kind, MessageKind::Error);
    EXPECT_TRUE(seams.messages[1].text.contains(QStringLiteral("conf.txt")));
    EXPECT_EQ(dir.read(QStringLiteral("conf.txt")), broken);
}

// The record loads normally and the file disappears only while the window is open, so the failure
// belongs to the save alone.
TEST(SettingsAceptar, aFailedSaveKeepsTheWindowOpenWithTheChanges)
{
    ProgramDir dir;
    const std::string before = dir.read(QStringLiteral("conf.txt"));
    Seams seams;
    TForm3 form(dir.store());
    const int result = showSettings(form, seams, [&](TForm3 *shown) {
        shown->Edit6->setText(QStringLiteral("Cambio que no se pierde"));
        ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("conf.txt"))));
        click(shown, QStringLiteral("Bitbtn1"));
        EXPECT_TRUE(shown->isVisible());
        // A result other than mrNone would end the modal showing, and the typed text would be lost
        // with it.
        EXPECT_EQ(shown->ModalResult(), mrNone);
        // The old content is put back, so the new name found at the end can only come from the
        // second click.
        dir.write(QStringLiteral("conf.txt"), before);
        click(shown, QStringLiteral("Bitbtn1")); // tried again once the file is back
    });
    EXPECT_EQ(result, mrOk);
    // The failed attempt is reported once and the successful retry says nothing.
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("conf.txt")));
    EXPECT_EQ(confField("NOMBRE"), "Cambio que no se pierde");
}
