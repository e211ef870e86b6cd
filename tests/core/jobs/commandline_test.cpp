// The jobs of the command line: what the arguments may say, what a bad one answers, and the report written as
// the window would export it, under the folder's lock.
#include "core/backup/copies.h"
#include "core/jobs/commandline.h"
#include "core/reports/catalog.h"
#include "core/reports/csv.h"
#include "core/reports/stock.h"
#include "core/reports/tableexport.h"
#include "core/store/datafolder.h"
#include "core/store/filecommit.h"
#include "../reports/reportfolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What the program would hand to a job, with today fixed at the shop's day so that reports come
// out the same on any date. decimalPoint keeps its default; the test of the decimal sign sets it.
// Tests that give --carpeta pass a folder here that must not be used, so a job that preferred this
// one would not find its data.
JobEnvironment environmentIn(const std::string &folder)
{
    JobEnvironment environment;
    // Captured by value, because the function outlives the argument, which is often a temporary.
    environment.dataFolder = [folder] { return folder; };
    environment.today = shopToday();
    return environment;
}

std::vector<std::string> words(std::initializer_list<std::string> list)
{
    return list;
}

// Having arguments is enough: an unknown option, a word without dashes and even an empty string
// count, so a mistyped command is answered on the command line. Of the lists tried, just the empty
// one is not a job.
TEST(CommandLineJob, AnyArgumentIsForTheCommandLineNeverTheWindows)
{
    EXPECT_TRUE(IsCommandLineJob(words({ "--informe", "cobrar" })));
    EXPECT_TRUE(IsCommandLineJob(words({ "--exportar", "clientes" })));
    EXPECT_FALSE(IsCommandLineJob({}));
    for (const char *first : { "-platform", "--informes", "--csv", "-h", "informe", "" })
        EXPECT_TRUE(IsCommandLineJob(words({ first, "x" }))) << first;
}

// Help wins over whatever stands beside it, faults included: "--informe cobrar --ayuda" names no
// output file and "--informes" is unknown, yet neither is complained of.
TEST(CommandLineJob, HelpAnywhereAsksForTheUsageAlone)
{
    for (const std::vector<std::string> &arguments : { words({ "--help" }), words({ "-h" }), words({ "--ayuda" }),
             words({ "--informe", "cobrar", "--ayuda" }), words({ "--informes", "-h" }) }) {
        SCOPED_TRACE(arguments.front());
        EXPECT_EQ(ReadJobRequest(arguments).kind, JobRequest::Kind::Help);
        // The folder does not exist, and a job that looked for it would end in kJobBadUsage;
        // kJobDone shows that help is answered before any folder is needed.
        const JobOutcome outcome = RunCommandLineJob(arguments, environmentIn("/no/such/folder"));
        EXPECT_EQ(outcome.status, kJobDone);
        EXPECT_TRUE(outcome.messages.empty());
        // The usage is what was asked for, so it comes as output; messages is where warnings and
        // errors go and stays empty.
        EXPECT_EQ(outcome.output, CommandLineUsage());
    }
    const std::string usage = CommandLineUsage();
    // Fragments rather than the whole text, so the usage may be reworded as long as it still names
    // these jobs, reports, tables and statuses.
    for (const char *said : { "Uso: zeltrav --informe NOMBRE", "zeltrav --copia", "ventas-mes", "vencimientos",
             "lineas", "2 un uso incorrecto" })
        EXPECT_NE(usage.find(said), std::string::npos) << said;
}

TEST(CommandLineJob, ReadsEveryOption)
{
    // Day and month may lack their leading zero: 1-3-2024 reads as 1 March 2024.
    const JobRequest request = ReadJobRequest(words({ "--informe", "ventas-mes", "--desde", "1-3-2024", "--hasta",
        "31-03-2024", "--carpeta", "/datos/tienda", "--csv", "/tmp/v.csv" }));
    EXPECT_EQ(request.kind, JobRequest::Kind::Report);
    EXPECT_EQ(request.reportName, "ventas-mes");
    EXPECT_EQ(request.from, EncodeDate(2024, 3, 1));
    EXPECT_EQ(request.to, EncodeDate(2024, 3, 31));
    EXPECT_FALSE(request.days);
    EXPECT_EQ(request.folder, "/datos/tienda");
    EXPECT_EQ(request.csvFile, "/tmp/v.csv");

    // The same kind of request with the options in another order, the report's name last, to show
    // that --dias is accepted before it is known which report it belongs to.
    const JobRequest expiring
        = ReadJobRequest(words({ "--csv", "/tmp/v.csv", "--dias", "45", "--informe", "vencimientos" }));
    EXPECT_EQ(expiring.reportName, "vencimientos");
    EXPECT_EQ(expiring.days, 45);
    // Zero is the date not given. The report requests further down use it in the same way for a
    // period open at one end.
    EXPECT_EQ(expiring.from, 0);
}

