/*
 * Turns the program's arguments into one job, runs it and returns an exit status with messages.
 * RunCommandLineJob is the way in: ReadJobRequest parses and checks the words, the folder is
 * resolved and leftovers settled, and then a report or table, a copy or a migration is carried
 * out. Parsing fills a JobRequest option by option and checkJob judges the combination afterwards,
 * so later steps may rely on known names and agreeing options. Mistakes in usage travel as
 * JobUsageError and end as status 2; other standard exceptions end as status 1.
 */
#include "core/jobs/commandline.h"

#include "core/backup/copies.h"
#include "core/invoicing/invoicesave.h"
#include "core/reports/catalog.h"
#include "core/reports/csv.h"
#include "core/reports/stock.h"
#include "core/reports/tableexport.h"
#include "core/reports/xlsx.h"
#include "core/datastore/copystore.h"
#include "core/datastore/csvdecimal.h"
#include "core/store/datafolder.h"
#include "core/store/filecommit.h"
#include "core/datastore/store.h"
#include "core/pgstore/migration.h"
#include "core/util/errors.h"

#include <algorithm>
#include <charconv>
#include <sys/stat.h>

namespace {

// Written by hand, not built from the option table, so a new option has to be added here too. It
// follows every badUsage message and opens the help.
const char *const UsageText = "Uso: zeltrav --informe NOMBRE [--desde DD-MM-AAAA] [--hasta DD-MM-AAAA] [--dias N] "
                              "[--carpeta CARPETA] --csv ARCHIVO\n"
                              "     zeltrav --exportar TABLA [--carpeta CARPETA] --csv ARCHIVO\n"
                              "       (--csv ARCHIVO [--decimal punto|coma] da un CSV, --xlsx ARCHIVO un libro de "
                              "Excel; uno o los dos)\n"
                              "     zeltrav --copia [--carpeta CARPETA] [--destino CARPETA]\n"
                              "     zeltrav --migrar [--carpeta CARPETA] --base postgresql://...\n"
                              "     zeltrav --ayuda\n"
                              "     zeltrav                  (sin argumentos: abre las ventanas)";

// The tables --exportar writes, by the name the command line gives them.
struct ExportedTable
{
    const char *name;
    // A plain function pointer, which captureless lambdas convert to; a lambda that captured
    // something would not fit.
    Report (*make)(const std::string &folder);
};

// Built on the first call and shared after it. The lookup, the help and the message for an unknown
// table all read it, so a new row reaches the three at once.
const std::vector<ExportedTable> &exportedTables()
{
    static const std::vector<ExportedTable> tables = {
        { "clientes", [](const std::string &folder) { return ExportClients(folder); } },
        { "inventario", [](const std::string &folder) { return ExportProducts(folder); } },
        { "facturas", [](const std::string &folder) { return ExportInvoices(folder); } },
        { "lineas", [](const std::string &folder) { return ExportInvoiceLines(folder); } },
    };
    return tables;
}

// The entry of a table of names (tables, options) that has that name; nullptr for none.
template <typename Entry> const Entry *entryNamed(const std::vector<Entry> &entries, const std::string &name)
{
    // Names match whole and by case, so "Clientes" does not find clientes. The pointer goes into
    // the caller's vector and lasts as long as that does; both vectors used here are static.
    for (const Entry &entry : entries)
        if (name == entry.name)
            return &entry;
    return nullptr;
}

// Gives nullptr for an unknown name. readValue refuses those, which is why readReport can use the
// pointer unchecked.
const ExportedTable *exportedTableNamed(const std::string &name)
{
    return entryNamed(exportedTables(), name);
}

// Leaves by exception, so callers need no return after it; [[noreturn]] is what lets readDecimal
// end without one.
[[noreturn]] void badUsage(const std::string &what)
{
    throw JobUsageError(what + "\n" + UsageText);
}

std::string reportNames()
{
    std::string names;
    // The separator goes before each name but the first, when the string is still empty, so there
    // is no trailing comma to cut.
    for (const ReportInfo &info : ReportCatalog())
        names += (names.empty() ? "" : ", ") + std::string(info.commandName);
    return names;
}

std::string tableNames()
{
    std::string names;
    for (const ExportedTable &table : exportedTables())
        names += (names.empty() ? "" : ", ") + std::string(table.name);
    return names;
}

// The option's name is passed along only so that the message can say which of --desde and --hasta
// was wrong.
TDate readDate(const std::string &option, const std::string &text)
{
    TDate date = 0;
    if (text.empty() || !TryStrToDate(text, date))
        badUsage("La fecha de " + option + " no es v\xE1lida: \xAB" + text + "\xBB (se escribe DD-MM-AAAA).");
    return date;
}

int32_t readDays(const std::string &text)
{
    int32_t days = 0;
    // from_chars skips no blanks, takes no plus sign and stops at the first character that is no
    // digit. Comparing end with the end of the text therefore refuses "30d", where 30 is read and
    // the d is left. A number too large for int32_t comes back as an error. A minus sign is read,
    // so -5 needs the days < 0 test; 0 passes.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), days);
    // The literal is split after \xED because a hexadecimal escape takes in every hex digit that
    // follows, and the a of "as" is one.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || days < 0)
        badUsage("El n\xFAmero de d\xED"
                 "as de --dias no es v\xE1lido: \xAB"
            + text + "\xBB.");
    return days;
}

CsvDecimal readDecimal(const std::string &text)
{
    if (text == "punto")
        return CsvDecimal::Point;
    if (text == "coma")
        return CsvDecimal::Comma;
    badUsage("--decimal es punto o coma, no \xAB" + text + "\xBB.");
}

bool isDirectory(const std::string &path)
{
    // stat follows symbolic links, so a link to a folder counts as a folder; a path that cannot be
    // examined does not.
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

Report runReport(const JobRequest &request, const std::string &folder, TDate today)
{
    // The dereference relies on readValue having refused unknown report names before a request
    // gets this far.
    const ReportKind kind = *ReportKindNamed(request.reportName);
    const ReportInfo &info = ReportInfoOf(kind);
    ReportRequest run;
    run.kind = kind;
    run.folder = folder;
    if (info.hasPeriod)
        run.period = { request.from, request.to };
    run.today = today;
    // Filled in whatever the report; checkReportOptions has already refused a --dias given to a
    // report without days.
    run.days = request.days.value_or(kExpiringStockDays);
    return RunReport(run);
}

// The report is read between two commits of a program that may be open on the folder; the CSV is written after.
Report readReport(const JobRequest &request, const std::string &folder, TDate today)
{
    // The shared lock lasts until the function returns, so the Report has to hold all its data by
    // then; anything read later would be outside the lock.
    const CommitLock between(folder, CommitLock::Mode::Shared);
    return request.kind == JobRequest::Kind::Export ? exportedTableNamed(request.tableName)->make(folder)
                                                    : runReport(request, folder, today);
}

// The decimal of --decimal, else the folder's.
CsvDecimal csvDecimal(const JobRequest &request, const std::string &folder, char decimalPoint)
{
    // The folder's settings are opened only when --decimal was not given.
    return request.decimal ? *request.decimal
                           : CsvDecimalOf(MakeTextFileStore(DataFolder(folder))->settings(), decimalPoint);
}

JobOutcome writeReport(const JobRequest &request, const std::string &folder, TDate today, char decimalPoint)
{
    const Report report = readReport(request, folder, today);
    JobOutcome outcome;
    // A failed report writes no file: its notes are the reasons and go out as they are. For a good
    // one the notes are warnings marked "Aviso: ", and the status stays at its default 0,
    // kJobDone.
    if (report.failed) {
        outcome.status = kJobFailed;
        outcome.messages = report.notes;
        return outcome;
    }
    // Both files come from the one Report, so a CSV and a workbook asked for together show the
    // same reading of the data. checkJob has made sure that at least one of them is named.
    if (!request.csvFile.empty())
        WriteReportCsv(request.csvFile, report, csvDecimal(request, folder, decimalPoint));
    if (!request.xlsxFile.empty())
        WriteReportXlsx(request.xlsxFile, report);
    for (const std::string &note : report.notes)
        outcome.messages.push_back("Aviso: " + note);
    return outcome;
}

// One dated copy of the folder's data in the destination (the settings' copies folder by default); the old ones
// pruned as at start.
JobOutcome writeCopy(const JobRequest &request, const std::string &folder)
{
    // Filled in by makeCopyNow: it is the whole message when the status is not 0, and follows
    // "Copia hecha: " when it is.
    std::string message;
    const std::string destination = request.destination.empty() ? CopiesFolderOf(folder) : request.destination;
    const int status = MakeTextFileStore(DataFolder(folder))->copies().makeCopyNow(destination, message);
    if (status != 0)
        return { kJobFailed, { message } };
    return { kJobDone, { "Copia hecha: " + message } };
}

// There is no failure branch because MigrateFolder throws, and RunCommandLineJob turns the
// exception into kJobFailed.
JobOutcome migrate(const JobRequest &request, const std::string &folder)
{
    return { kJobDone, { MigrationText(MigrateFolder(DataFolder(folder), request.database)) } };
}

} // namespace

bool IsCommandLineJob(const std::vector<std::string> &arguments)
{
    // The windows take no argument: whatever is given is a job, a request for help or a mistake, and never opens
    // a window that a nightly task would wait on for ever.
    return !arguments.empty();
}

namespace {

bool isHelp(const std::string &word)
{
    return word == "--ayuda" || word == "--help" || word == "-h";
}

// The options that take a value, and where the request keeps it.
struct ValueOption
{
    const char *name;
    std::string JobRequest::*text; // kept as given; nullptr for those read below
};

// A nullptr marks an option whose value has to be converted, which readValue does. A new one of
// that kind needs a branch there, or its value is dropped without a word.
const std::vector<ValueOption> &valueOptions()
{
    static const std::vector<ValueOption> options = {
        { "--informe", &JobRequest::reportName },
        { "--exportar", &JobRequest::tableName },
        { "--desde", nullptr },
        { "--hasta", nullptr },
        { "--dias", nullptr },
        { "--carpeta", &JobRequest::folder },
        { "--csv", &JobRequest::csvFile },
        { "--xlsx", &JobRequest::xlsxFile },
        { "--decimal", nullptr },
        { "--destino", &JobRequest::destination },
        { "--base", &JobRequest::database },
    };
    return options;
}

// kind starts as Report, so it cannot tell whether a job was named; the separate flag does. With
// --copia --migrar the second call throws.
void nameJob(JobRequest &request, bool &named, JobRequest::Kind kind)
{
    if (named)
        badUsage("Se pide m\xE1s de un trabajo: --informe, --exportar, --copia o --migrar, uno solo.");
    request.kind = kind;
    named = true;
}

// Called for each option with a value, after the text is stored if the table has a place for it.
// Names are checked against their lists here, and dates, days and the decimal are converted;
// options such as --carpeta match no branch and need nothing more.
void readValue(JobRequest &request, bool &named, const std::string &option, const std::string &value)
{
    if (option == "--informe") {
        // Checked before the job is counted, so an unknown report is told as such even when
        // another job was already named.
        if (!ReportKindNamed(value))
            badUsage("No hay ning\xFAn informe \xAB" + value + "\xBB. Los informes son: " + reportNames() + ".");
        nameJob(request, named, JobRequest::Kind::Report);
    } else if (option == "--exportar") {
        if (!exportedTableNamed(value))
            badUsage("No hay ninguna tabla \xAB" + value + "\xBB. Las tablas son: " + tableNames() + ".");
        nameJob(request, named, JobRequest::Kind::Export);
    } else if (option == "--desde") {
        request.from = readDate(option, value);
    } else if (option == "--hasta") {
        request.to = readDate(option, value);
    } else if (option == "--dias") {
        request.days = readDays(value);
    } else if (option == "--decimal") {
        request.decimal = readDecimal(value);
    }
}

// What a report takes beyond its name: the period only where it has one, the days ahead only where it has them.
void checkReportOptions(const JobRequest &request)
{
    // The lookup has a value because checkJob calls this only for a report, whose name readValue
    // has found in the catalogue.
    const ReportInfo &info = ReportInfoOf(*ReportKindNamed(request.reportName));
    const std::string name(info.commandName);
    // A date of 0 stands for an option not given. The days are an optional instead, since 0 is a
    // number --dias accepts.
    if (!info.hasPeriod && (request.from != 0 || request.to != 0))
        badUsage("El informe " + name + " no tiene periodo: no lleva --desde ni --hasta.");
    if (!info.hasDays && request.days)
        badUsage("El informe " + name + " no lleva --dias.");
}

// The order matters: each kind refuses what it does not take and returns, so the lines after it
// speak only of the kinds left. Once Migrate is past, any --base is out of place; once Copy is
// past, so is any --destino. A text option given as "" counts as not given.
void checkJob(const JobRequest &request)
{
    if (request.kind == JobRequest::Kind::Migrate) {
        if (!request.csvFile.empty() || !request.xlsxFile.empty() || request.decimal || !request.destination.empty()
            || request.from != 0 || request.to != 0 || request.days)
            badUsage("--migrar copia la carpeta entera: solo lleva --carpeta y --base.");
        if (request.database.empty())
            badUsage("Falta la base de datos a donde migrar (--base).");
        return;
    }
    if (!request.database.empty())
        badUsage("--base va solo con --migrar.");
    if (request.kind == JobRequest::Kind::Copy) {
        if (!request.csvFile.empty() || !request.xlsxFile.empty() || request.decimal || request.from != 0
            || request.to != 0 || request.days)
            badUsage("--copia copia los datos enteros: solo lleva --carpeta y --destino.");
        return;
    }
    if (!request.destination.empty())
        badUsage("--destino va solo con --copia.");
    // Only Report and Export get this far, as ReadJobRequest returns before this check when help
    // is asked for.
    const bool exports = request.kind == JobRequest::Kind::Export;
    if (exports && (request.from != 0 || request.to != 0 || request.days))
        badUsage("--exportar escribe la tabla entera: no lleva --desde, --hasta ni --dias.");
    if (!exports)
        checkReportOptions(request);
    if (request.csvFile.empty() && request.xlsxFile.empty())
        badUsage(exports ? "Falta el archivo donde escribir la tabla (--csv) o el libro de Excel (--xlsx)."
                         : "Falta el archivo donde escribir el informe (--csv) o el libro de Excel (--xlsx).");
    // With both files --decimal is accepted and shapes the CSV alone.
    if (request.decimal && request.csvFile.empty())
        badUsage("--decimal va con --csv: el libro de Excel guarda los n\xFAmeros como n\xFAmeros.");
    // Compared only when both are given; the same day in both passes.
    if (request.from != 0 && request.to != 0 && request.from > request.to)
        badUsage("La fecha de --desde es posterior a la de --hasta.");
}

} // namespace

// The names come from their lists, but the explanations are fixed text. The 30 days are written
// out here while runReport uses kExpiringStockDays, so the two have to change together.
std::string CommandLineUsage()
{
    return std::string(UsageText) + "\n\nInformes (--informe): " + reportNames()
        + ".\n  --desde y --hasta van con los de ventas (sin ellos cuenta toda fecha); --dias, con vencimientos "
          "(30 si no se da).\nTablas (--exportar): "
        + tableNames()
        + ".\n--xlsx: un libro de Excel (importes y fechas como n\xFAmeros y fechas, los textos como textos). "
          "--csv: un archivo de texto; --decimal punto da 1234.50 separado por comas, coma da 1234,50 separado por "
          "punto y coma (si no se da, lo elegido en Configuraciones).\n--carpeta: la carpeta de los datos (si no, la "
          "del programa). --destino: d\xF3nde deja --copia la copia."
          "\n--base: la base PostgreSQL (URL o cadena de conexi\xF3n; la contrase\xF1"
          "a, en ~/.pgpass)."
          "\nSalida: 0 hecho, 1 un archivo que falta, est\xE1 da\xF1"
          "ado o no se puede escribir, 2 un uso incorrecto, 3 el programa sigue abierto en la carpeta.";
}

JobRequest ReadJobRequest(const std::vector<std::string> &arguments)
{
    JobRequest request;
    // Looked for before any checking, so a line full of mistakes, or a -h standing where a value
    // should be, still gives the help.
    if (std::any_of(arguments.begin(), arguments.end(), isHelp)) {
        request.kind = JobRequest::Kind::Help;
        return request;
    }
    bool named = false;
    std::vector<std::string> given;
    for (size_t at = 0; at < arguments.size(); ++at) {
        const std::string &option = arguments[at];
        // Each turn starts just past the previous option and its value, so a word without a dash
        // here belongs to nothing.
        if (option.empty() || option[0] != '-')
            badUsage("Argumento de m\xE1s: " + option);
        const ValueOption *withValue = entryNamed(valueOptions(), option);
        const bool alone = option == "--copia" || option == "--migrar"; // the options without a value
        if (!alone && !withValue)
            badUsage("Opci\xF3n desconocida: " + option);
        if (std::find(given.begin(), given.end(), option) != given.end())
            badUsage("La opci\xF3n " + option + " se da dos veces.");
        given.push_back(option);
        if (alone) {
            nameJob(request, named, option == "--copia" ? JobRequest::Kind::Copy : JobRequest::Kind::Migrate);
            continue;
        }
        // A following word that starts with two dashes is taken for the next option, so --csv
        // --xlsx libro.xlsx reports a missing value for --csv. A single dash is let through:
        // --dias -5 reaches readDays, which refuses it as a number.
        if (at + 1 >= arguments.size() || arguments[at + 1].rfind("--", 0) == 0)
            badUsage("Falta el valor de " + option + ".");
        // Stepping here makes the loop's own ++at land on the next option: with --dias 30 --csv f,
        // at goes from 0 to 1 here and to 2 in the loop.
        const std::string &value = arguments[++at];
        if (withValue->text)
            request.*(withValue->text) = value;
        readValue(request, named, option, value);
    }
    if (!named)
        badUsage("Falta el nombre del informe (--informe) o de la tabla (--exportar), o --copia, o --migrar.");
    // Done after the last word because options come in any order: --desde may stand before the
    // --informe that decides whether it is allowed.
    checkJob(request);
    return request;
}

JobOutcome RunCommandLineJob(const std::vector<std::string> &arguments, const JobEnvironment &environment)
{
    try {
        const JobRequest request = ReadJobRequest(arguments);
        if (request.kind == JobRequest::Kind::Help)
            return { kJobDone, {}, CommandLineUsage() };
        const std::string given = request.folder.empty() ? environment.dataFolder() : request.folder;
        // A folder that is not there is bad usage rather than a failed job, and is found before
        // anything is locked or read in it.
        if (!isDirectory(given))
            return { kJobBadUsage, { "No existe la carpeta " + given + "." } };
        // A nightly task names the folder from wherever it starts: the job works on its absolute address, which is
        // also what it leaves behind (the copies folder it remembers).
        const std::string folder = DataFolder(given).path();
        // Takes the recovery's messages first; the job's own are added behind them, and the job's
        // status replaces this one.
        JobOutcome outcome;
        // What a killed program left half done is settled only when no program is open: an open program's
        // intent record is its save in flight, not a leftover.
        if (DataFolderLock lock; lock.Acquire(folder))
            for (const std::string &message : RecoverDataFolder(folder))
                outcome.messages.push_back(message);
        // The lock taken for the recovery belongs to the if statement above and is gone by now. If
        // it could not be had, the job still runs, just without the recovery.
        JobOutcome written = request.kind == JobRequest::Kind::Copy ? writeCopy(request, folder)
            : request.kind == JobRequest::Kind::Migrate
            ? migrate(request, folder)
            : writeReport(request, folder, environment.today, environment.decimalPoint);
        outcome.status = written.status;
        outcome.messages.insert(outcome.messages.end(), written.messages.begin(), written.messages.end());
        return outcome;
    } catch (const JobUsageError &error) {
        // Caught ahead of std::exception, from which it descends; the other way round a bad option
        // would end with status 1 instead of 2.
        return { kJobBadUsage, { error.what() } };
    } catch (const std::exception &error) {
        return { kJobFailed, { error.what() } };
    }
}
