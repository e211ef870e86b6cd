// The built program run from the command line with no display: the report it writes is the window's export of the
// same report byte for byte, and a bad name, date or folder ends it with a Spanish message and a non-zero status.
#include "reportstest.h"

#include "core/reports/catalog.h"
#include "core/reports/csv.h"
#include "core/reports/tableexport.h"
#include "core/datastore/settingsstore.h"
#include "core/datastore/store.h"
#include "core/store/datafolder.h"
#include "forms/exportfile.h"
#include "reports/informes.h"
#include "support/seams.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct ProgramRun
{
    int status = -1;
    QString errors;
    QString output;
};

enum class Screen { None, Offscreen };

// The program with no display at all (a window it tried to open would end it), or with one where windows open
// unseen (a window it opened would keep it running until the test gives up).
// `language`, when given, is the system's language the program runs under (LC_ALL).
ProgramRun runProgram(const QStringList &arguments, Screen screen = Screen::None, const QString &language = {})
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!language.isEmpty())
        environment.insert(QStringLiteral("LC_ALL"), language);
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
        screen == Screen::None ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ZELTRAV_PROGRAM), arguments);
    if (!program.waitForFinished(60000)) {
        ADD_FAILURE() << "the program did not end";
        program.kill();
        program.waitForFinished();
        return {};
    }
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    return { program.exitCode(), QString::fromUtf8(program.readAllStandardError()),
        QString::fromUtf8(program.readAllStandardOutput()) };
}

class ReportProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        writeShop(dir);
        const QDate today = QDate::currentDate();
        seams.today = EncodeDate(today.year(), today.month(), today.day());
    }

    // The window's export of the report, the period and the days typed as a user would.
    std::string exportedByTheWindow(ReportKind kind, const char *from, const char *to, int days)
    {
        TFormInformes window(dir.store());
        window.show();
        window.ComboInforme->setCurrentIndex(window.ComboInforme->findData(static_cast<int>(kind)));
        typeDate(window.EditDesde, from);
        typeDate(window.EditHasta, to);
        window.SpinDias->setValue(days);
        seams.fileDialogAnswers.push_back(dir.filePath(QStringLiteral("ventana.csv")));
        window.BitbtnCsvCLICK();
        return dir.read(QStringLiteral("ventana.csv"));
    }

    ProgramDir dir;
    Seams seams;
};

TEST_F(ReportProgram, writesWhatTheWindowExports)
{
    struct Case
    {
        ReportKind kind;
        QStringList period; // the program's options for what the window is given
        const char *from;
        const char *to;
        int days;
    };
    const std::vector<Case> cases = {
        { ReportKind::SalesByMonth, { "--desde", "01-01-2025", "--hasta", "31-05-2025" }, "01-01-2025", "31-05-2025",
            30 },
        { ReportKind::SalesByClient, { "--desde", "01-02-2025" }, "01-02-2025", "", 30 },
        { ReportKind::SalesByProduct, {}, "", "", 30 },
        { ReportKind::Receivables, {}, "", "", 30 },
        { ReportKind::LowStock, {}, "", "", 30 },
        { ReportKind::ExpiringStock, { "--dias", "400" }, "", "", 400 },
    };
    for (const Case &c : cases) {
        const ReportInfo &info = ReportInfoOf(c.kind);
        SCOPED_TRACE(std::string(info.commandName));
        const std::string exported = exportedByTheWindow(c.kind, c.from, c.to, c.days);
        ASSERT_FALSE(exported.empty());
        const QString csv = dir.filePath(QStringLiteral("programa.csv"));
        QStringList arguments { "--informe", QString::fromLatin1(info.commandName) };
        arguments << c.period << QStringList { "--carpeta", dir.path(), "--csv", csv };
        const ProgramRun run = runProgram(arguments);
        EXPECT_EQ(run.status, 0) << run.errors.toStdString();
        EXPECT_EQ(dir.read(QStringLiteral("programa.csv")), exported);
    }
}

