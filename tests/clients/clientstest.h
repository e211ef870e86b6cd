#pragma once

#include "support/programdir.h"
#include "support/seams.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class RecordListView;
class TForm5;

// The program as it starts, on the shipped data with clientes.txt taken from tests/fixtures/clients/.
class ClientsTest : public ::testing::Test
{
protected:
    explicit ClientsTest(const QString &clientsFixture = QStringLiteral("clientes.txt"));
    void SetUp() override;
    void TearDown() override;

    // Shows the client list modally as the menu does, runs the actions in it and closes it with Cerrar.
    // Steps for the editor are queued by the test beforehand; the list's own step runs first.
    void inList(const std::function<void()> &actions);
    // Queues an editor step: checks that the editor is shown, lets the test fill it, then presses the button.
    void inEditor(const std::function<void(TForm5 *)> &fill, const QString &button = QStringLiteral("BitbtnAdd"));

    RecordListView *list() const;
    int rowCount() const;
    bool noRowSelected() const;
    QStringList row(int index) const; // the five column texts
    void selectRow(int index) const;

    std::string clients() const { return dir.read(QStringLiteral("clientes.txt")); }

    ProgramDir dir;
    Seams seams;
    const std::string fixture; // the bytes of the fixture clientes.txt
};

// The bytes of a fixture file of this folder.
std::string clientsFixture(const QString &name);

// One line of clientes.txt as the shipped header lays it out: the given fields (ISO 8859-1 bytes), every
// other field blank, each padded to its width; with the line feed.
std::string clientLine(const std::vector<std::pair<std::string, std::string>> &values);

// The fixture's lines, and the file made of them again.
std::vector<std::string> linesOf(const std::string &file);
std::string joined(const std::vector<std::string> &lines);
