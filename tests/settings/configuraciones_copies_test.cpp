// The copies on the settings' program page: the copies' folder (typed or chosen with "..."), "Copiar ahora",
// and "Restaurar copia…" with its list of copies and its question, through the seams and through the real
// message boxes answered by keys.

#include "settingstest.h"

#include "core/backup/copies.h"
#include "core/store/filecommit.h"
#include "forms/text.h"
#include "settings/restaurarcopia.h"
#include "support/realmessageboxes.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <archive.h>
#include <archive_entry.h>

#include <fstream>

namespace {

std::string local(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

class SettingsCopies : public ::testing::Test
{
protected:
    // The copies made in the program directory's copias/ folder, newest first.
    std::vector<CopyInfo> copies() const { return ListCopies(local(dir.filePath(QStringLiteral("copias")))); }

    // Shows the settings on the program page and runs the step there.
    void onProgramPage(const std::function<void(TForm3 *)> &step)
    {
        showSettings(form, seams, [&](TForm3 *shown) {
            shown->Notebook1->setCurrentIndex(1);
            step(shown);
            click(shown, QStringLiteral("BitbtnCerrar"));
        });
    }

    ProgramDir dir;
    Seams seams;
    TForm3 form { dir.store() };
};

TEST_F(SettingsCopies, theCopiesBoxTakesTheRoomUnderTheBrowsersBox)
{
    onProgramPage([](TForm3 *shown) {
        QWidget *page = shown->Groupbox2->parentWidget();
        EXPECT_EQ(shown->GroupboxCopias->parentWidget(), page);
        EXPECT_FALSE(shown->GroupboxCopias->geometry().intersects(shown->Groupbox2->geometry()));
        EXPECT_TRUE(page->rect().contains(shown->GroupboxCopias->geometry())) << page->width() << "x" << page->height();
        const std::vector<QWidget *> controls
            = { shown->EditCopias, shown->ButtonCopias, shown->ButtonCopiarAhora, shown->ButtonRestaurar };
        for (QWidget *control : controls) {
            EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
            EXPECT_TRUE(shown->GroupboxCopias->rect().contains(control->geometry()))
                << control->objectName().toStdString();
        }
        EXPECT_EQ(shown->ButtonRestaurar->accessibleName(), QStringLiteral("Restaurar copia…"));
    });
}

TEST_F(SettingsCopies, theChosenFolderIsSavedAtTheEndOfConf)
{
    const QString chosen = QStringLiteral("/media/memoria/copias zeltrav");
    seams.fileDialogAnswers = { chosen };
    showSettings(form, seams, [&](TForm3 *shown) {
        EXPECT_EQ(shown->EditCopias->text(), QString()); // the shipped conf.txt has no such field yet
        click(shown, QStringLiteral("ButtonCopias"));
        EXPECT_EQ(shown->EditCopias->text(), chosen);
        click(shown, QStringLiteral("Bitbtn1"));
    });
    EXPECT_EQ(seams.fileDialogTitles, std::vector<QString> { QStringLiteral("Seleccione la carpeta de las copias.") });
    EXPECT_EQ(confField("COPIAS"), ToL1(chosen));
    EXPECT_EQ(confField("NAVEGADOR"), "/usr/bin/chromium"); // the rest as it was
    EXPECT_EQ(CopiesFolderOf(local(dir.path())), ToL1(chosen));
}

TEST_F(SettingsCopies, copyNowWritesToTheFolderTheBoxNames)
{
    QTemporaryDir stick;
    const QString folder = stick.filePath(QStringLiteral("respaldo"));
    QDir().mkdir(folder); // the stick is plugged in
    onProgramPage([&](TForm3 *shown) {
        typeKeys(shown->EditCopias, QFile::encodeName(folder).constData());
        click(shown->GroupboxCopias, QStringLiteral("ButtonCopiarAhora"));
    });
    const std::vector<CopyInfo> made = ListCopies(local(folder));
    ASSERT_EQ(made.size(), 1u);
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].kind, MessageKind::Info);
    EXPECT_TRUE(seams.messages[0].text.contains(SystemText(made[0].path))) << seams.messages[0].text.toStdString();
}

