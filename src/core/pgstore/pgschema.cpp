/*
 * Creates the program's tables in an empty PostgreSQL database and tells which of them hold rows.
 * ShopTables() lists the tables that kSchema creates, and the other functions work from it:
 * PrepareSchema counts how many exist, returns when all do, creates them when none does and
 * refuses anything between. The list and kSchema must name the same tables: one missing from the
 * list goes uncounted, and one missing from kSchema makes the next start find too few.
 */
#include "core/pgstore/pgschema.h"

namespace {

// Texts are never NULL (an empty field is ''); amounts, dates and numbers are, when the field was empty.
// posicion keeps the order records were added in, as the files keep it. A text holds only what ISO 8859-1 can:
// every counter reads it in that encoding, and a copy writes it back into the files.
constexpr const char *kSchema = R"sql(
CREATE DOMAIN texto AS text CHECK (VALUE !~ '[^\x01-\xff]');
CREATE TABLE clientes (
    codigo texto PRIMARY KEY,
    nombre texto NOT NULL DEFAULT '',
    categoria texto NOT NULL DEFAULT '',
    subc texto NOT NULL DEFAULT '',
    dir1 texto NOT NULL DEFAULT '',
    dir2 texto NOT NULL DEFAULT '',
    ciudad texto NOT NULL DEFAULT '',
    estado texto NOT NULL DEFAULT '',
    zip texto NOT NULL DEFAULT '',
    pais texto NOT NULL DEFAULT '',
    contacto texto NOT NULL DEFAULT '',
    tel texto NOT NULL DEFAULT '',
    fax texto NOT NULL DEFAULT '',
    rt texto NOT NULL DEFAULT '',
    email texto NOT NULL DEFAULT '',
    nota1 texto NOT NULL DEFAULT '',
    nota2 texto NOT NULL DEFAULT '',
    nota3 texto NOT NULL DEFAULT '',
    fechac date,
    posicion bigint GENERATED ALWAYS AS IDENTITY UNIQUE
);
CREATE TABLE categoria (
    producto texto PRIMARY KEY,
    posicion bigint GENERATED ALWAYS AS IDENTITY UNIQUE
);
CREATE TABLE inventario (
    codigo texto PRIMARY KEY,
    descripcion texto NOT NULL DEFAULT '',
    costo numeric(15,2),
    incremento1 numeric(15,2),
    incremento2 numeric(15,2),
    precio1 numeric(15,2),
    precio2 numeric(15,2),
    cod_fab texto NOT NULL DEFAULT '',
    prod_tipo smallint NOT NULL DEFAULT 0,
    fact_sin_ex boolean NOT NULL DEFAULT false,
    cant_alm numeric(15,2),
    cant_mini numeric(15,2),
    avisar_f_e boolean NOT NULL DEFAULT false,
    f_exp date,
    comentario1 texto NOT NULL DEFAULT '',
    comentario2 texto NOT NULL DEFAULT '',
    comentario3 texto NOT NULL DEFAULT '',
    ubicacion texto NOT NULL DEFAULT '',
    ubi1_x integer NOT NULL DEFAULT 0,
    ubi1_y integer NOT NULL DEFAULT 0,
    ubi2_x integer NOT NULL DEFAULT 0,
    ubi2_y integer NOT NULL DEFAULT 0,
    ubi3_x integer NOT NULL DEFAULT 0,
    ubi3_y integer NOT NULL DEFAULT 0,
    cod_categ texto NOT NULL DEFAULT '',
    proveedor1 texto NOT NULL DEFAULT '',
    proveedor2 texto NOT NULL DEFAULT '',
    proveedor3 texto NOT NULL DEFAULT '',
    imagen texto NOT NULL DEFAULT '',
    ult_ven date,
    posicion bigint GENERATED ALWAYS AS IDENTITY UNIQUE
);
CREATE TABLE factura (
    nro_fact texto PRIMARY KEY,
    fecha_fact date,
    enviar_por texto NOT NULL DEFAULT '',
    tipo_pago texto NOT NULL DEFAULT '',
    comprador texto NOT NULL DEFAULT '',
    dir1 texto NOT NULL DEFAULT '',
    dir2 texto NOT NULL DEFAULT '',
    enviado_a1 texto NOT NULL DEFAULT '',
    enviado_a2 texto NOT NULL DEFAULT '',
    vendedor texto NOT NULL DEFAULT '',
    otros numeric(15,2),
    descuento numeric(15,2),
    impuesto numeric(15,2),
    comenta1 texto NOT NULL DEFAULT '',
    comenta2 texto NOT NULL DEFAULT '',
    comenta3 texto NOT NULL DEFAULT '',
    fecha_venc date,
    total numeric(15,2),
    caja_pago numeric(15,2)
);
CREATE TABLE items (
    nro_fact texto NOT NULL REFERENCES factura (nro_fact) ON DELETE CASCADE,
    linea integer NOT NULL,
    item texto NOT NULL DEFAULT '',
    descripcion texto NOT NULL DEFAULT '',
    cantidad numeric(15,2),
    precio numeric(15,2),
    costo numeric(15,2),
    PRIMARY KEY (nro_fact, linea)
);
CREATE TABLE conf (
    id integer PRIMARY KEY DEFAULT 1 CHECK (id = 1),
    nombre texto NOT NULL DEFAULT '',
    slogan texto NOT NULL DEFAULT '',
    dir1 texto NOT NULL DEFAULT '',
    ciudad texto NOT NULL DEFAULT '',
    tel texto NOT NULL DEFAULT '',
    email texto NOT NULL DEFAULT '',
    logo texto NOT NULL DEFAULT '',
    pnombre boolean NOT NULL DEFAULT false,
    pslogan boolean NOT NULL DEFAULT false,
    pdir1 boolean NOT NULL DEFAULT false,
    pciudad boolean NOT NULL DEFAULT false,
    ptel boolean NOT NULL DEFAULT false,
    pemail boolean NOT NULL DEFAULT false,
    plogo boolean NOT NULL DEFAULT false,
    navegador texto NOT NULL DEFAULT '',
    parametros texto NOT NULL DEFAULT '',
    carpeta_copias texto NOT NULL DEFAULT '',
    archivar_pdf boolean NOT NULL DEFAULT true,
    previsualizar boolean NOT NULL DEFAULT false,
    logo_datos bytea
);
CREATE TABLE imagenes (
    nombre texto PRIMARY KEY,
    datos bytea NOT NULL
);
)sql";

