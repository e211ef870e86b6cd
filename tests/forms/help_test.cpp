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
        {"/zeltrav-XXXXXX", ""},
        {"/zel trav-XXXXXX", ""},
        {"/zel'trav \"dos\"-XXXXXX", "--incognito"},
        {"/facturación-XXXXXX", ""},
        {"/zel#trav-XXXXXX", ""},
    };
    const QString previous = QDir::currentPath();
    for (const Case &c : cases) {
        QTemporaryDir dir(QDir::tempPath() + QString::fromUtf8(c.folderTemplate));
        ASSERT_TRUE(dir.isValid());
        QFile conf(dir.filePath(QStringLiteral("conf.txt")));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write(QByteArray::fromStdString(MakeConf({{"NAVEGADOR", "/usr/bin/chromium"}, {"PARAMETROS", c.parametros}})));
        conf.close();
        QDir::setCurrent(dir.path());

        Seams seams;
        ShowHelp(QStringLiteral("#3.1._La_ventana_de_configuraciones"));
        ASSERT_EQ(seams.launches.size(), 1u);
        std::vector<std::string> expected = {"/usr/bin/chromium"};
        if (!c.parametros.empty())
            expected.push_back(c.parametros);
        // A "#" in the folder would end the path inside the address: it is written %23.
        QString folder = QDir::currentPath();
        folder.replace(QLatin1Char('#'), QStringLiteral("%23"));
        expected.push_back("file://" + folder.toLatin1().toStdString() +
                           "/ayuda/ayuda.html#3.1._La_ventana_de_configuraciones");
        EXPECT_EQ(seams.launches[0], expected) << c.folderTemplate;
        EXPECT_TRUE(seams.messages.empty());
    }
    QDir::setCurrent(previous);
}

TEST(Help, confWithoutARecordStartsAProgramNamedI)
{
    QTemporaryDir dir;
    QFile conf(dir.filePath(QStringLiteral("conf.txt")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("CONF NAVEGADOR-A60 PARAMETROS-A100\n");
    conf.close();
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    Seams seams;
    seams.launchSucceeds = false;
    ShowHelp(QString());
    ASSERT_EQ(seams.launches.size(), 1u);
    EXPECT_EQ(seams.launches[0].front(), "I");
    EXPECT_EQ(seams.messages.size(), 1u) << "a browser that cannot start is reported";
    QDir::setCurrent(previous);
}

} // namespace
