#pragma once

#include "core/reports/csv.h"
#include "core/util/dates.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The jobs the program runs from its command line with no window and no display, for a monthly task or the
// accountant:
//   zeltrav --informe NOMBRE [--desde DD-MM-AAAA] [--hasta DD-MM-AAAA] [--dias N] [--carpeta DIR] --csv FILE
//   zeltrav --exportar clientes|inventario|facturas|lineas [--carpeta DIR] --csv FILE
//     (--csv FILE [--decimal punto|coma], --xlsx FILE, or both)
//   zeltrav --copia [--carpeta DIR] [--destino DIR]      (a dated copy of the data, for a nightly task)
//   zeltrav --migrar [--carpeta DIR] --base URL          (the data folder into an empty PostgreSQL database)
//   zeltrav --ayuda | --help | -h                        (the usage, on the standard output)

// Whether the arguments (argv without the program's name) are for the command line rather than the windows: any
// argument at all, since the windows take none.
bool IsCommandLineJob(const std::vector<std::string> &arguments);

// What a job was asked to do, read from its arguments.
struct JobRequest
{
    enum class Kind { Report, Export, Copy, Migrate, Help };
    Kind kind = Kind::Report;
    std::string reportName; // --informe
    std::string tableName; // --exportar
    TDate from = 0; // --desde
    TDate to = 0; // --hasta
    std::optional<int32_t> days; // --dias
    std::string folder; // --carpeta; empty: the program's data folder
    std::string csvFile; // --csv
    std::string xlsxFile; // --xlsx
    std::optional<CsvDecimal> decimal; // --decimal; none: the settings' choice, else the system's language's
    std::string destination; // --destino; empty: the copies' folder of the settings
    std::string database; // --base: a libpq connection string or postgresql:// URL, never with a password
};

// Reads the arguments; throws JobUsageError with a Spanish message (ISO 8859-1) followed by the usage for a missing,
// unknown or repeated option, a word that is no option's value ("Argumento de más: X"), an unknown report or
// table, a date or a number that does not read, an option the job does not take (--desde with a report without a
// period). A help option anywhere asks for the help alone.
JobRequest ReadJobRequest(const std::vector<std::string> &arguments);

class JobUsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// How a job ended: its exit status and what it has to tell on the standard error (ISO 8859-1 lines).
struct JobOutcome
{
    int status = 0;
    std::vector<std::string> messages;
    std::string output = {}; // for the standard output: the help (ISO 8859-1)
};

// Exit statuses.
inline constexpr int kJobDone = 0;
inline constexpr int kJobFailed = 1; // a data file missing or damaged, a file that cannot be written
inline constexpr int kJobBadUsage = 2; // a bad option, report or table name, date, number or folder

// The help: how the program is called, its reports, tables and exit statuses (ISO 8859-1).
std::string CommandLineUsage();

// What a job needs from the program around it.
struct JobEnvironment
{
    std::function<std::string()> dataFolder; // the folder to work in when --carpeta is not given
    TDate today = 0;
    char decimalPoint = ','; // how the system's language writes a decimal number's separator
};

// Runs the job the arguments ask for, whether or not the program is open on the folder: when none is, settles
// what a killed program left half done, as the program does at start; then reads the data between two commits
// (CommitLock) and writes the report's or the table's CSV or workbook, or the copy.
JobOutcome RunCommandLineJob(const std::vector<std::string> &arguments, const JobEnvironment &environment);
