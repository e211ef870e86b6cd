#pragma once

#include "support/programdir.h"
#include "support/seams.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class TForm7;

// The program as it starts, on the shipped data with inventario.txt, categoria.txt and clientes.txt taken
// from tests/fixtures/inventory/. A test that must change the program directory before the windows exist
// (the pictures folder) overrides prepare().
class InventoryTest : public ::testing::Test
{
protected:
    explicit InventoryTest(const QString &inventoryFixture = QStringLiteral("inventario.txt"));
    void SetUp() override;
    void TearDown() override;
    virtual void prepare() { }

    // Shows the inventory list modally, browsing for rsaver and else as PickProduct shows it, runs the actions
    // in it and closes it with Cerrar, unless the actions closed it already. Returns the list's Tag afterwards.
    int32_t inList(const QString &verCaption, const std::function<void()> &actions);
    // Queues an editor step: the test looks at and fills the editor, then the button is pressed (none when
    // the button is empty: the step itself must close the editor).
    void inEditor(const std::function<void(TForm7 *)> &fill, const QString &button = QStringLiteral("Bitbtn1"));
    // Opens the editor directly, as the list or the invoice editor does, and returns its modal result.
    int openEditor(const QString &mode, int32_t record, const std::function<void(TForm7 *)> &fill,
        const QString &button = QStringLiteral("Bitbtn1"));

    QStringList row(int index) const; // the seven column texts of the list
    int rowCount() const;
    void selectRow(int index) const;

    std::string inventory() const { return dir.read(QStringLiteral("inventario.txt")); }
    std::string categories() const { return dir.read(QStringLiteral("categoria.txt")); }
    // A field of a record of inventario.txt as the table reads it (trimmed).
    std::string field(int32_t record, const char *name) const;
    int32_t recordCount() const;

    ProgramDir dir;
    Seams seams;
    const std::string fixture; // the bytes of the fixture inventario.txt
};

// The bytes of a fixture file of this folder.
std::string inventoryFixture(const QString &name);

// Replaces a box's text as a paste does (the change handlers and the checks run), then leaves the box.
void typeInto(QWidget *box, const QString &text);

// An amount as the amount boxes write it: two decimals right-aligned in 14 characters.
QString amount14(const char *value);
