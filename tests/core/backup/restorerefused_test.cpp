// A copy that is damaged, cut short, foreign or would write outside the data folder is refused before anything
// changes: the data files, the pictures, the folder around and the copies folder stay exactly as they were.
#include "core/backup/restore.h"
#include "core/util/errors.h"

#include "backupfolder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Everything under a folder, hidden files included, with its bytes.
std::map<std::string, std::string> everything(const fs::path &folder)
{
    std::map<std::string, std::string> files;
    for (const auto &entry : fs::recursive_directory_iterator(folder))
        files[fs::relative(entry.path(), folder).string()] = entry.is_regular_file() ? ReadWholeFile(entry.path()) : "";
    return files;
}

struct RefusedCase
{
    const char *what;
    std::function<void(const fs::path &copy, const fs::path &data)> make; // writes the copy
    const char *cause; // a piece of the message
};

std::string cut(const std::string &bytes, size_t size)
{
    return bytes.substr(0, size);
}

const std::vector<RefusedCase> &refusedCases()
{
    static const std::vector<RefusedCase> cases = {
        { "cut to half",
            [](const fs::path &copy, const fs::path &data) {
                const std::string whole = ReadWholeFile(WriteCopy(TakeSnapshot(data.string()), data / "copias"));
                WriteWholeFile(copy, cut(whole, whole.size() / 2));
            },
            "da\xF1"
            "ada o incompleta" },
        { "cut inside the data files",
            [](const fs::path &copy, const fs::path &data) {
                const std::string whole = ReadWholeFile(WriteCopy(TakeSnapshot(data.string()), data / "copias"));
                WriteWholeFile(copy, cut(whole, 2000));
            },
            "da\xF1"
            "ada o incompleta" },
        { "cut just before its end",
            [](const fs::path &copy, const fs::path &data) {
                const std::string whole = ReadWholeFile(WriteCopy(TakeSnapshot(data.string()), data / "copias"));
                WriteWholeFile(copy, cut(whole, whole.size() - 4));
            },
            "da\xF1"
            "ada o incompleta" },
        { "a byte changed inside",
            [](const fs::path &copy, const fs::path &data) {
                std::string whole = ReadWholeFile(WriteCopy(TakeSnapshot(data.string()), data / "copias"));
                whole[whole.size() / 2] = static_cast<char>(whole[whole.size() / 2] ^ 0x5A);
                WriteWholeFile(copy, whole);
            },
            "da\xF1"
            "ada o incompleta" },
        { "empty", [](const fs::path &copy, const fs::path &) { WriteWholeFile(copy, ""); }, "no es una copia" },
        { "a text file renamed",
            [](const fs::path &copy, const fs::path &data) { WriteWholeFile(copy, ReadWholeFile(data / "conf.txt")); },
            "no es una copia" },
        { "a tar.gz of other files",
            [](const fs::path &copy, const fs::path &) {
                WriteHandArchive(copy.string(), { { "notas.txt", "hola" }, { "fotos/", "", AE_IFDIR } });
            },
            "le falta conf.txt" },
        { "a data file without its header",
            [](const fs::path &copy, const fs::path &data) {
                auto members = DataFileMembers(data);
                members[1].bytes = "Juan Perez\nMaria Lopez\n"; // clientes.txt
                WriteHandArchive(copy.string(), members);
            },
            "clientes.txt no tiene su cabecera" },
        { "data files swapped",
            [](const fs::path &copy, const fs::path &data) {
                auto members = DataFileMembers(data);
                std::swap(members[4].bytes, members[5].bytes); // factura.txt and items.txt: both begin with NRO_FACT
                WriteHandArchive(copy.string(), members);
            },
            "no tiene su cabecera" },
        { "an absolute name",
            [](const fs::path &copy, const fs::path &data) {
                auto members = DataFileMembers(data);
                members.push_back({ (data.parent_path() / "fuera.txt").string(), "fuera" });
                WriteHandArchive(copy.string(), members);
            },
            "fuera de la carpeta" },
        { "a name going up",
            [](const fs::path &copy, const fs::path &data) {
                auto members = DataFileMembers(data);
                members.insert(members.begin(), { "images/../../fuera.txt", "fuera" });
                WriteHandArchive(copy.string(), members);
            },
            "fuera de la carpeta" },
        { "a data file named from above",
            [](const fs::path &copy, const fs::path &data) {
                auto members = DataFileMembers(data);
                members[0].name = "../" + data.filename().string() + "/conf.txt";
                WriteHandArchive(copy.string(), members);
            },
            "fuera de la carpeta" },
        { "a symbolic link",
            [](const fs::path &copy, const fs::path &data) {
                auto members = DataFileMembers(data);
                members.push_back({ "images/foco.xpm", "", AE_IFLNK, "/etc/passwd" });
                WriteHandArchive(copy.string(), members);
            },
            "enlace o un dispositivo" },
        { "a device",
            [](const fs::path &copy, const fs::path &data) {
                auto members = DataFileMembers(data);
                members.push_back({ "images/disco", "", AE_IFCHR });
                WriteHandArchive(copy.string(), members);
            },
            "enlace o un dispositivo" },
    };
    return cases;
}

TEST(RestoreRefused, NothingChangesForACopyThatIsNotSound)
{
    for (const RefusedCase &c : refusedCases()) {
        TemporaryFolder outer("zeltrav-refused");
        const fs::path data = outer.path() / "datos";
        fs::create_directory(data);
        FillWithShippedData(data);
        const fs::path copy = outer.path() / "zeltrav-2026-12-01-120000.tar.gz";
        c.make(copy, data);
        const auto before = everything(outer.path());

        try {
            RestoreCopy(data.string(), copy.string(), (data / "copias").string());
            ADD_FAILURE() << c.what << ": restored";
        } catch (const EFileError &error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(copy.string()), std::string::npos) << c.what << ": " << message;
            EXPECT_NE(message.find(c.cause), std::string::npos) << c.what << ": " << message;
        }
        EXPECT_EQ(StateDifference(everything(outer.path()), before), "") << c.what;
    }
}

TEST(RestoreRefused, ACopyFromAnotherToolWithTheRightFilesIsTaken)
{
    TemporaryFolder outer("zeltrav-foreign-tool");
    const fs::path data = outer.path() / "datos";
    fs::create_directory(data);
    FillWithShippedData(data);
    auto members = DataFileMembers(data);
    members[1].bytes += members[1].bytes.substr(members[1].bytes.find('\n') + 1); // clients twice
    for (HandMember &member : members)
        member.name = "./" + member.name;
    members.push_back({ "./images/", "", AE_IFDIR });
    members.push_back({ "./images/foco.xpm", "un foco" });
    members.push_back({ "./LEEME", "otras cosas que no se restauran" });
    const fs::path copy = outer.path() / "a-mano.tar.gz";
    WriteHandArchive(copy.string(), members);

    RestoreCopy(data.string(), copy.string(), (data / "copias").string());
    std::map<std::string, std::string> expected = { { "images/foco.xpm", "un foco" } };
    for (const HandMember &member : members)
        if (member.type == AE_IFREG && !member.name.starts_with("./images") && member.name != "./LEEME")
            expected[member.name.substr(2)] = member.bytes;
    EXPECT_EQ(StateDifference(DataState(data), expected), "");
    EXPECT_FALSE(fs::exists(data / "LEEME"));
}

} // namespace
