// The client editor addresses its record by code: another hand that removes or moves the record between the
// opening and Aceptar never makes the save write another line.
#include "clients/clientstest.h"

#include "clients/adicionar.h"
#include "forms/controls.h"
#include "support/seams.h"

#include <algorithm>

namespace {

struct MeanwhileCase
{
    const char *what;
    const char *code; // the client opened for modification
    const char *removedMeanwhile; // the code whose line another hand removes while the editor is open
    bool saved;
};

class EditedMeanwhileTest : public ClientsTest, public ::testing::WithParamInterface<MeanwhileCase>
{
protected:
    // The file without the line of that code.
    std::string withoutCode(const std::string &code) const
    {
        std::vector<std::string> lines = linesOf(fixture);
        std::erase_if(lines, [&](const std::string &line) { return line.starts_with(code + ' '); });
        return joined(lines);
    }
};

TEST_P(EditedMeanwhileTest, theSaveWritesTheClientOfItsCodeOrNothing)
{
    const MeanwhileCase &c = GetParam();
    const std::string meanwhile = withoutCode(c.removedMeanwhile);
    ASSERT_NE(meanwhile, fixture) << "the fixture holds " << c.removedMeanwhile;
    inEditor([&](TForm5 *editor) {
        editor->EditContacto->setText(QStringLiteral("Otra Persona"));
        dir.write(QStringLiteral("clientes.txt"), meanwhile);
    });
    EXPECT_EQ(Form5->EditStored(c.code, nullptr), c.saved);

    const std::vector<std::string> after = linesOf(clients());
    const std::vector<std::string> before = linesOf(meanwhile);
    ASSERT_EQ(after.size(), before.size()) << "no line added or removed";
    int changed = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        if (after[i] == before[i])
            continue;
        ++changed;
        EXPECT_TRUE(after[i].starts_with(std::string(c.code) + ' ')) << "line " << i << " is another client's";
        EXPECT_NE(after[i].find("Otra Persona"), std::string::npos);
    }
    EXPECT_EQ(changed, c.saved ? 1 : 0);
    if (!c.saved) {
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_TRUE(seams.messages[0].text.contains(QLatin1String(c.code))) << "the message names the code";
    }
}

const MeanwhileCase kMeanwhileCases[] = {
    { "RemovedItself", "P-001", "P-001", false },
    { "MovedUpByARemovalBefore", "C-002", "P-001", true },
};

INSTANTIATE_TEST_SUITE_P(ByCode, EditedMeanwhileTest, testing::ValuesIn(kMeanwhileCases),
    [](const testing::TestParamInfo<MeanwhileCase> &info) { return std::string(info.param.what); });

} // namespace
