// The inventory windows when inventario.txt is missing, empty, unreadable, damaged or cannot be written: one
// Spanish message naming the file, the window goes on, and the file is left exactly as it was.
#include "inventory/inventorytest.h"

#include "forms/controls.h"
#include "forms/recordlistview.h"
#include "inventory/inventario.h"
#include "inventory/productos.h"
#include "resources/zeltravstrconst.h"
#include "support/diskfull.h"
#include "support/filesizelimit.h"
#include "support/normaluser.h"

#include <QFile>

#include <filesystem>
#include <optional>

namespace {

enum class Failure {
    Missing,
    Empty,
    Directory,
    NoPermission,
    BrokenHeader,
    ReadOnlyFile,
    ReadOnlyFolder,
    TooLarge,
    DiskFull,
};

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
        case Failure::Missing:
            fs::remove(file);
            break;
        case Failure::Empty:
            dir.write(QStringLiteral("inventario.txt"), "");
            break;
        case Failure::Directory: // unreadable whoever runs the test
            fs::remove(file);
            fs::create_directory(file);
            break;
        case Failure::NoPermission:
            fs::permissions(file, fs::perms::none);
            break;
        case Failure::BrokenHeader: { // "6O" for "60": the description and every field after it are lost
            std::string damaged = fixture;
            damaged.replace(damaged.find("DESC-A60"), 8, "DESC-A6O");
            dir.write(QStringLiteral("inventario.txt"), damaged);
            break;
        }
        case Failure::ReadOnlyFile:
            fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            break;
        case Failure::ReadOnlyFolder:
            fs::permissions(pathOf(dir, "."), fs::perms::owner_read | fs::perms::owner_exec);
            break;
        case Failure::TooLarge: // the system's file size limit: no file may grow past the present one
            ASSERT_TRUE(m_sizeLimit.lowerTo(fs::file_size(file)));
            break;
        case Failure::DiskFull:
            m_diskFull.fill();
            break;
        }
        before = dir.state(QStringLiteral("inventario.txt"));
    }

    // Permissions are met as a user of the program meets them, also when the tests run as the superuser.
    void actAsNormalUser()
    {
        const Failure failure = GetParam().failure;
        if (failure != Failure::NoPermission && failure != Failure::ReadOnlyFolder)
            return;
        m_normalUser.emplace(pathOf(dir, ".").string());
        if (!m_normalUser->active())
            GTEST_SKIP() << "the tests cannot act as an unprivileged user here";
    }

    // The system's answers as they were before the damage: the user made room, opened the folder again.
    void undoFaults()
    {
        m_sizeLimit.restore();
        m_diskFull.clear();
        fs::permissions(pathOf(dir, "."), fs::perms::owner_all);
        m_normalUser.reset();
    }

    void TearDown() override
    {
        undoFaults();
        InventoryTest::TearDown();
    }

    std::string before;
    FileSizeLimit m_sizeLimit;
    DiskFull m_diskFull;
    std::optional<AsNormalUser> m_normalUser;
};

// The hidden files a save writes beside the file before it renames them over it.
std::vector<std::string> temporariesIn(const ProgramDir &dir)
{
    std::vector<std::string> found;
    for (const auto &entry : fs::directory_iterator(pathOf(dir, ".")))
        if (entry.path().filename().string().starts_with(".inventario.txt"))
            found.push_back(entry.path().filename().string());
    return found;
}

TEST_P(InventoryFileFailureTest, oneSpanishMessageNamingTheFileAndTheFileUntouched)
{
    const FailureCase &item = GetParam();
    actAsNormalUser();
    if (IsSkipped())
        return;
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
                undoFaults();
                EXPECT_TRUE(editor->isVisible()) << "the editor stays with what was typed";
                EXPECT_EQ(editor->EditDesc->text(), QStringLiteral("Escrito a mano"));
                ASSERT_EQ(seams.messages.size(), 1u);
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
            undoFaults();
            EXPECT_TRUE(Form6->isVisible());
        });
        break;
    }
    undoFaults();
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
    EXPECT_EQ(temporariesIn(dir), std::vector<std::string>()) << "nothing half written is left beside the file";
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
