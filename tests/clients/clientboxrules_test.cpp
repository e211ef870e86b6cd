// Enter and Alt+A press Aceptar without leaving the code box: the save applies the box's rule itself, so a code
// the user emptied is stored as CODE, and a code typed in lower case in upper case.
#include "clients/clientstest.h"

#include "clients/adicionar.h"
#include "clients/clientes.h"
#include "forms/controls.h"
#include "support/realmessageboxes.h"
#include "support/windows.h"

#include <QApplication>
#include <QTest>

namespace {

// The caret put into the code box, its text replaced by the keys (Backspace on the selection empties it).
void typeCode(const QString &keys)
{
    MakeActiveWindow(Form5);
    Form5->EditCodigo->setFocus();
    Form5->EditCodigo->selectAll();
    QTest::keyClick(Form5->EditCodigo, Qt::Key_Backspace);
    TypeIntoFocus(Form5, keys);
    ASSERT_EQ(QApplication::focusWidget(), Form5->EditCodigo);
}

TEST_F(ClientsTest, theCodeBoxsRuleHoldsWhenAceptarIsPressedFromTheBox)
{
    struct Case
    {
        const char *typed;
        const char *stored;
    };
    const Case cases[] = { { "", "CODE" }, { "c-7", "C-7" } };
    for (const ButtonKey &accept : kAceptarKeys)
        for (const Case &item : cases) {
            SCOPED_TRACE(std::string(accept.name) + " '" + item.typed + "'");
            seams.modalSteps.push_back([&](Form *) {
                typeCode(QString::fromLatin1(item.typed));
                EXPECT_TRUE(PressKey(Form5, accept));
                EXPECT_FALSE(Form5->isVisible()) << "saved and closed";
            });
            inList([&] { click(Form4, QStringLiteral("BitbtnCrear")); });
            EXPECT_EQ(clients(),
                fixture
                    + clientLine({ { "CODIGO", item.stored }, { "CATEGORIA", "Cliente" }, { "SUBC", "Entidad" },
                        { "FECHAC", "15-12-2026" } }));
            // The code is taken now: the next case starts again from the fixture.
            dir.write(QStringLiteral("clientes.txt"), fixture);
        }
    EXPECT_TRUE(seams.messages.empty());
}

// The emptied code is CODE, which is taken: the real message box says so, and the dialog comes back with CODE.
TEST_F(ClientsTest, aCodeEmptiedInTheBoxMeetsTheTakenCodeUnderTheRealMessageBox)
{
    dir.write(QStringLiteral("clientes.txt"), fixture + clientLine({ { "CODIGO", "CODE" } }));
    const std::string before = clients();
    for (const ButtonKey &accept : kAceptarKeys) {
        SCOPED_TRACE(accept.name);
        seams.modalSteps.push_back([&](Form *) {
            typeCode(QString());
            EXPECT_TRUE(PressKey(Form5, accept));
        });
        seams.modalSteps.push_back([](Form *form) {
            EXPECT_EQ(Form5->EditCodigo->text(), QStringLiteral("CODE")) << "back as the save left it";
            click(form, QStringLiteral("BitbtnCerrar"));
        });
        RealMessageBoxes boxes(seams);
        inList([&] { click(Form4, QStringLiteral("BitbtnCrear")); });
        EXPECT_EQ(boxes.texts, QStringList { QStringLiteral("El Código ya existe.") });
    }
    EXPECT_EQ(clients(), before);
}

} // namespace
