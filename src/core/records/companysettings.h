#pragma once

#include "core/records/typedtable.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The decimal separator of the CSV exports' amounts: "1234,50" (with ";" between fields) or "1234.50" (with ",").
enum class CsvDecimal { Comma, Point };

// What a system whose numbers are written with `decimalPoint` proposes before the shop has chosen.
CsvDecimal CsvDecimalForLocale(char decimalPoint);

// conf.txt: the company's details with their print flags, the logo and the web browser, in the file's only
// record. A file without its record, a damaged header or a field the header lacks all read as empty texts
// and cleared flags: what could not be read is never shown as a value.
struct CompanySettings
{
    std::string name;
    std::string slogan;
    std::string address;
    std::string city;
    std::string phone;
    std::string email;
    std::string logo; // the logo's picture file
    // Which details the printed invoice shows (stored as 1 or 0).
    bool printName = false;
    bool printSlogan = false;
    bool printAddress = false;
    bool printCity = false;
    bool printPhone = false;
    bool printEmail = false;
    bool printLogo = false; // also: the menu shows the logo
    std::string browser; // the program that shows pages
    std::string browserArguments; // its arguments before the page
    std::string copiesFolder; // where the copies of the data go; empty: copias/ in the data folder
    bool archivePdf = true; // Guardar-Imprimir keeps a PDF of the invoice under facturas/
    bool previewPages = false; // Guardar-Imprimir shows the page in the preview window, not in the browser
    std::optional<CsvDecimal> csvDecimal; // none until the shop chooses: the system's language proposes one

    // The details whose print flag is set, as (field name, value) in the order the page lists them: the page
    // marks each detail by its field's name.
    std::vector<std::pair<std::string, std::string>> printedDetails() const;
};

class CompanySettingsTable : public TypedTable
{
public:
    // The file in `folder` ("" is the working directory, the program's data folder).
    explicit CompanySettingsTable(const std::string &folder = {});

    bool hasRecord() const { return count() >= 1; }
    CompanySettings read() const;
    // Writes every setting into the record, giving a file that has none its record first, and a file older than
    // the copies' folder, the PDF archive, the preview or the CSV decimal that field when its setting leaves its
    // default (for the decimal: once one is chosen). Values longer
    // than their field are cut. Does not write the file: save() does.
    void write(const CompanySettings &settings);
    // Only the logo's flag, the rest of the record as it is.
    void writePrintLogo(bool print);
    // The longest logo file name the file holds; negative when its header has no usable such field.
    int32_t logoWidth() const;
};
