#include "core/jobs/commandline.h"

#include "core/backup/copies.h"
#include "core/invoicing/invoicesave.h"
#include "core/reports/catalog.h"
#include "core/reports/csv.h"
#include "core/reports/stock.h"
#include "core/reports/tableexport.h"
#include "core/store/datafolder.h"
#include "core/store/filecommit.h"
#include "core/util/errors.h"

#include <charconv>
#include <sys/stat.h>

namespace {

const char *const UsageText = "Uso: zeltrav --informe NOMBRE [--desde DD-MM-AAAA] [--hasta DD-MM-AAAA] [--dias N] "
                              "[--carpeta CARPETA] --csv ARCHIVO\n"
                              "     zeltrav --exportar TABLA [--carpeta CARPETA] --csv ARCHIVO\n"
                              "     zeltrav --copia [--carpeta CARPETA] [--destino CARPETA]";

// The tables --exportar writes, by the name the command line gives them.
struct ExportedTable
{
    const char *name;
    Report (*make)(const std::string &folder);
};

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

const ExportedTable *exportedTableNamed(const std::string &name)
{
    for (const ExportedTable &table : exportedTables())
        if (name == table.name)
            return &table;
    return nullptr;
}

[[noreturn]] void badUsage(const std::string &what)
{
    throw JobUsageError(what + "\n" + UsageText);
}

std::string reportNames()
{
    std::string names;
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
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), days);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || days < 0)
        badUsage("El n\xFAmero de d\xED"
                 "as de --dias no es v\xE1lido: \xAB"
            + text + "\xBB.");
    return days;
}

bool isDirectory(const std::string &path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

Report runReport(const JobRequest &request, const std::string &folder, TDate today)
{
    const ReportKind kind = *ReportKindNamed(request.reportName);
    const ReportInfo &info = ReportInfoOf(kind);
    ReportRequest run;
    run.kind = kind;
    run.folder = folder;
    if (info.hasPeriod)
        run.period = { request.from, request.to };
    run.today = today;
    run.days = request.days.value_or(kExpiringStockDays);
    return RunReport(run);
}

// The report is read between two commits of a program that may be open on the folder; the CSV is written after.
Report readReport(const JobRequest &request, const std::string &folder, TDate today)
{
    const CommitLock between(folder, CommitLock::Mode::Shared);
    return request.kind == JobRequest::Kind::Export ? exportedTableNamed(request.tableName)->make(folder)
                                                    : runReport(request, folder, today);
}

JobOutcome writeReport(const JobRequest &request, const std::string &folder, TDate today)
{
    const Report report = readReport(request, folder, today);
    JobOutcome outcome;
    if (report.failed) {
        outcome.status = kJobFailed;
        outcome.messages = report.notes;
        return outcome;
    }
    WriteReportCsv(request.csvFile, report);
    for (const std::string &note : report.notes)
        outcome.messages.push_back("Aviso: " + note);
    return outcome;
}

// One dated copy of the folder's data in the destination (the settings' copies folder by default); the old ones
// pruned as at start.
JobOutcome writeCopy(const JobRequest &request, const std::string &folder)
{
    std::string message;
    const std::string destination = request.destination.empty() ? CopiesFolderOf(folder) : request.destination;
    const int status = MakeCopyNow(folder, destination, message);
    if (status != 0)
        return { kJobFailed, { message } };
    return { kJobDone, { "Copia hecha: " + message } };
}

} // namespace

bool IsCommandLineJob(const std::vector<std::string> &arguments)
{
    return !arguments.empty()
        && (arguments.front() == "--informe" || arguments.front() == "--exportar" || arguments.front() == "--copia");
}

