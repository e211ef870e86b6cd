// clientes.txt through ClientTable: every field into its member, writes that keep the code and the creation
// date, appends at the end, a file whose header lacks or spoils a field.
#include "core/records/client.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Narrow widths keep the lines readable; the table reads the widths from the header as it does the shipped one.
const std::vector<std::pair<std::string, int>> kLayout
    = { { "CODIGO", 6 }, { "NOMBRE", 10 }, { "CATEGORIA", 9 }, { "SUBC", 7 }, { "DIR1", 8 }, { "DIR2", 4 },
          { "CIUDAD", 6 }, { "ESTADO", 3 }, { "ZIP", 5 }, { "PAIS", 3 }, { "CONTACTO", 4 }, { "TEL", 4 }, { "FAX", 4 },
          { "RT", 4 }, { "EMAIL", 6 }, { "NOTA1", 3 }, { "NOTA2", 3 }, { "NOTA3", 3 }, { "FECHAC", 10 } };

std::string header()
{
    std::string line = "CLIENTES";
    for (const auto &[name, width] : kLayout)
        line += " " + name + (name == "FECHAC" ? "-D" : "-A") + std::to_string(width);
    return line + "\n";
}

// One record: the values in layout order, each padded to its width.
std::string record(const std::vector<std::string> &values)
{
    std::string line;
    for (size_t i = 0; i < kLayout.size(); ++i) {
        std::string value = i < values.size() ? values[i] : std::string();
        value.resize(static_cast<size_t>(kLayout[i].second), ' ');
        line += value;
    }
    return line + "\n";
}

const std::vector<std::string> kProvider = { "P-7", "Aceros", "Proveedor", "Entidad", "Norte 5", "B", "Le\xF3n", "Gto",
    "37000", "MEX", "Ana", "4771", "4772", "RT9", "a@b.mx", "n1", "n2", "n3", "02-03-2004" };
const std::string kTwoClients = header() + record({ "C-1", "Primero", "Cliente" }) + record(kProvider);

class ClientTableTest : public ::testing::Test
{
protected:
    std::string write(const std::string &bytes)
    {
        std::ofstream(m_dir.file("clientes.txt"), std::ios::binary | std::ios::trunc) << bytes;
        return m_dir.file("clientes.txt");
    }
    std::string stored() const { return ReadWholeFile(m_dir.file("clientes.txt")); }
    std::string folder() const { return m_dir.path().string(); }
    TemporaryFolder m_dir;
};

TEST_F(ClientTableTest, everyFieldReadsIntoItsMember)
{
    write(kTwoClients);
    ClientTable clients(folder());
    clients.open();
    const Client client = clients.read(2);
    const std::pair<std::string Client::*, size_t> members[]
        = { { &Client::code, 0 }, { &Client::name, 1 }, { &Client::category, 2 }, { &Client::subcategory, 3 },
              { &Client::address1, 4 }, { &Client::address2, 5 }, { &Client::city, 6 }, { &Client::state, 7 },
              { &Client::zip, 8 }, { &Client::country, 9 }, { &Client::contact, 10 }, { &Client::phone, 11 },
              { &Client::fax, 12 }, { &Client::taxId, 13 }, { &Client::email, 14 }, { &Client::note1, 15 },
              { &Client::note2, 16 }, { &Client::note3, 17 }, { &Client::created, 18 } };
    for (const auto &[member, field] : members) {
        SCOPED_TRACE(kLayout[field].first);
        EXPECT_EQ(client.*member, kProvider[field]);
    }
    EXPECT_EQ(clients.code(1), "C-1");
    EXPECT_EQ(clients.name(1), "Primero");
    EXPECT_EQ(clients.category(2), "Proveedor");
}

TEST_F(ClientTableTest, writeKeepsCodeAndCreationDateAndCutsLongValues)
{
    write(kTwoClients);
    ClientTable clients(folder());
    clients.openForWriting();
    Client changed = clients.read(2);
    changed.code = "OTRO";
    changed.created = "01-01-2020";
    changed.name = "Aceros del Baj\xEDo"; // longer than its 10 bytes
    changed.note3 = "";
    clients.write(2, changed);
    clients.save();
    std::vector<std::string> expected = kProvider;
    expected[1] = "Aceros del";
    expected[17] = "";
    EXPECT_EQ(stored(), header() + record({ "C-1", "Primero", "Cliente" }) + record(expected));
}

TEST_F(ClientTableTest, appendAddsEveryFieldAtTheEnd)
{
    write(kTwoClients);
    ClientTable clients(folder());
    clients.openForWriting();
    Client added = clients.read(2);
    added.code = "N-3";
    added.created = "16-12-2026";
    EXPECT_EQ(clients.append(added), 3);
    clients.save();
    std::vector<std::string> expected = kProvider;
    expected[0] = "N-3";
    expected[18] = "16-12-2026";
    EXPECT_EQ(stored(), kTwoClients + record(expected));
}

TEST_F(ClientTableTest, findCodeGivesTheFirstRecordAndRemoveWritesAtOnce)
{
    write(kTwoClients + record({ "C-1", "Repetido" }));
    ClientTable clients(folder());
    clients.open();
    const std::pair<const char *, int32_t> cases[] = { { "C-1", 1 }, { "P-7", 2 }, { "c-1", 0 }, { "", 0 } };
    for (const auto &[code, found] : cases)
        EXPECT_EQ(clients.findCode(code), found) << code;
    EXPECT_TRUE(clients.remove(1));
    EXPECT_EQ(stored(), header() + record(kProvider) + record({ "C-1", "Repetido" }));
}

// A header that spoils a width (NOMBRE-A1O) leaves that field and every one after it unread: they read empty,
// as does a record that is not there, and the table refuses to be written.
TEST_F(ClientTableTest, whatCannotBeReadIsEmpty)
{
    std::string damaged = kTwoClients;
    damaged.replace(damaged.find("NOMBRE-A10"), 10, "NOMBRE-A1O");
    write(damaged);
    ClientTable clients(folder());
    clients.open();
    EXPECT_FALSE(clients.writable());
    EXPECT_EQ(clients.read(2).code, "P-7");
    EXPECT_EQ(clients.read(2).name, "");
    EXPECT_EQ(clients.read(2).created, "");
    EXPECT_EQ(clients.read(3).code, "");
    EXPECT_EQ(clients.read(0).code, "");
    EXPECT_ANY_THROW(clients.save());
    EXPECT_EQ(stored(), damaged);
}

} // namespace
