// The browser settings: "Predeterminado" from the environment, "..." to choose the file, "Probar" (and the
// web address on the about page) to try it; and the window's help button.

#include "settingstest.h"

#include "core/util/environment.h"
#include "forms/text.h"
#include "resources/zeltravstrconst.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

// A directory for PATH holding an executable "navega" and a plain file "leeme".
class BinDir
{
public:
    // The directory gets its files before a test points PATH at it. xdg-open is made only on
    // request, so a test chooses whether a desktop opener can be found. The paths handed out stay
    // good as long as this object lives, because QTemporaryDir removes the directory with it.
    explicit BinDir(bool withXdgOpen = false)
    {
        if (withXdgOpen)
            write(m_dir.filePath(QStringLiteral("xdg-open")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_navega = m_dir.filePath(QStringLiteral("navega"));
        write(m_navega, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_plain = m_dir.filePath(QStringLiteral("leeme"));
        write(m_plain, QFile::ReadOwner | QFile::WriteOwner);
        // A directory normally carries execute bits too, so a check of those bits alone would take
        // this one for a program.
        QDir(m_dir.path()).mkdir(QStringLiteral("carpeta"));
    }
    QString path() const { return m_dir.path(); }
    QString navega() const { return m_navega; }
    QString plain() const { return m_plain; }

private:
    // A function of its own returning void, as ASSERT_TRUE needs: it leaves by a return that a
    // constructor does not allow. A failure ends this call only, and the constructor goes on.
    static void write(const QString &path, QFile::Permissions permissions)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nexit 0\n");
        file.close();
        // Set explicitly after writing, since the permissions of a newly created file depend on
        // the umask and lack the execute bit.
        ASSERT_TRUE(file.setPermissions(permissions));
    }

    QTemporaryDir m_dir;
    QString m_navega;
    QString m_plain;
};

} // namespace

TEST(SettingsPredeterminado, takesTheBrowserFromTheEnvironmentFoundThroughPath)
{
    BinDir bin;
    // The first entry does not exist, so the search has to go on to the second. The machine's own
    // directories are left out, and its browsers cannot change the result.
    const ScopedEnv path("PATH", QFile::encodeName(QStringLiteral("/no/existe:") + bin.path()));
    struct Case
    {
        QByteArray browser; // "-" leaves BROWSER unset
        QString navegador;
        QString parametros;
    };
    // The value is split after the program: "navega --new-window --incognito" gives the full path
    // of navega in one box and "--new-window --incognito" in the other. With "navega" alone the
    // second box ends up empty.
    const Case cases[] = {
        { "navega --new-window --incognito", bin.navega(), QStringLiteral("--new-window --incognito") },
        { "navega", bin.navega(), QString() },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.browser.toStdString());
        const ScopedEnv browser("BROWSER", row.browser);
        if (row.browser == "-")
            qunsetenv("BROWSER");
        ProgramDir dir;
        Seams seams;
        TForm3 form(dir.store());
        showSettings(form, seams, [&](TForm3 *shown) {
            click(shown, QStringLiteral("Button1"));
            EXPECT_EQ(shown->EditNavegador->text(), row.navegador);
            EXPECT_EQ(shown->EditParametros->text(), row.parametros);
            // Closing with this button saves the boxes, which is why the fields of conf.txt are
            // compared after the window has gone.
            click(shown, QStringLiteral("Bitbtn1"));
        });
        EXPECT_EQ(L1(confField("NAVEGADOR")), row.navegador);
        EXPECT_EQ(L1(confField("PARAMETROS")), row.parametros);
    }
}