TEST(CommandLineJob, ReadsAnExport)
{
    // An export shares --carpeta and --csv with a report, but its name goes to tableName and its
    // kind is Export, so code that handles a request must look at the kind before it reads a name.
    const JobRequest request
        = ReadJobRequest(words({ "--exportar", "lineas", "--carpeta", "/datos/tienda", "--csv", "/tmp/l.csv" }));
    EXPECT_EQ(request.kind, JobRequest::Kind::Export);
    EXPECT_EQ(request.tableName, "lineas");
    EXPECT_EQ(request.folder, "/datos/tienda");
    EXPECT_EQ(request.csvFile, "/tmp/l.csv");
}

TEST(CommandLineJob, ReadsTheOutputs)
{
    // Both outputs may be asked for in one request. --decimal is accepted because a CSV is among
    // them; beside --xlsx alone it is refused, as the bad arguments below show.
    const JobRequest both = ReadJobRequest(
        words({ "--exportar", "clientes", "--xlsx", "/tmp/c.xlsx", "--csv", "/tmp/c.csv", "--decimal", "punto" }));
    EXPECT_EQ(both.xlsxFile, "/tmp/c.xlsx");
    EXPECT_EQ(both.csvFile, "/tmp/c.csv");
    EXPECT_EQ(both.decimal, CsvDecimal::Point);

    const JobRequest workbook = ReadJobRequest(words({ "--informe", "cobrar", "--xlsx", "/tmp/c.xlsx" }));
    EXPECT_EQ(workbook.xlsxFile, "/tmp/c.xlsx");
    EXPECT_TRUE(workbook.csvFile.empty());
    // Left unset rather than filled with a default, so that the job can tell that nothing was
    // chosen and turn to the folder's settings and then to the system.
    EXPECT_FALSE(workbook.decimal);

    EXPECT_EQ(ReadJobRequest(words({ "--informe", "cobrar", "--csv", "c.csv", "--decimal", "coma" })).decimal,
        CsvDecimal::Comma);
}

