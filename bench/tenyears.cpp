/*
 * Builds a believable set of business records and writes it as text tables through TTXTDB. One
 * Random is handed through the whole run, so adding, removing or moving a single draw changes the
 * data generated after it. Clients are written first, then products are made in memory, and the
 * invoice loop picks from those products and notes on each its latest sale. The inventory table
 * can therefore be written only after the invoices. Money and quantities are whole hundredths in
 * int64_t until they become text, which avoids floating-point rounding. RawAtomicRewrite stands
 * apart and uses plain POSIX calls.
 */
#include "tenyears.h"

#include "core/store/textlines.h"
#include "core/store/txtdb.h"
#include "core/util/dates.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

#ifndef ZELTRAV_DATA_DIR
// The fallback is a relative path, so it depends on the folder the program is started from.
#define ZELTRAV_DATA_DIR "data"
#endif

namespace {

// splitmix64: the same numbers on every platform and library, unlike the standard distributions.
class Random
{
public:
    explicit Random(uint64_t seed)
        : m_state(seed)
    {
    }
    // The state only moves by a fixed odd step, and the shifts and multiplications scramble a copy
    // of it. Unsigned arithmetic wraps by definition, so the overflow here is intended.
    uint64_t next()
    {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to bound - 1. A bound of zero or less gives 0 without a draw, so it leaves the
    // sequence where it was.
    int32_t below(int32_t bound) { return bound <= 0 ? 0 : static_cast<int32_t>(next() % uint64_t(bound)); }
    template <typename T, size_t N> const T &pick(const std::array<T, N> &items)
    {
        return items[static_cast<size_t>(below(static_cast<int32_t>(N)))];
    }

private:
    uint64_t m_state;
};

// Turns hundredths into text with two decimals: 1205 gives "12.05". The sign is taken off first
// because -5 / 100 is 0 and would lose it; -5 gives "-0.05". Quantities and percentages go through
// here too, also as hundredths.
std::string cents(int64_t value)
{
    const bool negative = value < 0;
    if (negative)
        value = -value;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld", negative ? "-" : "", static_cast<long long>(value / 100),
        static_cast<long long>(value % 100));
    return buffer;
}

// Pads on the left with spaces, and leaves text that is already wide enough uncut: "12.00" at
// width 9 gets four spaces.
std::string rightAligned(std::string text, size_t width)
{
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

// A table in targetDir holding only the header line of the shipped file of the same name, opened.
void startTable(TTXTDB &table, const std::string &shippedDataDir, const std::string &name)
{
    const TextLines shipped = TextLines::read(shippedDataDir + "/" + name);
    if (shipped.empty())
        throw std::runtime_error("shipped " + name + " has no header line");
    {
        // The inner block closes the stream, which flushes the header to disk before the table
        // opens the same file. Truncating drops whatever an earlier run left there.
        std::ofstream out(table.fileName(), std::ios::binary | std::ios::trunc);
        out << shipped[0] << '\n';
        if (!out)
            throw std::runtime_error("cannot write " + table.fileName());
    }
    if (table.Open() != 0)
        throw std::runtime_error("shipped " + name + " has a broken header line");
}

// Accented letters are single Latin-1 bytes. A hex escape swallows every hex digit after it, so
// "\xEDa" would be read as one oversized escape; splitting the literal before the "a" ends the
// escape in time.
constexpr std::array kFirstNames = { "Jos\xE9",
    "Mar\xED"
    "a",
    "Luis", "Ana", "Carlos", "Guadalupe", "Jorge", "Ver\xF3nica", "Ra\xFAl", "Patricia", "Miguel",
    "Sof\xED"
    "a",
    "Fernando",
    "Luc\xED"
    "a",
    "Ricardo", "Teresa" };
// The last name ends the escape another way: its "e" is itself written as \x65, since a plain "e"
// would be taken as a digit of \xF1. The \x41 and \x64 in the lists below do the same for "A" and
// "d".
constexpr std::array kLastNames = { "Hern\xE1ndez",
    "Garc\xED"
    "a",
    "Mart\xEDnez", "L\xF3pez", "Gonz\xE1lez", "P\xE9rez", "Rodr\xEDguez", "S\xE1nchez", "Ram\xEDrez", "Cruz", "Flores",
    "G\xF3mez", "Morales", "V\xE1zquez", "Jim\xE9nez", "Ruiz", "Olvera", "Ib\xE1\xF1\x65z" };
constexpr std::array kCompanies = { "Constructora", "Materiales", "Herrajes", "Acabados", "Servicios", "Distribuidora",
    "Comercializadora", "Talleres" };
constexpr std::array kStreets = { "Av. Ju\xE1rez", "Calle Hidalgo", "Blvd. Bernardo Quintana", "Av. Universidad",
    "Calle Madero", "Av. Constituyentes", "Calle Allende", "Prol. Corregidora" };
constexpr std::array kColonies = { "Col. Centro", "Col. \xC1lamos", "Col. Ni\xF1os H\xE9roes", "Col. Carretas",
    "Col. Jardines", "Col. Cimatario" };
constexpr std::array kCities
    = { "Santiago de Quer\xE9taro", "San Juan del R\xEDo", "Celaya", "Le\xF3n", "Corregidora", "El Marqu\xE9s" };
constexpr std::array kStates = { "Quer\xE9taro", "Guanajuato", "Hidalgo", "Michoac\xE1n" };
constexpr std::array kCategories = { "HERRAMIENTAS", "TORNILLER\xCD\x41", "PINTURAS", "ELECTRICIDAD", "PLOMER\xCD\x41",
    "PAPELER\xCD\x41", "SERVICIOS", "JARDINER\xCD\x41", "CERRAJER\xCD\x41", "ADHESIVOS", "ABRASIVOS", "SEGURIDAD" };
constexpr std::array kProductWords = { "Martillo", "Desarmador", "Tornillo", "Pintura vin\xEDlica", "Cable THW",
    "Tubo PVC", "Codo de cobre", "Cuaderno", "Pegamento", "Lija de agua", "Candado", "Guantes", "Brocha",
    "Llave ajustable", "Flex\xF3metro", "Taquete" };
constexpr std::array kProductSizes = { "1/4 pulg.", "1/2 pulg.", "3/4 pulg.", "1 pulg.", "4 L", "19 L", "16 oz",
    "100 m", "caja 100", "tama\xF1o carta", "calibre 12", "6 pulg." };
constexpr std::array kDispatch = { "Camioneta", "Mostrador",
    "Paqueter\xED"
    "a",
    "Moto" };
constexpr std::array kPayment = { "Efectivo", "Cr\xE9\x64ito", "Otro" };
constexpr std::array kSellers = { "LGM", "ARP", "JCH", "MFS", "EVR" };

// A product kept in memory from makeProducts to writeProducts, so that item lines and the
// inventory agree on code, description, cost and price.
struct Product
{
    std::string code;
    std::string desc;
    int64_t costCents = 0;
    int64_t priceCents = 0;
    // Zero means never sold and is written as an empty ULT_VEN.
    TDate lastSale = 0;
};

void writeClients(TTXTDB &table, Random &random, int32_t count, TDate firstDay)
{
    for (int32_t i = 1; i <= count; ++i) {
        table.AddRecord();
        // The rule that every tenth record is a provider is relied on again in writeProducts and
        // in the choice of buyer in WriteTenYears; change all three together.
        const bool provider = i % 10 == 0;
        // Providers are always companies and skip the draw; of the others about one in three is a
        // company.
        const bool company = provider || random.below(3) == 0;
        // Drawn for companies as well, where it serves as the contact's name.
        const std::string person
            = std::string(random.pick(kFirstNames)) + " " + random.pick(kLastNames) + " " + random.pick(kLastNames);
        const std::string name = company
            ? std::string(random.pick(kCompanies)) + " " + random.pick(kLastNames) + ", S.A. de C.V."
            : person;
        char phone[32];
        std::snprintf(phone, sizeof phone, "(442) %03d-%04d", 200 + random.below(700), random.below(10000));
        table.SetField("CODIGO", TenYearsClientCode(i));
        table.SetField("NOMBRE", name);
        table.SetField("CATEGORIA", provider ? "Proveedor" : "Cliente");
        table.SetField("SUBC", company ? "Entidad" : (random.below(2) ? "Hombre" : "Mujer"));
        table.SetField("DIR1", std::string(random.pick(kStreets)) + " " + std::to_string(1 + random.below(4000)));
        table.SetField("DIR2", random.pick(kColonies));
        table.SetField("CIUDAD", random.pick(kCities));
        table.SetField("ESTADO", random.pick(kStates));
        table.SetField("ZIP", std::to_string(76000 + random.below(999)));
        table.SetField("PAIS", "M\xE9xico");
        table.SetField("CONTACTO", person);
        table.SetField("TEL", phone);
        // Either repeats the telephone number or stays empty.
        table.SetField("FAX", random.below(2) ? phone : "");
        table.SetField("RT", "XAXX" + std::to_string(100000 + random.below(900000)) + "000");
        table.SetField("EMAIL", "contacto" + std::to_string(i) + "@ejemplo.com.mx");
        table.SetField("FECHAC", DateToStr(firstDay + random.below(3000)));
    }
}

// The product at position i gets code i + 1, because codes count from 1.
std::vector<Product> makeProducts(Random &random, int32_t count)
{
    std::vector<Product> products;
    products.reserve(static_cast<size_t>(count));
    for (int32_t i = 1; i <= count; ++i) {
        Product product;
        product.code = TenYearsProductCode(i);
        product.desc = std::string(random.pick(kProductWords)) + " " + random.pick(kProductSizes) + " modelo "
            + std::to_string(i);
        // Costs run from 5.00 to 2004.99.
        product.costCents = 500 + random.below(200000);
        // The price is 125 to 154 percent of the cost, rounded down to a cent: 999 at 130 percent
        // gives 1298.
        product.priceCents = product.costCents * (125 + random.below(30)) / 100;
        products.push_back(std::move(product));
    }
    return products;
}

// Call this after the invoice loop has filled in lastSale. The clients argument is the number of
// client records, needed to name existing providers.
void writeProducts(TTXTDB &table, Random &random, const std::vector<Product> &products, int32_t clients)
{
    for (size_t i = 0; i < products.size(); ++i) {
        const Product &product = products[i];
        table.AddRecord();
        const bool service = random.below(20) == 0;
        table.SetField("CODIGO", product.code);
        table.SetField("DESC", product.desc);
        table.SetField("COSTO", cents(product.costCents));
        table.SetField("INCREMENTO1", "35.00");
        table.SetField("INCREMENTO2", "25.00");
        table.SetField("PRECIO1", cents(product.priceCents));
        table.SetField("PRECIO2", cents(product.priceCents * 95 / 100));
        table.SetField("COD_FAB", "FAB-" + std::to_string(10000 + random.below(90000)));
        table.SetFieldInt("PROD_TIPO", service ? 1 : 0);
        table.SetFieldInt("FACT_SIN_EX", service ? 1 : 0);
        table.SetField("CANT_ALM", rightAligned(cents(100 * random.below(1000)), 14));
        table.SetField("CANT_MINI", cents(100 * random.below(20)));
        const bool expires = random.below(10) == 0;
        table.SetFieldInt("AVISAR_F_E", expires ? 1 : 0);
        // Expiry dates start on the day after the ten years end, so no product expires within the
        // invoiced period. The date is drawn only for products that expire.
        table.SetField("F_EXP", expires ? DateToStr(EncodeDate(2026, 1, 1) + random.below(1000)) : "");
        table.SetField("COMENTARIO1",
            random.below(4) == 0 ? "Garant\xED"
                                   "a de un a\xF1o"
                                 : "");
        table.SetField("UBICACION",
            "Estante " + std::string(1, char('A' + random.below(8))) + ", nivel "
                + std::to_string(1 + random.below(4)));
        for (const char *field : { "UBI1_X", "UBI1_Y", "UBI2_X", "UBI2_Y", "UBI3_X", "UBI3_Y" })
            table.SetFieldInt(field, 0);
        table.SetField("COD_CATEG", random.pick(kCategories));
        // Providers are the clients with codes divisible by ten.
        const int32_t providers = clients / 10;
        // With 2000 clients there are 200 providers, and the codes run from C-0010 to C-2000.
        // Fewer than ten clients means no provider, so the field stays empty.
        table.SetField("PROVEEDOR1", providers > 0 ? TenYearsClientCode(10 * (1 + random.below(providers))) : "");
        table.SetField("PROVEEDOR2", "Seleccione");
        table.SetField("PROVEEDOR3", "Seleccione");
        table.SetField("IMAGEN", "");
        table.SetField("ULT_VEN", product.lastSale == 0 ? "" : DateToStr(product.lastSale));
    }
}

// Lines per invoice, 1 to 9 each, adding up to `lines`.
std::vector<int32_t> lineCounts(Random &random, int32_t invoices, int32_t lines)
{
    // Starts from an even split; the remainder is handed out next. The caller guarantees at least
    // one invoice, and between 1 and 9 lines per invoice on average.
    std::vector<int32_t> counts(static_cast<size_t>(invoices), lines / invoices);
    // Spreads the remainder at even steps. For 23 lines on 10 invoices the base is 2, the
    // remainder 3 and the step 3, so invoices 0, 3 and 6 get a third line. With no remainder the
    // loop body, and its division, never runs.
    for (int32_t i = 0; i < lines % invoices; ++i)
        ++counts[static_cast<size_t>(i * (invoices / (lines % invoices)))];
    // Varies the counts by moving lines from the first to the second invoice of each pair, which
    // keeps the sum. With an odd number of invoices the last one keeps its count.
    for (size_t i = 0; i + 1 < counts.size(); i += 2) {
        // The first must keep at least 1 line and the second may not pass 9. A pair of 5 and 5 has
        // room for 4, so it can end anywhere from 5 and 5 to 1 and 9.
        const int32_t room = std::min(counts[i] - 1, 9 - counts[i + 1]);
        const int32_t shift = random.below(room + 1);
        counts[i] -= shift;
        counts[i + 1] += shift;
    }
    return counts;
}

} // namespace

std::string TenYearsShippedDataDir()
{
    return ZELTRAV_DATA_DIR;
}

// Four digits is a minimum width, not a limit: index 10000 gives "C-10000".
std::string TenYearsClientCode(int32_t index)
{
    char code[16];
    std::snprintf(code, sizeof code, "C-%04d", index);
    return code;
}

std::string TenYearsProductCode(int32_t index)
{
    char code[16];
    std::snprintf(code, sizeof code, "PRD-%05d", index);
    return code;
}

void WriteTenYears(
    const std::string &shippedDataDir, const std::string &targetDir, uint64_t seed, const TenYearsSize &size)
{
    // Checked before any file is touched. lineCounts divides by the invoice count and needs an
    // average of 1 to 9 lines; the product is taken in 64 bits so that a large invoice count
    // cannot overflow it.
    if (size.clients < 1 || size.products < 1 || size.invoices < 1 || size.lines < size.invoices
        || size.lines > 9 * int64_t(size.invoices))
        throw std::invalid_argument("WriteTenYears: impossible sizes");
    Random random(seed);
    const TDate firstDay = EncodeDate(2016, 1, 1);
    // The end date is the first day after the period, which makes 3653 days with three leap years.
    const TDate days = EncodeDate(2026, 1, 1) - firstDay;

    TTXTDB clients(targetDir + "/clientes.txt");
    startTable(clients, shippedDataDir, "clientes.txt");
    writeClients(clients, random, size.clients, firstDay);
    clients.Save();

    // Made before the invoices, which take their codes and prices from it, and written to the
    // inventory only after them.
    std::vector<Product> products = makeProducts(random, size.products);

    TTXTDB invoices(targetDir + "/factura.txt");
    startTable(invoices, shippedDataDir, "factura.txt");
    TTXTDB items(targetDir + "/items.txt");
    startTable(items, shippedDataDir, "items.txt");
    const std::vector<int32_t> counts = lineCounts(random, size.invoices, size.lines);
    for (int32_t i = 0; i < size.invoices; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%08d", i + 1);
        // Spreads invoices evenly, so dates never go backwards as numbers rise. With 50000
        // invoices, number 25001 falls 1826 days in and the last one 3652 days in, on 31 December
        // 2025. The 64-bit product leaves room for larger counts.
        const TDate date = firstDay + static_cast<TDate>(int64_t(i) * days / size.invoices);
        int64_t subTotal = 0;
        for (int32_t line = 0; line < counts[static_cast<size_t>(i)]; ++line) {
            items.AddRecord();
            items.SetField("NRO_FACT", number);
            // One to twelve whole units, in hundredths.
            const int64_t quantity = 100 * (1 + random.below(12));
            if (random.below(100) == 0) { // a line typed without product
                const int64_t price = 100 * (50 + random.below(500));
                items.SetField("ITEM", "");
                items.SetField("DESC", "Servicio de entrega a domicilio");
                items.SetField("CANTIDAD", rightAligned(cents(quantity), 9));
                items.SetField("PRECIO", rightAligned(cents(price), 17));
                items.SetField("COSTO", "");
                // Hundredths times cents must be divided by 100 to get cents again: 300 * 1999 /
                // 100 is 5997, or 3.00 at 19.99 making 59.97.
                subTotal += quantity * price / 100;
                continue;
            }
            // A reference, not a copy, so that the sale date is kept in the list that
            // writeProducts reads later.
            Product &product = products[static_cast<size_t>(random.below(size.products))];
            product.lastSale = std::max(product.lastSale, date);
            items.SetField("ITEM", product.code);
            items.SetField("DESC", product.desc);
            items.SetField("CANTIDAD", rightAligned(cents(quantity), 9));
            items.SetField("PRECIO", rightAligned(cents(product.priceCents), 17));
            items.SetField("COSTO", cents(product.costCents));
            subTotal += quantity * product.priceCents / 100;
        }
        const int64_t others = random.below(4) == 0 ? 100 * random.below(200) : 0;
        const int64_t discountPercent = random.below(3) == 0 ? 5 : 0;
        subTotal += others;
        // Discount and tax are both taken from the same subtotal, other charges included, and
        // rounded down. A subtotal of 10000 with 5 percent off gives 500 and 1600, so the total is
        // 11100.
        const int64_t discount = subTotal * discountPercent / 100;
        const int64_t tax = subTotal * 16 / 100;
        const int64_t total = subTotal - discount + tax;
        // Clients are the records whose code is not divisible by ten.
        int32_t buyer = 1 + random.below(size.clients);
        // A draw that lands on a provider moves to the client just before it: 20 becomes 19.
        if (buyer % 10 == 0)
            buyer -= 1;
        invoices.AddRecord();
        invoices.SetField("NRO_FACT", number);
        invoices.SetField("FECHA_FACT", DateToStr(date));
        invoices.SetField("ENVIAR_POR", random.pick(kDispatch));
        invoices.SetField("TIPO_PAGO", random.pick(kPayment));
        invoices.SetField("COMPRADOR", TenYearsClientCode(std::max(buyer, 1)));
        invoices.SetField("DIR1", std::string(random.pick(kStreets)) + " " + std::to_string(1 + random.below(4000)));
        invoices.SetField("DIR2", random.pick(kColonies));
        invoices.SetField("ENVIADO_A1", "Seleccione");
        invoices.SetField("ENVIADO_A2", "Seleccione");
        invoices.SetField("VENDEDOR", random.pick(kSellers));
        invoices.SetField("OTROS", cents(others));
        // Stores the percentage, not the amount taken off: 5 becomes "5.00".
        invoices.SetField("DESCUENTO", cents(discountPercent * 100));
        // Also a percentage; keep it equal to the 16 used to compute the tax above.
        invoices.SetField("IMPUESTO", "16.00");
        invoices.SetField("COMENTA1", random.below(5) == 0 ? "Entrega en obra" : "");
        invoices.SetField("FECHA_VENC", DateToStr(date + 30));
        invoices.SetField("TOTAL", cents(total));
        // About one invoice in eight is only half paid; the rest are paid in full.
        invoices.SetField("CAJA_PAGO", cents(random.below(8) == 0 ? total / 2 : total));
    }
    invoices.Save();
    items.Save();

    // Comes after the invoice loop because ULT_VEN needs each product's final sale date.
    TTXTDB inventory(targetDir + "/inventario.txt");
    startTable(inventory, shippedDataDir, "inventario.txt");
    writeProducts(inventory, random, products, size.clients);
    inventory.Save();

    TTXTDB categories(targetDir + "/categoria.txt");
    startTable(categories, shippedDataDir, "categoria.txt");
    // The same list writeProducts picks COD_CATEG from, so each product's category has a record
    // here.
    for (const char *category : kCategories) {
        categories.AddRecord();
        categories.SetField("PRODUCTO", category);
    }
    categories.Save();

    // The company's settings as shipped, header and record.
    TTXTDB conf(shippedDataDir + "/conf.txt");
    conf.Open();
    conf.SaveAs(targetDir + "/conf.txt");
}

bool RawAtomicRewrite(const std::string &path, const std::string &bytes)
{
    // The temporary file sits in the same folder because rename cannot cross file systems.
    const std::string temporary = path + ".raw";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // A single write call; a short count is treated as failure, and fsync runs only after a full
    // write.
    const bool written
        = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
    // Close comes first in the chain so the descriptor is released even after a failed write. The
    // rename runs only if everything before it succeeded, so until then path keeps its old
    // content.
    return ::close(fd) == 0 && written && ::rename(temporary.c_str(), path.c_str()) == 0;
}
