#pragma once

// A data folder for the copy tests: the shipped six data files and pictures in a fresh temporary folder, and
// the whole state a copy covers, read back for comparing.

#include "core/backup/copies.h"
#include "support/testfiles.h"

#include <archive.h>
#include <archive_entry.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

inline void WriteWholeFile(const std::filesystem::path &fileName, const std::string &bytes)
{
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush())
        throw std::runtime_error("cannot write " + fileName.string());
}

// The shipped data files and pictures copied into `folder`.
inline void FillWithShippedData(const std::filesystem::path &folder)
{
    const std::filesystem::path shipped = ZELTRAV_DATA_DIR;
    for (const std::string &name : CopiedDataFiles())
        std::filesystem::copy_file(shipped / name, folder / name);
    std::filesystem::copy(shipped / "images", folder / "images", std::filesystem::copy_options::recursive);
}

// Every file a copy covers, by its name relative to the folder: the six data files and what images/ holds
// (folders as "<name>/" with no bytes). Hidden files count too, so that a leftover of a commit shows.
inline std::map<std::string, std::string> DataState(const std::filesystem::path &folder)
{
    std::map<std::string, std::string> state;
    for (const std::string &name : CopiedDataFiles())
        if (std::filesystem::exists(folder / name))
            state[name] = ReadWholeFile(folder / name);
    if (std::filesystem::exists(folder / "images"))
        for (const auto &entry : std::filesystem::recursive_directory_iterator(folder / "images")) {
            const std::string name = std::filesystem::relative(entry.path(), folder).string();
            if (entry.is_directory())
                state[name + "/"] = "";
            else
                state[name] = ReadWholeFile(entry.path());
        }
    return state;
}

// Where two states differ, by name only: the bytes of pictures and data files are too long to print.
inline std::string StateDifference(
    const std::map<std::string, std::string> &found, const std::map<std::string, std::string> &expected)
{
    std::string text;
    for (const auto &[name, bytes] : found)
        if (!expected.contains(name))
            text += " unexpected " + name + ";";
        else if (expected.at(name) != bytes)
            text += " different " + name + ";";
    for (const auto &[name, bytes] : expected)
        if (!found.contains(name))
            text += " missing " + name + ";";
    return text;
}

// A member of a hand-made archive: a file with its bytes, or a folder, a link or a device.
struct HandMember
{
    std::string name;
    std::string bytes;
    unsigned type = AE_IFREG;
    std::string linkTarget; // for a symbolic link
};

// Writes a tar.gz (or, with gzip false, a plain tar) of the members, as any other program could make it.
inline void WriteHandArchive(const std::string &fileName, const std::vector<HandMember> &members, bool gzip = true)
{
    archive *a = archive_write_new();
    if (gzip)
        archive_write_add_filter_gzip(a);
    archive_write_set_format_pax_restricted(a);
    if (archive_write_open_filename(a, fileName.c_str()) != ARCHIVE_OK)
        throw std::runtime_error("cannot write " + fileName);
    for (const HandMember &member : members) {
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, member.name.c_str());
        archive_entry_set_filetype(entry, member.type);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, member.type == AE_IFREG ? static_cast<la_int64_t>(member.bytes.size()) : 0);
        if (member.type == AE_IFLNK)
            archive_entry_set_symlink(entry, member.linkTarget.c_str());
        if (member.type == AE_IFCHR)
            archive_entry_set_rdev(entry, 0x0103);
        archive_write_header(a, entry);
        if (member.type == AE_IFREG)
            archive_write_data(a, member.bytes.data(), member.bytes.size());
        archive_entry_free(entry);
    }
    archive_write_close(a);
    archive_write_free(a);
}

// The six data files of a folder as members of a hand-made archive.
inline std::vector<HandMember> DataFileMembers(const std::filesystem::path &folder)
{
    std::vector<HandMember> members;
    for (const std::string &name : CopiedDataFiles())
        members.push_back({ name, ReadWholeFile(folder / name), AE_IFREG, {} });
    return members;
}
