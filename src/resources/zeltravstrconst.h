/*
 * Holds the Spanish texts that the windows show, each defined once as an inline constant, so all
 * sources that include it share one object per text. Punctuation belongs to the text: an ampersand
 * marks a button's access key, and a trailing space separates whatever is appended. Two lists at
 * the end turn a type number into its displayed name by position. They copy strings defined above
 * them, so they have to stay below those definitions.
 */
#pragma once

#include <QString>
#include <QStringList>

// The user-interface texts. Several double as state: a window's mode is its caption (rsnuevo,
// rsmodificar, rsver) and the inventory list's mode the caption of its BitbtnVer (rsaver, rsinsertar),
// so these texts must be used, never retyped, wherever they are set and compared.

inline const QString rsimprimir = QStringLiteral("Imprimir");
// No colon here: the settings window appends one when it captions the arguments box, so a colon in
// the text would show twice.
inline const QString rsparametros = QStringLiteral("Parámetros");
inline const QString rspredeterminado = QStringLiteral("Predeterminado");
inline const QString rsnuevo = QStringLiteral("Nuevo");
inline const QString rsmodificar = QStringLiteral("Modificar");
// Plain form without an access key. rsaver below holds "&Ver", so the two do not compare equal and
// cannot stand in for each other.
inline const QString rsver = QStringLiteral("Ver");
inline const QString rsinformacion = QStringLiteral("Información");
inline const QString rsconfirmacion = QStringLiteral("Confirmación");
inline const QString rsavisarex = QStringLiteral("Avisar expiración");
inline const QString rsfactex = QStringLiteral("Facturar sin existencia");
inline const QString rsdirvacio = QStringLiteral("Directorio de imágenes vacío.");
inline const QString rsnfactura = QStringLiteral("Número Factura");
inline const QString rsfecha = QStringLiteral("Fecha");
inline const QString rsenviar = QStringLiteral("Enviar por");
inline const QString rspago = QStringLiteral("Tipo Pago");
inline const QString rsvend = QStringLiteral("Vendedor:");
inline const QString rscomprador = QStringLiteral("Comprador:");
inline const QString rsenviar_a = QStringLiteral("Enviar a:");
inline const QString rscomentario = QStringLiteral("Comentario:");
inline const QString rsverprod = QStringLiteral("Ver Prod. F3");
inline const QString rslistaprod = QStringLiteral("Lista Prod. F4");
inline const QString rsinsertarfila = QStringLiteral("Ins. Fila F5");
inline const QString rseliminarfila = QStringLiteral("Eli. Fila F6");
inline const QString rssubtotal = QStringLiteral("Sub-Total");
inline const QString rsotros = QStringLiteral("Otros:");
inline const QString rsdesc = QStringLiteral("Descuento:");
inline const QString rsimp = QStringLiteral("Impuesto:");
inline const QString rstotal = QStringLiteral("TOTAL");
inline const QString rspagado = QStringLiteral("-Pagado:");
inline const QString rssaldo = QStringLiteral("Saldo:");
inline const QString rsvence = QStringLiteral("Vence:");
inline const QString rsefectivo = QStringLiteral("Efectivo");
inline const QString rscredito = QStringLiteral("Crédito");
inline const QString rsotro = QStringLiteral("Otro");
inline const QString rsnodeleted = QStringLiteral("No se puede eliminar el registro.");
inline const QString rsdeletereg = QStringLiteral("¿Está seguro que desea borrar el registro?");
inline const QString rsexist = QStringLiteral("Ya existe: ");
inline const QString rsanadido = QStringLiteral("Añadido.");
inline const QString rsnoselected = QStringLiteral("Primero seleccione un registro.");
inline const QString rsinvaliddate = QStringLiteral("Fecha Invalida.");
inline const QString rspromini = QStringLiteral("Producto con poca existencia, disponible: ");
inline const QString rsnoexist = QStringLiteral("¡Producto sin Existencia!");
// Ends in a space, and rsexp2 opens with a line break: a text placed between them completes the
// first line and leaves the question on a line of its own.
inline const QString rsexp1 = QStringLiteral("Producto Expiró: ");
inline const QString rsexp2 = QStringLiteral("\n¿Desea incluirlo?");
inline const QString rscode = QStringLiteral("Código: ");
inline const QString rsinvalidcode = QStringLiteral("Código Invalido.");
// Caption of a print flag that is checked; the settings window shows rsno for unchecked and greyed
// flags alike.
inline const QString rssi = QStringLiteral("Sí");
inline const QString rsno = QStringLiteral("No");
inline const QString rsselection = QStringLiteral("Seleccione");
inline const QString rsfisico = QStringLiteral("Físico");
inline const QString rsservicio = QStringLiteral("Servicio");
inline const QString rscliente = QStringLiteral("Cliente");
inline const QString rsinsertar = QStringLiteral("Insertar");
// The ampersand makes Qt underline the letter after it and answer to Alt with that letter, here
// Alt+A.
inline const QString rsaaceptar = QStringLiteral("&Aceptar");
inline const QString rsacerrar = QStringLiteral("&Cerrar");
// The key is U because rsaaceptar already takes A, and the settings window shows both buttons at
// once.
inline const QString rsaayuda = QStringLiteral("Ay&uda");
inline const QString rsanuevo = QStringLiteral("&Nuevo");
inline const QString rsamodificar = QStringLiteral("&Modificar");
inline const QString rsaver = QStringLiteral("&Ver");
inline const QString rsaeliminar = QStringLiteral("&Eliminar");
inline const QString rsaguardar = QStringLiteral("&Guardar");
inline const QString rsagi = QStringLiteral("Guardar-&Imprimir");

// The version line and the two product-information lines, under the main logo and on the about page.
inline const QString rsversion = QStringLiteral("ZELTRAV versión 1.0");
inline const QString rsinfo1 = QStringLiteral("Facturación e inventario para la pequeña empresa");
inline const QString rsinfo2 = QStringLiteral("Clientes, proveedores, productos y facturas en un solo lugar");

// The product's web address and contact line, shown on the about page ("Probar" opens the address).
inline const QString rsweb = QStringLiteral("https://zeltrav.example.org");
inline const QString rscontacto = QStringLiteral("soporte@zeltrav.example.org");

// Product type 0 and 1; payment types in the order the invoice offers them.
inline const QStringList ProductTypeNames = { rsfisico, rsservicio };
// The position is the meaning: 0 gives Efectivo, 1 Crédito and 2 Otro. A new type belongs at the
// end, because one inserted earlier would shift the names behind the later numbers.
inline const QStringList PaymentTypes = { rsefectivo, rscredito, rsotro };