// A folder on a USB stick that is not plugged in: said in a real box, and nothing made on the internal disk.
TEST_F(SettingsCopies, copyNowToAFolderNotThereSaysSoAndMakesNone)
{
    QTemporaryDir media;
    const QString folder = media.filePath(QStringLiteral("usb/copias"));
    RealMessageBoxes boxes(seams);
    onProgramPage([&](TForm3 *shown) {
        typeKeys(shown->EditCopias, QFile::encodeName(folder).constData());
        click(shown->GroupboxCopias, QStringLiteral("ButtonCopiarAhora"));
    });
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("No existe la carpeta de copias")))
        << boxes.texts[0].toStdString();
    EXPECT_TRUE(boxes.texts[0].contains(folder)) << boxes.texts[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(media.filePath(QStringLiteral("usb"))));
}

TEST_F(SettingsCopies, copyNowSaysWhyItCouldNotCopy)
{
    dir.write(QStringLiteral("no-es-carpeta"), "x");
    onProgramPage([&](TForm3 *shown) {
        shown->EditCopias->setText(QStringLiteral("no-es-carpeta")); // relative: inside the data folder
        click(shown->GroupboxCopias, QStringLiteral("ButtonCopiarAhora"));
    });
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(seams.messages[0].text.contains(dir.filePath(QStringLiteral("no-es-carpeta"))))
        << seams.messages[0].text.toStdString();
}

// A copy of the shipped data, then the clients changed: what a restore brings back.
class SettingsRestore : public SettingsCopies
{
protected:
    void SetUp() override
    {
        std::string made;
        ASSERT_EQ(MakeCopyNow(local(dir.path()), local(dir.filePath(QStringLiteral("copias"))), made), 0) << made;
        m_copy = made;
        m_clients = dir.read(QStringLiteral("clientes.txt"));
        dir.write(QStringLiteral("clientes.txt"), m_clients.substr(0, m_clients.find('\n') + 1));
        m_changed = dir.read(QStringLiteral("clientes.txt"));
    }

    // Opens the restore dialog from the settings and runs the step on it.
    void inRestoreDialog(const std::function<void(TFormRestaurarCopia *)> &step)
    {
        seams.modalSteps.push_back([](Form *shown) {
            auto *settings = static_cast<TForm3 *>(shown);
            settings->Notebook1->setCurrentIndex(1);
            click(settings->GroupboxCopias, QStringLiteral("ButtonRestaurar"));
            click(settings, QStringLiteral("BitbtnCerrar"));
        });
        seams.modalSteps.push_back([step](Form *shown) {
            auto *dialog = dynamic_cast<TFormRestaurarCopia *>(shown);
            ASSERT_NE(dialog, nullptr);
            step(dialog);
        });
        form.ShowModal();
    }

    QString copyDate() const { return L1(StampText(ListCopies(local(dir.filePath("copias"))).back().stamp)); }

    std::string m_copy;
    std::string m_clients;
    std::string m_changed;
};

TEST_F(SettingsRestore, theDialogListsEachCopyWithItsDateSizeAndCounts)
{
    inRestoreDialog([&](TFormRestaurarCopia *dialog) {
        QTableWidget *grid = dialog->GridCopias;
        ASSERT_EQ(grid->rowCount(), 1);
        CopyInfo copy = copies().at(0);
        ReadCopyCounts(copy);
        EXPECT_EQ(grid->item(0, 0)->text(), L1(StampText(copy.stamp)));
        EXPECT_TRUE(grid->item(0, 1)->text().endsWith(QStringLiteral(" KB"))) << grid->item(0, 1)->text().toStdString();
        EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("15")); // the shipped clients and providers
        EXPECT_EQ(grid->item(0, 3)->text(), QString::number(copy.products));
        EXPECT_EQ(grid->item(0, 4)->text(), QStringLiteral("1"));
        click(dialog, QStringLiteral("BitbtnCancelar"));
    });
    EXPECT_EQ(dir.read(QStringLiteral("clientes.txt")), m_changed);
}

