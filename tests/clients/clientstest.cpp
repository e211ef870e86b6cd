/*
 * Runs the client windows on a known clientes.txt and drives them through queued modal steps.
 * SetUp writes the fixture before the forms are created, and TearDown destroys them. inList puts
 * its step at the front of the queue and returns once the list has closed, while inEditor just
 * adds a step at the back; a test therefore calls inEditor first and opens the editor from inside
 * inList. The free functions build, split and join the fixed-width text, with the header at index
 * 0.
 */
#include "clients/clientstest.h"

#include "app/startup.h"
#include "clients/adicionar.h"
#include "clients/clientes.h"

#include "support/testfiles.h"

#include <QFile>
#include "forms/recordlistview.h"

ClientsTest::ClientsTest(const QString &clientsFixture)
    : fixture(::clientsFixture(clientsFixture))
{
}

void ClientsTest::SetUp()
{
    dir.write(QStringLiteral("clientes.txt"), fixture);
    CreateForms(dir.store());
}

void ClientsTest::TearDown()
{
    DestroyForms();
}

void ClientsTest::inList(const std::function<void()> &actions)
{
    seams.modalSteps.push_front([actions](Form *form) {
        EXPECT_EQ(form, Form4);
        // An ASSERT that fails in the actions returns from them alone, so the closing click below
        // still runs.
        actions();
        click(form, QStringLiteral("BitbtnCerrar"));
    });
    EXPECT_EQ(Form4->ShowModal(), mrCancel);
}

void ClientsTest::inEditor(const std::function<void(TForm5 *)> &fill, const QString &button)
{
    seams.modalSteps.push_back([fill, button](Form *form) {
        ASSERT_EQ(form, Form5);
        EXPECT_FALSE(Form4->isVisible()) << "the list stays hidden while the editor is open";
        if (fill)
            fill(Form5);
        click(form, button);
    });
}

RecordListView *ClientsTest::list() const
{
    return Form4->Listview1;
}

int ClientsTest::rowCount() const
{
    return list()->rowCount();
}

bool ClientsTest::noRowSelected() const
{
    // Records count from 1, which leaves 0 for no selection.
    return list()->selectedRecord() == 0;
}

QStringList ClientsTest::row(int index) const
{
    QStringList texts;
    if (index < 0 || index >= rowCount())
        return texts;
    for (int column = 0; column < list()->model()->columnCount(); ++column)
        texts << list()->recordModel()->cellText(index, column);
    return texts;
}

void ClientsTest::selectRow(int index) const
{
    // Converts a position in file order to a record number. It matches the row on screen only
    // while the list is neither sorted nor searched.
    list()->selectRecord(index + 1);
}

std::string clientsFixture(const QString &name)
{
    return ReadWholeFile(QFile::encodeName(QStringLiteral(ZELTRAV_FIXTURES_DIR "/clients/") + name).toStdString());
}

std::string clientLine(const std::vector<std::pair<std::string, std::string>> &values)
{
    static const std::pair<const char *, size_t> layout[] = { { "CODIGO", 14 }, { "NOMBRE", 60 }, { "CATEGORIA", 9 },
        { "SUBC", 9 }, { "DIR1", 60 }, { "DIR2", 60 }, { "CIUDAD", 40 }, { "ESTADO", 25 }, { "ZIP", 5 }, { "PAIS", 30 },
        { "CONTACTO", 30 }, { "TEL", 25 }, { "FAX", 25 }, { "RT", 35 }, { "EMAIL", 40 }, { "NOTA1", 30 },
        { "NOTA2", 30 }, { "NOTA3", 30 }, { "FECHAC", 10 } };
    std::string line;
    for (const auto &[field, width] : layout) {
        std::string value;
        for (const auto &[name, text] : values)
            if (name == field)
                value = text;
        // Pads with blanks or cuts to the exact width: "C-001" gets 9 blanks to fill 14. The
        // widths add up to 567 bytes before the line end.
        value.resize(width, ' ');
        line += value;
    }
    return line + '\n';
}

std::vector<std::string> linesOf(const std::string &file)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < file.size()) {
        const size_t end = file.find('\n', start);
        lines.push_back(file.substr(start, end - start + 1));
        start = end == std::string::npos ? file.size() : end + 1;
    }
    return lines;
}

std::string joined(const std::vector<std::string> &lines)
{
    std::string file;
    for (const std::string &line : lines)
        file += line;
    return file;
}
