// The editor's typed calls: CreateNew and EditStored set the mode and the record's code themselves and say whether a
// client was saved.
#include "clients/clientstest.h"

#include "clients/adicionar.h"
#include "forms/controls.h"
#include "resources/zeltravstrconst.h"

namespace {

struct CallCase
{
    const char *what;
    const char *storedCode; // null: CreateNew
    QString code; // typed into a new record's code box
    std::vector<QString> buttons; // pressed in the editor at each showing
    bool saved;
    std::vector<QString> shown; // the modal windows, in order
    std::vector<bool> confirmAnswers = {}; // Cerrar after typing asks before the typed code goes
};

class EditorCallTest : public ClientsTest, public ::testing::WithParamInterface<CallCase>
{
};

TEST_P(EditorCallTest, callSaysWhetherTheClientWasSaved)
{
    const CallCase &c = GetParam();
    seams.confirmAnswers.assign(c.confirmAnswers.begin(), c.confirmAnswers.end());
    for (const QString &button : c.buttons)
        inEditor(
            [&c](TForm5 *editor) {
                EXPECT_EQ(editor->Caption(), c.storedCode ? rsmodificar : rsnuevo);
                EXPECT_EQ(editor->mode(), c.storedCode ? ClientEditorMode::Modify : ClientEditorMode::New);
                if (c.storedCode)
                    EXPECT_EQ(editor->storedCode(), c.storedCode);
                else
                    editor->EditCodigo->setText(c.code);
            },
            button);
    const bool saved = c.storedCode ? Form5->EditStored(c.storedCode, nullptr) : Form5->CreateNew(nullptr);
    EXPECT_EQ(saved, c.saved);
    EXPECT_EQ(seams.modalWindows, c.shown);
    EXPECT_EQ(clients() != fixture, c.saved && !c.storedCode) << "a modification rewrites the same bytes";
}

const QString kAceptar = QStringLiteral("BitbtnAdd");
const QString kCerrar = QStringLiteral("BitbtnCerrar");

const CallCase kCallCases[] = {
    { "NewAccepted", nullptr, QStringLiteral("N-1"), { kAceptar }, true, { "Form5" } },
    { "NewClosed", nullptr, QStringLiteral("N-1"), { kCerrar }, false, { "Form5" }, { true } },
    { "NewWithTakenCodeThenClosed", nullptr, QStringLiteral("C-001"), { kAceptar, kCerrar }, false,
        { "Form5", "Form5" }, { true } },
    { "StoredAccepted", "P-001", {}, { kAceptar }, true, { "Form5" } },
    { "StoredClosed", "P-001", {}, { kCerrar }, false, { "Form5" } },
    { "RecordNotThere", "X-999", {}, {}, false, {} },
};

INSTANTIATE_TEST_SUITE_P(Calls, EditorCallTest, testing::ValuesIn(kCallCases),
    [](const testing::TestParamInfo<CallCase> &info) { return std::string(info.param.what); });

} // namespace