TEST_F(SettingsRestore, theAnswerToTheQuestionNamingTheDateDecides)
{
    struct Case
    {
        bool answer;
        bool restored;
    };
    for (const Case c : { Case { false, false }, Case { true, true } }) {
        seams.messages.clear();
        seams.confirmAnswers = { c.answer };
        const QString date = copyDate();
        inRestoreDialog([&](TFormRestaurarCopia *dialog) {
            click(dialog, QStringLiteral("BitbtnRestaurar"));
            if (!c.answer)
                click(dialog, QStringLiteral("BitbtnCancelar"));
        });
        ASSERT_GE(seams.messages.size(), 1u);
        EXPECT_EQ(seams.messages[0].kind, MessageKind::Confirm);
        EXPECT_TRUE(seams.messages[0].text.contains(date)) << seams.messages[0].text.toStdString();
        EXPECT_EQ(seams.messages[0].defaultButton, ConfirmDefault::No);
        EXPECT_EQ(dir.read(QStringLiteral("clientes.txt")), c.restored ? m_clients : m_changed) << c.answer;
        if (c.restored) {
            ASSERT_EQ(seams.messages.size(), 2u);
            EXPECT_EQ(seams.messages[1].kind, MessageKind::Info);
            EXPECT_TRUE(seams.messages[1].text.contains(date));
            EXPECT_EQ(copies().size(), 2u); // the data as it was, kept first
        }
    }
}

TEST_F(SettingsRestore, aDamagedCopyIsRefusedWithItsCauseAndNothingChanges)
{
    const std::string whole = ReadWholeFile(m_copy);
    std::ofstream(m_copy, std::ios::binary | std::ios::trunc) << whole.substr(0, 300); // cut inside conf.txt
    seams.confirmAnswers = { true };
    inRestoreDialog([&](TFormRestaurarCopia *dialog) {
        EXPECT_EQ(dialog->GridCopias->item(0, 2)->text(), QStringLiteral("?")); // its counts cannot be read
        click(dialog, QStringLiteral("BitbtnRestaurar"));
        click(dialog, QStringLiteral("BitbtnCancelar"));
    });
    ASSERT_EQ(seams.messages.size(), 2u);
    EXPECT_EQ(seams.messages[1].kind, MessageKind::Error);
    EXPECT_TRUE(seams.messages[1].text.contains(QStringLiteral("incompleta"))) << seams.messages[1].text.toStdString();
    EXPECT_EQ(dir.read(QStringLiteral("clientes.txt")), m_changed);
    EXPECT_EQ(copies().size(), 1u);
}

// The real question: Enter takes its default, No, and keeps the data; over to Sí and Enter restores.
TEST_F(SettingsRestore, theRealQuestionAnsweredByKeys)
{
    {
        RealMessageBoxes boxes(seams);
        inRestoreDialog([&](TFormRestaurarCopia *dialog) {
            click(dialog, QStringLiteral("BitbtnRestaurar"));
            click(dialog, QStringLiteral("BitbtnCancelar"));
        });
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts[0].contains(copyDate()));
        EXPECT_EQ(boxes.focusedButtons, QStringList { QStringLiteral("No") });
    }
    EXPECT_EQ(dir.read(QStringLiteral("clientes.txt")), m_changed);
    {
        RealMessageBoxes boxes(seams, { Qt::Key_Left, Qt::Key_Return }); // over to Sí, then Enter
        inRestoreDialog([&](TFormRestaurarCopia *dialog) { click(dialog, QStringLiteral("BitbtnRestaurar")); });
        ASSERT_EQ(boxes.texts.size(), 2) << boxes.texts.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(boxes.texts[1].startsWith(QStringLiteral("Se restauraron")));
    }
    EXPECT_EQ(dir.read(QStringLiteral("clientes.txt")), m_clients);
}

// Copies made in another folder, before the setting changed, are listed beside those of the current one, each
// with its folder; a copy made before a restore says so.
TEST_F(SettingsRestore, theCopiesOfEveryFolderUsedAreListed)
{
    QTemporaryDir stick;
    std::string made;
    ASSERT_EQ(MakeCopyNow(local(dir.path()), local(stick.path()), made), 0) << made;
    inRestoreDialog([&](TFormRestaurarCopia *dialog) {
        QTableWidget *grid = dialog->GridCopias;
        ASSERT_EQ(grid->rowCount(), 2);
        QStringList folders { grid->item(0, 5)->text(), grid->item(1, 5)->text() };
        folders.sort();
        QStringList expected { QFileInfo(stick.path()).absoluteFilePath(), dir.filePath(QStringLiteral("copias")) };
        expected.sort();
        EXPECT_EQ(folders, expected);
        click(dialog, QStringLiteral("BitbtnCancelar"));
    });
}