// Each case goes through two doors. ReadJobRequest must throw a JobUsageError that holds both the
// particular complaint and the usage, and RunCommandLineJob must answer the same words with
// kJobBadUsage.
TEST(CommandLineJob, BadArgumentsAreSaidInSpanish)
{
    struct Case
    {
        std::vector<std::string> arguments;
        // A part of the message, in single-byte Latin-1: \xFA is u with an acute accent, \xAB and
        // \xBB are the angle quotation marks. A text that ends in \n also checks that the quoted
        // word ends its line, so "-" cannot match the beginning of a longer option.
        std::string said;
    };
    // Some literals are cut after \xAB because a hexadecimal escape takes every hexadecimal digit
    // that follows: "\xAB31" would swallow the 3 and the 1 of the date. A word that begins with
    // two dashes is not taken as a value, so "--informe --csv a.csv" lacks the value of --informe,
    // whereas -3 is taken as the value of --dias and then refused as a number.
    const std::vector<Case> cases = {
        { words({ "--informe", "ventas", "--csv", "a.csv" }),
            "No hay ning\xFAn informe \xAB"
            "ventas\xBB" },
        { words({ "--informe", "cobrar" }), "Falta el archivo donde escribir el informe (--csv)" },
        { words({ "--informe", "cobrar", "--csv" }), "Falta el valor de --csv" },
        { words({ "--informe", "--csv", "a.csv" }), "Falta el valor de --informe" },
        { words({ "--informe", "ventas-mes", "--desde", "31-02-2024", "--csv", "a.csv" }),
            "La fecha de --desde no es v\xE1lida: \xAB"
            "31-02-2024\xBB" },
        { words({ "--informe", "ventas-mes", "--hasta", "marzo", "--csv", "a.csv" }),
            "La fecha de --hasta no es v\xE1lida" },
        { words({ "--informe", "ventas-mes", "--desde", "02-03-2024", "--hasta", "01-03-2024", "--csv", "a.csv" }),
            "posterior" },
        { words({ "--informe", "vencimientos", "--dias", "-3", "--csv", "a.csv" }), "--dias no es v\xE1lido" },
        { words({ "--informe", "vencimientos", "--dias", "3x", "--csv", "a.csv" }), "--dias no es v\xE1lido" },
        { words({ "--informe", "cobrar", "--csv", "a.csv", "--rapido", "si" }), "Opci\xF3n desconocida: --rapido\n" },
        { words({ "--informes", "cobrar", "--csv", "a.csv" }), "Opci\xF3n desconocida: --informes\n" },
        { words({ "-informe", "cobrar", "--csv", "a.csv" }), "Opci\xF3n desconocida: -informe\n" },
        { words({ "-" }), "Opci\xF3n desconocida: -\n" },
        { words({ "--informe", "cobrar", "marzo.csv" }), "Argumento de m\xE1s: marzo.csv\n" },
        { words({ "--informe", "cobrar", "--csv", "a.csv", "b.csv" }), "Argumento de m\xE1s: b.csv\n" },
        { words({ "cobrar" }), "Argumento de m\xE1s: cobrar\n" },
        { words({ "--informe", "existencias", "--desde", "01-01-2025", "--csv", "a.csv" }),
            "El informe existencias no tiene periodo: no lleva --desde ni --hasta." },
        { words({ "--informe", "cobrar", "--hasta", "01-01-2025", "--csv", "a.csv" }),
            "El informe cobrar no tiene periodo" },
        { words({ "--informe", "ventas-mes", "--dias", "3", "--csv", "a.csv" }),
            "El informe ventas-mes no lleva --dias." },
        { words({ "--informe", "cobrar", "--csv", "a.csv", "--csv", "b.csv" }), "La opci\xF3n --csv se da dos veces." },
        { words({ "--csv", "a.csv" }), "Falta el nombre del informe" },
        { words({ "--copia", "--copia" }), "La opci\xF3n --copia se da dos veces." },
        { words({ "--exportar", "ventas", "--csv", "a.csv" }),
            "No hay ninguna tabla \xAB"
            "ventas\xBB. Las tablas son: clientes, inventario, facturas, lineas." },
        { words({ "--exportar", "clientes" }), "Falta el archivo donde escribir la tabla (--csv)" },
        { words({ "--exportar", "facturas", "--desde", "01-01-2025", "--csv", "a.csv" }), "no lleva --desde" },
        { words({ "--exportar", "inventario", "--dias", "3", "--csv", "a.csv" }), "no lleva --desde" },
        { words({ "--informe", "cobrar", "--exportar", "clientes", "--csv", "a.csv" }), "uno solo" },
        { words({ "--informe", "cobrar", "--csv", "a.csv", "--decimal", "decimal" }), "--decimal es punto o coma" },
        { words({ "--informe", "cobrar", "--xlsx", "a.xlsx", "--decimal", "punto" }), "--decimal va con --csv" },
        { words({ "--exportar", "clientes", "--decimal", "coma" }), "(--csv) o el libro de Excel (--xlsx)" },
        { words({ "--copia", "--xlsx", "a.xlsx" }), "solo lleva --carpeta y --destino" },
        { words({ "--informe", "cobrar", "--xlsx", "a.xlsx", "--xlsx", "b.xlsx" }),
            "La opci\xF3n --xlsx se da dos veces." },
        { words({ "--exportar", "clientes", "--informe", "cobrar", "--csv", "a.csv" }), "uno solo" },
    };
    for (const Case &c : cases) {
        std::string joined;
        for (const std::string &word : c.arguments)
            joined += word + " ";
        SCOPED_TRACE(joined);
        try {
            ReadJobRequest(c.arguments);
            // Reached when no exception came; without it an accepted command would go unnoticed in
            // this half of the check.
            ADD_FAILURE() << "accepted";
        } catch (const JobUsageError &error) {
            const std::string said = error.what();
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            EXPECT_NE(said.find("Uso: zeltrav --informe"), std::string::npos) << said;
            EXPECT_NE(said.find("zeltrav --exportar TABLA [--carpeta CARPETA] --csv ARCHIVO"), std::string::npos)
                << said;
        }
        // The whole job must turn the exception into a status, not let it out to the caller.
        const JobOutcome outcome = RunCommandLineJob(c.arguments, environmentIn("/no/such/folder"));
        EXPECT_EQ(outcome.status, kJobBadUsage);
    }
}

