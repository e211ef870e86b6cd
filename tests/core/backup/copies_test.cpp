/*
 * Runs the copy functions on real files: each fixture test starts from a temporary folder filled
 * with the shipped data and writes copies into it, normally under copias/. DataState covers the
 * data files and images/ but not copias/, so a copy made during a test does not disturb the state
 * being compared. The two tests before the fixture check file names and record counts on plain
 * strings. Two later tests install a global hook, one on commit steps and one on writes, and set
 * it back to nullptr before they end so that it cannot reach another test.
 */
#include "core/backup/copies.h"
#include "core/backup/restore.h"
#include "core/store/filecommit.h"
#include "core/util/errors.h"

#include "backupfolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Sets access and modification time alike, to the whole second. It works on folders too, which
// DataState names with a trailing slash. The ASSERT leaves just this helper, so the calling test
// goes on after a failure.
void setModified(const fs::path &file, std::time_t seconds)
{
    const struct timespec times[2] = { { seconds, 0 }, { seconds, 0 } };
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0) << file;
}

TEST(CopyNames, OnlyTheCopysOwnPatternWithARealDateCounts)
{
    struct Case
    {
        std::string name;
        bool matches;
        CopyStamp stamp;
    };
    // Most rejected rows break one part of the pattern: month 13, a missing .gz, a suffix, another
    // prefix, a one-digit month, a seven-digit time. The time 246000 has hour 24 and minute 60,
    // both out of range. 2024 is a leap year and 2025 is not, hence the two rows for 29 February.
    const Case cases[] = {
        { "zeltrav-2026-12-16-094500.tar.gz", true, { 2026, 12, 16, 9, 45, 0 } },
        { "zeltrav-2024-02-29-235959.tar.gz", true, { 2024, 2, 29, 23, 59, 59 } },
        { "zeltrav-2025-02-29-120000.tar.gz", false, {} }, // no such day
        { "zeltrav-2026-13-01-120000.tar.gz", false, {} }, { "zeltrav-2026-12-16-246000.tar.gz", false, {} },
        { "zeltrav-2026-12-16-094500.tar", false, {} }, { "zeltrav-2026-12-16-094500.tar.gz.bak", false, {} },
        { "copia-2026-12-16-094500.tar.gz", false, {} }, { "zeltrav-2026-1-16-094500.tar.gz", false, {} },
        { "zeltrav-2026-12-16-0945000.tar.gz", false, {} },
        { ".zeltrav-2026-12-16-094500.tar.gz.zeltrav-12-abcdef", false, {} }, // a copy being written
    };
    for (const Case &c : cases) {
        CopyStamp stamp;
        EXPECT_EQ(ParseCopyFileName(c.name, stamp), c.matches) << c.name;
        if (c.matches) {
            EXPECT_EQ(stamp, c.stamp) << c.name;
            // The round trip shows that parsing loses nothing: the stamp read from a name must
            // build that same name again.
            EXPECT_EQ(CopyFileName(stamp), c.name);
        }
    }
}

TEST(CopyCounts, RecordsAreTheLinesAfterTheHeader)
{
    // CR, LF and CR LF each end a line, and a last line without an ending still counts:
    // "HEADER\r\nA\r\nB" has three lines, so two records. The header is not counted even when it
    // stands alone.
    const std::pair<std::string, int32_t> cases[] = {
        { "", 0 }, { "HEADER", 0 }, { "HEADER\n", 0 }, { "HEADER\nA\nB\n", 2 }, { "HEADER\r\nA\r\nB", 2 },
        { "HEADER\rA\rB\r", 2 }, { "HEADER\n\nB\n", 2 }, // an empty line is a line
    };
    for (const auto &[bytes, records] : cases) {
        EXPECT_EQ(CountRecords(bytes), records) << bytes;
        // A copy's file is counted piece by piece: a cut anywhere, even inside a CR LF, counts the same.
        for (size_t cut = 0; cut <= bytes.size(); ++cut) {
            RecordCounter counter;
            // With "HEADER\r\nA\r\nB" and cut 7, the first piece ends in CR and the second begins
            // with LF. The counter has to carry that CR over, or the pair would count as two line
            // ends and give 3. Cuts at 0 and at the full size hand it an empty piece.
            counter.add(std::string_view(bytes).substr(0, cut));
            counter.add(std::string_view(bytes).substr(cut));
            EXPECT_EQ(counter.records(), records) << bytes << " cut at " << cut;
        }
    }
}

