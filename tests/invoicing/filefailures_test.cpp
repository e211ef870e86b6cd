// The invoice windows when factura.txt, items.txt or clientes.txt is missing, empty, unreadable, damaged or
// cannot be written: one Spanish message naming the file, the window goes on, and the files are left exactly as
// they were.
#include "invoicing/invoicingtest.h"

#include "forms/controls.h"
#include "forms/recordlistview.h"
#include "invoicing/factura.h"
#include "invoicing/facturar.h"
#include "resources/zeltravstrconst.h"
#include "support/filefaults.h"

#include <QFile>
#include <QTest>

#include <filesystem>
#include <map>

namespace {

using Failure = FileFailure;

enum class Action {
    ListShows, // the invoice list reads factura.txt and clientes.txt as it shows
    ListDeletes, // Eliminar in the list writes factura.txt and items.txt
    EditorSaves, // Guardar on a stored invoice writes factura.txt, items.txt and inventario.txt
    EditorOpens, // a new invoice reads clientes.txt for its buyer lists
};

struct FailureCase
{
    const char *name;
    const char *file;
    Failure failure;
    Action action;
    const char *expected; // a part of the message, in Spanish
};

void PrintTo(const FailureCase &item, std::ostream *out)
{
    *out << item.name;
}

namespace fs = std::filesystem;

const char *const kFiles[] = { "factura.txt", "items.txt", "clientes.txt", "inventario.txt" };

class InvoiceFileFailureTest : public InvoicingTest, public ::testing::WithParamInterface<FailureCase>
{
protected:
    fs::path pathOf(const char *name) const
    {
        return QFile::encodeName(dir.filePath(QLatin1String(name))).toStdString();
    }

    std::string state(const char *name) const { return dir.state(QLatin1String(name)); }

    // Damages the case's file, right before the window touches it.
    void damage()
    {
        const char *name = GetParam().file;
        const fs::path file = pathOf(name);
        switch (GetParam().failure) {
        case Failure::BrokenHeader: { // an O for the last digit of the second width: that field and the ones after it
                                      // are lost
            std::string bytes = read(name);
            const size_t token = bytes.find(' ', bytes.find(' ') + 1);
            const size_t width = bytes.find_first_of("0123456789", token);
            ASSERT_NE(width, std::string::npos);
            bytes[bytes.find_first_of(" ", width) - 1] = 'O';
            write(name, bytes);
            break;
        }
        case Failure::TooLarge: // the new version cannot be written whole
            ASSERT_TRUE(faults.limitFileSize(fs::file_size(file) - 1));
            break;
        default:
            faults.damage(GetParam().failure, file);
        }
        damaged = state(name);
    }

    void TearDown() override
    {
        faults.undo();
        InvoicingTest::TearDown();
    }