// Counts in the connection's current schema only, so tables of the same names elsewhere do not
// matter. information_schema also hides tables the user has no rights on, which then count as
// missing.
int tablesPresent(SqlConnection &connection)
{
    // The names travel as one value, "conf,clientes,...", which string_to_array splits on the
    // server, so no table name may hold a comma.
    std::string names;
    for (const std::string &table : ShopTables())
        names += (names.empty() ? "" : ",") + table;
    const SqlRows rows
        = connection.run("SELECT count(*) FROM information_schema.tables "
                         "WHERE table_schema = current_schema() AND table_name = ANY (string_to_array($1, ','))",
            { names });
    return std::stoi(rows.text(0, 0));
}

} // namespace

// Built on first use and shared after that. The order matters to FirstTableWithRows, which answers
// with the first filled table in it.
const std::vector<std::string> &ShopTables()
{
    static const std::vector<std::string> tables
        = { "conf", "clientes", "categoria", "inventario", "factura", "items", "imagenes" };
    return tables;
}

void PrepareSchema(SqlConnection &connection)
{
    const int all = static_cast<int>(ShopTables().size());
    // The usual start ends here after one query, without a transaction or a lock.
    if (tablesPresent(connection) == all)
        return;
    SqlTransaction transaction(connection);
    // Two counters started at once on an empty database: the second waits here, then finds the tables made.
    connection.runScript("SELECT pg_advisory_xact_lock(hashtext('zeltrav: tablas'))");
    // Counted again because another counter may have created the tables between the first count
    // and the lock. The lock lasts until the transaction ends, so the waiting counter goes on only
    // after the other's COMMIT and sees all seven.
    const int present = tablesPresent(connection);
    // Leaving without commit() lets the destructor send ROLLBACK, which frees the lock; nothing
    // has been written.
    if (present == all)
        return;
    // With 3 of the 7 tables present the message says "(3 de 7)". Its last word is split into two
    // literals because the a after \xED would be read as another hex digit.
    if (present != 0)
        throw EDatabaseError("La base de datos tiene solo algunas de las tablas del programa ("
            + std::to_string(present) + " de " + std::to_string(all)
            + "): no es una base del programa ni est\xE1 vac\xED"
              "a.");
    // PostgreSQL creates tables inside the transaction, so a statement that fails undoes the ones
    // before it, and the next start finds no tables instead of some.
    connection.runScript(kSchema);
    transaction.commit();
}

// Needs the tables to exist, since a missing one makes run() throw. A table name cannot be bound
// as $1, so it is joined into the text, from the fixed list. EXISTS can stop at the first row
// found, and the answer is "" when all the tables are empty.
std::string FirstTableWithRows(SqlConnection &connection)
{
    for (const std::string &table : ShopTables())
        if (connection.run("SELECT EXISTS (SELECT 1 FROM " + table + ")").text(0, 0) == "t")
            return table;
    return {};
}