class Copies : public testing::Test
{
protected:
    void SetUp() override { FillWithShippedData(m_dir.path()); }
    std::string folder() const { return m_dir.path().string(); }
    // Lies inside the data folder and is not created by SetUp, so the first copy written there has
    // to make it.
    std::string copies() const { return m_dir.file("copias"); }

    TemporaryFolder m_dir { "zeltrav-copies" };
};

TEST_F(Copies, ACopyIsMadeListedAndRestoredByteForByte)
{
    const auto original = DataState(m_dir.path());
    const std::string path = WriteCopy(TakeSnapshot(folder()), copies());

    std::vector<CopyInfo> listed = ListCopies(copies());
    // Stops the test here on a wrong count, because the lines below index listed[0].
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].path, path);
    EXPECT_EQ(listed[0].size, fs::file_size(path));
    ReadCopyCounts(listed[0]);
    EXPECT_EQ(listed[0].problem, "");
    EXPECT_EQ(listed[0].clients, CountRecords(original.at("clientes.txt")));
    EXPECT_EQ(listed[0].products, CountRecords(original.at("inventario.txt")));
    EXPECT_EQ(listed[0].invoices, CountRecords(original.at("factura.txt")));
    EXPECT_GT(listed[0].clients, 0);
    EXPECT_GT(listed[0].invoices, 0);
    // Only the copy's own names are listed.
    WriteWholeFile(m_dir.path() / "copias" / "notas.txt", "x");
    // This name fits the pattern digit for digit, but 30 February does not exist, so it must be
    // left out of the list.
    WriteWholeFile(m_dir.path() / "copias" / "zeltrav-2026-02-30-000000.tar.gz", "x");
    EXPECT_EQ(ListCopies(copies()).size(), 1u);

    // The data changes every way it can: files rewritten, a picture added, one gone, a picture folder added.
    WriteWholeFile(m_dir.path() / "clientes.txt", original.at("clientes.txt") + "otro cliente\n");
    WriteWholeFile(m_dir.path() / "factura.txt", "FACTURAS NRO_FACT-A8 FECHA_FACT-D10\n");
    WriteWholeFile(m_dir.path() / "images" / "nueva.xpm", "una imagen nueva");
    fs::remove(m_dir.path() / "images" / "martillo.xpm");
    fs::create_directory(m_dir.path() / "images" / "extra");
    WriteWholeFile(m_dir.path() / "images" / "extra" / "otra.xpm", "otra");
    const auto changed = DataState(m_dir.path());

    // The returned path is that of the copy made of the changed data just before it was replaced,
    // not of the copy being restored.
    const std::string before = RestoreCopy(folder(), path, copies());
    auto restored = DataState(m_dir.path());
    restored.erase("images/extra/"); // an empty folder the copy does not know stays
    EXPECT_EQ(StateDifference(restored, original), "");
    // The data as it was before the restore is a copy of its own.
    const CopyContents kept = ReadCopy(before);
    std::map<std::string, std::string> keptState;
    for (const ArchiveMember &file : kept.dataFiles)
        keptState[file.name] = file.bytes;
    // Archive members name a folder without a trailing slash, while DataState adds one. The slash
    // is added here so that both maps use the same keys.
    for (const ArchiveMember &picture : kept.pictures)
        keptState[picture.name + (picture.kind == ArchiveMember::Kind::Folder ? "/" : "")] = picture.bytes;
    EXPECT_EQ(StateDifference(keptState, changed), "");
    // Made in the same second as the copy restored, it took another name and left that copy whole.
    EXPECT_NE(before, path);
    EXPECT_EQ(ListCopies(copies()).size(), 2u);
    // Index 4 is factura.txt, so this line depends on the order in which the data files are stored
    // in a copy.
    EXPECT_EQ(ReadCopy(path).dataFiles.at(4).bytes, original.at("factura.txt"));
    EXPECT_FALSE(fs::exists(m_dir.path() / kCommitRecordName));
}

TEST_F(Copies, CopiesAreListedNewestFirst)
{
    // The names are given in neither order, and the content "x" is no valid archive: listing has
    // to work from the names without reading the files.
    for (const char *name :
        { "zeltrav-2026-01-02-000000.tar.gz", "zeltrav-2026-03-01-120000.tar.gz", "zeltrav-2025-12-31-235959.tar.gz" })
        WriteWholeFile(m_dir.path() / name, "x");
    std::vector<std::string> names;
    for (const CopyInfo &copy : ListCopies(folder()))
        names.push_back(fs::path(copy.path).filename().string());
    EXPECT_EQ(names,
        (std::vector<std::string> { "zeltrav-2026-03-01-120000.tar.gz", "zeltrav-2026-01-02-000000.tar.gz",
            "zeltrav-2025-12-31-235959.tar.gz" }));
    EXPECT_TRUE(ListCopies(m_dir.file("no-existe")).empty());
}

