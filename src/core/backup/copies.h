#pragma once

#include "core/backup/archive.h"

#include <compare>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// Dated copies of the data: the six data files and the images/ folder in one archive,
// copias/zeltrav-AAAA-MM-DD-HHMMSS.tar.gz in the data folder or in a folder the user chose.
//
//   const DataSnapshot snapshot = TakeSnapshot(folder);   // under the data folder's lock, quickly
//   WriteCopy(snapshot, CopiesFolder(folder, setting));    // anywhere, even on another thread
//   RemoveOldCopies(destination, LocalStamp(now));         // keeping.h

// When a copy was made, in local time, as its name shows it.
struct CopyStamp
{
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    auto operator<=>(const CopyStamp &) const = default;
};

CopyStamp LocalStamp(std::time_t time);
// "zeltrav-2026-12-16-094500.tar.gz"; the copy made before a restore
// "zeltrav-2026-12-16-094500-antes-de-restaurar.tar.gz".
std::string CopyFileName(const CopyStamp &stamp, bool beforeRestore = false);
// Whether the name (without folder) is one CopyFileName gives, with a date that exists; the stamp then, and
// whether it is a copy made before a restore.
bool ParseCopyFileName(std::string_view name, CopyStamp &stamp, bool *beforeRestore = nullptr);
// "16-12-2026 09:45:00", as the program shows dates.
std::string StampText(const CopyStamp &stamp);

// The folder copies go to: the one chosen in the settings (a relative name is inside the data folder), or
// copias/ in the data folder when none is.
std::string CopiesFolder(const std::string &dataFolder, const std::string &chosen);
// The same with the choice read from the data folder's conf.txt; a conf.txt that cannot be read chooses none.
std::string CopiesFolderOf(const std::string &dataFolder);

// The data files' names in the order a copy holds them: the smaller tables first, so that the counts of a copy
// are read without going through the invoice lines.
const std::vector<std::string> &CopiedDataFiles();

// The data as it was at one moment: its files held open, which costs no reading of them (the program replaces a
// data file by renaming a new one over it, so the opened one keeps what it held), so that it can be taken under
// the lock before the first window and written on another thread.
struct DataSnapshot
{
    std::string dataFolder;
    std::vector<ArchiveMember> members; // the six data files, then images/ and what it holds
    std::time_t taken = 0; // when the files began to be read
    long takenNanoseconds = 0;
};

// Opens the six data files and every file under images/ (hidden files left out). Throws EFileError naming
// the file that cannot be opened; a missing images/ folder is an empty one.
DataSnapshot TakeSnapshot(const std::string &dataFolder);

// The files under images/ that a snapshot takes, as names relative to the data folder ("images/tornillo.xpm").
std::vector<std::string> PictureFiles(const std::string &dataFolder);

// Writes the snapshot as a copy in `destination`, atomically (a new hidden file, flushed, renamed): a copy that
// is there is whole. Its modification time is the snapshot's; beforeRestore marks it in its name as the copy
// made before a restore. Only the data folder's own copias/ is made when missing: a missing folder chosen in the
// settings (a USB stick not plugged in) refuses the copy. The destination is added to the data folder's list of
// copies' folders. Returns the copy's path; throws EFileError naming the file or folder and the cause.
std::string WriteCopy(const DataSnapshot &snapshot, const std::string &destination, bool beforeRestore = false);

// The file in the data folder that lists, one a line, every folder a copy was written to.
inline constexpr const char *kCopiesFoldersFile = ".zeltrav-carpetas-copias";

// A copy found in a folder. Counts are -1 until read, and stay so when the copy cannot be read (problem says
// why).
struct CopyInfo
{
    std::string path;
    CopyStamp stamp;
    uint64_t size = 0;
    int32_t clients = -1;
    int32_t products = -1;
    int32_t invoices = -1;
    std::string problem;
    bool beforeRestore = false; // made just before a restore replaced the data
};

// The copies of a folder, newest first; only names CopyFileName gives count. A missing folder has none.
std::vector<CopyInfo> ListCopies(const std::string &destination);
// The current copies' folder first, then every other folder copies of this data folder were written to.
std::vector<std::string> CopiesFoldersUsed(const std::string &dataFolder, const std::string &current);
// The copies of all those folders, newest first.
std::vector<CopyInfo> ListCopiesOf(const std::vector<std::string> &folders);
// Reads the counts of clients, products and invoices from the copy's data files.
void ReadCopyCounts(CopyInfo &copy);

// Whether a new copy is due: there is none yet, the newest is a day old or more, or a data file (or a picture)
// changed since it was made. A change is seen by the files' modification times against the copy's, which is
// when its snapshot was taken: no copy is read for it.
bool CopyIsDue(const std::string &dataFolder, const std::string &destination, std::time_t now);

// One copy now, and the old ones pruned, for the command line: 0 and the copy's path in `message`, or 1 and
// the Spanish cause. Run it holding the data folder's lock.
int MakeCopyNow(const std::string &dataFolder, const std::string &destination, std::string &message);

// The number of records of a data file's bytes: its lines after the header, by the line rule of the tables.
int32_t CountRecords(std::string_view bytes);

// The same count over a file given piece by piece.
class RecordCounter
{
public:
    void add(std::string_view piece);
    int32_t records() const;

private:
    int32_t m_lines = 0;
    bool m_afterCr = false;
    bool m_openLine = false;
};