// Runs each report through the command line and compares the file, byte for byte, with the CSV of
// the request that the arguments should amount to. This ties the options to the fields of
// ReportRequest without repeating any figures.
TEST(CommandLineJob, WritesTheSameCsvAsTheReportItRuns)
{
    const ShopFolder shop;
    struct Case
    {
        // The words that select the report; the folder and the output file are the same for all
        // cases and are appended in the loop.
        std::vector<std::string> extra;
        ReportRequest request;
    };
    const TDate from = EncodeDate(2025, 2, 1), to = EncodeDate(2025, 4, 30);
    // An end of the period that is not given is 0: --desde alone makes { from, 0 } and --hasta
    // alone { 0, to }. Without --dias, vencimientos looks kExpiringStockDays ahead; with "--dias
    // 31" the request carries 31.
    const std::vector<Case> cases = {
        { words({ "--informe", "ventas-mes", "--desde", "01-02-2025", "--hasta", "30-04-2025" }),
            { ReportKind::SalesByMonth, shop.path(), { from, to }, shopToday(), 0 } },
        { words({ "--informe", "ventas-mes" }), { ReportKind::SalesByMonth, shop.path(), {}, shopToday(), 0 } },
        { words({ "--informe", "ventas-cliente", "--desde", "01-02-2025" }),
            { ReportKind::SalesByClient, shop.path(), { from, 0 }, shopToday(), 0 } },
        { words({ "--informe", "ventas-producto", "--hasta", "30-04-2025" }),
            { ReportKind::SalesByProduct, shop.path(), { 0, to }, shopToday(), 0 } },
        { words({ "--informe", "cobrar" }), { ReportKind::Receivables, shop.path(), {}, shopToday(), 0 } },
        { words({ "--informe", "existencias" }), { ReportKind::LowStock, shop.path(), {}, shopToday(), 0 } },
        { words({ "--informe", "vencimientos" }),
            { ReportKind::ExpiringStock, shop.path(), {}, shopToday(), kExpiringStockDays } },
        { words({ "--informe", "vencimientos", "--dias", "31" }),
            { ReportKind::ExpiringStock, shop.path(), {}, shopToday(), 31 } },
    };
    for (const Case &c : cases) {
        // The report's name alone would not tell its cases apart, so the number of words is added:
        // ventas-mes is traced with 6 words when it has both dates and with 2 when it has none.
        SCOPED_TRACE(c.extra.at(1) + " " + std::to_string(c.extra.size()));
        std::vector<std::string> arguments = c.extra;
        const std::string csv = shop.file("salida.csv");
        for (const std::string &word : { std::string("--carpeta"), shop.path(), std::string("--csv"), csv })
            arguments.push_back(word);
        // --carpeta must win over the folder of the environment, which does not exist.
        const JobOutcome outcome = RunCommandLineJob(arguments, environmentIn("/not/this/one"));
        EXPECT_EQ(outcome.status, kJobDone);
        // Neither side names a decimal sign, so the default of the environment and the default of
        // ReportCsv have to lead to the same one.
        EXPECT_EQ(ReadWholeFile(csv), ReportCsv(RunReport(c.request)));
        // Every case writes to the same path; removing the file keeps a case that wrote nothing
        // from passing on the file of the one before.
        std::remove(csv.c_str());
    }
}

