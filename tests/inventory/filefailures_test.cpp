// The inventory windows when inventario.txt is missing, empty, unreadable, damaged or cannot be written: one
// Spanish message naming the file, the window goes on, and the file is left exactly as it was.
#include "inventory/inventorytest.h"

#include "forms/controls.h"
#include "forms/recordlistview.h"
#include "inventory/inventario.h"
#include "inventory/productos.h"
#include "resources/zeltravstrconst.h"
#include "support/filefaults.h"

#include <QFile>

#include <filesystem>

namespace {

using Failure = FileFailure;

enum class Action {
    ListShows, // the list reads the file as it shows
    EditorAdds, // Aceptar in the editor of a new product writes it
    ListDeletes, // Eliminar in the list writes it
};

struct FailureCase
{
    const char *name;
    Failure failure;
    Action action;
    const char *expected; // a part of the message, in Spanish
};

void PrintTo(const FailureCase &item, std::ostream *out)
{
    *out << item.name;
}

namespace fs = std::filesystem;

fs::path pathOf(const ProgramDir &dir, const char *name)
{
    return QFile::encodeName(dir.filePath(QLatin1String(name))).toStdString();
}

class InventoryFileFailureTest : public InventoryTest, public ::testing::WithParamInterface<FailureCase>
{
protected:
    // Damages inventario.txt as the case says, right before the window touches it.
    void damage()
    {
        const fs::path file = pathOf(dir, "inventario.txt");
        switch (GetParam().failure) {
        case Failure::BrokenHeader: { // "6O" for "60": the description and every field after it are lost
            std::string damaged = fixture;
            damaged.replace(damaged.find("DESC-A60"), 8, "DESC-A6O");
            dir.write(QStringLiteral("inventario.txt"), damaged);
            break;
        }
        case Failure::TooLarge: // no file may grow past the present one
            ASSERT_TRUE(faults.limitFileSize(fs::file_size(file)));
            break;
        default:
            faults.damage(GetParam().failure, file);
        }
        before = dir.state(QStringLiteral("inventario.txt"));
    }

    void TearDown() override
    {
        faults.undo();
        InventoryTest::TearDown();
    }

    std::string before;
    FileFaults faults { pathOf(dir, ".") };
};

TEST_P(InventoryFileFailureTest, oneSpanishMessageNamingTheFileAndTheFileUntouched)
{
    const FailureCase &item = GetParam();
    if (!faults.actAsUserWhoMeets(item.failure))
        GTEST_SKIP() << "the tests cannot act as an unprivileged user here";
    switch (item.action) {
    case Action::ListShows:
        damage();
        inList(rsaver, [&] {
            EXPECT_TRUE(Form6->isVisible());
            // A damaged header still shows its rows, with only the fields it could read.
            EXPECT_EQ(rowCount(), item.failure == Failure::BrokenHeader ? 6 : 0);
            click(Form6, QStringLiteral("BitbtnModificar")); // still answers: asks for a row
        });
        break;
    case Action::EditorAdds:
        openEditor(
            rsnuevo, 0,
            [&](TForm7 *editor) {
                typeInto(editor->EditCodigo, QStringLiteral("NUEVO-1"));
                typeInto(editor->EditDesc, QStringLiteral("Escrito a mano"));
                damage();
                seams.messages.clear();
                click(editor, QStringLiteral("Bitbtn1"));
                faults.undo();
                EXPECT_TRUE(editor->isVisible()) << "the editor stays with what was typed";
                EXPECT_EQ(editor->EditDesc->text(), QStringLiteral("Escrito a mano"));
                ASSERT_EQ(seams.messages.size(), 1u);
                seams.confirmAnswers = { true }; // what was typed is thrown away only when the user says so
                click(editor, QStringLiteral("Bitbtn2"));
            },
            QString());
        break;
    case Action::ListDeletes:
        seams.confirmAnswers = { true };
        inList(rsaver, [&] {
            selectRow(0);
            damage();
            seams.messages.clear();
            click(Form6, QStringLiteral("BitbtnEliminar"));
            faults.undo();
            EXPECT_TRUE(Form6->isVisible());
        });
        break;
    }
    faults.undo();
    std::vector<RecordedMessage> reports; // what the program said, without the question before a deletion
    for (const RecordedMessage &message : seams.messages)
        if (message.kind != MessageKind::Confirm)
            reports.push_back(message);
    ASSERT_EQ(reports.size(), item.action == Action::ListShows ? 2u : 1u);
    const RecordedMessage &message = reports[0];
    EXPECT_EQ(message.kind, MessageKind::Error);
    EXPECT_TRUE(message.text.contains(QStringLiteral("inventario.txt"))) << message.text.toStdString();
    EXPECT_TRUE(message.text.contains(QString::fromUtf8(item.expected))) << message.text.toStdString();
    if (item.action == Action::ListShows) {
        EXPECT_EQ(reports[1].text, rsnoselected);
    }
    EXPECT_EQ(dir.state(QStringLiteral("inventario.txt")), before);
    EXPECT_EQ(faults.temporaries(), std::vector<std::string>()) << "nothing half written is left beside the file";
}

const FailureCase kCases[] = {
    { "listMissing", Failure::Missing, Action::ListShows, "no existe" },
    { "listEmpty", Failure::Empty, Action::ListShows, "vac" },
    { "listDirectory", Failure::Directory, Action::ListShows, "es una carpeta" },
    { "listNoPermission", Failure::NoPermission, Action::ListShows, "permiso denegado" },
    { "listBrokenHeader", Failure::BrokenHeader, Action::ListShows, "No se guardará" },
    { "addMissing", Failure::Missing, Action::EditorAdds, "no existe" },
    { "addEmpty", Failure::Empty, Action::EditorAdds, "vac" },
    { "addDirectory", Failure::Directory, Action::EditorAdds, "es una carpeta" },
    { "addBrokenHeader", Failure::BrokenHeader, Action::EditorAdds, "No se guardará" },
    { "addReadOnlyFile", Failure::ReadOnlyFile, Action::EditorAdds, "sólo lectura" },
    { "addReadOnlyFolder", Failure::ReadOnlyFolder, Action::EditorAdds, "permiso denegado" },
    { "addTooLarge", Failure::TooLarge, Action::EditorAdds, "el archivo es demasiado grande" },
    { "addDiskFull", Failure::DiskFull, Action::EditorAdds, "no queda espacio en el disco" },
    { "deleteDiskFull", Failure::DiskFull, Action::ListDeletes, "no queda espacio en el disco" },
    { "deleteReadOnlyFolder", Failure::ReadOnlyFolder, Action::ListDeletes, "permiso denegado" },
    { "deleteBrokenHeader", Failure::BrokenHeader, Action::ListDeletes, "No se guardará" },
    { "deleteReadOnlyFile", Failure::ReadOnlyFile, Action::ListDeletes, "sólo lectura" },
    { "deleteMissing", Failure::Missing, Action::ListDeletes, "no existe" },
};

INSTANTIATE_TEST_SUITE_P(Inventory, InventoryFileFailureTest, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

} // namespace