    std::string damaged; // the damaged file as the damage left it
    FileFaults faults { pathOf(".") };
};

TEST_P(InvoiceFileFailureTest, oneSpanishMessageNamingTheFileAndTheFilesUntouched)
{
    const FailureCase &item = GetParam();
    if (item.action == Action::EditorSaves)
        inEditor(rsmodificar, 3, [] {}); // Cerrar writes the stock back in the program's own layout
    std::map<std::string, std::string> before;
    for (const char *name : kFiles)
        before[name] = state(name);
    if (!faults.actAsUserWhoMeets(item.failure))
        GTEST_SKIP() << "the tests cannot act as an unprivileged user here";
    switch (item.action) {
    case Action::ListShows:
        damage();
        inList([&] {
            EXPECT_TRUE(Form8->isVisible());
            click(Form8, QStringLiteral("BitbtnModificar")); // still answers: asks for a row
        });
        break;
    case Action::ListDeletes:
        seams.confirmAnswers = { true };
        inList([&] {
            Form8->Listview1->selectRecord(3);
            damage();
            seams.messages.clear();
            click(Form8, QStringLiteral("BitbtnEliminar"));
            faults.undo();
            EXPECT_TRUE(Form8->isVisible());
        });
        break;
    case Action::EditorSaves:
        inEditor(rsmodificar, 3, [&] {
            damage();
            seams.messages.clear();
            click(Form9, QStringLiteral("ButtonGuardar"));
            faults.undo();
            EXPECT_TRUE(Form9->isVisible()) << "the editor stays with what it shows";
            EXPECT_EQ(Form9->EditNF->text(), QStringLiteral("00000010"));
            ASSERT_EQ(seams.messages.size(), 1u);
        });
        break; // Cerrar took back the stock that opening the invoice gave back
    case Action::EditorOpens:
        damage();
        inEditor(rsnuevo, 0, [&] {
            EXPECT_TRUE(Form9->isVisible());
            EXPECT_EQ(Form9->ComboboxCN1->count(), 0) << "no buyer read from the damaged file";
        });
        break;
    }
    faults.undo();
    std::vector<RecordedMessage> reports; // what the program said, without the question before a deletion
    for (const RecordedMessage &message : seams.messages)
        if (message.kind != MessageKind::Confirm)
            reports.push_back(message);
    ASSERT_GE(reports.size(), 1u);
    const RecordedMessage &message = reports[0];
    EXPECT_EQ(message.kind, MessageKind::Error);
    EXPECT_TRUE(message.text.contains(QLatin1String(item.file))) << message.text.toStdString();
    EXPECT_TRUE(message.text.contains(QString::fromUtf8(item.expected))) << message.text.toStdString();
    // Only the one report: what follows is the window answering the next click.
    for (size_t i = 1; i < reports.size(); ++i)
        EXPECT_EQ(reports[i].text, rsnoselected) << reports[i].text.toStdString();
    for (const char *name : kFiles)
        EXPECT_EQ(state(name), name == std::string(item.file) ? damaged : before[name]) << name;
    EXPECT_EQ(faults.temporaries(), std::vector<std::string>()) << "nothing half written is left beside the files";
}

const FailureCase kCases[] = {
    { "listInvoicesMissing", "factura.txt", Failure::Missing, Action::ListShows, "no existe" },
    { "listInvoicesEmpty", "factura.txt", Failure::Empty, Action::ListShows, "vac" },
    { "listInvoicesDirectory", "factura.txt", Failure::Directory, Action::ListShows, "es una carpeta" },
    { "listInvoicesNoPermission", "factura.txt", Failure::NoPermission, Action::ListShows, "permiso denegado" },
    { "listInvoicesBrokenHeader", "factura.txt", Failure::BrokenHeader, Action::ListShows, "No se guardará" },
    { "listClientsMissing", "clientes.txt", Failure::Missing, Action::ListShows, "no existe" },
    { "listClientsEmpty", "clientes.txt", Failure::Empty, Action::ListShows, "vac" },
    { "listClientsDirectory", "clientes.txt", Failure::Directory, Action::ListShows, "es una carpeta" },
    { "listClientsBrokenHeader", "clientes.txt", Failure::BrokenHeader, Action::ListShows, "No se guardará" },
    { "deleteInvoicesReadOnlyFile", "factura.txt", Failure::ReadOnlyFile, Action::ListDeletes, "sólo lectura" },
    { "deleteInvoicesBrokenHeader", "factura.txt", Failure::BrokenHeader, Action::ListDeletes, "cabecera" },
    { "deleteItemsReadOnlyFile", "items.txt", Failure::ReadOnlyFile, Action::ListDeletes, "sólo lectura" },
    { "deleteItemsBrokenHeader", "items.txt", Failure::BrokenHeader, Action::ListDeletes, "cabecera" },
    { "deleteItemsMissing", "items.txt", Failure::Missing, Action::ListDeletes, "no existe" },
    { "saveInvoicesReadOnlyFile", "factura.txt", Failure::ReadOnlyFile, Action::EditorSaves, "sólo lectura" },
    { "saveInvoicesBrokenHeader", "factura.txt", Failure::BrokenHeader, Action::EditorSaves, "cabecera" },
    { "saveInvoicesDirectory", "factura.txt", Failure::Directory, Action::EditorSaves, "es una carpeta" },
    { "saveItemsReadOnlyFile", "items.txt", Failure::ReadOnlyFile, Action::EditorSaves, "sólo lectura" },
    { "saveItemsBrokenHeader", "items.txt", Failure::BrokenHeader, Action::EditorSaves, "cabecera" },
    { "saveItemsMissing", "items.txt", Failure::Missing, Action::EditorSaves, "no existe" },
    { "newInvoiceClientsMissing", "clientes.txt", Failure::Missing, Action::EditorOpens, "no existe" },
    { "newInvoiceClientsDirectory", "clientes.txt", Failure::Directory, Action::EditorOpens, "es una carpeta" },
    { "newInvoiceClientsBrokenHeader", "clientes.txt", Failure::BrokenHeader, Action::EditorOpens, "No se guardará" },
    { "saveInvoicesTooLarge", "factura.txt", Failure::TooLarge, Action::EditorSaves, "demasiado grande" },
    { "saveReadOnlyFolder", "factura.txt", Failure::ReadOnlyFolder, Action::EditorSaves, "permiso denegado" },
    { "saveDiskFull", "factura.txt", Failure::DiskFull, Action::EditorSaves, "no queda espacio en el disco" },
    { "deleteDiskFull", "factura.txt", Failure::DiskFull, Action::ListDeletes, "no queda espacio en el disco" },
    { "deleteReadOnlyFolder", "factura.txt", Failure::ReadOnlyFolder, Action::ListDeletes, "permiso denegado" },
    { "deleteItemsNoPermission", "items.txt", Failure::NoPermission, Action::ListDeletes, "permiso denegado" },
};

INSTANTIATE_TEST_SUITE_P(Invoicing, InvoiceFileFailureTest, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

} // namespace
