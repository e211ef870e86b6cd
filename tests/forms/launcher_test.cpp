// The real launcher: a program that cannot be started is refused at once; one that starts and ends within a moment
// with a failure (a browser that will not run as the superuser) is told once, in a real message box, by its name,
// its exit status and the first line of its error output; one that runs on, or hands the page over and ends well,
// is left alone.
#include "forms/launcher.h"
#include "support/realmessageboxes.h"
#include "support/seams.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class RealLauncher : public ::testing::Test
{
protected:
    void SetUp() override { SetLauncherHook({}); } // the seams record launches; these tests start programs

    // A "browser": a shell script with that body.
    std::string script(const char *name, const char *body)
    {
        const QString path = dir.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("#!/bin/sh\n") + body + "\n");
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path.toStdString();
    }

    // Lets the event loop run past the launcher's watch, so that a message it would give has come.
    static void pastTheWatch() { QTest::qWait(3000); }

    Seams seams;
    QTemporaryDir dir;
};

TEST_F(RealLauncher, aBrowserThatEndsAtOnceWithAFailureIsToldOnceWithWhatItSaid)
{
    const std::string browser = script("chromium",
        "echo '' >&2\n"
        "echo '  [1:1:ERROR] Running as root without --no-sandbox is not supported.' >&2\n"
        "echo 'second line' >&2\n"
        "exit 1");
    RealMessageBoxes boxes(seams);
    EXPECT_TRUE(StartProcess({ browser, "/tmp/pagina.html" }, "La factura se guard\xF3 en /tmp/pagina.html."));
    EXPECT_TRUE(boxes.texts.isEmpty()) << "the window is not held while the browser starts";
    pastTheWatch();
    ASSERT_EQ(boxes.texts.size(), 1);
    const QString said = boxes.texts[0];
    EXPECT_TRUE(said.contains(QStringLiteral("«%1»").arg(QString::fromStdString(browser)))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("estado de salida 1"))) << said.toStdString();
    EXPECT_TRUE(
        said.contains(QStringLiteral("Dijo: [1:1:ERROR] Running as root without --no-sandbox is not supported.")))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("second line"))) << said.toStdString();
    EXPECT_TRUE(said.endsWith(QStringLiteral("La factura se guardó en /tmp/pagina.html."))) << said.toStdString();
}

TEST_F(RealLauncher, aBrowserThatRunsOnOrHandsThePageOverIsLeftAlone)
{
    const std::string handsOver = script("entrega", "echo 'Opening in existing browser session.' >&2\nexit 0");
    const std::string runsOn = script("sigue", "sleep 4\nexit 3");
    RealMessageBoxes boxes(seams);
    EXPECT_TRUE(StartProcess({ handsOver, "/tmp/pagina.html" }));
    EXPECT_TRUE(StartProcess({ runsOn, "/tmp/pagina.html" }));
    pastTheWatch();
    QTest::qWait(1500); // the one that ran on has ended meanwhile, with a failure nobody watches for any more
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(QLatin1Char('\n')).toStdString();
}

TEST_F(RealLauncher, aProgramThatCannotBeStartedIsRefusedAtOnce)
{
    const std::string notExecutable = script("sin-permiso", "exit 0");
    QFile::setPermissions(QString::fromStdString(notExecutable), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    RealMessageBoxes boxes(seams);
    EXPECT_FALSE(StartProcess({ dir.filePath(QStringLiteral("no-existe")).toStdString(), "/tmp/pagina.html" }));
    EXPECT_FALSE(StartProcess({ "no-existe-este-navegador-zeltrav" }));
    EXPECT_FALSE(StartProcess({ notExecutable })); // no execute bit at all: not even the superuser runs it
    EXPECT_FALSE(StartProcess({}));
    pastTheWatch();
    EXPECT_TRUE(boxes.texts.isEmpty()) << "the caller says it, once";
}

} // namespace