TEST_F(ReportProgram, badArgumentsEndItWithASpanishMessage)
{
    struct Case
    {
        QStringList arguments;
        QString said;
    };
    const QString csv = dir.filePath(QStringLiteral("nunca.csv"));
    const std::vector<Case> cases = {
        { { "--informe", "nada", "--carpeta", dir.path(), "--csv", csv },
            QStringLiteral("No hay ningún informe «nada»") },
        { { "--informe", "ventas-mes", "--desde", "31-13-2025", "--carpeta", dir.path(), "--csv", csv },
            QStringLiteral("La fecha de --desde no es válida") },
        { { "--informe", "cobrar", "--carpeta", dir.filePath(QStringLiteral("no-existe")), "--csv", csv },
            QStringLiteral("No existe la carpeta") },
        { { "--informe", "cobrar", "--carpeta", dir.path() }, QStringLiteral("Falta el archivo") },
        { { "--exportar", "ventas", "--carpeta", dir.path(), "--csv", csv },
            QStringLiteral("No hay ninguna tabla «ventas». Las tablas son: clientes, inventario, facturas, lineas.") },
        { { "--exportar", "clientes", "--carpeta", dir.filePath(QStringLiteral("no-existe")), "--csv", csv },
            QStringLiteral("No existe la carpeta") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const ProgramRun run = runProgram(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.errors.contains(c.said)) << run.errors.toStdString();
        EXPECT_FALSE(std::filesystem::exists(csv.toStdString()));
    }
}

// A nightly task's typo, or a request for help, ends at once with or without a display: it never opens the windows
// (which would wait for a person for ever, holding the folder's lock), and never aborts with an English message.
TEST_F(ReportProgram, helpAndTyposEndAtOnceWithOrWithoutADisplay)
{
    const QString csv = dir.filePath(QStringLiteral("nunca.csv"));
    struct Case
    {
        QStringList arguments;
        int status;
        QString said; // on the standard error, or on the standard output for the help
    };
    const std::vector<Case> cases = {
        { { "--help" }, 0, QStringLiteral("Uso: zeltrav --informe NOMBRE") },
        { { "-h" }, 0, QStringLiteral("zeltrav --copia [--carpeta CARPETA] [--destino CARPETA]") },
        { { "--ayuda" }, 0, QStringLiteral("Salida: 0 hecho") },
        { { "--informes", "cobrar", "--carpeta", dir.path(), "--csv", csv }, 2,
            QStringLiteral("Opción desconocida: --informes\nUso: zeltrav --informe") },
        { { "--csv", csv }, 2, QStringLiteral("Falta el nombre del informe") },
        { { "--informe", "existencias", "--desde", "01-01-2025", "--carpeta", dir.path(), "--csv", csv }, 2,
            QStringLiteral("El informe existencias no tiene periodo") },
        { { "--informe", "cobrar", "--carpeta", dir.path(), "--csv", csv, "otro.csv" }, 2,
            QStringLiteral("Argumento de más: otro.csv") },
        { { "-platform", "xcb" }, 2, QStringLiteral("Opción desconocida: -platform") },
    };
    for (const Screen screen : { Screen::None, Screen::Offscreen }) {
        for (const Case &c : cases) {
            SCOPED_TRACE((screen == Screen::None ? "no display: " : "a display: ")
                + c.arguments.join(QLatin1Char(' ')).toStdString());
            const ProgramRun run = runProgram(c.arguments, screen);
            EXPECT_EQ(run.status, c.status) << run.errors.toStdString();
            EXPECT_TRUE((c.status == 0 ? run.output : run.errors).contains(c.said))
                << run.output.toStdString() << run.errors.toStdString();
            if (c.status != 0) {
                EXPECT_TRUE(run.output.isEmpty()) << run.output.toStdString();
            }
            EXPECT_FALSE(std::filesystem::exists(csv.toStdString()));
        }
    }
}

TEST_F(ReportProgram, theWindowsWithoutADisplaySaySoInSpanish)
{
    const ProgramRun run = runProgram({});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("no hay ninguna pantalla"))) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("zeltrav --ayuda"))) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("could not connect"))) << run.errors.toStdString();
}

TEST_F(ReportProgram, exportsEachTableAsTheCoreExportsIt)
{
    const std::string folder = dir.path().toStdString();
    const std::vector<std::pair<QString, Report>> tables = {
        { QStringLiteral("clientes"), ExportClients(folder) },
        { QStringLiteral("inventario"), ExportProducts(folder) },
        { QStringLiteral("facturas"), ExportInvoices(folder) },
        { QStringLiteral("lineas"), ExportInvoiceLines(folder) },
    };
    for (const auto &[table, expected] : tables) {
        SCOPED_TRACE(table.toStdString());
        ASSERT_FALSE(expected.rows.empty());
        const QString csv = dir.filePath(table + QStringLiteral(".csv"));
        const ProgramRun run = runProgram({ "--exportar", table, "--carpeta", dir.path(), "--csv", csv });
        EXPECT_EQ(run.status, 0) << run.errors.toStdString();
        // No choice in the settings: the decimal of the system's language, the one the test runs under.
        EXPECT_EQ(
            dir.read(table + QStringLiteral(".csv")), ReportCsv(expected, CsvDecimalForLocale(SystemDecimalPoint())));
    }
}