JobRequest ReadJobRequest(const std::vector<std::string> &arguments)
{
    JobRequest request;
    bool named = false;
    for (size_t at = 0; at < arguments.size(); ++at) {
        const std::string &option = arguments[at];
        if (option == "--copia") { // the one option without a value
            if (named)
                badUsage("Se pide m\xE1s de un trabajo: --informe, --exportar o --copia, uno solo.");
            request.kind = JobRequest::Kind::Copy;
            named = true;
            continue;
        }
        if (at + 1 >= arguments.size() || arguments[at + 1].rfind("--", 0) == 0)
            badUsage("Falta el valor de " + option + ".");
        const std::string &value = arguments[++at];
        if (option == "--informe") {
            if (!ReportKindNamed(value))
                badUsage("No hay ning\xFAn informe \xAB" + value + "\xBB. Los informes son: " + reportNames() + ".");
            if (named)
                badUsage("Se pide m\xE1s de un trabajo: --informe o --exportar, uno solo.");
            request.reportName = value;
            named = true;
        } else if (option == "--exportar") {
            if (!exportedTableNamed(value))
                badUsage("No hay ninguna tabla \xAB" + value + "\xBB. Las tablas son: " + tableNames() + ".");
            if (named)
                badUsage("Se pide m\xE1s de un trabajo: --informe o --exportar, uno solo.");
            request.kind = JobRequest::Kind::Export;
            request.tableName = value;
            named = true;
        } else if (option == "--desde") {
            request.from = readDate(option, value);
        } else if (option == "--hasta") {
            request.to = readDate(option, value);
        } else if (option == "--dias") {
            request.days = readDays(value);
        } else if (option == "--carpeta") {
            request.folder = value;
        } else if (option == "--csv") {
            request.csvFile = value;
        } else if (option == "--destino") {
            request.destination = value;
        } else {
            badUsage("Opci\xF3n desconocida: \xAB" + option + "\xBB.");
        }
    }
    if (!named)
        badUsage("Falta el nombre del informe (--informe) o de la tabla (--exportar).");
    if (request.kind == JobRequest::Kind::Copy) {
        if (!request.csvFile.empty() || request.from != 0 || request.to != 0 || request.days)
            badUsage("--copia copia los datos enteros: solo lleva --carpeta y --destino.");
        return request;
    }
    if (!request.destination.empty())
        badUsage("--destino va solo con --copia.");
    const bool exports = request.kind == JobRequest::Kind::Export;
    if (exports && (request.from != 0 || request.to != 0 || request.days))
        badUsage("--exportar escribe la tabla entera: no lleva --desde, --hasta ni --dias.");
    if (request.csvFile.empty())
        badUsage(exports ? "Falta el archivo donde escribir la tabla (--csv)."
                         : "Falta el archivo donde escribir el informe (--csv).");
    if (request.from != 0 && request.to != 0 && request.from > request.to)
        badUsage("La fecha de --desde es posterior a la de --hasta.");
    return request;
}

JobOutcome RunCommandLineJob(const std::vector<std::string> &arguments, const JobEnvironment &environment)
{
    try {
        const JobRequest request = ReadJobRequest(arguments);
        const std::string folder = request.folder.empty() ? environment.dataFolder() : request.folder;
        if (!isDirectory(folder))
            return { kJobBadUsage, { "No existe la carpeta " + folder + "." } };
        JobOutcome outcome;
        // What a killed program left half done is settled only when no program is open: an open program's
        // intent record is its save in flight, not a leftover.
        if (DataFolderLock lock; lock.Acquire(folder))
            for (const std::string &message : RecoverDataFolder(folder))
                outcome.messages.push_back(message);
        JobOutcome written = request.kind == JobRequest::Kind::Copy ? writeCopy(request, folder)
                                                                    : writeReport(request, folder, environment.today);
        outcome.status = written.status;
        outcome.messages.insert(outcome.messages.end(), written.messages.begin(), written.messages.end());
        return outcome;
    } catch (const JobUsageError &error) {
        return { kJobBadUsage, { error.what() } };
    } catch (const std::exception &error) {
        return { kJobFailed, { error.what() } };
    }
}
