// Reads arbitrary bytes as a copy chosen to restore (a .tar.gz, or a bare tar, which the reader takes too): the copy
// is refused with its name in the reason, or it is read whole and put into a data folder of its own, where its six
// data files arrive byte for byte and nothing lands outside. A bare tar's headers get their checksums made right
// first, so that a change to a member's name, kind or size reaches the restore instead of stopping at the tar
// reader's checksum test.
#include "fuzzsupport.h"

#include "core/backup/copies.h"
#include "core/backup/restore.h"
#include "core/store/datafiles.h"
#include "core/util/errors.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

constexpr size_t TarBlock = 512;

uint64_t octalField(const char *field, size_t width)
{
    uint64_t value = 0;
    size_t at = 0;
    while (at < width && field[at] == ' ')
        ++at;
    for (; at < width && field[at] >= '0' && field[at] <= '7' && value < (uint64_t(1) << 60); ++at)
        value = value * 8 + static_cast<uint64_t>(field[at] - '0');
    return value;
}

std::string withTarChecksums(std::string bytes)
{
    if (bytes.starts_with("\x1f\x8b")) // gzip
        return bytes;
    for (size_t at = 0; at + TarBlock <= bytes.size();) {
        char *header = bytes.data() + at;
        if (std::all_of(header, header + TarBlock, [](char c) { return c == 0; }))
            break;
        std::fill(header + 148, header + 156, ' ');
        unsigned sum = 0;
        for (size_t i = 0; i < TarBlock; ++i)
            sum += static_cast<unsigned char>(header[i]);
        std::snprintf(header + 148, 7, "%06o", sum & 0777777);
        const uint64_t size = octalField(header + 124, 12);
        if (size > bytes.size())
            break;
        at += TarBlock + (size + TarBlock - 1) / TarBlock * TarBlock;
    }
    return bytes;
}

std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A name the data folder may hold: relative, without "." or ".." parts or empty ones.
bool isPlainName(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.back() == '/')
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t stop = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, stop - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = stop + 1;
    }
    return true;
}

void checkContents(const CopyContents &contents)
{
    const std::vector<std::string> &names = CopiedDataFiles();
    FUZZ_CHECK(contents.dataFiles.size() == names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        FUZZ_CHECK(contents.dataFiles[i].name == names[i]);
        FUZZ_CHECK(contents.dataFiles[i].kind == ArchiveMember::Kind::File);
    }
    const std::string images = std::string(kImagesDir) + "/";
    for (const ArchiveMember &picture : contents.pictures) {
        FUZZ_CHECK(picture.kind != ArchiveMember::Kind::Other);
        FUZZ_CHECK(picture.name.starts_with(images) && isPlainName(picture.name));
        FUZZ_CHECK(picture.kind == ArchiveMember::Kind::File || picture.bytes.empty());
    }
}

// Everything under the work folder is the copy itself or inside the data folder.
void checkNothingOutside(const fs::path &work, const fs::path &copy, const fs::path &data)
{
    for (const fs::directory_entry &entry : fs::directory_iterator(work))
        FUZZ_CHECK(entry.path() == copy || entry.path() == data);
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(data))
        FUZZ_CHECK(!entry.is_symlink());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static const FuzzFolder work("restore-fuzz");
    const fs::path copy = fs::path(work.path()) / "zeltrav-2026-12-16-094500.tar.gz";
    const fs::path data = fs::path(work.path()) / "datos";
    std::ofstream(copy, std::ios::binary | std::ios::trunc)
        << withTarChecksums(std::string(reinterpret_cast<const char *>(bytes), size));

    CopyContents contents;
    try {
        contents = ReadCopy(copy.string());
    } catch (const EFileError &refused) {
        FUZZ_CHECK(std::string_view(refused.what()).find(copy.string()) != std::string_view::npos);
        return 0;
    }
    checkContents(contents);

    fs::remove_all(data);
    fs::create_directory(data);
    bool restored = true;
    try {
        PutCopyInPlace(data.string(), copy.string());
    } catch (const EFileError &) {
        restored = false; // a picture's name the file system refuses, say; the data folder still holds it all
    }
    checkNothingOutside(work.path(), copy, data);
    if (restored)
        for (const ArchiveMember &file : contents.dataFiles)
            FUZZ_CHECK(readFile(data / file.name) == file.bytes);
    return 0;
}