TEST_F(Copies, ACopyIsDueWhenOldOrWhenTheDataChanged)
{
    EXPECT_TRUE(CopyIsDue(folder(), copies(), std::time(nullptr))); // none yet
    const DataSnapshot snapshot = TakeSnapshot(folder());
    const std::string path = WriteCopy(snapshot, copies());
    const std::time_t made = snapshot.taken;
    // Every file older than the copy.
    for (const auto &[name, bytes] : DataState(m_dir.path()))
        setModified(m_dir.path() / name, made - 100);

    struct Case
    {
        const char *what;
        std::function<void()> change;
        std::time_t now;
        bool due;
    };
    // Rows with a change use made + 60, far below a day, so that just the change can make a copy
    // due. The unchanged rows test age alone: 3600 seconds is not enough, 86400 is.
    const Case cases[] = {
        { "nothing changed, an hour later", [] {}, made + 3600, false },
        { "nothing changed, a day later", [] {}, made + 24 * 3600, true },
        { "a data file written", [&] { setModified(m_dir.path() / "items.txt", made + 5); }, made + 60, true },
        { "a picture written", [&] { setModified(m_dir.path() / "images" / "foco.xpm", made + 5); }, made + 60, true },
        { "a picture removed",
            [&] {
                fs::remove(m_dir.path() / "images" / "foco.xpm");
                // DataState lists what is inside images/ but not images/ itself, so the reset in
                // the loop below does not touch this time. A row added after this one would still
                // find the folder newer than the copy.
                setModified(m_dir.path() / "images", made + 5);
            },
            made + 60, true },
    };
    for (const Case &c : cases) {
        // Puts the files back to before the copy, so that the made + 5 of one row does not decide
        // the next.
        for (const auto &[name, bytes] : DataState(m_dir.path()))
            setModified(m_dir.path() / name, made - 100);
        c.change();
        EXPECT_EQ(CopyIsDue(folder(), copies(), c.now), c.due) << c.what;
    }
    // Asking whether a copy is due must not make one: the newest is still the copy written at the
    // start.
    EXPECT_EQ(ListCopies(copies()).front().path, path);
}

TEST_F(Copies, CopyNowSaysWhereItWroteOrWhyItCouldNot)
{
    std::string message;
    // On success the result is 0 and message holds the path written; on failure it is 1 and
    // message holds the reason.
    EXPECT_EQ(MakeCopyNow(folder(), copies(), message), 0);
    EXPECT_EQ(ListCopies(copies()).at(0).path, message);

    // A regular file stands where the folder should be, so the destination exists but cannot take
    // a copy.
    WriteWholeFile(m_dir.path() / "un-archivo", "no es una carpeta");
    EXPECT_EQ(MakeCopyNow(folder(), m_dir.file("un-archivo"), message), 1);
    EXPECT_NE(message.find(m_dir.file("un-archivo")), std::string::npos) << message;

    fs::remove(m_dir.path() / "conf.txt");
    EXPECT_EQ(MakeCopyNow(folder(), copies(), message), 1);
    EXPECT_NE(message.find("conf.txt"), std::string::npos) << message;
}

// A chosen folder on a USB stick that is not plugged in: no copy, and nothing made in its place on the
// internal disk; only the data folder's own copias/ is made when missing.
TEST_F(Copies, OnlyTheDefaultFolderIsMadeAChosenOneMustBeThere)
{
    const struct
    {
        const char *what;
        std::string destination;
        bool made;
    } cases[] = {
        { "copias/ of the data folder", copies(), true },
        { "a chosen folder not there", m_dir.file("usb"), false },
        { "inside a missing mount point", m_dir.file("media/usb/copias"), false },
    };
    for (const auto &c : cases) {
        std::string message;
        EXPECT_EQ(MakeCopyNow(folder(), c.destination, message), c.made ? 0 : 1) << c.what;
        EXPECT_EQ(fs::exists(c.destination), c.made) << c.what;
        if (!c.made) {
            EXPECT_NE(message.find("No existe la carpeta de copias " + c.destination), std::string::npos) << message;
            // Checking the destination alone would miss a parent made on the way to
            // media/usb/copias, so the top folder is checked too.
            EXPECT_FALSE(fs::exists(m_dir.path() / "media")) << c.what;
        }
    }
}