// A copy that is not in any copies' folder (brought on a stick), found with "Buscar copia…".
TEST_F(SettingsRestore, aCopyFoundAnywhereIsRestored)
{
    QTemporaryDir elsewhere;
    const QString moved = elsewhere.filePath(QStringLiteral("la-copia-de-la-tienda.tar.gz"));
    ASSERT_TRUE(QFile::rename(SystemText(m_copy), moved));
    seams.fileDialogAnswers = { moved };
    RealMessageBoxes boxes(seams, { Qt::Key_Left, Qt::Key_Return, Qt::Key_Return }); // Sí, then the news
    inRestoreDialog([&](TFormRestaurarCopia *dialog) {
        EXPECT_EQ(dialog->GridCopias->rowCount(), 0);
        click(dialog, QStringLiteral("BitbtnBuscar"));
    });
    ASSERT_EQ(seams.fileDialogFilters.size(), 1u);
    EXPECT_TRUE(seams.fileDialogFilters[0].contains(QStringLiteral("*.tar.gz")));
    ASSERT_EQ(boxes.texts.size(), 2) << boxes.texts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(boxes.texts[0].contains(moved));
    EXPECT_TRUE(boxes.texts[1].startsWith(QStringLiteral("Se restauraron")));
    EXPECT_EQ(dir.read(QStringLiteral("clientes.txt")), m_clients);
}

// A long restore shows its progress and Cancelar stops it before anything changes; the real boxes say so.
TEST_F(SettingsRestore, aLongRestoreShowsItsProgressAndCancels)
{
    // A copy whose first member takes a while to read through: 200 MB of zeros, small compressed.
    const QString slow = dir.filePath(QStringLiteral("copias/zeltrav-2026-01-01-120000.tar.gz"));
    {
        archive *a = archive_write_new();
        archive_write_add_filter_gzip(a);
        archive_write_set_format_pax_restricted(a);
        ASSERT_EQ(archive_write_open_filename(a, local(slow).c_str()), ARCHIVE_OK);
        const std::string zeros(1 << 20, '\0');
        auto add = [&](const std::string &name, size_t size, const std::function<void()> &data) {
            archive_entry *entry = archive_entry_new();
            archive_entry_set_pathname(entry, name.c_str());
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, 0644);
            archive_entry_set_size(entry, static_cast<la_int64_t>(size));
            archive_write_header(a, entry);
            data();
            archive_entry_free(entry);
        };
        add("LEEME", 200 * zeros.size(), [&] {
            for (int i = 0; i < 200; ++i)
                archive_write_data(a, zeros.data(), zeros.size());
        });
        for (const std::string &name : CopiedDataFiles()) {
            const std::string bytes = name == "clientes.txt" ? m_clients : ReadWholeFile(local(dir.filePath(L1(name))));
            add(name, bytes.size(), [&] { archive_write_data(a, bytes.data(), bytes.size()); });
        }
        archive_write_close(a);
        archive_write_free(a);
    }
    const size_t copiesBefore = copies().size();
    bool progressShown = false;
    QTimer cancel;
    RealMessageBoxes boxes(seams, { Qt::Key_Left, Qt::Key_Return, Qt::Key_Return }); // Sí, then the news
    inRestoreDialog([&](TFormRestaurarCopia *dialog) {
        dialog->GridCopias->selectRow(1); // the older, slow one
        cancel.callOnTimeout([&] {
            if (!dialog->ProgressRestaurar->isVisible())
                return;
            progressShown = true;
            cancel.stop();
            QTest::mouseClick(dialog->BitbtnCancelar, Qt::LeftButton);
        });
        cancel.start(5);
        click(dialog, QStringLiteral("BitbtnRestaurar"));
        EXPECT_FALSE(dialog->ProgressRestaurar->isVisible());
        click(dialog, QStringLiteral("BitbtnCancelar"));
    });
    EXPECT_TRUE(progressShown);
    ASSERT_EQ(boxes.texts.size(), 2) << boxes.texts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(boxes.texts[1].contains(QStringLiteral("cancelada"))) << boxes.texts[1].toStdString();
    EXPECT_EQ(dir.read(QStringLiteral("clientes.txt")), m_changed);
    EXPECT_EQ(copies().size(), copiesBefore); // no copy of the data either: nothing was begun
}

} // namespace
