#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// The data files of the program's directory and their fields. The program never writes a header:
// the shipped files carry them, and each field must be at least as wide as the longest value the
// program writes into it, or the value is cut.

struct DataField
{
    std::string_view name;
    int32_t longest; // the longest value the program writes into the field
};

struct DataFile
{
    std::string_view fileName;
    std::span<const DataField> fields; // in the order the program writes them
};

inline constexpr std::string_view kConfFile = "conf.txt";
inline constexpr std::string_view kClientesFile = "clientes.txt";
inline constexpr std::string_view kInventarioFile = "inventario.txt";
inline constexpr std::string_view kCategoriaFile = "categoria.txt";
inline constexpr std::string_view kFacturaFile = "factura.txt";
inline constexpr std::string_view kItemsFile = "items.txt";

// Other files and folders of the program's directory.
inline constexpr std::string_view kHelpFile = "ayuda/ayuda.html";
inline constexpr std::string_view kInvoiceTemplateFile = "plantillas/factura.html";
inline constexpr std::string_view kPrintedInvoiceFile = "temp/print_factura.html";
inline constexpr std::string_view kImagesDir = "images";
inline constexpr std::string_view kLocationPictureFile = "images/ubi.xpm";

// A logo path comes from a file dialog; 255 bytes hold any ordinary path.
inline constexpr int32_t kLongestPath = 255;
// The longest text the product editor stores as a picture name: "Directorio de im\xE1genes vac\xEDo."
inline constexpr int32_t kLongestPictureName = 29;
// Location marks are pixels of the product editor's location frame.
inline constexpr int32_t kLongestCoordinate = 5;

inline constexpr std::array kConfFields = {
    DataField { "NOMBRE", 60 },
    DataField { "SLOGAN", 30 },
    DataField { "DIR1", 40 },
    DataField { "CIUDAD", 40 },
    DataField { "TEL", 40 },
    DataField { "EMAIL", 60 },
    DataField { "LOGO", kLongestPath },
    DataField { "PNOMBRE", 1 },
    DataField { "PSLOGAN", 1 },
    DataField { "PDIR1", 1 },
    DataField { "PCIUDAD", 1 },
    DataField { "PTEL", 1 },
    DataField { "PEMAIL", 1 },
    DataField { "PLOGO", 1 },
    DataField { "NAVEGADOR", 60 },
    DataField { "PARAMETROS", 100 },
};

// The folder for the copies of the data (empty: copias/ in the data folder). Newer than the rest of conf.txt: a
// file without it reads as empty, and gets it at the end of its record when a folder is first chosen.
inline constexpr DataField kConfCopiesField { "COPIAS", kLongestPath };
// Newer still, the same way, given to a file when the setting is first turned off: whether a PDF is kept of every
// invoice printed (1, the default when the field is missing, or 0).
inline constexpr DataField kConfArchivePdfField { "ARCHIVOPDF", 1 };
// Newest, the same way, given to a file when the setting is first turned on: whether Guardar-Imprimir shows the
// page in the program's preview window (1) or in the browser (0, the default when the field is missing).
inline constexpr DataField kConfPreviewField { "VISTAPREVIA", 1 };
// Newer again, the same way, given to a file when the shop first chooses: the decimal separator of the CSV
// exports (0 a comma, 1 a point; a missing field leaves the choice to the system's language).
inline constexpr DataField kConfCsvDecimalField { "DECIMALCSV", 1 };

inline constexpr std::array kClientesFields = {
    DataField { "CODIGO", 14 },
    DataField { "NOMBRE", 60 },
    DataField { "CATEGORIA", 9 },
    DataField { "SUBC", 9 },
    DataField { "DIR1", 60 },
    DataField { "DIR2", 60 },
    DataField { "CIUDAD", 40 },
    DataField { "ESTADO", 25 },
    DataField { "ZIP", 5 },
    DataField { "PAIS", 30 },
    DataField { "CONTACTO", 30 },
    DataField { "TEL", 25 },
    DataField { "FAX", 25 },
    DataField { "RT", 35 },
    DataField { "EMAIL", 40 },
    DataField { "NOTA1", 30 },
    DataField { "NOTA2", 30 },
    DataField { "NOTA3", 30 },
    DataField { "FECHAC", 10 },
};

inline constexpr std::array kInventarioFields = {
    DataField { "CODIGO", 14 },
    DataField { "DESC", 60 },
    DataField { "COSTO", 17 },
    DataField { "INCREMENTO1", 6 },
    DataField { "INCREMENTO2", 6 },
    DataField { "PRECIO1", 17 },
    DataField { "PRECIO2", 17 },
    DataField { "COD_FAB", 24 },
    DataField { "PROD_TIPO", 2 },
    DataField { "FACT_SIN_EX", 1 },
    DataField { "CANT_ALM", 17 },
    DataField { "CANT_MINI", 17 },
    DataField { "AVISAR_F_E", 1 },
    DataField { "F_EXP", 10 },
    DataField { "COMENTARIO1", 30 },
    DataField { "COMENTARIO2", 30 },
    DataField { "COMENTARIO3", 30 },
    DataField { "UBICACION", 20 },
    DataField { "UBI1_X", kLongestCoordinate },
    DataField { "UBI1_Y", kLongestCoordinate },
    DataField { "UBI2_X", kLongestCoordinate },
    DataField { "UBI2_Y", kLongestCoordinate },
    DataField { "UBI3_X", kLongestCoordinate },
    DataField { "UBI3_Y", kLongestCoordinate },
    DataField { "COD_CATEG", 14 },
    DataField { "PROVEEDOR1", 14 },
    DataField { "PROVEEDOR2", 14 },
    DataField { "PROVEEDOR3", 14 },
    DataField { "IMAGEN", kLongestPictureName },
    DataField { "ULT_VEN", 10 },
};

inline constexpr std::array kCategoriaFields = {
    DataField { "PRODUCTO", 14 },
};

inline constexpr std::array kFacturaFields = {
    DataField { "NRO_FACT", 8 },
    DataField { "FECHA_FACT", 10 },
    DataField { "ENVIAR_POR", 12 },
    DataField { "TIPO_PAGO", 12 },
    DataField { "COMPRADOR", 14 },
    DataField { "DIR1", 60 },
    DataField { "DIR2", 60 },
    DataField { "ENVIADO_A1", 60 },
    DataField { "ENVIADO_A2", 60 },
    DataField { "VENDEDOR", 5 },
    DataField { "OTROS", 9 },
    DataField { "DESCUENTO", 5 },
    DataField { "IMPUESTO", 5 },
    DataField { "COMENTA1", 30 },
    DataField { "COMENTA2", 30 },
    DataField { "COMENTA3", 30 },
    DataField { "FECHA_VENC", 10 },
    DataField { "TOTAL", 17 },
    DataField { "CAJA_PAGO", 17 },
};

inline constexpr std::array kItemsFields = {
    DataField { "NRO_FACT", 8 },
    DataField { "ITEM", 14 },
    DataField { "COSTO", 17 },
    DataField { "DESC", 60 },
    DataField { "CANTIDAD", 9 },
    DataField { "PRECIO", 17 },
};

inline constexpr std::array kDataFiles = {
    DataFile { kConfFile, kConfFields },
    DataFile { kClientesFile, kClientesFields },
    DataFile { kInventarioFile, kInventarioFields },
    DataFile { kCategoriaFile, kCategoriaFields },
    DataFile { kFacturaFile, kFacturaFields },
    DataFile { kItemsFile, kItemsFields },
};
