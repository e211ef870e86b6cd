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

// A hostile copy: small on disk, but a member that declares and inflates to far more than the limit, or many
// members that together do. It is refused with a clear message before its bytes are held, and nothing is written.
TEST(RestoreRefused, ACopyLargerThanTheLimitIsRefusedBeforeItIsHeld)
{
    constexpr uint64_t Limit = 1 << 20;
    const std::string huge(64u << 20, '\0'); // 64 MB of zeros: some 64 KB compressed
    const struct
    {
        const char *what;
        std::function<void(std::vector<HandMember> &)> add;
        const char *member;
    } cases[] = {
        { "one huge data file", [&](std::vector<HandMember> &m) { m[5].bytes = huge; }, "items.txt" },
        { "one huge picture",
            [&](std::vector<HandMember> &m) {
                m.push_back({ "images/a.xpm", huge });
            },
            "images/a.xpm" },
        { "a huge file that is not restored",
            [&](std::vector<HandMember> &m) {
                m.push_back({ "LEEME", huge });
            },
            "LEEME" },
        { "many pictures, too much together",
            [&](std::vector<HandMember> &m) {
                for (int i = 0; i < 8; ++i)
                    m.push_back({ "images/p" + std::to_string(i) + ".xpm", std::string(200 << 10, 'x') });
            },
            "images/p" },
    };
    for (const auto &c : cases) {
        TemporaryFolder outer("zeltrav-hostile");
        const fs::path data = outer.path() / "datos";
        fs::create_directory(data);
        FillWithShippedData(data);
        std::vector<HandMember> members = DataFileMembers(data);
        c.add(members);
        const fs::path copy = outer.path() / "zeltrav-2026-12-01-120000.tar.gz";
        WriteHandArchive(copy.string(), members);
        ASSERT_LT(fs::file_size(copy), 1u << 20) << c.what;
        const auto before = everything(outer.path());
        try {
            RestoreCopy(data.string(), copy.string(), (data / "copias").string(), {}, Limit);
            ADD_FAILURE() << c.what << ": restored";
        } catch (const EFileError &error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(copy.string()), std::string::npos) << c.what << ": " << message;
            EXPECT_NE(message.find(std::string("su archivo ") + c.member), std::string::npos) << message;
            EXPECT_NE(message.find("ocupa m\xE1s de 1 MB"), std::string::npos) << message;
        }
        EXPECT_EQ(StateDifference(everything(outer.path()), before), "") << c.what;
    }
}

TEST(RestoreRefused, TheLimitFollowsTheDataAndFitsAnyPlausibleCopy)
{
    TemporaryFolder outer("zeltrav-limit");
    FillWithShippedData(outer.path());
    EXPECT_EQ(RestoreLimit(outer.path().string()), 8 * (64ull << 20)); // small data: ten busy years' worth
    WriteWholeFile(outer.path() / "items.txt", std::string(100u << 20, 'x'));
    EXPECT_GT(RestoreLimit(outer.path().string()), 8 * (100ull << 20));
}

// Cancelled before its commit, at any point of reading or just before the commit: the data stays as it was,
// and no copy of it is written.
TEST(RestoreRefused, ACancelledRestoreChangesNothing)
{
    TemporaryFolder outer("zeltrav-cancel");
    const fs::path data = outer.path() / "datos";
    fs::create_directory(data);
    FillWithShippedData(data);
    std::vector<HandMember> members = DataFileMembers(data);
    members[1].bytes += "OTRO CLIENTE\n";
    const fs::path copy = outer.path() / "zeltrav-2026-12-01-120000.tar.gz";
    WriteHandArchive(copy.string(), members);
    const auto before = everything(outer.path());
    int calls = 0;
    const auto count = [&](uint64_t, uint64_t) { return ++calls, true; };
    RestoreCopy(data.string(), copy.string(), (data / "copias").string(), count); // counts the questions
    ASSERT_GT(calls, 2);
    fs::remove_all(data); // back as it was
    fs::create_directory(data);
    FillWithShippedData(data);
    ASSERT_EQ(StateDifference(everything(outer.path()), before), "");

    for (int cancelAt = 1; cancelAt <= calls; ++cancelAt) {
        int asked = 0;
        const auto cancel = [&](uint64_t done, uint64_t whole) {
            EXPECT_LE(done, whole);
            return ++asked < cancelAt;
        };
        EXPECT_THROW(RestoreCopy(data.string(), copy.string(), (data / "copias").string(), cancel), ERestoreCancelled)
            << cancelAt;
        EXPECT_EQ(StateDifference(everything(outer.path()), before), "") << "cancelled at question " << cancelAt;
    }
}

} // namespace
