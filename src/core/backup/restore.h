#pragma once

#include "core/backup/archive.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Putting a copy's data back in place of the data folder's.

// A copy read whole and found sound: its six data files, each with a usable header naming the file's first
// field, and its pictures, every name inside images/.
struct CopyContents
{
    std::vector<ArchiveMember> dataFiles; // in the order of CopiedDataFiles()
    std::vector<ArchiveMember> pictures; // folders and files under images/
};

// Reads and checks the whole copy before anything is changed. Throws EFileError naming the copy and the cause
// when it is damaged or cut short, is not a copy of the program's data (another archive, another kind of file,
// a data file missing or without its header), or has a member that would be written outside the data folder
// (an absolute name, "..") or is not a plain file or folder (a link, a device).
//
// No member larger than `limit`, and no more than `limit` in all, is read: the copy is refused before.
// `progress` is told how much of the copy's file is read, and cancels the restore by answering false.
using RestoreProgress = std::function<bool(uint64_t done, uint64_t whole)>;
CopyContents ReadCopy(const std::string &copyPath, uint64_t limit = UINT64_MAX, const RestoreProgress &progress = {});

// The most a copy of this data folder may hold: eight times the data (files and pictures) it has now, and never
// less than a ten years' data set of a busy shop eight times over, so that an older or a newer copy always fits
// and a copy that would fill the memory is refused.
uint64_t RestoreLimit(const std::string &dataFolder);

// A restore cancelled by its progress before its commit: nothing was changed.
class ERestoreCancelled : public EFileError
{
public:
    using EFileError::EFileError;
};

// Replaces the data folder's six data files and its pictures with the copy's, all or nothing: the copy is read
// once, each data file written beside the data's as it is unpacked, and checked whole (ReadCopy's refusals);
// then a copy of the current data is written to `copiesFolder`; then the new files are flushed to disk together
// and go in place through one FileCommit (pictures the copy lacks are removed, those the folder has already
// stay), so that a program killed at any moment leaves the old set or, after RecoverPendingCommit at the next
// start, the new one. Throws EFileError with nothing changed when the copy is refused or the current data cannot
// be copied first, and ERestoreCancelled when `progress` cancels it (it is asked a last time just before the
// commit). The limit is RestoreLimit's unless given. Returns the path of the copy of the data as it was.
std::string RestoreCopy(const std::string &dataFolder, const std::string &copyPath, const std::string &copiesFolder,
    const RestoreProgress &progress = {}, uint64_t limit = 0);

// RestoreCopy without the copy of the current data first.
void PutCopyInPlace(const std::string &dataFolder, const std::string &copyPath, uint64_t limit = 0);