TEST(SettingsPredeterminado, withoutABrowserInTheEnvironmentProposesTheDesktopOpenerOrSaysWhy)
{
    struct Case
    {
        QByteArray browser; // "-" leaves BROWSER unset
        bool xdgOpen;
    };
    // "ausente -x" names a program that PATH does not hold and must count as no browser at all:
    // its "-x" may not reach the parameters box either. Both values are tried with and without
    // xdg-open.
    const Case cases[] = { { "-", true }, { "ausente -x", true }, { "-", false }, { "ausente -x", false } };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.browser.toStdString() + (row.xdgOpen ? ", xdg-open there" : ", no xdg-open"));
        BinDir bin(row.xdgOpen);
        const ScopedEnv path("PATH", QFile::encodeName(QStringLiteral("/no/existe:") + bin.path()));
        const ScopedEnv browser("BROWSER", row.browser);
        // Without this the literal "-" would be looked up as a browser name.
        if (row.browser == "-")
            qunsetenv("BROWSER");
        ProgramDir dir;
        // Known values in both boxes tell the outcomes apart: a proposal must replace the browser
        // and also clear "--incognito", while a failure must leave both.
        setConf({ { "NAVEGADOR", "chromium" }, { "PARAMETROS", "--incognito" } });
        Seams seams;
        TForm3 form(dir.store());
        showSettings(form, seams, [&](TForm3 *shown) {
            click(shown, QStringLiteral("Button1"));
            if (row.xdgOpen) {
                EXPECT_EQ(shown->EditNavegador->text(), QDir(bin.path()).filePath(QStringLiteral("xdg-open")));
                EXPECT_EQ(shown->EditParametros->text(), QString());
                EXPECT_TRUE(seams.messages.empty());
            } else {
                // Never an empty browser, which would break help and printing: the boxes stay, and why is said.
                EXPECT_EQ(shown->EditNavegador->text(), QStringLiteral("chromium"));
                EXPECT_EQ(shown->EditParametros->text(), QStringLiteral("--incognito"));
                ASSERT_EQ(seams.messages.size(), 1u);
                EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
                EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("BROWSER")));
                EXPECT_TRUE(seams.messages[0].text.contains(QStringLiteral("xdg-open")));
            }
            click(shown, QStringLiteral("BitbtnCerrar"));
        });
    }
}

TEST(SettingsChooseBrowser, fillsTheBrowserAndReturnsToTheProgramDirectoryEvenWhenCancelled)
{
    struct Case
    {
        const char *why;
        QString answer;
        QString navegador;
        QString parametros;
        size_t messages;
    };
    // 5 + 60 = 65 characters. Such a path must be refused whole, with one message, and not cut to
    // fit, as a shortened path would name another file.
    const QString tooLong = QStringLiteral("/opt/") + QString(60, QLatin1Char('n'));
    // An empty answer stands for a cancelled dialog. A picked browser clears the parameters, which
    // were meant for the former one; in the other two rows both boxes keep what they had.
    const Case cases[] = {
        { "picked", QStringLiteral("/opt/navegador/nav"), QStringLiteral("/opt/navegador/nav"), QString(), 0 },
        { "cancelled", QString(), QStringLiteral("chromium"), QStringLiteral("--incognito"), 0 },
        { "longer than the box", tooLong, QStringLiteral("chromium"), QStringLiteral("--incognito"), 1 },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.why);
        ProgramDir dir;
        setConf({ { "NAVEGADOR", "chromium" }, { "PARAMETROS", "--incognito" } });
        Seams seams;
        seams.fileDialogAnswers.push_back(row.answer);
        TForm3 form(dir.store());
        showSettings(form, seams, [&](TForm3 *shown) {
            {
                // The working directory belongs to the whole process, so the checks on it are kept
                // within this block, right after the click.
                const ScopedWorkingDirectory back;
                click(shown, QStringLiteral("Button2"));
                EXPECT_EQ(QDir::currentPath().toStdString(), ProgramDirectory());
                // Shows that the program directory and this test's data directory differ; if they
                // were the same, the line above could not tell which one was returned to.
                EXPECT_NE(QDir::currentPath(), dir.path());
            }
            EXPECT_EQ(shown->EditNavegador->text(), row.navegador);
            EXPECT_EQ(shown->EditParametros->text(), row.parametros);
            click(shown, QStringLiteral("BitbtnCerrar"));
        });
        EXPECT_EQ(seams.fileDialogTitles, std::vector<QString> { QStringLiteral("Seleccione un Navegador Web.") });
        EXPECT_EQ(seams.fileDialogFilters, std::vector<QString> { QString() });
        EXPECT_EQ(seams.messages.size(), row.messages);
    }
}

