#include "core/datastore/store.h"
#include "forms/help.h"
#include "support/seams.h"
#include "support/tables.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The help page is always one argument, whatever the program directory holds.
TEST(Help, browserGetsTheHelpPageAtTheWindowsAnchorAsOneArgument)
{
    struct Case
    {
        const char *folderTemplate;
        std::string parametros;
    };
    const Case cases[] = {
        { "/zeltrav-XXXXXX", "" },
        { "/zel trav-XXXXXX", "" },
        { "/zel'trav \"dos\"-XXXXXX", "--incognito" },
        { "/facturación-XXXXXX", "" },
        { "/zel#trav-XXXXXX", "" },
    };
    const QString previous = QDir::currentPath();
    for (const Case &c : cases) {
        QTemporaryDir dir(QDir::tempPath() + QString::fromUtf8(c.folderTemplate));
        ASSERT_TRUE(dir.isValid());
        QFile conf(dir.filePath(QStringLiteral("conf.txt")));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write(QByteArray::fromStdString(
            MakeConf({ { "NAVEGADOR", "/usr/bin/chromium" }, { "PARAMETROS", c.parametros } })));
        conf.close();
        QDir::setCurrent(dir.path());

        Seams seams;
        ShowHelp(*MakeTextFileStore(DataFolder(".")), QStringLiteral("#3.1._La_ventana_de_configuraciones"));
        ASSERT_EQ(seams.launches.size(), 1u);
        std::vector<std::string> expected = { "/usr/bin/chromium" };
        if (!c.parametros.empty())
            expected.push_back(c.parametros);
        // A "#" in the folder would end the path inside the address: it is written %23.
        QString folder = QDir::currentPath();
        folder.replace(QLatin1Char('#'), QStringLiteral("%23"));
        expected.push_back(
            "file://" + folder.toLatin1().toStdString() + "/ayuda/ayuda.html#3.1._La_ventana_de_configuraciones");
        EXPECT_EQ(seams.launches[0], expected) << c.folderTemplate;
        EXPECT_TRUE(seams.messages.empty());
    }
    QDir::setCurrent(previous);
}

TEST(Help, noBrowserInConfIsSaidAndNothingStarted)
{
    // A file without its record (or with an empty browser) names no program: nothing named "I" is started.
    // The record is whole (160 bytes): a line cut short would be said as damaged besides.
    const std::string files[] = { "CONF NAVEGADOR-A60 PARAMETROS-A100\n",
        "CONF NAVEGADOR-A60 PARAMETROS-A100\n" + std::string(60, ' ') + "-x" + std::string(98, ' ') + "\n" };
    const QString previous = QDir::currentPath();
    for (const std::string &file : files) {
        SCOPED_TRACE(file);
        QTemporaryDir dir;
        QFile conf(dir.filePath(QStringLiteral("conf.txt")));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write(file.c_str());
        conf.close();
        QDir::setCurrent(dir.path());
        Seams seams;
        ShowHelp(*MakeTextFileStore(DataFolder(".")), QString());
        EXPECT_TRUE(seams.launches.empty());
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
        EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("navegador")));
        QDir::setCurrent(previous);
    }
}

} // namespace
