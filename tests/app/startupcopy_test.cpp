// The copy at start: made when due from a snapshot taken at once, written on a worker thread, pruned; silent
// when all goes well, and a failure said once a day at most.
#include "app/startupcopy.h"

#include "core/backup/copies.h"
#include "core/backup/restore.h"
#include "core/records/companysettings.h"
#include "core/store/filecommit.h"
#include "core/store/textfile.h"
#include "support/programdir.h"
#include "support/seams.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <ctime>

namespace {

std::string local(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

class StartupCopy : public ::testing::Test
{
protected:
    // One start: the copy begun, the worker done, and what it posted to the window thread delivered.
    void start()
    {
        StartStartupCopy(folder());
        FinishStartupCopy();
        QCoreApplication::processEvents();
    }
    std::string folder() const { return local(dir.path()); }
    std::vector<CopyInfo> copies() const { return ListCopies(CopiesFolderOf(folder())); }
    void chooseCopiesFolder(const std::string &chosen)
    {
        CompanySettingsTable conf(folder());
        conf.open();
        CompanySettings settings = conf.read();
        settings.copiesFolder = chosen;
        conf.write(settings);
        conf.save();
    }
    std::string today() const
    {
        const CopyStamp now = LocalStamp(std::time(nullptr));
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.year, now.month, now.day);
        return text;
    }

    ProgramDir dir;
    Seams seams;
};

TEST_F(StartupCopy, aCopyIsMadeWhenDueAndOnlyThen)
{
    start();
    ASSERT_EQ(copies().size(), 1u);
    EXPECT_EQ(copies()[0].path, folder() + "/copias/" + CopyFileName(copies()[0].stamp));
    const std::string first = copies()[0].path;
    start(); // nothing changed since
    ASSERT_EQ(copies().size(), 1u);
    EXPECT_EQ(copies()[0].path, first);
    // A change after the copy makes the next start copy again (in another second: names are to the second).
    const std::time_t later = std::time(nullptr) + 2;
    while (std::time(nullptr) < later)
        QCoreApplication::processEvents();
    dir.write(QStringLiteral("items.txt"), dir.read(QStringLiteral("items.txt")));
    start();
    // A new copy, and the earlier one of the same day stays beside it.
    ASSERT_EQ(copies().size(), 2u);
    EXPECT_NE(copies()[0].path, first);
    EXPECT_EQ(copies()[1].path, first);
    EXPECT_TRUE(seams.messages.empty());
}

TEST_F(StartupCopy, theCopyHoldsTheDataAsItWasAtStart)
{
    const std::string clients = dir.read(QStringLiteral("clientes.txt"));
    StartStartupCopy(folder());
    // The windows at work: a save renames a new file over the old one.
    WriteTextLinesAtomically(local(dir.filePath(QStringLiteral("clientes.txt"))), { "CLIENTES CODIGO-A14 NOMBRE-A60" });
    FinishStartupCopy();
    ASSERT_EQ(copies().size(), 1u);
    EXPECT_EQ(ReadCopy(copies()[0].path).dataFiles.at(1).bytes, clients);
    QCoreApplication::processEvents();
    EXPECT_TRUE(seams.messages.empty());
}

TEST_F(StartupCopy, aFailureIsSaidOnceADayNamingTheFolder)
{
    dir.write(QStringLiteral("ocupado"), "un archivo, no una carpeta");
    chooseCopiesFolder("ocupado");
    const QString destination = dir.filePath(QStringLiteral("ocupado"));

    start();
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(seams.messages[0].text.contains(destination)) << seams.messages[0].text.toStdString();
    EXPECT_EQ(dir.read(QString::fromLatin1(kCopyWarningFile)), today() + "\n");

    start(); // the same day: silent
    EXPECT_EQ(seams.messages.size(), 1u);

    dir.write(QString::fromLatin1(kCopyWarningFile), "2020-01-01\n"); // said on another day: said again
    start();
    EXPECT_EQ(seams.messages.size(), 2u);

    chooseCopiesFolder(""); // back to copias/: the copy is made, silently
    start();
    EXPECT_EQ(copies().size(), 1u);
    EXPECT_EQ(seams.messages.size(), 2u);
}

} // namespace