TEST(SettingsProbar, startsTheBrowserOnTheWebAddressOnlyForAnExecutableFile)
{
    BinDir bin;
    const ScopedEnv path("PATH", QFile::encodeName(bin.path()));
    struct Case
    {
        const char *why;
        QString navegador;
        QString parametros;
        // Each launch is the program followed by its arguments; an empty list means nothing may be
        // started.
        std::vector<Words> launches;
    };
    const std::string web = ToL1(rsweb);
    const std::string navega = ToL1(bin.navega());
    // Quotes group words and are then dropped: "--new-window 'dos palabras'" becomes two
    // arguments, and the web address comes last. A bare name is searched for in PATH but launched
    // as typed, not as the path found.
    const Case cases[] = {
        { "executable", bin.navega(), QStringLiteral("--new-window 'dos palabras'"),
            { { navega, "--new-window", "dos palabras", web } } },
        { "executable, no arguments", bin.navega(), QString(), { { navega, web } } },
        { "bare name found in PATH", QStringLiteral("navega"), QStringLiteral("-x"), { { "navega", "-x", web } } },
        { "not executable", bin.plain(), QString(), {} },
        { "missing", bin.path() + QStringLiteral("/ninguno"), QString(), {} },
        { "bare name not in PATH", QStringLiteral("ninguno"), QString(), {} },
        { "a directory", bin.path() + QStringLiteral("/carpeta"), QString(), {} },
        { "empty", QString(), QString(), {} },
    };
    const std::pair<const char *, std::function<void(TForm3 *)>> triggers[] = {
        { "Probar", [](TForm3 *shown) { click(shown, QStringLiteral("Button3")); } },
        { "web address",
            [](TForm3 *shown) {
                // The label sits on another page, which has to be in front before the mouse click
                // is sent.
                shown->Notebook1->setCurrentIndex(2);
                QTest::mouseClick(shown->Statictext1, Qt::LeftButton);
            } },
    };
    // One directory serves both triggers and all rows, because every run fills the two boxes
    // itself.
    ProgramDir dir;
    for (const auto &[how, trigger] : triggers) {
        for (const Case &row : cases) {
            SCOPED_TRACE(std::string(how) + ": " + row.why);
            Seams seams;
            TForm3 form(dir.store());
            // The copy is needed because C++17 does not let a lambda capture a structured binding
            // directly.
            showSettings(form, seams, [&, trigger = trigger](TForm3 *shown) {
                // The boxes are not saved before the trigger, so the launch must use what they
                // hold now, unlike help, which reads conf.txt.
                shown->EditNavegador->setText(row.navegador);
                shown->EditParametros->setText(row.parametros);
                trigger(shown);
                click(shown, QStringLiteral("BitbtnCerrar"));
            });
            EXPECT_EQ(seams.launches, row.launches);
            // A program that cannot be started is said at once, not first when help is asked for.
            if (row.launches.empty()) {
                // Fatal, since messages[0] is read next and would be out of range with no message.
                ASSERT_EQ(seams.messages.size(), 1u);
                EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
                // With an empty box there is no name to look for; otherwise the message must
                // contain what was typed.
                EXPECT_TRUE(row.navegador.isEmpty() || seams.messages[0].text.contains(row.navegador));
            } else {
                EXPECT_TRUE(seams.messages.empty());
            }
        }
    }
}

TEST(SettingsProbar, aBrowserThatFailsToStartIsReported)
{
    BinDir bin;
    ProgramDir dir;
    Seams seams;
    // The file itself passes as executable, so this reaches the failure of the start, not the
    // check before it.
    seams.launchSucceeds = false;
    TForm3 form(dir.store());
    showSettings(form, seams, [&](TForm3 *shown) {
        shown->EditNavegador->setText(bin.navega());
        click(shown, QStringLiteral("Button3"));
        click(shown, QStringLiteral("BitbtnCerrar"));
    });
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(seams.messages[0].text.contains(bin.navega()));
}

TEST(SettingsHelp, opensTheHelpAtTheSettingsTopicInTheSavedBrowser)
{
    ProgramDir dir;
    setConf({ { "NAVEGADOR", "/usr/bin/navega" }, { "PARAMETROS", "--new-window" } });
    Seams seams;
    TForm3 form(dir.store());
    showSettings(form, seams, [](TForm3 *shown) {
        shown->EditNavegador->setText(QStringLiteral("/no/guardado")); // help takes what conf.txt holds
        click(shown, QStringLiteral("Bitbtn3"));
        // Asking for help must leave the settings open.
        EXPECT_TRUE(shown->isVisible());
        click(shown, QStringLiteral("BitbtnCerrar"));
    });
    const std::string page
        = "file://" + ToL1(QDir::currentPath()) + "/ayuda/ayuda.html#3.1._La_ventana_de_configuraciones";
    // The outer parentheses keep the commas within the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(seams.launches, (std::vector<Words> { { "/usr/bin/navega", "--new-window", page } }));
}
