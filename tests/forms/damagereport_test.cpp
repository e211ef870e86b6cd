// What the store found wrong with a file a window reads: said once, in Spanish, naming the file as the user
// knows it; a damaged header makes it read-only, damaged records do not.
#include "core/datastore/store.h"
#include "forms/damagereport.h"
#include "support/programdir.h"
#include "support/seams.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// CODIGO-A4 CANT-N6: "sesenta" does not fit, "seis" does; line 3 holds it.
const std::string kDamaged = "T CODIGO-A4 CANT-N6\nA1    5.00\nA2    seis\nA3   10.00\n";

class DamageReportTest : public ::testing::Test
{
protected:
    // Reads a file of the data folder as the store does, says what is wrong as a window does, and returns
    // whether it may be written.
    bool read(const char *name)
    {
        TypedTable table(dir.store().folder().file(name));
        return ReportDamage(OpenAndExamine(table, dir.store().folder().path()));
    }
    bool open() { return read("t.txt"); }
    // Runs the steps while a window is displayed modally.
    void inWindow(Form &window, const std::function<void()> &steps)
    {
        seams.modalSteps.push_back([steps](Form *) { steps(); });
        window.ShowModal();
    }

    ProgramDir dir;
    Seams seams;
};

TEST_F(DamageReportTest, aDamagedRecordIsSaidOnceAndTheTableStaysWritable)
{
    dir.write(QStringLiteral("t.txt"), kDamaged);
    Form window(QStringLiteral("Ventana"));
    inWindow(window, [&] {
        EXPECT_TRUE(open());
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
        EXPECT_TRUE(seams.messages[0].text.startsWith(QString::fromUtf8(
            "El archivo t.txt tiene registros dañados: línea 3, campo CANT: «seis» no es un número.\n")))
            << seams.messages[0].text.toStdString();
        EXPECT_TRUE(open());
        // A record deleted before the damage moves its line: the same damage of the same file, not said again.
        dir.write(QStringLiteral("t.txt"), "T CODIGO-A4 CANT-N6\nA2    seis\nA3   10.00\n");
        EXPECT_TRUE(open());
        EXPECT_EQ(seams.messages.size(), 1u);
    });
    EXPECT_EQ(seams.messages.size(), 1u);
}

// Each display of a window is an opening of its own; a window opened over it adds nothing to what was said
// while the first was open, and what the second said is said again at its next display.
TEST_F(DamageReportTest, eachDisplayOfAWindowSaysItAgain)
{
    dir.write(QStringLiteral("t.txt"), kDamaged);
    dir.write(QStringLiteral("u.txt"), "U A-I2\nxx\n");
    Form list(QStringLiteral("Lista"));
    Form editor(QStringLiteral("Editor"));
    const auto openU = [this] { read("u.txt"); };
    inWindow(list, [&] {
        open();
        inWindow(editor, [&] {
            open(); // said while the list was open
            openU();
        });
        inWindow(editor, [&] {
            open();
            openU(); // the editor's earlier display has ended
        });
        open();
    });
    inWindow(list, [&] { open(); });
    std::vector<QString> files;
    for (const QString &text : seams.messageTexts())
        files.push_back(text.section(QLatin1Char(' '), 2, 2));
    EXPECT_EQ(files, (std::vector<QString> { "t.txt", "u.txt", "u.txt", "t.txt" }));
}

// A damaged header is said at every opening, after the records were said too: it tells why nothing is written.
TEST_F(DamageReportTest, aDamagedHeaderIsSaidEachTimeAndRefusesWriting)
{
    dir.write(QStringLiteral("t.txt"), kDamaged);
    EXPECT_TRUE(open());
    dir.write(QStringLiteral("t.txt"), "T CODIGO-A4 CANT-N6X\nA1    5.00\n");
    EXPECT_FALSE(open());
    EXPECT_FALSE(open());
    const std::vector<QString> said = seams.messageTexts();
    ASSERT_EQ(said.size(), 3u);
    EXPECT_TRUE(said[0].contains(QStringLiteral("registros")));
    for (size_t i : { 1, 2 }) {
        EXPECT_TRUE(said[i].contains(QStringLiteral("cabecera")));
        EXPECT_TRUE(said[i].contains(QStringLiteral("No se guardará")));
    }
}

TEST_F(DamageReportTest, aSoundTableSaysNothing)
{
    dir.write(QStringLiteral("t.txt"), "T CODIGO-A4 CANT-N6\nA1    5.00\nA2        \n");
    EXPECT_TRUE(open());
    EXPECT_TRUE(seams.messages.empty());
}

} // namespace
