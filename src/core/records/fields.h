/*
 * Gives the name of each data field a constant, grouped in a namespace for each table, so that a
 * misspelled field is a compile error and not a lookup that quietly reads as empty. The typed
 * tables pass these constants to DataTable, which looks the name up in the header of its own file.
 * A FieldRef does not know its table: a constant from the wrong namespace compiles, and works only
 * if both tables spell the field alike. The texts have to match the headers of existing files, so
 * changing one cuts the program off from the data stored under it.
 */
#pragma once

#include "core/records/datatable.h"

// The fields of the data files, by name, for the typed records and the core code that reads or writes a
// table (the layouts, with each field's width, are in store/datafiles.h). No other code spells a field.

namespace ConfField {
// This name and those of the other details with a print flag also leave the program's tables:
// printedDetails() returns them as the marks the page uses, so a change here has to be made in the
// page as well.
inline constexpr FieldRef Name { "NOMBRE" };
inline constexpr FieldRef Slogan { "SLOGAN" };
inline constexpr FieldRef Address { "DIR1" };
inline constexpr FieldRef City { "CIUDAD" };
inline constexpr FieldRef Phone { "TEL" };
inline constexpr FieldRef Email { "EMAIL" };
inline constexpr FieldRef Logo { "LOGO" };
// The print flags, from here to PrintLogo, are whole numbers: 0 or blank reads as off and any
// other number as on, while writing stores 1 or 0.
inline constexpr FieldRef PrintName { "PNOMBRE" };
inline constexpr FieldRef PrintSlogan { "PSLOGAN" };
inline constexpr FieldRef PrintAddress { "PDIR1" };
inline constexpr FieldRef PrintCity { "PCIUDAD" };
inline constexpr FieldRef PrintPhone { "PTEL" };
inline constexpr FieldRef PrintEmail { "PEMAIL" };
inline constexpr FieldRef PrintLogo { "PLOGO" };
inline constexpr FieldRef Browser { "NAVEGADOR" };
inline constexpr FieldRef BrowserArguments { "PARAMETROS" };
// From here to CsvDecimal are fields a file may lack; CompanySettingsTable::write() adds one when
// its setting needs storing.
inline constexpr FieldRef CopiesFolder { "COPIAS" };
// Absent means on, unlike PreviewPages, where absent means off.
inline constexpr FieldRef ArchivePdf { "ARCHIVOPDF" };
inline constexpr FieldRef PreviewPages { "VISTAPREVIA" };
// Absent means that no separator has been chosen, which is different from a stored 0, the comma.
inline constexpr FieldRef CsvDecimal { "DECIMALCSV" };
} // namespace ConfField

namespace ClientField {
// findCode() searches this field, and only ClientTable::append() stores it.
inline constexpr FieldRef Code { "CODIGO" };
inline constexpr FieldRef Name { "NOMBRE" };
inline constexpr FieldRef Category { "CATEGORIA" };
inline constexpr FieldRef Subcategory { "SUBC" };
inline constexpr FieldRef Address1 { "DIR1" };
inline constexpr FieldRef Address2 { "DIR2" };
inline constexpr FieldRef City { "CIUDAD" };
inline constexpr FieldRef State { "ESTADO" };
inline constexpr FieldRef Zip { "ZIP" };
inline constexpr FieldRef Country { "PAIS" };
inline constexpr FieldRef Contact { "CONTACTO" };
inline constexpr FieldRef Phone { "TEL" };
inline constexpr FieldRef Fax { "FAX" };
inline constexpr FieldRef TaxId { "RT" };
inline constexpr FieldRef Email { "EMAIL" };
inline constexpr FieldRef Note1 { "NOTA1" };
inline constexpr FieldRef Note2 { "NOTA2" };
inline constexpr FieldRef Note3 { "NOTA3" };
// Stored once, when the client is added; ClientTable::write() does not touch it.
inline constexpr FieldRef Created { "FECHAC" };
} // namespace ClientField