TEST(CommandLineJob, ExportsEachTableAsTheCoreExportsIt)
{
    const ShopFolder shop;
    struct Case
    {
        std::string table;
        // Makes the expected table directly from the folder, without going through the command
        // line.
        std::function<Report(const std::string &)> make;
    };
    const std::vector<Case> cases = {
        { "clientes", [](const std::string &folder) { return ExportClients(folder); } },
        { "inventario", [](const std::string &folder) { return ExportProducts(folder); } },
        { "facturas", [](const std::string &folder) { return ExportInvoices(folder); } },
        { "lineas", [](const std::string &folder) { return ExportInvoiceLines(folder); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        const std::string csv = shop.file(c.table + ".csv");
        const JobOutcome outcome = RunCommandLineJob(
            words({ "--exportar", c.table, "--carpeta", shop.path(), "--csv", csv }), environmentIn("/not/this/one"));
        EXPECT_EQ(outcome.status, kJobDone);
        const Report expected = c.make(shop.path());
        // With no rows the comparison below would say little more than that the headings agree.
        ASSERT_FALSE(expected.rows.empty());
        EXPECT_EQ(ReadWholeFile(csv), ReportCsv(expected));
        std::vector<std::string> warnings;
        // The notes of a table come back as messages, in their order and each behind "Aviso: ".
        // They are warnings: the status stays kJobDone and the file is written.
        for (const std::string &note : expected.notes)
            warnings.push_back("Aviso: " + note);
        EXPECT_EQ(outcome.messages, warnings);
    }
}

// --decimal wins; without it the folder's settings choose; without a choice there, the system's language.
TEST(CommandLineJob, TheCsvDecimalComesFromTheOptionTheSettingsOrTheSystem)
{
    struct Case
    {
        char system;
        const char *chosen; // DECIMALCSV in conf.txt: nullptr for no conf.txt, "" for a file without the field
        std::vector<std::string> option;
        CsvDecimal written;
    };
    // From the fourth row on, the system's sign is the opposite of the expected one, and in the
    // last two the folder's setting is too, so the result shows which source won. With system ','
    // and setting "0", for instance, both say comma, and just "--decimal punto" can give a point.
    const std::vector<Case> cases = {
        { ',', nullptr, {}, CsvDecimal::Comma },
        { '.', nullptr, {}, CsvDecimal::Point },
        { '.', "", {}, CsvDecimal::Point },
        { ',', "1", {}, CsvDecimal::Point },
        { '.', "0", {}, CsvDecimal::Comma },
        { ',', "0", { "--decimal", "punto" }, CsvDecimal::Point },
        { '.', "1", { "--decimal", "coma" }, CsvDecimal::Comma },
    };
    for (const Case &c : cases) {
        // A new shop for each row, so that the conf.txt of one row does not decide the next.
        const ShopFolder shop;
        // The header gives each field its width: "Tienda" fills the six characters of NOMBRE, and
        // the digit behind it is the one character of DECIMALCSV. "Tienda1" therefore chooses the
        // point and "Tienda0" the comma. An empty choice writes a header without the field, which
        // must fall through to the system like a folder with no conf.txt.
        if (c.chosen)
            writeBytes(shop.file("conf.txt"),
                *c.chosen ? "CONFIGURACION NOMBRE-A6 DECIMALCSV-I1\nTienda" + std::string(c.chosen) + "\n"
                          : "CONFIGURACION NOMBRE-A6\nTienda\n");
        std::vector<std::string> arguments
            = words({ "--exportar", "facturas", "--carpeta", shop.path(), "--csv", shop.file("f.csv") });
        arguments.insert(arguments.end(), c.option.begin(), c.option.end());
        JobEnvironment environment = environmentIn("/not/this/one");
        // The last resort, used when neither the option nor the folder decides.
        environment.decimalPoint = c.system;
        SCOPED_TRACE(std::string(1, c.system) + " " + (c.chosen ? c.chosen : "none") + " " + arguments.back());

        ASSERT_EQ(RunCommandLineJob(arguments, environment).status, kJobDone);
        EXPECT_EQ(ReadWholeFile(shop.file("f.csv")), ReportCsv(ExportInvoices(shop.path()), c.written));
    }
}

TEST(CommandLineJob, AnExportOfADamagedFileOrAMissingFolderWritesNothing)
{
    const ShopFolder shop;
    // Replaces the file whose lines are to be exported with one whose first line is no header. The
    // job must name the file in its single message, since that is all the user has to find the
    // damage by.
    writeBytes(shop.file("items.txt"), "no es una cabecera\n");
    const std::string csv = shop.file("lineas.csv");
    const JobOutcome damaged
        = RunCommandLineJob(words({ "--exportar", "lineas", "--carpeta", shop.path(), "--csv", csv }), {});
    EXPECT_EQ(damaged.status, kJobFailed);
    ASSERT_EQ(damaged.messages.size(), 1u);
    EXPECT_NE(damaged.messages[0].find("items.txt"), std::string::npos) << damaged.messages[0];
    // The table has to be read whole before the output is created, or a failed job would leave a
    // file that looks like a result.
    EXPECT_FALSE(std::filesystem::exists(csv));

    // A folder that is not there is an error in the arguments, so the status is kJobBadUsage; the
    // damaged file above came with good arguments and gave kJobFailed. A script can tell the two
    // apart by the status.
    const JobOutcome noFolder = RunCommandLineJob(
        words({ "--exportar", "clientes", "--carpeta", shop.file("no-existe"), "--csv", csv }), environmentIn("/"));
    EXPECT_EQ(noFolder.status, kJobBadUsage);
    EXPECT_EQ(noFolder.messages, std::vector<std::string> { "No existe la carpeta " + shop.file("no-existe") + "." });
    EXPECT_FALSE(std::filesystem::exists(csv));
}

TEST(CommandLineJob, WithoutAFolderWorksInTheProgramsDataFolderAndTellsTheNotes)
{
    const ShopFolder shop;
    const std::string csv = shop.file("cobrar.csv");
    // No --carpeta here, so the job has to ask the environment for the folder.
    const JobOutcome outcome
        = RunCommandLineJob(words({ "--informe", "cobrar", "--csv", csv }), environmentIn(shop.path()));
    EXPECT_EQ(outcome.status, kJobDone);
    EXPECT_EQ(ReadWholeFile(csv), ReportCsv(RunReport({ ReportKind::Receivables, shop.path(), {}, shopToday(), 0 })));
    // The shop has a total that is not a number: the job says so beside the file it wrote.
    ASSERT_FALSE(outcome.messages.empty());
    // rfind with position 0 can match at the start and nowhere else, so each message must begin
    // with "Aviso: ", not merely contain it.
    for (const std::string &message : outcome.messages)
        EXPECT_EQ(message.rfind("Aviso: ", 0), 0u) << message;
}

TEST(CommandLineJob, AMissingFolderIsABadFolder)
{
    const JobOutcome outcome = RunCommandLineJob(
        words({ "--informe", "cobrar", "--carpeta", "/no/existe", "--csv", "/tmp/nunca.csv" }), environmentIn("/"));
    EXPECT_EQ(outcome.status, kJobBadUsage);
    ASSERT_EQ(outcome.messages.size(), 1u);
    // Compared whole: the message is this sentence alone, without the usage, because the words
    // themselves were well formed.
    EXPECT_EQ(outcome.messages[0], "No existe la carpeta /no/existe.");
}

TEST(CommandLineJob, ADamagedFileFailsTheJobAndWritesNothing)
{
    const ShopFolder shop;
    // The report reads the invoices from this file. As with a damaged export, the job must fail,
    // name the file and leave no CSV behind.
    writeBytes(shop.file("factura.txt"), "no es una cabecera\n");
    const std::string csv = shop.file("ventas.csv");
    const JobOutcome outcome
        = RunCommandLineJob(words({ "--informe", "ventas-mes", "--carpeta", shop.path(), "--csv", csv }), {});
    EXPECT_EQ(outcome.status, kJobFailed);
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_NE(outcome.messages[0].find("factura.txt"), std::string::npos) << outcome.messages[0];
    EXPECT_FALSE(std::filesystem::exists(csv));
}

TEST(CommandLineJob, ACsvThatCannotBeWrittenFailsTheJob)
{
    const ShopFolder shop;
    // The report itself can be made; what fails is its writing, because the folders no/hay are not
    // there and the job does not create them.
    const JobOutcome outcome = RunCommandLineJob(
        words({ "--informe", "cobrar", "--carpeta", shop.path(), "--csv", shop.file("no/hay/carpeta.csv") }), {});
    EXPECT_EQ(outcome.status, kJobFailed);
    ASSERT_FALSE(outcome.messages.empty());
    // The report may bring warnings of its own, so the error is looked for in the last message and
    // the number of messages is left open.
    EXPECT_NE(outcome.messages.back().find("carpeta.csv"), std::string::npos) << outcome.messages.back();
}

// The program open on the folder, in a process of its own: holds the data folder's lock until the object goes.
class OpenProgram
{
public:
    // Two pipes tie the processes together: through ready the child says whether it got the lock,
    // and through m_end it is told to finish. The constructor waits for the child's answer, so
    // once it returns the lock is held or refused and a test needs no delay.
    explicit OpenProgram(const std::string &folder)
    {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(m_end) != 0)
            throw std::runtime_error("pipe");
        // The pipes must exist before this call, since the child has them by inheriting the open
        // descriptors. The lock is taken after it, in the child, so that the jobs meet a lock held
        // by another process.
        m_child = ::fork();
        if (m_child == 0) {
            DataFolderLock lock;
            const char held = lock.Acquire(folder) ? 'y' : 'n';
            (void)::write(ready[1], &held, 1);
            // The child waits here with the lock in scope until the destructor sends its byte. It
            // then leaves by _exit, which runs no destructors or exit handlers, so the copy of the
            // test program it carries does not clean up or report anything.
            char end;
            (void)::read(m_end[0], &end, 1);
            ::_exit(0);
        }
        // Set to 'n' beforehand, so that a read that brings no byte counts as a lock not held.
        char held = 'n';
        (void)::read(ready[0], &held, 1);
        ::close(ready[0]);
        ::close(ready[1]);
        m_holds = held == 'y';
    }
    // The byte wakes the child, and waitpid returns when it has ended, so nothing of it is left
    // running when the test goes on to remove its folder.
    ~OpenProgram()
    {
        (void)::write(m_end[1], "x", 1);
        ::waitpid(m_child, nullptr, 0);
        ::close(m_end[0]);
        ::close(m_end[1]);
    }
    bool holdsLock() const { return m_holds; }

private:
    pid_t m_child = -1;
    // The child reads from the first descriptor and the parent writes to the second.
    int m_end[2] = { -1, -1 };
    bool m_holds = false;
};

// A shop that leaves the program open overnight still gets its copy, its report and its export; the open
// program's save in flight (its intent record) is left to it.
TEST(CommandLineJob, JobsRunWhileTheProgramIsOpenAndLeaveItsSaveAlone)
{
    const ShopFolder shop;
    for (const char *name : { "conf.txt", "categoria.txt" }) // a copy holds all six data files
        writeBytes(shop.file(name), ReadWholeFile(std::string(ZELTRAV_DATA_DIR) + "/" + name));
    std::filesystem::create_directory(shop.file("copias-noche"));
    const std::string inFlight = "ZELTRAV COMMIT 1\nFIN\n";
    // Recovery would settle and remove such a record. That its bytes are still there at the end is
    // how the test knows that no job recovered the folder under the open program.
    writeBytes(shop.file(kCommitRecordName), inFlight);
    const OpenProgram program(shop.path());
    // If the child had not got the lock, the jobs would run on a free folder and the rest would
    // prove nothing about an open program.
    ASSERT_TRUE(program.holdsLock());

    const struct
    {
        std::vector<std::string> arguments;
        // The file the job must leave. Empty for the copy, whose archive gets a name of its own;
        // it is counted with ListCopies after the loop.
        std::string written;
    } jobs[] = {
        { words({ "--copia", "--carpeta", shop.path(), "--destino", shop.file("copias-noche") }), "" },
        { words({ "--informe", "cobrar", "--carpeta", shop.path(), "--csv", shop.file("cobrar.csv") }),
            shop.file("cobrar.csv") },
        { words({ "--exportar", "clientes", "--carpeta", shop.path(), "--csv", shop.file("clientes.csv") }),
            shop.file("clientes.csv") },
    };
    for (const auto &job : jobs) {
        const JobOutcome outcome = RunCommandLineJob(job.arguments, environmentIn(""));
        EXPECT_EQ(outcome.status, kJobDone)
            << job.arguments[0] << ": " << (outcome.messages.empty() ? "" : outcome.messages.front());
        if (!job.written.empty()) {
            EXPECT_TRUE(std::filesystem::exists(job.written)) << job.written;
        }
    }
    EXPECT_EQ(ListCopies(shop.file("copias-noche")).size(), 1u);
    // Stops the test here if the record is gone, before the next line tries to read it.
    ASSERT_TRUE(std::filesystem::exists(shop.file(kCommitRecordName)));
    EXPECT_EQ(ReadWholeFile(shop.file(kCommitRecordName)), inFlight);
}

// A nightly copy: one dated archive in the destination, which restores as the data; a copy that cannot be written
// is a failure that says why.
TEST(CommandLineJob, CopiaWritesOneCopyOfTheFolder)
{
    const ShopFolder shop;
    for (const char *name : { "conf.txt", "categoria.txt" }) // a copy holds all six data files
        writeBytes(shop.file(name), ReadWholeFile(std::string(ZELTRAV_DATA_DIR) + "/" + name));
    const std::string destination = shop.file("copias-noche");
    std::filesystem::create_directory(destination); // a folder given for copies must be there
    const JobOutcome outcome
        = RunCommandLineJob(words({ "--copia", "--carpeta", shop.path(), "--destino", destination }), {});
    EXPECT_EQ(outcome.status, kJobDone) << (outcome.messages.empty() ? "" : outcome.messages.front());
    // Not const, because ReadCopyCounts fills the counts into the entry it is given.
    std::vector<CopyInfo> copies = ListCopies(destination);
    ASSERT_EQ(copies.size(), 1u);
    ReadCopyCounts(copies[0]);
    // Counts taken from the archive and compared with what the shop was built from, so a copy that
    // lost records would show.
    EXPECT_EQ(copies[0].clients, static_cast<int32_t>(shopClients().size()));
    EXPECT_EQ(copies[0].invoices, static_cast<int32_t>(shopInvoices().size()));
    ASSERT_EQ(outcome.messages.size(), 1u);
    // The one message must tell where the copy went.
    EXPECT_NE(outcome.messages[0].find(copies[0].path), std::string::npos) << outcome.messages[0];

    // A plain file in the place of the destination: the path exists but can hold no copy. The job
    // then fails in its work, with kJobFailed, and names the path.
    writeBytes(shop.file("no-es-carpeta"), "un archivo\n");
    const JobOutcome failed = RunCommandLineJob(
        words({ "--copia", "--carpeta", shop.path(), "--destino", shop.file("no-es-carpeta") }), {});
    EXPECT_EQ(failed.status, kJobFailed);
    ASSERT_EQ(failed.messages.size(), 1u);
    EXPECT_NE(failed.messages[0].find("no-es-carpeta"), std::string::npos) << failed.messages[0];
}

// A nightly task names the folder relative to where it starts. The job works on the folder's absolute address, so
// the copies folder it remembers is found later from the program's side, whatever its working directory.
TEST(CommandLineJob, AFolderNamedFromElsewhereIsWorkedOnByItsAbsoluteAddress)
{
    const ShopFolder shop;
    for (const char *name : { "conf.txt", "categoria.txt" }) // a copy holds all six data files
        writeBytes(shop.file(name), ReadWholeFile(std::string(ZELTRAV_DATA_DIR) + "/" + name));
    const std::filesystem::path folder(shop.path());
    const std::filesystem::path back = std::filesystem::current_path();
    // The bare folder name given below resolves only from its parent. The working directory
    // belongs to the whole process, so it is put back right after the job and before the checks,
    // any of which could end the test early.
    std::filesystem::current_path(folder.parent_path());
    const JobOutcome outcome = RunCommandLineJob(words({ "--copia", "--carpeta", folder.filename().string() }), {});
    std::filesystem::current_path(back);

    EXPECT_EQ(outcome.status, kJobDone) << (outcome.messages.empty() ? "" : outcome.messages.front());
    // Without --destino the copies go to "copias" inside the data folder.
    const std::string copies = (folder / "copias").string();
    ASSERT_EQ(ListCopies(copies).size(), 1u);
    // The folder must be remembered in its absolute form; the relative name would point elsewhere
    // once the working directory is back.
    const std::vector<std::string> remembered = CopiesFoldersUsed(shop.path(), "");
    EXPECT_NE(std::find(remembered.begin(), remembered.end(), copies), remembered.end())
        << "remembered: " << remembered.back();
}

TEST(CommandLineJob, CopiaTakesOnlyItsFolders)
{
    // Refused in both directions: the options and jobs that a copy does not take, and --destino
    // beside a report, which writes to the file it is given.
    const std::vector<std::vector<std::string>> refused = {
        words({ "--copia", "--csv", "a.csv" }),
        words({ "--copia", "--desde", "01-01-2025" }),
        words({ "--copia", "--informe", "cobrar" }),
        words({ "--informe", "cobrar", "--csv", "a.csv", "--destino", "/tmp" }),
    };
    for (const std::vector<std::string> &arguments : refused) {
        SCOPED_TRACE(arguments.at(1));
        EXPECT_THROW(ReadJobRequest(arguments), JobUsageError);
    }
    // --copia takes no value, so it makes a complete job by itself.
    EXPECT_TRUE(IsCommandLineJob(words({ "--copia" })));
    const JobRequest request = ReadJobRequest(words({ "--copia", "--destino", "/media/usb" }));
    EXPECT_EQ(request.kind, JobRequest::Kind::Copy);
    EXPECT_EQ(request.destination, "/media/usb");
}

} // namespace