TEST_F(Copies, EveryFolderACopyWentToIsListedForARestore)
{
    fs::create_directory(m_dir.path() / "usb");
    const std::string first = WriteCopy(TakeSnapshot(folder()), copies());
    DataSnapshot later = TakeSnapshot(folder());
    // Moves the second copy's stamp a minute ahead, so that the order of the two does not depend
    // on how fast the test runs.
    later.taken += 60;
    const std::string second = WriteCopy(later, m_dir.file("usb"));
    // The setting now names a third folder, empty so far: the copies of the other two still show.
    fs::create_directory(m_dir.path() / "nas");
    const std::vector<std::string> folders = CopiesFoldersUsed(folder(), m_dir.file("nas"));
    // The folder passed in comes first, then the default copias/, then the other folder that
    // received a copy.
    EXPECT_EQ(folders, (std::vector<std::string> { m_dir.file("nas"), copies(), m_dir.file("usb") }));
    std::vector<std::string> listed;
    for (const CopyInfo &copy : ListCopiesOf(folders))
        listed.push_back(copy.path);
    // The copies are sorted across folders by age: the one in usb comes first although its folder
    // is last in the list.
    EXPECT_EQ(listed, (std::vector<std::string> { second, first }));
}

// A snapshot taken while the open program's commit is between its renames (stopped there by the step hook)
// waits for the commit: it holds all the old files or all the new ones, never one of each.
namespace midCommit {
// The hook receives just the step name, so the folder and the results pass through these globals.
// The thread writes g_seen, and the test reads it after the join.
std::string g_folder;
std::thread g_snapshotter;
std::map<std::string, std::string> g_seen;
bool g_started = false;

std::map<std::string, std::string> snapshotContents(const std::string &folder)
{
    std::map<std::string, std::string> contents;
    // The loop keeps the whole temporary snapshot alive while it runs, so each source can still be
    // read. Pieces are appended because a file may arrive in several.
    for (const ArchiveMember &member : TakeSnapshot(folder).members)
        if (member.source && (member.name == "clientes.txt" || member.name == "factura.txt"))
            member.source->readPieces([&](const char *data, size_t n) { contents[member.name].append(data, n); });
    return contents;
}

void betweenRenames(const char *step)
{
    // Acts on the first rename alone. Starting again on the second would assign to a thread that
    // is still joinable, which ends the program.
    if (std::string_view(step) != "renamed" || g_started)
        return;
    g_started = true;
    // The thread is not joined here: the snapshot waits for the commit, and the commit is held
    // inside this hook, so neither would go on.
    g_snapshotter = std::thread([] { g_seen = snapshotContents(g_folder); });
    // Time enough for a snapshot that did not wait to see clientes.txt new and factura.txt old.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}
} // namespace midCommit

TEST_F(Copies, ASnapshotDuringACommitSeesItWhole)
{
    midCommit::g_folder = folder();
    const std::string oldClients = ReadWholeFile(m_dir.path() / "clientes.txt");
    const std::string oldInvoices = ReadWholeFile(m_dir.path() / "factura.txt");
    const std::string newClients = oldClients + "NUEVO\n";
    const std::string newInvoices = oldInvoices + "NUEVA\n";
    SetCommitStepHook(midCommit::betweenRenames);
    {
        FileCommit commit(folder());
        commit.writeBytes("clientes.txt", newClients);
        commit.writeBytes("factura.txt", newInvoices);
        commit.commit();
    }
    SetCommitStepHook(nullptr);
    // Joining a thread that was never started throws, so the test stops here if the hook did not
    // fire.
    ASSERT_TRUE(midCommit::g_started);
    midCommit::g_snapshotter.join();
    const auto seen = midCommit::g_seen;
    const bool allOld = seen.at("clientes.txt") == oldClients && seen.at("factura.txt") == oldInvoices;
    const bool allNew = seen.at("clientes.txt") == newClients && seen.at("factura.txt") == newInvoices;
    EXPECT_TRUE(allOld || allNew) << "clientes.txt " << (seen.at("clientes.txt") == newClients ? "new" : "old")
                                  << ", factura.txt " << (seen.at("factura.txt") == newInvoices ? "new" : "old");
}

TEST_F(Copies, AFailedWriteLeavesNoCopyAndNoHalfFile)
{
    // Makes writes fail as on a full disk.
    SetWriteFaultHook([] { return ENOSPC; });
    EXPECT_THROW(WriteCopy(TakeSnapshot(folder()), copies()), EFileError);
    SetWriteFaultHook(nullptr);
    // is_empty throws on a missing folder, so copias/ must have been made, yet hold neither a
    // finished copy nor a temporary file.
    EXPECT_TRUE(fs::is_empty(copies()));
}

} // namespace