namespace ProductField {
// Spelled like ClientField::Code, but looked up in another table, so the two never meet.
inline constexpr FieldRef Code { "CODIGO" };
inline constexpr FieldRef Description { "DESC" };
inline constexpr FieldRef Cost { "COSTO" };
inline constexpr FieldRef Markup1 { "INCREMENTO1" };
inline constexpr FieldRef Markup2 { "INCREMENTO2" };
inline constexpr FieldRef Price1 { "PRECIO1" };
inline constexpr FieldRef Price2 { "PRECIO2" };
inline constexpr FieldRef MakerCode { "COD_FAB" };
inline constexpr FieldRef Type { "PROD_TIPO" };
inline constexpr FieldRef SellWithoutStock { "FACT_SIN_EX" };
inline constexpr FieldRef Stock { "CANT_ALM" };
inline constexpr FieldRef MinimumStock { "CANT_MINI" };
inline constexpr FieldRef WarnExpiry { "AVISAR_F_E" };
inline constexpr FieldRef Expiry { "F_EXP" };
// The product comments are spelled COMENTARIO, the invoice ones COMENTA; using one set on the
// other table finds no field and reads as empty.
inline constexpr FieldRef Comment1 { "COMENTARIO1" };
inline constexpr FieldRef Comment2 { "COMENTARIO2" };
inline constexpr FieldRef Comment3 { "COMENTARIO3" };
inline constexpr FieldRef Location { "UBICACION" };
inline constexpr FieldRef Location1X { "UBI1_X" };
inline constexpr FieldRef Location1Y { "UBI1_Y" };
inline constexpr FieldRef Location2X { "UBI2_X" };
inline constexpr FieldRef Location2Y { "UBI2_Y" };
inline constexpr FieldRef Location3X { "UBI3_X" };
inline constexpr FieldRef Location3Y { "UBI3_Y" };
// Products spell their category COD_CATEG, while clients use CATEGORIA and the category table
// itself PRODUCTO.
inline constexpr FieldRef Category { "COD_CATEG" };
inline constexpr FieldRef Provider1 { "PROVEEDOR1" };
inline constexpr FieldRef Provider2 { "PROVEEDOR2" };
inline constexpr FieldRef Provider3 { "PROVEEDOR3" };
inline constexpr FieldRef Picture { "IMAGEN" };
inline constexpr FieldRef LastSale { "ULT_VEN" };
} // namespace ProductField

namespace CategoryField {
// CategoryTable reads, searches and writes this field alone.
inline constexpr FieldRef Name { "PRODUCTO" };
} // namespace CategoryField

namespace InvoiceField {
inline constexpr FieldRef Number { "NRO_FACT" };
inline constexpr FieldRef Date { "FECHA_FACT" };
inline constexpr FieldRef SendBy { "ENVIAR_POR" };
inline constexpr FieldRef PaymentType { "TIPO_PAGO" };
inline constexpr FieldRef Buyer { "COMPRADOR" };
// DIR1 and DIR2 are spelled as in the client table, yet these are the invoice's own fields, and
// changing one table leaves the other as it is.
inline constexpr FieldRef Address1 { "DIR1" };
inline constexpr FieldRef Address2 { "DIR2" };
inline constexpr FieldRef ShipTo1 { "ENVIADO_A1" };
inline constexpr FieldRef ShipTo2 { "ENVIADO_A2" };
inline constexpr FieldRef Seller { "VENDEDOR" };
inline constexpr FieldRef OtherCharges { "OTROS" };
inline constexpr FieldRef Discount { "DESCUENTO" };
inline constexpr FieldRef Tax { "IMPUESTO" };
inline constexpr FieldRef Comment1 { "COMENTA1" };
inline constexpr FieldRef Comment2 { "COMENTA2" };
inline constexpr FieldRef Comment3 { "COMENTA3" };
inline constexpr FieldRef DueDate { "FECHA_VENC" };
inline constexpr FieldRef Total { "TOTAL" };
inline constexpr FieldRef Paid { "CAJA_PAGO" };
} // namespace InvoiceField

namespace InvoiceLineField {
// The same spelling as InvoiceField::Number, so the invoice number goes by one name in both
// tables.
inline constexpr FieldRef Number { "NRO_FACT" };
// An invoice line spells its code ITEM, where products and clients use CODIGO.
inline constexpr FieldRef Code { "ITEM" };
// Cost and Description are spelled as in ProductField, but Price is PRECIO with no digit, while a
// product has PRECIO1 and PRECIO2.
inline constexpr FieldRef Cost { "COSTO" };
inline constexpr FieldRef Description { "DESC" };
inline constexpr FieldRef Quantity { "CANTIDAD" };
inline constexpr FieldRef Price { "PRECIO" };
} // namespace InvoiceLineField