// Before the shop chooses, a CSV follows the language the program runs under: Spain's writes 1234,50 between
// semicolons, Mexico's 1234.50 between commas; --decimal overrides it, and a choice in the settings outranks the
// language.
TEST_F(ReportProgram, theCsvDecimalFollowsTheSystemsLanguageUntilChosen)
{
    const std::string folder = dir.path().toStdString();
    const Report invoices = ExportInvoices(folder);
    struct Case
    {
        const char *language;
        QStringList option;
        CsvDecimal written;
    };
    const std::vector<Case> cases = {
        { "es_ES.UTF-8", {}, CsvDecimal::Comma },
        { "es_MX.UTF-8", {}, CsvDecimal::Point },
        { "es_ES.UTF-8", { "--decimal", "punto" }, CsvDecimal::Point },
        { "en_US.UTF-8", { "--decimal", "coma" }, CsvDecimal::Comma },
    };
    const QString csv = dir.filePath(QStringLiteral("facturas.csv"));
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.option.join(' ').toStdString());
        const ProgramRun run
            = runProgram(QStringList { "--exportar", "facturas", "--carpeta", dir.path(), "--csv", csv } + c.option,
                Screen::None, QString::fromLatin1(c.language));
        EXPECT_EQ(run.status, 0) << run.errors.toStdString();
        EXPECT_EQ(dir.read(QStringLiteral("facturas.csv")), ReportCsv(invoices, c.written));
    }

    CompanySettings settings = dir.store().settings().read().values;
    settings.csvDecimal = CsvDecimal::Point;
    dir.store().settings().save(settings);
    const ProgramRun chosen
        = runProgram({ "--exportar", "facturas", "--carpeta", dir.path(), "--csv", csv }, Screen::None, "es_ES.UTF-8");
    EXPECT_EQ(chosen.status, 0) << chosen.errors.toStdString();
    EXPECT_EQ(dir.read(QStringLiteral("facturas.csv")), ReportCsv(invoices, CsvDecimal::Point));
}

TEST_F(ReportProgram, aDamagedFileEndsItWithTheFileNamed)
{
    dir.write(QStringLiteral("inventario.txt"), "roto\n");
    const QString csv = dir.filePath(QStringLiteral("existencias.csv"));
    const ProgramRun run = runProgram({ "--informe", "existencias", "--carpeta", dir.path(), "--csv", csv });
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("inventario.txt"))) << run.errors.toStdString();
    EXPECT_FALSE(std::filesystem::exists(csv.toStdString()));
}

TEST_F(ReportProgram, copiaMakesOneCopyAndSaysWhere)
{
    const QString destination = dir.filePath(QStringLiteral("copias-noche"));
    QDir().mkdir(destination); // a folder named for copies must be there
    const ProgramRun run = runProgram({ "--copia", "--carpeta", dir.path(), "--destino", destination });
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    const QStringList copies = QDir(destination).entryList({ QStringLiteral("zeltrav-*.tar.gz") }, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(run.errors.contains(copies[0])) << run.errors.toStdString();

    const ProgramRun refused = runProgram({ "--copia", "--csv", dir.filePath(QStringLiteral("x.csv")) });
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.errors.contains(QStringLiteral("--copia"))) << refused.errors.toStdString();
}

// The shop leaves the program open overnight (this test holds its lock): the nightly copy is made all the same,
// at once, and the day's report too.
TEST_F(ReportProgram, theNightlyJobsRunWhileTheProgramIsOpen)
{
    DataFolderLock program;
    ASSERT_TRUE(program.Acquire(QFile::encodeName(dir.path()).toStdString()));
    QDir().mkdir(dir.filePath(QStringLiteral("copias")));
    const ProgramRun copy = runProgram({ "--copia", "--carpeta", dir.path() });
    EXPECT_EQ(copy.status, 0) << copy.errors.toStdString();
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("copias"))).entryList({ QStringLiteral("zeltrav-*.tar.gz") }).size(), 1);
    const QString csv = dir.filePath(QStringLiteral("clientes.csv"));
    const ProgramRun exported = runProgram({ "--exportar", "clientes", "--carpeta", dir.path(), "--csv", csv });
    EXPECT_EQ(exported.status, 0) << exported.errors.toStdString();
    EXPECT_TRUE(QFileInfo::exists(csv));
}

} // namespace
