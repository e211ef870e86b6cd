// A client or provider opened with Modificar and accepted untouched is written back byte for byte, whatever odd
// form its fields were stored in.
#include "clients/clientstest.h"

#include "clients/adicionar.h"
#include "clients/clientes.h"
#include "forms/controls.h"

#include <QTest>

namespace {

TEST_F(ClientsTest, aRecordAcceptedUntouchedIsWrittenBackByteForByte)
{
    const std::string full60(60, 'x');
    const std::vector<std::string> records = {
        // blanks before the values, a lower-case code, a date with one-digit day and month
        clientLine({ { "CODIGO", "c-009" },
            { "NOMBRE",
                "   Sastrer\xED"
                "a Pe\xF1"
                "a" },
            { "CATEGORIA", "Cliente" }, { "SUBC", "Hombre" }, { "DIR1", " Calle 5" }, { "ZIP", " 7600" },
            { "FECHAC", "5-3-2004" } }),
        // every field filled to its width
        clientLine({ { "CODIGO", "P-12345678901X" }, { "NOMBRE", full60 }, { "CATEGORIA", "Proveedor" },
            { "SUBC", "Entidad" }, { "DIR1", full60 }, { "DIR2", full60 }, { "CIUDAD", std::string(40, '\xE1') },
            { "ESTADO", std::string(25, 'e') }, { "ZIP", "99999" }, { "PAIS", std::string(30, '\xD1') },
            { "CONTACTO", std::string(30, 'c') }, { "TEL", std::string(25, '1') }, { "FAX", std::string(25, '2') },
            { "RT", std::string(35, 'r') }, { "EMAIL", std::string(40, '@') }, { "NOTA1", std::string(30, 'n') },
            { "NOTA2", std::string(30, 'o') }, { "NOTA3", std::string(30, 'p') }, { "FECHAC", "31-12-1999" } }),
        // only a code and a name: every optional field empty
        clientLine({ { "CODIGO", "C-3" }, { "NOMBRE", "Ana" }, { "CATEGORIA", "Cliente" }, { "SUBC", "Mujer" } }),
    };
    std::vector<std::string> lines = linesOf(fixture);
    lines.resize(1);
    lines.insert(lines.end(), records.begin(), records.end());
    const std::string stored = joined(lines);
    dir.write(QStringLiteral("clientes.txt"), stored);
    for (size_t record = 1; record < lines.size(); ++record)
        inEditor(nullptr);
    inList([&] {
        for (size_t record = 1; record < lines.size(); ++record) {
            selectRow(static_cast<int>(record - 1));
            click(Form4, QStringLiteral("BitbtnMod"));
        }
    });
    EXPECT_TRUE(seams.modalSteps.empty());
    EXPECT_EQ(clients(), stored);
}

} // namespace
